// Structure figures: loading a city-sized structure grid, its company cell
// flags, its stations and its construction sites from their save sections
// (sections 10, 11, 15 and 17 through the section handlers, as a map load
// does), and the post-load column level ranges and level-crossing flags over
// the whole map.

#include "core/SaveSections.h"
#include "platform/PlatRand.h"
#include "tests/support/StructCellWriter.h"
#include "world/ConstructionManager.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructureSections.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The catalogue, grid and station table of a city, installed as the
// program's own while it lives.
class BenchStructureWorld {
public:
    // Steps run in order of need: the catalogue is filled and the grid allocated before BuildCity
    // writes cells, and the section handlers are installed before the loop serializes. The city
    // must be complete by then, because Sections is a snapshot taken once and reused by the
    // benchmarks.
    BenchStructureWorld()
    {
        g_pStructCatalog = &Catalog;
        InitStructCatalog();
        AllocateStructMap(&Grid);
        g_pStructMap = &Grid;
        g_pStationTable = &Stations;
        g_pConstructionManager = &Sites;
        BuildCity();
        InstallStructureSections();
        InstallConstructionServices();
        for (int section : kSections) {
            // The buffer gets twice the section's stated size as headroom, then shrinks to the
            // length SerializeSection reports, since the load and validate benchmarks pass
            // bytes.size() on as the section's length.
            std::vector<uint8_t> bytes(GetSectionSize(section) * 2);
            uint64_t size = 0;
            SerializeSection(section, bytes.data(), &size);
            bytes.resize(size);
            Sections.push_back(std::move(bytes));
        }
    }
    // The body runs before the members are destroyed, so the handlers are gone and the globals are
    // null by the time Grid, Stations and the rest end.
    ~BenchStructureWorld()
    {
        RemoveStructureSections();
        RemoveConstructionServices();
        g_pConstructionManager = nullptr;
        g_pStructCatalog = nullptr;
        g_pStructMap = nullptr;
        g_pStationTable = nullptr;
    }

    CStructCatalog Catalog;
    CStructMap Grid;
    CStationTable Stations;
    CConstructionManager Sites;
    // The order matters: Sections is filled by it, the load benchmark pairs both by index, and the
    // validate benchmark takes entry 0 as the structure map.
    static constexpr int kSections[] = {kStructMapSection, kCellFlagSection, kStationSection, kConstructionSection};
    std::vector<std::vector<uint8_t>> Sections; // in the order of kSections

private:
    // Blocks of 8 x 8 cells over 240 x 240 cells: a road ring around each
    // block and inside it towers, hotels, offices, houses, trees or a yard;
    // an elevated line at level 5 along every fourth block row with a station
    // on each block.
    void BuildCity()
    {
        int station = 0;
        for (int by = 0; by < 30; ++by)
            for (int bx = 0; bx < 30; ++bx) {
                // Blocks start at cell 8, so the last one (29) starts at 240 and the city covers
                // cells 8 to 247 on both axes.
                const int x0 = 8 + bx * 8, y0 = 8 + by * 8;
                // Only the block's first row and first column become road; the neighbouring
                // blocks' roads close the ring on the other two sides. The corner cell is written
                // twice and the column's write comes last.
                for (int i = 0; i < 8; ++i) {
                    WriteStructOwner(Grid, 2, x0 + i, y0, kKindRoad, 0, 0, 1, 1);
                    WriteStructOwner(Grid, 2, x0, y0 + i, kKindRoad, 0, 1, 1, 1);
                }
                // Along a row the kind steps by one per block, as 7 % 6 is 1, and odd rows are
                // shifted by three: block (1, 0) gives 7 % 6 = 1, block (1, 1) gives 10 % 6 = 4.
                const int kind = (bx * 7 + by * 3) % 6;
                if (kind == 0) {
                    // Two towers, the first still under construction.
                    WriteStructOwner(Grid, 2, x0 + 4, y0 + 3, 19, 2, 0, 3, 2);
                    WriteStructOwner(Grid, 2, x0 + 7, y0 + 7, 20, 1, 0, 3, 3);
                    // Kind 0 falls on bx = 0, 6, 12 and so on in even rows and on 3, 9, 15 and so
                    // on in odd ones, so bx + by is even here and the last argument is 2, 4, 6 or
                    // 8, never the 9 stored for the second tower.
                    Sites.OpenSite(x0 + 4, y0 + 3, 2, 2 + (bx + by) % 8);
                    Sites.Stages[StructColumnOffset(x0 + 7, y0 + 7)] = 9;
                } else if (kind == 1) {
                    WriteStructOwner(Grid, 2, x0 + 3, y0 + 3, 15, 0, 1, 2, 2);
                    WriteStructOwner(Grid, 2, x0 + 7, y0 + 7, 15, 1, 2, 3, 3);
                } else if (kind == 2) {
                    // Starting at 1 keeps the road row and column intact and fills the remaining 7
                    // x 7 cells.
                    for (int y = y0 + 1; y < y0 + 8; ++y)
                        for (int x = x0 + 1; x < x0 + 8; ++x)
                            WriteStructOwner(Grid, 2, x, y, 11, (x + y) % 6, (x * y) & 3, 1, 1);
                } else if (kind == 3) {
                    for (int y = y0 + 1; y < y0 + 8; ++y)
                        for (int x = x0 + 1; x < x0 + 8; ++x)
                            WriteStructOwner(Grid, 2, x, y, 1, (x + 3 * y) % 8, 0, 1, 1);
                } else if (kind == 4) {
                    WriteStructOwner(Grid, 2, x0 + 7, y0 + 4, 17, 6, 0, 2, 2);
                    WriteStructOwner(Grid, 2, x0 + 4, y0 + 7, 18, 0, 0, 2, 2);
                    WriteStructOwner(Grid, 2, x0 + 7, y0 + 7, 24, 0, 0, 3, 2);
                } else {
                    for (int y = y0 + 1; y < y0 + 8; ++y)
                        for (int x = x0 + 1; x < x0 + 8; ++x) {
                            // Yard cells are set directly; the reset to the empty cell first gives
                            // the fields other than Kind and Index their empty values.
                            StructCell& c = Grid.Cell(2, x, y);
                            c = kEmptyStructCell;
                            c.Kind = kKindMaterialYard, c.Index = static_cast<uint8_t>((x + y) % 13);
                        }
                }
                // This holds for the eight rows 1, 5, 9 up to 29. Eight cells per block join up
                // into one unbroken track from x = 8 to 247.
                if (by % 4 == 1) {
                    for (int i = 0; i < 8; ++i)
                        WriteStructOwner(Grid, 5, x0 + i, y0 + 4, kKindTrack, 32, 0, 1, 1);
                    // Stations stand on every third block, ten to a row and so at most 80 in all;
                    // the first test keeps the index inside Records.
                    if (station < kStationCount && bx % 3 == 0) {
                        WriteStructOwner(Grid, 5, x0 + 6, y0 + 6, kKindStation, 1, 0, 5, 3);
                        StationRecord& r = Stations.Records[station];
                        r.Flags = kStationInUse, r.Kind = kStationElevated, r.TrackCount = 2;
                        // The record repeats the position and level of the owner cell written
                        // above, so grid and station table agree.
                        r.OwnerX = x0 + 6, r.OwnerY = y0 + 6, r.OwnerLevel = 5, r.OwnIndex = station;
                        r.PlatformLength = 5;
                        ++station;
                    }
                }
                g_CellFlagTable[StructColumnOffset(x0 + 1, y0 + 1)] = kCellOwnedFlag;
            }
    }
};

