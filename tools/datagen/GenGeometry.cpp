/*
 * Builds flat-shaded, textured meshes out of simple solids: boxes, roofs, tapered blocks,
 * cylinders and ellipsoids. Each shape method works out its corners, texture coordinates and a
 * rough outward direction, and all of them end in Polygon, which applies m_Transform, settles the
 * winding and appends to m_Mesh. Material indices must come from Material on the same GenMesh,
 * since they index its own list. Build then hands out a named copy of what has been gathered.
 */
#include "GenGeometry.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace {


Vector3 Add(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 Sub(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Scale(const Vector3& a, float s)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
// A zero-length vector yields straight up instead of dividing by zero, so a degenerate face still
// gets a usable normal.
Vector3 Normalize(const Vector3& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? Scale(v, 1.0f / length) : Vector3{0, 1, 0};
}
// Values written to the files are rounded to 1/1024 so that the text and
// binary files carry short, exact numbers.
float Round(float v)
{
    // The divisor is a power of two, so the result is an exact binary fraction: 0.3 becomes 307.2,
    // then 307, stored as 307/1024 = 0.2998046875.
    return std::round(v * 1024.0f) / 1024.0f;
}
Vector3 Round(const Vector3& v)
{
    return Vector3{Round(v.x), Round(v.y), Round(v.z)};
}

} // namespace

GenMesh::GenMesh() : m_Transform(Matrix4::Identity()) {}

// Returns the index of an equal material or appends a new one. Entries are only ever appended
// here, so an index handed out earlier stays valid. The top byte of argb is alpha: 0x00FFFFFF is
// white with alpha 0, not opaque white.
uint32_t GenMesh::Material(const std::string& texture, uint32_t argb, float power)
{
    const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(argb & 0xFF) / 255.0f;
    const float a = static_cast<float>(argb >> 24) / 255.0f;
    for (size_t i = 0; i < m_Mesh.Materials.size(); ++i) {
        const XWriteMaterial& m = m_Mesh.Materials[i];
        // Exact float comparison works because equal colour bytes go through the same division.
        // Specular is left out of the test because it follows from power alone.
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

// Appends one flat polygon. Needs at least three corners and one uv per corner, and the first
// three corners should not lie on a line, as they alone decide the winding. `facing` is in the
// same untransformed space as the corners and need not be of unit length.
void GenMesh::Polygon(const std::vector<Vector3>& corners, const std::vector<std::array<float, 2>>& uv,
                      const Vector3& facing, uint32_t material)
{
    std::vector<Vector3> world;
    for (const Vector3& c : corners)
        world.push_back(Round(XYZ(Vec3Transform(c, m_Transform))));
    // The winding is judged on transformed corners against the transformed direction, so a
    // mirroring m_Transform still leaves the front on the wanted side.
    const Vector3 wantedNormal = Normalize(Vec3TransformNormal(facing, m_Transform));
    // Clockwise seen from the front: the normal of (b - a) x (c - a) faces out.
    const Vector3 normal = Cross(Sub(world[1], world[0]), Sub(world[2], world[0]));
    std::vector<size_t> order(world.size());
    // Reversing keeps corner 0 first: four corners become 0, 3, 2, 1. Each uv is fetched with the
    // same index as its position, so the texture stays attached to its corners.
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
    // One normal serves all corners, which gives the flat shading. Faces, FaceNormals and
    // FaceMaterials run in parallel, so each polygon must add exactly one entry to all three.
    m_Mesh.Normals.push_back(Round(wantedNormal));
    const uint32_t normalIndex = static_cast<uint32_t>(m_Mesh.Normals.size() - 1);
    m_Mesh.Faces.push_back(face);
    m_Mesh.FaceNormals.push_back(std::vector<uint32_t>(face.size(), normalIndex));
    m_Mesh.FaceMaterials.push_back(material);
}

// A rectangle spanned by two half-edges around its centre. (u0, v0) lies at the -halfU, +halfV
// corner and v grows towards -halfV, so halfV points to the top of the image. `facing` only sets
// the visible side and normal; for an unmirrored image halfU must point to the viewer's right.
void GenMesh::Face(const Vector3& centre, const Vector3& halfU, const Vector3& halfV, const Vector3& facing,
                   uint32_t material, float u0, float v0, float u1, float v1)
{
    const std::vector<Vector3> corners = {Sub(Sub(centre, halfU), halfV), Add(Sub(centre, halfU), halfV),
                                        Add(Add(centre, halfU), halfV), Sub(Add(centre, halfU), halfV)};
    const std::vector<std::array<float, 2>> uv = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    Polygon(corners, uv, facing, material);
}

// The texture stands upright with its top middle at b, and its lower corners at a and c.
void GenMesh::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& facing, uint32_t material)
{
    Polygon({a, b, c}, {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, facing, material);
}

// `ends` adds the two faces across z, and `bottom` the underside, which takes the top material
// stretched once over it. min must not exceed max on any axis.
void GenMesh::Box(const Vector3& min, const Vector3& max, uint32_t sides, uint32_t top, float unitsPerRepeat,
                  bool bottom, bool ends)
{
    const Vector3 c{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    const float hx = (max.x - min.x) / 2, hy = (max.y - min.y) / 2, hz = (max.z - min.z) / 2;
    // Repeats follow from the size: a side 10 wide at 4 units per repeat gets u from 0 to 2.5.
    // Zero or less stretches the texture once over the face.
    auto repeat = [&](float size) { return unitsPerRepeat > 0.0f ? size / unitsPerRepeat : 1.0f; };
    // Sides: u across, v up.
    if (ends) {
        Face(Vector3{c.x, c.y, min.z}, Vector3{hx, 0, 0}, Vector3{0, hy, 0}, Vector3{0, 0, -1}, sides, 0, 0, repeat(2 * hx),
             repeat(2 * hy));
        Face(Vector3{c.x, c.y, max.z}, Vector3{-hx, 0, 0}, Vector3{0, hy, 0}, Vector3{0, 0, 1}, sides, 0, 0, repeat(2 * hx),
             repeat(2 * hy));
    }
    Face(Vector3{min.x, c.y, c.z}, Vector3{0, 0, -hz}, Vector3{0, hy, 0}, Vector3{-1, 0, 0}, sides, 0, 0, repeat(2 * hz),
         repeat(2 * hy));
    Face(Vector3{max.x, c.y, c.z}, Vector3{0, 0, hz}, Vector3{0, hy, 0}, Vector3{1, 0, 0}, sides, 0, 0, repeat(2 * hz),
         repeat(2 * hy));
    Face(Vector3{c.x, max.y, c.z}, Vector3{hx, 0, 0}, Vector3{0, 0, hz}, Vector3{0, 1, 0}, top, 0, 0, repeat(2 * hx),
         repeat(2 * hz));
    if (bottom)
        Face(Vector3{c.x, min.y, c.z}, Vector3{hx, 0, 0}, Vector3{0, 0, -hz}, Vector3{0, -1, 0}, top, 0, 0, 1, 1);
}

// A box whose length runs along z before it is turned. Only the two long sides and the top are
// made; both ends and the underside stay open.
void GenMesh::TurnedBox(float x, float z, float heading, float halfLength, float halfWidth, float y0, float y1,
                        uint32_t material)
{
    const Matrix4 saved = m_Transform;
    // Translation sits in the matrix's last row, so the leftmost factor acts first: turn about the
    // box's own centre, move to (x, z), then apply the outer transform. It has to be restored
    // afterwards, or later shapes would be turned too.
    m_Transform = MatrixMultiply(MatrixMultiply(MatrixRotationY(heading), MatrixTranslation(x, 0, z)), saved);
    Box(Vector3{-halfWidth, y0, -halfLength}, Vector3{halfWidth, y1, halfLength}, material, material, 0.0f, false, false);
    m_Transform = saved;
}

// The ridge runs along x, midway between z0 and z1; expects x0 < x1 and z0 < z1.
void GenMesh::GableRoof(float x0, float z0, float x1, float z1, float eaves, float ridge, uint32_t roof,
                        uint32_t gable)
{
    const float zm = (z0 + z1) / 2;
    const float hx = (x1 - x0) / 2, xm = (x0 + x1) / 2;
    const float rise = ridge - eaves;
    // Two slopes: u along the ridge, v up the slope.
    const Vector3 front{xm, (eaves + ridge) / 2, (z0 + zm) / 2};
    // The facing is the slope turned by a right angle. With z0 = 0, z1 = 8, eaves 10 and ridge 13,
    // halfV is (0, 1.5, 2) and the facing (0, 4, -3); their product is 6 - 6 = 0, and Polygon
    // normalizes it to (0, 0.8, -0.6).
    Face(front, Vector3{hx, 0, 0}, Vector3{0, rise / 2, (zm - z0) / 2}, Vector3{0, zm - z0, -rise}, roof);
    const Vector3 back{xm, (eaves + ridge) / 2, (zm + z1) / 2};
    // halfU is negated so that the texture reads left to right from behind as well.
    Face(back, Vector3{-hx, 0, 0}, Vector3{0, rise / 2, (zm - z1) / 2}, Vector3{0, z1 - zm, rise}, roof);
    Triangle(Vector3{x0, eaves, z0}, Vector3{x0, ridge, zm}, Vector3{x0, eaves, z1}, Vector3{-1, 0, 0}, gable);
    Triangle(Vector3{x1, eaves, z1}, Vector3{x1, ridge, zm}, Vector3{x1, eaves, z0}, Vector3{1, 0, 0}, gable);
}

void GenMesh::PyramidRoof(float x0, float z0, float x1, float z1, float eaves, float apex, uint32_t roof)
{
    const Vector3 top{(x0 + x1) / 2, apex, (z0 + z1) / 2};
    const Vector3 c[4] = {{x0, eaves, z0}, {x1, eaves, z0}, {x1, eaves, z1}, {x0, eaves, z1}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 4];
        const Vector3 mid{(a.x + b.x) / 2, eaves, (a.z + b.z) / 2};
        // Points from the apex out to the middle of the eaves edge, with y set to half the rise.
        // For an edge 2 units out and a rise of 3 this is (0, 1.5, -2), normalized to (0, 0.6,
        // -0.8); it picks the winding and is stored as the normal.
        const Vector3 outward = Normalize(Vector3{mid.x - top.x, (apex - eaves) * 0.5f, mid.z - top.z});
        Triangle(a, top, b, outward, roof);
    }
}

// Corner i of `top` must stand over corner i of `bottom`, and both must go round in order, though
// either direction will do. The sides are turned away from the middle, which needs a convex block.
void GenMesh::Block(const std::array<Vector3, 4>& bottom, const std::array<Vector3, 4>& top, uint32_t sides,
                    uint32_t topMaterial, float unitsPerRepeat, bool underside)
{
    Vector3 middle{0, 0, 0};
    for (int i = 0; i < 4; ++i)
        middle = Add(middle, Scale(Add(bottom[static_cast<size_t>(i)], top[static_cast<size_t>(i)]), 0.125f));
    // A face's side: away from the middle of the block.
    const auto outward = [&middle](const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& centre) {
        Vector3 n = Cross(Sub(b, a), Sub(c, a));
        if (Dot(n, Sub(centre, middle)) < 0.0f)
            n = Scale(n, -1.0f);
        return Normalize(n);
    };
    // v comes from the height itself, so courses of the texture line up between faces of different
    // shape: at 10 units per repeat, y = 20 gives -2 and y = 0 gives 0, two repeats. The minus
    // sign is there because v grows downwards. Without a repeat size the fallback stretches the
    // texture once.
    const auto v = [unitsPerRepeat](float y, float fallback) {
        return unitsPerRepeat > 0.0f ? -y / unitsPerRepeat : fallback;
    };
    for (size_t i = 0; i < 4; ++i) {
        const size_t j = (i + 1) % 4;
        const Vector3 &p0 = bottom[i], &p1 = bottom[j], &q0 = top[i], &q1 = top[j];
        const Vector3 centre = Scale(Add(Add(p0, p1), Add(q0, q1)), 0.25f);
        Polygon({p0, q0, q1, p1}, {{0, v(p0.y, 1)}, {0, v(q0.y, 0)}, {1, v(q1.y, 0)}, {1, v(p1.y, 1)}},
                outward(p0, q0, p1, centre), sides);
    }
    // The normal is straight up even when the top corners differ in height.
    Polygon({top[0], top[1], top[2], top[3]}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Vector3{0, 1, 0}, topMaterial);
    if (underside)
        Polygon({bottom[0], bottom[1], bottom[2], bottom[3]}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Vector3{0, -1, 0},
                topMaterial);
}

void GenMesh::TaperedBox(float x, float z, float y0, float hx0, float hz0, float y1, float hx1, float hz1,
                         uint32_t sides, uint32_t topMaterial, float unitsPerRepeat)
{
    // Both rings list their corners in the same order, as Block requires.
    Block({Vector3{x - hx0, y0, z - hz0}, Vector3{x + hx0, y0, z - hz0}, Vector3{x + hx0, y0, z + hz0},
           Vector3{x - hx0, y0, z + hz0}},
          {Vector3{x - hx1, y1, z - hz1}, Vector3{x + hx1, y1, z - hz1}, Vector3{x + hx1, y1, z + hz1},
           Vector3{x - hx1, y1, z + hz1}},
          sides, topMaterial, unitsPerRepeat);
}

// Stands on `base`, with angles running from +z towards +x. A negative capMaterial leaves the top
// open, and the underside is never closed. `inward` turns the wall only, not the cap.
void GenMesh::Cylinder(const Vector3& base, float radius, float topRadius, float height, int segments, uint32_t side,
                       int capMaterial, bool inward)
{
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const Vector3 p0{base.x + radius * std::sin(a0), base.y, base.z + radius * std::cos(a0)};
        const Vector3 p1{base.x + radius * std::sin(a1), base.y, base.z + radius * std::cos(a1)};
        const Vector3 q0{base.x + topRadius * std::sin(a0), base.y + height, base.z + topRadius * std::cos(a0)};
        const Vector3 q1{base.x + topRadius * std::sin(a1), base.y + height, base.z + topRadius * std::cos(a1)};
        const float am = (a0 + a1) / 2;
        // The y part tilts the normal with the taper: radius 3 narrowing to 1 over height 4 gives
        // 0.5. The lower bound on height avoids a division by zero.
        Vector3 outward{std::sin(am), (radius - topRadius) / std::max(height, 0.001f), std::cos(am)};
        if (inward)
            outward = Scale(outward, -1.0f);
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // At topRadius 0 the upper corners coincide, so a cone is made of triangles and needs no
        // cap.
        if (topRadius > 0.0f)
            Polygon({p0, q0, q1, p1}, {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}}, outward, side);
        else
            Polygon({p0, q0, p1}, {{u0, 1}, {u0, 0}, {u1, 1}}, outward, side);
        if (capMaterial >= 0 && topRadius > 0.0f)
            Triangle(q0, Vector3{base.x, base.y + height, base.z}, q1, Vector3{0, 1, 0},
                     static_cast<uint32_t>(capMaterial));
    }
}

// Its axis runs along x and both ends stay open. The texture spans the length once in u and the
// girth once in v, starting from the top line.
void GenMesh::LyingCylinder(const Vector3& centre, float radius, float halfLength, int segments, uint32_t side)
{
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const float am = (a0 + a1) / 2;
        const Vector3 p0{centre.x - halfLength, centre.y + radius * std::cos(a0), centre.z + radius * std::sin(a0)};
        const Vector3 p1{centre.x - halfLength, centre.y + radius * std::cos(a1), centre.z + radius * std::sin(a1)};
        const Vector3 q0{centre.x + halfLength, p0.y, p0.z};
        const Vector3 q1{centre.x + halfLength, p1.y, p1.z};
        const float v0 = static_cast<float>(i) / segments, v1 = static_cast<float>(i + 1) / segments;
        Polygon({p0, q0, q1, p1}, {{0, v0}, {1, v0}, {1, v1}, {0, v1}}, Vector3{0, std::cos(am), std::sin(am)}, side);
    }
}

