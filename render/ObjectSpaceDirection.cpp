/*
 * Turns the difference of two points into object space by multiplying it with the rows of the
 * world matrix instead of its columns, which for a pure rotation is the inverse.
 */
#include "render/ObjectSpaceDirection.h"

#include "math/MatrixMath.h"

Vector4 CalcObjectSpaceDirection(const Vector3& a, const Vector3& b, const Matrix4& world)
{
    const Vector3 d = a - b;
    Matrix4 rotation = world;
    rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0.0f;
    float r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = rotation.m[i][0] * d.x + rotation.m[i][1] * d.y + rotation.m[i][2] * d.z + rotation.m[i][3];
    Vector3 v{r[0], r[1], r[2]};
    if (r[3] != 0.0f)
        v = {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
    v = Vec3Normalize(v);
    return {v.x, v.y, v.z, 0.0f};
}
