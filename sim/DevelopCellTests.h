#pragma once
// Questions the building and road steps of the station-area development ask
// about one structure cell, and the two stamp scans built on them: counting
// the cells around a point that pass a test, and finding the strongest cell
// of a given structure type around a point. The scans read the ground
// structure cell (at the terrain level) of each map cell of g_pStructMap and
// do not follow continuation cells, so a structure counts once, at its owner.
struct StructCell;

// Whether the structure grid and the terrain are there to be read.
bool HaveDevelopWorld();
// The structure cell at the terrain level of map cell (x, y); null off the
// map, for a ground level outside the grid's levels or without a world.
StructCell* GetDevelopGroundCell(int x, int y);
// The same with the cell's (ground) level in `level` when one is found.
StructCell* GetDevelopGroundCell(int x, int y, int* level);

// A test of one structure cell; the result is summed by CountInStamp.
using DevelopCellTest = int (*)(const StructCell& cell);

int IsHouseCell(const StructCell& cell);            // kind 11
int TallBuildingScore(const StructCell& cell);      // 1: kinds 17, 18; 2: kinds 19, 20 and (41, 4)
int IsParkCell(const StructCell& cell);             // kind 37
int IsConvenienceStoreCell(const StructCell& cell); // kind 21
int IsFamilyRestaurantCell(const StructCell& cell); // kind 22
int IsRoadJunctionCell(const StructCell& cell);     // kind 9, index 2 or 3
int IsRoadOrCrossingCell(const StructCell& cell);   // kind 9, or kind 6 index 52..54
int IsSchoolCell(const StructCell& cell);           // kind 39
int IsShrineCell(const StructCell& cell);           // kind 33
int IsExhibitionHallCell(const StructCell& cell);   // kind 29
int IsGolfCourseCell(const StructCell& cell);       // kind 31
int IsTennisCourtCell(const StructCell& cell);      // kind 24, index 1
int IsBuildingCell(const StructCell& cell);         // kinds 11..41
int IsMidRiseThreeCell(const StructCell& cell);     // kind 18, index 2

// Over the cells of development stamp `stamp` centred on (x, y) whose stamp
// byte is not 0 and which lie on the map: the sum of test(ground cell).
int CountInStamp(int stamp, int x, int y, DevelopCellTest test);

// The cell of stamp `stamp` around (x, y) whose ground structure has `kind`
// (and `index`, or any index for -1) with the largest stamp byte; among equal
// bytes the last in row order. False when there is none.
bool FindBestInStamp(int stamp, int x, int y, int kind, int index, int* outX, int* outY);
