/*
 * Checks the scalar wrappers, the angle wrapping and the functions that give sine and cosine
 * together, for one angle or four lanes at once. Comparisons are exact where a rule fixes the
 * result, as for zero or for opposite angles, and use a tolerance where rounding enters. The turn
 * is the single-precision 2 pi, so results for large angles are judged against an angle reduced by
 * that same constant.
 */
#include "math/ScalarMath.h"

#include "MathTestSupport.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

TEST(ScalarMathTest, WrappersRoundTheRunTimeResult)
{
    // The expected value is computed in double and rounded once. 0.3f is widened rather than
    // written as 0.3, which would be a slightly different angle.
    EXPECT_EQ(CosF(0.3f), static_cast<float>(std::cos(static_cast<double>(0.3f))));
    EXPECT_EQ(SinF(0.3f), static_cast<float>(std::sin(static_cast<double>(0.3f))));
    EXPECT_EQ(AbsF(-2.5f), 2.5f);
    EXPECT_EQ(SqrtF(2.0f), std::sqrt(2.0f));
    EXPECT_TRUE(std::isnan(SqrtF(-1.0f)));
}

TEST(ScalarMathTest, WrapAngleTable)
{
    struct Case {
        float in;
        float out;
    };
    // Both ends of the range 0 to 2 pi stay as they are. -1e-9 comes out as 2 pi itself, because
    // floats near 6.28 lie about 4.8e-7 apart and the sum rounds back up.
    const Case cases[] = {
        {-0.1f, 6.1831856f},
        {6.3f, 0.0168147f},
        {-kTwoPi, 0.0f},
        {-1e-9f, kTwoPi},
        {kTwoPi, kTwoPi},
        {0.0f, 0.0f},
        {3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // WrapAngle changes its argument in place, so the case is copied first.
        float a = c.in;
        WrapAngle(a);
        EXPECT_NEAR(a, c.out, 1e-7f) << "from " << c.in;
    }
    // Exact forms of the same rules.
    float a = -0.1f;
    WrapAngle(a);
    EXPECT_EQ(a, -0.1f + kTwoPi);
    a = 6.3f;
    WrapAngle(a);
    EXPECT_EQ(a, 6.3f - kTwoPi);
    a = -1e-9f;
    WrapAngle(a);
    EXPECT_EQ(a, kTwoPi);
}

TEST(ScalarMathTest, WrapAngleStepsWholeTurns)
{
    float a = 3.0f * kTwoPi + 1.0f;
    WrapAngle(a);
    // Floats near 20 lie about 1.9e-6 apart, so the starting angle is already rounded; the
    // tolerance allows for that.
    EXPECT_NEAR(a, 1.0f, 4e-6f);
    a = -5.0f * kTwoPi + 0.5f;
    WrapAngle(a);
    EXPECT_NEAR(a, 0.5f, 4e-6f);
}

TEST(ScalarMathTest, WrapAngleStopsOnAnglesATurnCannotMove)
{
    // These would otherwise loop for ever.
    const float stuck[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : stuck) {
        float a = value;
        // Near 1e30 neighbouring floats are about 7.6e22 apart, so taking off or adding 6.28 gives
        // the same number again. Such a value has to come back unchanged.
        WrapAngle(a);
        EXPECT_EQ(a, value);
    }
    float nan = std::numeric_limits<float>::quiet_NaN();
    WrapAngle(nan);
    EXPECT_TRUE(std::isnan(nan));
}

TEST(ScalarMathTest, ScalarSinCosOfZeroIsExact)
{
    // Both start with the wrong answer, so a result that was never written would fail.
    float s = 1.0f, c = 0.0f;
    ScalarSinCos(&s, &c, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
}

TEST(ScalarMathTest, ScalarSinCosJustPastPi)
{
    float s, c;
    // 3.2 less a turn is about -3.0832, so this angle goes through the reduction, unlike one
    // within pi of zero.
    ScalarSinCos(&s, &c, 3.2f);
    EXPECT_DIGITS(s, "-0.0583742");
    EXPECT_DIGITS(c, "-0.9982947");
    ScalarSinCos(&s, &c, -3.2f);
    EXPECT_DIGITS(s, "0.0583742");
    EXPECT_DIGITS(c, "-0.9982947");
}

TEST(ScalarMathTest, ScalarSinCosIsOddAndEvenExactly)
{
    for (float a = -40.0f; a <= 40.0f; a += 0.37f) {
        float s1, c1, s2, c2;
        ScalarSinCos(&s1, &c1, a);
        ScalarSinCos(&s2, &c2, -a);
        // Equality without a tolerance means the reduction must round the same way on both sides
        // of zero.
        EXPECT_EQ(s2, -s1) << a;
        EXPECT_EQ(c2, c1) << a;
    }
}

TEST(ScalarMathTest, ScalarSinCosMatchesTheReducedAngle)
{
    // Whole turns of the single-precision 2 pi come off and the rest is
    // rounded to single precision; the series then agrees with the exact sine
    // and cosine of that rest to within the rounding of its single-precision
    // powers, coefficients and group sums (largest near +-pi).
    for (float a = -100.0f; a <= 100.0f; a += 0.173f) {
        // The nearest whole number of turns: 100 / 6.2831855 is about 15.92, so k is 16 and the
        // rest about -0.531.
        const double k = std::round(static_cast<double>(a) / static_cast<double>(kTwoPi));
        const float r = static_cast<float>(static_cast<double>(a) - k * static_cast<double>(kTwoPi));
        float s, c;
        ScalarSinCos(&s, &c, a);
        EXPECT_NEAR(s, std::sin(static_cast<double>(r)), 4e-7) << a;
        EXPECT_NEAR(c, std::cos(static_cast<double>(r)), 4e-7) << a;
    }
}

TEST(ScalarMathTest, ReductionHalvesAtPi)
{
    // pi reduces to -pi and -pi to +pi: the sines come out with opposite
    // signs of the same tiny value.
    float sPos, cPos, sNeg, cNeg;
    ScalarSinCos(&sPos, &cPos, kPi);
    ScalarSinCos(&sNeg, &cNeg, -kPi);
    EXPECT_EQ(sPos, -sNeg);
    EXPECT_NEAR(cPos, -1.0f, 1e-7f);
    EXPECT_NEAR(sPos, std::sin(-static_cast<double>(kPi)), 4e-7);
}

TEST(ScalarMathTest, LargeAngleKeepsTheSinglePrecisionTurn)
{
    // At 100 radians the result is that of 100 - 16 x 6.2831855.
    float s, c;
    ScalarSinCos(&s, &c, 100.0f);
    const double r = 100.0 - 16.0 * static_cast<double>(kTwoPi);
    EXPECT_NEAR(s, std::sin(r), 2e-7);
    // The difference from the true sine is expected. The single-precision turn is about 1.75e-7
    // too long; 16 turns make 2.8e-6, times cos 100 (0.862) about 2.4e-6. A more exact reduction
    // would fail here, since the difference must be at least 1e-6.
    EXPECT_NEAR(std::fabs(s - std::sin(100.0)), 2e-6, 1e-6);
}

TEST(ScalarMathTest, VectorSinCosAgreesWithScalarLaneByLane)
{
    for (float a = -30.0f; a <= 30.0f; a += 0.29f) {
        // Different values in the lanes, so that swapped or mixed lanes would show.
        const Vector4 angles{a, -a, a * 0.5f, 0.0f};
        Vector4 s, c;
        VectorSinCos(angles, &s, &c);
        const float lanes[4] = {angles.x, angles.y, angles.z, angles.w};
        const float sines[4] = {s.x, s.y, s.z, s.w};
        const float cosines[4] = {c.x, c.y, c.z, c.w};
        for (int i = 0; i < 4; ++i) {
            float ss, cc;
            ScalarSinCos(&ss, &cc, lanes[i]);
            EXPECT_NEAR(sines[i], ss, 6e-7f) << lanes[i];
            EXPECT_NEAR(cosines[i], cc, 6e-7f) << lanes[i];
        }
    }
}

TEST(ScalarMathTest, VectorSinCosOfZeroLanesIsExact)
{
    Vector4 s, c;
    // Zeros stand beside other angles: a lane must stay exact whatever its neighbours hold.
    VectorSinCos({0.0f, 1.0f, 0.0f, -2.0f}, &s, &c);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(s.z, 0.0f);
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_NEAR(s.y, std::sin(1.0), 2e-7);
    EXPECT_NEAR(c.w, std::cos(-2.0), 2e-7);
}

} // namespace
