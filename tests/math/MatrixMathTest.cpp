/*
 * Checks the matrix, vector, quaternion and plane functions against results that can be worked out
 * by hand. Points are row vectors, so a translation sits in the fourth row and a product applies
 * its left factor first. View space is left-handed and projected depth runs from 0 to 1. Typically
 * a test builds a matrix, sends a point through Vec3TransformCoord and compares coordinates; where
 * two routes should give the same matrix, ExpectMatrixNear compares them whole.
 */
#include "math/MatrixMath.h"

#include "math/ScalarMath.h"

#include "MathTestSupport.h"

#include <cmath>

namespace {

TEST(MatrixMathTest, MultiplyAppliesTheLeftMatrixFirst)
{
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (5, 1, 0). In the other order it would move
    // to (6, 0, 0) and then turn to (0, 6, 0).
    const Matrix4 m = MatrixMultiply(MatrixRotationZ(kHalfPi), MatrixTranslation(5, 0, 0));
    const Vector3 p = Vec3TransformCoord({1, 0, 0}, m);
    EXPECT_NEAR(p.x, 5.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    // The transpose brings m[3][0], the x offset, to m[0][3], which pins the translation to the
    // fourth row.
    EXPECT_EQ(MatrixTranspose(MatrixTranslation(1, 2, 3)).m[0][3], 1.0f);
}

TEST(MatrixMathTest, AxisRotationsTurnTheWayTheConventionSays)
{
    // x turns y towards z, y turns z towards x, z turns x towards y.
    const Vector3 a = Vec3TransformNormal({0, 1, 0}, MatrixRotationX(kHalfPi));
    EXPECT_NEAR(a.z, 1.0f, 1e-6f);
    const Vector3 b = Vec3TransformNormal({0, 0, 1}, MatrixRotationY(kHalfPi));
    EXPECT_NEAR(b.x, 1.0f, 1e-6f);
    const Vector3 c = Vec3TransformNormal({1, 0, 0}, MatrixRotationZ(kHalfPi));
    EXPECT_NEAR(c.y, 1.0f, 1e-6f);

    // The axes of length 2 and 3 must give the same matrix as a unit axis: length must not scale
    // the rotation.
    ExpectMatrixNear(MatrixRotationAxis({2, 0, 0}, 0.7f), MatrixRotationX(0.7f), 1e-6f);
    ExpectMatrixNear(MatrixRotationAxis({0, 1, 0}, -1.3f), MatrixRotationY(-1.3f), 1e-6f);
    ExpectMatrixNear(MatrixRotationAxis({0, 0, 3}, 2.1f), MatrixRotationZ(2.1f), 1e-6f);
}

TEST(MatrixMathTest, QuaternionMatrixAndProduct)
{
    // Rotation b followed by a.
    const Quaternion qx{std::sin(0.2f), 0, 0, std::cos(0.2f)};
    // A quaternion holds the half angle, so 0.35 here stands for a turn of 0.7 and 0.2 above for
    // one of 0.4.
    const Quaternion qy{0, std::sin(0.35f), 0, std::cos(0.35f)};
    ExpectMatrixNear(MatrixRotationQuaternion(qx), MatrixRotationX(0.4f), 1e-6f);
    // The two products read in opposite orders: the quaternion product applies its right factor
    // first, the matrix product its left one.
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionMultiply(qy, qx)),
                     MatrixMultiply(MatrixRotationX(0.4f), MatrixRotationY(0.7f)), 1e-6f);
}

TEST(MatrixMathTest, LookAtPutsTheEyeAtTheOriginLookingAlongZ)
{
    const Vector3 eye{10, 20, 30};
    const Vector3 at{40, 10, 70};
    const Matrix4 view = MatrixLookAtLH(eye, at, {0, 1, 0});
    const Vector3 e = Vec3TransformCoord(eye, view);
    const Vector3 t = Vec3TransformCoord(at, view);
    EXPECT_NEAR(e.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.y, 0.0f, 1e-4f);
    EXPECT_NEAR(e.z, 0.0f, 1e-4f);
    EXPECT_NEAR(t.x, 0.0f, 1e-4f);
    EXPECT_NEAR(t.y, 0.0f, 1e-4f);
    // at - eye is (30, -10, 40), so the target lands on the z axis at the square root of 2600,
    // about 50.99.
    EXPECT_NEAR(t.z, Vec3Length(at - eye), 1e-4f);
    // A point to the right of the view line (left-handed: +x of view space).
    const Vector3 right = Vec3TransformCoord({at.x + 10, at.y, at.z}, view);
    EXPECT_GT(right.x, 0.0f);
}

