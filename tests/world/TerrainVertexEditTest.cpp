/*
 * Covers the parts a terrain edit is built from: vertex keys, the selection, the dirty rectangle,
 * the lock check and one step of height propagation. A key holds twice the vertex coordinates, and
 * the selection is an ordered set of such keys. The lock check asks the cells around a vertex,
 * both through the edit filter and through their EditLock byte, and propagation gives up when it
 * meets a locked vertex. Propagation works on WorkHeights, which the tests fill from the live
 * heights first, so a failed step leaves the grid as it was.
 */
#include "TerrainEditFixture.h"

#include <climits>
#include <vector>

namespace {

struct VertexKeyCase {
    int X, Y, Corner;      // cell and corner
    int KeyX, KeyY;        // its key
    int BackCell, BackCorner, BackIndex; // what the key converts back to
};

TEST(TerrainVertexKeyTest, CornersAndKeysConvertBothWays)
{
    // Cell (3, 5) corner 1 is vertex (4, 5), hence key (8, 10). On the way back an inner vertex
    // becomes corner 0 of the cell at the same coordinates. At x = 256 or y = 256 there is no such
    // cell, so the last column answers with corner 1, the last row with corner 3, and the very
    // last vertex with corner 2. Cells are numbered in rows of 256, vertices in rows of 257.
    const VertexKeyCase cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {3, 5, 1, 8, 10, 5 * 256 + 4, 0, 5 * 257 + 4},        // an inner key names its own cell's corner 0
        {3, 5, 2, 8, 12, 6 * 256 + 4, 0, 6 * 257 + 4},
        {255, 255, 2, 512, 512, 65535, 2, 66048},             // the last vertex
        {255, 5, 1, 512, 10, 5 * 256 + 255, 1, 5 * 257 + 256}, // right border
        {5, 255, 3, 10, 512, 255 * 256 + 5, 3, 256 * 257 + 5}, // bottom border
        {255, 0, 2, 512, 2, 1 * 256 + 255, 1, 1 * 257 + 256},
    };
    for (const VertexKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.X << "," << c.Y << " corner " << c.Corner);
        const CVertexPosition key = CMapData::CornerToVertexKey(c.Y * kMapCells + c.X, c.Corner);
        EXPECT_EQ(key.X, c.KeyX);
        EXPECT_EQ(key.Y, c.KeyY);
        int cell = -1, corner = -1, index = -1;
        CMapData::VertexKeyToCorner(key, &cell, &corner, &index);
        EXPECT_EQ(cell, c.BackCell);
        EXPECT_EQ(corner, c.BackCorner);
        EXPECT_EQ(index, c.BackIndex);
    }
}

TEST(TerrainVertexKeyTest, KeysOrderByXThenYAndNeverCollide)
{
    // Under a packing of 64 x + y these pairs were one key.
    const std::pair<CVertexPosition, CVertexPosition> formerlyEqual[] = {
        {CVertexPosition(2, 0), CVertexPosition(0, 128)},
        {CVertexPosition(4, 10), CVertexPosition(2, 138)},
        {CVertexPosition(10, 0), CVertexPosition(8, 128)},
    };
    // For the first pair, 64 * 2 + 0 and 64 * 0 + 128 are both 128. Comparing x before y keeps
    // them apart, and the second of each pair sorts first because its x is smaller.
    for (const auto& [a, b] : formerlyEqual) {
        EXPECT_FALSE(a == b);
        EXPECT_TRUE(b < a);
        EXPECT_FALSE(a < b);
        std::set<CVertexPosition> set{a, b};
        EXPECT_EQ(set.size(), 2u);
    }
    EXPECT_TRUE(CVertexPosition(0, 512) < CVertexPosition(2, 0));
    EXPECT_TRUE(CVertexPosition(4, 2) < CVertexPosition(4, 6));
    // The target is no part of the key.
    EXPECT_TRUE(CVertexPosition(4, 6, 12) == CVertexPosition(4, 6, 40));
}

