#pragma once
#include "math/BoundingVolumes.h"
#include "math/Point3D.h"
#include "math/ViewFrustum.h"

#include <cstdint>

// The field of view every camera uses: pi / 5.
inline constexpr float kCameraFieldOfView = 0.62831855f;

// The point through which the scene is seen. From target, yaw, pitch and
// distance it builds the eye, the view and projection matrices, the world
// view volume and the camera-to-world matrix. Roll is not used. Pixel
// conversions work over the requested rendering size of the graphics device.
class CCamera : public C3DPoint {
public:
    CCamera();

    // Stores aspect, near and far, builds the projection and copies the
    // device's current viewport.
    void SetProjection(float aspect, float zNear, float zFar);
    // Rebuilds the projection from the stored aspect, near and far.
    void RebuildProjection();
    // The per-frame step: takes the aspect from the device, then
    // UpdateMatrices, then UpdateViewPlaneSize.
    void Update() override;
    // Eye, view, projection, view volume and camera matrix with the stored
    // aspect.
    void UpdateMatrices();
    // Size of the view at distance 1 in front of the eye.
    void UpdateViewPlaneSize();
    // Unit view-space direction of the ray from the eye through a pixel.
    Vector3 ScreenToRay(float x, float y) const;

    Matrix4 View;
    Matrix4 Projection;
    float Near = 1.0f;
    float Far = 1000.0f;
    float FieldOfView = kCameraFieldOfView;
    // The world-space view volume, for box culling.
    BoundingFrustum Frustum;
    float Aspect = 0.0f;
    // View-to-world: rotation of the camera orientation, the eye in row 3.
    Matrix4 CameraMatrix;
    // Side planes for sphere tests; its owner sets them and points them at
    // View.
    CViewFrustum PlaneFrustum;
    // 1 while the user's rotation drag is held.
    int32_t RotationDrag = 0;
    float ViewPlaneWidth = 0.0f;
    float ViewPlaneHeight = 0.0f;
    ViewportRect Viewport;
};

// Pixel position (requested rendering size) of a world point. Points behind
// the eye give mirrored pixels.
Vector2 WorldToScreen(const CCamera& camera, const Vector3& point);

// Viewport position of a point (its fourth component unused) through world,
// view and projection: x, y in pixels, z in MinZ .. MaxZ, w 0.
Vector4 ProjectPoint(float x, float y, float width, float height, float minZ, float maxZ, const Vector4& point,
                     const Matrix4& projection, const Matrix4& view, const Matrix4& world);

// Inverse of a matrix that holds only a rotation and a translation.
Matrix4 InvertRigidMatrix(const Matrix4& m);
