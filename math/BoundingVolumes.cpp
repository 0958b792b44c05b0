/*
 * Builds view volumes in slope form, places them in the world, and tests rays and boxes by
 * interval overlap. A volume starts at the origin from a projection matrix, is then scaled, turned
 * and moved by TransformBoundingFrustum, and is finally handed to ClassifyBoxAgainstFrustum, which
 * works in the volume's own frame. Vectors are rows multiplied from the left, so the rows of a
 * rotation matrix are the turned axes. The functions keep no state between calls.
 */
#include "math/BoundingVolumes.h"

#include "math/MatrixMath.h"
#include "math/RotationMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Determinants and direction components of this size or less count as zero. The limit is absolute
// and does not scale with the input.
constexpr float kEpsilon = 1e-20f;

// v rotated back by q: v times the transpose of the rotation matrix of q.
Vector3 RotateBack(const Vector3& v, const Quaternion& q)
{
    // For a unit quaternion the transpose is the inverse, so a dot product with each row gives the
    // coordinate along that turned axis.
    const Matrix4 r = MatrixRotationQuaternion(q);
    return {Dot(v, r.Row3(0)), Dot(v, r.Row3(1)), Dot(v, r.Row3(2))};
}

inline uint32_t Mask(bool b) { return b ? 0xFFFFFFFFu : 0u; }

} // namespace

bool AnyTrueXYZ(const VectorMask& mask) { return (mask.x | mask.y | mask.z) != 0; }

void BuildFrustumFromProjection(BoundingFrustum* out, const Matrix4& projection)
{
    // The inverse projection carries clip-space points back to view space. The four side points
    // are the edge midpoints of the far plane; the last two lie on the view axis at clip depth 0
    // and 1.
    Matrix4 inv;
    Vector4 determinant;
    MatrixInverse(&inv, &determinant, projection);

    const Vector4 right = Vec4Transform({1.0f, 0.0f, 1.0f, 1.0f}, inv);
    const Vector4 left = Vec4Transform({-1.0f, 0.0f, 1.0f, 1.0f}, inv);
    const Vector4 top = Vec4Transform({0.0f, 1.0f, 1.0f, 1.0f}, inv);
    const Vector4 bottom = Vec4Transform({0.0f, -1.0f, 1.0f, 1.0f}, inv);
    const Vector4 nearPoint = Vec4Transform({0.0f, 0.0f, 0.0f, 1.0f}, inv);
    const Vector4 farPoint = Vec4Transform({0.0f, 0.0f, 1.0f, 1.0f}, inv);

    // A slope is x/z or y/z, in which w cancels, so the side points need no division by w. Near
    // and Far are plain depths and do need it. With a field of view of pi / 5 the top slope is
    // tan(pi / 10), about 0.325, and the bottom slope is its negative.
    out->RightSlope = right.x * (1.0f / right.z);
    out->LeftSlope = left.x * (1.0f / left.z);
    out->TopSlope = top.y * (1.0f / top.z);
    out->BottomSlope = bottom.y * (1.0f / bottom.z);
    out->Near = nearPoint.z * (1.0f / nearPoint.w);
    out->Far = farPoint.z * (1.0f / farPoint.w);
    out->Origin = {0.0f, 0.0f, 0.0f};
    out->Orientation = {0.0f, 0.0f, 0.0f, 1.0f};
}

void TransformBoundingFrustum(BoundingFrustum* out, const BoundingFrustum& in, float scale, const Quaternion& rotation,
                              float tx, float ty, float tz)
{
    const Matrix4 r = MatrixRotationQuaternion(rotation);
    const Vector3 origin = Vec3TransformNormal(in.Origin * scale, r);
    // The copy is taken before the first write because out and in may be the same object, as in
    // CCamera::UpdateMatrices.
    const BoundingFrustum f = in;
    out->Origin = {origin.x + tx, origin.y + ty, origin.z + tz};
    // The right-hand factor is applied first: the volume's own orientation, then the new rotation.
    out->Orientation = QuaternionMultiply(rotation, f.Orientation);
    // Slopes are ratios and do not change under a uniform scale, while Near and Far are lengths
    // and do.
    out->RightSlope = f.RightSlope;
    out->LeftSlope = f.LeftSlope;
    out->TopSlope = f.TopSlope;
    out->BottomSlope = f.BottomSlope;
    out->Near = f.Near * scale;
    out->Far = f.Far * scale;
}

