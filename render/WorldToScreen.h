#pragma once
#include "math/VectorTypes.h"

// A world point projected to screen pixels, as the map-view labels place
// themselves: the point through the world matrix and the renderer's view and
// projection into the viewport (0, 0, screen width, screen height) with depths
// 0 to 1. Result: pixel x, pixel y, depth, 0. No clipping and no test of w.
Vector4 WorldToScreen(const Vector4& point, const Matrix4& world, const Matrix4& view, const Matrix4& projection,
                      float screenWidth, float screenHeight);
