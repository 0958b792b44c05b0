// Creating, laying, moving, removing, deleting and turning trains on a small
// track: the benchmark run's place at (125, 184, 5) with its cell marks and
// trail, the refusals at the map's edges and on unsuitable track, platform
// placement, reversal with and without keeping the lead car's path, and
// whole trains moving over straight and curved track.

#include "trains/StationStops.h"
#include "trains/TrackFollowingFixture.h"
#include "trains/TrainPoseModels.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainTypeList.h"

#include <optional>
#include <vector>

namespace {

// With a train model manager without models: its slots show what the
// trains prepared, released and turned.
class TrainPlacementTest : public TrackWorldTest {
protected:
    const TrainModelSlot& ModelSlot(int train) { return *Models.Models().Slot(train); }

    // A train of `cars` cars laid at (125, 184, 5) on a straight along x.
    void LayBenchmarkTrain(int i, int cars)
    {
        StraightX(5, 184, 60, 200);
        ASSERT_TRUE(CreateTrainOfType(i, 3, cars));
        ASSERT_EQ(PlaceTrainOnTrack(i, 125, 184, 5), kTrainPlacementFits);
    }

    NullTrainModelScope Models;
};

TEST_F(TrainPlacementTest, CreateFillsTheSlotFromTheType)
{
    ASSERT_TRUE(CreateTrainOfType(4, 300, 3));
    EXPECT_EQ(Trains->slotType[4], 254); // ids above 253 are clipped, never 255
    EXPECT_EQ(Trains->typeId[4], 300);
    EXPECT_TRUE(Trains->IsTrainSlotUsed(4));
    EXPECT_EQ(Trains->formation[4], 3);
    EXPECT_EQ(Trains->state[4], kTrainIdle);
    // No catalogue: no record, checksum 0 and the slowest rank.
    EXPECT_EQ(Trains->typeChecksum[4], 0u);
    EXPECT_EQ(Trains->speedRank[4], 20);
    EXPECT_EQ(Trains->cruiseStepMs[4], 20 * 60000 / 32);
    EXPECT_EQ(Trains->accelProfile[4][0], 4 * 37500);
    EXPECT_EQ(Trains->accelProfile[4][63], 37500);
    EXPECT_EQ(Trains->brakeProfile[4][0], 4 * 37500);
    EXPECT_EQ(Trains->brakeProfile[4][95], 37500);
    for (int k = 0; k < kCarsPerTrain; ++k)
        EXPECT_EQ(Trains->Car(4, k).piece, -1);
    EXPECT_EQ(ModelSlot(4).Loaded, 1);
    EXPECT_EQ(ModelSlot(4).TypeId, 300u);
    EXPECT_EQ(ModelSlot(4).FormationLength, 3);

    // Creating over a used slot releases the old type's models first: the
    // model slot is filled anew for the new type.
    ASSERT_TRUE(CreateTrainOfType(4, 5, 2));
    EXPECT_EQ(ModelSlot(4).TypeId, 5u);
    EXPECT_EQ(ModelSlot(4).FormationLength, 2);
    EXPECT_EQ(Trains->slotType[4], 5);

    // Car counts outside 1..7 and type ids that read as "none" are refused.
    for (const int cars : {0, 8, -1})
        EXPECT_FALSE(CreateTrainOfType(7, 3, cars)) << cars;
    EXPECT_FALSE(CreateTrainOfType(7, -1, 2));
    EXPECT_FALSE(CreateTrainOfType(7, 0xFFFF, 2));
    EXPECT_FALSE(Trains->IsTrainSlotUsed(7));

    // The purchase list's selection: none selected creates nothing.
    g_TrainTypeList.selectedTypeId = -1;
    CreateTrain(8, 2);
    EXPECT_FALSE(Trains->IsTrainSlotUsed(8));
    g_TrainTypeList.selectedTypeId = 12;
    CreateTrain(8, 2);
    EXPECT_EQ(Trains->typeId[8], 12);
}

TEST_F(TrainPlacementTest, BenchmarkPlaceLaysTheCarsBackwardAlongX)
{
    StraightX(5, 184, 60, 200);
    ASSERT_TRUE(CreateTrainOfType(0, 3, 4));
    Models.Models().SetTrainModelReversed(0, 1);
    ASSERT_EQ(PlaceTrainOnTrack(0, 125, 184, 5), kTrainPlacementFits);
    EXPECT_EQ(Trains->placed[0], 1);
    EXPECT_EQ(Trains->state[0], kTrainAccelerate);
    EXPECT_EQ(Trains->leadCar[0], 0);
    EXPECT_EQ(Trains->freightJobs[0].status, 0x40);
    EXPECT_EQ(ModelSlot(0).Reversed, 0) << "drawn from its front again";
    for (int k = 0; k < 4; ++k) {
        const TrainCar& car = Trains->Car(0, k);
        EXPECT_EQ(car.cellX, 125 - k) << k;
        EXPECT_EQ(car.cellY, 184) << k;
        EXPECT_EQ(car.level, 5) << k;
        EXPECT_EQ(car.heading, 16) << k;
        EXPECT_FLOAT_EQ(car.endA[0], (125 - k) * 32 + 31) << k;
        EXPECT_FLOAT_EQ(car.endB[0], (125 - k) * 32) << k;
        EXPECT_EQ(Mark(5, 125 - k, 184), 1) << k;
    }
    EXPECT_EQ(Mark(5, 121, 184), 0);
    EXPECT_EQ(Mark(5, 126, 184), 0);
    // The trail: newest first, car k's block from its front end back.
    EXPECT_FLOAT_EQ(g_TrainTrail[0][0].x, 125 * 32 + 31);
    EXPECT_FLOAT_EQ(g_TrainTrail[0][31].x, 125 * 32);
    EXPECT_FLOAT_EQ(g_TrainTrail[0][32].x, 124 * 32 + 31);
    EXPECT_FLOAT_EQ(g_TrainTrail[0][127].x, 122 * 32);
    EXPECT_EQ(g_TrainTrail[0][0].dir, 1);
}

TEST_F(TrainPlacementTest, RefusalsAtTheMapEdgesAndOnUnsuitableTrack)
{
    StraightX(5, 184, 0, 255);
    StraightY(5, 40, 0, 255);
    Track(5, 90, 90, 8);
    StraightX(5, 70, 100, 110);
    World.Grid->Cell(5, 108, 70).State = 9;
    StraightX(5, 75, 100, 110);
    World.PlaceOwner(5, 108, 75, kKindTrack, 37, 0);
    struct Case {
        const char* what;
        int cars;
        int x, y;
        int result;
    };
    const Case cases[] = {
        {"along x at x = cars + 1", 4, 5, 184, kTrainPlacementNearEdge},
        {"along x at x = cars + 2", 4, 6, 184, kTrainPlacementFits},
        {"along x at 252", 4, 252, 184, kTrainPlacementFits},
        {"along x at 253", 4, 253, 184, kTrainPlacementNearEdge},
        {"along y at 2", 3, 40, 2, kTrainPlacementNearEdge},
        {"along y at 3", 3, 40, 3, kTrainPlacementFits},
        {"along y at 253 - cars", 3, 40, 250, kTrainPlacementFits},
        {"along y at 254 - cars", 3, 40, 251, kTrainPlacementNearEdge},
        {"a curve", 1, 90, 90, kTrainPlacementUnsuitable},
        {"an empty cell", 1, 91, 91, kTrainPlacementUnsuitable},
        {"another train behind", 4, 110, 70, kTrainPlacementUnsuitable},
        {"another train on the start cell", 1, 108, 70, kTrainPlacementUnsuitable},
        {"a y straight in the run", 4, 110, 75, kTrainPlacementUnsuitable},
        {"off the grid", 1, 300, 5, kTrainPlacementUnsuitable},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CreateTrainOfType(2, 3, c.cars));
        EXPECT_EQ(CheckPlacement(2, c.x, c.y, 5), c.result) << c.what;
        EXPECT_EQ(PlaceTrainOnTrack(2, c.x, c.y, 5), c.result) << c.what;
        if (c.result == kTrainPlacementFits) {
            EXPECT_EQ(Trains->placed[2], 1) << c.what;
            RemoveTrainFromTrack(2);
        } else {
            EXPECT_EQ(Trains->placed[2], 0) << c.what;
        }
        DeleteTrain(2);
    }
    // A free slot is never laid.
    EXPECT_EQ(PlaceTrainOnTrack(3, 125, 184, 5), kTrainPlacementUnsuitable);
    EXPECT_EQ(Trains->placed[3], 0);
    EXPECT_EQ(Mark(5, 125, 184), 0);
}

