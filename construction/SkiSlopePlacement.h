#pragma once
// The ski resort (catalogue type 32/0): two cells, one behind the other,
// each a land slope that rises one whole level in the resort's direction,
// the upper one starting where the lower one ends.

// 1 when (x, y) of g_pMapData is a land slope that rises one level
// towards `direction` with its low side at `level`, and rail could stand at
// (x, y, level) of g_pStructMap (IsRailCellBlocked). The corner heights
// h0 = (x, y), h1 = (x + 1, y), h2 = (x + 1, y + 1), h3 = (x, y + 1) say
// the direction: h0 = h1 and h2 = h3 rise towards y - 1 (direction 0) when
// h0 > h2, towards y + 1 (2) otherwise; h0 = h3 and h1 = h2 rise towards
// x - 1 (1) when h0 > h1, towards x + 1 (3) otherwise. The high side must
// lie 4 height units above the low side, h0 and h1 at whole levels. 0 off
// the map, for a negative level, on water or shore and on an even cell.
int IsOneLevelSlopeCell(int x, int y, int direction, int level);

// Tests the ski resort facing `direction` (0..3) at (x, y, level): the two
// slope cells with their low sides, and three cells where rail must not be
// blocked (IsRailCellBlocked), by direction (L = level):
//   0: slopes (x, y) at L, (x, y - 1) at L + 1;
//      free (x, y, L + 1), (x, y - 1, L), (x, y - 1, L + 2)
//   1: slopes (x, y) at L, (x - 1, y) at L + 1;
//      free (x, y, L + 1), (x - 1, y, L), (x - 1, y, L + 2)
//   2: slopes (x, y) at L + 1, (x, y - 1) at L;
//      free (x, y, L + 1), (x, y - 1, L), (x, y, L + 2)
//   3: slopes (x, y) at L + 1, (x - 1, y) at L;
//      free (x, y, L + 1), (x - 1, y, L), (x, y, L + 2)
// On the first failure (also for a direction outside 0..3, or when the
// resort's two levels L and L + 1 do not both lie in the grid) the
// placement-failed flag of the affected-cell lists is raised and the answer
// is 0. Otherwise (x, y, L) and the second cell at L + 1 are listed with
// AddAffectedCell and the answer is 1.
int CheckSkiSlope(int direction, int x, int y, int level);
