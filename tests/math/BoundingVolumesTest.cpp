/*
 * Checks the frustum, box, ray and sphere geometry against worked-out results. One frustum form is
 * recovered from a projection matrix, moved by scale, rotation and translation, and then used to
 * classify oriented boxes as inside, intersecting or outside. The other, CViewFrustum, holds
 * planes and tests spheres through a view matrix supplied by pointer. Most checks run from tables
 * whose cases sit on or just past a boundary, so they fix whether touching counts as a hit.
 */
#include "math/BoundingVolumes.h"

#include "math/MatrixMath.h"
#include "math/ScalarMath.h"
#include "math/ViewFrustum.h"

#include "MathTestSupport.h"

#include <cfloat>
#include <cmath>

namespace {

const Matrix4 kProjection = MatrixPerspectiveFovLH(kPi / 5.0f, 16.0f / 9.0f, 3.0f, 900.0f);

TEST(BoundingVolumesTest, FrustumFromProjection)
{
    BoundingFrustum f;
    BuildFrustumFromProjection(&f, kProjection);
    // Slopes are x/z and y/z ratios. The top one is tan(pi/10) = 0.32492, half the vertical field
    // of view, and the right one is that times 16/9 = 0.57764.
    EXPECT_DIGITS(f.RightSlope, "0.57764");
    EXPECT_DIGITS(f.LeftSlope, "-0.57764");
    EXPECT_DIGITS(f.TopSlope, "0.32492");
    EXPECT_DIGITS(f.BottomSlope, "-0.32492");
    EXPECT_DIGITS(f.Near, "3");
    // The single-precision inverse costs the far distance a few thousandths.
    EXPECT_DIGITS(f.Far, "899.993");
    EXPECT_EQ(f.Origin, (Vector3{0, 0, 0}));
    EXPECT_EQ(f.Orientation.w, 1.0f);
}

TEST(BoundingVolumesTest, TransformFrustum)
{
    BoundingFrustum f;
    BuildFrustumFromProjection(&f, kProjection);
    BoundingFrustum scaled;
    TransformBoundingFrustum(&scaled, f, 1.5f, Quaternion{}, 0, 0, 0);
    // Uniform scale multiplies the near and far distances, but slopes are ratios and must come
    // through unchanged.
    EXPECT_EQ(scaled.Near, f.Near * 1.5f);
    EXPECT_EQ(scaled.Far, f.Far * 1.5f);
    EXPECT_EQ(scaled.RightSlope, f.RightSlope);
    EXPECT_EQ(scaled.BottomSlope, f.BottomSlope);

    // In place, identity rotation, scale 1: only the origin moves.
    BoundingFrustum moved = f;
    TransformBoundingFrustum(&moved, moved, 1.0f, Quaternion{}, 4, 5, 6);
    EXPECT_EQ(moved.Origin, (Vector3{4, 5, 6}));
    EXPECT_EQ(moved.Near, f.Near);
    EXPECT_EQ(moved.Far, f.Far);
    EXPECT_EQ(moved.Orientation.w, 1.0f);

    // A second move composes: origin rotated, orientations multiplied.
    const Quaternion quarter{0, std::sin(kPi / 4), 0, std::cos(kPi / 4)};
    TransformBoundingFrustum(&moved, moved, 2.0f, quarter, 0, 0, 0);
    EXPECT_NEAR(moved.Origin.x, 12.0f, 1e-5f); // (4, 5, 6) x 2 turned a quarter about y
    EXPECT_NEAR(moved.Origin.z, -8.0f, 1e-5f);
    EXPECT_NEAR(moved.Orientation.y, quarter.y, 1e-7f);
}

TEST(BoundingVolumesTest, OrientedBoxToAxisAlignedBox)
{
    const BoundingBox box{{1, 2, 3}, {4, 5, 6}};
    const Quaternion q{0, std::sin(0.2f), 0, std::cos(0.2f)};
    BoundingBox out;
    // q turns by 0.4 rad, twice the 0.2 in its half-angle form. Scaling comes first, then
    // rotation, then translation: centre x is 2 cos 0.4 + 6 sin 0.4 + 10 = 14.17863. Extents add
    // the absolute contributions of the axes, so x is 8 cos 0.4 + 12 sin 0.4 = 12.04151.
    OrientedBoxToAxisAlignedBox(&out, box, 2.0f, q, 10, 20, 30);
    EXPECT_DIGITS(out.Center.x, "14.17863");
    EXPECT_DIGITS(out.Center.y, "24");
    EXPECT_DIGITS(out.Center.z, "34.74753");
    EXPECT_DIGITS(out.Extents.x, "12.04151");
    EXPECT_DIGITS(out.Extents.y, "10");
    EXPECT_DIGITS(out.Extents.z, "14.16808");

    BoundingBox same = box;
    // Output and input may be the same box, so no input may be read after its field has been
    // overwritten.
    OrientedBoxToAxisAlignedBox(&same, same, 2.0f, q, 10, 20, 30);
    EXPECT_EQ(same.Center, out.Center);
    EXPECT_EQ(same.Extents, out.Extents);
}

TEST(BoundingVolumesTest, RayTriangleTable)
{
    const Vector3 v0{0, 0, 0}, v1{10, 0, 0}, v2{0, 10, 0};
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // The hypotenuse is x + y = 10: (5, 5) lies on it and counts as a hit, while (8, 8) is past
    // it. Both faces can be hit. Distance is measured in multiples of the direction vector, so
    // doubling the direction halves 5 to 2.5.
    const Case cases[] = {
        {"front", {1, 1, 5}, {0, 0, -1}, true, 5.0f},
        {"direction length counts", {1, 1, 5}, {0, 0, -2}, true, 2.5f},
        {"back side", {1, 1, -5}, {0, 0, 1}, true, 5.0f},
        {"pointing away", {1, 1, 5}, {0, 0, 1}, false, 0},
        {"parallel", {1, 1, 5}, {1, 0, 0}, false, 0},
        {"on the edge", {5, 5, 5}, {0, 0, -1}, true, 5.0f},
        {"on the corner", {0, 0, 5}, {0, 0, -1}, true, 5.0f},
        {"starting on the triangle", {1, 1, 0}, {0, 0, -1}, true, 0.0f},
        {"beside it", {8, 8, 5}, {0, 0, -1}, false, 0},
        {"back side beside it", {-1, 1, -5}, {0, 0, 1}, false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel shows that a miss leaves the caller's distance unwritten.
        float distance = -99.0f;
        EXPECT_EQ(IntersectRayTriangle(&distance, c.origin, c.direction, v0, v1, v2), c.hit) << c.name;
        EXPECT_EQ(distance, c.hit ? c.distance : -99.0f) << c.name;
    }
}

TEST(BoundingVolumesTest, RayBoxTable)
{
    const BoundingBox box{{0, 0, 0}, {1, 2, 3}};
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // The distance is where the ray's line enters the box, so it is negative from inside: -1 from
    // the centre along x. The diagonal ray enters the y range at 1 and the x range at 2, and the
    // later entry counts. With a zero direction no axis limits the entry, which leaves -FLT_MAX if
    // the origin is inside.
    const Case cases[] = {
        {"from outside", {-10, 0, 0}, {1, 0, 0}, true, 9.0f},
        {"direction length counts", {-10, 0, 0}, {2, 0, 0}, true, 4.5f},
        {"pointing away", {10, 0, 0}, {1, 0, 0}, false, 0},
        {"from the centre", {0, 0, 0}, {1, 0, 0}, true, -1.0f},
        {"along a face", {-10, 2, 0}, {1, 0, 0}, true, 9.0f},
        {"just off the face", {-10, 2.0001f, 0}, {1, 0, 0}, false, 0},
        {"no direction from inside", {0.5f, 0, 0}, {0, 0, 0}, true, -FLT_MAX},
        {"no direction from outside", {5, 0, 0}, {0, 0, 0}, false, 0},
        {"diagonal", {-3, -3, 0}, {1, 1, 0}, true, 2.0f},
    };
    for (const Case& c : cases) {
        float distance = -99.0f;
        EXPECT_EQ(IntersectRayBox(&distance, c.origin, c.direction, box), c.hit) << c.name;
        EXPECT_EQ(distance, c.hit ? c.distance : -99.0f) << c.name;
    }
}

TEST(BoundingVolumesTest, AnyTrueXYZIgnoresTheFourthLane)
{
    EXPECT_FALSE(AnyTrueXYZ({0, 0, 0, 0xFFFFFFFFu}));
    EXPECT_TRUE(AnyTrueXYZ({0, 0xFFFFFFFFu, 0, 0}));
    EXPECT_TRUE(AnyTrueXYZ({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0}));
}

// With slopes of 1 the half-width at depth z equals z, which makes the expected results easy to
// work out by hand. Origin and Orientation keep their defaults, which the tests rely on being zero
// and identity.
BoundingFrustum UnitFrustum()
{
    BoundingFrustum f;
    f.RightSlope = 1;
    f.LeftSlope = -1;
    f.TopSlope = 1;
    f.BottomSlope = -1;
    f.Near = 1;
    f.Far = 10;
    return f;
}

TEST(BoundingVolumesTest, ClassifyBoxTable)
{
    const BoundingFrustum f = UnitFrustum();
    struct Case {
        const char* name;
        Vector3 centre;
        float extent;
        int expected;
    };
    // Touching counts as contact: a box spanning z 8 to 10 is still inside, and one spanning 10 to
    // 12 still intersects. For the box at (12, 12, 11), neither the right nor the far plane
    // rejects it, but its x range starts at 11 while the frustum reaches only 10.
    const Case cases[] = {
        {"well inside", {0, 0, 5}, 0.5f, kBoxInside},
        {"touching the far plane from inside", {0, 0, 9}, 1, kBoxInside},
        {"touching the far plane from outside", {0, 0, 11}, 1, kBoxIntersecting},
        {"just beyond the far plane", {0, 0, 11.001f}, 1, kBoxOutside},
        {"far behind", {0, 0, 20}, 1, kBoxOutside},
        {"behind the eye", {0, 0, -5}, 1, kBoxOutside},
        {"straddling the right plane", {5, 0, 5}, 1, kBoxIntersecting},
        {"separated by a box axis", {12, 12, 11}, 1, kBoxOutside},
        {"around the apex", {0, 0, 0}, 2, kBoxIntersecting},
        {"beside the near plane, outside", {-3, 0, 0.5f}, 0.5f, kBoxOutside},
    };
    for (const Case& c : cases) {
        const OrientedBoundingBox box{c.centre, {c.extent, c.extent, c.extent}, Quaternion{}};
        EXPECT_EQ(ClassifyBoxAgainstFrustum(box, f), c.expected) << c.name;
    }
}

TEST(BoundingVolumesTest, ClassifyFollowsTheFrustumsPlaceAndTurn)
{
    // The same frustum turned a quarter about y and moved: it now looks along
    // +x from (100, 0, 0).
    BoundingFrustum f = UnitFrustum();
    const Quaternion quarter{0, std::sin(kPi / 4), 0, std::cos(kPi / 4)};
    TransformBoundingFrustum(&f, f, 1.0f, quarter, 100, 0, 0);
    const Quaternion none{};
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{105, 0, 0}, {0.5f, 0.5f, 0.5f}, none}, f), kBoxInside);
    // In the frustum's frame this centre is (-5, 0, 0), at the eye's depth and so in front of no
    // part of the near plane. The next box, at (-5, 0, 5), sits on the left plane.
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{100, 0, 5}, {0.5f, 0.5f, 0.5f}, none}, f), kBoxOutside);
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{105, 0, 5}, {1, 1, 1}, none}, f), kBoxIntersecting);
    // A box turned with the frustum is tested in the frustum's frame.
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{108, 0, 0}, {1, 1, 1}, quarter}, f), kBoxInside);
}

