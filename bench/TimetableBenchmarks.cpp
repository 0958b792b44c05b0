// The point schedule and timetable questions a train asks on its way: the
// branch of a point in a full pool (a linear scan of the 500 records) and
// the minute rule of a station entry.
#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "trains/StationTimetable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr uint16_t kBenchJoinPiece = 64;

void BM_PointScheduleBranchFullPool(benchmark::State& state)
{
    const auto pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    g_pDiagramRecords = pool.get();
    ClearAllDiagrams();
    for (int i = 0; i < kDiagramPoolSize; ++i)
        AllocDiagram(static_cast<uint32_t>(i % 256), static_cast<uint32_t>(i / 256), 5, kBenchJoinPiece);
    SetDiagramMinutes(11, 60, 8, 0, pool[kDiagramPoolSize - 1]);
    int minute = 0;
    for (auto _ : state) {
        // The last record of the pool: the longest scan.
        benchmark::DoNotOptimize(GetPointScheduleBranch(499 % 256, 1, 5, kBenchJoinPiece, 11, minute));
        minute = (minute + 1) % 1'440;
    }
    g_pDiagramRecords = nullptr;
}
BENCHMARK(BM_PointScheduleBranchFullPool);

void BM_TimetableMinuteRule(benchmark::State& state)
{
    const auto record = std::make_unique<StationTimetableRecord>();
    g_StopEntriesShared = 1;
    InitStationTimetable(*record);
    for (int t = 0; t < kTimetableTrainCount; ++t) {
        ClearStopOneHour(1, *record, t);
        for (int m = 0; m < kMinutesPerDay; m += 3)
            SetStopMinute(m / 60, m % 60, 1, *record, t);
    }
    int minute = 0;
    for (auto _ : state) {
        const int train = minute % kTimetableTrainCount;
        benchmark::DoNotOptimize(GetStopRule(1, *record, train) == StopRule::Minutes &&
                                 IsTimetableMinuteDue(1, *record, train, minute, 4, 2, false));
        minute = (minute + 1) % kMinutesPerDay;
    }
}
BENCHMARK(BM_TimetableMinuteRule);

} // namespace
