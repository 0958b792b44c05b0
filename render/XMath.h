#pragma once
// The few vector, matrix and quaternion operations the model code needs, in
// the engine's conventions: 4 x 4 single-precision matrices stored row after
// row, points as row vectors (a point maps to (x, y, z, 1) M), translation in
// the fourth row, a product A B applies A first; quaternions x, y, z, w with w
// the scalar part.

struct XVec3 {
    float x, y, z;
};

static_assert(sizeof(XVec3) == 3 * sizeof(float), "vectors are read as float arrays");

struct XQuat {
    float x, y, z, w;
};

struct XMatrix {
    float m[4][4];

    static XMatrix Identity()
    {
        XMatrix r{};
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
    bool operator==(const XMatrix& other) const;
};

// a x b: a applied first.
XMatrix XMatrixMultiply(const XMatrix& a, const XMatrix& b);
// The rotation matrix of a unit quaternion.
XMatrix XMatrixRotationQuaternion(const XQuat& q);
// x, y, z of (p, 1) M (no division by w).
XVec3 XVec3TransformCoordNoDivide(const XVec3& p, const XMatrix& m);
// (n, 0) M: the normal through the upper 3 x 3 part.
XVec3 XVec3TransformNormal(const XVec3& n, const XMatrix& m);
// Spherical interpolation along the shorter arc; t 0 gives a, 1 gives b.
XQuat XQuatSlerp(const XQuat& a, const XQuat& b, float t);
float XVec3Length(const XVec3& v);
