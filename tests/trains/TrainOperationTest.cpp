// The train table's own queries: the empty table, slots and type ids, state
// changes, the day's income cap, head positions and heading quadrants, the
// off-map flags, stored values that would index past a train's cars, and the
// train position services the table puts in when it is made.

#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "world/TrainPositions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TrainOperationTest : public ::testing::Test {
protected:
    TrainOperationTest() : Ops(std::make_unique<CTrainOperation>()) {}
    void Use(int i, int cars, int type = 3)
    {
        Ops->slotType[i] = static_cast<uint8_t>(type);
        Ops->typeId[i] = static_cast<uint16_t>(type);
        Ops->formation[i] = static_cast<uint8_t>(cars);
    }
    std::unique_ptr<CTrainOperation> Ops;
};

TEST_F(TrainOperationTest, EmptyTableAndReset)
{
    for (int i = 0; i < kTrainCount; ++i) {
        EXPECT_EQ(Ops->slotType[i], kTrainSlotFree);
        EXPECT_EQ(Ops->typeId[i], 0xFFFF);
        EXPECT_EQ(Ops->state[i], kTrainIdle);
        EXPECT_FALSE(Ops->IsTrainSlotUsed(i));
        EXPECT_EQ(Ops->GetTrainTypeId(i), -1);
        EXPECT_EQ(Ops->Car(i, 6).piece, -1);
    }
    EXPECT_FALSE(Ops->IsTrainSlotUsed(60));
    EXPECT_FALSE(Ops->IsTrainSlotUsed(-1));
    EXPECT_EQ(Ops->GetTrainTypeId(60), -1);

    Ops->wizardStation[5] = 7;
    Ops->slotType[5] = 9;
    g_TrainTimeBudget[5] = 11;
    g_TrainTimeCarry[6] = 12;
    g_TrainPausedClock = 13;
    g_TrainPausedOffset = 14;
    EXPECT_EQ(Ops->ResetTrains(), 1);
    EXPECT_EQ(Ops->wizardStation[5], 0);
    EXPECT_EQ(Ops->slotType[5], 9);
    EXPECT_EQ(g_TrainTimeBudget[5], 0);
    EXPECT_EQ(g_TrainTimeCarry[6], 0);
    EXPECT_EQ(g_TrainPausedClock, 0);
    EXPECT_EQ(g_TrainPausedOffset, 0);
}

TEST_F(TrainOperationTest, ClippedTypeIdsStillCountAsUsed)
{
    Ops->slotType[3] = 254;
    Ops->typeId[3] = 400;
    EXPECT_TRUE(Ops->IsTrainSlotUsed(3));
    EXPECT_EQ(Ops->GetTrainTypeId(3), 400);
}

TEST_F(TrainOperationTest, SetTrainStateZeroesTheStepOnlyForSomeNewStates)
{
    struct Case {
        int from;
        int to;
        int result;
        int stepAfter;
    };
    const Case cases[] = {
        {4, 1, 1, 0},   {4, 2, 1, 0},   {4, 129, 1, 0}, {4, 130, 1, 0},
        {2, 4, 1, 9},   {2, 8, 1, 9},   {2, 16, 1, 9},  {2, 17, 1, 9}, {2, 128, 1, 9},
        {1, 1, 0, 9},   {2, 2, 0, 9},   {129, 129, 0, 9}, {130, 130, 0, 9},
    };
    for (const Case& c : cases) {
        Ops->state[0] = static_cast<uint8_t>(c.from);
        Ops->profileStep[0] = 9;
        EXPECT_EQ(Ops->SetTrainState(0, c.to), c.result) << c.from << "->" << c.to;
        EXPECT_EQ(Ops->state[0], c.to);
        EXPECT_EQ(Ops->profileStep[0], c.stepAfter) << c.from << "->" << c.to;
    }
    EXPECT_EQ(Ops->SetTrainState(60, 2), 0);
}

