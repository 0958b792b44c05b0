#include "render/WorldToScreen.h"

ScreenPoint WorldToScreenPoint(const XVec3& point, const XMatrix& world, const XMatrix& view,
                               const XMatrix& projection, float width, float height)
{
    const XMatrix all = XMatrixMultiply(XMatrixMultiply(world, view), projection);
    float v[4];
    for (int c = 0; c < 4; ++c)
        v[c] = point.x * all.m[0][c] + point.y * all.m[1][c] + point.z * all.m[2][c] + all.m[3][c];
    ScreenPoint out;
    out.x = (1.0f + v[0] / v[3]) * width / 2.0f;
    out.y = (1.0f - v[1] / v[3]) * height / 2.0f;
    out.z = v[2] / v[3];
    out.w = 0.0f;
    return out;
}
