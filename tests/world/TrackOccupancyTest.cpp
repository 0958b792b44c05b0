// Which train stands on a track cell (marks and car end points, every cell
// of a multi-cell piece, every part stacked in a cell, the cells of a
// slope), the restoration of train 0's marks after a load, and the
// highlighted structure.

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "world/StructureFixture.h"
#include "world/TrackOccupancy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TrackOccupancyTest : public ::testing::Test {
protected:
    TrackOccupancyTest() : m_PreviousTrains(g_pTrainOperation)
    {
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
    }
    ~TrackOccupancyTest() override
    {
        g_pTrainOperation = m_PreviousTrains;
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
    }

    // Train `i` in use and placed with `cars` cars (run mode 3 in the high
    // nibble, which the count ignores).
    void PlaceTrain(int i, int cars)
    {
        Trains->slotType[i] = 7;
        Trains->typeId[i] = 7;
        Trains->placed[i] = 1;
        Trains->formation[i] = static_cast<uint8_t>(0x30 | cars);
    }
    // Both end points of car k of train i at one track position (units of
    // 1/32 cell and level).
    void PutCar(int i, int k, float x, float y, float z)
    {
        TrainCar& car = Trains->Car(i, k);
        car.endA[0] = car.endB[0] = x;
        car.endA[1] = car.endB[1] = y;
        car.endA[2] = car.endB[2] = z;
        car.cellX = static_cast<int32_t>(x) / 32;
        car.cellY = static_cast<int32_t>(y) / 32;
        car.level = static_cast<int32_t>(z) / 32;
    }
    void Track(int level, int x, int y, int part, int second = kNoTrackPart, int third = kNoTrackPart)
    {
        World.PlaceOwner(level, x, y, kKindTrack, part, 0);
        World.Grid->Cell(level, x, y).SecondPart = static_cast<uint8_t>(second);
        World.Grid->Cell(level, x, y).ThirdPart = static_cast<uint8_t>(third);
    }
    uint8_t& Mark(int level, int x, int y) { return World.Grid->Cell(level, x, y).State; }
    int Occupied(int level, int x, int y, int checkCars)
    {
        return IsTrackCellOccupied(World.Grid.get(), x, y, level, checkCars);
    }

    StructureWorld World;
    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_PreviousTrains;
};

TEST(TrainTable, StartsWithEveryTrainSlotFree)
{
    const auto trains = std::make_unique<CTrainOperation>();
    for (int i = 0; i < kTrainCount; ++i) {
        EXPECT_EQ(trains->slotType[i], kTrainSlotFree);
        EXPECT_EQ(trains->typeId[i], 0xFFFF);
        EXPECT_EQ(trains->state[i], 1);
        EXPECT_EQ(trains->placed[i], 0);
        for (int k = 0; k < kCarsPerTrain; ++k)
            EXPECT_EQ(trains->Car(i, k).piece, -1);
    }
}

TEST_F(TrackOccupancyTest, FindTrainAtCellByCarEndPoints)
{
    PlaceTrain(3, 2);
    TrainCar& car = Trains->Car(3, 1);
    car.endA[0] = 10 * 32 + 31.9f;
    car.endA[1] = 20 * 32 + 0.5f;
    car.endA[2] = 2 * 32 + 3.0f;
    car.endB[0] = -10.0f; // truncated towards zero: cell 0
    car.endB[1] = 5 * 32.0f;
    car.endB[2] = 2 * 32.0f;
    // The centre cell does not count, only the two end points.
    car.cellX = 30;
    car.cellY = 30;
    car.level = 2;

    EXPECT_EQ(FindTrainAtCell(10, 20, 2), 4);
    EXPECT_EQ(FindTrainAtCell(0, 5, 2), 4);
    EXPECT_EQ(FindTrainAtCell(11, 20, 2), 0);
    EXPECT_EQ(FindTrainAtCell(10, 20, 3), 0);
    EXPECT_EQ(FindTrainAtCell(30, 30, 2), 0);

    // A third car past the formation's length is not part of the train.
    PutCar(3, 2, 50 * 32 + 1.0f, 50 * 32 + 1.0f, 64.0f);
    EXPECT_EQ(FindTrainAtCell(50, 50, 2), 0);
    // Neither a train that is off the map nor a free slot is found.
    Trains->placed[3] = 0;
    EXPECT_EQ(FindTrainAtCell(10, 20, 2), 0);
    Trains->placed[3] = 1;
    Trains->slotType[3] = kTrainSlotFree;
    EXPECT_EQ(FindTrainAtCell(10, 20, 2), 0);
    // The first train in index order wins.
    PlaceTrain(5, 1);
    PutCar(5, 0, 10 * 32 + 4.0f, 20 * 32 + 4.0f, 64.0f);
    PlaceTrain(9, 1);
    PutCar(9, 0, 10 * 32 + 8.0f, 20 * 32 + 8.0f, 64.0f);
    EXPECT_EQ(FindTrainAtCell(10, 20, 2), 6);

    g_pTrainOperation = nullptr;
    EXPECT_EQ(FindTrainAtCell(10, 20, 2), 0);
}

