#pragma once
#include "math/VectorTypes.h"

#include <cstdint>

// Scalar helpers and the engine's own sine and cosine.

// The single-precision values nearest 2 pi and pi (pi is exactly half of the
// 2 pi used here).
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kOneOverTwoPi = 0.15915494f;

// The run time's cosine, sine and square root, evaluated in double precision
// and rounded to single precision. SqrtF of a negative number is NaN.
float CosF(float angle);
float SinF(float angle);
float AbsF(float x);
float SqrtF(float x);

// Brings the angle into [0, 2 pi], both ends included, one turn at a time.
// An angle so large that a turn no longer changes it, or one that is not a
// number, is left as it is.
void WrapAngle(float& angle);

// Sine and cosine of one angle: the angle is reduced into [-pi, pi] by whole
// turns of 2 pi and both are summed from a twelve-term series.
void ScalarSinCos(float* sine, float* cosine, float angle);

// Sines and cosines of four angles at once, lane by lane; agrees with
// ScalarSinCos to within a few units in the last place.
void VectorSinCos(const Vector4& angles, Vector4* sines, Vector4* cosines);

// a + b in 32 bits with wrap-around (the int32 counters and record fields
// that the stored data keeps wrap rather than saturate).
constexpr int32_t WrapAdd32(int32_t a, int64_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