TEST_F(TrainPlacementTest, PlatformPlacementCentresTheTrain)
{
    // A one-track station along x, platform length 5, owner (120, 60).
    World.PlaceStation(0, 0, 1, 5, 0, 120, 60, 5);
    StraightX(5, 59, 100, 115);
    StraightX(5, 59, 121, 140);
    // The placement marks no platform and sets the train off; with the
    // world's station stops running the train then starts its stop there,
    // and one longer than the platform starts off at once.
    struct StopsScope {
        StopsScope() { EnableStationStops(); }
        ~StopsScope() { DisableStationStops(); }
    };
    struct Case {
        int cars;
        float frontX; // front end of car 0
        int state;
    };
    const Case cases[] = {
        {4, 120 * 32 + 31 - 16, kTrainDwelling}, // fits: (5 - 4) / 2 = 0 and half a cell toward -x
        {3, 119 * 32 + 31, kTrainDwelling},      // fits: one cell in
        {7, 120 * 32 + 31, kTrainAccelerate},    // longer than the platform: from the end cell
    };
    for (const bool stopsRunning : {false, true}) {
        SCOPED_TRACE(stopsRunning ? "station stops running" : "no station stops");
        std::optional<StopsScope> stops;
        if (stopsRunning)
            stops.emplace();
        for (const Case& c : cases) {
            ASSERT_TRUE(CreateTrainOfType(1, 3, c.cars));
            ASSERT_EQ(PlaceTrainOnTrack(1, 117, 59, 5), kTrainPlacementFits) << c.cars;
            EXPECT_FLOAT_EQ(Trains->Car(1, 0).endA[0], c.frontX) << c.cars;
            EXPECT_EQ(Trains->stopRecords[1].stationX, 120) << c.cars;
            EXPECT_EQ(Trains->stopRecords[1].stationY, 60) << c.cars;
            if (stopsRunning) {
                EXPECT_EQ(Trains->state[1], c.state) << c.cars;
            } else {
                EXPECT_EQ(Trains->stopRecords[1].platformMarks[0], 0xFF) << c.cars;
                EXPECT_EQ(Trains->state[1], kTrainAccelerate) << c.cars;
            }
            RemoveTrainFromTrack(1);
            DeleteTrain(1);
        }
    }
}

