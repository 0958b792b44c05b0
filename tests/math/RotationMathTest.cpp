/*
 * Checks the rotation builders, the conversions between angles, matrices and quaternions, and the
 * matrix inverse. Some results are pinned to decimal digits, others are compared with what the
 * MatrixMath functions give for the same rotation. Angles are passed as x, y, z but applied about
 * z first, then x, then y. Conversions back to a quaternion are tried branch by branch and then by
 * a round trip over random rotations, and inverses by multiplying back to the identity.
 */
#include "math/RotationMath.h"

#include "math/MatrixMath.h"

#include "MathTestSupport.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// Compares a matrix with a table of decimal strings in row order. The streamed indices tell which
// element failed, since all sixteen checks share one source line.
void ExpectRows(const Matrix4& m, const char* const rows[4][4])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DIGITS(m.m[i][j], rows[i][j]) << "element [" << i << "][" << j << "]";
}

TEST(RotationMathTest, RotationAboutXAndZ)
{
    Matrix4 m;
    BuildRotationXMatrix(&m, 0.3f);
    const char* const x[4][4] = {{"1", "0", "0", "0"},
                                 {"0", "0.955337", "0.29552", "0"},
                                 {"0", "-0.29552", "0.955337", "0"},
                                 {"0", "0", "0", "1"}};
    ExpectRows(m, x);
    // The matrix from the x rotation is used again on purpose: an element the builder left
    // unwritten, such as the 0.29552 in m[1][2], would show up below.
    BuildRotationZMatrix(&m, 0.3f);
    const char* const z[4][4] = {{"0.955337", "0.29552", "0", "0"},
                                 {"-0.29552", "0.955337", "0", "0"},
                                 {"0", "0", "1", "0"},
                                 {"0", "0", "0", "1"}};
    ExpectRows(m, z);
}

TEST(RotationMathTest, MatrixFromAnglesExample)
{
    const Quaternion q = QuaternionFromAngles(0.3f, -0.7f, 1.1f);
    EXPECT_DIGITS(q.x, "-0.05754");
    EXPECT_DIGITS(q.y, "-0.36242");
    EXPECT_DIGITS(q.z, "0.52917");
    EXPECT_DIGITS(q.w, "0.765062");

    Matrix4 m;
    MatrixFromAngles(&m, 0.3f, -0.7f, 1.1f);
    // The third row is where the z axis ends up. Roll about z comes first and leaves it alone, so
    // the row depends on the other two angles: cos 0.3 * sin -0.7 = -0.615445, -sin 0.3 = -0.29552
    // and cos 0.3 * cos 0.7 = 0.730682.
    const char* const rows[4][4] = {{"0.177262", "0.851403", "0.493651", "0"},
                                    {"-0.767988", "0.433337", "-0.471607", "0"},
                                    {"-0.615445", "-0.29552", "0.730682", "0"},
                                    {"0", "0", "0", "1"}};
    ExpectRows(m, rows);
}

TEST(RotationMathTest, AngleVectorIgnoresItsFourthLane)
{
    Matrix4 a, b;
    MatrixFromAngleVector(&a, {0.3f, -0.7f, 1.1f, 0.0f});
    MatrixFromAngleVector(&b, {0.3f, -0.7f, 1.1f, 123.0f});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(a.m[i][j], b.m[i][j]);
}

TEST(RotationMathTest, AnglesRollThenPitchThenYaw)
{
    const float angles[][3] = {{0.3f, -0.7f, 1.1f}, {-1.2f, 2.5f, 0.1f}, {1.5f, -3.0f, -2.0f}};
    for (const auto& a : angles) {
        Matrix4 m;
        MatrixFromAngles(&m, a[0], a[1], a[2]);
        // The argument orders differ: this function takes yaw (y) first, so a[1] goes before a[0].
        ExpectMatrixNear(m, MatrixRotationYawPitchRoll(a[1], a[0], a[2]), 2e-6f);
    }
}

