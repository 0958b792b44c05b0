#include "sim/DevelopRoadsFixture.h"

#include "sim/DevelopMalls.h"
#include "sim/DevelopRoads.h"
#include "world/StructMap.h"

namespace {

// An underground station of one track facing direction 0 with its owner at
// (100, 100) on level 1 under ground at level 2: line 0 starts at (97, 101),
// line 1 at (98, 101), both running south.
constexpr int kMallLevel = 1;
constexpr int kLine0X = 97;
constexpr int kLine1X = 98;
constexpr int kLineY = 101;
constexpr int kMallCost = 4'800;

} // namespace

class DevelopMallsTest : public DevelopRoadsTest {
protected:
    void SetUpMall(int length0, int length1, int budget)
    {
        for (int y = kLineY; y < kLineY + 12; ++y)
            for (int x = kLine0X; x <= kLine1X; ++x)
                World.Grid->Cell(kMallLevel, x, y) = kEmptyStructCell;
        MakeCurrentStation(kStationUnderground, 1, 0, 100, 100, kMallLevel);
        Manager->CurrentStation = nullptr;
        Manager->CurrentAgent = nullptr;
        Manager->Agents[0].Budget = budget;
        // Construction material on the ground above: ten stocked yard cells.
        for (int i = 0; i < 10; ++i)
            World.PlaceYardCell(2, 88 + i, 104, kKindMaterialYard, 12, 0, 0);
        World.UpdateAllColumns();
        for (int i = 0; i < length0; ++i)
            World.PlaceOwner(kMallLevel, kLine0X, kLineY + i, kKindUndergroundMall, 0, 1);
        for (int i = 0; i < length1; ++i)
            World.PlaceOwner(kMallLevel, kLine1X, kLineY + i, kKindUndergroundMall, 1, 3);
    }
    int LineLength(int x)
    {
        int ex = 0;
        int ey = 0;
        return FindMallEnd(x, kLineY, 0, kMallLevel, &ex, &ey);
    }
};

TEST_F(DevelopMallsTest, StartCellsAndLineEnds)
{
    SetUpMall(3, 0, 0);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(GetMallStart(World.Stations->Records[0], &x, &y));
    EXPECT_EQ(x, kLine0X);
    EXPECT_EQ(y, kLineY);
    int ex = 0;
    int ey = 0;
    EXPECT_EQ(FindMallEnd(kLine0X, kLineY, 0, kMallLevel, &ex, &ey), 3);
    EXPECT_EQ(ex, kLine0X);
    EXPECT_EQ(ey, kLineY + 3);
    // A walk over segments to the map edge ends off the map.
    World.PlaceOwner(kMallLevel, 10, 255, kKindUndergroundMall, 0, 1);
    EXPECT_EQ(FindMallEnd(10, 255, 0, kMallLevel, &ex, &ey), 1);
    EXPECT_EQ(ey, 256);
    // A station by the map edge has no mall start: facing 3 it starts two
    // cells west of its owner.
    StationRecord& edge = World.PlaceStation(1, kStationUnderground, 1, 5, 3, 1, 100, kMallLevel);
    EXPECT_FALSE(GetMallStart(edge, &x, &y));
}

