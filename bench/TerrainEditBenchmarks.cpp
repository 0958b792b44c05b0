// Terrain editing figures on the generated city map: one raise of the
// terrain window's tool at the free cell nearest the map's centre, on a hill
// the tool has already built there so that the brush pulls its whole radius,
// with the rebuild of the visible geometry it causes; and one undo of it.

#include "math/Camera.h"
#include "math/CameraControl.h"
#include "tests/support/GeneratedMapWorld.h"
#include "world/StructMap.h"
#include "world/TerrainEdit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Raises the hill gets before the measured one: its top then stands one
// unit under the upper level limit (44), and its slopes reach 9 vertices out.
constexpr int kHillRaises = 35;

// The hill needs this many free cells around its cell.
constexpr int kFreeMargin = 11;

// The cell nearest the map's centre whose hill the tool may build freely.
bool FindFreeCentreCell(const CMapData& map, int* outX, int* outY)
{
    for (int r = 0; r < 128; ++r)
        for (int y = 128 - r; y <= 128 + r; ++y)
            for (int x = 128 - r; x <= 128 + r; ++x) {
                if (std::abs(x - 128) != r && std::abs(y - 128) != r)
                    continue;
                bool free = true;
                for (int dy = -kFreeMargin; dy <= kFreeMargin && free; ++dy)
                    for (int dx = -kFreeMargin; dx <= kFreeMargin && free; ++dx) {
                        const int cx = x + dx, cy = y + dy;
                        free = cx >= 0 && cy >= 0 && cx < kMapCells && cy < kMapCells &&
                               GetColumnTopStructureKind(cx, cy) == 0 && map.Grid.Cell(cx, cy).EditLock == 0;
                    }
                if (free) {
                    *outX = x;
                    *outY = y;
                    return true;
                }
            }
    return false;
}

CCamera BenchCentreCamera(int x, int y)
{
    CCamera camera;
    camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
    camera.Target = {20.0f * static_cast<float>(x), 40.0f, -20.0f * static_cast<float>(y), 0.0f};
    camera.Yaw = 0.4f;
    camera.Pitch = 0.45f;
    camera.Distance = 400.0f;
    camera.Update();
    return camera;
}

// The geometry the scene rebuilds after an edit: the visible tiles and
// their copy into a buffer of the ring.
void RebuildVisibleGeometry(CMapData& map, const CCamera& camera, TerrainTileList& tiles,
                            std::vector<TerrainVertex>& buffer)
{
    CollectVisibleTerrain(&map, camera.Frustum, tiles, camera.FieldOfView, camera.Pitch);
    benchmark::DoNotOptimize(map.CopyTileVertices(tiles, buffer.data()));
}

struct EditBench {
    GeneratedMapWorld World;
    CCameraControl Control;
    CCamera Camera;
    TerrainTileList Tiles;
    std::vector<TerrainVertex> Buffer =
        std::vector<TerrainVertex>(CMapData::kTilesPerBuffer * CMapData::kVerticesPerTile);
    CCameraControl* Previous = g_pCameraControl;

    // Loads the map and builds the hill; false when either fails.
    bool Prepare(benchmark::State& state)
    {
        if (!World.Load()) {
            state.SkipWithError("the generated map does not load");
            return false;
        }
        int x = 0, y = 0;
        if (!FindFreeCentreCell(World.Map(), &x, &y)) {
            state.SkipWithError("no free cell on the map");
            return false;
        }
        Control.CursorCellX = x;
        Control.CursorCellY = y;
        g_pCameraControl = &Control;
        Camera = BenchCentreCamera(x, y);
        CMapData& map = World.Map();
        map.LowerLevelLimit = 0;
        map.UpperLevelLimit = 11;
        for (int i = 0; i < kHillRaises; ++i)
            RaiseTerrain();
        map.ResetUndo();
        return true;
    }
    ~EditBench() { g_pCameraControl = Previous; }
};

// Vertices that one raise changes.
int StepVertices(const CMapData& map)
{
    const CUndoInfo* entry = map.UndoRing.UndoEntry();
    const auto* step = entry ? dynamic_cast<const CUndoObject*>(entry->Step.get()) : nullptr;
    return step ? static_cast<int>(step->size()) : 0;
}

void BM_TerrainRaiseAtCityCentre(benchmark::State& state)
{
    EditBench bench;
    if (!bench.Prepare(state))
        return;
    CMapData& map = bench.World.Map();
    int moved = 0;
    for (auto _ : state) {
        RaiseTerrain();
        RebuildVisibleGeometry(map, bench.Camera, bench.Tiles, bench.Buffer);
        state.PauseTiming();
        moved = StepVertices(map);
        map.Undo();
        state.ResumeTiming();
    }
    state.counters["vertices"] = moved;
    state.counters["tiles"] = bench.Tiles.Count;
}
BENCHMARK(BM_TerrainRaiseAtCityCentre)->Unit(benchmark::kMicrosecond);

void BM_TerrainUndoRaiseAtCityCentre(benchmark::State& state)
{
    EditBench bench;
    if (!bench.Prepare(state))
        return;
    CMapData& map = bench.World.Map();
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RaiseTerrain();
        moved = StepVertices(map);
        state.ResumeTiming();
        map.Undo();
        RebuildVisibleGeometry(map, bench.Camera, bench.Tiles, bench.Buffer);
    }
    state.counters["vertices"] = moved;
}
BENCHMARK(BM_TerrainUndoRaiseAtCityCentre)->Unit(benchmark::kMicrosecond);

} // namespace
