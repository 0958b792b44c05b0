#include "TerrainEditFixture.h"

#include "app/GameScene.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

TEST(TerrainBrushTest, ProfileValuesInterpolateAndRound)
{
    // Profile 1 is 4 d rounded to the nearest whole number.
    for (double d : {0.0, 1.0, 1.41421356, 2.23606798, 2.82842712, 5.5, 11.9, 12.0}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(BrushProfileValue(1, d), static_cast<int>(4.0 * d + 0.5));
    }
    EXPECT_EQ(BrushProfileValue(1, 1.41421356), 6);
    EXPECT_EQ(BrushProfileValue(0, 6.0), 48);
    EXPECT_EQ(BrushProfileValue(0, 2.5), 20);
    EXPECT_EQ(BrushProfileValue(2, 3.5), 26); // 23 + 6 x 0.5 + 0.5
    EXPECT_EQ(BrushProfileValue(3, 9.25), 27); // 25 + 7 x 0.25 + 0.5 = 27.25
    EXPECT_EQ(BrushRadius(0), 6);
    EXPECT_EQ(BrushRadius(1), 12);
}

TEST_F(TerrainEditTest, ARaiseOnFlatGroundMovesOnlyTheFourCornersAndRepeatedRaisesBuildTheCone)
{
    PointAt(100, 100);
    const std::vector<uint8_t> flat = Map.Grid.Heights;
    RaiseTerrain();
    const auto changed = ChangedSince(flat);
    ASSERT_EQ(changed.size(), 4u);
    for (auto [vx, vy] : changed) {
        EXPECT_TRUE((vx == 100 || vx == 101) && (vy == 100 || vy == 101));
        EXPECT_EQ(H(vx, vy), 9);
    }
    EXPECT_EQ(Map.UndoRing.Depth(), 1);
    EXPECT_EQ(Map.UndoRing.UndoEntry()->Tag, 1);
    EXPECT_EQ(Map.UndoRing.UndoEntry()->Type, 1);
    EXPECT_TRUE(Map.SelectedVertices.size() == 4u);
    EXPECT_EQ(Map.EditFilter, nullptr);

    for (int i = 0; i < 4; ++i)
        RaiseTerrain();
    // The fifth raise starts from 12: 12 - 8 reaches the profile's 4 at
    // distance 1, so the vertices next to the corners along the grid lines
    // follow; the diagonal ones (profile 6) stay.
    for (auto [vx, vy] : {std::pair{100, 100}, {101, 100}, {100, 101}, {101, 101}})
        EXPECT_EQ(H(vx, vy), 13);
    for (auto [vx, vy] :
         {std::pair{99, 100}, {99, 101}, {102, 100}, {102, 101}, {100, 99}, {101, 99}, {100, 102}, {101, 102}})
        EXPECT_EQ(H(vx, vy), 9);
    for (auto [vx, vy] : {std::pair{99, 99}, {102, 99}, {99, 102}, {102, 102}})
        EXPECT_EQ(H(vx, vy), 8);
    EXPECT_EQ(ChangedSince(flat).size(), 12u);
    EXPECT_EQ(Map.UndoRing.Depth(), 5);

    // Many raises: the cone falls 4 units per vertex of distance from the
    // nearest corner (within one unit, the edit's last step), and its height
    // never grows away from the cell.
    for (int i = 0; i < 15; ++i)
        RaiseTerrain();
    const int top = H(100, 100);
    EXPECT_EQ(top, 28);
    for (int vy = 85; vy <= 116; ++vy)
        for (int vx = 85; vx <= 116; ++vx) {
            const int dx = vx < 100 ? 100 - vx : (vx > 101 ? vx - 101 : 0);
            const int dy = vy < 100 ? 100 - vy : (vy > 101 ? vy - 101 : 0);
            const double d = std::sqrt(dx * dx + dy * dy);
            const int expected = std::max(8, top - static_cast<int>(4.0 * d + 0.5));
            SCOPED_TRACE(testing::Message() << vx << "," << vy);
            EXPECT_LE(std::abs(H(vx, vy) - expected), 1);
        }
    for (int vx = 101; vx < 115; ++vx)
        EXPECT_GE(H(vx, 100), H(vx + 1, 100));
    // The map's cells follow their corners.
    EXPECT_EQ(Map.Grid.Cell(100, 100).Level, 7);
    EXPECT_EQ(Map.Grid.Cell(100, 100).Uneven, 0);
    EXPECT_EQ(Map.Grid.Cell(101, 100).Uneven, 1);
}