void OrientedBoxToAxisAlignedBox(BoundingBox* out, const BoundingBox& in, float scale, const Quaternion& rotation,
                                 float tx, float ty, float tz)
{
    // Corner signs, in the order x, y, z varying fastest to slowest.
    static const float kCornerSigns[8][3] = {
        {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1},
    };
    const Matrix4 r = MatrixRotationQuaternion(rotation);
    const Vector3 c = in.Center;
    const Vector3 e = in.Extents;
    // The bounds start inverted, so the first corner replaces both of them.
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const auto& sign : kCornerSigns) {
        const Vector3 corner{c.x + sign[0] * e.x, c.y + sign[1] * e.y, c.z + sign[2] * e.z};
        const Vector4 p4 = Vec3Transform(corner * scale, r);
        const Vector3 p{p4.x + tx, p4.y + ty, p4.z + tz};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // A box with half sizes of 1 turned 45 degrees about y comes out with half sizes of about
    // 1.414 in x and z and 1 in y.
    out->Center = (lo + hi) * 0.5f;
    out->Extents = (hi - lo) * 0.5f;
}

bool IntersectRayTriangle(float* distance, const Vector3& origin, const Vector3& direction, const Vector3& v0,
                          const Vector3& v1, const Vector3& v2)
{
    const Vector3 e1 = v1 - v0;
    const Vector3 e2 = v2 - v0;
    // This is the Moller-Trumbore test. u, v and t stay multiplied by det through the comparisons,
    // so the one division happens after a hit is certain.
    const Vector3 p = Cross(direction, e2);
    const float det = Dot(e1, p);

    float u, v, t;
    if (det >= kEpsilon) {
        const Vector3 s = origin - v0;
        u = Dot(s, p);
        if (u < 0.0f || u > det)
            return false;
        const Vector3 q = Cross(s, e1);
        v = Dot(direction, q);
        if (v < 0.0f || u + v > det)
            return false;
        t = Dot(e2, q);
        if (t < 0.0f)
            return false;
    } else if (det <= -kEpsilon) {
        const Vector3 s = origin - v0;
        u = Dot(s, p);
        if (u > 0.0f || u < det)
            return false;
        const Vector3 q = Cross(s, e1);
        v = Dot(direction, q);
        if (v > 0.0f || u + v < det)
            return false;
        t = Dot(e2, q);
        if (t > 0.0f)
            return false;
    } else {
        // The ray runs parallel to the triangle's plane, or the triangle has no area. A NaN
        // determinant also ends here, since it fails both comparisons.
        return false;
    }
    *distance = t / det;
    return true;
}

