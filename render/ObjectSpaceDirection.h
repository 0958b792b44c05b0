#pragma once
#include "math/VectorTypes.h"

// The direction from point b to point a brought into the object space of a
// world matrix (the transpose of its rotation part applied to a - b; the
// translation and a uniform scale do not change it), normalised, with w 0.
// The passes load it as the direction toward the sun.
Vector4 CalcObjectSpaceDirection(const Vector3& a, const Vector3& b, const Matrix4& world);
