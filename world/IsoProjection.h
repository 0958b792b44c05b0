#pragma once
// The 2D isometric projection of the structure grid: the screen position of
// every grid cell under each of the four view rotations, the screen height
// of each level, and the projection object with its zoom, view rotation and
// screen offset. Created by the world load right after the structure grid
// and reached through g_pIsoProjection.
#include "core/WorldPointers.h"

#include <cstdint>

constexpr int kIsoRotations = 4;
constexpr int kIsoLevelHeight = 33; // screen units per level at zoom 1
// The scale argument of GetCellScreenPosition that asks for the
// projection's own zoom.
constexpr float kIsoUseZoom = -999.999f;

class CIsoProjection {
public:
    int32_t SlotCount = 0;
    float Zoom = 1.0f;
    int32_t ViewRotation = 0; // 0..3
    int32_t OffsetX = 0;      // screen offset
    int32_t OffsetY = 0;
    int32_t Words[2] = {};
};

// Screen x and y of grid cell (x, y) under view rotation 0..3 (0 for another
// rotation).
int GridToScreenX(int rotation, int x, int y);
int GridToScreenY(int rotation, int x, int y);

// Per rotation, row and column: the screen position of every cell.
extern int32_t g_IsoScreenX[kIsoRotations][256][256];
extern int32_t g_IsoScreenY[kIsoRotations][256][256];
// Per level: its height in screen units.
extern int32_t g_IsoLevelHeights[16];

// Fills the projection object and the tables.
void InitIsoProjection(CIsoProjection* projection);

// The screen position of a structure cell. A negative scale takes the
// projection's zoom and computes the position; otherwise the rotation-0
// tables are read, scaled by `scale`. `width` is the structure's width in
// cells, `sub` a vertical offset (0 or 64 for the build cursor).
void GetCellScreenPosition(const CIsoProjection& projection, int* sx, int* sy, int x, int y, int level, int width,
                           int sub, float scale);
