#pragma once
// The level-crossing gates the trains close: once a frame, after the trains
// have moved, the crossing-closed layer of the structure grid is cleared
// and every level-crossing cell (track parts 52..54) under the middle of a
// car, or one car length ahead of a train's first or behind its last car,
// is set to 1. The crossings read the layer as "gates closed".
//
// The pass over one table and grid, and the running pass's form over
// g_pTrainOperation and g_pStructMap (nothing while either is missing or
// the grid has no layers).
class CTrainOperation;
class CStructMap;
void MarkTrainOccupiedTiles(const CTrainOperation& trains, CStructMap& grid);
void MarkTrainOccupiedTiles();
