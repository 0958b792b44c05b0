// The train table's answers to the structure grid's position queries.
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "world/TrainPositions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts a fresh train table and the services that come with it behind the globals, and restores
// both afterwards.
class TrainPositionServicesTest : public ::testing::Test {
protected:
    TrainPositionServicesTest() : m_PreviousTrains(g_pTrainOperation), m_PreviousServices(g_TrainPositionServices)
    {
        // Emptied before the table is made, so entries found later can only come from making it.
        g_TrainPositionServices = TrainPositionServices{};
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
    }
    ~TrainPositionServicesTest() override
    {
        // The destructor body runs before Trains is destroyed, so the global no longer points at
        // the table when it goes.
        g_pTrainOperation = m_PreviousTrains;
        g_TrainPositionServices = m_PreviousServices;
    }

    // Train `i` in use, `placed` as given, with the formation byte as given;
    // car k's ends at (100 i + 10 k, 1, 2) and (100 i + 10 k + 5, 3, 4), its
    // cell (i, k, 2).
    void SetTrain(int i, uint8_t placed, uint8_t formation)
    {
        Trains->slotType[i] = 7;
        Trains->placed[i] = placed;
        Trains->formation[i] = formation;
        // All the cars are filled whatever the formation byte says, so a query that reads past the
        // car count returns plausible extra entries and fails on the count.
        for (int k = 0; k < kCarsPerTrain; ++k) {
            TrainCar& car = Trains->Car(i, k);
            // The x value identifies train and car: car 3 of train 2 has its ends at 230 and 235.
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

TEST_F(TrainPositionServicesTest, AMadeTableInstallsThem)
{
    EXPECT_NE(g_TrainPositionServices.ListCarEndPoints, nullptr);
    EXPECT_NE(g_TrainPositionServices.ListFirstTrainCarCells, nullptr);
}

TEST_F(TrainPositionServicesTest, CarEndPointsOfPlacedTrainsInTrainAndCarOrder)
{
    SetTrain(2, 1, 0x3F); // a car nibble above 7 counts as 7 cars
    SetTrain(5, 0, 0x02); // in use, not on the track
    SetTrain(7, 1, 0x02);
    Trains->slotType[7] = kTrainSlotFree; // on the track, but a free slot
    SetTrain(9, 1, 0x01);

    CarEndPoint ends[kCarEndPointCapacity];
    // Train 2 gives two ends for each of its 7 cars and train 9 gives two for its single car, 16
    // in all. Trains 5 and 7 add nothing.
    ASSERT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), 2 * kCarsPerTrain + 2);
    for (int k = 0; k < kCarsPerTrain; ++k) {
        // Each car fills two neighbouring entries, endA first and then endB.
        const CarEndPoint& a = ends[2 * k];
        const CarEndPoint& b = ends[2 * k + 1];
        EXPECT_EQ(a.Train, 2);
        EXPECT_EQ(b.Train, 2);
        EXPECT_EQ(a.X, static_cast<float>(200 + 10 * k)) << "car " << k;
        EXPECT_EQ(a.Z, 2.0f);
        EXPECT_EQ(b.X, static_cast<float>(205 + 10 * k)) << "car " << k;
        EXPECT_EQ(b.Y, 3.0f);
    }
    // Train 9 follows train 2 directly; the trains passed over leave no gap in the list.
    EXPECT_EQ(ends[2 * kCarsPerTrain].Train, 9);
    EXPECT_EQ(ends[2 * kCarsPerTrain + 1].X, 905.0f);

    // Every slot of every train placed with seven cars fills the room.
    for (int i = 0; i < kTrainCount; ++i)
        SetTrain(i, 1, 0x07);
    // SetTrain has also put slot 7 back in use, so every train counts. The query is given no
    // buffer size, so the array must have room for this largest case.
    EXPECT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), kCarEndPointCapacity);
}

TEST_F(TrainPositionServicesTest, TrainZeroCellsLeaveOutTheCarsOffTheMap)
{
    CarCell cells[kCarCellCapacity];
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0) << "train 0's slot is free";

    // The low nibble of 0x13 gives three cars; the high nibble does not add to the count.
    SetTrain(0, 1, 0x13);
    Trains->carOffMap[0][1] = 1;
    ASSERT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 2);
    EXPECT_EQ(cells[0].Y, 0);
    // The second entry is already car 2, since cellY holds the car number: the car off the map is
    // skipped and the list stays packed.
    EXPECT_EQ(cells[1].Y, 2);
    EXPECT_EQ(cells[1].Level, 2);

    Trains->placed[0] = 0;
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0) << "train 0 is not on the track";
}

TEST_F(TrainPositionServicesTest, NothingWithoutATable)
{
    // A placed train with two cars would give entries in both lists, so the zeros below are due to
    // the null table pointer alone. The services stay installed and look the table up at each
    // call.
    SetTrain(0, 1, 0x02);
    g_pTrainOperation = nullptr;
    CarEndPoint ends[kCarEndPointCapacity];
    CarCell cells[kCarCellCapacity];
    EXPECT_EQ(g_TrainPositionServices.ListCarEndPoints(ends), 0);
    EXPECT_EQ(g_TrainPositionServices.ListFirstTrainCarCells(cells), 0);
}

} // namespace
