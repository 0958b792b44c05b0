#pragma once
// The cell tests that the port and the marina share: whether a water cell
// is low enough for a quay to stand in front of it, and whether a land
// column is free of what a waterside building may not replace (stations,
// track, the high-speed and maglev lines, parks and the school).
class CStructMap;

// 1 when (x, y) is a water or shore cell of g_pMapData and at most two of
// its four corner heights are 8 (the ground level 2) or more; 0 off the
// map, on land, or without terrain.
int IsLowWaterCell(int x, int y);

// 0 when the column (x, y) of `grid` is free for type (category, index)
// standing at `level`: none of the levels the type occupies (its height in
// levels from the catalogue) holds a station, track, a high-speed or maglev
// line, a park or the school. 1 when it is blocked, and also for a column
// off the map, an occupied level outside 0..15 or a grid without cells.
int IsColumnFreeForWaterside(const CStructMap* grid, int category, int index, int x, int y, int level);
