// The station-area development's per-frame work on the generated city: the
// benchmark map loaded with its stations bound to their agents, then one
// CDevelopManager::Update per 16 ms frame at the default time speed of
// 1,800 (28,800 game ms: some 29 agent steps, each with a building step,
// the vitality upkeep, a map pass cell and a grid rebuild column). The
// agents get passengers every frame so the building steps do their full
// work.

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopWorld.h"
#include "tests/support/GeneratedMapWorld.h"
#include "world/StructMap.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DevelopUpdateFrame(benchmark::State& state)
{
    const GameClockState clock = g_GameClock;
    GeneratedMapWorld world;
    CreateDevelopWorld();
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
    } else {
        // The post-load steps before the development: the column level ranges.
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(x, y);
        RebuildLevelCrossingFlags();
        DevelopAfterLoad(true);
        CDevelopManager& manager = *g_pDevelopManager;
        const float profile[7] = {0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f};
        for (int i = 0; i < kDevelopAgentCount; ++i)
            manager.AddStationPassengers(i, profile, 20'000);
        for (auto _ : state) {
            // Passengers keep arriving, as the trains bring them, so the
            // weekly resets never leave the agents without points.
            for (int i = 0; i < kDevelopAgentCount; ++i)
                manager.AddStationPassengers(i, profile, 40);
            g_GameClock.Time += 16 * 1800;
            g_GameClock.FrameDelta = 16 * 1800;
            manager.Update();
            benchmark::ClobberMemory();
        }
    }
    FreeDevelopWorld();
    g_GameClock = clock;
}
BENCHMARK(BM_DevelopUpdateFrame)->Unit(benchmark::kMicrosecond);

} // namespace
