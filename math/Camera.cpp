/*
 * Turns a target, yaw, pitch and distance into the eye, the matrices and the world view volume,
 * and converts between pixels and space. Update takes the display's aspect first, because both the
 * projection and the view plane width depend on it. ScreenToRay relies on the view plane size, and
 * WorldToScreen on View and Projection, so both answer for the last update and not for fields
 * changed since.
 */
#include "math/Camera.h"

#include "math/CameraServices.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "math/ScalarMath.h"

CCamera::CCamera() : View(Matrix4::Identity()), Projection(Matrix4::Identity()), CameraMatrix(Matrix4::Identity()) {}

void CCamera::SetProjection(float aspect, float zNear, float zFar)
{
    Aspect = aspect;
    Near = zNear;
    Far = zFar;
    FieldOfView = kCameraFieldOfView;
    Projection = MatrixPerspectiveFovLH(kCameraFieldOfView, aspect, zNear, zFar);
    Viewport = GetCameraDisplay().GetViewport();
}

void CCamera::RebuildProjection() { Projection = MatrixPerspectiveFovLH(kCameraFieldOfView, Aspect, Near, Far); }

void CCamera::Update()
{
    Aspect = GetCameraDisplay().GetAspect();
    UpdateMatrices();
    UpdateViewPlaneSize();
}

void CCamera::UpdateMatrices()
{
    // Orientation: pitch about x, then yaw about y.
    float sy, cy, sp, cp;
    // A quaternion holds the sine and cosine of half the turn.
    ScalarSinCos(&sy, &cy, Yaw * 0.5f);
    ScalarSinCos(&sp, &cp, Pitch * 0.5f);
    const Quaternion yawTurn{0.0f, sy, 0.0f, cy};
    const Quaternion pitchTurn{sp, 0.0f, 0.0f, cp};
    const Matrix4 orientation = MatrixRotationQuaternion(QuaternionMultiply(yawTurn, pitchTurn));

    const Vector3 target = XYZ(Target);
    // The eye sits Distance behind the target. With yaw and pitch 0 and a distance of 100 it is at
    // z - 100 looking along +z; at a pitch of pi / 2 it is straight above.
    const Vector3 eye = target + Vec3TransformNormal({0.0f, 0.0f, -Distance}, orientation);
    const Vector3 up = Vec3TransformNormal({0.0f, 1.0f, 0.0f}, orientation);
    Position = {eye.x, eye.y, eye.z, Target.w};

    View = MatrixLookAtLH(eye, target, up);
    Projection = MatrixPerspectiveFovLH(kCameraFieldOfView, Aspect, Near, Far);

    // The volume is rebuilt at the origin each time, since placing the already placed one again
    // would add up the moves.
    BuildFrustumFromProjection(&Frustum, Projection);
    const Quaternion o = QuaternionNormalize(QuaternionFromAngles(Pitch, Yaw, 0.0f));
    TransformBoundingFrustum(&Frustum, Frustum, 1.0f, o, eye.x, eye.y, eye.z);

    CameraMatrix = MatrixRotationQuaternion(o);
    CameraMatrix.SetRow(3, eye, 1.0f);
}

void CCamera::UpdateViewPlaneSize()
{
    // The upper edge ray of the view, started at z = -1, meets the plane z = 0 at height
    // tan(FieldOfView / 2). For pi / 5 the full height is about 0.65.
    const Vector3 direction = Vec3TransformNormal({0.0f, 0.0f, 1.0f}, MatrixRotationX(-FieldOfView / 2.0f));
    const Vector3 start{0.0f, 0.0f, -1.0f};
    const Vector3 end = start + direction * 100.0f;
    const Plane screen = PlaneFromPointNormal({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    Vector3 hit;
    if (PlaneIntersectLine(&hit, screen, start, end)) {
        ViewPlaneHeight = 2.0f * hit.y;
        ViewPlaneWidth = ViewPlaneHeight * Aspect;
    }
}

Vector3 CCamera::ScreenToRay(float x, float y) const
{
    const ICameraDisplay& display = GetCameraDisplay();
    const float w = static_cast<float>(display.GetRequestedWidth());
    const float h = static_cast<float>(display.GetRequestedHeight());
    // Pixel x from 0 to w maps to minus to plus half the plane width. Pixel y grows downward, so
    // its sign is turned.
    const Vector3 direction{(2.0f * x / w - 1.0f) * ViewPlaneWidth / 2.0f,
                            (1.0f - 2.0f * y / h) * ViewPlaneHeight / 2.0f, 1.0f};
    return Vec3Normalize(direction);
}

Vector2 WorldToScreen(const CCamera& camera, const Vector3& point)
{
    const ICameraDisplay& display = GetCameraDisplay();
    const float w = static_cast<float>(display.GetRequestedWidth());
    const float h = static_cast<float>(display.GetRequestedHeight());
    const Vector4 v = Vec3Transform(point, MatrixMultiply(camera.View, camera.Projection));
    return {(v.x / v.w + 1.0f) * w / 2.0f, (1.0f - v.y / v.w) * h / 2.0f};
}

Vector4 ProjectPoint(float x, float y, float width, float height, float minZ, float maxZ, const Vector4& point,
                     const Matrix4& projection, const Matrix4& view, const Matrix4& world)
{
    // Row vectors need this order: world, then view, then projection.
    const Matrix4 all = MatrixMultiply(MatrixMultiply(world, view), projection);
    const Vector4 v = Vec3Transform({point.x, point.y, point.z}, all);
    return {x + (1.0f + v.x / v.w) * width / 2.0f, y + (1.0f - v.y / v.w) * height / 2.0f,
            minZ + v.z / v.w * (maxZ - minZ), 0.0f};
}

Matrix4 InvertRigidMatrix(const Matrix4& m)
{
    Matrix4 r;
    // The rotation is undone by its transpose, and the translation must then be expressed along
    // the old axes. Without rotation, a translation of (5, 0, 0) becomes (-5, 0, 0).
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m.m[j][i];
        r.m[i][3] = 0.0f;
    }
    const Vector3 t = m.Row3(3);
    r.m[3][0] = -Dot(t, m.Row3(0));
    r.m[3][1] = -Dot(t, m.Row3(1));
    r.m[3][2] = -Dot(t, m.Row3(2));
    r.m[3][3] = 1.0f;
    return r;
}
