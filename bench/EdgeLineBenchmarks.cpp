// Edge line figures: the frame step of two complete lines with a vehicle on
// each of their four tracks at the default speed (a 16 ms frame is 28,800
// game ms), and the listing of a 16-car vehicle's cars for drawing.

#include "BenchTrainCatalogue.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/TrainTypeList.h"

#include <benchmark/benchmark.h>

namespace {

// Types 43 (row 0), 169 (row 12) and 99 (row 15) with 43 and 169 offered,
// and the two lines complete with a vehicle on every track, while it lives.
class BenchEdgeLines {
public:
    BenchEdgeLines()
    {
        ResetTrainTypeStatus();
        g_TrainTypeStatus.current[43] = 2;
        g_TrainTypeStatus.current[169] = 2;
        CreateEdgeLines();
        for (int k = 0; k < kEdgeLineCount; ++k) {
            SetEdgeLine(k, 40 + 100 * k, k);
            g_pEdgeLines->lines[k].growth = kEdgeLineComplete;
            SpawnEdgeVehicle(k, 0);
            SpawnEdgeVehicle(k, 1);
        }
        Start = *g_pEdgeLines;
    }
    ~BenchEdgeLines()
    {
        FreeEdgeLines();
        ResetTrainTypeStatus();
    }

    EdgeLineBlock Start{};

private:
    BenchTrainCatalogue m_Catalogue{43, 99, 169};
};

void BM_UpdateEdgeVehicles(benchmark::State& state)
{
    BenchEdgeLines lines;
    g_GameClock.FrameDelta = 28'800;
    int frame = 0;
    for (auto _ : state) {
        // Back to the start before the vehicles leave the map.
        if (++frame == 400) {
            frame = 0;
            *g_pEdgeLines = lines.Start;
        }
        UpdateEdgeVehicles();
        benchmark::DoNotOptimize(g_pEdgeLines->lines[0].x[0]);
    }
    g_GameClock.FrameDelta = 0;
}
BENCHMARK(BM_UpdateEdgeVehicles);

void BM_ListEdgeVehicleCars(benchmark::State& state)
{
    BenchEdgeLines lines;
    g_pEdgeLines->lines[1].x[0] = 100 * 32; // line 1 runs along x
    EdgeCarPose cars[kEdgeVehicleMaxCars];
    for (auto _ : state) {
        const int count = ListEdgeVehicleCars(1, 0, cars);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(cars[0].X);
    }
}
BENCHMARK(BM_ListEdgeVehicleCars);

} // namespace