TEST_F(TrackOccupancyTest, MarkOrCarInTheCell)
{
    Track(2, 30, 30, 32);
    EXPECT_EQ(Occupied(2, 30, 30, 1), 0);
    Mark(2, 30, 30) = 5;
    EXPECT_EQ(Occupied(2, 30, 30, 0), 1);
    Mark(2, 30, 30) = 0;
    PlaceTrain(0, 1);
    PutCar(0, 0, 30 * 32 + 16.0f, 30 * 32 + 16.0f, 64.0f);
    EXPECT_EQ(Occupied(2, 30, 30, 0), 0);
    EXPECT_EQ(Occupied(2, 30, 30, 1), 1);

    // A station or a building under a mark is no track; off the map is
    // nothing.
    World.PlaceOwner(2, 40, 40, 24, 0, 0);
    Mark(2, 40, 40) = 3;
    EXPECT_EQ(Occupied(2, 40, 40, 1), 0);
    EXPECT_EQ(Occupied(2, -1, 30, 1), 0);
    EXPECT_EQ(Occupied(16, 30, 30, 1), 0);
    EXPECT_EQ(IsTrackCellOccupied(nullptr, 30, 30, 2, 1), 0);
}

// A three-cell curve is taken whichever of its cells holds the train, for
// the curves counting up from their head and those counting down.
TEST_F(TrackOccupancyTest, EveryCellOfAMultiCellPiece)
{
    // Curve 8-10: cells (20, 20), (21, 20), (21, 19).
    Track(2, 20, 20, 8);
    Track(2, 21, 20, 9);
    Track(2, 21, 19, 10);
    // Curve 13-11: cells (40, 40), (40, 41), (39, 41).
    Track(2, 40, 40, 13);
    Track(2, 40, 41, 12);
    Track(2, 39, 41, 11);

    const struct {
        int MarkX, MarkY;
        int AskX, AskY;
    } cases[] = {
        {21, 19, 20, 20}, {20, 20, 21, 19}, {21, 20, 21, 19},
        {39, 41, 40, 40}, {40, 40, 39, 41}, {40, 41, 39, 41},
    };
    for (const auto& c : cases) {
        Mark(2, c.MarkX, c.MarkY) = 2;
        EXPECT_EQ(Occupied(2, c.AskX, c.AskY, 0), 1) << c.MarkX << "," << c.MarkY << " asked at " << c.AskX << ","
                                                     << c.AskY;
        Mark(2, c.MarkX, c.MarkY) = 0;
    }
    // A car in the far cell counts only when cars are checked; the other
    // curve is untouched.
    PlaceTrain(1, 1);
    PutCar(1, 0, 21 * 32 + 20.0f, 19 * 32 + 5.0f, 64.0f);
    EXPECT_EQ(Occupied(2, 20, 20, 0), 0);
    EXPECT_EQ(Occupied(2, 20, 20, 1), 1);
    EXPECT_EQ(Occupied(2, 40, 40, 1), 0);
    // The same cells one level up are another place.
    Track(3, 20, 20, 8);
    EXPECT_EQ(Occupied(3, 20, 20, 1), 0);
}

// Each of the up to three parts of a cell is followed to its own piece: the
// third part counts like the others.
TEST_F(TrackOccupancyTest, StackedPartsOfACell)
{
    // Cell id 9 in the third byte: its piece 8-10 runs from (59, 60) through
    // (60, 60) to (60, 59).
    Track(2, 60, 60, 32, 42, 9);
    Track(2, 59, 60, 8);
    Track(2, 60, 59, 10);
    Mark(2, 60, 59) = 1;
    EXPECT_EQ(Occupied(2, 60, 60, 0), 1);
    World.Grid->Cell(2, 60, 60).ThirdPart = kNoTrackPart;
    EXPECT_EQ(Occupied(2, 60, 60, 0), 0);
    // The second part likewise.
    World.Grid->Cell(2, 60, 60).SecondPart = 9;
    EXPECT_EQ(Occupied(2, 60, 60, 0), 1);
}

