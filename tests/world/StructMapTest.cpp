/*
 * Checks the grid of structure cells and the queries on it: which owner a covered cell belongs to,
 * how high a column reaches, who owns a cell, where the level crossings are and what a level cut
 * hides. The tests write cells straight into the grid through StructureWorld, so the range of
 * levels kept for each column goes stale until UpdateColumnLevelRange or UpdateAllColumns is
 * called. Queries that depend on that range come after such a call. Company flags are kept apart
 * from the grid, in the global g_CellFlagTable.
 */
#include "world/StructMap.h"

#include "platform/PlatRand.h"
#include "world/StructureFixture.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// StructureWorld.
class StructMapTest : public ::testing::Test {
protected:
    StructureWorld World;
    CStructMap& Grid() { return *World.Grid; }
};

TEST_F(StructMapTest, FreshGridIsEmptyEverywhere)
{
    // Dirties the flags and some of the grid's state first, so that the checks prove the
    // allocation resets them and does not just find them clean.
    std::memset(g_CellFlagTable, 0xFF, sizeof(g_CellFlagTable));
    Grid().RailTool.State = 1;
    Grid().Busy = 1;
    Grid().SceneObjectCount = 7;
    ASSERT_TRUE(AllocateStructMap(&Grid()));
    for (int level : {0, 7, 15})
        for (int y : {0, 128, 255})
            for (int x : {0, 99, 255}) {
                EXPECT_TRUE(IsEmptyStructCell(Grid().Cell(level, x, y)));
                EXPECT_EQ(GetCellKind(level, x, &Grid(), y), 0);
            }
    // 255 in both bounds marks a column without structures; it cannot be mistaken for a level, as
    // those end at 15. ASSERT stops at the first bad column instead of reporting each one.
    for (int i = 0; i < kStructColumnCount; ++i) {
        ASSERT_EQ(Grid().ColumnRanges[i].Highest, 255);
        ASSERT_EQ(Grid().ColumnRanges[i].Lowest, 255);
        ASSERT_EQ(Grid().CrossingLayer[i], 0);
        ASSERT_EQ(g_CellFlagTable[i], 0);
    }
    EXPECT_EQ(Grid().RailTool.State, 0);
    EXPECT_EQ(Grid().Busy, 0);
    EXPECT_EQ(Grid().SceneObjectCount, 0);
}

