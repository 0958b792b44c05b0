/*
 * Tests single frames of the build tool, each one a call of ExecuteBuildTool, from the guard that
 * keeps it at rest to the cursor it places. A test puts a window on top, sets the choice made in
 * it, calls the tool and checks the globals left behind. The topmost window and its choice give
 * the mode. A frame that finds a new mode resets the tools and stops there; the next frame with
 * the same mode places the cursor. Because this state is global, the loops stage their starting
 * values again for each case.
 */
#include "construction/BuildTool.h"

#include "construction/RailToolReset.h"
#include "construction/ToolCursorFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

// The tool cursor shown, the menu bar open, the pointer over cell (80, 90)
// on flat ground at level 3.
class BuildToolTest : public ToolCursorTest {
protected:
    // Cell (80, 90) and level 3 are repeated as literals in BuildCursorPlaced and in the tests'
    // cursor checks, so they have to change together.
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        FlatCell(80, 90, 3);
        PointAt(80, 90);
        Map.ToolCursorFlag = 1;
        Ui.Top(0);
    }
    // The build cursor somewhere else, so that a frame that places it shows.
    static void MoveBuildCursorAway()
    {
        // -5 differs from the pointer's cell and from the ground level, so 80, 90 or 3 found
        // afterwards must have been written by the frame under test.
        g_BuildTool.CursorX = g_BuildTool.CursorY = -5;
        g_BuildTool.CursorLevel = -5;
    }
    static bool BuildCursorPlaced()
    {
        return g_BuildTool.CursorX == 80 && g_BuildTool.CursorY == 90 && g_BuildTool.CursorLevel == 3;
    }
};

// The construction window on top would give structure mode, so a mode still at cursor-only shows
// that the guard returned before any mode was derived. The cursor check alone would prove less,
// because a frame that changes the mode places no cursor either.
TEST_F(BuildToolTest, TheGuardKeepsTheToolStill)
{
    enum class Why { MessagePause, MenuBarClosed, SequenceWindow, CursorHidden };
    struct Case {
        Why Reason;
        // Opened for the SequenceWindow rows only; the 0 of the other rows opens nothing.
        int Window;
    } cases[] = {
        {Why::MessagePause, 0}, {Why::MenuBarClosed, 0},  {Why::SequenceWindow, 54}, {Why::SequenceWindow, 55},
        {Why::SequenceWindow, 56}, {Why::SequenceWindow, 57}, {Why::SequenceWindow, 58}, {Why::SequenceWindow, 59},
        {Why::CursorHidden, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << static_cast<int>(c.Reason) << ", window " << c.Window);
        // Each case begins again from a state in which the tool would run. A pause flag or hidden
        // cursor left by an earlier case would keep the tool still and let a later one pass for
        // the wrong reason.
        Ui.Top(kConstructionWindow);
        Map.ToolCursorFlag = 1;
        g_TimeSpeed = {};
        SettleMode(kBuildModeCursorOnly);
        MoveBuildCursorAway();
        switch (c.Reason) {
        case Why::MessagePause:
            g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
            break;
        case Why::MenuBarClosed:
            Ui.OpenWindows.erase(1);
            break;
        case Why::SequenceWindow:
            Ui.OpenWindows.insert(c.Window);
            break;
        case Why::CursorHidden:
            Map.ToolCursorFlag = 0;
            break;
        }
        // Read after the switch, so the hidden cursor is expected to stay 0 and the shown one 1:
        // the guard itself neither shows nor hides it.
        const int flag = Map.ToolCursorFlag;

        ExecuteBuildTool();
        EXPECT_EQ(g_BuildToolMode, kBuildModeCursorOnly) << "no mode derived";
        EXPECT_EQ(g_PrevBuildToolMode, kBuildModeCursorOnly);
        EXPECT_EQ(Map.ToolCursorFlag, flag);
        EXPECT_EQ(g_BuildTool.CursorX, -5) << "no cursor placed";
    }

    // Other pause flags, window 53 and window 60 are no reason to rest.
    Ui.Top(kConstructionWindow);
    // 53 and 60 lie just outside the range 54 to 59 tested above, which pins both of its ends.
    Ui.OpenWindows.insert(53);
    Ui.OpenWindows.insert(60);
    g_TimeSpeed = {};
    for (int flag : {kPauseFlagWindows, kPauseFlagMenus, kPauseFlagTrainsFirst})
        g_TimeSpeed.PauseFlags[flag] = 1;
    Map.ToolCursorFlag = 1;
    ExecuteBuildTool();
    EXPECT_EQ(g_BuildToolMode, kBuildModeStructure);
}

