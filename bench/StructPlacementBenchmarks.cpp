// Structure placement figures: a city of a few thousand structures checked
// and placed one by one (roads on a grid, houses, hotels and towers in the
// blocks), and the removal of all of it.

#include "core/WorldPointers.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct PlacementBenchWorld {
    PlacementBenchWorld()
    {
        map->Register();
        g_pMapData = map.get();
        g_pStructCatalog = catalog.get();
        InitStructCatalog();
        AllocateStructMap(grid.get());
        g_pStructMap = grid.get();
    }
    ~PlacementBenchWorld()
    {
        g_pStructMap = nullptr;
        g_pStructCatalog = nullptr;
        g_pMapData = nullptr;
    }
    std::unique_ptr<CMapData> map = std::make_unique<CMapData>();
    std::unique_ptr<CStructCatalog> catalog = std::make_unique<CStructCatalog>();
    std::unique_ptr<CStructMap> grid = std::make_unique<CStructMap>();
};

// Roads every sixth row and column over 96 x 96 cells; in each 5 x 5 block
// a hotel, a tower or houses. Every placement is checked first. Returns the
// number of structures placed.
int PlacementBenchBuildCity(CStructMap* grid)
{
    int placed = 0;
    auto put = [&](int kind, int index, int dir, int x, int y) {
        ClearAffectedCells();
        if (CheckPlacement(grid, kind, index, dir, x, y, 2, 5) != kPlacementRefused) {
            PlaceStructure(grid, kind, index, dir, x, y, 2);
            ++placed;
        }
    };
    constexpr int kOrigin = 80;
    constexpr int kSide = 96;
    for (int y = kOrigin; y < kOrigin + kSide; ++y)
        for (int x = kOrigin; x < kOrigin + kSide; ++x)
            if ((x - kOrigin) % 6 == 0 || (y - kOrigin) % 6 == 0)
                put(9, 0, (x - kOrigin) % 6 == 0 ? 0 : 1, x, y);
    for (int by = kOrigin + 1; by + 5 <= kOrigin + kSide; by += 6) {
        for (int bx = kOrigin + 1; bx + 5 <= kOrigin + kSide; bx += 6) {
            const int kind = ((bx / 6) + (by / 6)) % 4;
            if (kind == 0) {
                put(15, 0, 0, bx + 1, by + 1);
                put(15, 2, 0, bx + 4, by + 4);
            } else if (kind == 1) {
                put(19, 6, 0, bx + 2, by + 2);
            } else {
                for (int y = by; y < by + 5; ++y)
                    for (int x = bx; x < bx + 5; ++x)
                        put(11, (x + y) % 6, 0, x, y);
            }
        }
    }
    return placed;
}

void BM_PlaceCity(benchmark::State& state)
{
    PlacementBenchWorld world;
    int placed = 0;
    for (auto _ : state) {
        placed = PlacementBenchBuildCity(world.grid.get());
        state.PauseTiming();
        RemoveAllStructures();
        state.ResumeTiming();
    }
    state.counters["structures"] = placed;
    state.SetItemsProcessed(state.iterations() * placed);
}
BENCHMARK(BM_PlaceCity)->Unit(benchmark::kMillisecond);

void BM_RemoveAllStructures(benchmark::State& state)
{
    PlacementBenchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        PlacementBenchBuildCity(world.grid.get());
        state.ResumeTiming();
        RemoveAllStructures();
    }
}
BENCHMARK(BM_RemoveAllStructures)->Unit(benchmark::kMillisecond);

} // namespace
