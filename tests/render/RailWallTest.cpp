// The rail-wall triangle store (capacity, outer faces, shared edges,
// pairing, collection from meshes) and the rail-wall pass on the recording
// back end.
#include "render/RailWallTriangle.h"

#include "GLibFixture.h"

#include "core/GameHooks.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/DrawItem.h"
#include "render/ObjectSpaceDirection.h"
#include "render/Renderer.h"
#include "render/StructShader.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

XVertex RwVertex(float x, float y, float z, float u = 0.0f, float v = 0.0f)
{
    return XVertex{{x, y, z}, {0.0f, 0.0f, 1.0f}, {u, v}};
}

// The camera far out on +z: a triangle wound (p, q, r) with q along +x and
// r along +y from p faces it.
const Vector3 kCameraOnPlusZ{500.0f, 50.0f, 400.0f};

struct Tri {
    XVertex v[3];
};

// Faces +z (toward the camera) or -z, with its corner at (x, y, z).
Tri FacingTri(float x, float y, float z)
{
    return {{RwVertex(x, y, z), RwVertex(x + 10.0f, y, z), RwVertex(x, y + 10.0f, z)}};
}
Tri AwayTri(float x, float y, float z)
{
    return {{RwVertex(x, y, z), RwVertex(x, y + 10.0f, z), RwVertex(x + 10.0f, y, z)}};
}

class RailWallStoreTest : public ::testing::Test {
protected:
    int Add(const Tri& t, const Matrix4& world = Matrix4::Identity(), CXSubset* subset = nullptr,
            const Vector3& camera = kCameraOnPlusZ)
    {
        return AddRailWallTriangle(R, camera, subset, world, t.v[0], t.v[1], t.v[2]);
    }
    const RailWallTriangle& Record(int i) const { return R.Records[i]; }

    RailWallStore R;
};

TEST_F(RailWallStoreTest, TheStoreHoldsAtMost4800TrianglesAndDropsTheRest)
{
    for (int i = 0; i < kRailWallCapacity; ++i)
        ASSERT_EQ(Add(FacingTri(100.0f + static_cast<float>(i % 200) * 20.0f, 0.0f, -100.0f - (i / 200) * 20.0f)), 1)
            << i;
    EXPECT_EQ(Add(FacingTri(50.0f, 0.0f, -50.0f)), 0);
    EXPECT_EQ(Add(AwayTri(50.0f, 0.0f, -50.0f)), 0);
    EXPECT_EQ(R.Count, kRailWallCapacity);
    EXPECT_EQ(R.FacingCount, kRailWallCapacity);
    EXPECT_EQ(R.AwayCount, 0);
    // The last record kept is the 4800th triangle.
    EXPECT_EQ(R.FacingIndices[kRailWallCapacity - 1], kRailWallCapacity - 1);
}

TEST_F(RailWallStoreTest, ARecordKeepsItsVerticesWorldPositionsNormalAndFacing)
{
    // Turned a quarter about y (+z normal becomes +x... in row-vector form
    // (0, 0, 1) R = (1, 0, 0)) and moved to (300, 20, -400).
    Matrix4 world = MatrixMultiply(MatrixRotationY(1.5707964f), MatrixTranslation(300.0f, 20.0f, -400.0f));
    const Tri t = FacingTri(0.0f, 0.0f, 0.0f);
    CXSubset subset;
    // Camera on +x of the item: faces; on -x: away.
    ASSERT_EQ(Add(t, world, &subset, Vector3{1000.0f, 20.0f, -400.0f}), 1);
    ASSERT_EQ(Add(t, world, &subset, Vector3{-1000.0f, 20.0f, -400.0f}), 1);
    const RailWallTriangle& r = Record(0);
    EXPECT_EQ(std::memcmp(r.Vertices, t.v, sizeof(t.v)), 0);
    EXPECT_EQ(r.Subset, &subset);
    EXPECT_EQ(std::memcmp(r.World.m, world.m, sizeof(world.m)), 0);
    for (int i = 0; i < 3; ++i) {
        const Vector4 expected = Vec3Transform({t.v[i].Position[0], t.v[i].Position[1], t.v[i].Position[2]}, world);
        EXPECT_NEAR(r.WorldPositions[i].x, expected.x, 1e-4f) << i;
        EXPECT_NEAR(r.WorldPositions[i].y, expected.y, 1e-4f) << i;
        EXPECT_NEAR(r.WorldPositions[i].z, expected.z, 1e-4f) << i;
        EXPECT_FLOAT_EQ(r.WorldPositions[i].w, 1.0f) << i;
    }
    EXPECT_NEAR(r.WorldNormal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.WorldNormal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.WorldNormal.z, 0.0f, 1e-6f);
    EXPECT_EQ(r.WorldNormal.w, 0.0f);
    EXPECT_EQ(r.FacesCamera, 1);
    EXPECT_EQ(r.Paired, 0);
    EXPECT_EQ(Record(1).FacesCamera, 0);
    EXPECT_EQ(R.FacingCount, 1);
    EXPECT_EQ(R.AwayCount, 1);
    EXPECT_EQ(R.FacingIndices[0], 0);
    EXPECT_EQ(R.AwayIndices[0], 1);
}

