/*
 * Exercises the window table through its public calls: opening, closing and toggling windows, the
 * order of open windows, the time pauses they cause, and the saved interface section. The calls
 * work on shared globals such as g_GameWindows, g_WindowStack, g_TimeSpeed and g_OptionTable, so
 * the fixture sets a known start before each test and cleans up after it. The tests then drive
 * ShowGameWindow, often from a table of cases, and read those globals back. Some loops reset the
 * table for each case, while others carry the state from one row to the next, so the order of
 * their rows matters.
 */
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "app/GameScene.h"
#include "app/GameSections.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "support/KeptSavedState.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The window table from its defaults, the clock unpaused, the options at
// their defaults; everything put back afterwards.
class GameWindowsTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    // Copies the options and the time state before overwriting them, so the copies hold what was
    // there before the test. The pause flags and the user's stop are cleared because opening and
    // closing windows recomputes the window pause from them.
    void SetUp() override
    {
        std::memcpy(m_Options, g_OptionTable, sizeof(m_Options));
        m_TimeSpeed = g_TimeSpeed;
        ResetOptionsToDefaults();
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        g_TimeSpeed.UserStop = 0;
        g_DiagramWizardActive = 0;
        g_InGameUi = 0;
        CopyWindowDefaults();
    }
    // The scene pointer must be cleared here: a test may point it at a scene on its own stack,
    // which is gone once the test body returns.
    void TearDown() override
    {
        CopyWindowDefaults();
        std::memcpy(g_OptionTable, m_Options, sizeof(m_Options));
        g_TimeSpeed = m_TimeSpeed;
        g_pGameScene = nullptr;
        g_InGameUi = 0;
    }

    // Writes the flag straight into the table, so nothing but that one entry changes; a test sees
    // its effect at the next call that reads the option.
    static void SetOption(int option, int flag) { g_OptionTable[option].flag = static_cast<int8_t>(flag); }

    // Slots 9.. up to the first empty one.
    static std::vector<int> Stacked()
    {
        // Ids come out from bottom to top. Stopping at the first -1 is enough because closing a
        // window in the middle moves the later ones down, leaving no holes.
        std::vector<int> ids;
        for (int slot = kFirstStackedWindow; slot <= kLastStackedWindow && g_WindowStack[slot] != -1; ++slot)
            ids.push_back(g_WindowStack[slot]);
        return ids;
    }

private:
    // A raw copy of the option table. Its size sets how many bytes SetUp and TearDown copy, so it
    // must keep the same entry type and count as g_OptionTable.
    GameOptionEntry m_Options[kGameOptionCount];
    TimeSpeedState m_TimeSpeed;
};

TEST_F(GameWindowsTest, DefaultsAndFixedSlots)
{
    // The wait message has id 0 and is the one window open by default, which is why the loop below
    // starts at 1.
    EXPECT_EQ(IsGameWindowOpen(kWaitMessageWindow), 1);
    for (int id = 1; id < kGameWindowCount; ++id)
        EXPECT_EQ(IsGameWindowOpen(id), 0) << id;
    // The stack array has three ranges: slots 0 to 8 and 53 to 64 permanently hold the window with
    // the same number, and the slots between them fill in opening order.
    for (int slot = 0; slot <= 8; ++slot)
        EXPECT_EQ(g_WindowStack[slot], slot);
    for (int slot = 53; slot <= 64; ++slot)
        EXPECT_EQ(g_WindowStack[slot], slot);
    EXPECT_TRUE(Stacked().empty());
    // A few rows that the layout depends on.
    EXPECT_EQ(g_WindowDefaults[kPointDetailWindow].width, 523);
    EXPECT_EQ(g_WindowDefaults[kTimetableDetailWindow].height, 607);
    EXPECT_EQ(g_WindowDefaults[kMessageWindow].autoCloseMs, 7000);
    EXPECT_EQ(g_WindowDefaults[kConstructionStageWindow].slideX, -640);
    EXPECT_EQ(g_WindowDefaults[kRankingEntryWindow].flags, 22);
    EXPECT_EQ(g_WindowDefaults[kMenuBarWindow].alpha, 0);
    EXPECT_EQ(g_WindowDefaults[kSatelliteWindow].alpha, 255);
    EXPECT_EQ(g_WindowDefaults[kCommentWindow].y, 560);
}

