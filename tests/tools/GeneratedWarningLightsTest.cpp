// The aircraft-warning lights of the tall structures stand on the generated
// models of their types: every point of the catalogue's light lists lies on
// the model's surface (a corner, an edge, a roof) in the model's own space,
// at both detail levels, and is not buried in the model's walls.
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "support/GeneratedStructureModels.h"
#include "world/StructCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace GeneratedWarningLightsTests {

// How far a light may stand from the model's surface.
constexpr float kOnSurface = 1.0f;
// The scene pushes the lights this much outwards from the model's axis.
constexpr float kSceneSpread = 1.01f;
// A light glows a few units across: faces nearer than this do not hide it.
constexpr float kGlowRadius = 1.0f;

struct Triangle {
    Vector3 A, B, C;
};

Vector3 Sub(const Vector3& a, const Vector3& b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Add(const Vector3& a, const Vector3& b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Mul(const Vector3& a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
float DotOf(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 CrossOf(const Vector3& a, const Vector3& b)
{
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The point of the triangle nearest to p.
Vector3 ClosestPoint(const Vector3& p, const Triangle& t)
{
    const Vector3 ab = Sub(t.B, t.A), ac = Sub(t.C, t.A), ap = Sub(p, t.A);
    const float d1 = DotOf(ab, ap), d2 = DotOf(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return t.A;
    const Vector3 bp = Sub(p, t.B);
    const float d3 = DotOf(ab, bp), d4 = DotOf(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return t.B;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return Add(t.A, Mul(ab, d1 / (d1 - d3)));
    const Vector3 cp = Sub(p, t.C);
    const float d5 = DotOf(ab, cp), d6 = DotOf(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return t.C;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return Add(t.A, Mul(ac, d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return Add(t.B, Mul(Sub(t.C, t.B), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const float denom = 1.0f / (va + vb + vc);
    return Add(t.A, Add(Mul(ab, vb * denom), Mul(ac, vc * denom)));
}

float DistanceToSurface(const Vector3& p, const std::vector<Triangle>& triangles)
{
    float best = 1e30f;
    for (const Triangle& t : triangles) {
        const Vector3 d = Sub(p, ClosestPoint(p, t));
        best = std::min(best, std::sqrt(DotOf(d, d)));
    }
    return best;
}

// Whether the ray from `origin` along `direction` meets the triangle beyond
// `nearest` units.
bool RayHits(const Vector3& origin, const Vector3& direction, const Triangle& t, float nearest)
{
    const Vector3 e1 = Sub(t.B, t.A), e2 = Sub(t.C, t.A);
    const Vector3 h = CrossOf(direction, e2);
    const float det = DotOf(e1, h);
    if (std::fabs(det) < 1e-9f)
        return false;
    const float inv = 1.0f / det;
    const Vector3 s = Sub(origin, t.A);
    const float u = DotOf(s, h) * inv;
    if (u < 0 || u > 1)
        return false;
    const Vector3 q = CrossOf(s, e1);
    const float v = DotOf(direction, q) * inv;
    if (v < 0 || u + v > 1)
        return false;
    return DotOf(e2, q) * inv > nearest;
}

// Whether some way out from the point (level in eight directions, up, and
// up at forty-five degrees in eight directions) leaves the model.
bool SeenFromOutside(const Vector3& p, const std::vector<Triangle>& triangles)
{
    std::vector<Vector3> ways = {{0, 1, 0}};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        ways.push_back(Vector3{std::sin(a), 0, std::cos(a)});
        ways.push_back(Vector3{std::sin(a) * 0.7071f, 0.7071f, std::cos(a) * 0.7071f});
    }
    return std::any_of(ways.begin(), ways.end(), [&](const Vector3& way) {
        return std::none_of(triangles.begin(), triangles.end(),
                            [&](const Triangle& t) { return RayHits(p, way, t, kGlowRadius); });
    });
}

// The faces the scene draws, in the model's space (the frames applied).
std::vector<Triangle> DrawnTriangles(CXModel& model)
{
    std::vector<Triangle> triangles;
    if (!model.Root)
        return triangles;
    model.Root->UpdateMatrices(Matrix4::Identity());
    for (CXFrame* frame : model.Frames) {
        const CXMeshContainer* container = frame->MeshContainer;
        if (!container || !container->Mesh)
            continue;
        const CXMesh& mesh = *container->Mesh;
        for (const CXSubset& subset : container->Subsets) {
            // Ground shadows are never drawn.
            if (subset.TextureSet && subset.TextureSet->Kind == 1)
                continue;
            for (uint32_t f = subset.FaceStart; f < subset.FaceStart + subset.FaceCount; ++f) {
                Vector3 corners[3];
                for (int k = 0; k < 3; ++k) {
                    const float* pos = mesh.Vertices[mesh.Indices[3 * f + k]].Position;
                    corners[k] = XYZ(Vec3Transform(Vector3{pos[0], pos[1], pos[2]}, frame->Combined));
                }
                triangles.push_back(Triangle{corners[0], corners[1], corners[2]});
            }
        }
    }
    return triangles;
}

const StructTypeRecord* Record(int category, int index)
{
    for (const StructTypeRecord& record : g_StructTypeTable)
        if (record.category == category && record.index == index)
            return &record;
    return nullptr;
}

class GeneratedWarningLightsTest : public GeneratedStructureModelsTest {};

TEST_F(GeneratedWarningLightsTest, EveryLightStandsOnTheModelOfItsType)
{
    for (const StructListEntry& entry : g_StructWarningLightLists) {
        const StructTypeRecord* record = Record(entry.category, entry.index);
        ASSERT_NE(record, nullptr) << int(entry.category) << "/" << int(entry.index);
        ASSERT_GE(record->modelIndex, 0);
        ASSERT_LT(record->modelIndex, kStructureModelRows);
        const ModelTableRow& row = g_StructureModels[record->modelIndex];
        for (const ModelLevel* level : {&row.Full, &row.Low}) {
            SCOPED_TRACE(testing::Message() << int(entry.category) << "/" << int(entry.index) << " "
                                            << level->ModelName);
            ASSERT_NE(level->Model, nullptr);
            const std::vector<Triangle> triangles = DrawnTriangles(*level->Model);
            ASSERT_FALSE(triangles.empty());
            std::string floating, buried;
            for (int k = 0; k < entry.list.count; ++k) {
                const Vector3& p = entry.list.points[k];
                const std::string at = " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                       std::to_string(p.z) + ")";
                const float distance = DistanceToSurface(p, triangles);
                if (distance > kOnSurface)
                    floating += at + " " + std::to_string(distance) + " units off";
                if (!SeenFromOutside(Vector3{p.x * kSceneSpread, p.y, p.z * kSceneSpread}, triangles))
                    buried += at;
            }
            EXPECT_TRUE(floating.empty()) << "lights off the model:" << floating;
            EXPECT_TRUE(buried.empty()) << "lights inside the model:" << buried;
        }
    }
}

// The helpers above on a unit cube standing on the ground: a point on an
// edge or a face is on the surface and seen, one floating beside it is not
// on it, one deep inside is on no surface and seen from nowhere.
TEST(GeneratedWarningLightsGeometry, SurfaceDistanceAndBuriedPoints)
{
    std::vector<Triangle> cube;
    const auto quad = [&cube](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        cube.push_back(Triangle{a, b, c});
        cube.push_back(Triangle{a, c, d});
    };
    const float s = 4.0f;
    quad({-s, 0, -s}, {s, 0, -s}, {s, 2 * s, -s}, {-s, 2 * s, -s});
    quad({-s, 0, s}, {s, 0, s}, {s, 2 * s, s}, {-s, 2 * s, s});
    quad({-s, 0, -s}, {-s, 0, s}, {-s, 2 * s, s}, {-s, 2 * s, -s});
    quad({s, 0, -s}, {s, 0, s}, {s, 2 * s, s}, {s, 2 * s, -s});
    quad({-s, 2 * s, -s}, {s, 2 * s, -s}, {s, 2 * s, s}, {-s, 2 * s, s});
    quad({-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s});

    EXPECT_NEAR(DistanceToSurface(Vector3{s, 5, s}, cube), 0.0f, 1e-5f);         // on a corner edge
    EXPECT_NEAR(DistanceToSurface(Vector3{0, 2 * s, 1}, cube), 0.0f, 1e-5f);     // on the roof
    EXPECT_NEAR(DistanceToSurface(Vector3{s + 3, 5, s + 4}, cube), 5.0f, 1e-4f); // beside it
    EXPECT_NEAR(DistanceToSurface(Vector3{0, 4, 0}, cube), 4.0f, 1e-5f);         // at its heart
    EXPECT_TRUE(SeenFromOutside(Vector3{s * kSceneSpread, 5, s * kSceneSpread}, cube));
    EXPECT_TRUE(SeenFromOutside(Vector3{0, 2 * s, 0}, cube));
    EXPECT_TRUE(SeenFromOutside(Vector3{0, 2 * s - 0.5f, 0}, cube)); // just under the roof: the glow shows
    EXPECT_FALSE(SeenFromOutside(Vector3{0, 4, 0}, cube));
    EXPECT_FALSE(SeenFromOutside(Vector3{s - 2, 5, s - 2}, cube));
}

} // namespace GeneratedWarningLightsTests
