#include "construction/SkiSlopePlacement.h"

#include "world/WaterSlopeFixture.h"
#include "world/AffectedCells.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

constexpr int kSkiTestPark = 37;
constexpr int kSkiTestHouse = 11;

using SkiSlopePlacementTest = WaterSlopeTest;

TEST_F(SkiSlopePlacementTest, OneLevelSlopeCellsByCorners)
{
    struct Case {
        int H0, H1, H2, H3;
        int Direction;
        int Level;
        int Expected;
    };
    const Case cases[] = {
        {12, 12, 8, 8, 0, 2, 1},   // rises towards y - 1
        {8, 8, 12, 12, 2, 2, 1},   // towards y + 1
        {12, 8, 8, 12, 1, 2, 1},   // towards x - 1
        {8, 12, 12, 8, 3, 2, 1},   // towards x + 1
        {16, 16, 12, 12, 0, 3, 1}, // one level higher
        {12, 12, 8, 8, 2, 2, 0},   // the other way
        {12, 12, 8, 8, 1, 2, 0},
        {12, 12, 8, 8, 0, 3, 0},   // low side at level 2, not 3
        {12, 12, 8, 8, 0, -1, 0},
        {16, 16, 8, 8, 0, 2, 0},   // two levels in one cell
        {14, 14, 10, 10, 0, 2, 0}, // not at whole levels
        {12, 12, 12, 8, 0, 2, 0},  // one corner off: no straight slope
        {12, 8, 12, 8, 0, 2, 0},   // a ridge
        {8, 8, 8, 8, 0, 2, 0},     // flat
        {8, 8, 4, 4, 0, 1, 0},     // shore
    };
    for (const Case& c : cases) {
        SetCorners(50, 50, c.H0, c.H1, c.H2, c.H3);
        EXPECT_EQ(IsOneLevelSlopeCell(50, 50, c.Direction, c.Level), c.Expected)
            << c.H0 << " " << c.H1 << " " << c.H2 << " " << c.H3 << " facing " << c.Direction << " at "
            << c.Level;
    }
    // Where rail may not stand (a park on the slope) no resort goes either.
    SetCorners(50, 50, 12, 12, 8, 8);
    PlaceOwner(2, 50, 50, kSkiTestPark, 2, 0);
    EXPECT_EQ(IsOneLevelSlopeCell(50, 50, 0, 2), 0);
    EXPECT_EQ(IsOneLevelSlopeCell(-1, 50, 0, 2), 0);
    EXPECT_EQ(IsOneLevelSlopeCell(50, 256, 0, 2), 0);
}

// The second cell of a resort facing `direction` at (x, y).
std::tuple<int, int> SkiSecond(int direction, int x, int y)
{
    return (direction & 1) != 0 ? std::tuple<int, int>{x - 1, y} : std::tuple<int, int>{x, y - 1};
}

TEST_F(SkiSlopePlacementTest, TwoStepsInEveryDirection)
{
    for (int direction = 0; direction < 4; ++direction)
        for (int level = 2; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << "facing " << direction << " at " << level);
            const int x = 60 + direction * 10;
            const int y = 60 + level * 10;
            MakeSkiRamp(direction, x, y, level);
            const auto [sx, sy] = SkiSecond(direction, x, y);

            ClearAffectedCells();
            EXPECT_EQ(CheckSkiSlope(direction, x, y, level), 1);
            EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
            const std::set<std::tuple<int, int, int>> listed{{x, y, level}, {sx, sy, level + 1}};
            EXPECT_EQ(AffectedCellPositions(), listed);

            // The same ramp does not suit another direction or level.
            ClearAffectedCells();
            EXPECT_EQ(CheckSkiSlope((direction + 2) & 3, x, y, level), 0);
            EXPECT_EQ(CheckSkiSlope(direction, x, y, level + 1), 0);
            EXPECT_EQ(CheckSkiSlope(direction, x, y, level - 1), 0);
            EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
            EXPECT_EQ(g_AffectedCells.MainCount, 0);
        }
}

TEST_F(SkiSlopePlacementTest, CellsAroundTheSlopeMustBeFreeForRail)
{
    // A resort facing 0 at (80, 90, 2): slopes (80, 90) and (80, 89); rail
    // must be free at (80, 90, 3), (80, 89, 2) and (80, 89, 4).
    struct Case {
        int X, Y, Level;
        int Kind, Index;
        int Expected;
    };
    const Case cases[] = {
        {80, 90, 3, kKindTrack, 37, 0},
        {80, 89, 2, kKindTrack, 37, 0},
        {80, 89, 4, kKindTrack, 37, 0},
        {80, 89, 3, kKindTrack, 37, 0},  // on the upper slope itself
        {80, 90, 2, kSkiTestPark, 2, 0}, // a park at the foot
        {80, 90, 4, kKindTrack, 37, 1},  // above the resort
        {80, 88, 4, kKindTrack, 37, 1},  // beside it
        {80, 90, 3, kSkiTestHouse, 0, 1},
        {80, 90, 3, kKindStation, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        MakeSkiRamp(0, 80, 90, 2);
        PlaceOwner(c.Level, c.X, c.Y, c.Kind, c.Index, 0);
        ClearAffectedCells();
        EXPECT_EQ(CheckSkiSlope(0, 80, 90, 2), c.Expected) << c.X << "," << c.Y << "," << c.Level;
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 1 - c.Expected);
    }
}

TEST_F(SkiSlopePlacementTest, RefusedOutsideTheGrid)
{
    ClearAffectedCells();
    EXPECT_EQ(CheckSkiSlope(0, 0, 0, 2), 0);     // the second cell is off the map
    EXPECT_EQ(CheckSkiSlope(1, 0, 50, 2), 0);
    EXPECT_EQ(CheckSkiSlope(0, 50, 50, -1), 0);
    EXPECT_EQ(CheckSkiSlope(0, 50, 50, 15), 0);  // its second level is above the grid
    EXPECT_EQ(CheckSkiSlope(-1, 50, 50, 2), 0);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
}

} // namespace
