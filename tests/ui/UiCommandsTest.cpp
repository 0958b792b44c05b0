/*
 * Sends command numbers through DispatchUiCommand and checks the result in the global state it
 * works on: open windows, the active window, pause flags, options and request flags. Which windows
 * are open or which pause is set decides whether a command acts, is swallowed or falls through, so
 * each test first arranges that state. A return of 1 goes with commands that were taken, including
 * swallowed ones, and 0 with no input and with a map click. The fixture saves the globals it
 * changes and puts them back, since later tests share them.
 */
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/InputState.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/ReportPages.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {
// Counted by the hooks that SetUp installs, and set to 0 there for each test.
int g_CloseRequests = 0;
int g_MusicFades = 0;
} // namespace

// Replaces the close and music hooks with counters, so answering Yes to the quit question is seen
// as a number and does not end the test program.
class UiCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Options, g_OptionTable, sizeof(m_Options));
        m_TimeSpeed = g_TimeSpeed;
        m_Fade = g_pfnFadeOutMusic;
        m_Close = g_pfnRequestAppClose;
        // The order of these values has to match the tuple type of m_Flags and the tie in
        // TearDown. Two swapped elements of the same type would still compile and restore the
        // wrong globals.
        m_Flags = {g_InGameUi, g_BenchmarkRunRequest, g_RemeasureToggle, g_TitleIdleClock, g_QuitCancel,
                   g_InterruptLatch, g_SequenceSkip, g_DiagramWizardActive};
        // Cleared after g_TimeSpeed was saved, so TearDown brings back the flags as they were.
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        CopyWindowDefaults();
        g_InGameUi = 0;
        // Starts at 2, so a full run shows as a change to -1 and an attract press as no change.
        g_BenchmarkRunRequest = 2;
        g_RemeasureToggle = 0;
        g_TitleIdleClock = 0;
        g_QuitCancel = 0;
        g_InterruptLatch = 0;
        g_SequenceSkip = 0;
        g_DiagramWizardActive = 0;
        g_CloseRequests = 0;
        g_MusicFades = 0;
        g_pfnRequestAppClose = [] { ++g_CloseRequests; };
        g_pfnFadeOutMusic = [] { ++g_MusicFades; };
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        std::memcpy(g_OptionTable, m_Options, sizeof(m_Options));
        g_TimeSpeed = m_TimeSpeed;
        g_pfnRequestAppClose = m_Close;
        g_pfnFadeOutMusic = m_Fade;
        // A quit cancelled here must not close the next test's quit window.
        std::tie(g_InGameUi, g_BenchmarkRunRequest, g_RemeasureToggle, g_TitleIdleClock, g_QuitCancel,
                 g_InterruptLatch, g_SequenceSkip, g_DiagramWizardActive) = m_Flags;
    }

private:
    GameOptionEntry m_Options[kGameOptionCount];
    TimeSpeedState m_TimeSpeed;
    void (*m_Fade)() = nullptr;
    decltype(g_pfnRequestAppClose) m_Close = nullptr;
    std::tuple<decltype(g_InGameUi), decltype(g_BenchmarkRunRequest), decltype(g_RemeasureToggle),
               decltype(g_TitleIdleClock), decltype(g_QuitCancel), decltype(g_InterruptLatch),
               decltype(g_SequenceSkip), decltype(g_DiagramWizardActive)>
        m_Flags;
};

TEST_F(UiCommandsTest, RemeasureAlternatesBetweenAttractAndFullRun)
{
    ShowGameWindow(kTitleWindow, 1);
    struct Press {
        int64_t IdleClock;
        int RunRequest;
        int Toggle;
    };
    // The first press moves the idle clock to 60000 and leaves the run request at 2; the second
    // leaves the clock at 0 and sets the request to -1. The toggle goes 1, 0, 1, 0.
    const Press presses[] = {{60000, 2, 1}, {0, -1, 0}, {60000, 2, 1}, {0, -1, 0}};
    for (const Press& p : presses) {
        // Clock and request are put back before each press, so every row shows the effect of its
        // own press. The toggle is kept, because it carries the alternation.
        g_TitleIdleClock = 0;
        g_BenchmarkRunRequest = 2;
        EXPECT_EQ(DispatchUiCommand(kCmdRemeasure, true), 1);
        EXPECT_EQ(g_TitleIdleClock, p.IdleClock);
        EXPECT_EQ(g_BenchmarkRunRequest, p.RunRequest);
        EXPECT_EQ(g_RemeasureToggle, p.Toggle);
    }
    // Not in a game, and not without the result screen or a file page.
    g_RemeasureToggle = 0;
    g_InGameUi = 1;
    DispatchUiCommand(kCmdRemeasure, true);
    EXPECT_EQ(g_RemeasureToggle, 0);
    g_InGameUi = 0;
    ShowGameWindow(kTitleWindow, 0);
    DispatchUiCommand(kCmdRemeasure, true);
    EXPECT_EQ(g_RemeasureToggle, 0);
    // The title window is still closed here, so the file page alone lets the command through.
    ShowGameWindow(kFileNewGamePage, 1);
    DispatchUiCommand(kCmdRemeasure, true);
    EXPECT_EQ(g_RemeasureToggle, 1);
}

