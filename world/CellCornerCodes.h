#pragma once
// Two readings of a cell's corner heights (g_pMapData, rotation 0) for
// types that may stand on a cell with one corner off the level: which
// corner is off, and the level at which the cell's other corners lie.
// Corners: h0 = (x, y), h1 = (x + 1, y), h2 = (x + 1, y + 1), h3 = (x, y + 1).

// Code of a cell against `level`: 4 when all four corners lie at the level
// (height level x 4); 0..3 when exactly three do, naming the corner that
// does not: 0 for h1, 1 for h0, 2 for h3, 3 for h2; -1 when fewer than
// three do, off the map and without terrain.
int GetCornerSlopeCode(int x, int y, int level);

// The level at which at least three corners of the cell lie: the first
// corner (h0..h3) at a whole level that equals at least two of the other
// three, its height / 4. -1 when fewer than three corners lie at whole
// levels, when no corner qualifies, off the map and without terrain.
int GetCellBaseLevel(int x, int y);
