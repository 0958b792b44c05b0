#include "ui/UiFrame.h"

#include "core/AppError.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/SlotFiles.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiPart.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "support/KeptGlobals.h"
#include "support/KeptSavedState.h"
#include "support/KeptWindowTable.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// Window table with its stack and active ids, clock, hooks and the run's
// state saved around every test.
class UiFrameTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        // The parts the window walk registers and draws.
        m_Kept.Keep(g_UiParts);
        // The draw offset the windows' slides leave behind.
        m_Kept.Keep(g_UiDrawOffsetX, g_UiDrawOffsetY);
        // What the benchmark run's window reads and writes when it ends the
        // frame's drawing.
        m_Kept.Keep(g_RunStep, g_MapLoadResult, *GetAppErrorCode());
        // The windows, their stack and the active ids, which opening a
        // window changes together.
        KeepWindowTable(m_Kept);
        m_Delta = g_FrameDeltaMs;
        m_InGame = g_InGameUi;
        m_Hooks = g_UiFrameHooks;
        m_Banner = g_NoticeBanner;
        m_FrameSeconds = g_UiFrameSeconds;
        for (auto& w : g_GameWindows)
            w = GameWindowRecord{};
        for (int slot = 0; slot < kGameWindowCount; ++slot)
            g_WindowStack[slot] = -1;
        g_InGameUi = 1;
    }
    void TearDown() override
    {
        g_FrameDeltaMs = m_Delta;
        g_InGameUi = m_InGame;
        g_UiFrameHooks = m_Hooks;
        g_NoticeBanner = m_Banner;
        g_UiFrameSeconds = m_FrameSeconds;
    }
    static GameWindowRecord& OpenWindow(int id)
    {
        GameWindowRecord& w = g_GameWindows[id];
        w.open = 1;
        w.alpha = 255;
        w.scale = 1.0f;
        return w;
    }

    // Opens a window as it starts to fade in: a frame in which the window
    // walk reaches it raises its opacity.
    static void OpenFadingWindow(int id) { OpenWindow(id).alpha = 0; }
    static bool Reached(int id) { return g_GameWindows[id].alpha > 0; }
    // The benchmark run's window (59) at its flight set-up after a map load
    // that failed: its contents end the frame's drawing.
    static void OpenStoppingRunWindow()
    {
        OpenFadingWindow(kRunWindow);
        g_RunStep = 4;
        g_MapLoadResult = -1;
    }

private:
    KeptGlobals m_Kept;
    int32_t m_Delta = 0;
    int m_InGame = 0;
    UiFrameHooks m_Hooks;
    NoticeBannerState m_Banner;
    float m_FrameSeconds = 0.0f;
};

TEST_F(UiFrameTest, OpeningWindowSlidesFadesAndGrowsByFrameTime)
{
    struct Case {
        int Dt;
        int SlideX, SlideY, Alpha;
        float Scale;
        int WantSlideX, WantSlideY, WantAlpha;
        float WantScale;
    };
    const Case cases[] = {
        // k = 1000 - 15 dt, truncated products.
        {10, 100, -100, 0, 1.0f, 85, -85, 39, 1.0f},
        {20, 33, 7, 100, 0.5f, 23, 4, 147, 0.57f},
        // 67 ms or more: k = 0, the window is at rest at once.
        {67, 500, 200, 0, 0.9f, 0, 0, 255, 1.0f},
        // A zoomed window shrinks by 0.7 % per ms, never below 1.
        {10, 0, 0, 255, 1.2f, 0, 0, 255, 1.2f * 930 / 1000.0f},
        {200, 0, 0, 255, 1.2f, 0, 0, 255, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dt);
        g_FrameDeltaMs = c.Dt;
        GameWindowRecord& w = OpenWindow(kTrainWindow);
        w.slideX = c.SlideX;
        w.slideY = c.SlideY;
        w.alpha = c.Alpha;
        w.scale = c.Scale;
        EXPECT_EQ(UpdateWindow(kTrainWindow), 1);
        EXPECT_EQ(w.slideX, c.WantSlideX);
        EXPECT_EQ(w.slideY, c.WantSlideY);
        EXPECT_EQ(w.alpha, c.WantAlpha);
        EXPECT_NEAR(w.scale, c.WantScale, 1e-5f);
    }
}

TEST_F(UiFrameTest, MenuBarSlideIsAddedToEveryWindowButItself)
{
    g_FrameDeltaMs = 0; // k = 1000: the slides stay
    OpenWindow(kMenuBarWindow).slideY = -40;
    OpenWindow(kTrainWindow).slideX = 30;
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(g_UiDrawOffsetX, 30);
    EXPECT_EQ(g_UiDrawOffsetY, -40);
    UpdateWindow(kMenuBarWindow);
    EXPECT_EQ(g_UiDrawOffsetX, 0);
    EXPECT_EQ(g_UiDrawOffsetY, -40);
}

