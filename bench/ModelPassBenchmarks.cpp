// The model passes' own work per item, without a device: the transform
// block (three matrix products, an inverse, the object-space light), the
// program-set choice against the terrain and the alpha reference, over a
// full structure list of 4,200 items. The device's share is measured by the
// renderer benchmarks.

#include "render/DrawItem.h"
#include "render/Renderer.h"
#include "render/StructurePasses.h"
#include "render/XModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Builds a list of synthetic items once, outside the timed loop, then times a walk over it that
// sets each item's transforms, chooses its program set and works out its alpha reference. This
// callback gives the chooser heights that vary by cell without a map being loaded. Set numbers and
// references go into one sum, so the compiler can't drop the work as unused.
int ModelPassBenchHeight(const void*, int column, int row)
{
    // The mask keeps heights between 2 and 9: column 3, row 2 gives 27 & 7 = 3, so 5.
    return 2 + ((column * 7 + row * 3) & 7);
}

void BM_StructurePassItemWork(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Renderer renderer;
    renderer.View = Matrix4::Identity();
    renderer.View.m[3][2] = 300.0f;
    renderer.ViewProjection = renderer.View;
    CXModel models[4];
    StructureSpecialModels specials;
    // Models 1 to 3 are registered as specials and model 0 is not, so with i & 3 below a quarter
    // of the items match none of these pointers.
    specials.SlopeTrack = &models[1];
    specials.TunnelMouth = &models[2];
    specials.ShadingDirection[0] = &models[3];
    const TerrainHeightSource terrain{nullptr, &ModelPassBenchHeight};
    std::vector<tagMODEL> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        tagMODEL& item = items[static_cast<size_t>(i)];
        item = tagMODEL{};
        item.Model = &models[i & 3];
        const float angle = static_cast<float>(i) * 0.1f;
        item.World[0] = std::cos(angle);
        item.World[2] = -std::sin(angle);
        item.World[5] = 1.0f;
        item.World[8] = std::sin(angle);
        item.World[10] = std::cos(angle);
        // The multipliers scatter neighbours over the map, with z negative: item 200 lands at x =
        // 7400 % 5120 = 2280 and z = -(10600 % 5120) = -360.
        item.World[12] = static_cast<float>((i * 37) % 5120);
        item.World[13] = static_cast<float>(i % 60);
        item.World[14] = -static_cast<float>((i * 53) % 5120);
        item.World[15] = 1.0f;
        item.Flags = (i % 10 == 0) ? 0x1000u : 0u;
    }
    const Vector3 lightA{1000.0f, 800.0f, -1000.0f};
    const Vector3 lightB{0.0f, 0.0f, 0.0f};
    const float threshold = AlphaFadeThreshold(900.0f);
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = count - 1; i >= 0; --i) {
            const tagMODEL& item = items[static_cast<size_t>(i)];
            SetModelPassTransforms(renderer, item.World, lightA, lightB, true);
            const StructureProgramChoice choice = ChooseStructureProgramSet(item, specials, terrain);
            sum += static_cast<uint32_t>(choice.Set) +
                   StructureAlphaReference(ViewDepthOfOrigin(item.World, renderer.View), threshold, item.Flags);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StructurePassItemWork)->Arg(4200)->Unit(benchmark::kMicrosecond);

} // namespace
