#include "world/WaterSlopeFixture.h"
#include "construction/RailToolReset.h"
#include "world/MarinaPlacement.h"
#include "world/PortPlacement.h"
#include "construction/SkiSlopePlacement.h"
#include "world/StructMap.h"
#include "construction/BuildPlacement.h"
#include "world/StructPlacement.h"
#include "core/GameOptions.h"
#include "support/KeptGlobals.h"

#include <gtest/gtest.h>

namespace {

// The build cursor's record as a test found it, put back.
template <typename World>
class KeepsBuildCursor : public World {
protected:
    void SetUp() override
    {
        World::SetUp();
        m_Kept.Keep(g_BuildPlacementCursor);
    }
    void TearDown() override
    {
        m_Kept.Restore();
        World::TearDown();
    }

private:
    KeptGlobals m_Kept;
};

using BuildPlacementTest = KeepsBuildCursor<WaterSlopeTest>;

// Flat ground at level 2, the placements' calls of the development hooks
// recorded.
class BuildCursorTest : public KeepsBuildCursor<StructureWorldTest> {
protected:
    void SetUp() override
    {
        KeepsBuildCursor::SetUp();
        RecordDevelopHooks();
        g_GameHooks.ForceRecomputeAreaStats = [] {};
    }
};

constexpr int kCursorHotel = 15; // 15/0: 2 x 2 cells, 5 levels, lit
constexpr int kCursorHouse = 11; // 11/x: 1 x 1
constexpr int kCursorTrack = 6;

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

TEST_F(BuildCursorTest, EvaluatesAndPlacesTheSelectionAtTheCursorCell)
{
    // The rail tool's cursor cell follows the camera's cursor cell, its
    // ground level the terrain there (flat level 2).
    BuildCursorCamera camera;
    camera.PointAt(70, 70);
    const GameOptionEntry heightCut = g_OptionTable[kOptionHeightCut];
    g_OptionTable[kOptionHeightCut].flag = 0;
    RailToolState& rail = Grid->RailTool;
    rail.LevelSetting = kRailLevelFollowsGround;
    rail.CursorX = rail.CursorY = 0;
    rail.GroundLevel = 0;
    rail.CursorLevel = 5;

    // Evaluated only: the cursor record is filled, nothing is placed.
    EXPECT_EQ(EvaluateBuildPlacement(kCursorHouse, 1, 2, 0), 0);
    EXPECT_EQ(rail.CursorX, 70);
    EXPECT_EQ(rail.CursorY, 70);
    EXPECT_EQ(rail.GroundLevel, 2);
    EXPECT_EQ(g_BuildPlacementCursor.Pending, 1);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 0);
    EXPECT_EQ(g_BuildPlacementCursor.X, 70);
    EXPECT_EQ(g_BuildPlacementCursor.Level, 2);
    EXPECT_EQ(g_BuildPlacementCursor.Direction, 2);
    EXPECT_EQ(rail.CursorLevel, 2);
    EXPECT_EQ(Grid->BuildToolWords[0], 2);
    EXPECT_TRUE(IsEmptyStructCell(At(2, 70, 70)));

    EXPECT_EQ(EvaluateBuildPlacement(kCursorHouse, 1, 2, 1), 1);
    EXPECT_EQ(g_BuildPlacementCursor.Pending, 2);
    EXPECT_EQ(At(2, 70, 70).Kind, kCursorHouse);

    // A hotel at the height cut one level above the ground is impossible
    // and stays unplaced.
    g_OptionTable[kOptionHeightCut].flag = 1;
    g_OptionTable[kOptionHeightCut].value = 3;
    EXPECT_EQ(EvaluateBuildPlacement(kCursorHotel, 0, 0, 1), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);
    EXPECT_EQ(At(3, 70, 70).Kind, 0);
    g_OptionTable[kOptionHeightCut].flag = 0;

    // A marina needs the shore: on dry land it is impossible.
    EXPECT_EQ(EvaluateBuildPlacement(27, 0, 0, 1), 0);
    EXPECT_EQ(g_BuildPlacementCursor.Impossible, 1);

    // The slope part builds at the cursor level (the rail tool's level
    // setting), not the ground's.
    rail.LevelSetting = 4;
    EXPECT_EQ(EvaluateBuildPlacement(kCursorTrack, 1, 0, 1), 1);
    EXPECT_EQ(g_BuildPlacementCursor.Level, 4);
    EXPECT_EQ(At(4, 70, 70).Index, 1);
    EXPECT_EQ(At(5, 70, 67).Index, 215);

    // A medium factory counts from its layout: the owner lies two cells
    // towards -x, the yard beside it.
    rail.LevelSetting = kRailLevelFollowsGround;
    camera.PointAt(120, 120);
    EXPECT_EQ(EvaluateBuildPlacement(36, 1, 0, 1), 1);
    EXPECT_EQ(At(2, 118, 120).Kind, 36);
    EXPECT_EQ(At(2, 118, 120).Index, 1);
    EXPECT_EQ(At(2, 120, 120).Kind, 36);
    EXPECT_EQ(At(2, 120, 120).Index, 3);
    g_OptionTable[kOptionHeightCut] = heightCut;
}

} // namespace