TEST(MatrixMathTest, PerspectiveMapsNearToZeroAndFarToOne)
{
    const Matrix4 p = MatrixPerspectiveFovLH(0.62831855f, 16.0f / 9.0f, 3.0f, 900.0f);
    EXPECT_NEAR(Vec3TransformCoord({0, 0, 3}, p).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3TransformCoord({0, 0, 900}, p).z, 1.0f, 1e-6f);
    // Half the vertical field of view. The tangent is about 0.3249, so at depth 10 the view
    // reaches 3.249 up and, times 16/9, 5.776 sideways.
    const float t = std::tan(0.31415927f);
    // The top edge of the view at depth 10 lands on y = 1.
    EXPECT_NEAR(Vec3TransformCoord({0, 10 * t, 10}, p).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3TransformCoord({10 * t * 16 / 9, 0, 10}, p).x, 1.0f, 1e-5f);
}

TEST(MatrixMathTest, Transformation2DScalesRotatesAboutItsCentresAndMoves)
{
    const Vector2 centre{100, 50};
    const Vector2 move{10, 20};
    const Matrix4 m = MatrixTransformation2D(nullptr, 0.0f, nullptr, &centre, kHalfPi, &move);
    // (110, 50) turns about (100, 50) to (100, 60), then moves.
    const Vector3 p = Vec3TransformCoord({110, 50, 0}, m);
    EXPECT_NEAR(p.x, 110.0f, 1e-4f);
    EXPECT_NEAR(p.y, 80.0f, 1e-4f);

    const Vector2 scale{2, 3};
    const Vector2 scaleCentre{1, 1};
    // (2, 2) lies (1, 1) from the scaling centre; scaled by (2, 3) that offset becomes (2, 3), and
    // adding the centre back gives (3, 4).
    const Matrix4 s = MatrixTransformation2D(&scaleCentre, 0.0f, &scale, nullptr, 0.0f, nullptr);
    const Vector3 q = Vec3TransformCoord({2, 2, 0}, s);
    EXPECT_NEAR(q.x, 3.0f, 1e-6f);
    EXPECT_NEAR(q.y, 4.0f, 1e-6f);
    // Scaling along axes turned by a quarter turn swaps the factors.
    const Matrix4 turned = MatrixTransformation2D(nullptr, kHalfPi, &scale, nullptr, 0.0f, nullptr);
    // (1, 1) turned back a quarter is (1, -1), scaled it is (2, -3), and turned forward again it
    // is (3, 2).
    const Vector3 r = Vec3TransformCoord({1, 1, 0}, turned);
    EXPECT_NEAR(r.x, 3.0f, 1e-5f);
    EXPECT_NEAR(r.y, 2.0f, 1e-5f);
}

TEST(MatrixMathTest, VectorTransformsAndNormalise)
{
    const Matrix4 m = MatrixMultiply(MatrixScaling(2, 2, 2), MatrixTranslation(1, 2, 3));
    const Vector4 full = Vec3Transform({1, 1, 1}, m);
    EXPECT_EQ(full.x, 3.0f);
    EXPECT_EQ(full.w, 1.0f);
    // A normal is a direction, so the scale applies but the translation does not: x is 2 here and
    // 3 above.
    const Vector3 normal = Vec3TransformNormal({1, 1, 1}, m);
    EXPECT_EQ(normal.x, 2.0f);
    const Vector3 n = Vec3Normalize({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // Dividing by a length of zero would give NaN; the zero vector has to come back as zeros.
    const Vector3 zero = Vec3Normalize({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_FALSE(std::isnan(zero.y));
}

TEST(MatrixMathTest, Planes)
{
    // Normal of (p2 - p1) x (p3 - p1).
    const Plane p = PlaneFromPoints({0, 0, 5}, {1, 0, 5}, {0, 1, 5});
    EXPECT_FLOAT_EQ(p.c, 1.0f);
    EXPECT_FLOAT_EQ(p.d, -5.0f);

    const Plane ground = PlaneFromPointNormal({0, 7, 0}, {0, 1, 0});
    Vector3 hit{-1, -1, -1};
    // The line drops from y 10 to 0 and meets y = 7 after 0.3 of its length, where z is 4 + 0.3 *
    // 2 = 4.6.
    ASSERT_TRUE(PlaneIntersectLine(&hit, ground, {3, 10, 4}, {3, 0, 6}));
    EXPECT_FLOAT_EQ(hit.y, 7.0f);
    EXPECT_FLOAT_EQ(hit.z, 4.6f);
    // Parallel: no answer, output untouched.
    Vector3 untouched{9, 9, 9};
    EXPECT_FALSE(PlaneIntersectLine(&untouched, ground, {0, 10, 0}, {5, 10, 0}));
    EXPECT_EQ(untouched.x, 9.0f);
}

} // namespace