TEST_F(RailWallStoreTest, TrianglesOnTheMapsOuterFacesAreNeverStored)
{
    struct Case {
        float X, Z;
        bool Stored;
    };
    // Centroids on the west (x = -10), east (x = 5110), north (z = 10) and
    // south (z = -5110) faces, within 0.03 of them, beyond the west and
    // north faces, and just inside.
    const Case cases[] = {
        {-10.0f, -100.0f, false},  {-9.98f, -100.0f, false},   {-11.0f, -100.0f, false},
        {-9.96f, -100.0f, true},   {5110.0f, -100.0f, false},  {5110.02f, -100.0f, false},
        {5109.9f, -100.0f, true},  {5111.0f, -100.0f, true},   {100.0f, 10.0f, false},
        {100.0f, 9.98f, false},    {100.0f, 11.0f, false},     {100.0f, 9.9f, true},
        {100.0f, -5110.0f, false}, {100.0f, -5109.98f, false}, {100.0f, -5109.9f, true},
        {100.0f, -5111.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centroid x " << c.X << " z " << c.Z);
        R.Clear();
        // A standing triangle whose centroid is (X, 1, Z).
        const Tri t{{RwVertex(c.X - 1.0f, 0.0f, c.Z), RwVertex(c.X + 1.0f, 0.0f, c.Z), RwVertex(c.X, 3.0f, c.Z)}};
        EXPECT_EQ(Add(t), c.Stored ? 1 : 0);
        EXPECT_EQ(R.Count, c.Stored ? 1 : 0);
        EXPECT_EQ(R.FacingCount + R.AwayCount, c.Stored ? 1 : 0);
    }
}

TEST_F(RailWallStoreTest, ATriangleWithoutAreaOrAFinitePlaceIsNotStored)
{
    const XVertex a = RwVertex(100, 0, -100), b = RwVertex(110, 0, -100), c = RwVertex(120, 0, -100);
    const Tri cases[] = {{{a, a, b}}, {{a, b, b}}, {{a, b, a}}, {{a, b, c}}, {{a, a, a}}};
    for (const Tri& t : cases)
        EXPECT_EQ(Add(t), 0);
    // A world matrix that flattens everything gives no normal either.
    EXPECT_EQ(Add(FacingTri(100, 0, -100), MatrixScaling(0.0f, 0.0f, 0.0f)), 0);
    // Nor does one that moves it to no finite place.
    EXPECT_EQ(Add(FacingTri(100, 0, -100), MatrixTranslation(INFINITY, 0.0f, 0.0f)), 0);
    EXPECT_EQ(Add(FacingTri(100, 0, -100), MatrixTranslation(0.0f, NAN, 0.0f)), 0);
    // Nor vertices that are not finite.
    EXPECT_EQ(Add(Tri{{RwVertex(INFINITY, 0, -100), RwVertex(110, 0, -100), RwVertex(100, 10, -100)}}), 0);
    EXPECT_EQ(R.Count, 0);
    EXPECT_EQ(R.AwayCount, 0);
    EXPECT_EQ(Add(FacingTri(100, 0, -100)), 1);
    EXPECT_TRUE(std::isfinite(Record(0).WorldNormal.z));
}

TEST_F(RailWallStoreTest, AnEdgeIsTwoVerticesWithinTheToleranceOnEveryAxis)
{
    struct Case {
        const char* Name;
        float Dx, Dy, Dz; // offset of the second triangle's two shared vertices
        bool OneVertexOnly;
        int Expected;
    };
    const Case cases[] = {
        {"the same two vertices", 0.0f, 0.0f, 0.0f, false, 1},
        {"0.029 off on every axis", 0.029f, 0.029f, 0.029f, false, 1},
        {"0.029 off the other way", -0.029f, -0.029f, -0.029f, false, 1},
        {"0.031 off on x", 0.031f, 0.0f, 0.0f, false, 0},
        {"0.031 off on y", 0.0f, 0.031f, 0.0f, false, 0},
        {"0.031 off on z", 0.0f, 0.0f, 0.031f, false, 0},
        {"one shared vertex", 0.0f, 0.0f, 0.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        R.Clear();
        // a: (100, 0, -100), (110, 0, -100), (100, 10, -100); b shares the
        // edge from (110, 0) to (100, 10) (or only (110, 0)).
        ASSERT_EQ(Add(FacingTri(100.0f, 0.0f, -100.0f)), 1);
        const XVertex s0 = RwVertex(110.0f + c.Dx, 0.0f + c.Dy, -100.0f + c.Dz);
        const XVertex s1 = c.OneVertexOnly ? RwVertex(120.0f, 10.0f, -100.0f)
                                           : RwVertex(100.0f + c.Dx, 10.0f + c.Dy, -100.0f + c.Dz);
        ASSERT_EQ(Add(Tri{{s0, RwVertex(120.0f, 20.0f, -100.0f), s1}}), 1);
        EXPECT_EQ(TrianglesShareEdge(Record(0), Record(1)), c.Expected);
        EXPECT_EQ(TrianglesShareEdge(Record(1), Record(0)), c.Expected);
    }
}

TEST_F(RailWallStoreTest, EachAwayTriangleMarksTheFirstUnpairedFacingNeighbour)
{
    // Facing F0, F1, F2 in list order; away A0 shares an edge with F0 and F1,
    // A1 with F0 and F2, A2 with F0 only. A0 marks F0 (the first), A1 passes
    // over the paired F0 and marks F2, A2 finds nothing left to mark; F1
    // stays drawn. A facing triangle without away neighbours (F3) stays too.
    const XVertex p = RwVertex(100, 0, -100), q = RwVertex(110, 0, -100), r = RwVertex(100, 10, -100);
    const XVertex s = RwVertex(120, 0, -100), t = RwVertex(100, 20, -100);
    ASSERT_EQ(Add(Tri{{p, q, r}}), 1);                                   // F0: p q r
    ASSERT_EQ(Add(Tri{{r, q, RwVertex(90, 0, -100)}}), 1);              // A0: shares q r with F0
    ASSERT_EQ(Add(Tri{{q, s, r}}), 1);                                   // F1: q s r (shares q r with A0)
    ASSERT_EQ(Add(Tri{{p, t, q}}), 1);                                   // A1: shares p q with F0
    ASSERT_EQ(Add(Tri{{p, t, RwVertex(90, -5, -100)}}), 1);             // F2: shares p t with A1
    ASSERT_EQ(Add(Tri{{r, p, RwVertex(80, 0, -100)}}), 1);               // A2: shares p r with F0
    ASSERT_EQ(Add(FacingTri(300, 0, -300)), 1);                          // F3
    ASSERT_EQ(R.FacingCount, 4);
    ASSERT_EQ(R.AwayCount, 3);
    for (int i = 0; i < R.FacingCount; ++i)
        ASSERT_EQ(Record(R.FacingIndices[i]).FacesCamera, 1);

    PairRailWallTriangles(R);
    EXPECT_EQ(Record(0).Paired, 1); // F0
    EXPECT_EQ(Record(2).Paired, 0); // F1
    EXPECT_EQ(Record(4).Paired, 1); // F2
    EXPECT_EQ(Record(6).Paired, 0); // F3
    for (int i = 0; i < R.AwayCount; ++i)
        EXPECT_EQ(Record(R.AwayIndices[i]).Paired, 0);
}

TEST_F(RailWallStoreTest, PairingMarksWhatTheFullWalkOverBothListsMarks)
{
    // Triangles on a coarse lattice (many shared edges, both windings),
    // some vertices nudged by up to 0.04 around the tolerance, and a few far
    // off the map's range: the pairing must mark exactly the records that
    // walking every camera-facing record for each away-facing one marks.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto corner = [&](float base) {
        const float nudge = next(5) == 0 ? (static_cast<float>(next(9)) - 4.0f) * 0.01f : 0.0f;
        return base + nudge;
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        R.Clear();
        const int triangles = round == 3 ? 2400 : 600;
        for (int i = 0; i < triangles; ++i) {
            const float x = 100.0f + 10.0f * static_cast<float>(next(8));
            const float y = 10.0f * static_cast<float>(next(4));
            const float z = -100.0f - 10.0f * static_cast<float>(next(3));
            const float far = next(50) == 0 ? 1.0e7f : 0.0f;
            XVertex v[3] = {RwVertex(corner(x) + far, corner(y), corner(z)),
                            RwVertex(corner(x + 10.0f), corner(y), corner(z)),
                            RwVertex(corner(x), corner(y + 10.0f), corner(z - 10.0f * static_cast<float>(next(2))))};
            if (next(2))
                std::swap(v[1], v[2]);
            AddRailWallTriangle(R, kCameraOnPlusZ, nullptr, Matrix4::Identity(), v[0], v[1], v[2]);
        }
        ASSERT_GT(R.AwayCount, 0);
        ASSERT_GT(R.FacingCount, 0);

        std::vector<int> expected(static_cast<size_t>(R.Count), 0);
        for (int a = 0; a < R.AwayCount; ++a)
            for (int f = 0; f < R.FacingCount; ++f) {
                const int index = R.FacingIndices[f];
                if (!expected[index] && TrianglesShareEdge(Record(index), Record(R.AwayIndices[a]))) {
                    expected[index] = 1;
                    break;
                }
            }
        PairRailWallTriangles(R);
        int marked = 0;
        for (int i = 0; i < R.Count; ++i) {
            EXPECT_EQ(Record(i).Paired, expected[i]) << i;
            marked += expected[i];
        }
        EXPECT_GT(marked, 0);
    }
}

// A model of one mesh container holding `faces` in two subsets, for the
// collection from a draw list.
struct RailWallMeshFixture {
    RailWallMeshFixture()
    {
        Container.Mesh = std::make_unique<CXMesh>();
        Materials.resize(2);
        Container.Subsets.resize(2);
        Model.Meshes.push_back(&Container);
        std::memset(&Item, 0, sizeof(Item));
        Item.Model = &Model;
        const Matrix4 world = MatrixTranslation(200.0f, 0.0f, -200.0f);
        std::memcpy(Item.World, world.m, sizeof(Item.World));
        Item.Visibility = 1;
    }
    ~RailWallMeshFixture() { Model.Meshes.clear(); }

    // Adds a triangle to subset `s` (faces must be added subset by subset).
    void AddFace(int s, const Tri& t)
    {
        CXMesh& mesh = *Container.Mesh;
        CXSubset& subset = Container.Subsets[s];
        subset.Material = &Materials[s];
        if (subset.FaceCount == 0)
            subset.FaceStart = mesh.GetNumFaces();
        for (const XVertex& v : t.v) {
            mesh.Indices.push_back(static_cast<uint16_t>(mesh.Vertices.size()));
            mesh.Vertices.push_back(v);
        }
        mesh.FaceAttributes.push_back(static_cast<uint32_t>(s));
        ++subset.FaceCount;
    }

    CXModel Model;
    CXMeshContainer Container;
    std::vector<CXMaterial> Materials;
    tagMODEL Item;
};

TEST_F(RailWallStoreTest, CollectionTakesEveryFaceOfVisibleItemsSkipsBadIndicesAndPairs)
{
    RailWallMeshFixture fx;
    fx.AddFace(0, FacingTri(0, 0, 0));
    fx.AddFace(0, AwayTri(0, 0, 0)); // the same edge p-q... shares all three: pairs with face 0
    fx.AddFace(1, FacingTri(50, 0, 0));
    fx.AddFace(1, FacingTri(80, 0, 0));
    // Face 3 names a vertex the mesh does not have: skipped, face 2 and the
    // rest still come.
    fx.Container.Mesh->Indices[3 * 3 + 1] = 60000;

    tagMODEL hidden = fx.Item;
    hidden.Visibility = 0;
    tagMODEL* list[] = {&fx.Item, &hidden, nullptr};
    EXPECT_EQ(CollectRailWallMeshTriangles(R, list, 3, kCameraOnPlusZ), 3);
    EXPECT_EQ(R.FacingCount, 2);
    EXPECT_EQ(R.AwayCount, 1);
    EXPECT_EQ(Record(0).Subset, &fx.Container.Subsets[0]);
    EXPECT_EQ(Record(2).Subset, &fx.Container.Subsets[1]);
    EXPECT_FLOAT_EQ(Record(2).WorldPositions[0].x, 250.0f);
    EXPECT_FLOAT_EQ(Record(2).WorldPositions[0].z, -200.0f);
    EXPECT_EQ(Record(0).Paired, 1);
    EXPECT_EQ(Record(2).Paired, 0);

    // A rebuild over an empty list empties the store.
    EXPECT_EQ(CollectRailWallMeshTriangles(R, list, 0, kCameraOnPlusZ), 0);
    EXPECT_EQ(R.Count, 0);
    EXPECT_EQ(R.FacingCount, 0);
    EXPECT_EQ(R.AwayCount, 0);
}

TEST_F(RailWallStoreTest, ARebuildBeyondTheCapacityKeepsTheFirst4800AndStillPairs)
{
    RailWallMeshFixture fx;
    // 4801 facing triangles, then an away one sharing an edge with the
    // first: it is dropped too, so nothing is paired; a second rebuild with
    // the away triangle first pairs the first facing one.
    for (int i = 0; i <= kRailWallCapacity; ++i)
        fx.AddFace(0, FacingTri(static_cast<float>(i % 200) * 20.0f, static_cast<float>(i / 200) * 20.0f, 0.0f));
    tagMODEL* list[] = {&fx.Item};
    EXPECT_EQ(CollectRailWallMeshTriangles(R, list, 1, kCameraOnPlusZ), kRailWallCapacity);
    EXPECT_EQ(R.FacingCount, kRailWallCapacity);

    RailWallMeshFixture fx2;
    fx2.AddFace(0, AwayTri(0, 0, 0));
    for (int i = 0; i <= kRailWallCapacity; ++i)
        fx2.AddFace(0, FacingTri(static_cast<float>(i % 200) * 20.0f, static_cast<float>(i / 200) * 20.0f, 0.0f));
    tagMODEL* list2[] = {&fx2.Item};
    EXPECT_EQ(CollectRailWallMeshTriangles(R, list2, 1, kCameraOnPlusZ), kRailWallCapacity);
    EXPECT_EQ(R.AwayCount, 1);
    EXPECT_EQ(R.FacingCount, kRailWallCapacity - 1);
    EXPECT_EQ(Record(1).Paired, 1);
}

// ---------------------------------------------------------------------------
// The pass on the recording back end.

std::array<float, 4> RwColumn(const Matrix4& m, int column)
{
    return {m.m[0][column], m.m[1][column], m.m[2][column], m.m[3][column]};
}

template <class Registers> Matrix4 RwRows(const Registers& c, int first)
{
    // Registers first..first+3 hold the columns of the matrix.
    Matrix4 m;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            m.m[row][col] = c[first + col][row];
    return m;
}

int s_CameraMode = 0;
int RwCameraMode()
{
    return s_CameraMode;
}

class RailWallPassTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        Lib = MakeInitialised();
        ASSERT_NE(Lib, nullptr);
        Renderer& r = Lib->GetRenderer();
        r.View = MatrixLookAtLH({500.0f, 200.0f, 400.0f}, {500.0f, 0.0f, -300.0f}, {0.0f, 1.0f, 0.0f});
        r.Projection = MatrixPerspectiveFovLH(0.62831855f, 4.0f / 3.0f, 1.0f, 1000.0f);
        r.ViewProjection = MatrixMultiply(r.View, r.Projection);
        const float fog[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        std::memcpy(r.FogColor, fog, sizeof(fog));
        r.FogColorArgb = 0xFF4080BFu;
        Materials.resize(2);
        Subsets.resize(2);
        for (int i = 0; i < 2; ++i) {
            Materials[i].Material = XMaterialRecord{{0.5f, 0.6f, 0.7f, 1.0f}, {0.1f * i, 0.2f, 0.3f, 1.0f},
                                                    {0, 0, 0, 1}, {0, 0, 0, 1}, 8.0f + i};
            Subsets[i].Material = &Materials[i];
        }
        WorldA = MatrixTranslation(400.0f, 0.0f, -200.0f);
        WorldB = MatrixMultiply(MatrixRotationY(0.3f), MatrixTranslation(600.0f, 0.0f, -250.0f));
        // Item A: three facing triangles of subset 0, the middle one paired
        // by an away one; then one of subset 1. Item B: two of subset 0.
        Add(FacingTri(0, 0, 0), WorldA, 0);
        Add(FacingTri(20, 0, 0), WorldA, 0);
        Add(AwayTri(20, 0, 0), WorldA, 0);
        Add(FacingTri(40, 0, 0), WorldA, 0);
        Add(FacingTri(60, 0, 0), WorldA, 1);
        Add(FacingTri(0, 0, 0), WorldB, 0);
        Add(FacingTri(20, 5, 0), WorldB, 0);
        PairRailWallTriangles(r.RailWalls);
        ASSERT_EQ(r.RailWalls.FacingCount, 6);
        ASSERT_EQ(r.RailWalls.Records[1].Paired, 1);
        g_GameHooks.GetCameraMode = RwCameraMode;
        s_CameraMode = 0;
    }
    void TearDown() override
    {
        g_GameHooks.GetCameraMode = nullptr;
        GLibFixture::TearDown();
    }
    void Add(const Tri& t, const Matrix4& world, int subset)
    {
        ASSERT_EQ(AddRailWallTriangle(Lib->GetRenderer().RailWalls, {500.0f, 200.0f, 400.0f}, &Subsets[subset], world, t.v[0],
                                      t.v[1], t.v[2]),
                  1);
    }

    // Every vertex the draws put out, in clip space through their c12-c15,
    // with the texture and the material colour it is drawn with.
    struct OutVertex {
        Vector4 Clip;
        GfxTexture* Texture;
        std::array<float, 4> Diffuse;
        bool operator==(const OutVertex& o) const
        {
            return std::memcmp(&Clip, &o.Clip, sizeof(Clip)) == 0 && Texture == o.Texture && Diffuse == o.Diffuse;
        }
    };
    std::vector<OutVertex> VertexOutput(const std::vector<const RailWallTriangle*>& upOrder)
    {
        std::vector<OutVertex> out;
        size_t up = 0;
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
            const GfxState& s = d.State;
            const Matrix4 wvp = RwRows(s.VertexConstants, 12);
            std::vector<XVertex> vertices;
            if (d.Call.Kind == GfxCallKind::DrawPrimitiveUP) {
                EXPECT_EQ(d.Call.B, 1u);
                EXPECT_EQ(d.Call.C, 32u);
                const RailWallTriangle* t = upOrder.at(up++);
                vertices.assign(t->Vertices, t->Vertices + 3);
            } else {
                EXPECT_EQ(d.Call.Kind, GfxCallKind::DrawPrimitive);
                const GfxState::Stream& stream = s.Streams[0];
                EXPECT_EQ(stream.Stride, 32u);
                void* data = nullptr;
                const uint32_t count = d.Call.C * 3;
                EXPECT_EQ(stream.Buffer->Lock(stream.Offset + d.Call.B * 32, count * 32, &data, kLockReadOnly), kGfxOk);
                vertices.assign(static_cast<XVertex*>(data), static_cast<XVertex*>(data) + count);
                stream.Buffer->Unlock();
            }
            EXPECT_EQ(d.Call.A, static_cast<uint32_t>(kPrimTriangleList));
            for (const XVertex& v : vertices)
                out.push_back({Vec3Transform({v.Position[0], v.Position[1], v.Position[2]}, wvp), s.Textures[0],
                               s.VertexConstants[16]});
        }
        return out;
    }

    GLib* Lib = nullptr;
    std::vector<CXMaterial> Materials;
    std::vector<CXSubset> Subsets;
    Matrix4 WorldA, WorldB;
};

