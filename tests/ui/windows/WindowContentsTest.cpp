#include "ui/windows/WindowContents.h"

#include "support/SimClockSnapshot.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <set>

// The dispatchers with the benchmark screens at rest: the title's timeline
// done, no run or attract run going.
class WindowContentsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Clock.Take();
        m_Title = {g_TitlePhase, g_RunStep, g_AttractState, g_RunWithFade};
        m_TitleClocks = {g_TitleClock, g_TitleIdleClock, g_AttractClock, g_EventSequenceClock, g_SequenceFadeStart};
        m_TitleFade = g_TitleFade;
        m_Cameras = {g_SequenceCamera, g_TitleCamera};
        g_TitlePhase = 5;
        g_TitleClock = 10'000;
        g_TitleIdleClock = 0;
        g_RunStep = 0;
        g_AttractState = 0;
        g_FrameDeltaMs = 0;
    }
    void TearDown() override
    {
        RemoveWindowContents();
        g_TitlePhase = m_Title[0];
        g_RunStep = m_Title[1];
        g_AttractState = m_Title[2];
        g_RunWithFade = m_Title[3];
        g_TitleClock = m_TitleClocks[0];
        g_TitleIdleClock = m_TitleClocks[1];
        g_AttractClock = m_TitleClocks[2];
        g_EventSequenceClock = m_TitleClocks[3];
        g_SequenceFadeStart = m_TitleClocks[4];
        g_TitleFade = m_TitleFade;
        g_SequenceCamera = m_Cameras[0];
        g_TitleCamera = m_Cameras[1];
        m_Clock.Restore();
        WindowContentsFixture::TearDown();
    }

    // Whether the contents of window id did anything at all: drew, laid
    // out a window, registered a part or moved a sequence on.
    bool DrawsSomething(int id)
    {
        g_QuitState = 0;
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);
        g_pD3DDevice->ClearCallLog();
        DrawWindowContents(id, 100, 100, 255);
        const bool changed = !Draws().empty() || std::memcmp(m_Windows, g_GameWindows, sizeof m_Windows) != 0 ||
                             std::memcmp(m_Parts, g_UiParts, sizeof m_Parts) != 0 || g_QuitState != 0;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        return changed;
    }

private:
    SimClockSnapshot m_Clock;
    std::array<int32_t, 4> m_Title{};
    std::array<int64_t, 5> m_TitleClocks{};
    float m_TitleFade = 1.0f;
    std::array<CameraPose, 2> m_Cameras{};
    GameWindowRecord m_Windows[kGameWindowCount];
    UiPart m_Parts[kUiPartCount];
};

TEST_F(WindowContentsTest, OnlyTheWindowsWithContentsDrawWhateverTheGates)
{
    struct Gates {
        const char* Name;
        bool MenuBar;
        bool InGame;
        bool RankingEntry;
    };
    const Gates gates[] = {
        {"menu bar closed", false, false, false},
        {"menu bar open in a game", true, true, false},
        {"ranking entry open", true, true, true},
    };
    // Title, message, status and quit confirmation whatever the menu bar
    // does; the menu bar, the satellite map, the grip, the calendar, the file
    // menu, the train, diagram and purchase windows, the terrain and project
    // windows, the options, the help menu, the four reports, the point and
    // station settings (which place themselves), the point and station
    // wizards, the file pages, the confirmation and the comment window only
    // while it is open;
    // the point and timetable details (29, 30) close themselves without
    // their point or station. The drop-down list (61) draws only with a list
    // asked for; the windows of the game interface still to come, and ids 0,
    // 11, 19, 43..47, 49..52 and 63, draw nothing.
    const std::set<int> always = {9, 60, 62, 64};
    const std::set<int> withMenuBar = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 48, 53, 60, 62, 64};
    for (const Gates& g : gates) {
        std::set<int> drawn = g.MenuBar ? withMenuBar : always;
        if (g.RankingEntry) {
            // the ranking entry keeps windows 12..20 and 22..35 back
            drawn.erase(12);
            drawn.erase(13);
            drawn.erase(14);
            drawn.erase(15);
            drawn.erase(16);
            drawn.erase(17);
            drawn.erase(18);
            drawn.erase(20);
            for (int id = kCityReportWindow; id <= kRealEstateWindow; ++id)
                drawn.erase(id);
            drawn.erase(31);
            drawn.erase(32);
            drawn.erase(33);
            drawn.erase(34);
            drawn.erase(35);
        }
        SCOPED_TRACE(g.Name);
        g_GameWindows[kMenuBarWindow].open = g.MenuBar ? 1 : 0;
        g_GameWindows[kRankingEntryWindow].open = g.RankingEntry ? 1 : 0;
        g_InGameUi = g.InGame ? 1 : 0;
        for (int id = 0; id < kGameWindowCount; ++id) {
            if (id >= 54 && id <= 59)
                continue; // event windows: not this dispatcher's
            EXPECT_EQ(DrawsSomething(id), drawn.count(id) == 1) << "window " << id;
        }
    }
}

