#pragma once
// The level-crossing gates the trains close: once a frame, after the trains
// have moved, the crossing-closed layer of the structure grid is cleared
// and every level-crossing cell (track parts 52..54) under the middle of a
// car, or one car length ahead of a train's first or behind its last car,
// is set to 1. The crossings read the layer as "gates closed".
//
// Reads g_pTrainOperation and writes g_pStructMap's CrossingClosedLayer;
// nothing while either is missing.
void MarkTrainOccupiedTiles();
