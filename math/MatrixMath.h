#pragma once
#include "math/VectorTypes.h"

// General vector, matrix and plane routines in the row-vector, left-handed
// convention of the engine (see VectorTypes.h). A perspective projection maps
// view-space depth near .. far to 0 .. 1; conversion to another clip space
// happens only where the graphics layer hands matrices to the driver.
//
// Rotation matrices take their sines and cosines from ScalarSinCos.

Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);
Matrix4 MatrixTranspose(const Matrix4& m);
Matrix4 MatrixTranslation(float x, float y, float z);
Matrix4 MatrixScaling(float x, float y, float z);

// Rotations about the axes; a positive angle turns y towards z (x), z towards
// x (y) and x towards y (z).
Matrix4 MatrixRotationX(float angle);
Matrix4 MatrixRotationY(float angle);
Matrix4 MatrixRotationZ(float angle);
// Rotation about an arbitrary axis (normalised here).
Matrix4 MatrixRotationAxis(const Vector3& axis, float angle);
// Roll about z, then pitch about x, then yaw about y.
Matrix4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation matrix of a unit quaternion.
Matrix4 MatrixRotationQuaternion(const Quaternion& q);

// World-to-view matrix of an eye looking at a point, with the given up
// direction; view space looks along +z.
Matrix4 MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
// Perspective projection of a vertical field of view (radians) and an aspect
// (width / height); depth near .. far maps to 0 .. 1 after the divide by w.
Matrix4 MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

// 2D transformation in the x-y plane: scaling about a centre along axes turned
// by scalingRotation, then rotation about a centre, then translation. A null
// pointer leaves that step out.
Matrix4 MatrixTransformation2D(const Vector2* scalingCenter, float scalingRotation, const Vector2* scaling,
                               const Vector2* rotationCenter, float rotation, const Vector2* translation);

// (v, 1) M as a full four-component vector.
Vector4 Vec3Transform(const Vector3& v, const Matrix4& m);
// (v, 1) M divided by its w.
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix4& m);
// (v, 0) M: a direction, translation ignored.
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix4& m);
// v M of a four-component vector.
Vector4 Vec4Transform(const Vector4& v, const Matrix4& m);

float Vec3Length(const Vector3& v);
// The unit vector of v; the zero vector stays zero.
Vector3 Vec3Normalize(const Vector3& v);
Vector4 Vec4Normalize(const Vector4& v);

Quaternion QuaternionNormalize(const Quaternion& q);
// Hamilton product a b: the rotation b followed by a.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);

// The plane through three points; its unit normal is (p2 - p1) x (p3 - p1).
Plane PlaneFromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3);
// The plane through a point with the given normal (taken as it is).
Plane PlaneFromPointNormal(const Vector3& point, const Vector3& normal);
// Where the line through p1 and p2 meets the plane. False (and `out`
// untouched) when the line is parallel to the plane.
bool PlaneIntersectLine(Vector3* out, const Plane& plane, const Vector3& p1, const Vector3& p2);