TEST_F(TerrainEditTest, SelectionModesAddToggleAndReplace)
{
    Map.SelectVertex(Key(1, 1), 0);
    Map.SelectVertex(Key(2, 1), kSelectAdd);
    // Adding a vertex twice has no further effect, unlike toggling it.
    Map.SelectVertex(Key(2, 1), kSelectAdd);
    EXPECT_EQ(Map.SelectedVertices.size(), 2u);

    const std::set<CVertexPosition> before = Map.SelectedVertices;
    Map.SelectVertex(Key(3, 3), kSelectToggle);
    Map.SelectVertex(Key(3, 3), kSelectToggle);
    EXPECT_EQ(Map.SelectedVertices, before);
    Map.SelectVertex(Key(1, 1), kSelectToggle);
    EXPECT_EQ(Map.SelectedVertices.count(Key(1, 1)), 0u);

    Map.SelectVertex(Key(7, 7), 1); // any other mode replaces
    ASSERT_EQ(Map.SelectedVertices.size(), 1u);
    EXPECT_TRUE(*Map.SelectedVertices.begin() == Key(7, 7));

    // Each vertex is toggled by itself: (7, 7) was selected and goes, the other two come in.
    SelectVertexList(Map, {Key(1, 2), Key(1, 3), Key(7, 7)}, kSelectToggle);
    EXPECT_EQ(Map.SelectedVertices.size(), 2u);
    EXPECT_EQ(Map.SelectedVertices.count(Key(7, 7)), 0u);
    // The replacement happens once for the whole list; if each vertex replaced the selection in
    // turn, only (9, 10) would be left.
    SelectVertexList(Map, {Key(9, 9), Key(9, 10)}, 0);
    EXPECT_EQ(Map.SelectedVertices, (std::set<CVertexPosition>{Key(9, 9), Key(9, 10)}));
    Map.ClearSelectedVertices();
    EXPECT_TRUE(Map.SelectedVertices.empty());
}

struct DirtyCase {
    int X, Y, Corner;
    int Rect[4];
};

TEST_F(TerrainEditTest, TheDirtyRectangleTakesTheCellsAroundACornerOnTheMap)
{
    // The rectangle is lowest x, lowest y, highest x, highest y, counted in cells with both ends
    // included. Corner 1 of cell (10, 10) is vertex (11, 10), whose cells span x 10..11 and y
    // 9..10. Cells beyond the border are cut off, which leaves a single cell at a map corner.
    const DirtyCase cases[] = {
        {10, 10, 0, {9, 9, 10, 10}},
        {10, 10, 1, {10, 9, 11, 10}},
        {10, 10, 2, {10, 10, 11, 11}},
        {10, 10, 3, {9, 10, 10, 11}},
        {0, 0, 0, {0, 0, 0, 0}},
        {255, 255, 2, {255, 255, 255, 255}},
        {255, 0, 1, {255, 0, 255, 0}},
    };
    for (const DirtyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " corner " << c.Corner);
        Map.ClearDirtyRect();
        // An empty rectangle has its low ends at the largest value and its high ends at -1, so the
        // first extension sets all four by plain minimum and maximum.
        EXPECT_EQ(Map.DirtyRect[0], INT_MAX);
        EXPECT_EQ(Map.DirtyRect[2], -1);
        Map.ExtendDirtyRect(c.Corner, c.Y * kMapCells + c.X);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Map.DirtyRect[i], c.Rect[i]);
    }
    Map.ClearDirtyRect();
    Map.ExtendDirtyRect(0, 10 * kMapCells + 10);
    // Corner 2 of cell (30, 20) is vertex (31, 21), with cells 30..31 by 20..21. Joined with the
    // earlier 9..10 square, this gives 9, 9, 31, 21.
    Map.ExtendDirtyRect(2, 20 * kMapCells + 30);
    EXPECT_EQ(Map.DirtyRect[0], 9);
    EXPECT_EQ(Map.DirtyRect[1], 9);
    EXPECT_EQ(Map.DirtyRect[2], 31);
    EXPECT_EQ(Map.DirtyRect[3], 21);
}

