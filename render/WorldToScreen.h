#pragma once
#include "render/XMath.h"

// A world point projected to screen pixels: (x, y, z) of the point through
// the world, view and projection matrices, then into the viewport at (0, 0)
// of the given size with depths 0 to 1. Result: pixel x, pixel y, depth, 0.
// No clipping and no test of w.
struct ScreenPoint {
    float x, y, z, w;
};
ScreenPoint WorldToScreenPoint(const XVec3& point, const XMatrix& world, const XMatrix& view,
                               const XMatrix& projection, float width, float height);
