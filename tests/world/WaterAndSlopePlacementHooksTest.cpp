#include "construction/WaterAndSlopePlacementHooks.h"

#include "WaterSlopeFixture.h"
#include "core/GameHooks.h"
#include "world/MarinaPlacement.h"
#include "world/PortPlacement.h"
#include "construction/SkiSlopePlacement.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

namespace {

int g_WaterHooksCursorX = 0;
int g_WaterHooksCursorY = 0;

void WaterHooksMoveCursor(CStructMap* grid)
{
    grid->RailTool.CursorX = g_WaterHooksCursorX;
    grid->RailTool.CursorY = g_WaterHooksCursorY;
}

int WaterHooksForeignMarina(int, int, int, int) { return 1; }

using WaterAndSlopePlacementHooksTest = WaterSlopeTest;

TEST_F(WaterAndSlopePlacementHooksTest, InstalledAndReleased)
{
    g_GameHooks.PlacePort = nullptr;
    g_GameHooks.CheckMarinaPlacement = nullptr;
    g_GameHooks.CheckSkiSlope = nullptr;
    InstallWaterAndSlopePlacementHooks();
    EXPECT_EQ(g_GameHooks.PlacePort, &PlacePort);
    EXPECT_EQ(g_GameHooks.CheckMarinaPlacement, &CheckMarinaPlacement);
    EXPECT_EQ(g_GameHooks.CheckSkiSlope, &CheckSkiSlope);
    // What another owner put in since stays.
    g_GameHooks.CheckMarinaPlacement = WaterHooksForeignMarina;
    RemoveWaterAndSlopePlacementHooks();
    EXPECT_EQ(g_GameHooks.PlacePort, nullptr);
    EXPECT_EQ(g_GameHooks.CheckMarinaPlacement, &WaterHooksForeignMarina);
    EXPECT_EQ(g_GameHooks.CheckSkiSlope, nullptr);
}

// The build cursor's evaluation reaches the tests through the hooks: it
// judges, and on commit places, a port, a marina and a ski resort.
TEST_F(WaterAndSlopePlacementHooksTest, BuildCursorPlacesThroughTheHooks)
{
    InstallWaterAndSlopePlacementHooks();
    g_GameHooks.UpdateBuildCursor = WaterHooksMoveCursor;
    RailToolState& rail = Grid->RailTool;
    MakeShore(0);

    // The port at (100, 100) facing 0.
    g_WaterHooksCursorX = 100;
    g_WaterHooksCursorY = 100;
    rail.GroundLevel = 2;
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindPort, 0, 0, 0), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 0);
    // Facing land it cannot be built, and nothing is placed.
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindPort, 0, 2, 1), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);
    EXPECT_EQ(CountOccupiedCells(), 0);
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindPort, 0, 0, 1), 1);
    EXPECT_EQ(At(2, 100, 100).Kind, kKindPort);
    for (int x = 96; x <= 100; ++x)
        EXPECT_EQ(At(2, x, 98).Index, 1) << x;

    // A marina further along the same shore.
    g_WaterHooksCursorX = 90;
    g_WaterHooksCursorY = 101;
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindMarina, 0, 0, 1), 1);
    EXPECT_EQ(At(2, 90, 101).Kind, kKindMarina);
    // A school on its land row keeps another one out.
    PlaceOwner(2, 86, 99, 39, 0, 0);
    g_WaterHooksCursorX = 86;
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindMarina, 0, 0, 1), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);
    EXPECT_NE(At(2, 86, 101).Kind, kKindMarina);

    // A ski resort on a ramp facing 0, at the ground level of its foot.
    MakeSkiRamp(0, 60, 60, 3);
    g_WaterHooksCursorX = 60;
    g_WaterHooksCursorY = 60;
    rail.GroundLevel = 3;
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindSkiResort, 0, 0, 1), 1);
    EXPECT_EQ(At(3, 60, 60).Kind, kKindSkiResort);
    rail.GroundLevel = 2;
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindSkiResort, 0, 1, 0), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);

    RemoveWaterAndSlopePlacementHooks();
}

} // namespace