TEST(BoundingVolumesTest, ClassifyEdgeAxisSeparates)
{
    // A thin box turned 45 degrees about z lying beyond the frustum's
    // top-right edge: no plane and no box axis rejects it, an edge axis does.
    const BoundingFrustum f = UnitFrustum();
    const Quaternion turn{0, 0, std::sin(kPi / 8), std::cos(kPi / 8)};
    // The long axis runs along (-1, 1, 0). Crossed with the frustum edge (1, 1, 1) it gives the
    // axis (-1, -1, 2), on which the whole frustum projects to 0 or more. The box centre projects
    // to -5 with a reach of about 1.28, so there is a gap.
    const OrientedBoundingBox box{{7.5f, 7.5f, 5.0f}, {0.2f, 3.0f, 0.5f}, turn};
    EXPECT_EQ(ClassifyBoxAgainstFrustum(box, f), kBoxOutside);
    // This centre lies on the frustum edge itself, so no axis can separate the two.
    const OrientedBoundingBox closer{{5.0f, 5.0f, 5.0f}, {0.2f, 3.0f, 0.5f}, turn};
    EXPECT_EQ(ClassifyBoxAgainstFrustum(closer, f), kBoxIntersecting);
}

TEST(BoundingVolumesTest, SphereVisibility)
{
    const Matrix4 view = Matrix4::Identity();
    CViewFrustum frustum;
    frustum.SetProjection(kPi / 5.0f, 16.0f / 9.0f, 3.0f, 900.0f);
    frustum.SetViewMatrix(&view);
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
    };
    // A sphere that just touches a plane is visible: at z = 1 the near plane at 3 is 2 away, so
    // radius 2 passes and radius 1 fails. The far plane at 900 behaves the same way for z = 902.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},    {{0, 0, 1}, 1, false},     {{0, 0, 1}, 2, true},
        {{0, 0, 902}, 2, true},   {{0, 0, 902}, 1.9f, false}, {{100, 0, 10}, 1, false},
        {{-100, 0, 10}, 1, false}, {{0, 100, 10}, 1, false},  {{0, -100, 10}, 1, false},
        {{0, 0, -10}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.IsSphereVisible(c.centre, c.radius), c.visible)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius;

    // Plane normals point out, unit length.
    const float t = std::tan(kPi / 10.0f);
    const float a = 16.0f / 9.0f;
    // The right plane passes through the eye with normal (1, 0, -a t) before normalising. Unit
    // length matters because the plane distance is compared directly with the sphere's radius.
    EXPECT_NEAR(frustum.Planes[1].a, 1.0f / std::sqrt(1 + a * a * t * t), 1e-6f);
    EXPECT_NEAR(frustum.Planes[1].c, -a * t / std::sqrt(1 + a * a * t * t), 1e-6f);
    EXPECT_NEAR(frustum.Planes[2].b, 1.0f / std::sqrt(1 + t * t), 1e-6f);
    EXPECT_NEAR(frustum.Planes[3].b, -1.0f / std::sqrt(1 + t * t), 1e-6f);
}

TEST(BoundingVolumesTest, SphereTestFollowsTheViewMatrix)
{
    Matrix4 view = Matrix4::Identity();
    CViewFrustum frustum;
    frustum.SetProjection(kPi / 5.0f, 1.0f, 1.0f, 100.0f);
    frustum.SetViewMatrix(&view);
    EXPECT_TRUE(frustum.IsSphereVisible({0, 0, 50}, 1));
    // SetViewMatrix is not called again, so the frustum must read the matrix through the stored
    // pointer, and the matrix has to outlive its use. The sphere's view depth becomes 50 - 60 =
    // -10, behind the near plane.
    view = MatrixTranslation(0, 0, -60); // the camera moved 60 forward
    EXPECT_FALSE(frustum.IsSphereVisible({0, 0, 50}, 1));
}

} // namespace
