// Edge line figures: the frame step of two complete lines with a vehicle on
// each of their four tracks at the default speed (a 16 ms frame is 28,800
// game ms), and the listing of a 16-car vehicle's cars for drawing.

#include "app/GameClockState.h"
#include "app/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainTypeList.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Types 43 (row 0) and 99 (row 15) at 130 km/h, both offered, and the two
// lines complete with a vehicle on every track, while it lives.
class BenchEdgeLines {
public:
    BenchEdgeLines() : m_Catalogue(std::make_unique<CTrainDataManager>())
    {
        std::vector<uint8_t> record(kTrainFileRecordSize, 0);
        const size_t offsets[] = {TrainFileOffset::Enabled, TrainFileOffset::MinCars, TrainFileOffset::MaxCars,
                                  TrainFileOffset::DefaultCars, TrainFileOffset::TopSpeed,
                                  TrainFileOffset::CarModelCount};
        const int32_t values[] = {1, 1, 7, 7, 130, 1};
        for (size_t i = 0; i < std::size(offsets); ++i)
            std::memcpy(record.data() + offsets[i], &values[i], sizeof(int32_t));
        m_Catalogue->ParseTrainRecords(record.data(), 43, 1);
        m_Catalogue->ParseTrainRecords(record.data(), 99, 1);
        m_Catalogue->ParseTrainRecords(record.data(), 169, 1);
        g_pTrainDataManager = m_Catalogue.get();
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
        g_pTrainDataManager = nullptr;
    }

    EdgeLineBlock Start{};

private:
    std::unique_ptr<CTrainDataManager> m_Catalogue;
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
