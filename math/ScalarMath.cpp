/*
 * Computes single-precision sines, cosines and square roots and wraps angles. CosF, SinF and SqrtF
 * call the double library functions and round the result once. ScalarSinCos and VectorSinCos
 * instead reduce the angle to about -pi to pi and sum a series up to the powers 23 and 22. These
 * two round at different points and add in a different order, so exchanging one for the other can
 * alter the last bits.
 */
#include "math/ScalarMath.h"

#include "math/InverseFactorials.h"

#include <cmath>

namespace {

// Sum of four series terms c_n r^n, accumulated left to right at higher
// precision and rounded once.
inline float Group(float p0, int n0, float p1, int n1, float p2, int n2, float p3, int n3)
{
    // The fixed + - + - pattern works because each group starts at a power whose series term is
    // positive: 1, 9 and 17 for the sine, 0, 8 and 16 for the cosine.
    double sum = static_cast<double>(p0) * kInverseFactorials[n0];
    sum -= static_cast<double>(p1) * kInverseFactorials[n1];
    sum += static_cast<double>(p2) * kInverseFactorials[n2];
    sum -= static_cast<double>(p3) * kInverseFactorials[n3];
    return static_cast<float>(sum);
}

} // namespace

float CosF(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

float SinF(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

float AbsF(float x) { return std::fabs(x); }

float SqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// Leaves the angle in 0 to 2 pi, with 2 pi itself kept. The test for an unchanged value ends the
// loop when the angle is so large, or infinite, that a step of 2 pi is lost in rounding; the angle
// then stays unwrapped.
void WrapAngle(float& angle)
{
    while (angle < 0.0f) {
        const float next = angle + kTwoPi;
        if (next == angle)
            return;
        angle = next;
    }
    while (angle > kTwoPi) {
        const float next = angle - kTwoPi;
        if (next == angle)
            return;
        angle = next;
    }
}

void ScalarSinCos(float* sine, float* cosine, float angle)
{
    // Reduction: k is angle / 2 pi rounded to the nearest integer, halves away
    // from zero; r = angle - 2 pi k lies in [-pi, pi].
    const double half = std::copysign(static_cast<double>(kPi), static_cast<double>(angle));
    const double k = std::trunc((static_cast<double>(angle) + half) / static_cast<double>(kTwoPi));
    const float r = static_cast<float>(static_cast<double>(angle) - static_cast<double>(kTwoPi) * k);

    // Powers in single precision.
    const float r2 = r * r;
    const float r3 = r2 * r;
    const float r4 = r2 * r2;
    const float r5 = r4 * r;
    const float r6 = r4 * r2;
    const float r7 = r6 * r;
    const float r8 = r4 * r4;
    const float r9 = r8 * r;
    const float r10 = r8 * r2;
    const float r11 = r8 * r3;
    const float r12 = r8 * r4;
    const float r13 = r8 * r5;
    const float r14 = r8 * r6;
    const float r15 = r8 * r7;
    const float r16 = r8 * r8;
    const float r17 = r16 * r;
    const float r18 = r16 * r2;
    const float r19 = r16 * r3;
    const float r20 = r16 * r4;
    const float r21 = r16 * r5;
    const float r22 = r16 * r6;
    const float r23 = r16 * r7;

    // Three groups of four terms each; the result is group 2 + group 1 +
    // group 3.
    const float s1 = Group(r, 1, r3, 3, r5, 5, r7, 7);
    const float s2 = Group(r9, 9, r11, 11, r13, 13, r15, 15);
    const float s3 = Group(r17, 17, r19, 19, r21, 21, r23, 23);
    const float c1 = Group(1.0f, 0, r2, 2, r4, 4, r6, 6);
    const float c2 = Group(r8, 8, r10, 10, r12, 12, r14, 14);
    const float c3 = Group(r16, 16, r18, 18, r20, 20, r22, 22);

    *sine = static_cast<float>(static_cast<double>(s2) + s1 + s3);
    *cosine = static_cast<float>(static_cast<double>(c2) + c1 + c3);
}

namespace {

void SinCosLane(float a, float* sine, float* cosine)
{
    const float m = a * kOneOverTwoPi;
    const float k = m >= 0.0f ? std::trunc(m + 0.5f) : std::trunc(m - 0.5f);
    // The product and subtraction run in double so that little is lost when a and 2 pi k nearly
    // cancel.
    const float r = static_cast<float>(static_cast<double>(a) - static_cast<double>(kTwoPi) * k);

    // Term by term from the lowest power upward, every step in single
    // precision.
    const float r2 = r * r;
    float power = r;
    float s = r;
    for (int n = 3; n <= 23; n += 2) {
        power = power * r2;
        const float term = power * kInverseFactorials[n];
        // n / 2 is odd for every second term: 3 gives 1 and subtracts, 5 gives 2 and adds. The
        // cosine loop uses the same test on even powers.
        s = ((n / 2) % 2 == 1) ? s - term : s + term;
    }
    power = 1.0f;
    float c = 1.0f;
    for (int n = 2; n <= 22; n += 2) {
        power = power * r2;
        const float term = power * kInverseFactorials[n];
        c = ((n / 2) % 2 == 1) ? c - term : c + term;
    }
    *sine = s;
    *cosine = c;
}

} // namespace

void VectorSinCos(const Vector4& angles, Vector4* sines, Vector4* cosines)
{
    // The four lanes are computed into locals before either output is written, so an output may be
    // the same object as angles.
    Vector4 s, c;
    SinCosLane(angles.x, &s.x, &c.x);
    SinCosLane(angles.y, &s.y, &c.y);
    SinCosLane(angles.z, &s.z, &c.z);
    SinCosLane(angles.w, &s.w, &c.w);
    *sines = s;
    *cosines = c;
}
