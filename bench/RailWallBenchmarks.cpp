// Rail-wall figures: a full store rebuilt from wall meshes (copy, classify,
// pair), as the scene does each time the view moves, and the pairing alone.

#include "math/MatrixMath.h"
#include "render/DrawItem.h"
#include "render/RailWallTriangle.h"
#include "render/XModel.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A cutting: two walls of `segments` quads of 20 x 10 along x, 20 apart,
// facing each other (one toward +z, one toward -z), so from one side half of
// the triangles face the camera and half face away, with no edge shared
// between the two halves: every away-facing triangle is tested against
// every camera-facing one.
struct RailWallBenchModel {
    explicit RailWallBenchModel(int segments)
    {
        Container.Mesh = std::make_unique<CXMesh>();
        CXMesh& mesh = *Container.Mesh;
        for (int s = 0; s < segments; ++s) {
            const float x = 20.0f * static_cast<float>(s);
            const uint16_t base = static_cast<uint16_t>(mesh.Vertices.size());
            const float corners[8][3] = {{x, 0, 0},   {x + 20, 0, 0},   {x, 10, 0},   {x + 20, 10, 0},
                                         {x, 0, -20}, {x + 20, 0, -20}, {x, 10, -20}, {x + 20, 10, -20}};
            for (const auto& c : corners)
                mesh.Vertices.push_back(XVertex{{c[0], c[1], c[2]}, {0, 0, 1}, {0, 0}});
            const uint16_t faces[4][3] = {{0, 1, 2}, {1, 3, 2}, {4, 6, 5}, {5, 6, 7}};
            for (const auto& f : faces) {
                for (uint16_t i : f)
                    mesh.Indices.push_back(static_cast<uint16_t>(base + i));
                mesh.FaceAttributes.push_back(0);
            }
        }
        Container.Subsets.resize(1);
        Container.Subsets[0].Material = &Material;
        Container.Subsets[0].FaceCount = mesh.GetNumFaces();
        Model.Meshes.push_back(&Container);
    }
    ~RailWallBenchModel() { Model.Meshes.clear(); }

    CXMaterial Material;
    CXMeshContainer Container;
    CXModel Model;
};

// `items` wall models of 50 segments (200 triangles) each, side by side.
void BM_RailWallRebuild(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    RailWallBenchModel model(50);
    std::vector<tagMODEL> models(static_cast<size_t>(items));
    std::vector<tagMODEL*> list;
    for (int i = 0; i < items; ++i) {
        tagMODEL& m = models[static_cast<size_t>(i)];
        std::memset(&m, 0, sizeof(m));
        m.Model = &model.Model;
        m.Visibility = 1;
        const Matrix4 world = MatrixTranslation(100.0f, 0.0f, -100.0f - 60.0f * static_cast<float>(i));
        std::memcpy(m.World, world.m, sizeof(m.World));
        list.push_back(&m);
    }
    auto store = std::make_unique<RailWallStore>();
    const Vector3 camera{600.0f, 300.0f, 500.0f};
    for (auto _ : state)
        benchmark::DoNotOptimize(CollectRailWallMeshTriangles(*store, list.data(), items, camera));
    state.counters["triangles"] = store->Count;
    state.SetItemsProcessed(state.iterations() * store->Count);
}
BENCHMARK(BM_RailWallRebuild)->Arg(4)->Arg(24)->Unit(benchmark::kMicrosecond);

} // namespace
