/*
 * Converts between angles, quaternions and rotation matrices, and inverts general matrices. The
 * angle routes lead through QuaternionFromAngles and MatrixRotationQuaternion, so they share one
 * rotation order, while the single-axis builders fill in their matrix directly. Functions with an
 * out pointer write it and return it, so calls can be nested; the pointer must not be null.
 */
#include "math/RotationMath.h"

#include "math/MatrixMath.h"
#include "math/ScalarMath.h"

#include <cmath>

Matrix4* BuildRotationXMatrix(Matrix4* out, float angle)
{
    float s, c;
    ScalarSinCos(&s, &c, angle);
    *out = Matrix4{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, c, s, 0.0f}, {0.0f, -s, c, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

Matrix4* BuildRotationZMatrix(Matrix4* out, float angle)
{
    float s, c;
    ScalarSinCos(&s, &c, angle);
    *out = Matrix4{{{c, s, 0.0f, 0.0f}, {-s, c, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

// The terms are the expanded product yaw * pitch * roll of three single-axis quaternions, whose
// rightmost factor acts first. Half angles are needed because a quaternion applies its angle
// twice: a yaw of pi gives y = 1 and w near 0.
Quaternion QuaternionFromAngles(float pitch, float yaw, float roll)
{
    Vector4 s, c;
    VectorSinCos({0.5f * pitch, 0.5f * yaw, 0.5f * roll, 0.0f}, &s, &c);
    const float sp = s.x, cp = c.x, sy = s.y, cy = c.y, sr = s.z, cr = c.z;
    return {sp * cy * cr + cp * sy * sr,
            cp * sy * cr - sp * cy * sr,
            cp * cy * sr - sp * sy * cr,
            cp * cy * cr + sp * sy * sr};
}

// The quaternion goes in without normalising, whereas C3DPoint::Update normalises it first.
Matrix4* MatrixFromAngleVector(Matrix4* out, Vector4 angles)
{
    *out = MatrixRotationQuaternion(QuaternionFromAngles(angles.x, angles.y, angles.z));
    return out;
}

Matrix4* MatrixFromAngles(Matrix4* out, float pitch, float yaw, float roll)
{
    Matrix4 m;
    MatrixFromAngleVector(&m, {pitch, yaw, roll, 0.0f});
    *out = m;
    return out;
}

Quaternion* QuaternionFromMatrix(Quaternion* out, Vector4 row0, Vector4 row1, Vector4 row2)
{
    const float m00 = row0.x, m01 = row0.y, m02 = row0.z;
    const float m10 = row1.x, m11 = row1.y, m12 = row1.z;
    const float m20 = row2.x, m21 = row2.y, m22 = row2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // In this branch w is at least 0.5, so the divisor s is at least 2.
    if (trace >= 0.0f) {
        q.w = 0.5f * std::sqrt(1.0f + trace);
        const float s = 4.0f * q.w;
        q.x = (m12 - m21) / s;
        q.y = (m20 - m02) / s;
        q.z = (m01 - m10) / s;
    } else {
        const float dx = m00 - m11 - m22;
        const float dy = m11 - m00 - m22;
        const float dz = m22 - m00 - m11;
        // With a negative trace w may be near 0, so the component with the largest diagonal entry
        // becomes the divisor. A half turn about y has the diagonal (-1, 1, -1): dy is 3 against
        // -1 and -1, y comes out as 1 and s as 4.
        if (dx >= dy && dx >= dz) {
            q.x = 0.5f * std::sqrt(1.0f + m00 - m11 - m22);
            const float s = 4.0f * q.x;
            q.y = (m01 + m10) / s;
            q.z = (m02 + m20) / s;
            q.w = (m12 - m21) / s;
        } else if (dy >= dz) {
            q.y = 0.5f * std::sqrt(1.0f - m00 + m11 - m22);
            const float s = 4.0f * q.y;
            q.x = (m01 + m10) / s;
            q.z = (m12 + m21) / s;
            q.w = (m20 - m02) / s;
        } else {
            q.z = 0.5f * std::sqrt(1.0f - m00 - m11 + m22);
            const float s = 4.0f * q.z;
            q.x = (m02 + m20) / s;
            q.y = (m12 + m21) / s;
            q.w = (m01 - m10) / s;
        }
    }
    *out = q;
    return out;
}

// The matrix is taken by value, so out may point at the caller's own source matrix. The
// determinant is written unconditionally and needs a valid pointer.
Matrix4* MatrixInverse(Matrix4* out, Vector4* determinant, Matrix4 m)
{
    const auto& a = m.m;
    // 2 x 2 minors of the upper two rows and of the lower two rows.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    // Each upper minor meets the lower minor of the two other columns: s0 uses columns 0 and 1, c5
    // columns 2 and 3. A scaling by 2, 4, 5 gives s0 = 8, c5 = 5 and det = 40.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    *determinant = {det, det, det, det};
    const float inv = 1.0f / det;

    Matrix4 r;
    // The cofactors are stored transposed. The two left columns use the lower minors c, the two
    // right ones the upper minors s. For the scaling above this entry is 4 * 5 / 40 = 0.5.
    r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
    r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
    r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
    r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;

    r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
    r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
    r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
    r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;

    r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
    r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
    r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
    r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;

    r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
    r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
    r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
    r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
    *out = r;
    return out;
}