TEST_F(StructMapTest, BuildingMarksItsFootprintAndContinuationCellsFindTheOwner)
{
    // The owner sits at the highest x and y of its footprint: 3 by 2 cells from 10, 20 cover x 8
    // to 10 and y 19 to 20. Each covered cell must answer with the owner's kind, index and
    // direction.
    World.PlaceOwner(2, 10, 20, 24, 0, 3, 3, 2);
    for (int y = 19; y <= 20; ++y)
        for (int x = 8; x <= 10; ++x) {
            EXPECT_EQ(GetCellKind(2, x, &Grid(), y), 24) << x << "," << y;
            EXPECT_EQ(GetCellIndex(2, x, &Grid(), y), 0);
            EXPECT_EQ(GetCellDirection(2, x, &Grid(), y), 3);
        }
    const StructCell& corner = Grid().Cell(2, 8, 19);
    EXPECT_EQ(corner.Kind, kKindContinuation);
    // The offset leads from the cell to its owner and is added: 8 + 2 = 10 and 19 + 1 = 20.
    EXPECT_EQ(corner.OwnerDx, 2);
    EXPECT_EQ(corner.OwnerDy, 1);
    // Only the base level is marked.
    EXPECT_EQ(GetCellKind(3, 8, &Grid(), 19), 0);
    EXPECT_EQ(GetCellKind(2, 7, &Grid(), 19), 0);

    // The three variables are both input and output: they go in as the covered cell and come back
    // as its owner.
    int level = 2, x = 8, y = 19;
    ResolveOwnerCell(&Grid(), &level, &x, &y);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(StructMapTest, YardCellsPointToTheirOwnerOrParent)
{
    // Factory yard: the offset is negated (owner = cell - offset).
    World.PlaceOwner(2, 41, 40, kKindFactory, 1, 2, 2, 1);
    // Offsets keep the sign in the top bit and the size in the rest, so 0x81 is -1 and not the
    // -127 of a signed byte. Subtracting gives 40 + 1 = 41 and 42 - 2 = 40, the owner's cell.
    World.PlaceYardCell(2, 40, 42, kKindFactory, 3, 0x81, 0x02);
    EXPECT_EQ(GetCellKind(2, 40, &Grid(), 42), kKindFactory);
    // The yard cell itself was written with index 3; the query answers the owner's index, and the
    // owner's direction below.
    EXPECT_EQ(GetCellIndex(2, 40, &Grid(), 42), 1);
    EXPECT_EQ(GetCellDirection(2, 40, &Grid(), 42), 2);
    int level = 2, x = 40, y = 42;
    ResolveOwnerCell(&Grid(), &level, &x, &y);
    EXPECT_EQ(x, 41);
    EXPECT_EQ(y, 40);

    // Material yard: the offset is added (parent = cell + offset).
    World.PlaceYardCell(2, 60, 60, kKindMaterialYard, 7, 0, 0, 2);
    // 59 + 1 = 60 and 58 + 2 = 60 lead to the cell above, whose own offset of 0, 0 makes it the
    // parent.
    World.PlaceYardCell(2, 59, 58, kKindMaterialYard, 0, 1, 2);
    EXPECT_EQ(GetCellIndex(2, 59, &Grid(), 58), 7);
    level = 2, x = 59, y = 58;
    ResolveOwnerCell(&Grid(), &level, &x, &y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 60);

    // Port yard: negated like the factory's; 0x85 is -5.
    World.PlaceOwner(2, 30, 30, kKindPort, 0, 0, 5, 2);
    // 0x84 is -4, so the owner is at 26 + 4 = 30 and 31 - 1 = 30.
    World.PlaceYardCell(2, 26, 31, kKindPort, 4, 0x84, 0x01);
    EXPECT_EQ(GetCellIndex(2, 26, &Grid(), 31), 0);
    EXPECT_EQ(GetCellKind(2, 26, &Grid(), 31), kKindPort);
}

TEST_F(StructMapTest, ResolveOwnerCellOfAnEmptyCellGivesMinusOne)
{
    int level = 4, x = 3, y = 9;
    ResolveOwnerCell(&Grid(), &level, &x, &y);
    // All three outputs become -1, so the result must be tested before it is used to address a
    // cell.
    EXPECT_EQ(level, -1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(StructMapTest, OwnerOffsetLeavingTheMapAnswersEmpty)
{
    // Never written by placement; a query must still stay inside the grid.
    World.PlaceYardCell(2, 250, 250, kKindContinuation, 1, 10, 0);
    // The first cell leads to x = 250 + 10 = 260 and this one to 1 - 5 = -4, one past each side of
    // the map.
    World.PlaceYardCell(2, 1, 1, kKindMaterialYard, 0, 0x85, 0);
    EXPECT_EQ(GetCellKind(2, 250, &Grid(), 250), 0);
    EXPECT_EQ(GetCellKind(2, 1, &Grid(), 1), 0);
    int level = 2, x = 1, y = 1;
    ResolveOwnerCell(&Grid(), &level, &x, &y);
    EXPECT_EQ(level, -1);
}

TEST_F(StructMapTest, KindClassTable)
{
    struct Case {
        int kind, expected;
    };
    const Case cases[] = {{7, 4},  {8, 4},  {9, 0},  {10, 0}, {11, 0}, {12, 0}, {13, 1}, {24, 1}, {36, 1},
                          {37, 3}, {38, 1}, {39, 3}, {40, 1}, {41, 1}, {42, 1}, {6, 0},  {43, 0}, {0, 0}};
    // The function takes the kind less 7, so kinds 0 and 6 arrive as -7 and -1 and kind 43 as 36,
    // just past the last listed kind. All three must answer 0.
    for (const Case& c : cases)
        EXPECT_EQ(GetStructKindClass(c.kind - 7), c.expected) << "kind " << c.kind;
}

TEST_F(StructMapTest, OwnershipClassSplitsClassOneByTheCompanyFlag)
{
    World.PlaceOwner(2, 10, 20, 24, 0, 0, 3, 2); // class 1
    World.PlaceOwner(2, 30, 30, 37, 0, 0);       // park: class 3
    World.PlaceOwner(2, 31, 30, 11, 0, 0);       // house: class 0
    World.PlaceOwner(2, 32, 30, kKindHighSpeedLine, 1, 0);
    World.PlaceOwner(2, 33, 30, kKindTrack, 32, 0);
    // The flag goes on a column that the building covers but where its owner cell is not, so the
    // two checks below can tell the columns apart.
    g_CellFlagTable[StructColumnOffset(9, 20)] = kCellOwnedFlag;
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 9, 20), 1);
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 10, 20), 2); // the flag of the asked column counts
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 30, 30), 3);
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 31, 30), 0);
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 32, 30), 4);
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 33, 30), 0);
    EXPECT_EQ(GetCellOwnershipClass(&Grid(), 2, 34, 30), 0);
}

