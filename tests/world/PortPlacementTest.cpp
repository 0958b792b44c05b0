#include "world/PortPlacement.h"

#include "WaterSlopeFixture.h"
#include "world/AffectedCells.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/WatersideCells.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int kPortTestPark = 37;
constexpr int kPortTestSchool = 39;
constexpr int kPortTestTallSupport = 56; // the slope column, two levels high

class PortPlacementTest : public WaterSlopeTest {
protected:
    void SetUp() override
    {
        WaterSlopeTest::SetUp();
        RecordDevelopHooks();
    }

    int Check(int direction, int x, int y, int level)
    {
        ClearAffectedCells();
        return PlacePort(Grid.get(), 1, 0, direction, x, y, level);
    }
    int Shore(int direction, int x, int y, int level = 2)
    {
        return CheckPortShore(Grid.get(), direction, 0, x, y, level);
    }
};

TEST_F(PortPlacementTest, LowWaterHasAtMostTwoCornersAtTheGround)
{
    // Open water, the shore cells along the edge, land, and the edge of the
    // map.
    MakeShore(0);
    EXPECT_EQ(IsLowWaterCell(100, 105), 1);
    EXPECT_EQ(IsLowWaterCell(100, 100), 1); // corners 8, 8, 4, 4
    EXPECT_EQ(IsLowWaterCell(100, 99), 0);  // land
    EXPECT_EQ(IsLowWaterCell(-1, 100), 0);
    EXPECT_EQ(IsLowWaterCell(100, 256), 0);
    // A third corner at the ground makes it too shallow.
    SetCorners(100, 100, 8, 8, 8, 4);
    ASSERT_NE(Map->Grid.Cell(100, 100).Flags & kCellShore, 0);
    EXPECT_EQ(IsLowWaterCell(100, 100), 0);
    SetCorners(100, 100, 8, 8, 7, 4);
    EXPECT_EQ(IsLowWaterCell(100, 100), 1);
}

TEST_F(PortPlacementTest, ColumnBlockedByStationTrackLinesParksAndSchool)
{
    struct Case {
        int Kind;
        int Level;
        int Blocked;
    };
    const Case cases[] = {
        {kKindStation, 2, 1},    {kKindTrack, 2, 1},    {kKindHighSpeedLine, 2, 1},
        {kKindMaglevLine, 2, 1}, {kPortTestPark, 2, 1}, {kPortTestSchool, 2, 1},
        {kKindHouse, 2, 0},      {kKindRoad, 2, 0},     {kPortTestSchool, 3, 0}, // above the port's one level
        {kKindTrack, 1, 0},                                                      // below it
    };
    for (const Case& c : cases) {
        PlaceOwner(c.Level, 50, 50, c.Kind, 0, 0);
        EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kKindPort, 0, 50, 50, 2), c.Blocked)
            << "kind " << c.Kind << " at level " << c.Level;
        At(c.Level, 50, 50) = kEmptyStructCell;
    }
    // A continuation cell counts as its owner: the school's far corner.
    PlaceOwner(2, 60, 60, kPortTestSchool, 0, 0, 4, 4);
    EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kKindPort, 0, 57, 57, 2), 1);
    // A two-level type looks at both of its levels.
    PlaceOwner(3, 50, 50, kKindTrack, 0, 0);
    EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kPortTestTallSupport, 0, 50, 50, 2), 1);
    EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kPortTestTallSupport, 1, 50, 50, 2), 0);
    // Off the map or above the grid nothing can stand.
    EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kKindPort, 0, 256, 50, 2), 1);
    EXPECT_EQ(IsColumnFreeForWaterside(Grid.get(), kKindPort, 0, 50, 50, 16), 1);
    EXPECT_EQ(IsColumnFreeForWaterside(nullptr, kKindPort, 0, 50, 50, 2), 1);
}

