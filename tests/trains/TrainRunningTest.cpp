// The trains' per-frame run on the small track world: the sub-steps of a
// frame and a pause inside one, the step durations by state, halting behind
// another train and starting again, the slow-down and turn at a track end,
// and the level crossings the cars close.

#include "trains/TrainRunningFixture.h"
#include "core/GameHooks.h"
#include "trains/PointSchedule.h"
#include "trains/CarPasses.h"
#include "trains/TrainPoses.h"
#include "trains/TrainSectionFixture.h"

#include <cmath>

namespace {

class TrainRunningTest : public TrainRunningWorld {};

TEST_F(TrainRunningTest, SubstepsOfAFrameByItsGameTime)
{
    StraightX(5, 100, 20, 230);
    struct Case {
        int64_t delta;
        int64_t lastSubstepOffset; // the last sub-step's clock less the frame's start
        int steps;                 // one-unit steps of a 1,000 ms cruise
    };
    const Case cases[] = {
        {16 * 1800, 20'000, 28},   // a 16 ms frame at time speed 1,800: 10,000 + 10,000 + 8,800
        {10'000, 0, 10},           // exactly one sub-step
        {10'001, 10'000, 10},      // a second sub-step of 1 ms
        {2 * 1800, 0, 3},          // the shortest frame
        {0, 0, 0},                 // no game time: one empty sub-step
        {500 * 1800, 890'000, 900} // the longest frame
    };
    for (const Case& c : cases) {
        Lay(0, 1, 100, 100, 5);
        FlatProfiles(0, 1000);
        Trains->SetTrainState(0, kTrainCruise);
        const float x0 = HeadX(0);
        const int64_t start = g_GameClock.Time;
        Frame(c.delta);
        EXPECT_EQ(g_TrainSubstepClock, start + c.lastSubstepOffset) << c.delta;
        EXPECT_FLOAT_EQ(HeadX(0) - x0, static_cast<float>(c.steps)) << c.delta;
        EXPECT_EQ(Trains->stepTimeMs[0], c.delta - c.steps * 1000) << c.delta;
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearTrainTimeGlobals();
    }
}

TEST_F(TrainRunningTest, StepDurationByStateAndProfile)
{
    StraightX(5, 100, 20, 230);
    Lay(0, 1, 100, 100, 5);
    for (int k = 0; k < kTrainAccelSteps; ++k)
        Trains->accelProfile[0][k] = 1000 + k;
    for (int k = 0; k < kTrainBrakeSteps; ++k)
        Trains->brakeProfile[0][k] = 2000 + k;
    Trains->accelProfile[0][5] = -7;
    Trains->cruiseStepMs[0] = 555;
    struct Case {
        uint8_t state;
        int runMode;
        uint8_t step;
        int64_t duration;
    };
    const Case cases[] = {
        {kTrainCruise, 0, 9, 555},
        {kTrainAccelerate, 0, 3, 1003},
        {kTrainHoldSpeed, 0, 3, 1003},
        {kTrainAccelerate, 0, 5, 0},           // a negative entry counts as 0
        {kTrainBrake, 0, 3, 1060},             // P[63 - 3]
        {kTrainSlowForTurn, 0, 0, 1063},
        {kTrainHaltBehind, 0, 9, 1054},
        {kTrainBrake, kRunStationBrake, 3, 2092}, // the braking profile: P[95 - 3]
        {kTrainAccelerate, 0, 200, 1063},      // a stored step beyond the profile stays inside it
        {kTrainBrake, kRunStationBrake, 250, 2000},
        {0, 0, 0, 1},
        {77, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Trains->state[0] = c.state;
        Trains->SetRunMode(0, c.runMode);
        Trains->profileStep[0] = c.step;
        EXPECT_EQ(GetStepDuration(0), c.duration) << int(c.state) << " " << int(c.step);
    }
    // The standing states clear the step time and the profile step.
    for (const uint8_t s : {kTrainIdle, kTrainDwelling, kTrainStoppedOnPoint}) {
        Trains->state[0] = s;
        Trains->profileStep[0] = 7;
        Trains->stepTimeMs[0] = 1234;
        EXPECT_EQ(GetStepDuration(0), 0);
        EXPECT_EQ(Trains->profileStep[0], 0);
        EXPECT_EQ(Trains->stepTimeMs[0], 0);
    }
}

TEST_F(TrainRunningTest, PausedFramesMoveNothingAndTheNextFrameGoesOn)
{
    StraightX(5, 100, 20, 230);
    Lay(0, 1, 100, 100, 5);
    FlatProfiles(0, 1000);
    Trains->SetTrainState(0, kTrainCruise);
    Frame(16 * 1800);
    const float x1 = HeadX(0);

    // A paused frame: the clock stands, the trains remember where they were.
    for (const int flag : {4, 6, 8}) {
        g_TimeSpeed.PauseFlags[flag] = 1;
        Frame(0);
        EXPECT_EQ(HeadX(0), x1) << flag;
        EXPECT_EQ(g_TrainPausedClock, g_GameClock.Time) << flag;
        EXPECT_EQ(g_TrainPausedOffset, 0) << flag;
        g_TimeSpeed.PauseFlags[flag] = 0;
    }
    // Pause flags other than 4..8 and a flag other than 1 do not stop the trains.
    g_TimeSpeed.PauseFlags[kPauseFlagTrainsFirst] = 2;
    EXPECT_FALSE(IsTrainPaused());
    g_TimeSpeed.PauseFlags[kPauseFlagTrainsFirst] = 0;
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    EXPECT_FALSE(IsTrainPaused());
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;

    const int64_t resume = g_TrainPausedClock;
    Frame(16 * 1800);
    EXPECT_EQ(g_TrainPausedClock, 0);
    EXPECT_EQ(g_TrainSubstepClock, resume + 20'000);
    // 800 ms were left over from the first frame: 29 steps this time.
    EXPECT_FLOAT_EQ(HeadX(0) - x1, 29.0f);
}

TEST_F(TrainRunningTest, PauseInsideAFrameKeepsTheRestForTheNextFrame)
{
    // The train reaches a scheduled point inside the second sub-step; the
    // point's report (the interface's part) raises a train pause flag.
    constexpr int kPausePointX = 105;
    constexpr int kPausePoint = 64; // through track along +x
    struct PoolScope {
        std::unique_ptr<DiagramRecord[]> Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        DiagramRecord* Previous = g_pDiagramRecords;
        PoolScope() { g_pDiagramRecords = Pool.get(); }
        ~PoolScope() { g_pDiagramRecords = Previous; }
    } poolScope;
    ClearAllDiagrams();
    ASSERT_EQ(AllocDiagram(kPausePointX, 100, 5, kPausePoint), 1);
    StraightX(5, 100, 95, kPausePointX - 1);
    Track(5, kPausePointX, 100, kPausePoint);
    StraightX(5, 100, kPausePointX + 1, 106);
    Lay(0, 1, 100, 100, 5);
    FlatProfiles(0, 100);
    Trains->SetTrainState(0, kTrainCruise);
    g_GameHooks.OnTrainAtPoint = [](int, int, int, int, int, int64_t) {
        g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 1;
    };
    const int64_t start = g_GameClock.Time;
    Frame(16 * 1800);
    ASSERT_TRUE(IsTrainPaused());
    // The sub-step that was running and its offset are kept, and so is the
    // train's unspent budget.
    EXPECT_GT(g_TrainPausedClock, 0);
    EXPECT_EQ((g_TrainPausedClock - start) % kTrainSubstepMs, 0);
    EXPECT_EQ(g_TrainPausedOffset, g_TrainPausedClock - start + kTrainSubstepMs);
    EXPECT_GT(g_TrainTimeCarry[0], 0);
    const int64_t pausedAt = g_TrainPausedClock;
    const int64_t carry = g_TrainTimeCarry[0];
    const float x = HeadX(0);

    // More paused frames change nothing.
    Frame(0);
    EXPECT_EQ(g_TrainPausedClock, pausedAt);
    EXPECT_EQ(g_TrainTimeCarry[0], carry);
    EXPECT_EQ(HeadX(0), x);

    // Unpaused, the train goes on from the kept sub-step with its budget.
    g_GameHooks.OnTrainAtPoint = nullptr;
    g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 0;
    Frame(16 * 1800);
    EXPECT_EQ(g_TrainPausedClock, 0);
    EXPECT_EQ(g_TrainTimeCarry[0], 0);
    // The kept sub-step's clock again, the offset one sub-step on.
    EXPECT_EQ(g_TrainSubstepClock, pausedAt);
    EXPECT_NE(HeadX(0), x);
}

TEST_F(TrainRunningTest, HaltBehindAnotherTrainWaitsTenStepsAndStartsWhenTheWayIsFree)
{
    StraightX(5, 100, 20, 230);
    struct Case {
        int gapCells; // cells from train 0's head cell to train 1's cell
        bool halts;
    };
    const Case cases[] = {{1, true}, {2, false}, {6, false}};
    for (const Case& c : cases) {
        Lay(0, 1, 100, 100, 5);
        Lay(1, 1, 101 + c.gapCells, 100, 5);
        Trains->SetTrainState(1, kTrainIdle);
        Trains->placed[1] = 1;
        FlatProfiles(0, 1000);
        Trains->SetTrainState(0, kTrainCruise);
        Frame(1000);
        EXPECT_EQ(Trains->state[0] == kTrainHaltBehind, c.halts) << c.gapCells;
        RemoveTrainFromTrack(1);
        DeleteTrain(1);
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearTrainTimeGlobals();
    }

    // Halted: ten steps of the reversed profile, then idle.
    Lay(0, 1, 100, 100, 5);
    Lay(1, 1, 102, 100, 5);
    Trains->SetTrainState(1, kTrainIdle);
    FlatProfiles(0, 1000);
    Trains->SetTrainState(0, kTrainCruise);
    Frame(1000);
    ASSERT_EQ(Trains->state[0], kTrainHaltBehind);
    int steps = 0;
    float x = HeadX(0);
    while (Trains->state[0] == kTrainHaltBehind && steps < 50) {
        Frame(1000);
        if (HeadX(0) != x)
            ++steps;
        x = HeadX(0);
    }
    EXPECT_EQ(Trains->state[0], kTrainIdle);
    EXPECT_EQ(steps, kTrainHaltSteps - 1); // the tenth step ends the halt without moving
    // Still blocked: it stays.
    for (int n = 0; n < 5; ++n)
        Frame(16 * 1800);
    EXPECT_EQ(Trains->state[0], kTrainIdle);
    EXPECT_EQ(HeadX(0), x);
    // The way is free: it starts again.
    RemoveTrainFromTrack(1);
    Frame(16 * 1800);
    EXPECT_EQ(Trains->state[0], kTrainAccelerate);
    RunUntil([&] { return HeadX(0) > x + 32.0f; }, 50);
    EXPECT_GT(HeadX(0), x + 32.0f);
}

TEST_F(TrainRunningTest, TrackEndSlowsTheTrainAndTurnsIt)
{
    StraightX(5, 100, 90, 110);
    Lay(0, 2, 104, 100, 5);
    FlatProfiles(0, 200);
    Trains->SetTrainState(0, kTrainCruise);
    const int lead0 = Trains->LeadCarIndex(0);
    RunUntil([&] { return Trains->state[0] == kTrainSlowForTurn; }, 200);
    ASSERT_EQ(Trains->state[0], kTrainSlowForTurn);
    RunUntil([&] { return Trains->LeadCarIndex(0) != lead0; }, 4000, 200);
    EXPECT_NE(Trains->LeadCarIndex(0), lead0);
    EXPECT_EQ(Trains->state[0], kTrainAccelerate);
    EXPECT_EQ(Trains->profileStep[0], 0);
    // It runs back the other way.
    const float x = HeadX(0);
    Frame(16 * 1800);
    EXPECT_LT(HeadX(0), x);
}

TEST_F(TrainRunningTest, HeadDistanceAddsOneToEachDifference)
{
    StraightX(5, 100, 20, 230);
    Lay(0, 1, 100, 100, 5);
    Lay(1, 1, 103, 100, 5);
    const float dx = HeadX(1) - HeadX(0) + 1.0f;
    EXPECT_EQ(GetHeadDistance(0, 1), static_cast<int>(std::sqrt(dx * dx + 1.0f)));
    EXPECT_EQ(GetHeadDistance(0, 0), 1); // sqrt(2)
}

TEST_F(TrainRunningTest, CrossingCellsUnderAndAheadOfTheCars)
{
    // A line along x with level-crossing cells at 96 and 105 and piece 51
    // (no crossing) at 101.
    StraightX(5, 100, 80, 120);
    World.Grid->Cell(5, 96, 100).Index = 52;
    World.Grid->Cell(5, 105, 100).Index = 52;
    World.Grid->Cell(5, 101, 100).Index = 51;
    struct Case {
        int cars;
        int firstCell; // the cell under car 0's centre; the cars behind it toward -x
        bool offMap;
        std::vector<int> closed;
    };
    const Case cases[] = {
        {1, 96, false, {96}},      // under the car; nothing one car ahead (97)
        {1, 95, false, {96}},      // one car length ahead of the first car
        {1, 101, false, {}},       // piece 51 under the car
        {3, 104, false, {105}},    // ahead of the first car; behind the last (101) is piece 51
        {3, 99, false, {96}},      // one car length behind the last car (97)
        {2, 97, false, {96}},      // under the last car
        {1, 95, true, {96}},       // cars off the map count as well
    };
    for (const Case& c : cases) {
        UseSlot(0, c.cars);
        Trains->placed[0] = 1;
        for (int k = 0; k < c.cars; ++k) {
            TrainCar& car = Trains->Car(0, k);
            const float centre = static_cast<float>((c.firstCell - k) * 32 + 16);
            car.endA[0] = centre + 16.0f;
            car.endB[0] = centre - 16.0f;
            car.endA[1] = car.endB[1] = 100 * 32 + 16;
            car.endA[2] = car.endB[2] = 5 * 32;
            Trains->carOffMap[0][k] = c.offMap ? 1 : 0;
        }
        World.Grid->CrossingClosedLayer[StructColumnOffset(50, 50)] = 1; // stale: cleared every frame
        MarkTrainOccupiedTiles();
        std::vector<int> closed;
        for (int x = 80; x <= 120; ++x)
            if (World.Grid->CrossingClosedLayer[StructColumnOffset(x, 100)] != 0)
                closed.push_back(x);
        EXPECT_EQ(closed, c.closed) << c.cars << " at " << c.firstCell;
        EXPECT_EQ(World.Grid->CrossingClosedLayer[StructColumnOffset(50, 50)], 0);
    }
    // An unplaced train marks nothing.
    Trains->placed[0] = 0;
    MarkTrainOccupiedTiles();
    EXPECT_EQ(World.Grid->CrossingClosedLayer[StructColumnOffset(96, 100)], 0);
}

TEST_F(TrainRunningTest, TrainLeavingTheMapComesBackAfterEightHours)
{
    struct FareLog {
        int calls = 0;
        int distance = -1;
    };
    static FareLog fares;
    fares = FareLog{};
    g_GameHooks.CollectFare = [](int, int, int distance) -> int64_t {
        ++fares.calls;
        fares.distance = distance;
        return 1000;
    };
    // A two-car train of a class counted at 100 % with 150 seats a car: a
    // capacity rate of 300.
    TrainSectionTesting::TrainCatalogueScope catalogue;
    ASSERT_TRUE(catalogue.Parsed());
    TrainTypeRecord* type = FindTrainType(TrainSectionTesting::kFastType);
    ASSERT_NE(type, nullptr);
    type->trainClass = 9;
    type->formations[1].capacity[0] = type->formations[1].capacity[1] = 150;
    StraightX(5, 100, 200, 255);
    Lay(0, 2, 245, 100, 5);
    Trains->typeId[0] = static_cast<uint16_t>(TrainSectionTesting::kFastType);
    Trains->slotType[0] = static_cast<uint8_t>(TrainSectionTesting::kFastType);
    ASSERT_EQ(CalcTrainCapacityRate(0), 300);
    FlatProfiles(0, 1000);
    Trains->SetTrainState(0, kTrainCruise);
    Trains->stopRecords[0].originX = 200;
    Trains->stopRecords[0].originY = 100;
    Trains->stopRecords[0].passengers = 50;
    RunUntil([&] { return Trains->AreAllCarsFlagged(0); }, 100);
    ASSERT_TRUE(Trains->AreAllCarsFlagged(0));
    const int64_t since = Trains->offMapSinceMs[0];
    EXPECT_GT(since, 0);
    EXPECT_EQ(Trains->placed[0], 1);
    // No marks are left on the grid while it is away.
    for (int x = 200; x <= 255; ++x)
        EXPECT_EQ(Mark(5, x, 100), 0) << x;

    // A train standing on the cell where it would come back (car 0's) keeps
    // it away.
    const int cx = Trains->Car(0, 0).cellX;
    ASSERT_TRUE(cx >= 240 && cx <= 255) << cx;
    World.Grid->Cell(5, cx, 100).State = 60;
    RunUntil([&] { return g_GameClock.Time > since + kTrainOffMapAwayMs + 3'600'000; }, 200, 900'000);
    EXPECT_EQ(Trains->offMapPhase[0], 2);
    EXPECT_TRUE(Trains->AreAllCarsFlagged(0));
    EXPECT_EQ(fares.calls, 1);
    // The fare counts the distance from the origin to the edge plus 30 cells;
    // it comes back carrying min(c, (c x 100 / 100 + 2c) / 3) = c passengers.
    EXPECT_EQ(fares.distance, (Trains->Car(0, 0).cellX - 200) + 30);
    EXPECT_EQ(Trains->stopRecords[0].passengers, 300);
    EXPECT_EQ(Trains->stopRecords[0].dayIncome, 1000u);

    // The way is free: the cars come back one by one, running the other way.
    World.Grid->Cell(5, cx, 100).State = 0;
    RunUntil([&] { return !Trains->IsAnyCarFlagged(0); }, 400, 16 * 1800);
    EXPECT_FALSE(Trains->IsAnyCarFlagged(0));
    EXPECT_EQ(Trains->offMapPhase[0], 0);
    const float x = HeadX(0);
    Frame(16 * 1800);
    EXPECT_LT(HeadX(0), x);
    EXPECT_NE(Mark(5, static_cast<int>(HeadX(0) / 32), 100), 0);
}

} // namespace