TEST_F(StructMapTest, ColumnLevelRangeOfAStackedColumn)
{
    World.PlaceOwner(2, 50, 60, 11, 0, 0);
    World.PlaceOwner(5, 50, 60, kKindTrack, 32, 0);
    UpdateColumnLevelRange(&Grid(), 50, 60);
    EXPECT_EQ(Grid().Range(50, 60).Highest, 5);
    EXPECT_EQ(Grid().Range(50, 60).Lowest, 2);

    // Writing a cell does not touch the column's range, hence the new update after each change.
    // The second round uses the lowest and highest levels, 0 and 15, and shows that 0 is a real
    // level and not a sign of an empty column.
    Grid().Cell(2, 50, 60) = kEmptyStructCell;
    Grid().Cell(5, 50, 60) = kEmptyStructCell;
    World.PlaceOwner(0, 50, 60, 11, 0, 0);
    World.PlaceOwner(15, 50, 60, 11, 0, 0);
    UpdateColumnLevelRange(&Grid(), 50, 60);
    EXPECT_EQ(Grid().Range(50, 60).Highest, 15);
    EXPECT_EQ(Grid().Range(50, 60).Lowest, 0);

    Grid().Cell(0, 50, 60) = kEmptyStructCell;
    Grid().Cell(15, 50, 60) = kEmptyStructCell;
    UpdateColumnLevelRange(&Grid(), 50, 60);
    EXPECT_EQ(Grid().Range(50, 60).Highest, 255);
    EXPECT_EQ(Grid().Range(50, 60).Lowest, 255);
}

TEST_F(StructMapTest, CrossingFlagFollowsTheCrossingParts)
{
    World.PlaceOwner(2, 10, 10, kKindTrack, 53, 0);
    World.PlaceOwner(6, 10, 10, kKindTrack, 32, 0);
    World.PlaceOwner(2, 11, 10, kKindTrack, 55, 0); // not a gate position
    World.PlaceOwner(2, 12, 10, kKindRoad, 52, 0);  // not track
    // The ranges have to be current before the rebuild, because the search for crossing parts
    // depends on them.
    World.UpdateAllColumns();
    RebuildLevelCrossingFlags(&Grid());
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(10, 10)], 1);
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(11, 10)], 0);
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(12, 10)], 0);

    // A given level looks at that level only.
    UpdateCrossingFlag(&Grid(), 10, 10, 6);
    // Level 6 holds track as well, but not a crossing part, so the flag goes out although level 2
    // still has one.
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(10, 10)], 0);
    UpdateCrossingFlag(&Grid(), 10, 10, 2);
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(10, 10)], 1);
    UpdateCrossingFlag(&Grid(), 10, 10, 1); // below the column's range
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(10, 10)], 0);

    // A column emptied since (another map loaded) loses its flag in the
    // rebuild.
    UpdateCrossingFlag(&Grid(), 10, 10, -1);
    // The cells are emptied directly, which leaves range and flag behind. The rebuild therefore
    // has to clear flags in empty columns too, not only set them where it finds a crossing.
    Grid().Cell(2, 10, 10) = kEmptyStructCell;
    Grid().Cell(6, 10, 10) = kEmptyStructCell;
    UpdateColumnLevelRange(&Grid(), 10, 10);
    RebuildLevelCrossingFlags(&Grid());
    EXPECT_EQ(Grid().CrossingLayer[StructColumnOffset(10, 10)], 0);
}

TEST_F(StructMapTest, RemoveTrackPartFromCell)
{
    struct Case {
        uint8_t parts[3];
        int remove;
        uint8_t expected[3];
        bool emptied;
    };
    // A cell holds up to three parts, and 255 marks a free place. Removing one moves the later
    // parts up, so there is no gap: 64, 93, 120 without 64 becomes 93, 120, 255. When the last
    // part goes, the whole cell must become empty and not stay behind as track without parts.
    const Case cases[] = {
        {{64, 93, 255}, 64, {93, 255, 255}, false},
        {{64, 93, 120}, 93, {64, 120, 255}, false},
        {{64, 93, 120}, 120, {64, 93, 255}, false},
        {{64, 93, 120}, 64, {93, 120, 255}, false},
        {{32, 255, 255}, 32, {0, 255, 255}, true},
        {{32, 255, 255}, 37, {32, 255, 255}, false}, // not in the cell
    };
    for (const Case& c : cases) {
        // The first part is kept in the cell's Index, the others in SecondPart and ThirdPart.
        World.PlaceOwner(3, 5, 5, kKindTrack, c.parts[0], 1);
        Grid().Cell(3, 5, 5).SecondPart = c.parts[1];
        Grid().Cell(3, 5, 5).ThirdPart = c.parts[2];
        RemoveTrackPartFromCell(&Grid(), 3, 5, 5, c.remove);
        const StructCell& cell = Grid().Cell(3, 5, 5);
        if (c.emptied) {
            EXPECT_TRUE(IsEmptyStructCell(cell));
            continue;
        }
        EXPECT_EQ(cell.Kind, kKindTrack);
        EXPECT_EQ(cell.Index, c.expected[0]) << "remove " << c.remove;
        EXPECT_EQ(cell.SecondPart, c.expected[1]);
        EXPECT_EQ(cell.ThirdPart, c.expected[2]);
    }
    // An empty cell stays empty.
    RemoveTrackPartFromCell(&Grid(), 3, 6, 5, 0);
    EXPECT_TRUE(IsEmptyStructCell(Grid().Cell(3, 6, 5)));
}

