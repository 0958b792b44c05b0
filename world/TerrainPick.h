#pragma once
// The terrain point under a screen point: the view ray through it followed
// across the terrain grid (CMapData::PickTerrain).
#include "math/VectorTypes.h"

class CCamera;

// 1 and the hit point in terrain object space (world shifted by
// (+10, 0, -10)), or 0 and `out` unchanged.
int PickTerrainUnderCursor(const CCamera& camera, float x, float y, Vector3* out);
