#include "render/XMath.h"

#include <cmath>

bool XMatrix::operator==(const XMatrix& other) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != other.m[r][c])
                return false;
    return true;
}

XMatrix XMatrixMultiply(const XMatrix& a, const XMatrix& b)
{
    XMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

XMatrix XMatrixRotationQuaternion(const XQuat& q)
{
    XMatrix r = XMatrix::Identity();
    r.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return r;
}

XVec3 XVec3TransformCoordNoDivide(const XVec3& p, const XMatrix& m)
{
    return XVec3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                 p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                 p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

XVec3 XVec3TransformNormal(const XVec3& n, const XMatrix& m)
{
    return XVec3{n.x * m.m[0][0] + n.y * m.m[1][0] + n.z * m.m[2][0],
                 n.x * m.m[0][1] + n.y * m.m[1][1] + n.z * m.m[2][1],
                 n.x * m.m[0][2] + n.y * m.m[1][2] + n.z * m.m[2][2]};
}

XQuat XQuatSlerp(const XQuat& a, const XQuat& b, float t)
{
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = 1.0f;
    if (cosine < 0.0f) {
        cosine = -cosine;
        sign = -1.0f;
    }
    float wa, wb;
    if (1.0f - cosine > 1e-5f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
    wb *= sign;
    return XQuat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

float XVec3Length(const XVec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