TEST_F(UiFrameTest, AutoCloseFadesOutAndClosesTheWindow)
{
    g_FrameDeltaMs = 20;
    GameWindowRecord& w = OpenWindow(kTrainWindow);
    w.autoCloseMs = 30;
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.autoCloseMs, 10);
    EXPECT_EQ(w.closing, 0);
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.autoCloseMs, 0);
    EXPECT_EQ(w.closing, 1);
    // Fading: f = (40 - 20) x 25 = 500 per frame.
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.alpha, 127);
    EXPECT_EQ(w.closing, 1);
    // 40 ms or slower ends the fade in one frame and closes the window.
    g_FrameDeltaMs = 40;
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.closing, 0);
    EXPECT_EQ(IsGameWindowOpen(kTrainWindow), 0);
}

TEST_F(UiFrameTest, DelayedOpenRunsOutAndOpens)
{
    g_FrameDeltaMs = 100;
    GameWindowRecord& w = g_GameWindows[kTrainWindow];
    w.openDelayMs = 150;
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.openDelayMs, 50);
    EXPECT_EQ(IsGameWindowOpen(kTrainWindow), 0);
    UpdateWindow(kTrainWindow);
    EXPECT_EQ(w.openDelayMs, 0);
    EXPECT_EQ(IsGameWindowOpen(kTrainWindow), 1);
    // Without a delay a closed window stays closed.
    UpdateWindow(kDiagramWindow);
    EXPECT_EQ(IsGameWindowOpen(kDiagramWindow), 0);
}

// The menu bar (window 1) stays closed: the game windows' contents then
// draw nothing, and a window the walk reaches only fades in.
TEST_F(UiFrameTest, WindowWalkDrawsSlotTwoFirstNeverSlotZeroAndStopsOnZero)
{
    g_FrameDeltaMs = 16;
    for (int id : {kWaitMessageWindow, kReportMenuWindow, kSatelliteWindow, kTrainWindow, kDiagramWindow})
        OpenFadingWindow(id);
    g_WindowStack[0] = 0;
    g_WindowStack[1] = kReportMenuWindow;
    g_WindowStack[2] = kSatelliteWindow;
    g_WindowStack[9] = kTrainWindow;
    g_WindowStack[10] = kDiagramWindow;
    UpdateUiFrame();
    EXPECT_FALSE(Reached(0));
    for (int id : {kReportMenuWindow, kSatelliteWindow, kTrainWindow, kDiagramWindow})
        EXPECT_TRUE(Reached(id)) << id;

    // Contents that end the frame's drawing in slot 9: the walk stops there.
    for (int id : {kReportMenuWindow, kSatelliteWindow, kTrainWindow, kDiagramWindow})
        OpenFadingWindow(id);
    g_WindowStack[9] = kRunWindow;
    g_WindowStack[10] = kTrainWindow;
    g_WindowStack[11] = kDiagramWindow;
    OpenStoppingRunWindow();
    UpdateUiFrame();
    EXPECT_TRUE(Reached(11));
    EXPECT_TRUE(Reached(2));
    EXPECT_TRUE(Reached(kRunWindow));
    EXPECT_FALSE(Reached(12));
    EXPECT_FALSE(Reached(13));

    // In slot 2 they stop the walk before slot 1.
    for (int id : {kReportMenuWindow, kTrainWindow, kDiagramWindow})
        OpenFadingWindow(id);
    g_WindowStack[2] = kRunWindow;
    g_WindowStack[9] = kSatelliteWindow;
    g_WindowStack[10] = kTrainWindow;
    g_WindowStack[11] = -1;
    OpenStoppingRunWindow();
    UpdateUiFrame();
    EXPECT_TRUE(Reached(kRunWindow));
    for (int id : {kReportMenuWindow, kTrainWindow})
        EXPECT_FALSE(Reached(id)) << id;
}

TEST_F(UiFrameTest, OutsideAGameOnlyTitleAndBenchmarkWindowsWork)
{
    g_InGameUi = 0;
    g_FrameDeltaMs = 16;
    // Windows without contents: 11 a game window, 43 and 63 two that work
    // outside a game.
    for (int id : {kReportMenuWindow, kDownloadWindow, kWarningWindow}) {
        OpenFadingWindow(id);
        UpdateWindow(id);
    }
    EXPECT_FALSE(Reached(11));
    EXPECT_TRUE(Reached(43));
    EXPECT_TRUE(Reached(63));
}