TEST(RotationMathTest, QuaternionFromMatrixBranches)
{
    struct Case {
        const char* name;
        // The diagonal of the matrix. All other elements are zero, so just the component of the
        // chosen branch can be non-zero.
        float d0, d1, d2;
        Quaternion expected;
    };
    // The chosen component is half the root of one plus a signed sum of the diagonal. The zero
    // matrix gives w = sqrt(1) / 2 = 0.5; the tie gives x = sqrt(1 - 0.2 + 0.2 + 0.2) / 2 =
    // 0.547723.
    const Case cases[] = {
        {"identity", 1, 1, 1, {0, 0, 0, 1}},
        {"half turn about z", -1, -1, 1, {0, 0, 1, 0}},
        {"half turn about x", 1, -1, -1, {1, 0, 0, 0}},
        {"half turn about y", -1, 1, -1, {0, 1, 0, 0}},
        {"zero matrix takes the w branch", 0, 0, 0, {0, 0, 0, 0.5f}},
        {"tiny negative trace takes y", -1e-8f, 0, 0, {0, 0.5f, 0, 0}},
        {"tie takes x", -0.2f, -0.2f, -0.2f, {0.547723f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q;
        QuaternionFromMatrix(&q, {c.d0, 0, 0, 0}, {0, c.d1, 0, 0}, {0, 0, c.d2, 0});
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f) << c.name;
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f) << c.name;
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f) << c.name;
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f) << c.name;
    }
}

TEST(RotationMathTest, QuaternionFromMatrixIgnoresTheFourthColumn)
{
    Quaternion q;
    QuaternionFromMatrix(&q, {1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 30});
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST(RotationMathTest, QuaternionFromMatrixGivesBackTheRotation)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    for (int i = 0; i < 200; ++i) {
        const Matrix4 r = MatrixRotationYawPitchRoll(angle(rng), angle(rng), angle(rng));
        Quaternion q;
        QuaternionFromMatrix(&q, r.Row4(0), r.Row4(1), r.Row4(2));
        EXPECT_GT(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 0.9999f);
        // Matrices are compared, not quaternions, because q and -q stand for the same rotation.
        ExpectMatrixNear(MatrixRotationQuaternion(q), r, 2e-6f);
    }
}

TEST(RotationMathTest, InverseOfTranslationAndIdentity)
{
    Matrix4 inv;
    Vector4 det;
    MatrixInverse(&inv, &det, MatrixTranslation(10, 20, 30));
    // A tolerance of zero: the offsets must be negated exactly, with no rounding from the division
    // by a determinant of 1.
    ExpectMatrixNear(inv, MatrixTranslation(-10, -20, -30), 0.0f);
    EXPECT_EQ(det.x, 1.0f);
    EXPECT_EQ(det.y, 1.0f);
    EXPECT_EQ(det.z, 1.0f);
    EXPECT_EQ(det.w, 1.0f);

    MatrixInverse(&inv, &det, Matrix4::Identity());
    ExpectMatrixNear(inv, Matrix4::Identity(), 0.0f);
}

TEST(RotationMathTest, InverseOfGeneralMatrices)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> value(-4.0f, 4.0f);
    for (int n = 0; n < 100; ++n) {
        Matrix4 m;
        for (auto& row : m.m)
            for (float& v : row)
                v = value(rng);
        Matrix4 inv;
        Vector4 det;
        MatrixInverse(&inv, &det, m);
        if (std::fabs(det.x) < 1.0f)
            continue; // badly conditioned: nothing to learn from it
        ExpectMatrixNear(MatrixMultiply(m, inv), Matrix4::Identity(), 2e-4f);
        // The determinant is copied to the lanes of the vector, so the first and last must be
        // identical.
        EXPECT_EQ(det.x, det.w);
    }
}

TEST(RotationMathTest, SingularMatrixGivesZeroDeterminantAndNonFiniteEntries)
{
    Matrix4 m = Matrix4::Identity();
    // This empties the whole third row and column, which makes the determinant zero.
    m.m[2][2] = 0.0f;
    Matrix4 inv;
    Vector4 det;
    MatrixInverse(&inv, &det, m);
    EXPECT_EQ(det.x, 0.0f);
    // The cofactor behind this element is zero as well, and zero over zero is NaN, not infinity,
    // hence isfinite. Callers have to look at the determinant before they use the inverse.
    EXPECT_FALSE(std::isfinite(inv.m[0][0]));
}

} // namespace