TEST_F(TrainPlacementTest, RemoveAndDeleteClearTheSlot)
{
    LayBenchmarkTrain(0, 4);
    g_pStationTable->TrainLinkStation[0] = 7;
    g_pStationTable->TrainLinkStamps[2][0] = 99;
    Trains->stopRecords[0].passengers = 40;
    Trains->formation[0] = static_cast<uint8_t>(4 | kRunDwelling << 4);
    RemoveTrainFromTrack(0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Mark(5, 125 - k, 184), 0) << k;
    EXPECT_EQ(Trains->placed[0], 0);
    EXPECT_EQ(Trains->state[0], kTrainIdle);
    EXPECT_EQ(Trains->RunMode(0), kRunPlain);
    EXPECT_EQ(Trains->CarCount(0), 4);
    EXPECT_EQ(Trains->stopRecords[0].passengers, 0);
    EXPECT_EQ(g_pStationTable->TrainLinkStation[0], 0);
    EXPECT_EQ(g_pStationTable->TrainLinkStamps[2][0], 0);
    EXPECT_TRUE(Trains->IsTrainSlotUsed(0));

    DeleteTrain(0);
    EXPECT_FALSE(Trains->IsTrainSlotUsed(0));
    EXPECT_EQ(Trains->typeId[0], 0xFFFF);
    EXPECT_EQ(Trains->formation[0], 0);
    EXPECT_EQ(Trains->Car(0, 0).piece, -1);
    EXPECT_EQ(ModelSlot(0).Loaded, 0) << "the models are released";

    // Removing every placed train leaves the others alone.
    LayBenchmarkTrain(0, 2);
    ASSERT_TRUE(CreateTrainOfType(5, 3, 2));
    RemoveAllTrainsFromTrack();
    EXPECT_EQ(Trains->placed[0], 0);
    EXPECT_EQ(Mark(5, 125, 184), 0);
    EXPECT_TRUE(Trains->IsTrainSlotUsed(5));
}

TEST_F(TrainPlacementTest, ReversalKeepsOrTurnsTheLeadCar)
{
    struct Case {
        int cars;
        int keep;
        std::vector<int> turned; // travelDir of each car afterwards
        int lead;
        int flag;
    };
    const Case cases[] = {
        {1, 0, {-1}, 0, 1},
        {1, 1, {1}, 0, 0},
        {4, 0, {-1, -1, -1, -1}, 3, 1},
        {4, 1, {1, -1, -1, -1}, 3, 1},
    };
    for (const Case& c : cases) {
        LayBenchmarkTrain(0, c.cars);
        Trains->profileStep[0] = 9;
        const TrainTrailEntry first = g_TrainTrail[0][0];
        ReverseTrain(0, c.keep);
        for (int k = 0; k < c.cars; ++k)
            EXPECT_EQ(Trains->Car(0, k).travelDir, c.turned[static_cast<size_t>(k)]) << c.cars << "/" << c.keep << " car " << k;
        EXPECT_EQ(Trains->leadCar[0], c.lead) << c.cars << "/" << c.keep;
        EXPECT_EQ(ModelSlot(0).Reversed, c.flag) << c.cars << "/" << c.keep;
        EXPECT_EQ(Trains->profileStep[0], 0);
        // The trail's oldest used entry is the former newest, turned round.
        const TrainTrailEntry& last = g_TrainTrail[0][c.cars * 32 - 1];
        EXPECT_FLOAT_EQ(last.x, first.x);
        EXPECT_EQ(last.dir, -first.dir);
        RemoveTrainFromTrack(0);
    }

    // Back again from leadCar = cars - 1: keep 1 leaves the last car.
    LayBenchmarkTrain(0, 4);
    ReverseTrain(0, 0);
    ReverseTrain(0, 1);
    EXPECT_EQ(Trains->leadCar[0], 0);
    EXPECT_EQ(Trains->Car(0, 3).travelDir, -1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Trains->Car(0, k).travelDir, 1) << k;
    EXPECT_EQ(ModelSlot(0).Reversed, 0);

    // The dwelling run mode survives a reversal, any other becomes plain.
    Trains->formation[0] = static_cast<uint8_t>(4 | kRunDwelling << 4);
    ReverseTrain(0, 0);
    EXPECT_EQ(Trains->RunMode(0), kRunDwelling);
    Trains->formation[0] = static_cast<uint8_t>(4 | kRunPassing << 4);
    ReverseTrain(0, 0);
    EXPECT_EQ(Trains->RunMode(0), kRunPlain);
}

