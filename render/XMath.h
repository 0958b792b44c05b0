#pragma once
#include "math/MatrixMath.h"

// The maths the model code needs beside the engine's own routines.

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vectors are read as float arrays");

// Spherical interpolation along the shorter arc; t 0 gives a, 1 gives b.
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);
