#include "GenGeometry.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

XVec3 Add(const XVec3& a, const XVec3& b)
{
    return XVec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
XVec3 Sub(const XVec3& a, const XVec3& b)
{
    return XVec3{a.x - b.x, a.y - b.y, a.z - b.z};
}
XVec3 Scale(const XVec3& a, float s)
{
    return XVec3{a.x * s, a.y * s, a.z * s};
}
XVec3 Cross(const XVec3& a, const XVec3& b)
{
    return XVec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const XVec3& a, const XVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
XVec3 Normalize(const XVec3& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? Scale(v, 1.0f / length) : XVec3{0, 1, 0};
}
// Values written to the files are rounded to 1/1024 so that the text and
// binary files carry short, exact numbers.
float Round(float v)
{
    return std::round(v * 1024.0f) / 1024.0f;
}
XVec3 Round(const XVec3& v)
{
    return XVec3{Round(v.x), Round(v.y), Round(v.z)};
}

} // namespace

GenMesh::GenMesh() : m_Transform(XMatrix::Identity()) {}

uint32_t GenMesh::Material(const std::string& texture, uint32_t argb, float power)
{
    const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(argb & 0xFF) / 255.0f;
    const float a = static_cast<float>(argb >> 24) / 255.0f;
    for (size_t i = 0; i < m_Mesh.Materials.size(); ++i) {
        const XWriteMaterial& m = m_Mesh.Materials[i];
        if (m.TextureFileName == texture && m.FaceColor[0] == r && m.FaceColor[1] == g && m.FaceColor[2] == b &&
            m.FaceColor[3] == a && m.Power == power)
            return static_cast<uint32_t>(i);
    }
    XWriteMaterial material;
    material.FaceColor[0] = r;
    material.FaceColor[1] = g;
    material.FaceColor[2] = b;
    material.FaceColor[3] = a;
    material.Power = power;
    if (power > 0.0f)
        material.Specular[0] = material.Specular[1] = material.Specular[2] = 0.3f;
    material.TextureFileName = texture;
    m_Mesh.Materials.push_back(material);
    return static_cast<uint32_t>(m_Mesh.Materials.size() - 1);
}

void GenMesh::Polygon(const std::vector<XVec3>& corners, const std::vector<std::array<float, 2>>& uv,
                      const XVec3& facing, uint32_t material)
{
    std::vector<XVec3> world;
    for (const XVec3& c : corners)
        world.push_back(Round(XVec3TransformCoordNoDivide(c, m_Transform)));
    const XVec3 wantedNormal = Normalize(XVec3TransformNormal(facing, m_Transform));
    // Clockwise seen from the front: the normal of (b - a) x (c - a) faces out.
    const XVec3 normal = Cross(Sub(world[1], world[0]), Sub(world[2], world[0]));
    std::vector<size_t> order(world.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = Dot(normal, wantedNormal) >= 0.0f ? i : (order.size() - i) % order.size();

    const uint32_t base = static_cast<uint32_t>(m_Mesh.Positions.size());
    std::vector<uint32_t> face;
    for (size_t i : order) {
        face.push_back(static_cast<uint32_t>(m_Mesh.Positions.size()));
        m_Mesh.Positions.push_back(world[i]);
        m_Mesh.TexCoords.push_back({Round(uv[i][0]), Round(uv[i][1])});
    }
    (void)base;
    m_Mesh.Normals.push_back(Round(wantedNormal));
    const uint32_t normalIndex = static_cast<uint32_t>(m_Mesh.Normals.size() - 1);
    m_Mesh.Faces.push_back(face);
    m_Mesh.FaceNormals.push_back(std::vector<uint32_t>(face.size(), normalIndex));
    m_Mesh.FaceMaterials.push_back(material);
}

void GenMesh::Face(const XVec3& centre, const XVec3& halfU, const XVec3& halfV, const XVec3& facing,
                   uint32_t material, float u0, float v0, float u1, float v1)
{
    const std::vector<XVec3> corners = {Sub(Sub(centre, halfU), halfV), Add(Sub(centre, halfU), halfV),
                                        Add(Add(centre, halfU), halfV), Sub(Add(centre, halfU), halfV)};
    const std::vector<std::array<float, 2>> uv = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    Polygon(corners, uv, facing, material);
}

void GenMesh::Triangle(const XVec3& a, const XVec3& b, const XVec3& c, const XVec3& facing, uint32_t material)
{
    Polygon({a, b, c}, {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, facing, material);
}

void GenMesh::Box(const XVec3& min, const XVec3& max, uint32_t sides, uint32_t top, float unitsPerRepeat,
                  bool bottom, bool ends)
{
    const XVec3 c{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    const float hx = (max.x - min.x) / 2, hy = (max.y - min.y) / 2, hz = (max.z - min.z) / 2;
    auto repeat = [&](float size) { return unitsPerRepeat > 0.0f ? size / unitsPerRepeat : 1.0f; };
    // Sides: u across, v up.
    if (ends) {
        Face(XVec3{c.x, c.y, min.z}, XVec3{hx, 0, 0}, XVec3{0, hy, 0}, XVec3{0, 0, -1}, sides, 0, 0, repeat(2 * hx),
             repeat(2 * hy));
        Face(XVec3{c.x, c.y, max.z}, XVec3{-hx, 0, 0}, XVec3{0, hy, 0}, XVec3{0, 0, 1}, sides, 0, 0, repeat(2 * hx),
             repeat(2 * hy));
    }
    Face(XVec3{min.x, c.y, c.z}, XVec3{0, 0, -hz}, XVec3{0, hy, 0}, XVec3{-1, 0, 0}, sides, 0, 0, repeat(2 * hz),
         repeat(2 * hy));
    Face(XVec3{max.x, c.y, c.z}, XVec3{0, 0, hz}, XVec3{0, hy, 0}, XVec3{1, 0, 0}, sides, 0, 0, repeat(2 * hz),
         repeat(2 * hy));
    Face(XVec3{c.x, max.y, c.z}, XVec3{hx, 0, 0}, XVec3{0, 0, hz}, XVec3{0, 1, 0}, top, 0, 0, repeat(2 * hx),
         repeat(2 * hz));
    if (bottom)
        Face(XVec3{c.x, min.y, c.z}, XVec3{hx, 0, 0}, XVec3{0, 0, -hz}, XVec3{0, -1, 0}, top, 0, 0, 1, 1);
}

void GenMesh::TurnedBox(float x, float z, float heading, float halfLength, float halfWidth, float y0, float y1,
                        uint32_t material)
{
    const XMatrix saved = m_Transform;
    m_Transform = XMatrixMultiply(XMatrixMultiply(GenRotationY(heading), GenTranslation(x, 0, z)), saved);
    Box(XVec3{-halfWidth, y0, -halfLength}, XVec3{halfWidth, y1, halfLength}, material, material, 0.0f, false, false);
    m_Transform = saved;
}

void GenMesh::GableRoof(float x0, float z0, float x1, float z1, float eaves, float ridge, uint32_t roof,
                        uint32_t gable)
{
    const float zm = (z0 + z1) / 2;
    const float hx = (x1 - x0) / 2, xm = (x0 + x1) / 2;
    const float rise = ridge - eaves;
    // Two slopes: u along the ridge, v up the slope.
    const XVec3 front{xm, (eaves + ridge) / 2, (z0 + zm) / 2};
    Face(front, XVec3{hx, 0, 0}, XVec3{0, rise / 2, (zm - z0) / 2}, XVec3{0, zm - z0, -rise}, roof);
    const XVec3 back{xm, (eaves + ridge) / 2, (zm + z1) / 2};
    Face(back, XVec3{-hx, 0, 0}, XVec3{0, rise / 2, (zm - z1) / 2}, XVec3{0, z1 - zm, rise}, roof);
    Triangle(XVec3{x0, eaves, z0}, XVec3{x0, ridge, zm}, XVec3{x0, eaves, z1}, XVec3{-1, 0, 0}, gable);
    Triangle(XVec3{x1, eaves, z1}, XVec3{x1, ridge, zm}, XVec3{x1, eaves, z0}, XVec3{1, 0, 0}, gable);
}

void GenMesh::PyramidRoof(float x0, float z0, float x1, float z1, float eaves, float apex, uint32_t roof)
{
    const XVec3 top{(x0 + x1) / 2, apex, (z0 + z1) / 2};
    const XVec3 c[4] = {{x0, eaves, z0}, {x1, eaves, z0}, {x1, eaves, z1}, {x0, eaves, z1}};
    for (int i = 0; i < 4; ++i) {
        const XVec3& a = c[i];
        const XVec3& b = c[(i + 1) % 4];
        const XVec3 mid{(a.x + b.x) / 2, eaves, (a.z + b.z) / 2};
        const XVec3 outward = Normalize(XVec3{mid.x - top.x, (apex - eaves) * 0.5f, mid.z - top.z});
        Triangle(a, top, b, outward, roof);
    }
}

void GenMesh::Cylinder(const XVec3& base, float radius, float topRadius, float height, int segments, uint32_t side,
                       int capMaterial, bool inward)
{
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const XVec3 p0{base.x + radius * std::sin(a0), base.y, base.z + radius * std::cos(a0)};
        const XVec3 p1{base.x + radius * std::sin(a1), base.y, base.z + radius * std::cos(a1)};
        const XVec3 q0{base.x + topRadius * std::sin(a0), base.y + height, base.z + topRadius * std::cos(a0)};
        const XVec3 q1{base.x + topRadius * std::sin(a1), base.y + height, base.z + topRadius * std::cos(a1)};
        const float am = (a0 + a1) / 2;
        XVec3 outward{std::sin(am), (radius - topRadius) / std::max(height, 0.001f), std::cos(am)};
        if (inward)
            outward = Scale(outward, -1.0f);
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        if (topRadius > 0.0f)
            Polygon({p0, q0, q1, p1}, {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}}, outward, side);
        else
            Polygon({p0, q0, p1}, {{u0, 1}, {u0, 0}, {u1, 1}}, outward, side);
        if (capMaterial >= 0 && topRadius > 0.0f)
            Triangle(q0, XVec3{base.x, base.y + height, base.z}, q1, XVec3{0, 1, 0},
                     static_cast<uint32_t>(capMaterial));
    }
}

void GenMesh::LyingCylinder(const XVec3& centre, float radius, float halfLength, int segments, uint32_t side)
{
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const float am = (a0 + a1) / 2;
        const XVec3 p0{centre.x - halfLength, centre.y + radius * std::cos(a0), centre.z + radius * std::sin(a0)};
        const XVec3 p1{centre.x - halfLength, centre.y + radius * std::cos(a1), centre.z + radius * std::sin(a1)};
        const XVec3 q0{centre.x + halfLength, p0.y, p0.z};
        const XVec3 q1{centre.x + halfLength, p1.y, p1.z};
        const float v0 = static_cast<float>(i) / segments, v1 = static_cast<float>(i + 1) / segments;
        Polygon({p0, q0, q1, p1}, {{0, v0}, {1, v0}, {1, v1}, {0, v1}}, XVec3{0, std::cos(am), std::sin(am)}, side);
    }
}

void GenMesh::Ellipsoid(const XVec3& centre, const XVec3& radii, int slices, int stacks, uint32_t material,
                        bool inward, bool upperOnly)
{
    const int firstStack = upperOnly ? stacks / 2 : 0;
    for (int s = firstStack; s < stacks; ++s) {
        const float t0 = -kPi / 2 + kPi * s / stacks, t1 = -kPi / 2 + kPi * (s + 1) / stacks;
        for (int i = 0; i < slices; ++i) {
            const float a0 = 2 * kPi * i / slices, a1 = 2 * kPi * (i + 1) / slices;
            auto point = [&](float t, float a) {
                return XVec3{centre.x + radii.x * std::cos(t) * std::sin(a), centre.y + radii.y * std::sin(t),
                             centre.z + radii.z * std::cos(t) * std::cos(a)};
            };
            const float tm = (t0 + t1) / 2, am = (a0 + a1) / 2;
            XVec3 normal{std::cos(tm) * std::sin(am) / radii.x, std::sin(tm) / radii.y, std::cos(tm) * std::cos(am) / radii.z};
            if (inward)
                normal = Scale(normal, -1.0f);
            const float u0 = static_cast<float>(i) / slices, u1 = static_cast<float>(i + 1) / slices;
            const float v0 = 1.0f - static_cast<float>(s) / stacks, v1 = 1.0f - static_cast<float>(s + 1) / stacks;
            if (s == stacks - 1)
                Polygon({point(t0, a0), point(t1, a0), point(t0, a1)}, {{u0, v0}, {u0, v1}, {u1, v0}}, normal, material);
            else if (s == 0)
                Polygon({point(t0, a0), point(t1, a0), point(t1, a1)}, {{u0, v0}, {u0, v1}, {u1, v1}}, normal, material);
            else
                Polygon({point(t0, a0), point(t1, a0), point(t1, a1), point(t0, a1)},
                        {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}, normal, material);
        }
    }
}

XWriteMesh GenMesh::Build(const std::string& name) const
{
    XWriteMesh mesh = m_Mesh;
    mesh.Name = name;
    return mesh;
}

XMatrix GenTranslation(float x, float y, float z)
{
    XMatrix m = XMatrix::Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

XMatrix GenRotationY(float angle)
{
    // Row vectors, left-handed: +z turns toward +x for a positive angle.
    XMatrix m = XMatrix::Identity();
    const float c = std::cos(angle), s = std::sin(angle);
    m.m[0][0] = c;
    m.m[0][2] = -s;
    m.m[2][0] = s;
    m.m[2][2] = c;
    return m;
}

XMatrix GenRotationZ(float angle)
{
    XMatrix m = XMatrix::Identity();
    const float c = std::cos(angle), s = std::sin(angle);
    m.m[0][0] = c;
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
    return m;
}

XMatrix GenScale(float x, float y, float z)
{
    XMatrix m = XMatrix::Identity();
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    return m;
}

XMatrix GenInverseTranslation(const XMatrix& translation)
{
    return GenTranslation(-translation.m[3][0], -translation.m[3][1], -translation.m[3][2]);
}
