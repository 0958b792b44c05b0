// The height-cut panel's commands: the level steps by key, wheel and
// slider, kept to 0..11 and held back while the rail tool lays a segment;
// the switches, refused while a train is tracked; the gates of the panel.
#include "ui/HeightCutCommands.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiInput.h"
#include "ui/windows/game/HeightCutWindow.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kHcCmdWindowTop = 300;

class HeightCutCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Cut = g_OptionTable[kOptionHeightCut];
        m_Panel = g_OptionTable[kOptionHeightCutPanel];
        m_InGame = g_InGameUi;
        m_Active = g_ActiveWindow;
        m_Grid = g_pStructMap;
        m_Level = g_BuildLevelSetting;
        m_Hooks = g_GameHooks;
        m_Mode = g_MapConstructionMode;
        m_CameraMode = g_TrainCameraMode;
        CopyWindowDefaults();
        ResetUiInputState();
        ClearGameMessages();

        g_InGameUi = 1;
        g_MapConstructionMode = 0;
        g_ActiveWindow = 0;
        g_BuildLevelSetting = 2;
        g_TrainCameraMode = kTrainCameraOff;
        Grid = std::make_unique<CStructMap>();
        g_pStructMap = Grid.get();
        // The panel is shown (option 8) with the cut on at level 5.
        g_OptionTable[kOptionHeightCutPanel].flag = 1;
        g_OptionTable[kOptionHeightCut].flag = 1;
        g_OptionTable[kOptionHeightCut].value = 5;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kHeightCutWindow, 1);
        g_GameWindows[kHeightCutWindow].y = kHcCmdWindowTop;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        ClearGameMessages();
        g_OptionTable[kOptionHeightCut] = m_Cut;
        g_OptionTable[kOptionHeightCutPanel] = m_Panel;
        g_InGameUi = m_InGame;
        g_ActiveWindow = m_Active;
        g_pStructMap = m_Grid;
        g_BuildLevelSetting = m_Level;
        g_GameHooks = m_Hooks;
        g_MapConstructionMode = m_Mode;
        g_TrainCameraMode = m_CameraMode;
    }

    static int Cut() { return g_OptionTable[kOptionHeightCut].value; }
    static int CutFlag() { return g_OptionTable[kOptionHeightCut].flag; }
    static bool MessageQueued(int group, int id)
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active != 0 && front.group == group && front.id == id;
    }

    std::unique_ptr<CStructMap> Grid;

private:
    GameOptionEntry m_Cut{};
    GameOptionEntry m_Panel{};
    int m_InGame = 0;
    int32_t m_Active = 0;
    CStructMap* m_Grid = nullptr;
    int32_t m_Level = 0;
    GameHooks m_Hooks;
    int32_t m_Mode = 0;
    int32_t m_CameraMode = 0;
};

TEST_F(HeightCutCommandsTest, KeysAndTheWheelWithTheSpaceBarStepTheCutWithinZeroToEleven)
{
    struct Case {
        int Start;
        int Command;
        int Wheel;
        int PointerMode;
        int Level;
        bool Acted;
    };
    const Case cases[] = {
        {5, 94, 0, 0, 6, true},
        {5, 95, 0, 0, 4, true},
        {11, 94, 0, 0, 11, true}, // held at the top
        {0, 95, 0, 0, 0, true},   // and at the bottom
        {5, 0, 502, 1, 6, true},  // a wheel step over the map with the space bar
        {5, 0, 503, 1, 4, true},
        {5, 0, 502, 0, 5, false}, // without the space bar the wheel does nothing here
        {5, 6, 0, 0, 5, false},   // another command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start * 1000 + c.Command + c.Wheel);
        g_OptionTable[kOptionHeightCut].value = c.Start;
        g_WheelCode = c.Wheel;
        g_PointerMode = c.PointerMode;
        EXPECT_EQ(HandleHeightCutCommand(c.Command), c.Acted);
        EXPECT_EQ(Cut(), c.Level);
        EXPECT_EQ(CutFlag(), 1);
    }
}

TEST_F(HeightCutCommandsTest, LevelStepsNeedTheCutOnAndTheRailToolIdle)
{
    g_OptionTable[kOptionHeightCut].flag = 0;
    EXPECT_FALSE(HandleHeightCutCommand(94));
    EXPECT_EQ(Cut(), 5);

    // The rail tool laying a segment in the active rail window keeps the
    // keys for its own build level.
    g_OptionTable[kOptionHeightCut].flag = 1;
    ShowGameWindow(kRailLayingWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kRailLayingWindow);
    Grid->RailTool.State = 1;
    EXPECT_FALSE(HandleHeightCutCommand(94));
    EXPECT_EQ(Cut(), 5);
    // Laid, the tool leaves the cut to the keys again, and the dispatch
    // goes on to the rail window's build level, which the cut follows.
    Grid->RailTool.State = 0;
    EXPECT_FALSE(HandleHeightCutCommand(94));
    EXPECT_EQ(Cut(), 6);
    ShowGameWindow(kRailLayingWindow, 0);
    ShowGameWindow(kStationFacilitiesWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kStationFacilitiesWindow);
    EXPECT_FALSE(HandleHeightCutCommand(95));
    EXPECT_EQ(Cut(), 5);
    // With a laying step under way while the rail window is not the active
    // one, the tool is not busy.
    ShowGameWindow(kStationFacilitiesWindow, 0);
    ASSERT_EQ(g_ActiveWindow, 0);
    Grid->RailTool.State = 1;
    EXPECT_TRUE(HandleHeightCutCommand(95));
    EXPECT_EQ(Cut(), 4);
}

