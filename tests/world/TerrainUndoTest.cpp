/*
 * Exercises undo at three depths: the ring alone, the step that records vertex heights, and whole
 * edits on a map. The ring tests push tagged dummy entries, which makes it visible which entry
 * sits at the undo or redo side. An undo swaps the step for its inverse in the same slot and moves
 * back, and a redo does the same going forward, so one slot serves both directions. The map tests
 * compare full height arrays after each move, then check that cells, geometry and the dirty
 * rectangle follow the heights.
 */
#include "world/TerrainUndo.h"

#include "TerrainEditFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The caller owns the entry until it is moved into a ring. The step inside is empty, so the tag is
// all that tells one entry from another.
std::unique_ptr<CUndoInfo> MakeUndoInfo(uint8_t tag)
{
    auto entry = std::make_unique<CUndoInfo>();
    entry->Type = 1;
    entry->Tag = tag;
    entry->Step = std::make_unique<CUndoObject>();
    return entry;
}

TEST(TerrainUndoTest, TwentyPushesKeepTheLastNineteen)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    for (uint8_t i = 1; i <= 20; ++i)
        ring.Push(MakeUndoInfo(i));
    // A ring of 20 slots holds 19 steps at most, so the twentieth push drops the entry tagged 1
    // and the newest stays at the undo side.
    EXPECT_EQ(ring.Depth(), 19);
    EXPECT_EQ(ring.Count(), 19);
    EXPECT_EQ(ring.LiveEntries(), 19);
    EXPECT_EQ(ring.UndoEntry()->Tag, 20);
    EXPECT_FALSE(ring.CanRedo());
}

TEST(TerrainUndoTest, PushAfterAnUndoDropsTheUndoneStep)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    ring.Push(MakeUndoInfo(1));
    ring.Push(MakeUndoInfo(2));
    // Depth counts the steps that can be undone and Count those held in both directions. Putting
    // back lowers Depth from 2 to 1, while the slot stays in use for a redo.
    ring.PutBack(MakeUndoInfo(22)); // an undo puts the inverse in the step's place
    EXPECT_EQ(ring.Depth(), 1);
    EXPECT_TRUE(ring.CanRedo());
    EXPECT_EQ(ring.RedoEntry()->Tag, 22);
    // The new entry takes the place of 22, so Count stays 2 instead of growing to 3.
    ring.Push(MakeUndoInfo(3));
    EXPECT_EQ(ring.Depth(), 2);
    EXPECT_EQ(ring.Count(), 2);
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.LiveEntries(), 2);
    // A null entry is ignored and does not use up a slot.
    ring.Push(nullptr);
    EXPECT_EQ(ring.Count(), 2);
}

TEST(TerrainUndoTest, ResetOfAFullRingDeletesEveryEntry)
{
    CDWUndo ring;
    EXPECT_EQ(ring.Capacity(), 2);
    ring.Reset(CDWUndo::kTerrainSteps);
    // Forty pushes go past the end of the ring, and 21 of the entries are dropped on the way. The
    // reset must therefore cope with a ring that has wrapped, and bring its positions back to 0.
    for (uint8_t i = 0; i < 40; ++i)
        ring.Push(MakeUndoInfo(i));
    ASSERT_EQ(ring.LiveEntries(), 19);
    ring.Reset(CDWUndo::kTerrainSteps);
    EXPECT_EQ(ring.LiveEntries(), 0);
    EXPECT_EQ(ring.Depth(), 0);
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Begin(), 0);
    EXPECT_EQ(ring.Current(), 0);
    EXPECT_EQ(ring.Capacity(), 20);
}

TEST(TerrainUndoTest, RedoMovesForwardOverThePutEntry)
{
    CDWUndo ring;
    ring.Reset(CDWUndo::kTerrainSteps);
    ring.Push(MakeUndoInfo(1));
    ring.PutBack(MakeUndoInfo(11));
    // The counterpart of PutBack: the entry replaces 11 in its slot and Depth goes from 0 to 1,
    // leaving nothing to redo.
    ring.Put(MakeUndoInfo(111));
    EXPECT_EQ(ring.Depth(), 1);
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.UndoEntry()->Tag, 111);
}