TEST_F(GameWindowsTest, StackKeepsOpeningOrderAndTracksTheTop)
{
    // One call of ShowGameWindow and the state expected after it. Active is the topmost stacked
    // window of any kind; ActiveMenu is the topmost one that counts as a menu window, and both are
    // 0 when there is none. With the train window below the city report, Active is the city report
    // but ActiveMenu stays the train window.
    struct Step {
        int Id;
        int State;
        std::vector<int> Stack;
        int Active;
        int ActiveMenu;
    };
    const Step steps[] = {
        {kTrainWindow, 1, {kTrainWindow}, kTrainWindow, kTrainWindow},
        {kCityReportWindow, 1, {kTrainWindow, kCityReportWindow}, kCityReportWindow, kTrainWindow},
        {kRailLayingWindow, 1, {kTrainWindow, kCityReportWindow, kRailLayingWindow}, kRailLayingWindow,
         kRailLayingWindow},
        // re-opening moves it to the top
        {kTrainWindow, 1, {kCityReportWindow, kRailLayingWindow, kTrainWindow}, kTrainWindow, kTrainWindow},
        // closing in the middle closes the gap
        {kCityReportWindow, 0, {kRailLayingWindow, kTrainWindow}, kTrainWindow, kTrainWindow},
        // fixed slots never enter 9..52
        {kTrainTrackingWindow, 1, {kRailLayingWindow, kTrainWindow}, kTrainWindow, kTrainWindow},
        {kTrainWindow, 0, {kRailLayingWindow}, kRailLayingWindow, kRailLayingWindow},
        {kRailLayingWindow, 0, {}, 0, 0},
        {kTimetableDetailWindow, 1, {kTimetableDetailWindow}, kTimetableDetailWindow, 0},
        {kQuitConfirmationWindow, 1, {kTimetableDetailWindow}, kTimetableDetailWindow, 0},
    };
    // Nothing is reset between rows, so each expected stack builds on the one before. Inserting or
    // moving a row changes what the later rows must expect.
    for (const Step& s : steps) {
        ShowGameWindow(s.Id, s.State);
        EXPECT_EQ(Stacked(), s.Stack) << s.Id << " " << s.State;
        EXPECT_EQ(g_ActiveWindow, s.Active) << s.Id << " " << s.State;
        EXPECT_EQ(g_ActiveMenuWindow, s.ActiveMenu) << s.Id << " " << s.State;
    }
    EXPECT_EQ(IsGameWindowOpen(kTrainTrackingWindow), 1);
    EXPECT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 1);
    // The result is the highest slot in use: one stacked window sits in slot 9. Once it closes,
    // the result falls back to 8, the last fixed slot below the stack. The id passed has a fixed
    // slot, so it adds nothing itself.
    EXPECT_EQ(UpdateWindowStack(kTrainTrackingWindow), 9);
    ShowGameWindow(kTimetableDetailWindow, 0);
    EXPECT_EQ(UpdateWindowStack(kTrainTrackingWindow), 8);
}

TEST_F(GameWindowsTest, IdsOutsideTheTableDoNothing)
{
    // One id below the table, the first one past its end (ids run from 0 to 64) and one far
    // beyond. Each call must return without touching a record, and the open query answers 0.
    for (int id : {-1, 65, 1000}) {
        ShowGameWindow(id, 1);
        ToggleGameWindow(id);
        ResetWindowGeometry(id);
        EXPECT_EQ(IsGameWindowOpen(id), 0);
    }
    EXPECT_TRUE(Stacked().empty());
}

