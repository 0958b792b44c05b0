#pragma once
// The scores the station-area development derives from its grids: how close
// a cell is to a station, how attractive it is, the grade test of a cell and
// the vitality level a structure tends to. All read g_pDevelopManager's
// grids (the grade test also the current attempt's attractiveness and
// terrain variant); cells outside the map read as 0.
class CDevelopManager;
struct StructCell;

// 33 - trunc(sqrt(dx^2 + dy^2)) (single precision), clamped to 0..255.
int CalcCloseness(int x, int y, int stationX, int stationY);
// min(trunc(sqrt(access)), 33) + closeness / 2, + 6 with a through road beside the cell.
int CalcAttractiveness(int x, int y, int stationX, int stationY);
// The grade test g (0..6) at (x, y) with the current attempt's A and V.
bool CheckGrade(int grade, int x, int y);
// The level the type (kind, index) tends to at (x, y) for the station at
// (stationX, stationY); never negative.
int CalcTargetLevel(int kind, int index, int x, int y, int stationX, int stationY);

// Forms with an explicit manager (the free forms use g_pDevelopManager).
int CalcAttractiveness(const CDevelopManager& manager, int x, int y, int stationX, int stationY);
bool CheckGrade(const CDevelopManager& manager, int grade, int x, int y);
int CalcTargetLevel(const CDevelopManager& manager, int kind, int index, int x, int y, int stationX, int stationY);
