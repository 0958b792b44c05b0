// A game day of the generated benchmark map's trains, run as the program
// runs them: the map read through the program's load with its post-load
// set-up, then frames of 16 ms, each a tick of the game clock (with its
// minute steps) followed by the trains' update, until the clock has gone
// round a whole day. Every train serves both ends of its line (the loop's
// two stations, the ground line's two termini: up the slope and down it
// again), and a cruising train's heading quadrant is always the way its
// head runs, whichever end of it leads.
#include "tests/support/GeneratedMapWorld.h"
#include "tests/support/SimClockSnapshot.h"
#include "tools/datagen/GenCityLayout.h"
#include "tools/datagen/GenTrains.h"

#include "core/GameClockState.h"
#include "ui/GameSetup.h"
#include "core/WorldPointers.h"
#include "sim/GameClock.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainWorld.h"
#include "world/StationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int64_t kGameDayMs = 24LL * 3'600'000;
constexpr uint32_t kFrameMs = 16;

uint32_t g_DayNow = 0;
uint32_t DayClockNow() { return g_DayNow; }

// The stations where each train arrived and stopped, as the station view
// is told of them (an arrival and departure may fall into one frame).
std::set<int> g_DayStops[kTrainCount];
void RecordDayStop(int train, int station, int, int, int)
{
    if (train >= 0 && train < kTrainCount)
        g_DayStops[train].insert(station);
}

// The two end stations of a train's line, by the level it was laid on.
struct LineEnds {
    int First[3];
    int Second[3];
};
LineEnds LineOf(const GenTrainPlacement& p)
{
    using namespace CityLayout;
    if (p.Level == kLoopLevel)
        return {{kStationAOwnerX, kStationAOwnerY, kLoopLevel}, {kStationBOwnerX, kStationBOwnerY, kLoopLevel}};
    return {{kLineColumn, kLineSouthStationY, kGroundLevel}, {kLineColumn, kLineNorthStationY, kLineUpperLevel}};
}

// The heading (0..64, 0 toward +y, 16 toward +x) of the way from a to b.
double HeadingOf(float ax, float ay, float bx, float by)
{
    const double turns =
        std::atan2(static_cast<double>(bx - ax), static_cast<double>(by - ay)) / (2.0 * std::numbers::pi);
    return turns < 0.0 ? (turns + 1.0) * 64.0 : turns * 64.0;
}

// What the day showed.
struct DayRecord {
    bool Ran = false;
    std::set<int> StoppedAt[kTrainCount]; // stations where each train arrived and stopped
    int Ends[kTrainCount][2] = {};        // the station indices of each train's line ends
    int CruiseSamples = 0;
    int TailFirstSamples = 0;
    std::vector<std::string> WrongQuadrants;
};

class TrainLineDayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Day = std::make_unique<DayRecord>();
        SimClockSnapshot clock;
        clock.Take();
        {
            GeneratedMapWorld world;
            if (CreateTrainCatalogue() == 1) {
                CreateTrainWorld();
                g_GameHooks.AddStationStamp = RecordDayStop;
                if (world.Load()) {
                    OnGameLoaded();
                    RunDay(*s_Day);
                }
                FreeTrainWorld();
                ClearTrainTimeGlobals();
            }
            ReleaseTrainCatalogue();
        }
        SetGameClockTimeSource(nullptr);
        clock.Restore();
    }
    static void TearDownTestSuite() { s_Day.reset(); }

    static void RunDay(DayRecord& day)
    {
        CTrainOperation& t = *g_pTrainOperation;
        for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
            const LineEnds ends = LineOf(p);
            day.Ends[p.Train][0] = g_pStationTable->FindStationIndexAt(ends.First[0], ends.First[1], ends.First[2]);
            day.Ends[p.Train][1] = g_pStationTable->FindStationIndexAt(ends.Second[0], ends.Second[1], ends.Second[2]);
        }
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
        g_ClockFreeze = 0;
        g_DayNow = 1000;
        SetGameClockTimeSource(DayClockNow);
        g_GameClock.LastReading = 0;
        TickGameClock(); // the first tick only takes the clock's reading
        const int64_t start = g_GameClock.Time;
        for (std::set<int>& stops : g_DayStops)
            stops.clear();
        // More frames than a day needs at the slowest speed (setting 1).
        for (int frame = 0; frame < 100'000 && g_GameClock.Time - start < kGameDayMs; ++frame) {
            g_DayNow += kFrameMs;
            g_FrameDeltaMs = TickGameClock();
            UpdateTrains();
            for (int i = 0; i < kTrainCount; ++i) {
                if (!t.IsTrainSlotUsed(i) || t.placed[i] != 1)
                    continue;
                if (t.state[i] == kTrainCruise && !t.IsAnyCarFlagged(i))
                    SampleQuadrant(t, i, frame, day);
            }
        }
        day.Ran = g_GameClock.Time - start >= kGameDayMs;
        for (int i = 0; i < kTrainCount; ++i)
            day.StoppedAt[i] = g_DayStops[i];
    }

    // The quadrant the function gives against the way the head runs (from
    // the lead car's centre to the head); within a step and a half of a
    // quadrant's border either side counts.
    static void SampleQuadrant(const CTrainOperation& t, int i, int frame, DayRecord& day)
    {
        float hx = 0, hy = 0, hz = 0, cx = 0, cy = 0, cz = 0;
        t.GetTrainHeadPosition(i, &hx, &hy, &hz);
        t.GetTrainLeadCentre(i, &cx, &cy, &cz);
        if (hx == cx && hy == cy)
            return;
        const double run = HeadingOf(cx, cy, hx, hy);
        const int q = t.GetTrainHeadingQuadrant(i);
        const int low = HeadingQuadrant(static_cast<int>(std::floor(run - 1.5 + 64.0)) & 63);
        const int high = HeadingQuadrant(static_cast<int>(std::floor(run + 1.5)) & 63);
        ++day.CruiseSamples;
        const int cars = t.CarCount(i);
        if (cars == 1 ? t.Car(i, 0).travelDir < 0 : t.leadCar[i] != 0)
            ++day.TailFirstSamples;
        if (q != low && q != high)
            day.WrongQuadrants.push_back("train " + std::to_string(i) + " frame " + std::to_string(frame) +
                                         ": quadrant " + std::to_string(q) + ", runs toward heading " +
                                         std::to_string(run));
    }

    static std::unique_ptr<DayRecord> s_Day;
};
std::unique_ptr<DayRecord> TrainLineDayTest::s_Day;

TEST_F(TrainLineDayTest, EveryTrainStopsAtBothEndsOfItsLine)
{
    ASSERT_TRUE(s_Day->Ran);
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
        SCOPED_TRACE(testing::Message() << "train " << p.Train);
        const std::set<int>& stopped = s_Day->StoppedAt[p.Train];
        for (int end : s_Day->Ends[p.Train]) {
            ASSERT_GE(end, 0);
            EXPECT_EQ(stopped.count(end), 1u) << "station " << end;
        }
    }
}

TEST_F(TrainLineDayTest, HeadingQuadrantIsTheWayTheHeadRuns)
{
    ASSERT_TRUE(s_Day->Ran);
    // Both kinds of running were seen: the ground line's train turns at its
    // termini and train 1 starts turned round.
    EXPECT_GT(s_Day->CruiseSamples, 1000);
    EXPECT_GT(s_Day->TailFirstSamples, 100);
    EXPECT_TRUE(s_Day->WrongQuadrants.empty()) << s_Day->WrongQuadrants.size() << " wrong, first "
                                               << s_Day->WrongQuadrants.front();
}

} // namespace
