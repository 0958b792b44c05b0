// The trains of the generated benchmark map running by its timetables: the
// map loaded as the program loads it (train catalogue, train table,
// timetables and point schedules with their sections), then twelve game
// hours of 16 ms frames at the default speed (a cruising train needs
// minutes of game time for one cell). Every train moves, and trains stop
// at stations and leave them again; at the points of the loop's passing
// loop the trains go the way their point schedules say.
#include "tests/support/GeneratedMapWorld.h"
#include "tests/support/TrainPostLoadSteps.h"
#include "tools/datagen/GenCityLayout.h"
#include "tools/datagen/GenTimetables.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationStops.h"
#include "trains/StationTimetableSection.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainSections.h"
#include "trains/TrainWorld.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The trains the point hook saw at the points they met facing.
struct MapPointPass {
    int X, Y, Level, Piece, Train;
};
std::vector<MapPointPass> g_MapPointPasses;

void RecordMapPointPass(int x, int y, int level, int pieceId, int train, int64_t)
{
    g_MapPointPasses.push_back({x, y, level, pieceId, train});
}

// Game hours the point test runs: long enough for every train of the loop
// to reach the passing loop and for the first to come round to it again
// (a lap takes some fourteen hours).
constexpr int64_t kMapPointHours = 24;

class TrainRunningMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Clock = g_GameClock;
        m_Speed = g_TimeSpeed;
        World = std::make_unique<GeneratedMapWorld>();
        ASSERT_EQ(CreateTrainCatalogue(), 1);
        CreateTrainWorld();
        ASSERT_TRUE(World->Load());
        RunTrainPostLoadSteps();
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
    }
    void TearDown() override
    {
        FreeTrainWorld();
        ClearTrainTimeGlobals();
        ReleaseTrainCatalogue();
        World.reset();
        g_GameClock = m_Clock;
        g_TimeSpeed = m_Speed;
    }

    std::unique_ptr<GeneratedMapWorld> World;

private:
    GameClockState m_Clock{};
    TimeSpeedState m_Speed{};
};

TEST_F(TrainRunningMapTest, TrainsRunStopAndLeaveByTheTimetables)
{
    CTrainOperation& t = *g_pTrainOperation;
    float startX[kTrainCount] = {}, startY[kTrainCount] = {};
    float travelled[kTrainCount] = {};
    int arrivals[kTrainCount] = {}, departures[kTrainCount] = {};
    uint8_t before[kTrainCount] = {};
    int placed = 0;
    for (int i = 0; i < kTrainCount; ++i) {
        if (!t.IsTrainSlotUsed(i) || t.placed[i] != 1)
            continue;
        ++placed;
        float z = 0;
        t.GetTrainHeadPosition(i, &startX[i], &startY[i], &z);
        before[i] = t.state[i];
    }
    ASSERT_GT(placed, 0);
    const int64_t delta = 16 * 1800;
    const int frames = static_cast<int>(12 * 3'600'000 / delta);
    for (int f = 0; f < frames; ++f) {
        float lastX[kTrainCount], lastY[kTrainCount];
        for (int i = 0; i < kTrainCount; ++i) {
            float z = 0;
            t.GetTrainHeadPosition(i, &lastX[i], &lastY[i], &z);
        }
        g_GameClock.Time += delta;
        g_GameClock.FrameDelta = delta;
        UpdateTrains();
        for (int i = 0; i < kTrainCount; ++i) {
            if (!t.IsTrainSlotUsed(i) || t.placed[i] != 1)
                continue;
            float x = 0, y = 0, z = 0;
            t.GetTrainHeadPosition(i, &x, &y, &z);
            if (!t.AreAllCarsFlagged(i))
                travelled[i] += std::fabs(x - lastX[i]) + std::fabs(y - lastY[i]);
            if (before[i] != kTrainDwelling && t.state[i] == kTrainDwelling)
                ++arrivals[i];
            if (before[i] == kTrainDwelling && t.state[i] != kTrainDwelling)
                ++departures[i];
            before[i] = t.state[i];
            // Every car stays on the grid or is flagged off the map.
            for (int k = 0; k < t.CarCount(i); ++k) {
                const TrainCar& car = t.Car(i, k);
                if (t.carOffMap[i][k] == 0) {
                    ASSERT_TRUE(IsStructMapCell(car.cellX, car.cellY)) << i << " car " << k << " frame " << f;
                }
            }
        }
    }
    // Every train mark on the grid lies under a car of that train: none is
    // left behind where a train stood when the map was saved.
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const uint8_t mark = g_pStructMap->Cell(level, x, y).State;
                const int kind = GetCellKind(level, x, y);
                if (mark == 0 || (kind != kKindStation && kind != kKindTrack))
                    continue;
                const int i = mark - 1;
                bool under = false;
                for (int k = 0; i < kTrainCount && k < t.CarCount(i); ++k) {
                    const TrainCar& car = t.Car(i, k);
                    under = under || (car.cellX == x && car.cellY == y && car.level <= level && level <= car.level + 1);
                }
                EXPECT_TRUE(under) << "mark " << int(mark) << " at " << x << "," << y << "," << level;
            }
    int stopped = 0, left = 0;
    for (int i = 0; i < kTrainCount; ++i) {
        if (!t.IsTrainSlotUsed(i) || t.placed[i] != 1)
            continue;
        EXPECT_GT(travelled[i], 32.0f * 10) << "train " << i << " runs";
        stopped += arrivals[i] > 0 ? 1 : 0;
        left += departures[i] > 0 ? 1 : 0;
    }
    EXPECT_GT(stopped, 0);
    EXPECT_GT(left, 0);
}