TEST_F(GameWindowsTest, RefusalsWhileEventAndRunWindowsAreOpen)
{
    // Blocker is already open when Id is asked to open; Opens tells whether the request goes
    // through. The same blocker can refuse one window and allow another: the attract window stops
    // the quit question but not a message.
    struct Case {
        int Blocker;
        int Id;
        bool Opens;
    };
    const Case cases[] = {
        {kNoFundsWindow, kQuitConfirmationWindow, false},
        {kAchievementWindow, kQuitConfirmationWindow, false},
        {kTrillionWindow, kQuitConfirmationWindow, false},
        {kAttractWindow, kQuitConfirmationWindow, false},
        {kGameStartWindow, kQuitConfirmationWindow, false},
        {kRunWindow, kQuitConfirmationWindow, false},
        {kTitleWindow, kQuitConfirmationWindow, true},
        {kRunWindow, kMessageWindow, false},
        {kRunWindow, kStatusWindow, false},
        {kRunWindow, kWarningWindow, false},
        {kAttractWindow, kMessageWindow, true},
        {kRunWindow, kDropDownWindow, true},
    };
    for (const Case& c : cases) {
        CopyWindowDefaults();
        // The flag is set directly rather than through ShowGameWindow, so the blocker's own
        // opening effects cannot disturb the case. The message pause starts at 1 so that a refusal
        // that clears it can be told from one that does not.
        g_GameWindows[c.Blocker].open = 1;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
        ShowGameWindow(c.Id, 1);
        EXPECT_EQ(IsGameWindowOpen(c.Id), c.Opens ? 1 : 0) << c.Blocker << " " << c.Id;
        // A message, status or warning refused during a run leaves the
        // message pause cleared.
        const bool clearsPause =
            c.Blocker == kRunWindow && (c.Id == kMessageWindow || c.Id == kStatusWindow || c.Id == kWarningWindow);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagMessage], clearsPause ? 0 : 1) << c.Blocker << " " << c.Id;
    }
}

TEST_F(GameWindowsTest, RunWindowsRestartTheFrameCounterEvenWhenOpen)
{
    CGameScene scene;
    g_pGameScene = &scene;
    CFrameRateCounter& counter = scene.GetFrameCounter();
    // Opening must zero the frame count even if the window is already open: 100 becomes 0, then 50
    // becomes 0. The 7 is written after the first close, so the check covers closing a window that
    // is already closed, which must leave the count alone.
    for (int id : {kAttractWindow, kRunWindow}) {
        counter.Frames = 100;
        counter.StartTime = 1;
        ShowGameWindow(id, 1);
        EXPECT_EQ(counter.Frames, 0u) << id;
        counter.Frames = 50;
        ShowGameWindow(id, 1); // already open
        EXPECT_EQ(counter.Frames, 0u) << id;
        ShowGameWindow(id, 0);
        counter.Frames = 7;
        ShowGameWindow(id, 0);
        EXPECT_EQ(counter.Frames, 7u) << id;
    }
    // The game-start window is the counterexample: opening it keeps the count at 9.
    counter.Frames = 9;
    ShowGameWindow(kGameStartWindow, 1);
    EXPECT_EQ(counter.Frames, 9u);
}