TEST_F(BuildToolTest, TheModeComesFromTheTopmostWindowAndItsChoice)
{
    // In the rail and station windows SubMode 0 places, 1 removes, and 2 or -1 falls back to
    // cursor-only. A nonzero Entry turns rails into slopes, while a nonzero Tab turns stations
    // into facilities. The other field is filled in some rows to show it has no say: rail {1, 3,
    // 0} is still rail removal, station {0, 0, 3} still a station.
    struct Case {
        int Window;
        ToolWindowChoice Rail, Station;
        int32_t ConstructionSub;
        int32_t Mode;
    } cases[] = {
        {14, {0, 0, 0}, {}, 0, kBuildModeRailLaying},
        {14, {1, 3, 0}, {}, 0, kBuildModeRailRemoval},
        {14, {0, 0, 4}, {}, 0, kBuildModeSlopePiece},
        {14, {1, 1, 1}, {}, 0, kBuildModeSlopeRemoval},
        {14, {2, 0, 0}, {}, 0, kBuildModeCursorOnly},
        {14, {-1, 0, 3}, {}, 0, kBuildModeCursorOnly},
        {15, {}, {0, 0, 3}, 0, kBuildModeStation},
        {15, {}, {1, 0, 0}, 0, kBuildModeStationRemoval},
        {15, {}, {0, 2, 0}, 0, kBuildModeFacility},
        {15, {}, {1, 1, 5}, 0, kBuildModeFacilityRemoval},
        {15, {}, {2, 0, 0}, 0, kBuildModeCursorOnly},
        {16, {1, 0, 0}, {1, 0, 0}, 0, kBuildModeStructure},
        {16, {}, {}, 1, kBuildModeDemolition},
        {16, {}, {}, 2, kBuildModeCursorOnly},
        {17, {1, 0, 0}, {1, 0, 0}, 1, kBuildModeCursorOnly},
        {12, {}, {}, 0, kBuildModeCursorOnly},
        {0, {}, {}, 0, kBuildModeCursorOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.Window << ", rail " << c.Rail.SubMode << "/"
                                        << c.Rail.Entry << ", station " << c.Station.SubMode << "/" << c.Station.Tab
                                        << ", construction " << c.ConstructionSub);
        Ui.Top(c.Window);
        g_RailWindowChoice = c.Rail;
        g_StationWindowChoice = c.Station;
        g_BuildTool.ConstructionSubMode = c.ConstructionSub;
        ExecuteBuildTool();
        EXPECT_EQ(g_BuildToolMode, c.Mode);
        // The previous mode catches up within the same call, so the next frame sees no change.
        EXPECT_EQ(g_PrevBuildToolMode, c.Mode);
    }
}

// The state the old mode leaves: a segment being dragged, a preview, a
// target.
struct ModeChangeCase {
    int32_t From, To;
    bool PreviewCleared;
    bool Placement; // the rail tool's piece direction 0 and its cell at the cursor
};

// The rows follow one rule. Slope piece, station, facility and structure are the modes that place
// something at the cursor: the preview is cleared when the old or the new mode is one of them, and
// Placement is true when the new one is. Station to demolition therefore gives true, false, and
// facility removal to station removal gives false, false.
const ModeChangeCase kModeChangeCases[] = {
    {kBuildModeNone, kBuildModeCursorOnly, false, false},
    {kBuildModeNone, kBuildModeRailLaying, false, false},
    {kBuildModeCursorOnly, kBuildModeRailLaying, false, false},
    {kBuildModeRailLaying, kBuildModeRailRemoval, false, false},
    {kBuildModeRailLaying, kBuildModeCursorOnly, false, false},
    {kBuildModeRailRemoval, kBuildModeSlopePiece, true, true},
    {kBuildModeSlopePiece, kBuildModeSlopeRemoval, true, false},
    {kBuildModeCursorOnly, kBuildModeStation, true, true},
    {kBuildModeStation, kBuildModeDemolition, true, false},
    {kBuildModeFacility, kBuildModeCursorOnly, true, false},
    {kBuildModeDemolition, kBuildModeStructure, true, true},
    {kBuildModeStructure, kBuildModeFacility, true, true},
    {kBuildModeFacilityRemoval, kBuildModeStationRemoval, false, false},
};

// A window on top for each mode.
void TopForMode(ToolCursorUi& ui, int32_t mode)
{
    g_RailWindowChoice = {};
    g_StationWindowChoice = {};
    g_BuildTool.ConstructionSubMode = 0;
    // Relies on the four rail modes being consecutive, in the order laying, removal, slope piece,
    // slope removal. Slope removal is 3 past laying, so 3 & 1 gives SubMode 1, and Entry becomes
    // 2.
    if (mode >= kBuildModeRailLaying && mode <= kBuildModeSlopeRemoval) {
        ui.Top(kRailLayingWindow);
        g_RailWindowChoice.SubMode = (mode - kBuildModeRailLaying) & 1;
        g_RailWindowChoice.Entry = mode >= kBuildModeSlopePiece ? 2 : 0;
    } else if (mode >= kBuildModeStation && mode <= kBuildModeFacilityRemoval) {
        ui.Top(kStationFacilitiesWindow);
        g_StationWindowChoice.SubMode = (mode - kBuildModeStation) & 1;
        g_StationWindowChoice.Tab = mode >= kBuildModeFacility ? 1 : 0;
    } else if (mode == kBuildModeStructure || mode == kBuildModeDemolition) {
        ui.Top(kConstructionWindow);
        // Demolition has to follow structure directly, giving sub mode 1.
        g_BuildTool.ConstructionSubMode = mode - kBuildModeStructure;
    } else {
        // Window 17 belongs to no tool and yields cursor-only.
        ui.Top(17);
    }
}

