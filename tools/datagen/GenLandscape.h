#pragma once
// The landscape of the benchmark map: sea and shore along the east edge, a
// river from the north-western mountains across the middle into the sea
// with a straight reach for a bridge, mountains along the north and west
// edges, hills in the south, and a large flat city area in the middle. North
// of the river a level-3 bench carries the ground line into the hill of its
// tunnel; in the north-east of the city a straight quay faces a harbour basin
// (GenCityLayout.h has the places).
#include "world/TerrainCell.h"

// Fills the heights of `grid` (allocated) and marks the river's cells;
// the caller recomputes the cells.
void PaintBenchmarkLandscape(TerrainGrid& grid);
// True for a vertex of the flat city area, which stays at the ground level.
bool IsCityVertex(int vx, int vy);
