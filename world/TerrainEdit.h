#pragma once
// The terrain editing tools: the three tools of the terrain window (raise,
// lower, level the cursor cell), the slope shaping that the rail tools use
// for a tunnel portal, the two edit filters and the brush profiles.
#include "world/TerrainUndo.h"

#include <cstdint>

struct TerrainCell;

// The window tools. Each acts on g_pMapData at the camera controller's
// cursor cell; a cursor off the map does nothing.
void RaiseTerrain();
void LowerTerrain();
void LevelTerrain();

// The edit filter of the three window tools: refuses a cell with a
// structure standing on its column.
int TerrainToolFilter(int k, int cellX, int cellY, const TerrainCell& cell, CVertexPosition key, int direction,
                      int height, int32_t passThrough);
// The edit filter of the slope shaping.
int TerrainEditCellFilter(int k, int cellX, int cellY, const TerrainCell& cell, CVertexPosition key, int direction,
                          int height, int32_t passThrough);

// Replaces the selection of g_pMapData by the four corners of cell (x, y)
// with their targets in corner order; 4, or 0 and no change when x or y is
// negative.
int SelectCellCornersWithTargets(int x, int y, const int32_t targets[4]);

// Makes cell (x, y) of g_pMapData a one-level ramp from level `level` rising
// toward the side `direction` names; 1 done (one undo step), 0 refused or bad
// arguments (the map and its undo history unchanged).
int ShapeCellSlope(int x, int y, int level, int direction);
// 1 when ShapeCellSlope with the same arguments would succeed.
int CanShapeCellSlope(int x, int y, int level, int direction);

// The corner targets of a slope: 4 level + 4 on the two raised corners, 4
// level on the others (the level clamped to 0..11, the direction 0..3).
void SlopeCornerTargets(int level, int direction, int32_t out[4]);

// The brush profiles: the largest drop (raise) or rise (lower) a vertex at
// distance d from the start vertex keeps relative to the start height.
constexpr int kBrushProfileCount = 4;
int BrushRadius(int brush);
// T(d) for a distance within the brush's radius.
int BrushProfileValue(int brush, double distance);