// Whole trains: the lead steps, the other cars follow from the trail.
TEST_F(TrainPlacementTest, TrainMovesOneCellPerThirtyTwoSteps)
{
    LayBenchmarkTrain(0, 4);
    for (int s = 0; s < 32; ++s) {
        ASSERT_EQ(StepLeadCar(Trains->Car(0, 0), 0, 0), kTrackStepMoved) << s;
        RefreshFollowingCars(0);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Trains->Car(0, k).cellX, 126 - k) << k;
        EXPECT_FLOAT_EQ(Trains->Car(0, k).endA[0], (126 - k) * 32 + 31) << k;
        EXPECT_EQ(Trains->Car(0, k).heading, 16) << k;
    }

    // Reversed, the last car leads toward -x: the train runs tail first, its
    // cars still facing +x (their front ends A toward +x), and its heading
    // quadrant is the way it runs.
    ReverseTrain(0, 0);
    for (int s = 0; s < 64; ++s) {
        ASSERT_EQ(StepLeadCar(Trains->Car(0, 3), 0, 3), kTrackStepMoved) << s;
        RefreshFollowingCars(0);
    }
    for (int k = 0; k < 4; ++k) {
        const TrainCar& car = Trains->Car(0, k);
        EXPECT_EQ(car.cellX, 124 - k) << k;
        EXPECT_EQ(car.heading, 16) << k;
        EXPECT_EQ(car.travelDir, -1) << k;
        EXPECT_EQ(car.pathDir, -1) << k; // against the path of piece 2, which runs +x
        EXPECT_GT(car.endA[0], car.endB[0]) << k;
    }
    EXPECT_EQ(Trains->GetTrainHeadingQuadrant(0), 3);
}

TEST_F(TrainPlacementTest, TrainFollowsACurve)
{
    StraightX(5, 100, 80, 99);
    int x = 100, y = 100;
    LayPath(5, &x, &y, {8, 9, 10, 11, 12, 13});
    StraightY(5, x, y - 20, y);
    ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
    ASSERT_EQ(PlaceTrainOnTrack(0, 95, 100, 5), kTrainPlacementFits);
    // Far enough for the whole train to pass the curve.
    for (int s = 0; s < 32 * 16; ++s) {
        ASSERT_EQ(StepLeadCar(Trains->Car(0, 0), 0, 0) & kTrackStepDeadEnd, 0u) << s;
        RefreshFollowingCars(0);
    }
    for (int k = 0; k < 3; ++k) {
        const TrainCar& car = Trains->Car(0, k);
        EXPECT_EQ(car.cellX, x) << k;
        EXPECT_LT(car.cellY, y) << k;
        EXPECT_EQ(car.heading, 32) << k;
    }
    EXPECT_GT(Trains->Car(0, 1).cellY, Trains->Car(0, 0).cellY);
}

// A train whose front runs off the map edge reports it and keeps its cars.
TEST_F(TrainPlacementTest, LeadLeavesTheMapAtAnEdgePiece)
{
    StraightX(5, 184, 200, 255);
    ASSERT_TRUE(CreateTrainOfType(0, 3, 1));
    ASSERT_EQ(PlaceTrainOnTrack(0, 252, 184, 5), kTrainPlacementFits);
    uint32_t flags = 0;
    int steps = 0;
    for (; steps < 32 * 5 && flags == 0; ++steps)
        flags = StepLeadCar(Trains->Car(0, 0), 0, 0);
    EXPECT_EQ(flags, kTrackStepLeftMap);
    EXPECT_EQ(steps, 32 * 3 + 1);
}

} // namespace