TEST_F(HeightCutCommandsTest, DraggingTheSliderPicksTheCellUnderThePointer)
{
    struct Case {
        int Below; // pixels under the window's top
        int Level;
    };
    const Case cases[] = {
        {0, 11}, {20, 11}, {21, 10}, {3 * 21 + 5, 8}, {11 * 21, 0}, {400, 0}, {-30, 11},
    };
    g_HeldPart = kHeightCutSliderPart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Below);
        g_PointerY = kHcCmdWindowTop + c.Below;
        // A drag is not a command: the dispatch goes on.
        EXPECT_FALSE(HandleHeightCutCommand(0));
        EXPECT_EQ(Cut(), c.Level);
    }
    // Not while the cut is off.
    g_OptionTable[kOptionHeightCut].flag = 0;
    g_OptionTable[kOptionHeightCut].value = 3;
    g_PointerY = kHcCmdWindowTop;
    HandleHeightCutCommand(0);
    EXPECT_EQ(Cut(), 3);
}

TEST_F(HeightCutCommandsTest, SwitchesTurnTheCutOffOnAndOver)
{
    struct Case {
        int StartFlag;
        int Command;
        int Flag;
    };
    const Case cases[] = {
        {1, 92, 0}, {0, 92, 0}, {0, 93, 1}, {1, 93, 1}, {0, 91, 1}, {1, 91, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command * 10 + c.StartFlag);
        g_OptionTable[kOptionHeightCut].flag = static_cast<int8_t>(c.StartFlag);
        EXPECT_TRUE(HandleHeightCutCommand(c.Command));
        EXPECT_EQ(CutFlag(), c.Flag);
        EXPECT_EQ(Cut(), 5);
    }
    // The panel stays open through the switches.
    EXPECT_TRUE(IsGameWindowOpen(kHeightCutWindow));
}

TEST_F(HeightCutCommandsTest, TurnedOnWhileLayingTheCutStartsAtTheBuildLevel)
{
    g_OptionTable[kOptionHeightCut].flag = 0;
    ShowGameWindow(kRailLayingWindow, 1);
    Grid->RailTool.State = 1;
    g_BuildLevelSetting = 8;
    EXPECT_TRUE(HandleHeightCutCommand(93));
    EXPECT_EQ(CutFlag(), 1);
    EXPECT_EQ(Cut(), 8);

    // Already on, the cut keeps its level.
    g_BuildLevelSetting = 3;
    EXPECT_TRUE(HandleHeightCutCommand(93));
    EXPECT_EQ(Cut(), 8);
}

TEST_F(HeightCutCommandsTest, WhileATrainIsTrackedTheSwitchesOnlyTellSo)
{
    g_TrainCameraMode = kTrainCameraFollow;
    for (int command : {91, 92, 93}) {
        SCOPED_TRACE(command);
        ClearGameMessages();
        EXPECT_TRUE(HandleHeightCutCommand(command));
        EXPECT_EQ(CutFlag(), 1);
        EXPECT_TRUE(MessageQueued(1, 31));
        EXPECT_EQ(g_MessageQueue.entries[0].displayMs, 7000);
    }
}

TEST_F(HeightCutCommandsTest, ActsOnlyWithThePanelOpenAndNothingHoldingItBack)
{
    struct Case {
        const char* Name;
        void (*Arrange)();
    };
    const Case cases[] = {
        {"panel closed", [] { g_GameWindows[kHeightCutWindow].open = 0; }},
        {"menu bar closed", [] { g_GameWindows[kMenuBarWindow].open = 0; }},
        {"confirmation open", [] { g_GameWindows[kConfirmWindow].open = 1; }},
        {"file menu open", [] { g_GameWindows[kFileMenuWindow].open = 1; }},
        {"benchmark screens", [] { g_InGameUi = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const GameWindowRecord w1 = g_GameWindows[kMenuBarWindow], w4 = g_GameWindows[kHeightCutWindow],
                               w10 = g_GameWindows[kFileMenuWindow], w48 = g_GameWindows[kConfirmWindow];
        c.Arrange();
        EXPECT_FALSE(HandleHeightCutCommand(94));
        EXPECT_FALSE(HandleHeightCutCommand(92));
        EXPECT_EQ(Cut(), 5);
        EXPECT_EQ(CutFlag(), 1);
        g_GameWindows[kMenuBarWindow] = w1;
        g_GameWindows[kHeightCutWindow] = w4;
        g_GameWindows[kFileMenuWindow] = w10;
        g_GameWindows[kConfirmWindow] = w48;
        g_InGameUi = 1;
    }
}

TEST_F(HeightCutCommandsTest, SetHeightCutLevelClampsAndKeepsThePanelWithItsOption)
{
    for (int level : {-3, 0, 7, 11, 40}) {
        SetHeightCutLevel(level);
        EXPECT_EQ(Cut(), std::clamp(level, 0, 11));
    }
    // Applying follows option 8: the panel closes when it is off.
    g_OptionTable[kOptionHeightCutPanel].flag = 0;
    SetHeightCutLevel(4);
    EXPECT_FALSE(IsGameWindowOpen(kHeightCutWindow));
}

} // namespace
