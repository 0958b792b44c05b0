// Rail-laying tool figures on a flat map: one frame of a drag whose cursor
// lies 40 cells from the start (the chain stops at 30 pieces: planning,
// bridge pass and the placement check of every piece), and the commit of
// such a chain into the grid.

#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "trains/PointSchedule.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/RailStartCandidates.h"
#include "construction/RailTool.h"
#include "construction/RailToolReset.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainServices.h"
#include "construction/ToolCursor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRailBenchStartX = 60;
constexpr int kRailBenchY = 100;
constexpr int kRailBenchCursorX = kRailBenchStartX + 40;

struct RailBenchWorld {
    RailBenchWorld()
    {
        map->Register();
        g_pMapData = map.get();
        InstallTerrainServices();
        g_pStructCatalog = catalog.get();
        InitStructCatalog();
        AllocateStructMap(grid.get());
        g_pStructMap = grid.get();
        g_pStationTable = stations.get();
        g_pDiagramRecords = diagrams.get();
        ClearAllDiagrams();
        g_pCameraControl = &control;
        g_BuildLevelSetting = 2;
        ResetRailTool(grid.get());
    }
    ~RailBenchWorld()
    {
        ResetRailTool(grid.get());
        g_pCameraControl = nullptr;
        g_pDiagramRecords = nullptr;
        g_pStationTable = nullptr;
        g_pStructMap = nullptr;
        g_pStructCatalog = nullptr;
        RemoveTerrainServices();
        g_pMapData = nullptr;
    }
    // One frame of the tool with the cursor at (x, y).
    int Frame(int x, int y, int go)
    {
        control.CursorCellX = x;
        control.CursorCellY = y;
        ClearSecondAffectedCells();
        return RailToolStep(go);
    }
    // A segment started at the bench's start cell and dragged to its cursor.
    void StartDrag()
    {
        Frame(kRailBenchStartX, kRailBenchY, 1);
        Frame(kRailBenchCursorX, kRailBenchY, 0);
    }
    void ClearRow()
    {
        for (int x = kRailBenchStartX; x <= kRailBenchCursorX; ++x)
            RemoveStructure(grid.get(), x, kRailBenchY, 2, 0);
    }

    std::unique_ptr<CMapData> map = std::make_unique<CMapData>();
    std::unique_ptr<CStructCatalog> catalog = std::make_unique<CStructCatalog>();
    std::unique_ptr<CStructMap> grid = std::make_unique<CStructMap>();
    std::unique_ptr<CStationTable> stations = std::make_unique<CStationTable>();
    std::unique_ptr<DiagramRecord[]> diagrams = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    CCameraControl control;
};

void BM_RailToolDragStep(benchmark::State& state)
{
    RailBenchWorld world;
    world.StartDrag();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Frame(kRailBenchCursorX, kRailBenchY, 0));
    state.counters["pieces"] = world.grid->RailTool.EntryCount;
}
BENCHMARK(BM_RailToolDragStep)->Unit(benchmark::kMicrosecond);

void BM_RailToolCommit(benchmark::State& state)
{
    RailBenchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearRow();
        world.StartDrag();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Frame(kRailBenchCursorX, kRailBenchY, 1));
    }
    int laid = 0;
    for (int x = kRailBenchStartX; x <= kRailBenchCursorX; ++x)
        laid += world.grid->Cell(2, x, kRailBenchY).Kind == kKindTrack ? 1 : 0;
    state.counters["laid"] = laid;
}
BENCHMARK(BM_RailToolCommit)->Unit(benchmark::kMicrosecond);

} // namespace