// A slope: owner at (50, 50, 3) facing 2 with its continuation cells at
// y 49..47, and the upper parts 215, 216, 218, 217 one level up.
TEST_F(TrackOccupancyTest, SlopeCellsAndTheLevelAbove)
{
    World.PlaceOwner(3, 50, 50, kKindTrack, 1, 2, 1, 4);
    const int upper[4] = {215, 216, 218, 217};
    for (int i = 0; i < 4; ++i)
        Track(4, 50, 50 - i, upper[i]);

    EXPECT_EQ(Occupied(3, 50, 50, 1), 0);
    EXPECT_EQ(Occupied(4, 50, 48, 1), 0);

    // A mark on the top cell at the far end.
    Mark(4, 50, 47) = 2;
    EXPECT_EQ(Occupied(3, 50, 50, 0), 1);
    EXPECT_EQ(Occupied(3, 50, 49, 0), 1) << "a continuation cell of the slope";
    EXPECT_EQ(Occupied(4, 50, 48, 0), 1) << "an upper part stands for the slope below";
    Mark(4, 50, 47) = 0;

    // A car on the lower level counts even when cars are not checked.
    PlaceTrain(2, 1);
    PutCar(2, 0, 50 * 32 + 16.0f, 48 * 32 + 16.0f, 3 * 32 + 1.0f);
    EXPECT_EQ(Occupied(3, 50, 50, 0), 1);
    EXPECT_EQ(Occupied(4, 50, 50, 0), 1);
    // Beyond the fourth cell nothing of the slope.
    PutCar(2, 0, 50 * 32 + 16.0f, 46 * 32 + 16.0f, 3 * 32 + 1.0f);
    EXPECT_EQ(Occupied(3, 50, 50, 0), 0);
}

TEST_F(TrackOccupancyTest, RestoreTrainCellMarksRemarksTrainZeroOnly)
{
    Track(2, 70, 70, 32);
    Track(2, 71, 70, 32);
    Track(2, 72, 70, 32);
    Track(5, 90, 90, 37);
    Mark(5, 90, 90) = 1; // a stale mark of train 0
    Mark(2, 72, 70) = 4; // train 3, kept as loaded

    PlaceTrain(0, 2);
    PutCar(0, 0, 70 * 32 + 16.0f, 70 * 32 + 16.0f, 64.0f);
    PutCar(0, 1, 71 * 32 + 16.0f, 70 * 32 + 16.0f, 64.0f);
    Trains->carOffMap[0][1] = 1;
    RestoreTrainCellMarks();
    EXPECT_EQ(Mark(5, 90, 90), 0);
    EXPECT_EQ(Mark(2, 70, 70), 1);
    EXPECT_EQ(Mark(2, 71, 70), 0) << "a car kept out of the marks";
    EXPECT_EQ(Mark(2, 72, 70), 4);

    // Train 0 not on the map: its marks go and none come back.
    Trains->placed[0] = 0;
    RestoreTrainCellMarks();
    EXPECT_EQ(Mark(2, 70, 70), 0);
    EXPECT_EQ(Mark(2, 72, 70), 4);

    // A car cell off the grid (a damaged save) is left alone.
    Trains->placed[0] = 1;
    Trains->Car(0, 0).cellX = 300;
    Trains->Car(0, 0).level = -2;
    RestoreTrainCellMarks();
    EXPECT_EQ(Mark(2, 70, 70), 0);
}

TEST_F(TrackOccupancyTest, HighlightedStructure)
{
    BuildStructureSample(World);
    EXPECT_EQ(IsHighlightedStructure(10, 20, 2), 0);

    // A cell of the 3 x 2 building highlights its owner.
    SetHighlightedStructure(8, 19, 2);
    EXPECT_EQ(g_HighlightedStructure.X, 10);
    EXPECT_EQ(g_HighlightedStructure.Y, 20);
    EXPECT_EQ(g_HighlightedStructure.Level, 2);
    EXPECT_EQ(g_HighlightedStructure.State, 0);
    EXPECT_EQ(IsHighlightedStructure(9, 20, 2), 1);
    EXPECT_EQ(IsHighlightedStructure(10, 20, 3), 0);
    EXPECT_EQ(IsHighlightedStructure(41, 40, 2), 0);
    EXPECT_EQ(IsHighlightedStructure(5, 5, 2), 0);
    EXPECT_EQ(IsHighlightedStructure(-3, 5, 2), 0);

    // An empty cell or one off the map leaves the highlight.
    SetHighlightedStructure(5, 5, 2);
    SetHighlightedStructure(-1, 400, 2);
    EXPECT_EQ(g_HighlightedStructure.X, 10);

    // A factory's yard cell highlights the factory.
    SetHighlightedStructure(40, 42, 2);
    EXPECT_EQ(g_HighlightedStructure.X, 41);
    EXPECT_EQ(g_HighlightedStructure.Y, 40);

    ClearHighlightedStructure();
    EXPECT_EQ(g_HighlightedStructure.X, -1);
    EXPECT_EQ(g_HighlightedStructure.State, -1);
    EXPECT_EQ(IsHighlightedStructure(41, 40, 2), 0);
}

} // namespace