TEST_F(WindowContentsTest, EventDispatcherRunsOnlyTheSequencesAndAnswersOneForEveryOtherId)
{
    for (int id = -1; id <= kGameWindowCount; ++id) {
        if (id >= 54 && id <= 59)
            continue;
        g_pD3DDevice->ClearCallLog();
        EXPECT_EQ(DrawEventWindowContents(id, 0, 0, 255, 1.0f), 1) << id;
        EXPECT_TRUE(Draws().empty()) << id;
        EXPECT_EQ(g_RunStep, 0);
        EXPECT_EQ(g_AttractState, 0);
    }
    // Window 59 steps the benchmark run: with a fade it starts fading to
    // black.
    g_RunWithFade = 1;
    EXPECT_EQ(DrawEventWindowContents(kRunWindow, 0, 0, 255, 1.0f), 1);
    EXPECT_EQ(g_RunStep, 1);
}

TEST_F(WindowContentsTest, InstallPutsRunHooksInAndRemoveTakesOnlyItsOwnOut)
{
    const GameHooks hooks = g_GameHooks;
    const UiFrameHooks frameHooks = g_UiFrameHooks;
    g_GameHooks.IsEventSequenceRunning = nullptr;
    g_UiFrameHooks = UiFrameHooks{};
    InstallWindowContents();
    EXPECT_NE(g_GameHooks.IsEventSequenceRunning, nullptr);
    ASSERT_NE(g_UiFrameHooks.RunSequenceStep, nullptr);
    g_RunStep = 8;
    EXPECT_EQ(g_UiFrameHooks.RunSequenceStep(), 8);

    const auto other = [] { return 0; };
    g_GameHooks.IsEventSequenceRunning = other;
    RemoveWindowContents();
    EXPECT_EQ(g_GameHooks.IsEventSequenceRunning, static_cast<int (*)()>(other));
    EXPECT_EQ(g_UiFrameHooks.RunSequenceStep, nullptr);
    EXPECT_EQ(g_UiFrameHooks.ResetSequences, nullptr);
    g_GameHooks = hooks;
    g_UiFrameHooks = frameHooks;
}

TEST_F(WindowContentsTest, ReturnToTheTitleAfterAnAbandonedRunLetsTheNextRunStart)
{
    InstallWindowContents();
    // A run left half-way: waiting for a map load that failed.
    g_RunStep = 3;
    g_EventSequenceClock = 5'000;
    g_SequenceFadeStart = 4'000;
    OpenWindow(kRunWindow);
    ReturnToTitleScreen();
    EXPECT_EQ(g_RunStep, 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_GameWindows[kRunWindow].open, 0);
    EXPECT_EQ(g_GameWindows[kTitleWindow].open, 1);

    // The next run request opens window 59 again and the run starts over.
    ShowGameWindow(kTitleWindow, 0);
    OpenWindow(kRunWindow);
    g_RunWithFade = 1;
    EXPECT_EQ(DrawEventWindowContents(kRunWindow, 0, 0, 255, 1.0f), 1);
    EXPECT_EQ(g_RunStep, 1);
}

TEST_F(WindowContentsTest, PartDrawnInOneFrameIsClickableInTheNextOnly)
{
    InstallWindowContents();
    OpenWindow(kQuitConfirmationWindow);
    g_QuitState = 2;
    g_PointerX = 600;
    g_PointerY = 375; // on "yes" (part 510) at 1280 x 720
    for (UiPart& part : g_UiParts)
        part.HitEnabled = 0; // nothing registered by earlier tests

    UpdateUiFrame();
    EXPECT_EQ(g_UiHoverPart, 0) << "not drawn before this frame";
    UpdateUiFrame();
    EXPECT_EQ(g_UiHoverPart, 510);
    // Cancel: the window stops drawing its buttons in this frame...
    g_QuitCancel = 1;
    UpdateUiFrame();
    EXPECT_EQ(g_UiHoverPart, 510);
    // ...so from the next frame on they cannot be hit.
    UpdateUiFrame();
    EXPECT_EQ(g_UiHoverPart, 0);
}