TEST_F(TrainOperationTest, DayIncomeIsCapped)
{
    Ops->AddTrainDayIncome(0, 1'000'000'000);
    Ops->AddTrainDayIncome(0, 1'500'000'000);
    EXPECT_EQ(Ops->stopRecords[0].dayIncome, 2'500'000'000u);
    Ops->AddTrainDayIncome(0, 1'000'000'000);
    EXPECT_EQ(Ops->stopRecords[0].dayIncome, kTrainDayMoneyCap);
    Ops->AddTrainDayIncome(0, 5);
    EXPECT_EQ(Ops->stopRecords[0].dayIncome, kTrainDayMoneyCap);
}

TEST_F(TrainOperationTest, HeadPositionAndQuadrant)
{
    Use(0, 1);
    TrainCar& single = Ops->Car(0, 0);
    single.endA[0] = 10.0f;
    single.endB[0] = 20.0f;
    float x = 0, y = 0, z = 0;
    single.travelDir = 1;
    EXPECT_EQ(Ops->GetTrainHeadPosition(0, &x, &y, &z), 1);
    EXPECT_EQ(x, 10.0f);
    single.travelDir = -1;
    Ops->GetTrainHeadPosition(0, &x, &y, &z);
    EXPECT_EQ(x, 20.0f);

    Use(1, 4);
    Ops->Car(1, 0).endA[0] = 30.0f;
    Ops->Car(1, 3).endB[0] = 40.0f;
    Ops->Car(1, 3).centre[1] = 7.0f;
    Ops->GetTrainHeadPosition(1, &x, &y, &z);
    EXPECT_EQ(x, 30.0f);
    Ops->leadCar[1] = 3;
    Ops->GetTrainHeadPosition(1, &x, &y, &z);
    EXPECT_EQ(x, 40.0f);
    Ops->GetTrainLeadCentre(1, &x, &y, &z);
    EXPECT_EQ(y, 7.0f);
    EXPECT_EQ(Ops->GetTrainHeadPosition(60, &x, &y, &z), 0);

    struct Case {
        int heading;
        int quadrant;
    };
    const Case cases[] = {{56, 0}, {63, 0}, {0, 0}, {7, 0}, {8, 1}, {23, 1}, {24, 2}, {39, 2}, {40, 3}, {55, 3}};
    for (const Case& c : cases) {
        single.travelDir = 1;
        single.heading = c.heading;
        EXPECT_EQ(Ops->GetTrainHeadingQuadrant(0), c.quadrant) << c.heading;
        single.travelDir = -1;
        EXPECT_EQ(Ops->GetTrainHeadingQuadrant(0), (c.quadrant + 2) % 4) << c.heading;
        Ops->Car(1, 3).heading = c.heading; // lead car 3: tail first
        EXPECT_EQ(Ops->GetTrainHeadingQuadrant(1), (c.quadrant + 2) % 4) << c.heading;
    }
}

TEST_F(TrainOperationTest, OffMapFlags)
{
    Use(0, 3);
    EXPECT_FALSE(Ops->AreAllCarsFlagged(0));
    EXPECT_FALSE(Ops->IsAnyCarFlagged(0));
    Ops->carOffMap[0][1] = 1;
    EXPECT_FALSE(Ops->AreAllCarsFlagged(0));
    EXPECT_TRUE(Ops->IsAnyCarFlagged(0));
    Ops->carOffMap[0][0] = Ops->carOffMap[0][2] = 1;
    EXPECT_TRUE(Ops->AreAllCarsFlagged(0));
    // A flag past the formation does not count; no cars: all and none.
    Ops->carOffMap[0][5] = 1;
    Ops->carOffMap[0][1] = 0;
    EXPECT_FALSE(Ops->AreAllCarsFlagged(0));
    EXPECT_TRUE(Ops->AreAllCarsFlagged(7));
    EXPECT_FALSE(Ops->IsAnyCarFlagged(7));
}

// A stored formation nibble above 7 or a lead car past the formation must
// not index past the train's seven cars.
TEST_F(TrainOperationTest, StoredCountsBeyondTheFormationStayInsideTheTrain)
{
    Ops->formation[59] = 0x3F;
    EXPECT_EQ(Ops->CarCount(59), kCarsPerTrain);
    EXPECT_EQ(Ops->RunMode(59), 3);
    Ops->leadCar[59] = 200;
    EXPECT_EQ(Ops->LeadCarIndex(59), kCarsPerTrain - 1);
    float x = 0, y = 0, z = 0;
    Ops->Car(59, 6).endB[0] = 5.0f;
    Ops->GetTrainHeadPosition(59, &x, &y, &z);
    EXPECT_EQ(x, 5.0f);
    EXPECT_TRUE(Ops->AreAllCarsFlagged(59) == false);
    Ops->SetRunMode(59, 5);
    EXPECT_EQ(Ops->formation[59], 0x5F);
}

// Without a catalogue no type is known: no train is a material train and
// the load count is the passengers'.
TEST_F(TrainOperationTest, UnknownTypesAreNoMaterialTrains)
{
    CTrainDataManager* previous = g_pTrainDataManager;
    g_pTrainDataManager = nullptr;
    Use(0, 2);
    Ops->stopRecords[0].passengers = 12;
    Ops->stopRecords[0].freightLoad = 30;
    EXPECT_FALSE(Ops->IsFreightTrain(0));
    EXPECT_EQ(Ops->GetFreightCapacity(0), 0);
    EXPECT_EQ(Ops->GetTrainLoadCount(0), 12);
    EXPECT_FALSE(Ops->IsFreightTrain(60));
    g_pTrainDataManager = previous;
}

// The train position services (world/TrainPositions.h) over a table of its
// own, made with the services emptied; the table pointer and the services
// are put back at the end.
class TrainPositionsScope {
public:
    TrainPositionsScope() : m_PreviousTrains(g_pTrainOperation), m_PreviousServices(g_TrainPositionServices)
    {
        g_TrainPositionServices = TrainPositionServices{};
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
    }
    ~TrainPositionsScope()
    {
        g_pTrainOperation = m_PreviousTrains;
        g_TrainPositionServices = m_PreviousServices;
    }
    TrainPositionsScope(const TrainPositionsScope&) = delete;
    TrainPositionsScope& operator=(const TrainPositionsScope&) = delete;

    // Train `i` in use, `placed` as given, with the formation byte as given;
    // car k's ends at (100 i + 10 k, 1, 2) and (100 i + 10 k + 5, 3, 4), its
    // cell (i, k, 2).
    void SetTrain(int i, uint8_t placed, uint8_t formation)
    {
        Trains->slotType[i] = 7;
        Trains->placed[i] = placed;
        Trains->formation[i] = formation;
        for (int k = 0; k < kCarsPerTrain; ++k) {
            TrainCar& car = Trains->Car(i, k);
            const float x = static_cast<float>(100 * i + 10 * k);
            car.endA[0] = x;
            car.endA[1] = 1.0f;
            car.endA[2] = 2.0f;
            car.endB[0] = x + 5.0f;
            car.endB[1] = 3.0f;
            car.endB[2] = 4.0f;
            car.cellX = i;
            car.cellY = k;
            car.level = 2;
        }
    }

    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_PreviousTrains;
    TrainPositionServices m_PreviousServices;
};

TEST_F(TrainOperationTest, TrainPositionsAMadeTableInstallsThem)
{
    TrainPositionsScope scope;
    EXPECT_NE(g_TrainPositionServices.ListCarEndPoints, nullptr);
    EXPECT_NE(g_TrainPositionServices.ListFirstTrainCarCells, nullptr);
}

TEST_F(TrainOperationTest, TrainPositionsCarEndPointsOfPlacedTrainsInTrainAndCarOrder)
{
    TrainPositionsScope scope;
    scope.SetTrain(2, 1, 0x3F); // a car nibble above 7 counts as 7 cars
    scope.SetTrain(5, 0, 0x02); // in use, not on the track
    scope.SetTrain(7, 1, 0x02);
    scope.Trains->slotType[7] = kTrainSlotFree; // on the track, but a free slot
    scope.SetTrain(9, 1, 0x01);

    CarEndPoint ends[kCarEndPointCapacity];
    ASSERT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), 2 * kCarsPerTrain + 2);
    for (int k = 0; k < kCarsPerTrain; ++k) {
        const CarEndPoint& a = ends[2 * k];
        const CarEndPoint& b = ends[2 * k + 1];
        EXPECT_EQ(a.Train, 2);
        EXPECT_EQ(b.Train, 2);
        EXPECT_EQ(a.X, static_cast<float>(200 + 10 * k)) << "car " << k;
        EXPECT_EQ(a.Z, 2.0f);
        EXPECT_EQ(b.X, static_cast<float>(205 + 10 * k)) << "car " << k;
        EXPECT_EQ(b.Y, 3.0f);
    }
    EXPECT_EQ(ends[2 * kCarsPerTrain].Train, 9);
    EXPECT_EQ(ends[2 * kCarsPerTrain + 1].X, 905.0f);

    // Every slot of every train placed with seven cars fills the room.
    for (int i = 0; i < kTrainCount; ++i)
        scope.SetTrain(i, 1, 0x07);
    EXPECT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), kCarEndPointCapacity);
}

TEST_F(TrainOperationTest, TrainPositionsTrainZeroCellsLeaveOutTheCarsOffTheMap)
{
    TrainPositionsScope scope;
    CarCell cells[kCarCellCapacity];
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0) << "train 0's slot is free";

    scope.SetTrain(0, 1, 0x13);
    scope.Trains->carOffMap[0][1] = 1;
    ASSERT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 2);
    EXPECT_EQ(cells[0].Y, 0);
    EXPECT_EQ(cells[1].Y, 2);
    EXPECT_EQ(cells[1].Level, 2);

    scope.Trains->placed[0] = 0;
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0) << "train 0 is not on the track";
}

TEST_F(TrainOperationTest, TrainPositionsNothingWithoutATable)
{
    TrainPositionsScope scope;
    scope.SetTrain(0, 1, 0x02);
    g_pTrainOperation = nullptr;
    CarEndPoint ends[kCarEndPointCapacity];
    CarCell cells[kCarCellCapacity];
    EXPECT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), 0);
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0);
}

} // namespace