TEST_F(UiCommandsTest, QuitConfirmationTakesEveryCommand)
{
    ShowGameWindow(kTitleWindow, 1);
    DispatchUiCommand(kCmdExit, true);
    ASSERT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 1);

    // Other commands do nothing while the question is open.
    DispatchUiCommand(kCmdRemeasure, true);
    EXPECT_EQ(g_RemeasureToggle, 0);
    DispatchUiCommand(kCmdSoundKey, true);
    EXPECT_EQ(g_CloseRequests, 0);

    // Yes calls both hooks, the close request and the music fade.
    DispatchUiCommand(kCmdQuitYes, true);
    EXPECT_EQ(g_CloseRequests, 1);
    EXPECT_EQ(g_MusicFades, 1);
    DispatchUiCommand(kCmdQuitYes, true);
    EXPECT_EQ(g_CloseRequests, 2); // once per click

    DispatchUiCommand(kCmdQuitCancel, true);
    EXPECT_EQ(g_QuitCancel, 1);
    EXPECT_EQ(g_CloseRequests, 2);
}

TEST_F(UiCommandsTest, RunWindowsTakeOnlyTheSoundKey)
{
    // Two presses per window take the flag from 1 to 0 and back to 1, so each pass of the loop
    // starts from the same value.
    g_OptionTable[kOptionSound].flag = 1;
    for (int window : {kNoFundsWindow, kAttractWindow, kRunWindow}) {
        CopyWindowDefaults();
        // The open field is written directly, which leaves out the side effects of ShowGameWindow,
        // such as the pause flag that the confirmation window raises.
        g_GameWindows[window].open = 1;
        // With the title window open, remeasure and exit would work on their own, so their refusal
        // comes from the run window.
        g_GameWindows[kTitleWindow].open = 1;
        DispatchUiCommand(kCmdSoundKey, true);
        EXPECT_EQ(GetOptionFlag(kOptionSound), 0) << window;
        DispatchUiCommand(kCmdSoundKey, true);
        EXPECT_EQ(GetOptionFlag(kOptionSound), 1) << window;
        // The command counts as handled although it changes nothing.
        EXPECT_EQ(DispatchUiCommand(kCmdRemeasure, true), 1);
        EXPECT_EQ(g_RemeasureToggle, 0) << window;
        DispatchUiCommand(kCmdExit, true);
        EXPECT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 0) << window;
    }
}

TEST_F(UiCommandsTest, InterruptLatchSkipsTheRunningSequence)
{
    struct Case {
        int Window;
        int Latch;
        int Skip;
    };
    // A set latch skips the sequence only with the attract or the run window open; with the run
    // window but no latch nothing is skipped.
    const Case cases[] = {
        {kAttractWindow, 1, 1}, {kRunWindow, 1, 1}, {kGameStartWindow, 1, 0}, {kTitleWindow, 1, 0}, {kRunWindow, 0, 0}};
    for (const Case& c : cases) {
        CopyWindowDefaults();
        g_GameWindows[c.Window].open = 1;
        g_SequenceSkip = 0;
        g_InterruptLatch = c.Latch;
        // No command is passed: the latch is looked at even in a frame without input.
        DispatchUiCommand(0, false);
        EXPECT_EQ(g_SequenceSkip, c.Skip) << c.Window << " " << c.Latch;
    }
}

TEST_F(UiCommandsTest, MessagePauseAndNoInput)
{
    ShowGameWindow(kTitleWindow, 1);
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    EXPECT_EQ(DispatchUiCommand(kCmdRemeasure, true), 1);
    EXPECT_EQ(g_RemeasureToggle, 0);
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
    EXPECT_EQ(DispatchUiCommand(0, false), 0);
}