TEST_F(TerrainEditTest, ALowerOnFlatGroundMovesOnlyTheFourCorners)
{
    PointAt(30, 40);
    const std::vector<uint8_t> flat = Map.Grid.Heights;
    LowerTerrain();
    const auto changed = ChangedSince(flat);
    ASSERT_EQ(changed.size(), 4u);
    for (auto [vx, vy] : changed)
        EXPECT_EQ(H(vx, vy), 7);
    EXPECT_EQ(Map.Grid.Cell(30, 40).Level, 1);
}

struct LimitCase {
    const char* Name;
    int Start;      // the corners' height
    int Raise;      // 1 raise, 0 lower
    int Lower, Upper; // level limits
    int Expected;   // the corners after the edit
};

TEST_F(TerrainEditTest, TheLevelLimitsStopRaisesAndLowers)
{
    const LimitCase cases[] = {
        {"raise at the upper limit", 44, 1, 0, 11, 44},
        {"raise below the upper limit", 43, 1, 0, 11, 44},
        {"raise under a low upper limit", 12, 1, 0, 3, 12},
        {"raise at the highest height", 48, 1, 0, 12, 48},
        {"a limit above the map's highest", 48, 1, 0, 40, 48},
        {"lower at the lower limit", 0, 0, 0, 11, 0},
        {"lower above the lower limit", 9, 0, 2, 11, 8},
        {"lower at a raised lower limit", 8, 0, 2, 11, 8},
        {"a negative lower limit", 0, 0, -3, 11, 0},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Map.ResetToFlat(static_cast<uint8_t>(c.Start / 4));
        for (int vy = 0; vy < kMapVertices; ++vy)
            for (int vx = 0; vx < kMapVertices; ++vx)
                Map.Grid.Height(vx, vy) = static_cast<uint8_t>(c.Start);
        CMapData::RecalcAllCells(Map.Grid);
        Map.ResetUndo();
        Map.LowerLevelLimit = c.Lower;
        Map.UpperLevelLimit = c.Upper;
        PointAt(60, 60);
        const std::vector<uint8_t> before = Map.Grid.Heights;
        if (c.Raise)
            RaiseTerrain();
        else
            LowerTerrain();
        EXPECT_EQ(H(60, 60), c.Expected);
        EXPECT_EQ(H(61, 61), c.Expected);
        EXPECT_EQ(Map.UndoRing.Depth(), c.Expected == c.Start ? 0 : 1);
        if (c.Expected == c.Start) {
            EXPECT_EQ(Map.Grid.Heights, before);
        }
    }
}

TEST_F(TerrainEditTest, ACursorOffTheMapDoesNothing)
{
    const std::vector<uint8_t> flat = Map.Grid.Heights;
    for (auto [x, y] : {std::pair{-1, 5}, {5, -1}, {256, 5}, {5, 256}, {-300, 900}}) {
        PointAt(x, y);
        RaiseTerrain();
        LowerTerrain();
        LevelTerrain();
        EXPECT_TRUE(Map.SelectedVertices.empty());
        EXPECT_EQ(Map.EditFilter, nullptr);
    }
    EXPECT_EQ(Map.Grid.Heights, flat);
    EXPECT_EQ(Map.UndoRing.Count(), 0);
}

TEST_F(TerrainEditTest, ABuildingLocksItsCornersAndCancelsTheStartVerticesThatWouldMoveThem)
{
    // The building at (12, 10) shares no corner with the clicked cell (10,
    // 10); from the fifth raise on the corners at x = 11 would pull the
    // building's corners at x = 12 and keep their height instead.
    PlaceBuilding(12, 10);
    PointAt(10, 10);
    for (int i = 0; i < 5; ++i)
        RaiseTerrain();
    EXPECT_EQ(H(10, 10), 13);
    EXPECT_EQ(H(10, 11), 13);
    EXPECT_EQ(H(11, 10), 12);
    EXPECT_EQ(H(11, 11), 12);
    EXPECT_EQ(H(9, 10), 9);
    EXPECT_EQ(H(10, 9), 9);
    for (auto [vx, vy] : {std::pair{12, 10}, {13, 10}, {12, 11}, {13, 11}, {11, 9}, {12, 9}})
        EXPECT_EQ(H(vx, vy), 8);
    EXPECT_EQ(Map.UndoRing.Depth(), 5);

    // A click on a cell sharing one corner with the building: that corner
    // is locked and stays, the other three rise.
    Map.ResetToFlat(2);
    Map.ResetUndo();
    PointAt(11, 11);
    RaiseTerrain();
    EXPECT_EQ(H(12, 11), 8);
    EXPECT_EQ(H(11, 11), 9);
    EXPECT_EQ(H(12, 12), 9);
    EXPECT_EQ(H(11, 12), 9);
    EXPECT_EQ(Map.UndoRing.Depth(), 1);
    // On the building's own cell nothing moves and no step is recorded.
    PointAt(12, 10);
    RaiseTerrain();
    EXPECT_EQ(H(12, 10), 8);
    EXPECT_EQ(H(13, 11), 8);
    EXPECT_EQ(Map.UndoRing.Depth(), 1);
}

