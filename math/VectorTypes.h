#pragma once
#include <cstdint>

// The plain value types of the engine's geometry. Everything is single
// precision. Matrices are 4 x 4, stored row after row; points are row vectors
// multiplied on the left, so the translation sits in the fourth row and a
// product A B applies A first. The world is left-handed with y up.

struct Vector2 {
    float x = 0.0f, y = 0.0f;
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Also the four-lane vector of the sine and cosine routines.
struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

// x, y, z, then the scalar part w.
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// a x + b y + c z + d = 0; (a, b, c) is the normal.
struct Plane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

struct Matrix4 {
    float m[4][4] = {};

    static Matrix4 Identity()
    {
        Matrix4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
    Vector3 Row3(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    Vector4 Row4(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
    void SetRow(int row, const Vector3& v, float w)
    {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
        m[row][3] = w;
    }
};

// The part of the render target a frame draws into: pixel rectangle and depth
// range.
struct ViewportRect {
    uint32_t X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0.0f, MaxZ = 1.0f;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3 XYZ(const Vector4& v) { return {v.x, v.y, v.z}; }