TEST_F(DevelopMallsTest, ShorterLineGrowsAtHalfCostAndLinesStopAtEight)
{
    struct Case {
        int Length0;
        int Length1;
        int Budget;
        int Expected0;
        int Expected1;
        int Spent;
    };
    const Case cases[] = {
        {3, 5, 10'000, 4, 5, kMallCost / 2},
        {5, 3, 10'000, 5, 4, kMallCost / 2},
        {8, 6, 10'000, 8, 7, kMallCost / 2},
        {0, 0, 10'000, 1, 1, kMallCost},
        {4, 4, 10'000, 5, 5, kMallCost},
        {7, 7, 4'800, 8, 8, kMallCost},
        {8, 8, 10'000, 8, 8, 0},
        {9, 8, 10'000, 9, 8, 0},
        {3, 5, 4'799, 3, 5, 0}, // below the cost: nothing
    };
    for (const Case& c : cases) {
        SetUpMall(c.Length0, c.Length1, c.Budget);
        Manager->GrowMalls();
        EXPECT_EQ(LineLength(kLine0X), c.Expected0) << c.Length0 << " " << c.Length1;
        EXPECT_EQ(LineLength(kLine1X), c.Expected1) << c.Length0 << " " << c.Length1;
        EXPECT_EQ(Manager->Agents[0].Budget, c.Budget - c.Spent) << c.Length0 << " " << c.Length1;
        // The new pieces face the line's direction.
        if (c.Expected0 > c.Length0) {
            EXPECT_EQ(World.Grid->Cell(kMallLevel, kLine0X, kLineY + c.Length0).Direction, 1);
        }
        if (c.Expected1 > c.Length1) {
            EXPECT_EQ(World.Grid->Cell(kMallLevel, kLine1X, kLineY + c.Length1).Direction, 3);
        }
    }
    // The current station and agent are put back.
    EXPECT_EQ(Manager->CurrentStation, nullptr);
    EXPECT_EQ(Manager->CurrentAgent, nullptr);
}

TEST_F(DevelopMallsTest, ShorterLineStepsOverOccupiedCells)
{
    // Something else in line 0's way: the shorter line places beyond it.
    SetUpMall(2, 5, 10'000);
    World.PlaceOwner(kMallLevel, kLine0X, kLineY + 2, 5, 20, 0);
    Manager->GrowMalls();
    EXPECT_EQ(World.Grid->Cell(kMallLevel, kLine0X, kLineY + 3).Kind, kKindUndergroundMall);
    EXPECT_EQ(Manager->Agents[0].Budget, 10'000 - kMallCost / 2);

    // Stepped over up to the longer line's length, both lines grow there at
    // the full cost.
    SetUpMall(4, 5, 10'000);
    World.PlaceOwner(kMallLevel, kLine0X, kLineY + 4, 5, 20, 0);
    Manager->GrowMalls();
    EXPECT_EQ(World.Grid->Cell(kMallLevel, kLine0X, kLineY + 5).Kind, kKindUndergroundMall);
    EXPECT_EQ(World.Grid->Cell(kMallLevel, kLine1X, kLineY + 5).Kind, kKindUndergroundMall);
    EXPECT_EQ(Manager->Agents[0].Budget, 10'000 - kMallCost);
}

TEST_F(DevelopMallsTest, OnlyUndergroundStationsWithBudgetGrow)
{
    struct Case {
        int Kind;
        int Budget;
        bool Grows;
    };
    for (const Case& c : {Case{kStationUnderground, 5'000, true}, Case{kStationUnderground, 0, false},
                          Case{kStationGround, 10'000, false}, Case{kStationElevated, 10'000, false}}) {
        SetUpMall(0, 0, c.Budget);
        World.Stations->Records[0].Kind = c.Kind;
        Manager->GrowMalls();
        EXPECT_EQ(LineLength(kLine0X) == 1, c.Grows) << c.Kind << " " << c.Budget;
    }
    // No material within reach: nothing, and nothing paid.
    SetUpMall(3, 5, 10'000);
    for (int i = 0; i < 10; ++i)
        World.Grid->Cell(2, 88 + i, 104) = kEmptyStructCell;
    World.UpdateAllColumns();
    Manager->GrowMalls();
    EXPECT_EQ(LineLength(kLine0X), 3);
    EXPECT_EQ(Manager->Agents[0].Budget, 10'000);

    // Under ground only: a line end whose ground is not above the mall level
    // stays empty.
    SetUpMall(0, 0, 10'000);
    SetGroundLevel(kLine0X, kLineY, kMallLevel);
    Manager->GrowMalls();
    EXPECT_EQ(LineLength(kLine0X), 0);
    EXPECT_EQ(LineLength(kLine1X), 0);
    EXPECT_EQ(Manager->Agents[0].Budget, 10'000);
}
