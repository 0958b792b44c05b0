// Draw list figures: one frame's collection and sorting of full draw
// buckets (31,500 items, the whole pool), with the frustum results cached
// (a still camera) and with every item tested again (a moving one).

#include "math/MatrixMath.h"
#include "math/ViewFrustum.h"
#include "render/ModelLoader.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

// Mesh buffers that draw nothing: the lists only ask whether a model can be
// drawn.
class DrawListBenchBuffers : public IXMeshDeviceBuffers {
public:
    void BindMeshBuffers() override {}
    bool BindSkinnedBuffers(uint32_t, const XVertex*, uint32_t) override { return true; }
    void SetVertexDeclaration() override {}
    void DrawSubset(uint32_t, uint32_t, uint32_t) override {}
};

std::unique_ptr<IXMeshDeviceBuffers> DrawListBenchUpload(CXMeshContainer&)
{
    return std::make_unique<DrawListBenchBuffers>();
}

class DrawListBenchTextures : public IModelTextureTables {
public:
    CTextureTable* GetCurrentTextureTable() override { return nullptr; }
    void SetCurrentTextureTable(CTextureTable*) override {}
    CTextureTable* GetPackageTextureTable(int) override { return nullptr; }
    XTexture* FindTexture(CTextureTable*, const char*) override { return nullptr; }
};

bool LoadDrawListBenchModel(CXModel& model)
{
    XWriteFile file;
    file.Frames.emplace_back();
    file.Frames[0].Name = "Root";
    XWriteMesh mesh;
    mesh.Positions = {{-5, 0, -5}, {-5, 10, -5}, {5, 0, 5}, {5, 10, 5}};
    mesh.Faces = {{0, 1, 2}, {2, 1, 3}};
    file.Frames[0].Meshes.push_back(mesh);
    const std::string bytes = WriteXFile(file, XFileEncoding::Text);
    const XMeshUploadFunction saved = GetXMeshUploadFunction();
    SetXMeshUploadFunction(&DrawListBenchUpload);
    DrawListBenchTextures textures;
    const int result = LoadModelFromPackage(textures, model, -1, -1, bytes.data(), bytes.size());
    SetXMeshUploadFunction(saved);
    return result == 1 && IsDrawableModel(&model);
}

// The renderer with every bucket holding its list's capacity of items:
// spread round a camera at the map's centre (part of them in view), or all
// in front of it (every list full, the largest sort).
struct DrawListBenchScene {
    explicit DrawListBenchScene(bool allInView)
    {
        ok = LoadDrawListBenchModel(model) && CreateModelPool();
        for (int k = 0; k < kDrawBucketCount; ++k)
            renderer.DrawLists[k].assign(static_cast<size_t>(kDrawListCapacity[k]), nullptr);
        std::mt19937 random(19);
        std::uniform_real_distribution<float> spread(-900.0f, 900.0f);
        for (int k = 0; k < kDrawBucketCount; ++k) {
            for (int i = 0; i < kDrawListCapacity[k]; ++i) {
                float x = spread(random), z = spread(random);
                if (allInView) {
                    z = 500.0f + 0.4f * z;
                    x = x * z / 1800.0f;
                }
                const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2560.0f + x, 40.0f, -2560.0f + z, 1};
                AddDrawModel(&renderer.Buckets, k, &model, world, x * x + z * z, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
            }
        }
        view = allInView ? MatrixLookAtLH({2560.0f, 40.0f, -2560.0f}, {2560.0f, 40.0f, -2000.0f}, {0.0f, 1.0f, 0.0f})
                         : MatrixLookAtLH({2560.0f, 300.0f, -3000.0f}, {2560.0f, 40.0f, -2560.0f}, {0.0f, 1.0f, 0.0f});
        frustum.SetProjection(0.62831855f, 16.0f / 9.0f, 3.0f, 900.0f);
        frustum.SetViewMatrix(&view);
    }
    ~DrawListBenchScene()
    {
        for (int k = 0; k < kDrawBucketCount; ++k)
            ClearDrawBucket(&renderer.Buckets, k);
    }

    // One frame: lists 0, 1, 3, 4, 5 and the rail walls' list 2.
    int Frame()
    {
        renderer.BuildDrawLists(frustum);
        renderer.CollectVisible(frustum, renderer.Buckets.Buckets[kBucketRailWalls], kBucketRailWalls);
        int listed = 0;
        for (int count : renderer.DrawListCounts)
            listed += count;
        return listed;
    }

    bool ok = false;
    CXModel model;
    Renderer renderer;
    Matrix4 view;
    CViewFrustum frustum;
};

void RunDrawListBench(benchmark::State& state, bool retest, bool allInView)
{
    DrawListBenchScene scene(allInView);
    if (!scene.ok) {
        state.SkipWithError("the benchmark model or the pool could not be made");
        return;
    }
    scene.renderer.VisibilityDirty = 1;
    scene.Frame();
    scene.renderer.VisibilityDirty = retest ? 1 : 0;
    int listed = 0;
    for (auto _ : state) {
        listed = scene.Frame();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["items"] = static_cast<double>(kModelPoolCapacity);
    state.counters["listed"] = listed;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kModelPoolCapacity));
}

// A still camera: the cached frustum results, the walk and the sort.
void BM_DrawListsCached(benchmark::State& state)
{
    RunDrawListBench(state, false, false);
}
BENCHMARK(BM_DrawListsCached)->Unit(benchmark::kMicrosecond);

// A moving camera: every item tested against the frustum again.
void BM_DrawListsRetested(benchmark::State& state)
{
    RunDrawListBench(state, true, false);
}
BENCHMARK(BM_DrawListsRetested)->Unit(benchmark::kMicrosecond);

// Every item in view: all 31,500 listed and sorted, cached and retested.
void BM_DrawListsAllInViewCached(benchmark::State& state)
{
    RunDrawListBench(state, false, true);
}
BENCHMARK(BM_DrawListsAllInViewCached)->Unit(benchmark::kMicrosecond);

void BM_DrawListsAllInViewRetested(benchmark::State& state)
{
    RunDrawListBench(state, true, true);
}
BENCHMARK(BM_DrawListsAllInViewRetested)->Unit(benchmark::kMicrosecond);

} // namespace
