// The movement of a full train table: 60 trains (four cars where they fit,
// else two or one) laid on the generated benchmark map's lines and, once
// those are full, on straight test lines laid high over the city; each
// frame every train making its
// movement steps (the lead car's step, the following cars replayed from the
// trail) and its four-cell look-ahead. A train that meets a dead end turns
// round; one that leaves the map is laid again where it started.
// The map is the one the build's sample data step writes into the run folder.

#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "tests/support/GeneratedMapWorld.h"
#include "tests/support/StructCellWriter.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "world/StructMap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The straight test lines: piece 32 along x at level 14, rows three cells
// apart from y = 20.
constexpr int kBenchLineLevel = 14;
constexpr int kBenchStraightPiece = 32;
constexpr int kBenchLineFirstY = 20;
constexpr int kBenchLineSpacing = 3;
constexpr int kBenchLineRows = 70;
constexpr int kBenchLineFromX = 40;
constexpr int kBenchLineToX = 100;

struct TrainStart {
    int x, y, level;
};

// Lays trains 0..59 on the first free straights that take them, scanning
// the grid level by level, four-car trains first and shorter ones where no
// longer one fits any more; answers where each one started.
std::vector<TrainStart> LayTrainsOnTheMap()
{
    std::vector<TrainStart> starts;
    int i = 0;
    for (const int cars : {4, 2, 1}) {
        if (i >= kTrainCount || !CreateTrainOfType(i, 0, cars))
            break;
        for (int level = 0; level < kStructLevels && i < kTrainCount; ++level)
            for (int y = 0; y < kStructMapSide && i < kTrainCount; ++y)
                for (int x = 0; x < kStructMapSide && i < kTrainCount; ++x) {
                    if (PlaceTrainOnTrack(i, x, y, level) != kTrainPlacementFits)
                        continue;
                    starts.push_back({x, y, level});
                    if (++i < kTrainCount)
                        CreateTrainOfType(i, 0, cars);
                }
    }
    // The rest on straight lines of their own over the city, one line a
    // train, each ending in dead ends where its train turns.
    for (int row = 0; i < kTrainCount && row < kBenchLineRows; ++row) {
        const int y = kBenchLineFirstY + row * kBenchLineSpacing;
        for (int x = kBenchLineFromX; x <= kBenchLineToX; ++x)
            WriteStructOwner(*g_pStructMap, kBenchLineLevel, x, y, kKindTrack, kBenchStraightPiece, 1);
        const int x = (kBenchLineFromX + kBenchLineToX) / 2;
        if (!CreateTrainOfType(i, 0, 4) || PlaceTrainOnTrack(i, x, y, kBenchLineLevel) != kTrainPlacementFits)
            continue;
        starts.push_back({x, y, kBenchLineLevel});
        ++i;
    }
    return starts;
}

// One movement step of every placed train and its look-ahead.
void StepAllTrains(const std::vector<TrainStart>& starts)
{
    CTrainOperation& ops = *g_pTrainOperation;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        if (ops.placed[i] == 0)
            continue;
        const int lead = ops.LeadCarIndex(i);
        const uint32_t flags = StepLeadCar(ops.Car(i, lead), i, lead);
        if (flags == kTrackStepLeftMap) {
            RemoveTrainFromTrack(i);
            PlaceTrainOnTrack(i, starts[static_cast<size_t>(i)].x, starts[static_cast<size_t>(i)].y,
                              starts[static_cast<size_t>(i)].level);
            continue;
        }
        if (flags == kTrackStepDeadEnd) {
            ReverseTrain(i, 1);
            continue;
        }
        RefreshFollowingCars(i);
        TrackScanResult ahead;
        ScanTrackAhead(ops.Car(i, ops.LeadCarIndex(i)), i, 4, &ahead);
        benchmark::DoNotOptimize(ahead);
    }
}

void BM_MoveAllTrainsOneStep(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    PlatSrand(1);
    auto table = std::make_unique<CTrainOperation>();
    CTrainOperation* previous = g_pTrainOperation;
    g_pTrainOperation = table.get();
    const std::vector<TrainStart> starts = LayTrainsOnTheMap();
    state.counters["trains"] = static_cast<double>(starts.size());
    if (starts.empty()) {
        state.SkipWithError("no straight on the map takes a train");
        g_pTrainOperation = previous;
        return;
    }
    const int stepsPerFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int s = 0; s < stepsPerFrame; ++s)
            StepAllTrains(starts);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * stepsPerFrame *
                            static_cast<int64_t>(starts.size()));
    RemoveAllTrainsFromTrack();
    g_pTrainOperation = previous;
}
// One step, and the 15 steps of a 16 ms frame for the fastest trains at the
// default time speed (16 x 1,800 = 28,800 game ms, 1,875 ms a step).
BENCHMARK(BM_MoveAllTrainsOneStep)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

} // namespace
