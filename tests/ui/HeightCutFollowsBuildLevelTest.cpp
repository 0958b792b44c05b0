// The height cut and the rail window's build level on one key press, on the
// tool cursor's test world: with the rail laying window active the panel
// leaves the press to the build level, which takes the cut with it; with no
// build window the press moves the cut alone.
#include "ui/BuildLevelCommands.h"
#include "ui/HeightCutCommands.h"

#include "core/GameOptions.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "ui/windows/game/HeightCutWindow.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "world/RailStartCandidates.h"
#include "construction/ToolCursorFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

class HeightCutFollowTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Cut = g_OptionTable[kOptionHeightCut];
        m_Panel = g_OptionTable[kOptionHeightCutPanel];
        m_Candidates = g_RailCandidateCount;
        m_InGame = g_InGameUi;
        CopyWindowDefaults();
        ResetUiInputState();
        // The options as the program keeps them; the panel shown, the cut
        // on at level 3.
        SetCameraOptions(nullptr);
        g_InGameUi = 1;
        g_RailCandidateCount = 0;
        g_OptionTable[kOptionHeightCutPanel].flag = 1;
        g_OptionTable[kOptionHeightCut].flag = 1;
        g_OptionTable[kOptionHeightCut].value = 3;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kHeightCutWindow, 1);
        PointAt(100, 100);
        g_BuildTool.CursorX = 100;
        g_BuildTool.CursorY = 100;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        g_InGameUi = m_InGame;
        g_RailCandidateCount = m_Candidates;
        g_OptionTable[kOptionHeightCutPanel] = m_Panel;
        g_OptionTable[kOptionHeightCut] = m_Cut;
        ToolCursorTest::TearDown();
    }
    static int Cut() { return g_OptionTable[kOptionHeightCut].value; }

private:
    GameOptionEntry m_Cut{}, m_Panel{};
    int32_t m_Candidates = 0;
    int m_InGame = 0;
};

TEST_F(HeightCutFollowTest, WithTheRailWindowActiveOnePressMovesLevelAndCutTogether)
{
    ShowGameWindow(kRailLayingWindow, 1);
    Ui.Top(kRailLayingWindow);
    g_BuildLevelSetting = 5;
    // The command as the dispatch hands it on: the panel first, then the
    // rail window's build level.
    EXPECT_FALSE(HandleHeightCutCommand(94));
    EXPECT_TRUE(HandleRailBuildLevel(94));
    EXPECT_EQ(g_BuildLevelSetting, 6);
    EXPECT_EQ(Cut(), 6);
    EXPECT_FALSE(HandleHeightCutCommand(95));
    EXPECT_TRUE(HandleRailBuildLevel(95));
    EXPECT_EQ(g_BuildLevelSetting, 5);
    EXPECT_EQ(Cut(), 5);

    // With no build window the press is the panel's alone.
    ShowGameWindow(kRailLayingWindow, 0);
    ASSERT_EQ(g_ActiveWindow, 0);
    EXPECT_TRUE(HandleHeightCutCommand(94));
    EXPECT_EQ(Cut(), 6);
    EXPECT_EQ(g_BuildLevelSetting, 5);
}

} // namespace