TEST_F(BuildToolTest, AModeChangeResetsTheToolsAndDoesNothingElseThatFrame)
{
    for (const ModeChangeCase& c : kModeChangeCases) {
        SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
        SettleMode(c.From);
        TopForMode(Ui, c.To);
        // Every field gets a value unlike the one a reset gives it, so a field the reset skips
        // shows up in the checks.
        Rail() = {};
        Rail().State = 1;
        Rail().EntryCount = 4;
        Rail().StartPiece = 37;
        Rail().LevelSetting = 5;
        Rail().PieceDirection = 2;
        Rail().CursorX = Rail().CursorY = 11;
        g_BuildPreview.Mode = kBuildPreviewStation;
        g_BuildTool.TargetCategory = 57;
        g_BuildTool.TargetIndex = 3;
        g_BuildTool.TargetDirection = 2;
        MoveBuildCursorAway();
        Map.ToolCursorFlag = 1;

        ExecuteBuildTool();

        EXPECT_EQ(g_BuildToolMode, c.To);
        EXPECT_EQ(g_PrevBuildToolMode, c.To);
        EXPECT_EQ(Map.ToolCursorFlag, 1) << "shown after every mode change";
        EXPECT_EQ(g_BuildTool.TargetCategory, 0);
        EXPECT_EQ(g_BuildTool.TargetIndex, 0);
        EXPECT_EQ(g_BuildTool.TargetDirection, 2) << "the direction waits for the next frame";
        EXPECT_EQ(Rail().State, 0) << "the rail tool is reset";
        EXPECT_EQ(Rail().EntryCount, 0);
        EXPECT_EQ(Rail().StartPiece, -1);
        EXPECT_EQ(Rail().LevelSetting, kRailLevelFollowsGround);
        EXPECT_EQ(Rail().CursorX, 80);
        EXPECT_EQ(Rail().CursorY, 90);
        // The rail tool's cell moves to the cursor in every row; only the direction depends on
        // Placement, and otherwise keeps the staged 2.
        EXPECT_EQ(Rail().PieceDirection, c.Placement ? 0 : 2);
        EXPECT_EQ(g_BuildPreview.Mode, c.PreviewCleared ? 0 : kBuildPreviewStation);
        EXPECT_FALSE(BuildCursorPlaced()) << "the frame of a mode change places no cursor";
    }
}

TEST_F(BuildToolTest, TheFramesAfterAModeChangePlaceTheCursor)
{
    // Walks the mode constants by number, so a mode added between these two needs its own branch
    // in TopForMode, or the assertion below fails.
    for (int32_t mode = kBuildModeRailLaying; mode <= kBuildModeCursorOnly; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // Starting from no mode makes the first call a mode change for every mode, cursor-only
        // included.
        SettleMode(kBuildModeNone);
        TopForMode(Ui, mode);
        ExecuteBuildTool();
        ASSERT_EQ(g_BuildToolMode, mode);

        MoveBuildCursorAway();
        g_BuildTool.TargetCategory = 47;
        g_BuildTool.TargetIndex = 2;
        g_BuildTool.TargetDirection = 3;
        Rail().State = 0;
        ExecuteBuildTool();
        EXPECT_EQ(g_BuildToolMode, mode);
        EXPECT_EQ(g_PrevBuildToolMode, mode);
        EXPECT_EQ(g_BuildTool.CursorX, 80);
        EXPECT_EQ(g_BuildTool.CursorY, 90);
        // The cursor-only mode keeps what the last tool aimed at; the tool
        // modes start each frame from no target.
        const bool kept = mode == kBuildModeCursorOnly;
        EXPECT_EQ(g_BuildTool.TargetCategory, kept ? 47 : 0);
        EXPECT_EQ(g_BuildTool.TargetIndex, kept ? 2 : 0);
        EXPECT_EQ(g_BuildTool.TargetDirection, kept ? 3 : 0);
    }
}

TEST_F(BuildToolTest, TheRailWindowWithAnUnknownSubModeOnlyKeepsTheCursor)
{
    Ui.Top(kRailLayingWindow);
    g_RailWindowChoice = {2, 0, 0};
    // The first call may be spent on the mode change; the second is then the one that places the
    // cursor.
    ExecuteBuildTool();
    ExecuteBuildTool();
    EXPECT_EQ(g_BuildToolMode, kBuildModeCursorOnly);
    EXPECT_EQ(g_BuildTool.CursorX, 80);
    EXPECT_EQ(g_BuildTool.CursorY, 90);
    // The rail window's cursor: the build level raised to the ground.
    EXPECT_EQ(g_BuildTool.CursorLevel, 3);
    EXPECT_EQ(Map.ToolCursorFlag, 1);
}

} // namespace
