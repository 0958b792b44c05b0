// The map scene of the generated benchmark map: a whole RebuildMapScene
// (every column through the four builders, the rail walls and the warning
// lights) into the renderer of a graphics library object without a device.
// The bucket counts are printed as counters.

#include "ui/GameSetup.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/MapScene.h"
#include "render/ModelPool.h"
#include "tests/support/GeneratedMapWorld.h"
#include "world/StructMap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_RebuildMapSceneGeneratedMap(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    OnGameLoaded();
    GLib* previous = g_pGLib;
    g_pGLib = new GLib();
    if (!CreateModelPool()) {
        state.SkipWithError("no model pool");
        delete g_pGLib;
        g_pGLib = previous;
        return;
    }
    for (auto _ : state) {
        RebuildMapScene();
        benchmark::ClobberMemory();
    }
    const DrawBucketSet& buckets = g_pGLib->GetRenderer().Buckets;
    for (int b = 1; b < kDrawBucketCount; ++b)
        state.counters["bucket" + std::to_string(b)] = static_cast<double>(buckets.Buckets[b].GetCount());
    state.counters["sceneObjects"] = g_pStructMap->SceneObjectCount;
    state.counters["crossings"] = g_pStructMap->LevelCrossingCount;
    state.counters["warningLights"] = GetLightPointSystem().StaticCount;
    delete g_pGLib;
    g_pGLib = previous;
}
BENCHMARK(BM_RebuildMapSceneGeneratedMap)->Unit(benchmark::kMillisecond);

} // namespace
