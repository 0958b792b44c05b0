/*
 * Checks the link between the tool cursor and the camera: what the installed services answer, and
 * what removing them leaves in place. The fixture installs them before each test, so the tests
 * write the shared globals (build tool, selected cells, cursor pick, window on top) and read the
 * result back through the camera tools or the footprint query. The globals may be left changed,
 * because the fixture restores them afterwards.
 */
#include "construction/ToolCursorServices.h"

#include "math/MapView.h"
#include "construction/ToolCursorFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

using ToolCursorServicesTest = ToolCursorTest;

TEST_F(ToolCursorServicesTest, InstallFillsTheCameraToolsAndTheFootprintQuery)
{
    EXPECT_NE(GetToolCursorFootprintQuery(), nullptr);

    // The camera's tools are the tool cursor's: a show raises the flag.
    SettleMode(kBuildModeCursorOnly);
    // Starting from 0 means the 1 below can only come from the show call.
    Map.ToolCursorFlag = 0;
    GetCameraTools().ShowToolCursor();
    EXPECT_EQ(Map.ToolCursorFlag, 1);
    GetCameraTools().HideToolCursor();
    EXPECT_EQ(Map.ToolCursorFlag, 0);
    // Raised again so that the cancel has a flag to clear; after the hide alone the check would
    // pass without it.
    GetCameraTools().ShowToolCursor();
    GetCameraTools().CancelToolCursor();
    EXPECT_EQ(Map.ToolCursorFlag, 0);

    // The build level and the rail tool's cell.
    g_BuildLevelSetting = 9;
    EXPECT_EQ(GetCameraUi().GetBuildLevel(), 9);
    PointAt(33, 44);
    // The expected cursor level of 2 is neither this 16 nor the build level setting of 9; it
    // equals the fixture's ground level.
    World.Grid->RailTool.LevelSetting = 16;
    UpdateBuildCursor(World.Grid.get());
    EXPECT_EQ(World.Grid->RailTool.CursorX, 33);
    EXPECT_EQ(World.Grid->RailTool.CursorY, 44);
    EXPECT_EQ(World.Grid->RailTool.CursorLevel, 2);

    // The fixture's TearDown removes the services again, so a second removal has to be harmless.
    RemoveToolCursorServices();
    EXPECT_EQ(GetToolCursorFootprintQuery(), nullptr);
    Map.ToolCursorFlag = 0;
    GetCameraTools().ShowToolCursor();
    EXPECT_EQ(Map.ToolCursorFlag, 0) << "the built-in tools do nothing";
}

// Removal may take back only what the install put there. With other tools and another query set in
// between, both must survive it.
TEST_F(ToolCursorServicesTest, RemoveLeavesWhatOthersInstalled)
{
    FakeTools other;
    SetCameraTools(&other);
    const ToolCursorFootprintQuery query = [](ToolCursorFootprint* out) { out->Category = 99; };
    SetToolCursorFootprintQuery(query);
    RemoveToolCursorServices();
    EXPECT_EQ(&GetCameraTools(), &other);
    EXPECT_EQ(GetToolCursorFootprintQuery(), query);
    // The camera tools hold the address of the local object, which is gone by the time TearDown
    // runs, so it is dropped here.
    SetCameraTools(nullptr);
}

TEST_F(ToolCursorServicesTest, TheCameraSeesTheBuildCursorItsTargetAndTheAreaSelection)
{
    ICameraTools& tools = GetCameraTools();
    g_BuildTool.CursorX = 70;
    g_BuildTool.CursorY = 80;
    g_BuildTool.CursorLevel = 5;
    g_BuildTool.TargetCategory = 36;
    g_BuildTool.TargetIndex = 1;
    g_BuildTool.TargetDirection = 3;
    // Differs from the target category 36, so the Kind check below shows that the target is read
    // and not the chosen item.
    g_BuildTool.ItemCategory = 11;
    const BuildCursorRecord cursor = tools.GetBuildCursor();
    EXPECT_EQ(cursor.X, 70);
    EXPECT_EQ(cursor.Y, 80);
    EXPECT_EQ(cursor.Level, 5);
    EXPECT_EQ(cursor.Kind, 36);
    EXPECT_EQ(cursor.SubKind, 1);
    EXPECT_EQ(cursor.Rotation, 3);

    // The footprints are the catalogue's, turned by the rotation.
    int width = 0, depth = 0, w = 0, d = 0;
    for (const int rotation : {0, 1}) {
        // The argument orders differ: the camera tools take index, rotation, category, the
        // catalogue function category, index, rotation.
        tools.GetStructureFootprint(1, rotation, 36, &width, &depth);
        GetStructureFootprint(36, 1, rotation, &w, &d);
        EXPECT_EQ(width, w);
        EXPECT_EQ(depth, d);
    }
    // A quarter turn swaps the sides, so the width at rotation 0 must equal the depth at rotation
    // 1 and the other way round.
    tools.GetStructureFootprint(0, 0, 36, &width, &depth);
    tools.GetStructureFootprint(0, 1, 36, &w, &d);
    EXPECT_EQ(width, d);
    EXPECT_EQ(depth, w);

    // The area selection: its mode, stage and the corners the camera moves.
    EXPECT_EQ(tools.GetAreaSelectMode(), 0);
    Selector.SetMode(2);
    Selector.Click();
    EXPECT_EQ(tools.GetAreaSelectMode(), 2);
    EXPECT_EQ(tools.GetAreaSelectStage(), 1);
    tools.SetAreaSelectCorner(1, 44, 55);
    EXPECT_EQ(Selector.CornerX[1], 44);
    EXPECT_EQ(Selector.CornerY[1], 55);
    // Corners are numbered 0 and 1; 2 and -1 must be ignored, so corner 1 keeps its 44.
    tools.SetAreaSelectCorner(2, 1, 1);
    tools.SetAreaSelectCorner(-1, 1, 1);
    EXPECT_EQ(Selector.CornerX[1], 44);
    g_pAreaSelector = nullptr;
    EXPECT_EQ(tools.GetAreaSelectMode(), 0);
    EXPECT_EQ(tools.GetAreaSelectStage(), 0);
    // Nothing is checked after this call: it passes by returning normally with no selector set.
    tools.SetAreaSelectCorner(0, 1, 1);
}