TEST_F(TerrainEditTest, AStartVertexWhosePullIsLockedLeavesMapAndRingAsTheyWere)
{
    // A spike at 12 on flat ground: a raise pulls its neighbours (12 - 8
    // reaches the profile's 4), and one of them is in a locked cell.
    SetHeight(20, 20, 12);
    Map.Grid.Cell(21, 20).EditLock = 1;
    Map.SelectVertex(Key(20, 20), 0);
    Map.Brush = 1;
    const std::vector<uint8_t> before = Map.Grid.Heights;
    Map.ApplyHeightEdit(1, 1);
    EXPECT_EQ(Map.Grid.Heights, before);
    EXPECT_EQ(Map.UndoRing.Count(), 0);
    EXPECT_TRUE(Map.ChangedVertices.empty());
    EXPECT_EQ(Map.SelectedVertices.size(), 1u);

    // A selected vertex in a locked cell is skipped; the others still move.
    Map.SelectVertex(Key(50, 50), 0);
    Map.SelectVertex(Key(70, 70), kSelectAdd);
    Map.Grid.Cell(50, 50).EditLock = 1;
    Map.ApplyHeightEdit(1, 1);
    EXPECT_EQ(H(50, 50), 8);
    EXPECT_EQ(H(70, 70), 9);
    EXPECT_EQ(Map.UndoRing.Count(), 1);
}

TEST_F(TerrainEditTest, ASelectedVertexPulledByAnEarlierOneIsNotEditedAgain)
{
    // A (20, 20) at 12 comes first in key order and pulls B (21, 20) from 8
    // to 9; B is then no start vertex of its own, but stays selected.
    SetHeight(20, 20, 12);
    Map.SelectVertex(Key(20, 20), 0);
    Map.SelectVertex(Key(21, 20), kSelectAdd);
    Map.ApplyHeightEdit(1, 1);
    EXPECT_EQ(H(20, 20), 13);
    EXPECT_EQ(H(21, 20), 9);
    EXPECT_EQ(Map.SelectedVertices, (std::set<CVertexPosition>{Key(20, 20), Key(21, 20)}));
    EXPECT_EQ(Map.UndoRing.Depth(), 1);
}

TEST_F(TerrainEditTest, AVertexMovedManyTimesInOneEditKeepsItsFirstHeightInTheStep)
{
    // From 16 the start vertex pulls its neighbours at 8 up one unit at a
    // time until each lies within the profile of 16: 8 -> 13 at distance 1
    // (profile 4), 8 -> 11 on the diagonal (6), 8 -> 9 at distance 2 (8).
    SetHeight(40, 40, 16);
    const std::vector<uint8_t> before = Map.Grid.Heights;
    Map.SelectVertex(Key(40, 40), 0);
    Map.ApplyHeightEdit(1, 1);
    EXPECT_EQ(H(40, 40), 17);
    EXPECT_EQ(H(41, 40), 13);
    EXPECT_EQ(H(41, 41), 11);
    EXPECT_EQ(H(42, 40), 9);
    EXPECT_EQ(H(42, 41), 8);
    const auto* step = static_cast<const CUndoObject*>(Map.UndoRing.UndoEntry()->Step.get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->at(Key(41, 40)).Height, 8u);
    EXPECT_EQ(step->at(Key(41, 41)).Height, 8u);
    EXPECT_EQ(step->at(Key(40, 40)).Height, 16u);
    // One entry per changed vertex: itself, four, four diagonal, four at 2.
    EXPECT_EQ(step->size(), 13u);
    EXPECT_EQ(ChangedSince(before).size(), 13u);
    Map.Undo();
    EXPECT_EQ(Map.Grid.Heights, before);
}

