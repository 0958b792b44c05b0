#pragma once
#include "math/VectorTypes.h"

// The four side planes of a camera's view in view space, for quick sphere
// tests. Every side plane passes through the eye; the normals point out of
// the volume.
class CViewFrustum {
public:
    // Sets the planes for a vertical field of view (radians), an aspect
    // (width / height) and the near and far distances.
    void SetProjection(float fieldOfView, float aspect, float zNear, float zFar);

    // Points the frustum at the view matrix its tests read; not owned. Until
    // one is set the tests take the view as the identity.
    void SetViewMatrix(const Matrix4* view) { ViewMatrix = view; }

    // True when a world-space sphere may be visible; a sphere that touches a
    // plane counts as visible.
    bool IsSphereVisible(const Vector3& centre, float radius) const;

    const Matrix4* ViewMatrix = nullptr;
    // Left, right, top, bottom.
    Plane Planes[4];
    float Near = 0.0f;
    float Far = 0.0f;
};
