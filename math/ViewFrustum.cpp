/*
 * Builds four side planes through the eye in SetProjection, which has to run first, and then tests
 * spheres, moved into view space, against the near and far distances and those planes.
 */
#include "math/ViewFrustum.h"

#include "math/MatrixMath.h"

#include <cmath>

void CViewFrustum::SetProjection(float fieldOfView, float aspect, float zNear, float zFar)
{
    Near = zNear;
    Far = zFar;
    const float t = static_cast<float>(std::tan(static_cast<double>(fieldOfView / 2.0f)));
    const float h = t * zFar;
    const float w = aspect * t * zFar;
    const Vector3 eye{0.0f, 0.0f, 0.0f};
    Planes[0] = PlaneFromPoints(eye, {-w, -h, zFar}, {-w, h, zFar});
    Planes[1] = PlaneFromPoints(eye, {w, h, zFar}, {w, -h, zFar});
    Planes[2] = PlaneFromPoints(eye, {-w, h, zFar}, {w, h, zFar});
    Planes[3] = PlaneFromPoints(eye, {w, -h, zFar}, {-w, -h, zFar});
}

bool CViewFrustum::IsSphereVisible(const Vector3& centre, float radius) const
{
    const Vector4 p = ViewMatrix ? Vec3Transform(centre, *ViewMatrix) : Vector4{centre.x, centre.y, centre.z, 1.0f};
    if (p.z + radius < Near)
        return false;
    if (p.z - radius > Far)
        return false;
    // The planes pass through the eye, so d is zero, and the left and right ones have no y part;
    // the terms left out add nothing. Comparing with the radius needs normals of unit length.
    if (Planes[0].a * p.x + Planes[0].c * p.z > radius)
        return false;
    if (Planes[1].a * p.x + Planes[1].c * p.z > radius)
        return false;
    if (Planes[2].b * p.y + Planes[2].c * p.z > radius)
        return false;
    if (Planes[3].b * p.y + Planes[3].c * p.z > radius)
        return false;
    return true;
}
