/*
 * Exercises both lists of g_AffectedCells: the main list, which turns an added position into the
 * structure that owns it, and the second list, which stores its arguments as given. The tests put
 * structures or flat ground into the fixture's grid, add positions singly or through the Collect
 * functions, and read the entries and counts straight from the global. AddAffectedCell accumulates
 * until ClearAffectedCells is called, while CollectAffectedCellsAtLevel replaces what the list
 * held.
 */
#include "world/AffectedCells.h"

#include "StructureWorldFixture.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using AffectedCellsTest = StructureWorldTest;

// Keeps the list's own order, so comparing the result checks the order of the visit as well as
// which cells were taken.
std::vector<std::pair<int, int>> AffectedTestPositions()
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < g_AffectedCells.MainCount; ++i)
        out.emplace_back(g_AffectedCells.Main[i].X, g_AffectedCells.Main[i].Y);
    return out;
}

TEST_F(AffectedCellsTest, AStructureIsListedOnceByItsOwnerCell)
{
    // The hotel covers x 99..100 and y 99..100 and is owned by its highest corner, (100, 100). All
    // four positions added below must lead to that one entry.
    PlaceStructure(Grid.get(), 15, 0, 0, 100, 100, 2); // 2 x 2 hotel
    AddAffectedCell(99, 99, 2);
    AddAffectedCell(100, 99, 2);
    AddAffectedCell(99, 100, 2);
    AddAffectedCell(100, 100, 2);
    ASSERT_EQ(g_AffectedCells.MainCount, 1);
    const AffectedCellEntry& e = g_AffectedCells.Main[0];
    EXPECT_EQ(e.Active, 1);
    EXPECT_EQ(e.Kind, 15);
    EXPECT_EQ(e.Index, 0);
    EXPECT_EQ(e.X, 100);
    EXPECT_EQ(e.Y, 100);
    EXPECT_EQ(e.Level, 2);
    EXPECT_EQ(g_AffectedCells.Main[1].Active, 0);

    // The same position on another level is another entry.
    AddAffectedCell(100, 100, 3);
    EXPECT_EQ(g_AffectedCells.MainCount, 2);
}

TEST_F(AffectedCellsTest, EmptyCellsAndYardSizeCodes)
{
    AddAffectedCell(7, 9, 4);
    ASSERT_EQ(g_AffectedCells.MainCount, 1);
    EXPECT_EQ(g_AffectedCells.Main[0].Kind, 0);
    EXPECT_EQ(g_AffectedCells.Main[0].X, 7);
    EXPECT_EQ(g_AffectedCells.Main[0].Y, 9);
    EXPECT_EQ(g_AffectedCells.Main[0].Level, 4);

    // Yards of 2 x 2, 3 x 3 and 4 x 4 cells and a single cell: each listed
    // at its corner with its size code.
    struct Yard {
        int size;
        uint8_t state;
        int corner;
        int code;
    };
    // The corners lie 20 cells apart so that the yards cannot overlap. The state byte goes on the
    // corner cell alone.
    const Yard yards[] = {{2, 0x02, 20, 13}, {3, 0x04, 40, 14}, {4, 0x08, 60, 15}, {1, 0x00, 80, 0}};
    for (const Yard& y : yards) {
        // The last two arguments give each cell's distance back from the corner: size 3 at corner
        // 40 fills x 38..40 and y 48..50.
        for (int r = 0; r < y.size; ++r)
            for (int c = 0; c < y.size; ++c)
                PlaceStructure(Grid.get(), 40, 3, 0, y.corner - c, 50 - r, 2, c, r);
        At(2, y.corner, 50).State = y.state;
    }
    for (const Yard& y : yards) {
        ClearAffectedCells();
        // Asks at the cell farthest from the corner: for size 4 that is (57, 47), which must be
        // listed as (60, 50). For size 1 it is the corner itself.
        AddAffectedCell(y.corner - y.size + 1, 50 - y.size + 1, 2);
        ASSERT_EQ(g_AffectedCells.MainCount, 1) << y.size;
        EXPECT_EQ(g_AffectedCells.Main[0].Kind, 40) << y.size;
        EXPECT_EQ(g_AffectedCells.Main[0].Index, y.code) << y.size;
        EXPECT_EQ(g_AffectedCells.Main[0].X, y.corner) << y.size;
        EXPECT_EQ(g_AffectedCells.Main[0].Y, 50) << y.size;
    }
}

