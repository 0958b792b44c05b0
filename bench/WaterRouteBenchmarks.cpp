// The water route field over open water (no terrain installed: every cell
// is level 0, the worst case): one frame of a freighter's field (32 steps),
// a whole freighter field from the port to its end, and the route traced
// from the finished field.
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/WaterRoute.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWaterBenchSlot = 2;

void WaterBenchStart()
{
    ResetEventSlot(kWaterBenchSlot);
    g_EventSlots[kWaterBenchSlot].HarbourStart[0] = 128;
    g_EventSlots[kWaterBenchSlot].HarbourStart[1] = 128;
    g_WaterFieldSearch[kWaterBenchSlot] = WaterFieldSearch{};
}

void WaterBenchRunField()
{
    do
        WaterFieldStep(kWaterBenchSlot);
    while (g_EventSlots[kWaterBenchSlot].HarbourState != kHarbourFieldReady);
}

void BM_WaterFieldFrame(benchmark::State& state)
{
    WaterBenchStart();
    for (int n = 0; n < kWaterMarkingBatches; ++n)
        WaterFieldStep(kWaterBenchSlot);
    for (auto _ : state) {
        // One frame of wave steps; a finished field starts its waves again.
        for (int n = 0; n < 32; ++n) {
            WaterFieldStep(kWaterBenchSlot);
            if (g_EventSlots[kWaterBenchSlot].HarbourState == kHarbourFieldReady) {
                WaterBenchStart();
                for (int k = 0; k < kWaterMarkingBatches; ++k)
                    WaterFieldStep(kWaterBenchSlot);
            }
        }
    }
    ResetEventSlot(kWaterBenchSlot);
}
BENCHMARK(BM_WaterFieldFrame);

void BM_WaterFieldWhole(benchmark::State& state)
{
    for (auto _ : state) {
        WaterBenchStart();
        WaterBenchRunField();
    }
    ResetEventSlot(kWaterBenchSlot);
}
BENCHMARK(BM_WaterFieldWhole)->Unit(benchmark::kMillisecond);

void BM_BuildWaterRoute(benchmark::State& state)
{
    WaterBenchStart();
    WaterBenchRunField();
    for (auto _ : state) {
        ResetEventRoute(kWaterBenchSlot);
        BuildWaterRoute(kWaterBenchSlot);
        benchmark::DoNotOptimize(g_EventRouteX[kWaterBenchSlot * kEventRouteStride]);
    }
    ResetEventSlot(kWaterBenchSlot);
    ResetEventRoute(kWaterBenchSlot);
}
BENCHMARK(BM_BuildWaterRoute)->Unit(benchmark::kMicrosecond);

} // namespace