TEST_F(ToolCursorServicesTest, ThePickedObjectIsAStationOrAPointWithItsLevel)
{
    ICameraTools& tools = GetCameraTools();
    // Two different levels show which selection an answer came from.
    g_SelectedStationCell.Level = 6;
    g_SelectedTrackCell.Level = 9;
    struct Case {
        int32_t PickKind;
        int Kind;
    } cases[] = {{kPickNothing, 0}, {kPickPointSchedule, 2}, {kPickStation, 1}, {kPickStructure, 0}};
    for (const Case& c : cases) {
        g_CursorInfo.PickKind = c.PickKind;
        EXPECT_EQ(tools.GetPickedObjectKind(), c.Kind) << "pick " << c.PickKind;
    }
    // The level follows the kind passed in, not the current pick: the loop ended on a structure,
    // yet kinds 1 and 2 still give their levels.
    EXPECT_EQ(tools.GetPickedObjectLevel(1), 6);
    EXPECT_EQ(tools.GetPickedObjectLevel(2), 9);
    EXPECT_EQ(tools.GetPickedObjectLevel(0), 0);

    // In no tool window the cursor block shows the picked station's level.
    g_CursorInfo.PickKind = kPickStation;
    int x = 0, y = 0, level = 0;
    GetCursorBlock(&x, &y, &level);
    EXPECT_EQ(level, 6);
}

TEST_F(ToolCursorServicesTest, TheTerrainCursorDrawsTheFootprintWithTheCataloguesSize)
{
    g_BuildTool = {};
    g_BuildTool.CursorX = 50;
    g_BuildTool.CursorY = 60;

    // Nothing chosen outside the construction windows.
    ToolCursorFootprint footprint;
    Ui.Top(17);
    GetToolCursorFootprint(&footprint);
    EXPECT_EQ(footprint.Category, 0);

    // A factory in the construction window: the catalogue's base size at
    // the footprint's origin.
    Ui.Top(kConstructionWindow);
    g_BuildTool.ItemCategory = 36;
    g_BuildTool.ItemIndex = 2;
    g_BuildTool.ItemDirection = 1;
    GetToolCursorFootprint(&footprint);
    EXPECT_EQ(footprint.Category, 36);
    EXPECT_EQ(footprint.BaseSizeX, GetStructBaseSizeX(36, 2));
    EXPECT_EQ(footprint.BaseSizeY, GetStructBaseSizeY(36, 2));
    EXPECT_EQ(footprint.Direction, 1);
    // The origin lies two cells before the cursor's 50 along x, while y stays at the cursor's 60.
    EXPECT_EQ(footprint.X, 48);
    EXPECT_EQ(footprint.Y, 60);
    EXPECT_EQ(footprint.Length, 0);

    // A station of three tracks and length 7: the box the selector draws
    // is 7 cells along x and 4 deep, ending at the cursor.
    Ui.Top(kStationFacilitiesWindow);
    g_BuildTool.ItemCategory = 5;
    g_BuildTool.ItemIndex = 2;
    g_BuildTool.ItemTracks = 3;
    g_BuildTool.ItemLength = 7;
    g_BuildTool.ItemDirection = 0;
    GetToolCursorFootprint(&footprint);
    int32_t x = 0, y = 0, w = 0, d = 0;
    GetToolCursorFootprintRect(footprint, &x, &y, &w, &d);
    // Counting back from the cursor at (50, 60): 50 - 7 + 1 = 44 and 60 - 4 + 1 = 57. The depth of
    // 4 is the three tracks plus the platform line.
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 57);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(d, 4);
}

} // namespace
