#include "world/WaterSlopeFixture.h"
#include "construction/RailToolReset.h"
#include "world/MarinaPlacement.h"
#include "world/PortPlacement.h"
#include "construction/SkiSlopePlacement.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

namespace {

using BuildPlacementTest = WaterSlopeTest;

// The build cursor's evaluation judges, and on commit places, a port, a
// marina and a ski resort at the camera's cursor cell, on the ground there.
TEST_F(BuildPlacementTest, BuildCursorPlacesAPortAMarinaAndASkiResort)
{
    BuildCursorCamera camera;
    Grid->RailTool.LevelSetting = kRailLevelFollowsGround;
    MakeShore(0);

    // The port at (100, 100) facing 0.
    camera.PointAt(100, 100);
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
    camera.PointAt(90, 101);
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindMarina, 0, 0, 1), 1);
    EXPECT_EQ(At(2, 90, 101).Kind, kKindMarina);
    // A school on its land row keeps another one out.
    PlaceOwner(2, 86, 99, 39, 0, 0);
    camera.PointAt(86, 101);
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindMarina, 0, 0, 1), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);
    EXPECT_NE(At(2, 86, 101).Kind, kKindMarina);

    // A ski resort on a ramp facing 0, at the ground level of its foot.
    MakeSkiRamp(0, 60, 60, 3);
    camera.PointAt(60, 60);
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindSkiResort, 0, 0, 1), 1);
    EXPECT_EQ(g_BuildPlacementCursor.Level, 3);
    EXPECT_EQ(At(3, 60, 60).Kind, kKindSkiResort);
    // Turned across the ramp it cannot stand.
    camera.PointAt(60, 60);
    ClearAffectedCells();
    EXPECT_EQ(EvaluateBuildPlacement(kKindSkiResort, 0, 1, 0), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);
}

} // namespace
