#pragma once
#include "math/MatrixMath.h"
#include "render/XFileWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Builds the meshes of the sample models from simple solids. Faces are
// written with their corners clockwise as seen from the front and carry flat
// normals; every face has positions of its own, so texture coordinates never
// clash. A transform set with SetTransform applies to everything added
// after it.
class GenMesh {
public:
    GenMesh();

    // A material (colour ARGB, texture file name or empty); materials with the
    // same texture and colour are shared. Returns its index.
    uint32_t Material(const std::string& texture, uint32_t argb = 0xFFFFFFFFu, float power = 0.0f);

    void SetTransform(const Matrix4& transform) { m_Transform = transform; }
    void ResetTransform() { m_Transform = Matrix4::Identity(); }

    // A quad from its centre, two half-axes and the side it faces; the
    // texture runs from (u0, v0) at corner -a +b to (u1, v1) at +a -b.
    void Face(const Vector3& centre, const Vector3& halfU, const Vector3& halfV, const Vector3& facing, uint32_t material,
              float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& facing, uint32_t material);
    // An axis-aligned box; texture repeats in world units per repeat (0: once
    // per face). `bottom` adds the underside.
    void Box(const Vector3& min, const Vector3& max, uint32_t sides, uint32_t top, float unitsPerRepeat = 0.0f,
             bool bottom = false, bool ends = true);
    // A box turned by `heading` (radians about y, 0 along +z) around its
    // centre line: length along the heading, width across it. Its ends are
    // left open (they join the next piece or are too small to see).
    void TurnedBox(float x, float z, float heading, float halfLength, float halfWidth, float y0, float y1,
                   uint32_t material);
    // A gable roof over the rectangle, ridge along x.
    void GableRoof(float x0, float z0, float x1, float z1, float eaves, float ridge, uint32_t roof, uint32_t gable);
    void PyramidRoof(float x0, float z0, float x1, float z1, float eaves, float apex, uint32_t roof);
    // A solid between two horizontal quads (the corners of both in the same
    // turning order, `top` above `bottom`): a tapering shaft, a leaning leg.
    // Its sides face away from its middle; the texture runs once across each
    // side and, with `unitsPerRepeat`, repeats up it by height, so that
    // blocks stacked on one another carry it on without a seam. `bottom`
    // adds the underside.
    void Block(const std::array<Vector3, 4>& bottom, const std::array<Vector3, 4>& top, uint32_t sides,
               uint32_t topMaterial, float unitsPerRepeat = 0.0f, bool underside = false);
    // A Block on a rectangle centred on (x, z): half sizes (hx0, hz0) at
    // height y0 narrowing (or widening) to (hx1, hz1) at y1.
    void TaperedBox(float x, float z, float y0, float hx0, float hz0, float y1, float hx1, float hz1, uint32_t sides,
                    uint32_t topMaterial, float unitsPerRepeat = 0.0f);
    // A vertical cylinder (or cone with topRadius 0) with an optional cap;
    // `inward` faces the inside instead.
    void Cylinder(const Vector3& base, float radius, float topRadius, float height, int segments, uint32_t side,
                  int capMaterial, bool inward = false);
    // A cylinder lying along the x axis.
    void LyingCylinder(const Vector3& centre, float radius, float halfLength, int segments, uint32_t side);
    // An ellipsoid; inward faces for a dome seen from inside. `upperOnly`
    // keeps the half above the centre.
    void Ellipsoid(const Vector3& centre, const Vector3& radii, int slices, int stacks, uint32_t material,
                   bool inward = false, bool upperOnly = false);

    size_t PositionCount() const { return m_Mesh.Positions.size(); }
    size_t FaceCount() const { return m_Mesh.Faces.size(); }
    XWriteMesh Build(const std::string& name) const;

private:
    void Polygon(const std::vector<Vector3>& corners, const std::vector<std::array<float, 2>>& uv, const Vector3& facing,
                 uint32_t material);

    XWriteMesh m_Mesh;
    Matrix4 m_Transform;
};

// The inverse of a translation.
Matrix4 GenInverseTranslation(const Matrix4& translation);
