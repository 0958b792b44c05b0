#include "world/MarinaPlacement.h"

#include "WaterSlopeFixture.h"
#include "world/AffectedCells.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <tuple>

namespace {

constexpr int kMarinaTestSchool = 39;

// Per direction: where a marina stands on the shore MakeShore(direction)
// shapes (its land row on the last land cells, two rows of water in front)
// and the lowest corner of its block of cells, which ends at the owner.
struct MarinaSpot {
    int Direction;
    int X, Y;
    int X0, Y0;
};
constexpr MarinaSpot kMarinaSpots[] = {
    {0, 100, 101, 99, 99}, // land row y 99, water y 100..101
    {1, 101, 100, 99, 99}, // land row x 99, water x 100..101
    {2, 100, 99, 99, 97},  // land row y 99, water y 97..98
    {3, 99, 100, 97, 99},  // land row x 99, water x 97..98
};

std::set<std::tuple<int, int, int>> MarinaBlock(const MarinaSpot& m, int level)
{
    std::set<std::tuple<int, int, int>> cells;
    for (int y = m.Y0; y <= m.Y; ++y)
        for (int x = m.X0; x <= m.X; ++x)
            cells.insert({x, y, level});
    return cells;
}

using MarinaPlacementTest = WaterSlopeTest;

TEST_F(MarinaPlacementTest, FitsAtLevelTwoAndListsItsBlock)
{
    for (const MarinaSpot& m : kMarinaSpots) {
        SCOPED_TRACE(m.Direction);
        MakeShore(m.Direction);
        ClearAffectedCells();
        EXPECT_EQ(CheckMarinaPlacement(m.Direction, m.X, m.Y, 2), 1);
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
        EXPECT_EQ(AffectedCellPositions(), MarinaBlock(m, 2));
        EXPECT_EQ(MarinaBlock(m, 2).size(), 6u);

        // At level 3 every cell passes and is listed, but the marina is not
        // built there; the failed flag stays down.
        ClearAffectedCells();
        EXPECT_EQ(CheckMarinaPlacement(m.Direction, m.X, m.Y, 3), 0);
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
        EXPECT_EQ(AffectedCellPositions(), MarinaBlock(m, 3));

        // Turned the other way it looks onto land.
        ClearAffectedCells();
        EXPECT_EQ(CheckMarinaPlacement((m.Direction + 2) & 3, m.X, m.Y, 2), 0);
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
        EXPECT_EQ(g_AffectedCells.MainCount, 0);
    }
}

TEST_F(MarinaPlacementTest, RefusedCellsRaiseTheFailedFlag)
{
    // Each case spoils one cell of the marina facing 0 at (100, 101): land
    // (99..100, 99), water (99..100, 100..101).
    const char* const cases[] = {"shallow water", "land in the water", "sloped land", "land at level 3",
                                 "school on the land row", "track on the land row", "house on the land row"};
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i]);
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        MakeShore(0);
        int expected = 0;
        switch (i) {
        case 0:
            SetCorners(99, 101, 4, 8, 8, 8);
            break;
        case 1:
            SetCorners(100, 101, 8, 8, 8, 8);
            break;
        case 2:
            SetCorners(99, 99, 12, 8, 8, 8);
            break;
        case 3:
            SetCorners(100, 99, 12, 12, 12, 12);
            break;
        case 4:
            PlaceOwner(2, 99, 99, kMarinaTestSchool, 0, 0);
            break;
        case 5:
            PlaceOwner(2, 100, 99, kKindTrack, 37, 0);
            break;
        default:
            // A house does not block the column.
            PlaceOwner(2, 100, 99, kKindHouse, 0, 0);
            expected = 1;
            break;
        }
        ClearAffectedCells();
        EXPECT_EQ(CheckMarinaPlacement(0, 100, 101, 2), expected);
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 1 - expected);
        EXPECT_EQ(g_AffectedCells.MainCount, expected != 0 ? 6 : 0);
    }
}

TEST_F(MarinaPlacementTest, OffTheMapOrWithoutAWorld)
{
    ClearAffectedCells();
    EXPECT_EQ(CheckMarinaPlacement(0, 1, 1, 2), 0);
    EXPECT_EQ(CheckMarinaPlacement(1, 255, 300, 2), 0);
    EXPECT_EQ(CheckMarinaPlacement(5, 100, 100, 2), 0);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);

    MakeShore(0);
    CStructMap* grid = g_pStructMap;
    g_pStructMap = nullptr;
    ClearAffectedCells();
    EXPECT_EQ(CheckMarinaPlacement(0, 100, 101, 2), 0);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
    g_pStructMap = grid;
}

} // namespace
