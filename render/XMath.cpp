/*
 * Blends two unit quaternions with weights taken from the sines of the angle between them,
 * negating one weight when their dot product is negative.
 */
#include "render/XMath.h"

#include <cmath>

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = 1.0f;
    if (cosine < 0.0f) {
        cosine = -cosine;
        sign = -1.0f;
    }
    float wa, wb;
    if (1.0f - cosine > 1e-5f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    } else {
        // Here sin(angle) is near zero, or rounding has pushed the cosine above 1, where acos
        // gives NaN.
        wa = 1.0f - t;
        wb = t;
    }
    wb *= sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}
