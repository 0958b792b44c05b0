// The menu bar's commands: the stop button, opening and closing the menu
// bar and the game-speed slider, through the frame's dispatch.
#include "core/InputState.h"
#include "ui/MenuBarCommands.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

class MenuBarCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Options, g_OptionTable, sizeof(m_Options));
        m_TimeSpeed = g_TimeSpeed;
        m_Bar = g_UiParts[9];
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        g_TimeSpeed.UserStop = 0;
        g_TimeSpeed.SpeedSetting = 10;
        CopyWindowDefaults();
        ResetUiInputState();
        g_InGameUi = 1;
        g_DiagramWizardActive = 0;
        g_OptionTable[kOptionWindowPause].flag = 0; // no stop while a window is open
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        std::memcpy(g_OptionTable, m_Options, sizeof(m_Options));
        g_TimeSpeed = m_TimeSpeed;
        g_UiParts[9] = m_Bar;
        g_InGameUi = 0;
    }

    // The slider's bar was registered from screen x `left` in the last frame.
    static void BarAt(int left) { g_UiParts[9].HitLeft = left; }

private:
    GameOptionEntry m_Options[kGameOptionCount];
    TimeSpeedState m_TimeSpeed;
    UiPart m_Bar;
};

TEST_F(MenuBarCommandsTest, DraggingSnapsTheThumbToNormalSpeedButNotTheBar)
{
    struct Case {
        int PointerX;
        int Held; // 8 the thumb, 9 the bar
        int Setting;
    };
    // The bar starts at x 500; the setting is half the distance.
    const Case cases[] = {
        {518, 9, 9},  {518, 8, 10}, {520, 9, 10}, {520, 8, 10}, {522, 9, 11}, {522, 8, 10},
        {516, 8, 8},  {524, 8, 12}, {501, 9, 0},  {499, 9, 0},  {440, 8, 0},  {680, 9, 90},
        {681, 8, 90}, {900, 9, 90},
    };
    ShowGameWindow(kMenuBarWindow, 1);
    BarAt(500);
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedSettingFromPointer(c.PointerX, 500, c.Held == 8), c.Setting) << c.PointerX << " " << c.Held;
        g_TimeSpeed.SpeedSetting = 45;
        g_HeldPart = c.Held;
        g_PointerX = c.PointerX;
        DispatchUiCommand(0, true);
        EXPECT_EQ(g_TimeSpeed.SpeedSetting, c.Setting) << c.PointerX << " " << c.Held;
    }
}

TEST_F(MenuBarCommandsTest, WheelOverSliderOrClockStepsWithinRange)
{
    ShowGameWindow(kMenuBarWindow, 1);
    struct Case {
        int Hover;
        int Wheel;
        int Before;
        int After;
    };
    const Case cases[] = {
        {9, kUiWheelUp, 10, 11}, {9, kUiWheelDown, 10, 9}, {6, kUiWheelUp, 89, 90}, {6, kUiWheelUp, 90, 90},
        {9, kUiWheelDown, 1, 0}, {9, kUiWheelDown, 0, 0},  {8, kUiWheelUp, 10, 10}, {21, kUiWheelDown, 10, 10},
        {9, 0, 10, 10},
    };
    for (const Case& c : cases) {
        g_TimeSpeed.SpeedSetting = c.Before;
        g_UiHoverPart = c.Hover;
        g_WheelCode = c.Wheel;
        DispatchUiCommand(c.Wheel, true);
        EXPECT_EQ(g_TimeSpeed.SpeedSetting, c.After) << c.Hover << " " << c.Wheel << " " << c.Before;
    }
}

TEST_F(MenuBarCommandsTest, SliderRestsWhileConfirmationOrFileMenuIsOpenOrBarIsClosed)
{
    BarAt(500);
    g_HeldPart = 9;
    g_PointerX = 600;
    for (int window : {kConfirmWindow, kFileMenuWindow, 0}) {
        CopyWindowDefaults();
        if (window != 0) {
            ShowGameWindow(kMenuBarWindow, 1);
            ShowGameWindow(window, 1);
        }
        g_TimeSpeed.SpeedSetting = 10;
        DispatchUiCommand(0, true);
        EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10) << window;
    }
    // With nothing in the way the same drag moves it.
    CopyWindowDefaults();
    ShowGameWindow(kMenuBarWindow, 1);
    DispatchUiCommand(0, true);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 50);
}

