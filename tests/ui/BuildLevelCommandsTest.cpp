// The build level of the rail laying and station facilities windows on the
// tool cursor's test world (flat level-2 terrain, the cursor on (100,
// 100)), with the game options as the program keeps them: the slider, the
// up and down commands, the wheel with and without the space bar, the
// height cut following the level, and when each window lets the level be
// set.
#include "ui/BuildLevelCommands.h"

#include "core/GameOptions.h"
#include "ui/GameWindows.h"
#include "ui/RailWindowCommands.h"
#include "ui/StationWindowCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "world/RailStartCandidates.h"
#include "construction/ToolCursorFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kBuildLevelSliderTop = 100;

class BuildLevelTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Cut = g_OptionTable[kOptionHeightCut];
        m_CutPanel = g_OptionTable[kOptionHeightCutPanel];
        m_Candidates = g_RailCandidateCount;
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);
        CopyWindowDefaults();
        ResetUiInputState();
        // The options as the program keeps them, the height cut off.
        SetCameraOptions(nullptr);
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_OptionTable[kOptionHeightCut].value = 0;
        g_OptionTable[kOptionHeightCutPanel].flag = 0;
        g_RailCandidateCount = 0;
        g_UiParts[kRailLayingSliderPart].HitTop = kBuildLevelSliderTop;
        g_UiParts[kStationWindowSliderPart].HitTop = kBuildLevelSliderTop;
        Cursor(100, 100);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        std::memcpy(g_UiParts, m_Parts, sizeof m_Parts);
        g_RailCandidateCount = m_Candidates;
        g_OptionTable[kOptionHeightCutPanel] = m_CutPanel;
        g_OptionTable[kOptionHeightCut] = m_Cut;
        ToolCursorTest::TearDown();
    }

    // The camera's and the build tool's cursor on (x, y).
    void Cursor(int x, int y)
    {
        PointAt(x, y);
        g_BuildTool.CursorX = x;
        g_BuildTool.CursorY = y;
    }
    static void CutOn(int level)
    {
        g_OptionTable[kOptionHeightCut].flag = 1;
        g_OptionTable[kOptionHeightCut].value = level;
    }
    static int Cut() { return g_OptionTable[kOptionHeightCut].value; }

private:
    GameOptionEntry m_Cut{}, m_CutPanel{};
    int32_t m_Candidates = 0;
    UiPart m_Parts[kUiPartCount]{};
};

TEST_F(BuildLevelTest, WithTheHeightCutOnTheRailWindowMovesLevelAndCutTogetherWithinEleven)
{
    Ui.Top(kRailLayingWindow);
    CutOn(5);
    g_BuildLevelSetting = 5;
    const int expected[] = {6, 7, 8, 9, 10, 11, 11, 11};
    for (int level : expected) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(HandleRailBuildLevel(94));
        EXPECT_EQ(g_BuildLevelSetting, level);
        EXPECT_EQ(Cut(), level);
        EXPECT_EQ(Rail().LevelSetting, level);
        EXPECT_EQ(g_BuildTool.CursorLevel, level);
    }
    // Down again: the level follows the cut.
    EXPECT_TRUE(HandleRailBuildLevel(95));
    EXPECT_EQ(g_BuildLevelSetting, 10);
    EXPECT_EQ(Cut(), 10);
}

TEST_F(BuildLevelTest, WithoutTheCutTheLevelStaysWithinTheGroundOrTwoAndEleven)
{
    Ui.Top(kRailLayingWindow);
    FlatCell(120, 120, 4);
    struct Case {
        int X, Y;    // the cursor cell (terrain level 2 or 4)
        int Start;   // the level before
        int Command;
        int Level;   // the level after
    };
    const Case cases[] = {
        {100, 100, 3, 95, 2},   {100, 100, 2, 95, 2},   {100, 100, 10, 94, 11},
        {100, 100, 11, 94, 11}, {120, 120, 5, 95, 4},   {120, 120, 4, 95, 4},
        {120, 120, 0, 94, 4},   {100, 100, 6, 94, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " " << c.Start << " " << c.Command);
        Cursor(c.X, c.Y);
        g_BuildLevelSetting = c.Start;
        EXPECT_TRUE(HandleRailBuildLevel(c.Command));
        EXPECT_EQ(g_BuildLevelSetting, c.Level);
        EXPECT_EQ(Rail().LevelSetting, c.Level);
        EXPECT_EQ(Cut(), 0); // the cut is left alone while it is off
    }
}

