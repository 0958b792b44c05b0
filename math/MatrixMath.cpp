/*
 * Builds 4 x 4 matrices, transforms vectors by them, and does the quaternion and plane arithmetic
 * that goes with them, with no shared state. Vectors are rows multiplied from the left, so
 * translation sits in row 3 and the left factor of a product acts first. Compound transformations
 * are chained from the simple builders through MatrixMultiply. Several builders write just some of
 * the entries and rely on a default Matrix4 being zero elsewhere.
 */
#include "math/MatrixMath.h"

#include "math/ScalarMath.h"

#include <cmath>

// Transforming by the result equals transforming by a and then by b, so swapping the arguments
// changes the meaning. The sum goes into a local, which lets callers write r = MatrixMultiply(r,
// x).
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

Matrix4 MatrixTranspose(const Matrix4& m)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

Matrix4 MatrixTranslation(float x, float y, float z)
{
    Matrix4 r = Matrix4::Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 MatrixScaling(float x, float y, float z)
{
    Matrix4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = 1.0f;
    return r;
}

// At a quarter turn row 1 becomes (0, 0, 1), which sends the y axis to z. Moving the minus sign to
// the other sine would reverse the turn.
Matrix4 MatrixRotationX(float angle)
{
    float s, c;
    ScalarSinCos(&s, &c, angle);
    Matrix4 r = Matrix4::Identity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 MatrixRotationY(float angle)
{
    float s, c;
    ScalarSinCos(&s, &c, angle);
    Matrix4 r = Matrix4::Identity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 MatrixRotationZ(float angle)
{
    float s, c;
    ScalarSinCos(&s, &c, angle);
    Matrix4 r = Matrix4::Identity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// The axis must not be zero: it would stay zero after normalising and leave cos(angle) on the
// upper diagonal instead of a rotation. With axis (0, 0, 1) the entries reduce to those of
// MatrixRotationZ.
Matrix4 MatrixRotationAxis(const Vector3& axis, float angle)
{
    const Vector3 v = Vec3Normalize(axis);
    float s, c;
    ScalarSinCos(&s, &c, angle);
    const float t = 1.0f - c;
    Matrix4 r = Matrix4::Identity();
    r.m[0][0] = t * v.x * v.x + c;
    r.m[0][1] = t * v.x * v.y + s * v.z;
    r.m[0][2] = t * v.x * v.z - s * v.y;
    r.m[1][0] = t * v.x * v.y - s * v.z;
    r.m[1][1] = t * v.y * v.y + c;
    r.m[1][2] = t * v.y * v.z + s * v.x;
    r.m[2][0] = t * v.x * v.z + s * v.y;
    r.m[2][1] = t * v.y * v.z - s * v.x;
    r.m[2][2] = t * v.z * v.z + c;
    return r;
}

Matrix4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    return MatrixMultiply(MatrixMultiply(MatrixRotationZ(roll), MatrixRotationX(pitch)), MatrixRotationY(yaw));
}

// The formulas do not divide by the length, so q must be a unit quaternion. With x = y = 0 and z =
// w = 0.7071, m[0][0] is 0 and m[0][1] is 1, a quarter turn from x to y.
Matrix4 MatrixRotationQuaternion(const Quaternion& q)
{
    Matrix4 r;
    r.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    r.m[3][3] = 1.0f;
    return r;
}

// The view axes go into the columns, which inverts the camera's rotation, and row 3 moves the eye
// to the origin. The cross product of two perpendicular unit vectors needs no normalising. The eye
// must differ from the target and up must not be parallel to the view direction, or axes collapse
// to zero.
Matrix4 MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    const Vector3 zAxis = Vec3Normalize(at - eye);
    const Vector3 xAxis = Vec3Normalize(Cross(up, zAxis));
    const Vector3 yAxis = Cross(zAxis, xAxis);
    Matrix4 r;
    r.m[0][0] = xAxis.x;
    r.m[0][1] = yAxis.x;
    r.m[0][2] = zAxis.x;
    r.m[1][0] = xAxis.y;
    r.m[1][1] = yAxis.y;
    r.m[1][2] = zAxis.y;
    r.m[2][0] = xAxis.z;
    r.m[2][1] = yAxis.z;
    r.m[2][2] = zAxis.z;
    r.m[3][0] = -Dot(xAxis, eye);
    r.m[3][1] = -Dot(yAxis, eye);
    r.m[3][2] = -Dot(zAxis, eye);
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    const float yScale = 1.0f / static_cast<float>(std::tan(static_cast<double>(fovY * 0.5f)));
    const float xScale = yScale / aspect;
    // With near 1 and far 5, q is 1.25: depth 1 gives 1.25 - 1.25 = 0, and depth 5 gives 6.25 -
    // 1.25 = 5, which is 1 after the divide by w = 5. Near and far must differ.
    const float q = zFar / (zFar - zNear);
    Matrix4 r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    r.m[2][2] = q;
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * q;
    return r;
}

// A missing centre means the origin, and the rotation step runs even then; scalingRotation has no
// effect without scaling. With pivot (10, 0) and a quarter turn, (12, 0) moves to (2, 0), turns to
// (0, 2) and ends at (10, 2).
Matrix4 MatrixTransformation2D(const Vector2* scalingCenter, float scalingRotation, const Vector2* scaling,
                               const Vector2* rotationCenter, float rotation, const Vector2* translation)
{
    Matrix4 r = Matrix4::Identity();
    if (scaling) {
        const Vector2 centre = scalingCenter ? *scalingCenter : Vector2{};
        const Matrix4 turn = MatrixRotationZ(scalingRotation);
        // Into the scaling frame (centre at the origin, axes turned back),
        // scale, and out again.
        r = MatrixMultiply(r, MatrixTranslation(-centre.x, -centre.y, 0.0f));
        // The transpose of a pure rotation is its inverse, so this turns the scaling axes onto x
        // and y.
        r = MatrixMultiply(r, MatrixTranspose(turn));
        r = MatrixMultiply(r, MatrixScaling(scaling->x, scaling->y, 1.0f));
        r = MatrixMultiply(r, turn);
        r = MatrixMultiply(r, MatrixTranslation(centre.x, centre.y, 0.0f));
    }
    const Vector2 pivot = rotationCenter ? *rotationCenter : Vector2{};
    r = MatrixMultiply(r, MatrixTranslation(-pivot.x, -pivot.y, 0.0f));
    r = MatrixMultiply(r, MatrixRotationZ(rotation));
    r = MatrixMultiply(r, MatrixTranslation(pivot.x, pivot.y, 0.0f));
    if (translation)
        r = MatrixMultiply(r, MatrixTranslation(translation->x, translation->y, 0.0f));
    return r;
}

Vector4 Vec3Transform(const Vector3& v, const Matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3]};
}

