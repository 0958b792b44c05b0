#pragma once
// The marina (catalogue type 27/0): a 2 x 3 block (3 x 2 for an odd
// direction) ending at its owner cell, one row of flat ground-level land
// and two rows of low water in front of it.

// Tests the marina facing `direction` (0..3) with its owner cell at
// (x, y, level) on g_pMapData and g_pStructMap. The land row must lie on the
// map, be land, be even, stand at terrain level 2 and have a free column
// (IsColumnFreeForWaterside); the other four cells must pass IsLowWaterCell:
//   direction 0: land (x - k, y - 2),  water (x - k, y - r)
//   direction 1: land (x - 2, y - m),  water (x - k, y - m)
//   direction 2: land (x - k, y),      water (x - k, y - 1 - r)
//   direction 3: land (x, y - m),      water (x - 1 - k, y - m)
// with k, r, m below 2. A failing cell (or a direction outside 0..3) raises
// the placement-failed flag of the affected-cell lists and answers 0.
// Otherwise every cell of the block is listed with AddAffectedCell at
// `level`, and the answer is 1 when the level is 2, else 0.
int CheckMarinaPlacement(int direction, int x, int y, int level);