struct LevelCase {
    const char* Name;
    int Levelling, ToolHeight;
    int Corners[4];  // before, corner order 0..3
    int Expected[4]; // after
    int Moved;       // vertices changed, in all
};

TEST_F(TerrainEditTest, TheLevelToolFlattensTheCursorCell)
{
    const LevelCase cases[] = {
        // corners 1 and 2 down to 8, nothing else
        {"levelling on, height 8", 1, 8, {8, 12, 12, 8}, {8, 8, 8, 8}, 2},
        // each corner to 4 x its own cell's level: (10, 10) is at level 3, the
        // cells of the other three corners at level 2
        {"levelling off", 0, 8, {12, 12, 12, 12}, {12, 8, 8, 8}, 3},
        {"levelling on, up to 12", 1, 12, {8, 8, 8, 8}, {12, 12, 12, 12}, 4},
        {"already level", 1, 8, {8, 8, 8, 8}, {8, 8, 8, 8}, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Map.ResetToFlat(2);
        Map.ResetUndo();
        SetHeight(10, 10, c.Corners[0]);
        SetHeight(11, 10, c.Corners[1]);
        SetHeight(11, 11, c.Corners[2]);
        SetHeight(10, 11, c.Corners[3]);
        const std::vector<uint8_t> before = Map.Grid.Heights;
        Map.Levelling = c.Levelling;
        Map.ToolHeight = c.ToolHeight;
        PointAt(10, 10);
        LevelTerrain();
        EXPECT_EQ(H(10, 10), c.Expected[0]);
        EXPECT_EQ(H(11, 10), c.Expected[1]);
        EXPECT_EQ(H(11, 11), c.Expected[2]);
        EXPECT_EQ(H(10, 11), c.Expected[3]);
        EXPECT_EQ(ChangedSince(before).size(), static_cast<size_t>(c.Moved));
        EXPECT_EQ(Map.UndoRing.Depth(), c.Moved ? 1 : 0);
        if (c.Moved) {
            EXPECT_EQ(Map.UndoRing.UndoEntry()->Tag, 4);
            const auto* step = static_cast<const CUndoObject*>(Map.UndoRing.UndoEntry()->Step.get());
            EXPECT_EQ(step->size(), static_cast<size_t>(c.Moved));
            for (const auto& [key, item] : *step)
                EXPECT_EQ(item.Height, before[static_cast<size_t>(key.VertexY() * kMapVertices + key.VertexX())]);
        }
    }
}

TEST_F(TerrainEditTest, NewTerrainReplacesTheWholeMapAndEmptiesTheHistory)
{
    PointAt(5, 5);
    RaiseTerrain();
    ASSERT_TRUE(Map.CanUndo());
    Map.NewTerrain(0);
    for (uint8_t h : Map.Grid.Heights)
        ASSERT_EQ(h, 0);
    for (int index : {0, 5 * 256 + 5, 65535}) {
        EXPECT_EQ(Map.Grid.Cells[static_cast<size_t>(index)].Level, 0);
        EXPECT_EQ(Map.Grid.Cells[static_cast<size_t>(index)].Flags & kCellClassMask, kCellWater);
    }
    EXPECT_FALSE(Map.CanUndo());
    EXPECT_FALSE(Map.CanRedo());
    EXPECT_EQ(Map.UndoRing.Capacity(), 20);
    EXPECT_EQ(Map.UndoRing.LiveEntries(), 0);
    // The geometry follows: a cell's vertices lie at height 0.
    EXPECT_FLOAT_EQ(Map.CellVertices[(5 * 256 + 5) * 6].Y, 0.0f);

    Map.NewTerrain(2);
    for (uint8_t h : Map.Grid.Heights)
        ASSERT_EQ(h, 8);
    EXPECT_EQ(Map.Grid.Cell(5, 5).Flags & kCellClassMask, kCellLand);
    Map.NewTerrain(99); // kept within the map's levels
    EXPECT_EQ(H(0, 0), kMaxTerrainHeight);
}

TEST_F(TerrainEditTest, AnEditShowsInTheNextSave)
{
    PointAt(77, 33);
    for (int i = 0; i < 6; ++i)
        RaiseTerrain();
    PointAt(150, 150);
    LowerTerrain();
    std::vector<uint8_t> section(kTerrainSectionSize);
    ASSERT_TRUE(CMapData::SaveTerrain(Map.Grid, section.data()));

    CMapData loaded;
    loaded.Register();
    ASSERT_TRUE(loaded.LoadTerrain(section.data(), section.size()));
    EXPECT_EQ(loaded.Grid.Heights, Map.Grid.Heights);
    EXPECT_EQ(loaded.Grid.Cell(77, 33).Level, Map.Grid.Cell(77, 33).Level);
    EXPECT_EQ(loaded.Grid.Height(77, 33), 14);
    EXPECT_EQ(loaded.Grid.Height(150, 150), 7);
}

TEST_F(TerrainEditTest, AnEditRefreshesTheCellsAndGeometryItChanged)
{
    PointAt(120, 80);
    RaiseTerrain();
    // The cell records and the vertices follow the new heights.
    EXPECT_EQ(Map.Grid.Cell(120, 80).Uneven, 1); // 9 is no whole level
    EXPECT_EQ(Map.Grid.Cell(119, 80).Shape, 1);
    const TerrainVertex& v = Map.CellVertices[(80 * 256 + 120) * 6];
    EXPECT_FLOAT_EQ(v.Y, 9 * kHeightUnit);
    // The dirty rectangle covered the cells around the four corners.
    EXPECT_EQ(Map.DirtyRect[0], 119);
    EXPECT_EQ(Map.DirtyRect[1], 79);
    EXPECT_EQ(Map.DirtyRect[2], 121);
    EXPECT_EQ(Map.DirtyRect[3], 81);
}


TEST_F(TerrainEditTest, EditsUndoAndRedoAskTheSceneToRebuildWhatStandsOnTheGround)
{
    // The scene makes (and later deletes) its own camera controller.
    CGameScene* const previousScene = g_pGameScene;
    g_pCameraControl = nullptr;
    {
        CGameScene scene;
        g_pGameScene = &scene;
        const auto clearFlags = [&] {
            scene.StructureSceneFlag = scene.ModelSceneFlag = scene.ObjectSceneFlag = 0;
        };
        const auto flagsRaised = [&] {
            return scene.StructureSceneFlag == 1 && scene.ModelSceneFlag == 1 && scene.ObjectSceneFlag == 1;
        };
        ASSERT_NE(g_pCameraControl, nullptr);
        g_pCameraControl->CursorCellX = 40;
        g_pCameraControl->CursorCellY = 40;

        clearFlags();
        RaiseTerrain();
        EXPECT_TRUE(flagsRaised());
        clearFlags();
        Map.Undo();
        EXPECT_TRUE(flagsRaised());
        clearFlags();
        Map.Redo();
        EXPECT_TRUE(flagsRaised());
        EXPECT_EQ(H(40, 40), 9);

        // Nothing changed, nothing to rebuild.
        clearFlags();
        Map.UpperLevelLimit = 2;
        RaiseTerrain();
        EXPECT_EQ(H(40, 40), 9);
        EXPECT_EQ(scene.StructureSceneFlag, 0);

        g_pGameScene = previousScene;
        delete g_pCameraControl;
        g_pCameraControl = nullptr;
    }
    g_pCameraControl = &Control;
}


TEST_F(TerrainEditTest, AVertexStepKeepsHeightsWithinTheMapsRange)
{
    // The step has no level limits, but a height never wraps below 0 or
    // passes the highest height a map may hold.
    struct Case {
        int Start, Raise, Expected;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {48, 1, 48}, {47, 1, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << (c.Raise ? " raised" : " lowered"));
        SetHeight(90, 90, c.Start);
        CUndoObject undo;
        EXPECT_EQ(Map.StepVertexHeight(Key(90, 90), undo, 1, c.Raise), 0);
        EXPECT_EQ(H(90, 90), c.Expected);
        if (c.Expected == c.Start)
            EXPECT_TRUE(undo.empty());
        else
            EXPECT_EQ(undo.at(Key(90, 90)).Height, static_cast<uint32_t>(c.Start));
        for (uint8_t h : Map.Grid.Heights)
            ASSERT_LE(h, kMaxTerrainHeight);
        for (const auto& [key, item] : undo)
            Map.Grid.Height(key.VertexX(), key.VertexY()) = static_cast<uint8_t>(item.Height);
    }
    // A locked start vertex is refused.
    Map.Grid.Cell(90, 90).EditLock = 1;
    CUndoObject undo;
    EXPECT_EQ(Map.StepVertexHeight(Key(90, 90), undo, 1, 1), 1);
    EXPECT_TRUE(undo.empty());
}

} // namespace
