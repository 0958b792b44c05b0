#pragma once
#include "math/VectorTypes.h"

// Boxes, view volumes and the ray and box tests against them.

// Axis-aligned box: centre and half sizes along the axes.
struct BoundingBox {
    Vector3 Center;
    Vector3 Extents;
};

// Box with its own axes: the rows of the rotation matrix of its orientation.
struct OrientedBoundingBox {
    Vector3 Center;
    Vector3 Extents;
    Quaternion Orientation;
};

// A view volume in slope form. In its own frame (a world point p has the frame
// coordinates (p - Origin) rotated back by Orientation) it looks along +z from
// the apex, and (x, y, z) is inside when Near <= z <= Far,
// LeftSlope z <= x <= RightSlope z and BottomSlope z <= y <= TopSlope z.
struct BoundingFrustum {
    Vector3 Origin;
    Quaternion Orientation;
    float RightSlope = 0.0f;
    float LeftSlope = 0.0f;
    float TopSlope = 0.0f;
    float BottomSlope = 0.0f;
    float Near = 0.0f;
    float Far = 0.0f;
};

// A four-lane comparison result, each lane all ones or all zeros.
struct VectorMask {
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

// True when any of the first three lanes is set.
bool AnyTrueXYZ(const VectorMask& mask);

// The view volume of a projection matrix, at the origin with no rotation.
void BuildFrustumFromProjection(BoundingFrustum* out, const Matrix4& projection);

// Scales the volume about its apex, then rotates it and moves it. `out` may be
// `in`.
void TransformBoundingFrustum(BoundingFrustum* out, const BoundingFrustum& in, float scale, const Quaternion& rotation,
                              float tx, float ty, float tz);

// The axis-aligned bounds of the box after scaling, rotating and moving it.
// `out` may be `in`.
void OrientedBoxToAxisAlignedBox(BoundingBox* out, const BoundingBox& in, float scale, const Quaternion& rotation,
                                 float tx, float ty, float tz);

// Two-sided ray and triangle test. Distances are in units of the direction's
// length. Returns true and the distance on a hit; `distance` is untouched on
// a miss.
bool IntersectRayTriangle(float* distance, const Vector3& origin, const Vector3& direction, const Vector3& v0,
                          const Vector3& v1, const Vector3& v2);

// Ray and box test by slabs. On a hit the distance is where the ray's line
// enters the box, negative when the origin lies inside.
bool IntersectRayBox(float* distance, const Vector3& origin, const Vector3& direction, const BoundingBox& box);

enum BoxClassification : int {
    kBoxOutside = 0,
    kBoxIntersecting = 1,
    kBoxInside = 2,
};

// 0 outside, 1 intersecting (touching counts), 2 fully inside.
int ClassifyBoxAgainstFrustum(const OrientedBoundingBox& box, const BoundingFrustum& frustum);