// Per direction, a port placed at (100, 100) on the shore that faces it:
// where the owner, the water row, the land row and the yard row lie.
struct PortRows {
    int Direction;
    int OwnerX, OwnerY;
    int WaterX0, WaterY0, WaterX1, WaterY1;
    int LandX0, LandY0, LandX1, LandY1;
    int YardX0, YardY0, YardX1, YardY1;
};
constexpr PortRows kPortRows[] = {
    {0, 100, 100, 96, 100, 100, 100, 96, 99, 100, 99, 96, 98, 100, 98},
    {1, 100, 100, 100, 96, 100, 100, 99, 96, 99, 100, 98, 96, 98, 100},
    {2, 100, 99, 96, 98, 100, 98, 96, 99, 100, 99, 96, 100, 100, 100},
    {3, 99, 100, 98, 96, 98, 100, 99, 96, 99, 100, 100, 96, 100, 100},
};

TEST_F(PortPlacementTest, PortOnItsShoreInEveryDirection)
{
    for (const PortRows& p : kPortRows) {
        SCOPED_TRACE(p.Direction);
        MakeShore(p.Direction);
        for (int y = p.WaterY0; y <= p.WaterY1; ++y)
            for (int x = p.WaterX0; x <= p.WaterX1; ++x)
                ASSERT_EQ(IsLowWaterCell(x, y), 1) << x << "," << y;

        EXPECT_EQ(Shore(p.Direction, 100, 100), 1);
        EXPECT_EQ(Check(p.Direction, 100, 100, 2), kPlacementFits);
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
        // Turned the other way the port looks onto land.
        EXPECT_EQ(Shore((p.Direction + 2) & 3, 100, 100), 0);
        EXPECT_EQ(Check((p.Direction + 2) & 3, 100, 100, 2), kPlacementRefused);

        EXPECT_EQ(PlacePort(Grid.get(), 0, 0, p.Direction, 100, 100, 2), 0);
        const StructCell& owner = At(2, p.OwnerX, p.OwnerY);
        EXPECT_EQ(owner.Kind, kKindPort);
        EXPECT_EQ(owner.Index, 0);
        EXPECT_EQ(owner.Direction, p.Direction);
        // The port covers the water row and the land row.
        for (int y = std::min(p.WaterY0, p.LandY0); y <= std::max(p.WaterY1, p.LandY1); ++y)
            for (int x = std::min(p.WaterX0, p.LandX0); x <= std::max(p.WaterX1, p.LandX1); ++x) {
                int level = 2, ox = x, oy = y;
                ResolveOwnerCell(Grid.get(), &level, &ox, &oy);
                EXPECT_EQ(ox, p.OwnerX) << x << "," << y;
                EXPECT_EQ(oy, p.OwnerY) << x << "," << y;
            }
        // Each yard cell is an empty port yard pointing back at the port.
        int yardCells = 0;
        for (int y = p.YardY0; y <= p.YardY1; ++y)
            for (int x = p.YardX0; x <= p.YardX1; ++x) {
                EXPECT_EQ(At(2, x, y).Kind, kKindPort) << x << "," << y;
                EXPECT_EQ(At(2, x, y).Index, 1) << x << "," << y;
                EXPECT_EQ(At(2, x, y).Direction, p.Direction) << x << "," << y;
                int level = 2, ox = x, oy = y;
                ResolveOwnerCell(Grid.get(), &level, &ox, &oy);
                EXPECT_EQ(ox, p.OwnerX);
                EXPECT_EQ(oy, p.OwnerY);
                ++yardCells;
            }
        EXPECT_EQ(yardCells, 5);
        // The port and its yard: 10 + 5 cells, nothing else.
        EXPECT_EQ(CountOccupiedCells(), 15);

        RemoveStructure(Grid.get(), p.OwnerX, p.OwnerY, 2, 1);
        ASSERT_EQ(CountOccupiedCells(), 0);
    }
}

