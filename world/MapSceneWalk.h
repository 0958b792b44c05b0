#pragma once
// What the map scene walks of the structure grid: the level cut (the highest
// structure level drawn), the cells around the visible terrain, the ground
// level of a column and the levels visited in it. Pure functions of the
// world; the map scene's builders (render/) and the terrain's track mask
// walk alike.

class CStructMap;
struct StructCell;

// The level cut when the height cut is off: every level up to 15 is drawn.
constexpr int kMapSceneFullLevelCut = 15;

// The highest structure level drawn: the view height limit / 20 while the
// terrain's height cut is on, else 15.
int GetMapSceneLevelCut();

// The area the refresh and the track mask cover for a visible rectangle
// (origin, size): x0 - 7 .. x0 + w + 6, y0 - 7 .. y0 + h + 8, inclusive and
// clamped to the map. False, and nothing written, for an empty rectangle.
bool ComputeMapSceneArea(int x0, int y0, int width, int height, int* ax0, int* ay0, int* ax1, int* ay1);

// The cells around the visible terrain the area walks cover, clamped to the
// map; false when there is no terrain or its visible rectangle is empty.
struct MapSceneArea {
    int X0, Y0, X1, Y1;
};
bool GetMapSceneArea(MapSceneArea* area);

// The terrain level of column (x, y); 2 off the map.
int GetColumnGroundLevel(int x, int y);
// Whether a visited cell is cut away by the level cut.
bool IsMapSceneCellCut(const StructCell& cell, int level, int groundLevel, int levelCut);
// The levels a builder visits in column (x, y), top first: from
// min(highest, levelCut) down to the lowest; first > last for an empty
// column.
struct ColumnLevels {
    int Top;
    int Bottom;
};
ColumnLevels GetVisitedLevels(const CStructMap* grid, int x, int y, int levelCut);
