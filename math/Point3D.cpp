/*
 * Places a point on its orbit by turning an offset along y through its three angles and adding the
 * target.
 */
#include "math/Point3D.h"

#include "math/MatrixMath.h"
#include "math/RotationMath.h"

void C3DPoint::Update()
{
    const Quaternion q = QuaternionNormalize(QuaternionFromAngles(Pitch, Yaw, Roll));
    const Matrix4 r = MatrixRotationQuaternion(q);
    // The offset's w is 0, so Position keeps the target's w.
    const Vector4 offset = Vec4Transform({0.0f, Distance, 0.0f, 0.0f}, r);
    Position = {Target.x + offset.x, Target.y + offset.y, Target.z + offset.z, Target.w + offset.w};
}