// What the filter was asked, cell by cell.
struct FilterCall {
    int K, X, Y, Direction, Height;
    int32_t Pass;
};
// The filter has no object to write to, so the calls and the refusing cell live here. They outlast
// a test, which therefore has to set them before use; -1 matches no cell on the map.
std::vector<FilterCall> s_FilterCalls;
int s_RefuseX = -1, s_RefuseY = -1;

int RecordingFilter(int k, int x, int y, const TerrainCell&, CVertexPosition, int direction, int height, int32_t pass)
{
    s_FilterCalls.push_back({k, x, y, direction, height, pass});
    return x == s_RefuseX && y == s_RefuseY ? 0 : 1;
}

TEST_F(TerrainEditTest, TheLockCheckAsksTheCellsAroundAVertexInOrder)
{
    s_FilterCalls.clear();
    s_RefuseX = s_RefuseY = -1;
    Map.EditFilter = RecordingFilter;
    EXPECT_EQ(Map.IsVertexLocked(Key(10, 10)), 0);
    ASSERT_EQ(s_FilterCalls.size(), 4u);
    // The cell that has the vertex as its corner 0 is asked first, then the diagonal one, then the
    // two beside it.
    const int expected[4][2] = {{10, 10}, {9, 9}, {10, 9}, {9, 10}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s_FilterCalls[k].K, k);
        EXPECT_EQ(s_FilterCalls[k].X, expected[k][0]);
        EXPECT_EQ(s_FilterCalls[k].Y, expected[k][1]);
        EXPECT_EQ(s_FilterCalls[k].Direction, -1); // the probe form
        EXPECT_EQ(s_FilterCalls[k].Height, -1);
        EXPECT_EQ(s_FilterCalls[k].Pass, 0);
    }

    // The map's corner vertex has a single cell around it.
    s_FilterCalls.clear();
    // Direction, height and the last argument reach the filter unchanged; 77 is just a value easy
    // to recognise.
    EXPECT_EQ(Map.IsVertexLockedFor(Key(0, 0), 1, 8, 77), 0);
    ASSERT_EQ(s_FilterCalls.size(), 1u);
    EXPECT_EQ(s_FilterCalls[0].X, 0);
    EXPECT_EQ(s_FilterCalls[0].Direction, 1);
    EXPECT_EQ(s_FilterCalls[0].Height, 8);
    EXPECT_EQ(s_FilterCalls[0].Pass, 77);
    // The last vertex: cell (255, 255) alone.
    s_FilterCalls.clear();
    EXPECT_EQ(Map.IsVertexLocked(Key(256, 256)), 0);
    ASSERT_EQ(s_FilterCalls.size(), 1u);
    EXPECT_EQ(s_FilterCalls[0].X, 255);
    EXPECT_EQ(s_FilterCalls[0].Y, 255);

    // A refusing cell, or an edit-lock byte, locks each of its four corners.
    s_RefuseX = 9;
    s_RefuseY = 9;
    EXPECT_EQ(Map.IsVertexLocked(Key(10, 10)), 1);
    EXPECT_EQ(Map.IsVertexLocked(Key(9, 9)), 1);
    // Vertex (11, 11) touches cells 10..11 on both axes, so cell (9, 9) has no say in it.
    EXPECT_EQ(Map.IsVertexLocked(Key(11, 11)), 0);
    Map.EditFilter = nullptr;
    // Without a filter only the EditLock bytes count, and cell (9, 9) has none set.
    EXPECT_EQ(Map.IsVertexLocked(Key(10, 10)), 0);
    Map.Grid.Cell(20, 20).EditLock = 1;
    for (auto [vx, vy] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}})
        EXPECT_EQ(Map.IsVertexLocked(Key(vx, vy)), 1);
    EXPECT_EQ(Map.IsVertexLocked(Key(22, 20)), 0);
}