TEST_F(MenuBarCommandsTest, StopFlipsTheUserStopUnlessAFilePageEventScreenOrWizardIsOpen)
{
    struct Case {
        const char* What;
        int Window;    // opened before the command, 0 none
        int PauseFlag; // raised before the command, -1 none
        bool Flips;
    };
    const Case cases[] = {
        {"nothing", 0, -1, true},
        {"file page", 0, kPauseFlagMenus, false},
        {"no funds", kNoFundsWindow, -1, false},
        {"achievement", kAchievementWindow, -1, false},
        {"trillion", kTrillionWindow, -1, false},
        {"attract", kAttractWindow, -1, false},
        {"game start", kGameStartWindow, -1, false},
        {"run", kRunWindow, -1, false},
        {"point wizard", kPointWizardWindow, -1, false},
        {"station wizard", kStationWizardWindow, -1, false},
        {"train window", kTrainWindow, -1, true},
    };
    for (const Case& c : cases) {
        CopyWindowDefaults();
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        g_TimeSpeed.UserStop = 0;
        if (c.Window != 0)
            g_GameWindows[c.Window].open = 1;
        if (c.PauseFlag >= 0)
            g_TimeSpeed.PauseFlags[c.PauseFlag] = 1;
        HandleStopCommand(kCmdStopTime);
        EXPECT_EQ(g_TimeSpeed.UserStop, c.Flips ? 1 : 0) << c.What;
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], c.Flips ? 1 : 0) << c.What;
    }
    // Other commands leave it; a second press lets time run again.
    CopyWindowDefaults();
    std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
    g_TimeSpeed.UserStop = 0;
    HandleStopCommand(7);
    EXPECT_EQ(g_TimeSpeed.UserStop, 0);
    ShowGameWindow(kMenuBarWindow, 1);
    DispatchUiCommand(kCmdStopTime, true);
    EXPECT_EQ(g_TimeSpeed.UserStop, 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    DispatchUiCommand(kCmdStopTime, true);
    EXPECT_EQ(g_TimeSpeed.UserStop, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
}

TEST_F(MenuBarCommandsTest, StopKeepsTimeStoppedWhileWindowsStopIt)
{
    // With the option that stops time while a window is open, a release of
    // the user stop leaves the pause standing for the open window.
    g_OptionTable[kOptionWindowPause].flag = 1;
    ShowGameWindow(kMenuBarWindow, 1);
    ShowGameWindow(kTrainWindow, 1);
    g_TimeSpeed.UserStop = 1;
    HandleStopCommand(kCmdStopTime);
    EXPECT_EQ(g_TimeSpeed.UserStop, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
}

TEST_F(MenuBarCommandsTest, MapClickOrMenuButtonOpensTheBarAndTheButtonClosesIt)
{
    struct Case {
        const char* What;
        int InGame;
        bool BarOpen;
        int OtherWindow; // opened beside, 0 none
        int Command;
        int Result;
        bool BarOpenAfter;
    };
    const Case cases[] = {
        {"click opens", 1, false, 0, kCmdMapClick, 0, true},
        {"button opens", 1, false, 0, kCmdMenuBarButton, 0, true},
        {"other command on a closed bar", 1, false, 0, 150, 0, false},
        {"no command on a closed bar", 1, false, 0, 0, 0, false},
        {"button closes", 1, true, 0, kCmdMenuBarButton, 1, false},
        {"click keeps it", 1, true, 0, kCmdMapClick, 1, true},
        {"file menu keeps it", 1, true, kFileMenuWindow, kCmdMenuBarButton, 1, true},
        {"title keeps it", 1, true, kTitleWindow, kCmdMenuBarButton, 1, true},
        {"confirmation keeps it", 1, true, kConfirmWindow, kCmdMenuBarButton, 1, true},
        {"benchmark screens", 0, false, 0, kCmdMapClick, 1, false},
    };
    for (const Case& c : cases) {
        CopyWindowDefaults();
        g_InGameUi = c.InGame;
        if (c.BarOpen)
            ShowGameWindow(kMenuBarWindow, 1);
        if (c.OtherWindow != 0)
            g_GameWindows[c.OtherWindow].open = 1;
        EXPECT_EQ(DispatchUiCommand(c.Command, true), c.Result) << c.What;
        EXPECT_EQ(IsGameWindowOpen(kMenuBarWindow), c.BarOpenAfter ? 1 : 0) << c.What;
    }
}

// The wheel alone, with no button down, over the slider's bar as the frame's
// own input mapping finds it: the frame is not dropped as idle.
TEST_F(MenuBarCommandsTest, WheelFromTheInputFrameReachesTheSlider)
{
    ShowGameWindow(kMenuBarWindow, 1);
    RegisterPartRect(500, 9, 1, 650, 181, 11);
    g_UiParts[9].HitEnabled = 1; // as drawn by the open menu bar
    // The first frame brings the pointer over the bar (the hit test reads
    // the position of the frame before).
    for (const auto& [wheel, after] : {std::pair{0, 10}, std::pair{120, 11}, std::pair{-120, 10}, std::pair{0, 10}}) {
        g_UiInputFrame = UiInputFrame{};
        g_UiInputFrame.PointerX = 560;
        g_UiInputFrame.PointerY = 655;
        g_UiInputFrame.Wheel = wheel;
        HandleUICommand();
        EXPECT_EQ(g_TimeSpeed.SpeedSetting, after) << wheel;
    }
    g_UiInputFrame = UiInputFrame{};
}