bool IntersectRayBox(float* distance, const Vector3& origin, const Vector3& direction, const BoundingBox& box)
{
    const float a[3] = {box.Center.x - origin.x, box.Center.y - origin.y, box.Center.z - origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float e[3] = {box.Extents.x, box.Extents.y, box.Extents.z};

    float lo[3], hi[3];
    bool parallel[3];
    for (int i = 0; i < 3; ++i) {
        // A parallel axis would divide by zero. It gets an unbounded interval that cannot narrow
        // the others, and its slab is checked separately below.
        parallel[i] = std::fabs(d[i]) <= kEpsilon;
        if (parallel[i]) {
            lo[i] = -FLT_MAX;
            hi[i] = FLT_MAX;
        } else {
            const float t1 = (a[i] - e[i]) / d[i];
            const float t2 = (a[i] + e[i]) / d[i];
            lo[i] = std::min(t1, t2);
            hi[i] = std::max(t1, t2);
        }
    }
    // The ray is in the box while it is in all three slabs: from the last entry to the first exit.
    // Along +x from 0, a box centred at 10 with half size 2 gives 8 and 12; centred at 1 it gives
    // -1 and 3, a hit at -1.
    const float tmin = std::max(std::max(lo[0], lo[1]), lo[2]);
    const float tmax = std::min(std::min(hi[0], hi[1]), hi[2]);

    // A parallel axis misses when the origin lies outside its slab.
    VectorMask outside;
    outside.x = Mask(parallel[0] && (a[0] < -e[0] || a[0] > e[0]));
    outside.y = Mask(parallel[1] && (a[1] < -e[1] || a[1] > e[1]));
    outside.z = Mask(parallel[2] && (a[2] < -e[2] || a[2] > e[2]));
    if (tmin > tmax || tmax < 0.0f || AnyTrueXYZ(outside))
        return false;
    *distance = tmin;
    return true;
}

// Runs the cheap plane tests first, which settle boxes that are beyond one plane, fully inside, or
// centred inside. The rest go through the separating axis tests, where one gap between the
// projections proves the box outside.
int ClassifyBoxAgainstFrustum(const OrientedBoundingBox& box, const BoundingFrustum& frustum)
{
    // Everything in the frustum's own frame.
    const Vector3 c = RotateBack(box.Center - frustum.Origin, frustum.Orientation);
    // The conjugate undoes the frustum's rotation, so the product gives the box axes as seen in
    // the frustum's frame.
    const Quaternion conj{-frustum.Orientation.x, -frustum.Orientation.y, -frustum.Orientation.z,
                          frustum.Orientation.w};
    const Matrix4 axes = MatrixRotationQuaternion(QuaternionMultiply(conj, box.Orientation));
    const Vector3 u[3] = {axes.Row3(0), axes.Row3(1), axes.Row3(2)};
    const Vector3 e = box.Extents;

    struct FramePlane {
        Vector3 n;
        float d;
    };
    // Normals point outward, so a positive distance is outside. With a right slope of 0.5 the
    // point (3, 0, 4) gives 3 - 0.5 * 4 = 1. The side normals are not unit length, which does no
    // harm because distance and radius grow by the same factor.
    const FramePlane planes[6] = {
        {{0.0f, 0.0f, -1.0f}, frustum.Near},
        {{0.0f, 0.0f, 1.0f}, -frustum.Far},
        {{1.0f, 0.0f, -frustum.RightSlope}, 0.0f},
        {{-1.0f, 0.0f, frustum.LeftSlope}, 0.0f},
        {{0.0f, 1.0f, -frustum.TopSlope}, 0.0f},
        {{0.0f, -1.0f, frustum.BottomSlope}, 0.0f},
    };

    bool allInside = true;
    bool centreInside = true;
    for (const FramePlane& plane : planes) {
        const float dist = Dot(plane.n, c) + plane.d;
        // Half the length of the box's projection onto the normal.
        const float radius = e.x * std::fabs(Dot(plane.n, u[0])) + e.y * std::fabs(Dot(plane.n, u[1])) +
                             e.z * std::fabs(Dot(plane.n, u[2]));
        if (dist > radius)
            return kBoxOutside;
        // Written as a negated comparison so that a NaN clears the flag instead of passing as
        // inside.
        if (!(dist <= -radius))
            allInside = false;
        if (!(dist <= 0.0f))
            centreInside = false;
    }
    if (allInside)
        return kBoxInside;
    if (centreInside)
        return kBoxIntersecting;

    // Separating axes against the frustum's eight corners.
    const Vector3 rt{frustum.RightSlope, frustum.TopSlope, 1.0f};
    const Vector3 rb{frustum.RightSlope, frustum.BottomSlope, 1.0f};
    const Vector3 lt{frustum.LeftSlope, frustum.TopSlope, 1.0f};
    const Vector3 lb{frustum.LeftSlope, frustum.BottomSlope, 1.0f};
    const float n = frustum.Near;
    const float f = frustum.Far;
    const Vector3 corners[8] = {rt * n, rb * n, lt * n, lb * n, rt * f, rb * f, lt * f, lb * f};

    // The box's own axes.
    float lo[3], hi[3], centre[3];
    for (int k = 0; k < 3; ++k) {
        // Corner 0 seeds the interval, so the loop starts at 1.
        lo[k] = hi[k] = Dot(corners[0], u[k]);
        for (int i = 1; i < 8; ++i) {
            const float p = Dot(corners[i], u[k]);
            lo[k] = std::min(lo[k], p);
            hi[k] = std::max(hi[k], p);
        }
        centre[k] = Dot(c, u[k]);
    }
    const float extent[3] = {e.x, e.y, e.z};
    VectorMask separated;
    uint32_t* lanes[3] = {&separated.x, &separated.y, &separated.z};
    for (int k = 0; k < 3; ++k)
        *lanes[k] = Mask(lo[k] > centre[k] + extent[k] || hi[k] < centre[k] - extent[k]);
    if (AnyTrueXYZ(separated))
        return kBoxOutside;

    // Cross products of the box axes with the frustum's edge directions.
    const Vector3 edges[6] = {rt, rb, lt, lb, rt - lt, lb - lt};
    for (int i = 0; i < 3; ++i) {
        for (const Vector3& edge : edges) {
            // When a box axis is parallel to an edge the product is zero. Both projections and the
            // radius are then zero too, and the strict comparisons below report no gap.
            const Vector3 axis = Cross(u[i], edge);
            float axisLo = Dot(axis, corners[0]);
            float axisHi = axisLo;
            for (int k = 1; k < 8; ++k) {
                const float p = Dot(axis, corners[k]);
                axisLo = std::min(axisLo, p);
                axisHi = std::max(axisHi, p);
            }
            const float d = Dot(c, axis);
            const float radius = e.x * std::fabs(Dot(axis, u[0])) + e.y * std::fabs(Dot(axis, u[1])) +
                                 e.z * std::fabs(Dot(axis, u[2]));
            if (d > axisHi + radius || d < axisLo - radius)
                return kBoxOutside;
        }
    }
    return kBoxIntersecting;
}
