#pragma once
#include "math/VectorTypes.h"

// The engine's rotation builders, angle quaternions, the quaternion of a
// rotation matrix and the general inverse. Angles are radians: pitch about x,
// yaw about y, roll about z. Sines and cosines come from ScalarSinCos and
// VectorSinCos.

Matrix4* BuildRotationXMatrix(Matrix4* out, float angle);
Matrix4* BuildRotationZMatrix(Matrix4* out, float angle);

// The rotation quaternion (not normalised) of: roll about z, then pitch about
// x, then yaw about y.
Quaternion QuaternionFromAngles(float pitch, float yaw, float roll);

// The rotation of the angle vector (pitch, yaw, roll, unused lane): a point is
// rolled, then pitched, then yawed.
Matrix4* MatrixFromAngleVector(Matrix4* out, Vector4 angles);
Matrix4* MatrixFromAngles(Matrix4* out, float pitch, float yaw, float roll);

// The quaternion of the rotation in the first three rows of a matrix (the
// fourth float of each row is not read), by the trace method. The result is
// not normalised.
Quaternion* QuaternionFromMatrix(Quaternion* out, Vector4 row0, Vector4 row1, Vector4 row2);

// The inverse of a general 4 x 4 matrix by cofactors; every lane of
// `determinant` receives the determinant. There is no singularity test: a
// singular matrix gives infinite or NaN entries and a determinant of 0.
Matrix4* MatrixInverse(Matrix4* out, Vector4* determinant, Matrix4 m);