TEST_F(RailWallPassTest, EachUnpairedFacingTriangleIsDrawnWithItsWorldViewProjectionInC12)
{
    Renderer& r = Lib->GetRenderer();
    const Vector3 a{100.0f, 300.0f, 50.0f}, b{0.0f, 0.0f, 0.0f};
    g_pD3DDevice->ClearCallLog();
    EXPECT_EQ(r.DrawRailWalls(a, b, 0), 5);

    const auto& draws = g_pD3DDevice->DrawRecords();
    ASSERT_FALSE(draws.empty());
    const CStructShader* shaders = Lib->GetShaderSets().Struct.get();
    ASSERT_NE(shaders, nullptr);
    int triangles = 0;
    for (const GfxDrawRecord& d : draws) {
        const GfxState& s = d.State;
        triangles += static_cast<int>(d.Call.Kind == GfxCallKind::DrawPrimitiveUP ? d.Call.B : d.Call.C);
        const bool itemA = s.VertexConstants[4] == RwColumn(WorldA, 0);
        const Matrix4& w = itemA ? WorldA : WorldB;
        if (!itemA) {
            EXPECT_EQ(s.VertexConstants[4], RwColumn(WorldB, 0));
        }
        const Matrix4 wv = MatrixMultiply(w, r.View);
        const Matrix4 wvp = MatrixMultiply(w, r.ViewProjection);
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(s.VertexConstants[12 + col], RwColumn(wvp, col)) << col;
            EXPECT_EQ(s.VertexConstants[8 + col], RwColumn(wv, col)) << col;
            EXPECT_EQ(s.VertexConstants[4 + col], RwColumn(w, col)) << col;
        }
        EXPECT_EQ(s.VertexConstants[50], (std::array<float, 4>{0.4f, 0.4f, 0.4f, 1.0f}));
        EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullNone));
        EXPECT_EQ(s.RenderStates[kRsFogEnable], 0u);
        EXPECT_EQ(s.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopDisable));
        EXPECT_EQ(s.Textures[0], g_WhiteTexture);
        EXPECT_EQ(s.Declaration, r.PntDeclaration);
        EXPECT_EQ(s.VertexShader, static_cast<GfxShaderProgram*>(shaders->GetProgram(CStructShader::kRailWallVS))->Get());
        EXPECT_EQ(s.PixelShader, static_cast<GfxShaderProgram*>(shaders->GetProgram(CStructShader::kRailWallPS))->Get());
        // The eye in object space and the light direction.
        Matrix4 inverse;
        Vector4 det;
        MatrixInverse(&inverse, &det, wv);
        EXPECT_EQ(s.VertexConstants[25], (std::array<float, 4>{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2],
                                                                inverse.m[3][3]}));
        const Vector4 dir = CalcObjectSpaceDirection(a, b, w);
        EXPECT_EQ(s.VertexConstants[24], (std::array<float, 4>{dir.x, dir.y, dir.z, dir.w}));
        EXPECT_EQ(s.PixelConstants[14], s.VertexConstants[24]);
    }
    EXPECT_EQ(triangles, 5);
    // Runs of one item and one subset are one draw each: A's two of subset
    // 0 (the paired one between them is left out), A's subset 1, B's two.
    EXPECT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].State.VertexConstants[16], (std::array<float, 4>{0.5f, 0.6f, 0.7f, 1.0f}));
    EXPECT_EQ(draws[1].State.PixelConstants[20][0], 9.0f);

    // Afterwards: culling back, stage 1 empty and off, sampler 1 wrapping,
    // fog off with the frame's colour, no programs.
    const GfxState& after = g_pD3DDevice->State();
    EXPECT_EQ(after.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    EXPECT_EQ(after.Textures[1], nullptr);
    EXPECT_EQ(after.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopDisable));
    EXPECT_EQ(after.SamplerStates[1][kSampAddressU], static_cast<uint32_t>(kAddressWrap));
    EXPECT_EQ(after.SamplerStates[1][kSampAddressV], static_cast<uint32_t>(kAddressWrap));
    EXPECT_EQ(after.RenderStates[kRsFogEnable], 0u);
    EXPECT_EQ(after.RenderStates[kRsFogColor], r.FogColorArgb);
    EXPECT_EQ(after.PixelConstants[8], (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(after.VertexConstants[39], (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(after.VertexShader, nullptr);
    EXPECT_EQ(after.PixelShader, nullptr);
}

TEST_F(RailWallPassTest, BatchingPutsOutTheSameVerticesAsOneDrawPerTriangle)
{
    Renderer& r = Lib->GetRenderer();
    const Vector3 a{100.0f, 300.0f, 50.0f}, b{0.0f, 0.0f, 0.0f};
    std::vector<const RailWallTriangle*> order;
    for (int f = 0; f < r.RailWalls.FacingCount; ++f)
        if (!r.RailWalls.Records[r.RailWalls.FacingIndices[f]].Paired)
            order.push_back(&r.RailWalls.Records[r.RailWalls.FacingIndices[f]]);

    g_pD3DDevice->ClearCallLog();
    ASSERT_EQ(r.DrawRailWalls(a, b, 0), 5);
    const std::vector<OutVertex> batched = VertexOutput(order);
    EXPECT_EQ(g_pD3DDevice->DrawRecords().size(), 3u);

    // Without the dynamic vertex buffer each triangle is drawn from its
    // record.
    GfxVertexBuffer* stream = r.DynamicVertices.m_pVB;
    r.DynamicVertices.m_pVB = nullptr;
    g_pD3DDevice->ClearCallLog();
    const int drawn = r.DrawRailWalls(a, b, 0);
    const std::vector<OutVertex> single = VertexOutput(order);
    const size_t singleDraws = g_pD3DDevice->DrawRecords().size();
    r.DynamicVertices.m_pVB = stream;
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(singleDraws, 5u);
    ASSERT_EQ(batched.size(), 15u);
    EXPECT_TRUE(batched == single);
}

TEST_F(RailWallPassTest, TheSimplePathTakesTheSelectionMaskOnStageOneAndFogsTheCabViewBlack)
{
    Renderer& r = Lib->GetRenderer();
    r.Simple = 1;
    s_CameraMode = 2;
    g_pD3DDevice->ClearCallLog();
    EXPECT_EQ(r.DrawRailWalls({0, 100, 0}, {0, 0, 0}, 1), 5);
    const CStructShader* shaders = Lib->GetShaderSets().Struct.get();
    for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
        const GfxState& s = d.State;
        EXPECT_EQ(s.VertexShader,
                  static_cast<GfxShaderProgram*>(shaders->GetProgram(CStructShader::kRailWallCursorSimpleVS))->Get());
        EXPECT_EQ(s.PixelShader, nullptr);
        EXPECT_EQ(s.RenderStates[kRsFogEnable], 1u);
        EXPECT_EQ(s.RenderStates[kRsFogColor], 0xFF000000u);
        EXPECT_EQ(s.PixelConstants[8], (std::array<float, 4>{0, 0, 0, 0}));
        EXPECT_EQ(s.VertexConstants[39], (std::array<float, 4>{0, 0, 0, 0}));
        EXPECT_EQ(s.Textures[1], r.SelectionMaskTarget.GetTexture());
        EXPECT_EQ(s.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopAdd));
        EXPECT_EQ(s.StageStates[1][kTssColorArg1], static_cast<uint32_t>(kTaCurrent));
        EXPECT_EQ(s.StageStates[1][kTssColorArg2], static_cast<uint32_t>(kTaTexture));
        EXPECT_EQ(s.SamplerStates[1][kSampAddressU], static_cast<uint32_t>(kAddressClamp));
        EXPECT_EQ(s.SamplerStates[1][kSampAddressV], static_cast<uint32_t>(kAddressClamp));
        EXPECT_EQ(s.StageStates[2][kTssColorOp], static_cast<uint32_t>(kTopDisable));
    }
    const GfxState& after = g_pD3DDevice->State();
    EXPECT_EQ(after.RenderStates[kRsFogColor], r.FogColorArgb);
    EXPECT_EQ(after.VertexConstants[39], (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(after.Textures[1], nullptr);

    // Without the selection: the plain simple program and stage 1 off.
    s_CameraMode = 1;
    g_pD3DDevice->ClearCallLog();
    EXPECT_EQ(r.DrawRailWalls({0, 100, 0}, {0, 0, 0}, 0), 5);
    for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
        EXPECT_EQ(d.State.VertexShader,
                  static_cast<GfxShaderProgram*>(shaders->GetProgram(CStructShader::kRailWallSimpleVS))->Get());
        EXPECT_EQ(d.State.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopDisable));
        EXPECT_EQ(d.State.RenderStates[kRsFogColor], r.FogColorArgb);
    }
    r.Simple = 0;
}

TEST_F(RailWallPassTest, AnEmptyStoreDrawsNothingAndChangesNothing)
{
    Renderer& r = Lib->GetRenderer();
    // A collection over an empty bucket 2 empties the store and list 2.
    r.DrawListCounts[kBucketRailWalls] = 7;
    CCamera camera;
    r.CollectRailWallTriangles(camera);
    EXPECT_EQ(r.DrawListCounts[kBucketRailWalls], 0);
    EXPECT_EQ(r.RailWalls.Count, 0);
    EXPECT_EQ(r.RailWalls.FacingCount, 0);
    g_pD3DDevice->ClearCallLog();
    EXPECT_EQ(r.DrawRailWalls({0, 100, 0}, {0, 0, 0}, 1), 0);
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());
}

} // namespace
