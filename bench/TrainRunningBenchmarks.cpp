// The trains' per-frame run on the generated benchmark map: the map's
// trains with its timetables and point schedules, one UpdateTrains call per
// 16 ms frame at the default time speed (28,800 game ms: three sub-steps).
// The map is the one the build's sample data step writes into the run folder.

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "tests/support/GeneratedMapWorld.h"
#include "trains/EdgeLines.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationStops.h"
#include "trains/StationTimetableSection.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void BM_UpdateTrainsFrame(benchmark::State& state)
{
    const GameClockState clock = g_GameClock;
    const TimeSpeedState speed = g_TimeSpeed;
    GeneratedMapWorld world;
    if (CreateTrainCatalogue() != 1) {
        state.SkipWithError("no train catalogue in the run folder");
        return;
    }
    CreateTrainWorld();
    CTrainOperation* table = g_pTrainOperation;
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
    } else {
        RebuildTrainPathsAfterLoad();
        RebuildTrackOccupancy();
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
        int trains = 0;
        for (int i = 0; i < kTrainCount; ++i)
            trains += table->IsTrainSlotUsed(i) && table->placed[i] == 1 ? 1 : 0;
        state.counters["trains"] = trains;
        for (auto _ : state) {
            g_GameClock.Time += 16 * 1800;
            g_GameClock.FrameDelta = 16 * 1800;
            UpdateTrains();
            benchmark::ClobberMemory();
        }
    }
    FreeTrainWorld();
    ClearTrainTimeGlobals();
    ReleaseTrainCatalogue();
    g_GameClock = clock;
    g_TimeSpeed = speed;
}
BENCHMARK(BM_UpdateTrainsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