// A matrix whose last column is (0, 0, 0, 1) gives w = 1 and the divide changes nothing. With a
// projection, w must not be 0.
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix4& m)
{
    const Vector4 r = Vec3Transform(v, m);
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Vec3TransformNormal(const Vector3& v, const Matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Vector4 Vec4Transform(const Vector4& v, const Matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

float Vec3Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Vec3Normalize(const Vector3& v)
{
    const float length = Vec3Length(v);
    if (length == 0.0f)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

Vector4 Vec4Normalize(const Vector4& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    if (length == 0.0f)
        return {};
    return {v.x / length, v.y / length, v.z / length, v.w / length};
}

// A zero quaternion stays zero, which MatrixRotationQuaternion turns into the identity.
Quaternion QuaternionNormalize(const Quaternion& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length == 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// In matrix form the order is reversed: the product a b corresponds to MatrixMultiply(matrix of b,
// matrix of a).
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Swapping two points flips the normal. Points on one line give a zero normal and thus an all-zero
// plane, for which PlaneIntersectLine returns false.
Plane PlaneFromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const Vector3 n = Vec3Normalize(Cross(p2 - p1, p3 - p1));
    return {n.x, n.y, n.z, -Dot(n, p1)};
}

Plane PlaneFromPointNormal(const Vector3& point, const Vector3& normal)
{
    return {normal.x, normal.y, normal.z, -Dot(point, normal)};
}

bool PlaneIntersectLine(Vector3* out, const Plane& plane, const Vector3& p1, const Vector3& p2)
{
    const Vector3 n{plane.a, plane.b, plane.c};
    const Vector3 direction = p2 - p1;
    const float denominator = Dot(n, direction);
    if (denominator == 0.0f)
        return false;
    // Here t is counted backwards along the direction, hence the subtraction below. For the plane
    // z = 5 (d = -5) and a line from z = 0 to 10, t is -5 / 10 = -0.5 and the point lies at z = 5.
    // Hits beyond p1 or p2 count too.
    const float t = (Dot(n, p1) + plane.d) / denominator;
    *out = p1 - direction * t;
    return true;
}