// The loop's trains meet the passing loop's west points facing. The point
// schedule sends the trains with odd numbers over the branch onto station
// A's second track, where they stop; the others keep to the through track
// beside the platform. The east points join the branch back, so every
// train comes round the loop again.
TEST_F(TrainRunningMapTest, PointSchedulesSendOddTrainsOverThePassingLoop)
{
    using namespace CityLayout;
    CTrainOperation& t = *g_pTrainOperation;
    const int stationA = g_pStationTable->FindStationIndexAt(kStationAOwnerX, kStationAOwnerY, kLoopLevel);
    ASSERT_GE(stationA, 0);
    ASSERT_EQ(g_pStationTable->Records[stationA].TrackCount, kStationATracks);
    g_MapPointPasses.clear();
    g_GameHooks.OnTrainAtPoint = RecordMapPointPass;

    // Per train: the station A tracks its head stood on, the tracks it
    // stopped at there, and the laps it made past the east points.
    bool onTrack[kTrainCount][3] = {}, stoppedAt[kTrainCount][3] = {};
    uint8_t before[kTrainCount] = {};
    for (int i = 0; i < kTrainCount; ++i)
        before[i] = t.state[i];
    const int64_t delta = 16 * 1800;
    const int frames = static_cast<int>(kMapPointHours * 3'600'000 / delta);
    for (int f = 0; f < frames; ++f) {
        g_GameClock.Time += delta;
        g_GameClock.FrameDelta = delta;
        UpdateTrains();
        for (int i = 0; i < kTrainCount; ++i) {
            if (!t.IsTrainSlotUsed(i) || t.placed[i] != 1)
                continue;
            float x = 0, y = 0, z = 0;
            t.GetTrainHeadPosition(i, &x, &y, &z);
            const int cx = static_cast<int>(std::floor(x / 32)), cy = static_cast<int>(std::floor(y / 32));
            const int cl = static_cast<int>(std::floor(z / 32));
            int track = -1;
            if (IsStructMapCell(cx, cy) && g_pStationTable->FindStationIndexAt(cx, cy, cl) == stationA)
                track = g_pStationTable->GetStationTrackOffset(cx, cy, cl, nullptr);
            if (track >= 1 && track <= 2) {
                onTrack[i][track] = true;
                if (before[i] != kTrainDwelling && t.state[i] == kTrainDwelling)
                    stoppedAt[i][track] = true;
            }
            before[i] = t.state[i];
        }
    }
    g_GameHooks.OnTrainAtPoint = nullptr;

    // Every point pass reported is one of the west points' join cell.
    int passed[kTrainCount] = {};
    for (const MapPointPass& p : g_MapPointPasses) {
        EXPECT_EQ(p.X, kPassingWestJoinX);
        EXPECT_EQ(p.Y, kLoopSouthRow);
        EXPECT_EQ(p.Level, kLoopLevel);
        EXPECT_EQ(p.Piece, kPassingWestJoin);
        ASSERT_GE(p.Train, 0);
        ASSERT_LT(p.Train, kTrainCount);
        ++passed[p.Train];
    }
    int branchTrains = 0, throughTrains = 0, laps = 0;
    for (int i = 0; i < kTrainCount; ++i) {
        if (passed[i] == 0)
            continue;
        laps = std::max(laps, passed[i]);
        SCOPED_TRACE(testing::Message() << "train " << i);
        if (i % 2 == 1) {
            ++branchTrains;
            EXPECT_TRUE(onTrack[i][2]);
            EXPECT_TRUE(stoppedAt[i][2]);
            EXPECT_FALSE(onTrack[i][1]);
        } else {
            ++throughTrains;
            EXPECT_TRUE(onTrack[i][1]);
            EXPECT_TRUE(stoppedAt[i][1]);
            EXPECT_FALSE(onTrack[i][2]);
        }
    }
    EXPECT_GT(branchTrains, 0);
    EXPECT_GT(throughTrains, 0);
    // A train came round to the points again after its first pass.
    EXPECT_GE(laps, 2);
}

} // namespace