TEST_F(AffectedCellsTest, TheMainListHoldsAtMost2500Structures)
{
    int added = 0;
    // Both loops test the count, so filling ends at exactly 2501 distinct empty cells, one more
    // than fits. The last one kept is number 2499 at (39, 41); (40, 41) is dropped.
    for (int y = 0; y < 60 && added < 2501; ++y)
        for (int x = 0; x < 60 && added < 2501; ++x, ++added)
            AddAffectedCell(x, y, 2);
    ASSERT_EQ(added, 2501);
    EXPECT_EQ(g_AffectedCells.MainCount, AffectedCellList::kMainCapacity);
    const AffectedCellEntry& last = g_AffectedCells.Main[AffectedCellList::kMainCapacity - 1];
    EXPECT_EQ(last.Active, 1);
    EXPECT_EQ(last.X, (2499 % 60));
    EXPECT_EQ(last.Y, (2499 / 60));

    // Set by hand so that the check below can show that clearing resets this flag along with the
    // entries.
    g_AffectedCells.PlacementFailed = 1;
    ClearAffectedCells();
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
    EXPECT_EQ(g_AffectedCells.Main[0].Active, 0);
    EXPECT_EQ(g_AffectedCells.Main[2499].Active, 0);
}

TEST_F(AffectedCellsTest, TheSecondListDropsDuplicatesAndStopsAt520)
{
    AddSecondAffectedCell(6, 32, 7, 10, 11, 3, 9);
    // The first entry wins: index 32 and the extras 7 and 9 must survive this call, which differs
    // in all three.
    AddSecondAffectedCell(6, 37, 0, 10, 11, 3, 0); // same position
    ASSERT_EQ(g_AffectedCells.SecondCount, 1);
    const SecondAffectedCellEntry& e = g_AffectedCells.Second[0];
    EXPECT_EQ(e.Active, 1);
    EXPECT_EQ(e.Kind, 6);
    EXPECT_EQ(e.Index, 32);
    EXPECT_EQ(e.Extra1, 7);
    EXPECT_EQ(e.X, 10);
    EXPECT_EQ(e.Y, 11);
    EXPECT_EQ(e.Level, 3);
    EXPECT_EQ(e.Extra2, 9);

    // Wrapping x at 256 keeps all 600 positions distinct, the last being (87, 2), so the capacity
    // stops the list and not the check for duplicates. The entry already held takes one of the
    // places.
    for (int i = 0; i < 600; ++i)
        AddSecondAffectedCell(6, 32, 0, i % 256, i / 256, 4, 0);
    EXPECT_EQ(g_AffectedCells.SecondCount, AffectedCellList::kSecondCapacity);
    ClearSecondAffectedCells();
    EXPECT_EQ(g_AffectedCells.SecondCount, 0);
    EXPECT_EQ(g_AffectedCells.Second[0].Active, 0);
}

TEST_F(AffectedCellsTest, CollectVisitsTheRectangleXOuterYInner)
{
    // Four height units make one level, so 12 is level 3; the ground around it is level 2. Cell
    // (9, 19) comes fifth in the visit, hence entry 4 below.
    SetFlat(9, 19, 12); // level 3 there
    CollectAffectedCellsOnGround(10, 20, 8, 18);
    const std::vector<std::pair<int, int>> expected = {{8, 18},  {8, 19},  {8, 20},  {9, 18}, {9, 19},
                                                        {9, 20},  {10, 18}, {10, 19}, {10, 20}};
    EXPECT_EQ(AffectedTestPositions(), expected);
    EXPECT_EQ(g_AffectedCells.Main[4].Level, 3);
    EXPECT_EQ(g_AffectedCells.Main[0].Level, 2);

    // The same rectangle with its corners in ascending order gives the same sequence. The given
    // level replaces the ground's, even at (9, 19).
    CollectAffectedCellsAtLevel(8, 18, 10, 20, 6);
    EXPECT_EQ(AffectedTestPositions(), expected);
    for (int i = 0; i < g_AffectedCells.MainCount; ++i)
        EXPECT_EQ(g_AffectedCells.Main[i].Level, 6);
}

TEST_F(AffectedCellsTest, CollectSkipsCellsOffTheMap)
{
    // Of x -3..1 and y -2..1 only 0..1 is on the map in each direction, which leaves 2 x 2 cells.
    CollectAffectedCellsOnGround(-3, -2, 1, 1);
    EXPECT_EQ(g_AffectedCells.MainCount, 4);
    CollectAffectedCellsAtLevel(254, 250, 300, 251, 2);
    const std::vector<std::pair<int, int>> expected = {{254, 250}, {254, 251}, {255, 250}, {255, 251}};
    EXPECT_EQ(AffectedTestPositions(), expected);
    CollectAffectedCellsAtLevel(-10, -10, -1, -1, 2);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
    // The rectangle is on the map, but level 16 is not accepted, so nothing is listed.
    CollectAffectedCellsAtLevel(0, 0, 3, 3, 16);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
}

} // namespace
