/*
 * Checks how one cell is shaped into a ramp, from the target heights of its four corners through
 * the dry run to the real edit and its undo. CanShapeCellSlope and ShapeCellSlope are tried side
 * by side, since they must agree while the dry run leaves the heights alone. The fixture puts an
 * older step in the undo ring first, so a refusal shows as an untouched count and a completed
 * shaping as a history holding that shaping alone. Corners run 0 at (x, y), 1 at (x + 1, y), 2 at
 * (x + 1, y + 1) and 3 at (x, y + 1).
 */
#include "TerrainEditFixture.h"

#include <vector>

namespace {

struct SlopeTargetCase {
    int Level, Direction;
    int32_t Expected[4];
};

TEST(TerrainSlopeTargetTest, TheRaisedPairFollowsTheDirection)
{
    // A level is four height units: the low pair stands at 4 * level and the raised pair one level
    // above it, so level 3 gives 12 and 16. The limit is applied before the heights are worked
    // out, so level 15 gives the 44 and 48 of level 11.
    const SlopeTargetCase cases[] = {
        {3, 0, {16, 16, 12, 12}}, // the edge at y
        {3, 1, {16, 12, 12, 16}}, // the edge at x
        {3, 2, {12, 12, 16, 16}}, // the edge at y + 1
        {3, 3, {12, 16, 16, 12}}, // the edge at x + 1
        {0, 0, {4, 4, 0, 0}},
        {11, 2, {44, 44, 48, 48}},
        {15, 0, {48, 48, 44, 44}}, // the level kept within 0..11
        {-2, 1, {4, 0, 0, 4}},
    };
    for (const SlopeTargetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.Level << " direction " << c.Direction);
        int32_t targets[4] = {};
        SlopeCornerTargets(c.Level, c.Direction, targets);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(targets[k], c.Expected[k]);
    }
}

// A rough hillside over vertices 40..60 (heights 9..11, so every cell there
// is uneven) in flat ground at 8, with one older step in the history.
class TerrainSlopeTest : public TerrainEditTest {
protected:
    void SetUp() override
    {
        TerrainEditTest::SetUp();
        // Neighbours along x differ in the remainder, so no cell inside the patch comes out flat.
        // Vertex (50, 50) has 150 % 3 = 0 and height 9, vertex (51, 50) has 151 % 3 = 1 and height
        // 10.
        for (int vy = 40; vy <= 60; ++vy)
            for (int vx = 40; vx <= 60; ++vx)
                Map.Grid.Height(vx, vy) = static_cast<uint8_t>(9 + (vx + 2 * vy) % 3);
        // The heights were written straight into the grid, so the values kept per cell, such as
        // Uneven, have to be worked out again before a filter reads them.
        CMapData::RecalcAllCells(Map.Grid);
        PointAt(200, 200);
        RaiseTerrain();
        ASSERT_EQ(Map.UndoRing.Count(), 1);
    }

    int Corner(int k) const { return Map.Grid.CornerHeight(50, 50, k); }
};

TEST_F(TerrainSlopeTest, OnFlatGroundTheShapingIsRefusedAndTheHistoryStays)
{
    const std::vector<uint8_t> before = Map.Grid.Heights;
    for (int direction = 0; direction < 4; ++direction) {
        EXPECT_EQ(CanShapeCellSlope(10, 10, 2, direction), 0);
        EXPECT_EQ(ShapeCellSlope(10, 10, 2, direction), 0);
    }
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_EQ(Map.UndoRing.Count(), 1);
    EXPECT_TRUE(Map.CanUndo());
    EXPECT_TRUE(Map.SelectedVertices.empty());
    EXPECT_EQ(Map.EditFilter, nullptr);
}

TEST_F(TerrainSlopeTest, ArgumentsOffTheMapOrOutOfRangeAreRefused)
{
    const std::vector<uint8_t> before = Map.Grid.Heights;
    // Cells run 0..255 on both axes and directions 0..3; each row breaks one bound by a single
    // unit.
    const int bad[][3] = {{-1, 50, 0}, {50, -1, 0}, {256, 50, 0}, {50, 256, 0}, {50, 50, -1}, {50, 50, 4}};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::Message() << b[0] << "," << b[1] << " direction " << b[2]);
        EXPECT_EQ(CanShapeCellSlope(b[0], b[1], 2, b[2]), 0);
        EXPECT_EQ(ShapeCellSlope(b[0], b[1], 2, b[2]), 0);
    }
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_EQ(Map.UndoRing.Count(), 1);
    // A refused cell leaves the selection as the last tool left it.
    const std::set<CVertexPosition> selected = Map.SelectedVertices;
    int32_t targets[4] = {8, 8, 8, 8};
    EXPECT_EQ(SelectCellCornersWithTargets(-1, 3, targets), 0);
    EXPECT_EQ(SelectCellCornersWithTargets(3, -1, targets), 0);
    // Equality of vertex positions leaves out Target, so this compares which corners are selected,
    // not their target heights.
    EXPECT_EQ(Map.SelectedVertices, selected);
    EXPECT_EQ(SelectCellCornersWithTargets(3, 4, targets), 4);
    EXPECT_EQ(Map.SelectedVertices.begin()->Target, 8);
}