TEST_F(UiFrameTest, ScaleByFrameTime)
{
    struct Case {
        int Dt;
        int Rate;
        float Want;
    };
    const Case cases[] = {
        {10, 993, 93.0f}, {10, 1010, 110.0f}, {20, 900, 0.0f}, {0, 500, 100.0f}, {2, 1000, 100.0f},
    };
    for (const Case& c : cases) {
        g_FrameDeltaMs = c.Dt;
        EXPECT_FLOAT_EQ(ScaleByFrameTime(100.0f, c.Rate), c.Want) << c.Dt << " " << c.Rate;
    }
}

TEST_F(UiFrameTest, EaseTowardsStepsOncePerMillisecond)
{
    // Two steps of (target - value) x 0.002.
    g_FrameDeltaMs = 2;
    const float rate = 1.002f;
    float v = 0.0f;
    v += (100.0f - v) * (rate - 1.0f);
    v += (100.0f - v) * (rate - 1.0f);
    EXPECT_FLOAT_EQ(EaseTowards(0.0f, 100.0f, rate, 0.0f), v);
    // The minimum step, then no overshoot.
    EXPECT_FLOAT_EQ(EaseTowards(0.0f, 0.005f, 1.004f, 0.004f), 0.005f);
    EXPECT_FLOAT_EQ(EaseTowards(1.0f, 0.0f, 1.004f, 0.6f), 0.0f);
    // 500 ms or more lands on the target exactly.
    g_FrameDeltaMs = 500;
    EXPECT_EQ(EaseTowards(3.0f, 7.25f, 1.002f, 0.0f), 7.25f);
    // A frozen clock moves nothing.
    g_FrameDeltaMs = 0;
    EXPECT_EQ(EaseTowards(3.0f, 7.25f, 1.002f, 0.0f), 3.0f);
}

TEST(UiFrameMeterTest, MeanOfThirtyRatesEvery500Milliseconds)
{
    LiveFrameRateMeter meter;
    float rate = 0.0f;
    for (int i = 0; i < 24; ++i)
        UpdateLiveFrameRate(meter, rate, 20); // 480 ms
    EXPECT_EQ(rate, 0.0f);
    EXPECT_EQ(meter.AccumulatedMs, 480);
    // At 500 ms: 25 samples of 50 and five empty ones.
    UpdateLiveFrameRate(meter, rate, 20);
    EXPECT_NEAR(rate, 25 * 50.0f / 30.0f, 1e-4f);
    for (int i = 0; i < 25; ++i)
        UpdateLiveFrameRate(meter, rate, 20);
    EXPECT_FLOAT_EQ(rate, 50.0f);
    EXPECT_EQ(meter.AccumulatedMs, 0);
    EXPECT_FLOAT_EQ(meter.Samples[0], 50.0f);

    // A frozen clock adds samples of 1000 per second but does not advance
    // the accumulator, so the shown rate stays.
    for (int i = 0; i < 100; ++i)
        UpdateLiveFrameRate(meter, rate, 0);
    EXPECT_FLOAT_EQ(rate, 50.0f);
    EXPECT_EQ(meter.AccumulatedMs, 0);
    EXPECT_FLOAT_EQ(meter.Samples[29], 1000.0f);

    // A negative time (a clock that went back) resets the accumulator.
    UpdateLiveFrameRate(meter, rate, 300);
    UpdateLiveFrameRate(meter, rate, -400);
    EXPECT_EQ(meter.AccumulatedMs, 0);
}

TEST_F(UiFrameTest, NoticeBannerCurve)
{
    struct Case {
        float T;
        float Progress;
        int Opacity;
        int Length;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0, 550},
        {0.55f, 0.5f, 127, 550},
        {1.1f, 1.0f, 255, 550},
        // cos(pi / 3) = 0.5: progress 0.75, line 500 + 37.
        {1.1f + 3.14159265f / 12.0f, 0.75f, 255, 537},
    };
    for (const Case& c : cases) {
        NoticeBannerState state;
        ComputeNoticeBanner(c.T, state);
        EXPECT_NEAR(state.Progress, c.Progress, 1e-4f) << c.T;
        EXPECT_EQ(state.Opacity, c.Opacity) << c.T;
        EXPECT_EQ(state.LineLength, c.Length) << c.T;
    }
    // A negative time keeps the last opacity, clamped.
    NoticeBannerState state;
    state.Opacity = 300;
    ComputeNoticeBanner(-1.0f, state);
    EXPECT_EQ(state.Opacity, 255);
}

TEST_F(UiFrameTest, NoticeBannerFadesBelowOnePercentAtAboutThreeAndAHalfSeconds)
{
    g_NoticeBanner = NoticeBannerState{};
    g_UiFrameSeconds = 1.0f / 60.0f;
    float t = 0.0f;
    float progress = DrawNoticeBanner();
    while (progress >= 0.01f && t < 10.0f) {
        t = g_NoticeBanner.Time;
        progress = DrawNoticeBanner();
    }
    EXPECT_GE(t, 3.38f);
    EXPECT_LE(t, 3.5f);
}