TEST_F(GameWindowsTest, WindowPauseFollowsTheOption)
{
    // Option 39 lets open windows stop time. Each ShowGameWindow call below recomputes the window
    // pause flag, so the flag is checked right after every opening or closing.
    SetOption(39, 1);
    ShowGameWindow(kTrainWindow, 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    ShowGameWindow(kTitleWindow, 1); // the title screen on top lets time run
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    ShowGameWindow(kTitleWindow, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    ShowGameWindow(kTrainWindow, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);

    // The user's stop keeps time stopped after the last window closes.
    g_TimeSpeed.UserStop = 1;
    ShowGameWindow(kTrainWindow, 1);
    ShowGameWindow(kTrainWindow, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    g_TimeSpeed.UserStop = 0;

    // Window 7 pauses without entering the stack; the running wizard does not.
    ShowGameWindow(kConstructionStageWindow, 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    // Setting the wizard flag does not itself recompute the pause flag, so IsWindowPauseActive is
    // asked directly. It is cleared again before the close, so the final 0 comes from the window
    // closing and not from the wizard.
    g_DiagramWizardActive = 1;
    EXPECT_FALSE(IsWindowPauseActive());
    g_DiagramWizardActive = 0;
    ShowGameWindow(kConstructionStageWindow, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);

    // With the option off the flag is left alone.
    SetOption(39, 0);
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    ShowGameWindow(kTrainWindow, 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
}

TEST_F(GameWindowsTest, PauseFlagsOfModalWindows)
{
    struct Case {
        int Id;
        int Flag;
    };
    const Case cases[] = {
        {kDiagramWindow, kPauseFlagDiagram},
        {kPointWizardWindow, kPauseFlagPointWizard},
        {kStationWizardWindow, kPauseFlagStationWizard},
        {kConfirmWindow, kPauseFlagConfirm},
        {kTextInputWindow, kPauseFlagTextInput},
    };
    // Each window owns a separate pause flag, raised on opening and dropped on closing, so one
    // dialog closing does not release the pause of another.
    for (const Case& c : cases) {
        ShowGameWindow(c.Id, 1);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[c.Flag], 1) << c.Id;
        ShowGameWindow(c.Id, 0);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[c.Flag], 0) << c.Id;
    }
    // The message window clears the message pause and its shown message.
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    g_MessageDisplay.Group = 2;
    g_MessageDisplay.Id = 5;
    ShowGameWindow(kMessageWindow, 1);
    ShowGameWindow(kMessageWindow, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagMessage], 0);
    EXPECT_EQ(g_MessageDisplay.Group, 0);
    EXPECT_EQ(g_MessageDisplay.Id, 0);
}

TEST_F(GameWindowsTest, ClosingRestoresAnimationButNotPosition)
{
    // Every field is moved off its default first, so the checks can tell restored fields from kept
    // ones. Position and opening delay survive the close; slide, opacity, scale, the auto-close
    // time and the closing flag return to the defaults, ready for the next opening.
    GameWindowRecord& w = g_GameWindows[kTrainWindow];
    ShowGameWindow(kTrainWindow, 1);
    w.x = 300;
    w.y = 200;
    w.slideY = 0;
    w.alpha = 10;
    w.scale = 0.5f;
    w.autoCloseMs = 99;
    w.closing = 1;
    w.openDelayMs = 40;
    ShowGameWindow(kTrainWindow, 0);
    EXPECT_EQ(w.open, 0);
    EXPECT_EQ(w.x, 300);
    EXPECT_EQ(w.y, 200);
    EXPECT_EQ(w.openDelayMs, 40);
    EXPECT_EQ(w.slideY, 360);
    EXPECT_EQ(w.alpha, 255);
    EXPECT_EQ(w.scale, 1.0f);
    EXPECT_EQ(w.autoCloseMs, 0);
    EXPECT_EQ(w.closing, 0);
}

TEST_F(GameWindowsTest, OpeningPlacesTheFilePagesAndTheTypeList)
{
    // The file page is placed from the screen size when it opens, so the size must be set first.
    // At 1280 x 720 it lands at x 640, half the width, and y 180, with no vertical slide.
    g_UiScreenWidth = 1280;
    g_UiScreenHeight = 720;
    ShowGameWindow(kFileNewMapPage, 1);
    EXPECT_EQ(g_GameWindows[kFileNewMapPage].x, 640);
    EXPECT_EQ(g_GameWindows[kFileNewMapPage].y, 180);
    EXPECT_EQ(g_GameWindows[kFileNewMapPage].slideY, 0);

    // In a game the page follows the interface origin instead: x equals the origin's 64, and y is
    // 105, which is 69 below the origin's 36.
    g_InGameUi = 1;
    g_UiOriginX = 64;
    g_UiOriginY = 36;
    ShowGameWindow(kFileModifyGamePage, 1);
    ShowGameWindow(kFileSavePage, 1);
    EXPECT_EQ(g_GameWindows[kFileModifyGamePage].x, 64);
    EXPECT_EQ(g_GameWindows[kFileModifyGamePage].y, 105);
    EXPECT_EQ(g_GameWindows[kFileSavePage].x, 64);
    EXPECT_EQ(g_GameWindows[kFileSavePage].y, 105);
    // TearDown does not write the origin, so the test sets it itself once the placement checks are
    // done.
    g_UiOriginX = 20;
    g_UiOriginY = 11;

    // Closing puts the default slide back into the record, so opening has to zero it every time.
    // The second pass would catch code that does so only on the first opening.
    for (int pass = 0; pass < 2; ++pass) {
        ShowGameWindow(kTrainPurchaseWindow, 1);
        EXPECT_EQ(g_GameWindows[kTrainPurchaseWindow].slideX, 0);
        EXPECT_EQ(g_GameWindows[kTrainPurchaseWindow].slideY, 0);
        ShowGameWindow(kTrainPurchaseWindow, 0);
    }
}

TEST_F(GameWindowsTest, SideEffectsOnOtherWindowsAndRequests)
{
    // The closings chain: opening the point settings closes the station settings, and that close
    // in turn takes the timetable detail with it, though the test never closes either one
    // directly.
    ShowGameWindow(kStationSettingsWindow, 1);
    ShowGameWindow(kTimetableDetailWindow, 1);
    ShowGameWindow(kPointSettingsWindow, 1); // closes 32 (which closes 29 and 30)
    EXPECT_EQ(IsGameWindowOpen(kStationSettingsWindow), 0);
    EXPECT_EQ(IsGameWindowOpen(kTimetableDetailWindow), 0);
    ShowGameWindow(kPointDetailWindow, 1);
    ShowGameWindow(kPointSettingsWindow, 0); // closes 29 and 30
    EXPECT_EQ(IsGameWindowOpen(kPointDetailWindow), 0);

    ShowGameWindow(kStockExchangeWindow, 1);
    ShowGameWindow(kCommentWindow, 1);
    ShowGameWindow(kStockExchangeWindow, 0);
    EXPECT_EQ(IsGameWindowOpen(kCommentWindow), 0);

    // All four fields start away from their reset values. After the close the list counts one row,
    // not zero.
    g_GuideList = {15, 255, 3, 5};
    ShowGameWindow(kDropDownWindow, 1);
    ShowGameWindow(kDropDownWindow, 0);
    EXPECT_EQ(g_GuideList.sourceWindow, 0);
    EXPECT_EQ(g_GuideList.sourcePart, 0);
    EXPECT_EQ(g_GuideList.current, 0);
    EXPECT_EQ(g_GuideList.rowCount, 1);

    // A close request left over from an earlier showing must be dropped on opening, or the new
    // notice could vanish early. Opening also grants 1500 ms of minimum display time, and closing
    // clears both fields.
    for (int id : {kStatusWindow, kWarningWindow}) {
        UiNoticeWindowState& state = id == kStatusWindow ? g_StatusWindowState : g_WarningWindowState;
        state.CloseRequest = 1;
        ShowGameWindow(id, 1);
        EXPECT_EQ(state.MinDisplayMs, 1500);
        EXPECT_EQ(state.CloseRequest, 0);
        state.CloseRequest = 1;
        ShowGameWindow(id, 0);
        EXPECT_EQ(state.MinDisplayMs, 0);
        EXPECT_EQ(state.CloseRequest, 0);
    }

    // The height cut leaves option 12 on only while option 8 keeps it.
    SetOption(12, 1);
    ShowGameWindow(kHeightCutWindow, 1);
    ShowGameWindow(kHeightCutWindow, 0);
    EXPECT_EQ(GetOptionFlag(kOptionHeightCut), 0);
    SetOption(8, 1);
    SetOption(12, 1);
    ShowGameWindow(kHeightCutWindow, 1);
    ShowGameWindow(kHeightCutWindow, 0);
    EXPECT_EQ(GetOptionFlag(kOptionHeightCut), 1);
}

TEST_F(GameWindowsTest, ToolWindowsAndToggle)
{
    EXPECT_TRUE(AreToolWindowsClosed());
    // Every tool window is tried alone, so each must be enough by itself to make the check fail.
    // The first toggle opens it and the second closes it, which leaves the next id a clean start.
    for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow, kTerrainWindow, kLineProjectWindow,
                   kStockExchangeWindow, kBankWindow, kRealEstateWindow}) {
        ToggleGameWindow(id);
        EXPECT_FALSE(AreToolWindowsClosed()) << id;
        ToggleGameWindow(id);
        EXPECT_TRUE(AreToolWindowsClosed()) << id;
    }
    ShowGameWindow(kTrainWindow, 1);
    EXPECT_TRUE(AreToolWindowsClosed());
}