void BM_LoadStructureSections(benchmark::State& state)
{
    BenchStructureWorld world;
    int64_t bytesPerLoad = 0;
    for (const std::vector<uint8_t>& bytes : world.Sections)
        bytesPerLoad += static_cast<int64_t>(bytes.size());
    for (auto _ : state) {
        // Reseeding in each iteration makes any PlatRand draws during a load repeat, so the passes
        // stay comparable.
        PlatSrand(1);
        for (size_t i = 0; i < world.Sections.size(); ++i) {
            const std::vector<uint8_t>& bytes = world.Sections[i];
            if (!DeserializeSection(BenchStructureWorld::kSections[i], bytes.data(), bytes.size()))
                state.SkipWithError("a section was refused");
        }
        // Makes the compiler treat the loaded data as read, so its stores cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytesPerLoad);
}
BENCHMARK(BM_LoadStructureSections)->Unit(benchmark::kMillisecond);

void BM_ValidateStructMapSection(benchmark::State& state)
{
    BenchStructureWorld world;
    const std::vector<uint8_t>& bytes = world.Sections[0];
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidateStructMapSection(bytes.data(), bytes.size()));
}
BENCHMARK(BM_ValidateStructMapSection)->Unit(benchmark::kMillisecond);

void BM_UpdateAllColumnLevelRanges(benchmark::State& state)
{
    BenchStructureWorld world;
    for (auto _ : state) {
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(&world.Grid, x, y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateAllColumnLevelRanges)->Unit(benchmark::kMillisecond);

void BM_RebuildLevelCrossingFlags(benchmark::State& state)
{
    BenchStructureWorld world;
    // The level ranges are computed once, outside the timed loop, so the figure covers the flag
    // rebuild alone.
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x)
            UpdateColumnLevelRange(&world.Grid, x, y);
    for (auto _ : state) {
        RebuildLevelCrossingFlags(&world.Grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildLevelCrossingFlags)->Unit(benchmark::kMillisecond);

} // namespace
