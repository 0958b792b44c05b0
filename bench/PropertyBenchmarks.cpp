// Figures of the land, property and area-statistics steps on the generated
// benchmark map: the forced census, the land price rebuild, a whole
// property pass (256 rows, as 51.2 game hours run it) and one boarding
// draw from the pools.

#include "platform/PlatRand.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "sim/StructPriceTable.h"
#include "tests/support/GeneratedMapWorld.h"

#include <benchmark/benchmark.h>

namespace {

// The generated city with its census, land prices and property records.
bool LoadPropertyCity(GeneratedMapWorld& world)
{
    if (!world.Load())
        return false;
    g_PriceServices.GetLandPrice = GetLandPrice;
    g_PriceServices.GetBuildPrice = GetStructBuildPrice;
    ForceRecomputeAreaStats();
    RebuildLandPriceTable();
    InitPropertyTable();
    return true;
}

void BM_ForceRecomputeAreaStats(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!LoadPropertyCity(world)) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    for (auto _ : state) {
        ForceRecomputeAreaStats();
        benchmark::DoNotOptimize(g_CityStats.TrackCount);
    }
}
BENCHMARK(BM_ForceRecomputeAreaStats)->Unit(benchmark::kMillisecond);

void BM_RebuildLandPriceTable(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!LoadPropertyCity(world)) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    for (auto _ : state) {
        RebuildLandPriceTable();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildLandPriceTable)->Unit(benchmark::kMillisecond);

void BM_PropertyPassWhole(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!LoadPropertyCity(world)) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    for (auto _ : state) {
        PlatSrand(1);
        for (int row = 0; row < 256; ++row)
            UpdatePropertyStats();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PropertyPassWhole)->Unit(benchmark::kMillisecond);

void BM_CollectAreaAmountBoarding(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!LoadPropertyCity(world)) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    for (int b = 0; b < kAreaBlockCount; ++b)
        g_AreaStats.Pools[b] = g_AreaStats.Targets[b];
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) & 255;
        benchmark::DoNotOptimize(CollectAreaAmount(x, 255 - x, 1, 500));
    }
}
BENCHMARK(BM_CollectAreaAmountBoarding);

} // namespace