TEST_F(PortPlacementTest, ShoreRefusals)
{
    // Each case spoils one cell of the shore of a port facing 0 at
    // (100, 100): water (96..100, 100), land (96..100, 99).
    const char* const cases[] = {
        "shallow water cell",      "land cell in the water row", "water cell in the land row",
        "sloped land cell",        "land at level 3",            "school on the land row",
        "park on the land row",    "track on the land row",      "station on the land row",
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i]);
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        MakeShore(0);
        ASSERT_EQ(Shore(0, 100, 100), 1);
        switch (i) {
        case 0:
            SetCorners(97, 100, 8, 8, 8, 4);
            break;
        case 1:
            SetCorners(100, 100, 8, 8, 8, 8);
            break;
        case 2:
            SetCorners(96, 99, 4, 4, 8, 8);
            break;
        case 3:
            SetCorners(98, 99, 12, 8, 8, 8);
            break;
        case 4:
            SetCorners(99, 99, 12, 12, 12, 12);
            break;
        case 5:
            PlaceOwner(2, 98, 99, kPortTestSchool, 0, 0);
            break;
        case 6:
            PlaceOwner(2, 96, 99, kPortTestPark, 2, 0);
            break;
        case 7:
            PlaceOwner(2, 100, 99, kKindTrack, 37, 0);
            break;
        default:
            PlaceOwner(2, 97, 99, kKindStation, 19, 0);
            break;
        }
        EXPECT_EQ(Shore(0, 100, 100), 0);
        EXPECT_EQ(Check(0, 100, 100, 2), kPlacementRefused);
        // The placement leaves the grid as it was.
        const int before = CountOccupiedCells();
        EXPECT_EQ(PlacePort(Grid.get(), 0, 0, 0, 100, 100, 2), kPlacementRefused);
        EXPECT_EQ(CountOccupiedCells(), before);
        EXPECT_NE(At(2, 100, 100).Kind, kKindPort);
    }
}

TEST_F(PortPlacementTest, CheckFollowsTheGeneralCheckAndTheLevel)
{
    MakeShore(0);
    // A house on the yard row is cleared first.
    PlaceOwner(2, 98, 98, kKindHouse, 0, 0);
    EXPECT_EQ(Check(0, 100, 100, 2), kPlacementFitsAfterClearing);
    EXPECT_EQ(AffectedCellPositions().count({98, 98, 2}), 1u);
    // A house on the land row is not the general check's concern (it stops
    // at the water row) and does not block the column: it fits.
    At(2, 98, 98) = kEmptyStructCell;
    PlaceOwner(2, 98, 99, kKindHouse, 0, 0);
    EXPECT_EQ(Check(0, 100, 100, 2), kPlacementFits);
    // Any level but 2 is refused, although the shore fits.
    EXPECT_EQ(Shore(0, 100, 100, 3), 1);
    EXPECT_EQ(Check(0, 100, 100, 3), kPlacementRefused);
    EXPECT_EQ(Check(0, 100, 100, 1), kPlacementRefused);
}

TEST_F(PortPlacementTest, PortAtTheMapEdge)
{
    // Water along y = 1, land along y = 0: the shore fits, but the yard row
    // would lie at y = -1.
    for (int vx = 90; vx <= 110; ++vx) {
        SetVertex(vx, 0, kGround);
        SetVertex(vx, 1, kGround);
        for (int vy = 2; vy <= 6; ++vy)
            SetVertex(vx, vy, kBed);
    }
    RecomputeCells(89, 0, 110, 6);
    EXPECT_EQ(Shore(0, 100, 1), 1);
    EXPECT_EQ(Check(0, 100, 1, 2), kPlacementRefused);
    EXPECT_EQ(PlacePort(Grid.get(), 0, 0, 0, 100, 1, 2), kPlacementRefused);
    EXPECT_EQ(CountOccupiedCells(), 0);
    // Shore rows leaving the map are refused without reading outside it.
    EXPECT_EQ(Shore(0, 100, 0), 0);
    EXPECT_EQ(Shore(0, 2, 1), 0);
    EXPECT_EQ(Shore(1, 255, 255), 0);
    EXPECT_EQ(Shore(4, 100, 1), 0);
    EXPECT_EQ(PlacePort(Grid.get(), 1, 0, -1, 100, 1, 2), kPlacementRefused);
}

} // namespace
