// Terrain figures: the quadtree walk and the copy of the visible tiles'
// geometry, for a view of the whole map and for the benchmark's camera.

#include "math/Camera.h"
#include "world/MapData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A map with hills everywhere, so that the blocks' boxes differ.
std::unique_ptr<CMapData> BenchHillyMap()
{
    auto map = std::make_unique<CMapData>();
    map->Register();
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < kMapVertices; ++vx)
            map->Grid.Height(vx, vy) = static_cast<uint8_t>(
                20.0 + 12.0 * std::sin(vx * 0.05) * std::cos(vy * 0.07));
    CMapData::RecalcAllCells(map->Grid);
    map->HeightMap->Build();
    map->BuildAllCellVertices();
    map->CalcAllFaceNormals();
    map->CalcAllVertexNormals();
    return map;
}

ViewVolume BenchWholeMapView()
{
    ViewVolume v;
    v.Origin = {2560.0f, 100000.0f, -2560.0f};
    v.Orientation = Quaternion{0.70710678f, 0.0f, 0.0f, 0.70710678f};
    v.LeftSlope = v.BottomSlope = -10.0f;
    v.RightSlope = v.TopSlope = 10.0f;
    v.Near = 1.0f;
    v.Far = 1000000.0f;
    return v;
}

CCamera BenchTerrainCamera()
{
    CCamera camera;
    camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
    camera.Target = {2468.0f, 40.0f, -2650.0f, 0.0f};
    camera.Yaw = 0.4f;
    camera.Pitch = 0.45f;
    camera.Distance = 400.0f;
    camera.Update();
    return camera;
}

void BM_TerrainWalkWholeMap(benchmark::State& state)
{
    const auto map = BenchHillyMap();
    TerrainTileList tiles;
    const ViewVolume view = BenchWholeMapView();
    for (auto _ : state) {
        map->HeightMap->CollectVisible(view, tiles, CHeightMap::kNoLimit, 0.6283f, 1.5f);
        benchmark::DoNotOptimize(tiles.Count);
    }
    state.counters["tiles"] = tiles.Count;
}
BENCHMARK(BM_TerrainWalkWholeMap)->Unit(benchmark::kMicrosecond);

void BM_TerrainWalkBenchmarkCamera(benchmark::State& state)
{
    const auto map = BenchHillyMap();
    TerrainTileList tiles;
    const CCamera camera = BenchTerrainCamera();
    for (auto _ : state) {
        CollectVisibleTerrain(map.get(), camera.Frustum, tiles, camera.FieldOfView, camera.Pitch);
        benchmark::DoNotOptimize(tiles.Count);
    }
    state.counters["tiles"] = tiles.Count;
}
BENCHMARK(BM_TerrainWalkBenchmarkCamera)->Unit(benchmark::kMicrosecond);

// The geometry rebuild's copy into one buffer of the ring: a whole-map view
// fills the buffer's 1,050 tiles.
void BM_TerrainGeometryCopyWholeMap(benchmark::State& state)
{
    const auto map = BenchHillyMap();
    TerrainTileList tiles;
    map->HeightMap->CollectVisible(BenchWholeMapView(), tiles, CHeightMap::kNoLimit, 0.6283f, 1.5f);
    std::vector<TerrainVertex> buffer(CMapData::kTilesPerBuffer * CMapData::kVerticesPerTile);
    for (auto _ : state)
        benchmark::DoNotOptimize(map->CopyTileVertices(tiles, buffer.data()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * CMapData::kGeometryBufferBytes);
}
BENCHMARK(BM_TerrainGeometryCopyWholeMap)->Unit(benchmark::kMicrosecond);

// What a load recomputes: slope limit, cells, height map, vertices and
// normals of the whole map.
void BM_TerrainRecomputeAfterLoad(benchmark::State& state)
{
    const auto map = BenchHillyMap();
    std::vector<uint8_t> section(kTerrainSectionSize);
    CMapData::SaveTerrain(map->Grid, section.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(map->LoadTerrain(section.data(), section.size()));
}
BENCHMARK(BM_TerrainRecomputeAfterLoad)->Unit(benchmark::kMillisecond);

} // namespace