// Stacks run from the bottom pole to the top one, and at least two are needed. `inward` makes the
// surface visible from inside.
void GenMesh::Ellipsoid(const Vector3& centre, const Vector3& radii, int slices, int stacks, uint32_t material,
                        bool inward, bool upperOnly)
{
    // Use an even stack count for a clean half: 6 starts at the equator, but 5 starts at stack 2,
    // which is 18 degrees below it. The upper half then shows only the upper half of the texture,
    // v from 0.5 to 0.
    const int firstStack = upperOnly ? stacks / 2 : 0;
    for (int s = firstStack; s < stacks; ++s) {
        const float t0 = -kPi / 2 + kPi * s / stacks, t1 = -kPi / 2 + kPi * (s + 1) / stacks;
        for (int i = 0; i < slices; ++i) {
            const float a0 = 2 * kPi * i / slices, a1 = 2 * kPi * (i + 1) / slices;
            auto point = [&](float t, float a) {
                return Vector3{centre.x + radii.x * std::cos(t) * std::sin(a), centre.y + radii.y * std::sin(t),
                             centre.z + radii.z * std::cos(t) * std::cos(a)};
            };
            const float tm = (t0 + t1) / 2, am = (a0 + a1) / 2;
            // Dividing by the radii gives the true normal of a stretched sphere, so no radius may
            // be zero.
            Vector3 normal{std::cos(tm) * std::sin(am) / radii.x, std::sin(tm) / radii.y, std::cos(tm) * std::cos(am) / radii.z};
            if (inward)
                normal = Scale(normal, -1.0f);
            const float u0 = static_cast<float>(i) / slices, u1 = static_cast<float>(i + 1) / slices;
            const float v0 = 1.0f - static_cast<float>(s) / stacks, v1 = 1.0f - static_cast<float>(s + 1) / stacks;
            // At the poles one edge of the quad shrinks to a point, so a triangle is made there.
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

// Works on a copy, so the same geometry can be built again under another name or extended
// afterwards.
XWriteMesh GenMesh::Build(const std::string& name) const
{
    XWriteMesh mesh = m_Mesh;
    mesh.Name = name;
    return mesh;
}

// Reads only the translation row; any rotation or scale in the argument is ignored, so this is an
// inverse for pure translations only.
Matrix4 GenInverseTranslation(const Matrix4& translation)
{
    return MatrixTranslation(-translation.m[3][0], -translation.m[3][1], -translation.m[3][2]);
}
