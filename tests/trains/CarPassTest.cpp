// The per-frame occupancy of the level-crossing cells by the cars.
#include "trains/CarPasses.h"
#include "trains/TrainOperation.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

class CarPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid = std::make_unique<CStructMap>();
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        Table = std::make_unique<CTrainOperation>();
    }

    // Train `train` of `cars` cars in a row along x at level 5, car 0 in
    // front towards +x with its centre in cell (x, y).
    void PlaceTrain(int train, int cars, int x, int y)
    {
        Table->slotType[train] = 0;
        Table->placed[train] = 1;
        Table->formation[train] = static_cast<uint8_t>(cars);
        for (int k = 0; k < cars; ++k) {
            TrainCar& c = Table->Car(train, k);
            const float cx = static_cast<float>((x - k) * 32 + 16), cy = static_cast<float>(y * 32 + 16);
            c.endA[0] = cx + 16, c.endA[1] = cy, c.endA[2] = 160;
            c.endB[0] = cx - 16, c.endB[1] = cy, c.endB[2] = 160;
        }
    }
    void Track(int x, int y, int piece, int level = 5, bool second = false)
    {
        StructCell& c = Grid->Cell(level, x, y);
        c.Kind = kKindTrack;
        if (second) {
            c.Index = 32;
            c.SecondPart = static_cast<uint8_t>(piece);
        } else {
            c.Index = static_cast<uint8_t>(piece);
            c.SecondPart = kNoTrackPart;
        }
    }
    std::set<Cell> Marked() const
    {
        std::set<Cell> marked;
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                if (Grid->CrossingClosedLayer[StructColumnOffset(x, y)])
                    marked.insert({x, y});
        return marked;
    }

    std::unique_ptr<CStructMap> Grid;
    std::unique_ptr<CTrainOperation> Table;
};

TEST_F(CarPassTest, CrossingCellsUnderAndBeyondTheEndCars)
{
    // A 4-car train from x 100 (car 0) back to 97, crossing pieces along
    // its row and one row off it.
    PlaceTrain(0, 4, 100, 50);
    for (int x = 94; x <= 103; ++x)
        Track(x, 50, 51);
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, int>> pieces;
        std::set<Cell> marked;
    };
    const Case cases[] = {
        {"under car 0 and car 2", {{{100, 50}, 52}, {{98, 50}, 54}}, {{100, 50}, {98, 50}}},
        {"one car length ahead of car 0", {{{101, 50}, 53}}, {{101, 50}}},
        {"one car length behind the last car", {{{96, 50}, 52}}, {{96, 50}}},
        {"two lengths ahead: nothing", {{{102, 50}, 52}, {{95, 50}, 52}}, {}},
        {"a second part of the cell counts", {{{99, 50}, -53}}, {{99, 50}}},
        {"piece 51 under a car, 55 ahead: nothing", {{{101, 50}, 55}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int x = 94; x <= 103; ++x)
            Track(x, 50, 51);
        for (const auto& [cell, piece] : c.pieces)
            Track(cell.first, cell.second, piece < 0 ? -piece : piece, 5, piece < 0);
        // A mark left from the frame before goes.
        Grid->CrossingClosedLayer[StructColumnOffset(3, 3)] = 1;
        MarkTrainOccupiedTiles(*Table, *Grid);
        EXPECT_EQ(Marked(), c.marked);
    }
}

TEST_F(CarPassTest, WhichCarsAndTrainsCount)
{
    // The crossing under the car's centre at another level does not count;
    // a single car marks ahead only; cars off the map still mark; a train
    // not placed marks nothing; cars past the map's edge mark nothing.
    PlaceTrain(0, 1, 10, 10);
    Track(10, 10, 52);
    Track(11, 10, 52);
    Track(9, 10, 52);
    PlaceTrain(1, 2, 20, 20);
    Track(20, 20, 52, 4);
    PlaceTrain(2, 2, 30, 30);
    Table->carOffMap[2][0] = Table->carOffMap[2][1] = 1;
    Track(29, 30, 53);
    PlaceTrain(3, 2, 40, 40);
    Table->placed[3] = 0;
    Track(40, 40, 52);
    PlaceTrain(4, 3, 1, 60); // cars 1 and 2 stand at x -16 and -48
    Track(0, 60, 52);
    PlaceTrain(5, 2, 255, 255); // car 0 one length from the far corner
    Track(255, 255, 54);
    MarkTrainOccupiedTiles(*Table, *Grid);
    const std::set<Cell> expected = {{10, 10}, {11, 10}, {29, 30}, {0, 60}, {255, 255}};
    EXPECT_EQ(Marked(), expected);
}

} // namespace