TEST_F(StructMapTest, LevelCutVisibility)
{
    // A structure is shown when its top level is not above the cut. The five-level hotel at level
    // 2 reaches 2 + 5 - 1 = 6, so a cut at 5 hides it and one at 6 shows it. A cut of 16 lies
    // above the highest level and means no cut.
    struct Case {
        int kind, index, cellLevel, ground, cut, shown;
    };
    // House 11/0 is one level high, hotel 15/0 five, the slope part 6/1 two,
    // the port 28/0 and the ski resort 32/0 one and two.
    const Case cases[] = {
        {11, 0, 2, 2, 16, 1},   // no cut
        {11, 0, 2, 2, 2, 1},    // 1 + 2 - 1 <= 2
        {11, 0, 2, 2, 1, 0},
        {15, 0, 2, 2, 5, 0},    // 5 + 2 - 1 > 5
        {15, 0, 2, 2, 6, 1},
        {6, 1, 3, 3, 3, 1},     // slope: 2 + 3 - 2 <= 3
        {6, 1, 3, 3, 2, 0},
        {28, 0, 2, 2, 2, 1},    // port: 1 + 1 <= 2
        {28, 0, 2, 2, 1, 0},
        {40, 0, 1, 2, 5, 0},    // a yard below the ground is hidden unless cut at its level
        {40, 0, 1, 2, 1, 1},
        {10, 0, 1, 2, 16, 0},   // the underground mall likewise, even without a cut
        {6, 32, 1, 2, 5, 1},    // track below the ground is shown
        {32, 0, 1, 3, 5, 1},    // ski resort below the ground: 2 + 3 <= 5
        {32, 0, 1, 3, 4, 0},
    };
    for (const Case& c : cases) {
        // The function judges an owner cell by its kind and index, so a cell built by hand is
        // enough and nothing is placed in the grid.
        StructCell owner = kEmptyStructCell;
        owner.Kind = static_cast<uint8_t>(c.kind);
        owner.Index = static_cast<uint8_t>(c.index);
        EXPECT_EQ(IsCellShownUnderLevelCut(owner, c.cellLevel, c.ground, c.cut), c.shown)
            << c.kind << "/" << c.index << " at " << c.cellLevel << " ground " << c.ground << " cut " << c.cut;
    }
}

TEST_F(StructMapTest, ColumnTopKindAndCompanyFlag)
{
    World.PlaceOwner(2, 10, 20, 24, 0, 0, 3, 2);
    World.PlaceOwner(6, 9, 19, kKindTrack, 32, 0);
    // Brings the column ranges up to date with the cells just written, before the tops are asked
    // for.
    World.UpdateAllColumns();
    EXPECT_EQ(GetColumnTopStructureKind(9, 19), kKindTrack);
    EXPECT_EQ(GetColumnTopStructureKind(8, 19), 24); // through the continuation cell
    EXPECT_EQ(GetColumnTopStructureKind(7, 19), 0);
    // A column off the map answers 0, the same as an empty one.
    EXPECT_EQ(GetColumnTopStructureKind(-1, 19), 0);

    // Two bits are set, and clearing the company flag must leave the other one, so 3 becomes 2.
    g_CellFlagTable[StructColumnOffset(8, 19)] = 3;
    uint8_t* flags = ClearCellOwnedFlag(8, 19);
    ASSERT_EQ(flags, &g_CellFlagTable[StructColumnOffset(8, 19)]);
    EXPECT_EQ(*flags, 2);
    // Off the map there is no flag to point to, so callers must be ready for null.
    EXPECT_EQ(ClearCellOwnedFlag(256, 0), nullptr);
}

} // namespace