TEST_F(BuildLevelTest, TheSlidersSetTheLevelFromThePointerWithTheirOwnSteps)
{
    struct Case {
        int Window;
        int Held;
        int Below;   // the pointer under the slider's top
        int Command;
        int Level;
    };
    const Case cases[] = {
        {kRailLayingWindow, kRailLayingSliderPart, 0, 0, 11},
        {kRailLayingWindow, kRailLayingSliderPart, 52, 0, 8},           // 52 / 15 = 3
        {kRailLayingWindow, kRailLayingSliderPart, 52, 94, 9},          // and one up
        {kRailLayingWindow, kRailLayingSliderPart, 300, 0, 2},          // below the slider
        {kRailLayingWindow, kStationWindowSliderPart, 52, 0, 6},        // the other window's slider: as it was
        {kStationFacilitiesWindow, kStationWindowSliderPart, 52, 0, 9}, // 52 / 18 = 2
        {kStationFacilitiesWindow, kStationWindowSliderPart, 90, 95, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window << " " << c.Held << " " << c.Below);
        Ui.Top(c.Window);
        g_StationWindowChoice = {1, 0, 0};
        g_BuildLevelSetting = 6;
        g_HeldPart = c.Held;
        g_PointerY = kBuildLevelSliderTop + c.Below;
        if (c.Window == kRailLayingWindow)
            HandleRailBuildLevel(c.Command);
        else
            HandleStationBuildLevel(c.Command);
        EXPECT_EQ(g_BuildLevelSetting, c.Level);
    }
}

TEST_F(BuildLevelTest, AWheelStepMovesTheLevelOnlyWithTheSpaceBarHeld)
{
    Ui.Top(kRailLayingWindow);
    struct Case {
        int PointerMode;
        int Wheel;
        int Start;
        int Level;
    };
    const Case cases[] = {
        {1, kUiWheelUp, 5, 6},
        {1, kUiWheelDown, 5, 4},
        {0, kUiWheelUp, 5, 5}, // applied again only
        {0, kUiWheelUp, 0, 2}, // which raises a level below the ground
        {2, kUiWheelDown, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.PointerMode << " " << c.Wheel << " " << c.Start);
        g_PointerMode = c.PointerMode;
        g_WheelCode = c.Wheel;
        g_BuildLevelSetting = c.Start;
        EXPECT_TRUE(HandleRailBuildLevel(c.Wheel));
        EXPECT_EQ(g_BuildLevelSetting, c.Level);
    }
}

TEST_F(BuildLevelTest, TheRailWindowUsesTheSegmentsStartAndWaitsForPendingSteps)
{
    Ui.Top(kRailLayingWindow);
    // A segment started on a cell at level 6; the cursor is on level 2.
    FlatCell(90, 90, 6);
    Rail().State = 1;
    Rail().StartX = 90;
    Rail().StartY = 90;
    g_BuildLevelSetting = 8;
    EXPECT_TRUE(HandleRailBuildLevel(95));
    EXPECT_EQ(g_BuildLevelSetting, 7);
    EXPECT_TRUE(HandleRailBuildLevel(95));
    EXPECT_TRUE(HandleRailBuildLevel(95));
    EXPECT_EQ(g_BuildLevelSetting, 6);

    // With a laying step pending nothing changes.
    g_RailCandidateCount = 2;
    EXPECT_FALSE(HandleRailBuildLevel(94));
    EXPECT_EQ(g_BuildLevelSetting, 6);
    // Nor on a command that is not the level's.
    g_RailCandidateCount = 0;
    EXPECT_FALSE(HandleRailBuildLevel(233));
    EXPECT_EQ(g_BuildLevelSetting, 6);
}

TEST_F(BuildLevelTest, TheStationWindowSetsTheLevelInRemoveModeAndForRaisedOrSunkenStationsOnly)
{
    Ui.Top(kStationFacilitiesWindow);
    struct Case {
        ToolWindowChoice Choice;
        bool Acts;
        int Level;
    };
    // Set for a sunken station, the level is put back on the ground by the
    // build cursor, which places those stations from the ground.
    const Case cases[] = {
        {{1, 0, 0}, true, 6},  {{1, 2, 1}, true, 6},  {{0, 0, 1}, true, 6},  {{0, 0, 2}, true, 2},
        {{0, 0, 0}, false, 5}, {{0, 0, 3}, false, 5}, {{0, 1, 1}, false, 5}, {{0, 2, 2}, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Choice.SubMode << c.Choice.Tab << c.Choice.Entry);
        g_StationWindowChoice = c.Choice;
        g_BuildLevelSetting = 5;
        EXPECT_EQ(HandleStationBuildLevel(94), c.Acts);
        EXPECT_EQ(g_BuildLevelSetting, c.Level);
    }
}

TEST_F(BuildLevelTest, TheWindowsTakeTheLevelCommandsAtTheirPlaceInTheOrder)
{
    // Window 15: the level is set before the mode buttons are looked at, in
    // the mode the window was in.
    Ui.Top(kStationFacilitiesWindow);
    g_StationWindowChoice = {1, 0, 0};
    g_BuildLevelSetting = 5;
    g_PointerMode = 1;
    g_WheelCode = kUiWheelUp;
    HandleStationWindowCommand(242);
    EXPECT_EQ(g_BuildLevelSetting, 6);
    EXPECT_EQ(g_StationWindowChoice.SubMode, 0);

    // Window 14: after the mode buttons; 94 falls through to the dispatch.
    Ui.Top(kRailLayingWindow);
    g_PointerMode = 0;
    g_WheelCode = 0;
    EXPECT_FALSE(HandleRailWindowCommand(94));
    EXPECT_EQ(g_BuildLevelSetting, 7);
}

} // namespace