TEST(TerrainUndoStepTest, MergingKeepsTheFirstHeightOfAVertex)
{
    CUndoObject a;
    a.Record(CVertexPosition(4, 6), 5);
    a.Record(CVertexPosition(4, 6), 30); // recorded again: the first stays
    CUndoObject b;
    b.Record(CVertexPosition(4, 6), 9);
    b.Record(CVertexPosition(8, 2), 3);
    // The receiving step is the older one, so its height of 5 wins over the 9 in b; undoing the
    // merged step must lead back to the state before both edits.
    a.Merge(b);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a.at(CVertexPosition(4, 6)).Height, 5u);
    EXPECT_EQ(a.at(CVertexPosition(8, 2)).Height, 3u);
    EXPECT_EQ(a.at(CVertexPosition(8, 2)).X, 8);
    EXPECT_EQ(a.at(CVertexPosition(8, 2)).Y, 2);
    // Four bytes plus eight for each vertex, here 20.
    EXPECT_EQ(a.GetSize(), 4 + 8 * 2);
    EXPECT_EQ(a.Type, CUndoInterface::kVertexList);

    CUndoInfo info;
    EXPECT_EQ(info.GetSize(), 8);
    info.Step = std::make_unique<CUndoObject>();
    // The empty step adds its own 4 to the 8 of the entry.
    EXPECT_EQ(info.GetSize(), 12);
}

using TerrainUndoMapTest = TerrainEditTest;

TEST_F(TerrainUndoMapTest, UndoAndRedoAlternateOnTheSameStep)
{
    const std::vector<uint8_t> flat = Map.Grid.Heights;
    PointAt(64, 64);
    for (int i = 0; i < 6; ++i)
        RaiseTerrain();
    // Emptying the history here leaves the next raise as the sole step, so an undo must stop at
    // the six earlier raises and not go down to flat ground.
    Map.ResetUndo();
    const std::vector<uint8_t> cone = Map.Grid.Heights;
    RaiseTerrain();
    const std::vector<uint8_t> raised = Map.Grid.Heights;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Map.CanUndo());
        EXPECT_FALSE(Map.CanRedo());
        Map.Undo();
        EXPECT_EQ(Map.Grid.Heights, cone);
        // The inverse of a raise (0) is stored as a lowering (1), and the redo turns it back to 0.
        EXPECT_EQ(Map.UndoRing.RedoEntry()->Direction, 1);
        EXPECT_FALSE(Map.CanUndo()); // the ring holds one step
        ASSERT_TRUE(Map.CanRedo());
        Map.Redo();
        EXPECT_EQ(Map.Grid.Heights, raised);
        EXPECT_EQ(Map.UndoRing.UndoEntry()->Direction, 0);
        EXPECT_EQ(Map.UndoRing.UndoEntry()->Tag, 1);
    }
    EXPECT_NE(raised, flat);
    EXPECT_EQ(Map.UndoRing.LiveEntries(), 1);
}

TEST_F(TerrainUndoMapTest, TheRingHoldsNineteenStepsAndWalksToBothEnds)
{
    PointAt(30, 30);
    std::vector<std::vector<uint8_t>> states;
    for (int i = 0; i < 20; ++i) {
        RaiseTerrain();
        states.push_back(Map.Grid.Heights);
    }
    EXPECT_EQ(Map.UndoRing.Depth(), 19);
    EXPECT_EQ(Map.UndoRing.Count(), 19);
    // Back to the oldest step held: the first raise's result stays.
    int undone = 0;
    while (Map.CanUndo()) {
        Map.Undo();
        ++undone;
        // states[i] is the ground after i + 1 raises, so the first undo must give states[18] and
        // the nineteenth states[0].
        ASSERT_EQ(Map.Grid.Heights, states[static_cast<size_t>(19 - undone)]);
    }
    EXPECT_EQ(undone, 19);
    EXPECT_EQ(H(30, 30), 9);
    EXPECT_EQ(Map.UndoRing.Depth(), 0);
    EXPECT_EQ(Map.UndoRing.Count(), 19);
    Map.Undo(); // nothing left: no change
    EXPECT_EQ(Map.Grid.Heights, states[0]);
    // Forward to the newest.
    int redone = 0;
    while (Map.CanRedo()) {
        Map.Redo();
        ++redone;
        ASSERT_EQ(Map.Grid.Heights, states[static_cast<size_t>(redone)]);
    }
    EXPECT_EQ(redone, 19);
    // All 20 raises are in force again: 8 + 20 = 28.
    EXPECT_EQ(H(30, 30), 28);
    Map.Redo();
    EXPECT_EQ(Map.Grid.Heights, states[19]);
    EXPECT_EQ(Map.UndoRing.Depth(), 19);
}