TEST_F(TerrainSlopeTest, OnAHillsideTheCellBecomesARampWithOneUndoStep)
{
    const int old[4] = {Corner(0), Corner(1), Corner(2), Corner(3)};
    ASSERT_EQ(old[0], 9);
    ASSERT_EQ(old[1], 10);
    ASSERT_EQ(old[2], 9);
    ASSERT_EQ(old[3], 11);
    const std::vector<uint8_t> before = Map.Grid.Heights;
    // Level 2 facing 0 asks for 12, 12, 8, 8, so from 9, 10, 9, 11 two corners rise and two sink
    // in the same edit.
    EXPECT_EQ(CanShapeCellSlope(50, 50, 2, 0), 1);
    EXPECT_EQ(Map.Grid.Heights, before); // a dry run

    EXPECT_EQ(ShapeCellSlope(50, 50, 2, 0), 1);
    EXPECT_EQ(Corner(0), 12);
    EXPECT_EQ(Corner(1), 12);
    EXPECT_EQ(Corner(2), 8);
    EXPECT_EQ(Corner(3), 8);
    EXPECT_EQ(ChangedSince(before).size(), 4u);
    // The history is the shaping alone.
    EXPECT_EQ(Map.UndoRing.Count(), 1);
    EXPECT_EQ(Map.UndoRing.UndoEntry()->Tag, 4);
    EXPECT_TRUE(Map.SelectedVertices.empty());
    EXPECT_EQ(Map.EditFilter, nullptr);
    EXPECT_EQ(Map.Grid.Cell(50, 50).Level, 2);

    Map.Undo();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Corner(k), old[k]);
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_FALSE(Map.CanUndo());
}

TEST_F(TerrainSlopeTest, ARampAlreadyInPlaceChangesNothingAndKeepsTheHistory)
{
    // This shaping replaces the fixture's step, and the raise after it brings the count to 2. If
    // the repeated call counted as a change, the history would shrink to 1 again.
    ASSERT_EQ(ShapeCellSlope(50, 50, 2, 3), 1);
    PointAt(150, 150);
    RaiseTerrain();
    ASSERT_EQ(Map.UndoRing.Count(), 2);
    const std::vector<uint8_t> before = Map.Grid.Heights;
    EXPECT_EQ(ShapeCellSlope(50, 50, 2, 3), 1);
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_EQ(Map.UndoRing.Count(), 2);
}

TEST_F(TerrainSlopeTest, APortalNextToTheCellRefusesAndPutsBackTheCornersAlreadyMoved)
{
    // Track piece 121 on cell (51, 49) locks corner 1 of cell (50, 50);
    // corners 0 and 3 come first in key order and move before it.
    World.PlaceOwner(Map.Grid.Cell(51, 49).Level, 51, 49, kKindTrack, 121, 0);
    const std::vector<uint8_t> before = Map.Grid.Heights;
    EXPECT_EQ(CanShapeCellSlope(50, 50, 2, 0), 0);
    EXPECT_EQ(ShapeCellSlope(50, 50, 2, 0), 0);
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_EQ(Map.UndoRing.Count(), 1);
    // Other track on the same cell does not lock it.
    World.PlaceOwner(Map.Grid.Cell(51, 49).Level, 51, 49, kKindTrack, 1, 0);
    EXPECT_EQ(CanShapeCellSlope(50, 50, 2, 0), 1);
}

struct CellFilterCase {
    const char* Name;
    int K, Direction, Height, Uneven;
    int Expected;
};

TEST_F(TerrainSlopeTest, TheShapingFilterRefusesLowFlatAndPortalCells)
{
    // K is the place of the cell among those around the vertex, 0 being the shaped cell's turn
    // here. Only that cell has the height bound: at 8 it may still be lowered but not raised. A
    // flat cell is refused at either K.
    const CellFilterCase cases[] = {
        {"own cell below 8", 0, 1, 7, 1, 0},
        {"own cell at 8, raising", 0, 0, 8, 1, 0},
        {"own cell at 8, lowering", 0, 1, 8, 1, 1},
        {"own cell above 8", 0, 0, 9, 1, 1},
        {"another cell below 8", 2, 0, 5, 1, 1},
        {"a flat cell", 1, 0, 12, 0, 0},
        {"a flat own cell", 0, 1, 12, 0, 0},
    };
    for (const CellFilterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A copy, so setting Uneven for a case does not alter the map.
        TerrainCell cell = Map.Grid.Cell(45, 45);
        cell.Uneven = static_cast<uint8_t>(c.Uneven);
        EXPECT_EQ(TerrainEditCellFilter(c.K, 45, 45, cell, Key(45, 45), c.Direction, c.Height, 0), c.Expected);
    }
}

} // namespace