TEST_F(GameWindowsTest, RestoreDefaultsAfterALoad)
{
    // Restoring the defaults does not reset the whole record. Open state, scale and auto-close
    // time are kept, while width and opacity are replaced. The position depends on the argument: x
    // stays 400 after a load but goes back to 20 for a new game.
    for (int newGame : {0, 1}) {
        CopyWindowDefaults();
        GameWindowRecord& w = g_GameWindows[kOptionsWindow];
        w.open = 1;
        w.x = 400;
        w.width = 77;
        w.alpha = 3;
        w.scale = 0.25f;
        w.autoCloseMs = 5;
        RestoreWindowDefaults(newGame);
        EXPECT_EQ(w.open, 1);
        EXPECT_EQ(w.scale, 0.25f);
        EXPECT_EQ(w.autoCloseMs, 5);
        EXPECT_EQ(w.width, 0);
        EXPECT_EQ(w.alpha, 255);
        EXPECT_EQ(w.x, newGame ? 20 : 400);
    }
}

// The interface section: the window records, the two topmost ids and the
// repeat guards go out and come back; damaged values refuse the section.
TEST_F(GameWindowsTest, UiStateSectionRoundTripAndDamage)
{
    // Opening the train window twice makes the stacking order differ from the order of first
    // opening. The expected 14, 22, 12 therefore shows that the order itself survives the round
    // trip, not just the set of open windows.
    ShowGameWindow(kTrainWindow, 1);
    ShowGameWindow(kCityReportWindow, 1);
    ShowGameWindow(kRailLayingWindow, 1);
    ShowGameWindow(kTrainWindow, 1); // on top again
    g_GameWindows[kCityReportWindow].x = 123;
    g_MessageQueue.guards[70] = 4000;
    std::vector<uint8_t> saved(kUiStateSectionSize);
    ASSERT_TRUE(SaveUiStateSection(saved.data()));

    // Table and guards are wiped between saving and loading, so the values checked next can come
    // only from the saved bytes.
    CopyWindowDefaults();
    ClearMessageGuards();
    ASSERT_TRUE(LoadUiStateSection(saved.data(), saved.size()));
    EXPECT_EQ(g_GameWindows[kCityReportWindow].x, 123);
    EXPECT_EQ(g_MessageQueue.guards[70], 4000);
    EXPECT_EQ(g_ActiveWindow, kTrainWindow);
    EXPECT_EQ(Stacked(), (std::vector<int>{14, 22, 12}));

    // One 32-bit value written over a good section at a byte offset. Window records take 56 bytes
    // each, so the train window, id 12, starts at 672 and its open flag lies at 676. The 65
    // records end at 3640, where the two active ids follow. The repeat guards start at 8576 with 4
    // bytes each, putting guard 70 at 8856.
    struct Damage {
        uint32_t Offset;
        int32_t Value;
        const char* What;
    };
    const Damage damages[] = {
        {12 * 56 + 4, 2, "open flag 2"},
        {12 * 56 + 28, 256, "opacity 256"},
        {12 * 56 + 28, -1, "opacity -1"},
        {12 * 56 + 52, 7, "closing flag 7"},
        {12 * 56 + 12, 2'147'483'647, "x far off the screen"},
        {12 * 56 + 24, -2'000'000, "slide far off the screen"},
        {3640, 65, "active menu window 65"},
        {3644, -2, "active window -2"},
        {8576 + 4 * 70, -5, "negative guard"},
        {8576 + 4 * 70, 10001, "guard beyond its period"},
    };
    // Each case damages a fresh copy, so just one value is wrong at a time. The live state is
    // reset before the load, and the checks after it require that a refused section changes
    // nothing, not even the parts that were still valid.
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = saved;
        std::memcpy(bad.data() + d.Offset, &d.Value, sizeof(d.Value));
        CopyWindowDefaults();
        ClearMessageGuards();
        EXPECT_FALSE(LoadUiStateSection(bad.data(), bad.size())) << d.What;
        EXPECT_EQ(IsGameWindowOpen(kTrainWindow), 0) << d.What;
        EXPECT_EQ(g_MessageQueue.guards[70], 0) << d.What;
        EXPECT_TRUE(Stacked().empty()) << d.What;
    }
    // NaN needs its own case because every ordered comparison with it is false: a check that only
    // rejects values below a minimum or above a maximum would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<uint8_t> bad = saved;
    std::memcpy(bad.data() + 12 * 56 + 32, &nan, sizeof(nan));
    EXPECT_FALSE(LoadUiStateSection(bad.data(), bad.size()));
    // The size must match exactly, so one byte less is refused, and a null pointer is refused even
    // with the right size.
    EXPECT_FALSE(LoadUiStateSection(saved.data(), saved.size() - 1));
    EXPECT_FALSE(LoadUiStateSection(nullptr, saved.size()));
}