TEST_F(TerrainUndoMapTest, AnEditAfterAnUndoDropsTheUndoneStep)
{
    PointAt(90, 90);
    RaiseTerrain();
    RaiseTerrain();
    Map.Undo();
    ASSERT_TRUE(Map.CanRedo());
    // The vertex goes 8, 9, 10, back to 9 by the undo, then to 8. The steps left are the first
    // raise and this lowering, so two undos pass through 9 and end at 8.
    LowerTerrain();
    EXPECT_EQ(Map.UndoRing.Depth(), 2);
    EXPECT_EQ(Map.UndoRing.Count(), 2);
    EXPECT_FALSE(Map.CanRedo());
    EXPECT_EQ(H(90, 90), 8);
    Map.Undo();
    Map.Undo();
    EXPECT_EQ(H(90, 90), 8);
    EXPECT_EQ(H(91, 91), 8);
    Map.Redo();
    EXPECT_EQ(H(90, 90), 9);
}

TEST_F(TerrainUndoMapTest, VerticesThatAnOldKeyPackingConfusedAreRestoredBoth)
{
    // Vertex (1, 0) has the key (2, 0) and vertex (0, 64) the key (0, 128):
    // one number under 64 x + y.
    Map.SelectVertex(Key(1, 0), 0);
    // Both vertices must stay apart in the selection and in the recorded step; if they shared a
    // key, one of them would keep its raised height after the undo.
    Map.SelectVertex(Key(0, 64), kSelectAdd);
    ASSERT_EQ(Map.SelectedVertices.size(), 2u);
    Map.ApplyHeightEdit(1, 1);
    EXPECT_EQ(H(1, 0), 9);
    EXPECT_EQ(H(0, 64), 9);
    const auto* step = static_cast<const CUndoObject*>(Map.UndoRing.UndoEntry()->Step.get());
    EXPECT_EQ(step->size(), 2u);
    Map.Undo();
    EXPECT_EQ(H(1, 0), 8);
    EXPECT_EQ(H(0, 64), 8);
    Map.Redo();
    EXPECT_EQ(H(1, 0), 9);
    EXPECT_EQ(H(0, 64), 9);
}

TEST_F(TerrainUndoMapTest, UndoRefreshesTheCellsAndGeometryItChanged)
{
    PointAt(140, 20);
    RaiseTerrain();
    ASSERT_EQ(Map.Grid.Cell(140, 20).Uneven, 1);
    Map.Undo();
    for (int y = 19; y <= 21; ++y)
        for (int x = 139; x <= 141; ++x) {
            EXPECT_EQ(Map.Grid.Cell(x, y).Uneven, 0);
            EXPECT_EQ(Map.Grid.Cell(x, y).Level, 2);
            EXPECT_EQ(Map.Grid.Cell(x, y).Shape, 0);
        }
    // Each cell owns six vertices in a row of 256 cells, so cell (140, 20) starts at 5260 * 6 =
    // 31560. That first vertex carries the height of map vertex (140, 20).
    EXPECT_FLOAT_EQ(Map.CellVertices[(20 * 256 + 140) * 6].Y, 8 * kHeightUnit);
    Map.Redo();
    EXPECT_EQ(Map.Grid.Cell(140, 20).Uneven, 1);
    EXPECT_FLOAT_EQ(Map.CellVertices[(20 * 256 + 140) * 6].Y, 9 * kHeightUnit);
}

TEST_F(TerrainUndoMapTest, AHeightSnapshotRestoresTheWholeMap)
{
    CUndoBuffer snapshot(Map);
    // One byte for each of the 257 * 257 vertices.
    EXPECT_EQ(snapshot.GetSize(), 66049);
    EXPECT_EQ(snapshot.Type, CUndoInterface::kHeightSnapshot);
    PointAt(10, 200);
    RaiseTerrain();
    const std::vector<uint8_t> raised = Map.Grid.Heights;
    // The inverse has to be made before the snapshot is applied, because it takes the heights the
    // map has at that moment.
    const auto inverse = snapshot.CreateInverse(Map);
    snapshot.Apply(Map, true);
    for (uint8_t h : Map.Grid.Heights)
        ASSERT_EQ(h, 8);
    EXPECT_EQ(Map.DirtyRect[0], 0);
    EXPECT_EQ(Map.DirtyRect[1], 0);
    EXPECT_EQ(Map.DirtyRect[2], 255);
    EXPECT_EQ(Map.DirtyRect[3], 255);
    EXPECT_EQ(Map.Grid.Cell(10, 200).Uneven, 0);
    inverse->Apply(Map, true);
    EXPECT_EQ(Map.Grid.Heights, raised);
    EXPECT_EQ(Map.Grid.Cell(10, 200).Uneven, 1);
}

} // namespace