TEST_F(TerrainEditTest, APropagationStepMovesTheStartVertexOneUnit)
{
    // Propagation reads and writes this working copy, so it must match the live heights before the
    // first step.
    Map.WorkHeights = Map.Grid.Heights;
    const auto work = [&](int vx, int vy) -> uint8_t& {
        return Map.WorkHeights[static_cast<size_t>(vy * kMapVertices + vx)];
    };

    // From 8 toward 20 with the neighbours at 8: the vertex alone moves.
    EXPECT_EQ(Map.PropagateHeightStep(Key(50, 50), 20, 0), 1);
    EXPECT_EQ(work(50, 50), 9);
    for (auto [vx, vy] : {std::pair{51, 50}, {49, 50}, {50, 51}, {50, 49}})
        EXPECT_EQ(work(vx, vy), 8);

    // From 16 to 17 the four neighbours still at 8 are pulled to 9, and no
    // further: their own neighbours lie within 8.
    work(50, 50) = 16;
    EXPECT_EQ(Map.PropagateHeightStep(Key(50, 50), 20, 0), 1);
    EXPECT_EQ(work(50, 50), 17);
    for (auto [vx, vy] : {std::pair{51, 50}, {49, 50}, {50, 51}, {50, 49}})
        EXPECT_EQ(work(vx, vy), 9);
    EXPECT_EQ(work(52, 50), 8);
    EXPECT_EQ(work(51, 51), 8);

    // Lowering works the same way; a vertex at its target stays.
    work(80, 80) = 30;
    for (auto [vx, vy] : {std::pair{81, 80}, {79, 80}, {80, 81}, {80, 79}})
        work(vx, vy) = 25;
    // From 29 to the neighbours at 25 the gap is well within 8, so no neighbour has to be pulled
    // along.
    EXPECT_EQ(Map.PropagateHeightStep(Key(80, 80), 0, 0), 1);
    EXPECT_EQ(work(80, 80), 29);
    // The target is already reached, which counts as success and not as a refusal.
    EXPECT_EQ(Map.PropagateHeightStep(Key(80, 80), 29, 0), 1);
    EXPECT_EQ(work(80, 80), 29);
    EXPECT_TRUE(Map.PendingVertices.empty());
    // The live heights are not touched.
    EXPECT_EQ(H(50, 50), 8);
}

TEST_F(TerrainEditTest, ALockedCellStopsAPropagationThatReachesIt)
{
    Map.WorkHeights = Map.Grid.Heights;
    auto& work = Map.WorkHeights;
    work[static_cast<size_t>(50 * kMapVertices + 50)] = 16;
    // A neighbour's cell is locked: the pull to it stops the step.
    Map.Grid.Cell(51, 50).EditLock = 1;
    // Vertex (50, 50) is not a corner of cell (51, 50) and is free itself, but its neighbour (51,
    // 50) is. Moving 16 to 17 needs that neighbour at 9, so the whole step fails, and no vertex
    // may stay pending for the next one.
    EXPECT_EQ(Map.PropagateHeightStep(Key(50, 50), 20, 0), 0);
    EXPECT_TRUE(Map.PendingVertices.empty());
    // The start vertex itself locked: nothing moves.
    Map.Grid.Cell(51, 50).EditLock = 0;
    Map.Grid.Cell(60, 60).EditLock = 1;
    // Taken after the failed step above, so the comparison covers only the second attempt.
    const std::vector<uint8_t> before = work;
    EXPECT_EQ(Map.PropagateHeightStep(Key(60, 60), 20, 0), 0);
    EXPECT_EQ(work, before);
}

} // namespace
