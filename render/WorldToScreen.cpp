/*
 * Hands the point to ProjectPoint, which takes the matrices as projection, view, world, the
 * reverse of the order here.
 */
#include "render/WorldToScreen.h"

#include "math/Camera.h"

Vector4 WorldToScreen(const Vector4& point, const Matrix4& world, const Matrix4& view, const Matrix4& projection,
                      float screenWidth, float screenHeight)
{
    return ProjectPoint(0.0f, 0.0f, screenWidth, screenHeight, 0.0f, 1.0f, point, projection, view, world);
}