TEST_F(UiCommandsTest, MenuBarSwitchesAndTogglesToolWindows)
{
    ShowGameWindow(kMenuBarWindow, 1);
    struct Step {
        int Command;
        int Open; // the window expected open afterwards, 0 none
    };
    // The steps build on each other: 25 opens window 14 and then closes it, 27 opens 16, and 38
    // has to close 16 while it opens 15.
    const Step steps[] = {
        {25, 14}, // rail laying
        {25, 0},  // the same button closes it
        {27, 16},
        {38, 15}, // the second part of a menu button switches as well
        {31, 20},
        {21, 10},
        {32, 21},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(DispatchUiCommand(s.Command, true), 1) << s.Command;
        // All the tool windows are checked, not just the expected one, so a window left open by
        // the step before is noticed. With Open at 0 no id matches and all must be closed.
        for (int id : {kFileMenuWindow, kTrainWindow, kDiagramWindow, kRailLayingWindow, kStationFacilitiesWindow,
                       kConstructionWindow, kTerrainWindow, kLineProjectWindow, kOptionsWindow, kHelpWindow,
                       kStockExchangeWindow})
            EXPECT_EQ(IsGameWindowOpen(id), id == s.Open ? 1 : 0) << s.Command << " window " << id;
        EXPECT_EQ(g_ActiveWindow, s.Open);
    }

    // While the wizard runs, or the point wizard is the active window, the
    // menu does nothing.
    g_DiagramWizardActive = 1;
    DispatchUiCommand(25, true);
    EXPECT_EQ(IsGameWindowOpen(kRailLayingWindow), 0);
    g_DiagramWizardActive = 0;
    // The wizard flag is back at 0, so this refusal comes from the point wizard being active.
    ShowGameWindow(kPointWizardWindow, 1);
    DispatchUiCommand(25, true);
    EXPECT_EQ(IsGameWindowOpen(kRailLayingWindow), 0);
}

// The report and market buttons open their group at the page last shown; a
// page out of range opens the first.
TEST_F(UiCommandsTest, ReportAndMarketButtonsOpenThePageLastShown)
{
    ShowGameWindow(kMenuBarWindow, 1);
    struct Case {
        int Command;
        int ReportPage, MarketPage;
        int Open;
    };
    // Commands 22 and 34 open window 22 plus the report page, valid from 0 to 3: page 2 gives 24,
    // page 4 falls back to 22. Commands 30 and 42 open 26 plus the market page, valid from 0 to 2:
    // page 1 gives 27, page 3 falls back to 26.
    const Case cases[] = {
        {22, 0, 0, 22}, {22, 2, 0, 24}, {34, 3, 0, 25}, {22, 4, 0, 22}, {22, -1, 0, 22},
        {30, 0, 0, 26}, {30, 0, 2, 28}, {42, 0, 1, 27}, {30, 0, 3, 26},
    };
    for (const Case& c : cases) {
        // Each case starts with the group closed, so no window from the case before can satisfy
        // the check.
        for (int id = kFileMenuWindow; id <= kRealEstateWindow; ++id)
            ShowGameWindow(id, 0);
        g_ReportPage = c.ReportPage;
        g_MarketPage = c.MarketPage;
        DispatchUiCommand(c.Command, true);
        EXPECT_EQ(IsGameWindowOpen(c.Open), 1) << c.Command << " " << c.ReportPage << " " << c.MarketPage;
        EXPECT_EQ(g_ActiveWindow, c.Open);
    }
    // The fixture does not save the two page numbers, so the test resets them itself.
    g_ReportPage = 0;
    g_MarketPage = 0;
}

TEST_F(UiCommandsTest, ConfirmationNoClosesTheWindow)
{
    // No has to close the window and release its pause whatever the kind of the request.
    for (int kind : {12, 20, 41, 99}) {
        g_ConfirmRequest = {kind, 0, 2, 60};
        ShowGameWindow(kConfirmWindow, 1);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagConfirm], 1);
        DispatchUiCommand(kPartCancel, true);
        EXPECT_EQ(IsGameWindowOpen(kConfirmWindow), 0) << kind;
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagConfirm], 0) << kind;
    }
    // Yes to the option reset puts the options back and closes the window.
    g_OptionTable[kOptionWindowPause].flag = static_cast<int8_t>(g_OptionTable[kOptionWindowPause].defaultFlag ^ 1);
    // Kind 20 is the option reset. The flag was flipped away from its default just above, so
    // finding the default again proves that the reset ran.
    g_ConfirmRequest = {20, 0, 2, 60};
    ShowGameWindow(kConfirmWindow, 1);
    DispatchUiCommand(kPartAction, true);
    EXPECT_EQ(g_OptionTable[kOptionWindowPause].flag, g_OptionTable[kOptionWindowPause].defaultFlag);
    EXPECT_EQ(IsGameWindowOpen(kConfirmWindow), 0);
}

TEST_F(UiCommandsTest, InGameClickOpensTheMenuBar)
{
    g_InGameUi = 1;
    // The click opens the menu bar but still returns 0, unlike the menu commands, which return 1.
    EXPECT_EQ(DispatchUiCommand(kCmdMapClick, true), 0);
    EXPECT_EQ(IsGameWindowOpen(kMenuBarWindow), 1);
}
