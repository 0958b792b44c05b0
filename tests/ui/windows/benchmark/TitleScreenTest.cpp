/*
 * Runs the title screen frame by frame on plain global state and checks what each frame leaves
 * behind: phase, clocks, cameras, open windows, music calls and the day-off flag. A test sets
 * those globals, calls Frame() with a fixed frame length and compares the results, so the expected
 * times are sums of frame lengths. The phase changes are judged on the clock as it stood before
 * the frame, and the frame length is added afterwards. Because the tests share one set of globals,
 * the fixture has to save or reset whatever a frame can touch. The result line is checked apart
 * from the frames, through the text pieces LayoutTitleResult returns.
 */
#include "ui/windows/benchmark/TitleScreen.h"

#include "support/KeptWindowTable.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "app/GameScene.h"
#include "ui/SessionCommands.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "core/Calendar.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/events/QuitWindow.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Holds one string per music call, in call order. It stands at namespace scope so that the hooks,
// which are lambdas without captures, can reach it.
std::vector<std::string> g_TitleTestMusic;
// The clock source returns this value at each call, so a test changes the date by assigning to it,
// with no need to install a new source.
TitleLocalTime g_TitleTestNow;
} // namespace

// The title screen's state, the windows, the clock, the cameras and the
// music saved around every test; music calls are recorded, the local time
// is a fixed weekday and a scene camera is in place.
class TitleScreenTest : public ::testing::Test {
protected:
    // All saving comes before the first assignment; a global saved after its test value was set
    // would carry that value into later tests.
    void SetUp() override
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Stack, g_WindowStack, sizeof m_Stack);
        KeepWindowTable(m_WindowTable);
        m_TimeSpeed = g_TimeSpeed;
        m_Date = GameDate;
        m_Delta = g_FrameDeltaMs;
        m_Music = g_TitleMusic;
        m_Sequence = g_SequenceCamera;
        m_Title = g_TitleCamera;
        m_AttractStart = g_AttractStartCamera;
        m_Width = g_UiScreenWidth;
        m_Height = g_UiScreenHeight;
        m_Language = g_LanguageIndex;
        m_SceneCamera = GetSceneCamera();
        m_Scene = g_pGameScene;
        m_InGame = g_InGameUi;
        m_RunRequest = g_BenchmarkRunRequest;

        CopyWindowDefaults();
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof g_TimeSpeed.PauseFlags);
        g_GameWindows[kTitleWindow].open = 1;
        // The expected clocks, drift and fade steps in the tests below are worked out for 16 ms
        // unless a test sets another frame length.
        g_FrameDeltaMs = 16;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        g_LanguageIndex = 0;
        g_InGameUi = 0;
        g_TitlePhase = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        g_TitleFade = 1.0f;
        g_TitleDriftSpeed = 1.0f;
        g_SequenceFadeStart = 0;
        g_SequenceSkip = 0;
        g_QuitDimActive = 0;
        // State and clock of the attract run start away from zero so that the handover test can
        // see them being reset to 0.
        g_AttractState = 1;
        g_AttractClock = 5;
        g_RemeasureToggle = 0;
        g_SequenceCamera = kTitleCameraStart;
        // Calls are recorded as text: track 0 with loop 1 becomes "play 0 1", so one vector
        // comparison checks the order and the arguments together.
        g_TitleMusic.FadeOut = [] { g_TitleTestMusic.push_back("fade"); };
        g_TitleMusic.Play = [](uint32_t track, int loop) {
            g_TitleTestMusic.push_back("play " + std::to_string(track) + " " + std::to_string(loop));
        };
        g_TitleMusic.StopPrevious = [] { g_TitleTestMusic.push_back("stop"); };
        g_TitleTestMusic.clear();
        g_TitleTestNow = TitleLocalTime{2024, 6, 12, 3, 14, 30}; // a Wednesday
        SetTitleClockSource([] { return g_TitleTestNow; });
        SetSceneCamera(&Camera);
        // Tests run without a scene unless they install their own, as the handover test does to
        // get at a frame counter.
        g_pGameScene = nullptr;
    }
    // Two kinds of globals are handled here: those SetUp saved get their old value back, while the
    // phase, clocks, fade, drift and attract state are put to fixed rest values. A global newly
    // changed by a test has to join one of the two.
    void TearDown() override
    {
        SetTitleClockSource(nullptr);
        // The pointer set in SetUp leads into this fixture object, which is destroyed after
        // TearDown, so it must be replaced here.
        SetSceneCamera(m_SceneCamera);
        g_pGameScene = m_Scene;
        g_InGameUi = m_InGame;
        g_BenchmarkRunRequest = m_RunRequest;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_WindowStack, m_Stack, sizeof m_Stack);
        g_TimeSpeed = m_TimeSpeed;
        GameDate = m_Date;
        g_FrameDeltaMs = m_Delta;
        g_TitleMusic = m_Music;
        g_SequenceCamera = m_Sequence;
        g_TitleCamera = m_Title;
        g_AttractStartCamera = m_AttractStart;
        g_UiScreenWidth = m_Width;
        g_UiScreenHeight = m_Height;
        g_LanguageIndex = m_Language;
        g_TitlePhase = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        g_TitleFade = 1.0f;
        g_TitleDriftSpeed = 1.0f;
        g_SequenceFadeStart = 0;
        g_SequenceSkip = 0;
        g_QuitDimActive = 0;
        g_AttractState = 0;
        g_AttractClock = 0;
        g_RemeasureToggle = 0;
    }

    // One drawn frame of the title screen.
    static void Frame() { DrawTitleScreen(0, 0, 255); }
    // The title screen past its timeline: phase 5 with the clock well on.
    static void SettledTitle(int64_t clock)
    {
        g_TitlePhase = 5;
        g_TitleClock = clock;
        // The goal and the eased camera start on the same pose, so a difference seen later comes
        // from the frames the test runs or from values it sets itself. The idle clock is left
        // alone; a test that depends on it sets it.
        g_TitleCamera = kTitleCameraStart;
        g_SequenceCamera = kTitleCameraStart;
        g_TitleDriftSpeed = 1.0f;
    }

    // Stands in for the scene's camera. It is protected rather than private because the tests read
    // the eased values from it.
    CCamera Camera;

private:
    GameWindowRecord m_Windows[kGameWindowCount];
    int32_t m_Stack[kGameWindowCount];
    KeptGlobals m_WindowTable;
    TimeSpeedState m_TimeSpeed{};
    GameDateRecord m_Date{};
    int32_t m_Delta = 0;
    TitleMusicHooks m_Music;
    CameraPose m_Sequence, m_Title, m_AttractStart;
    int m_Width = 0, m_Height = 0;
    int32_t m_Language = 0;
    CCamera* m_SceneCamera = nullptr;
    CGameScene* m_Scene = nullptr;
    int m_InGame = 0;
    int32_t m_RunRequest = 0;
};

TEST_F(TitleScreenTest, TimelineMovesOnePhasePerFrameOnStrictlyLaterClocks)
{
    struct Case {
        int32_t Phase;
        int64_t Clock;
        int32_t After;
    };
    // Each limit (5, 10, 1,900 and 2,000 ms) is tried on the value itself, which keeps the phase,
    // and one past it, which moves it on. The 99,000 rows show that a clock beyond all the limits
    // still moves one phase per frame, and that phase 5 stays.
    const Case cases[] = {{1, 5, 1},       {1, 6, 2},       {2, 10, 2},      {2, 11, 3},       {3, 1'900, 3},
                          {3, 1'901, 4},   {4, 2'000, 4},   {4, 2'001, 5},   {5, 99'000, 5},   {1, 99'000, 2},
                          {2, 99'000, 3},  {3, 99'000, 4}};
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1; // the clock stands: only the transition counts
    for (const Case& c : cases) {
        g_TitlePhase = c.Phase;
        g_TitleClock = c.Clock;
        Frame();
        EXPECT_EQ(g_TitlePhase, c.After) << c.Phase << " at " << c.Clock;
        EXPECT_EQ(g_TitleClock, c.Clock);
    }
}

TEST_F(TitleScreenTest, FreshTitleStartsMusicThenOpensTheMenuBar)
{
    // 5 ms frames: phase 1 in the first frame, track 0 looping once the
    // clock is past 5, the previous music stopped and the menu bar open once
    // it is past 10.
    g_FrameDeltaMs = 5;
    struct Step {
        int32_t Phase;
        int64_t ClockAfter;
        size_t MusicCalls;
        int MenuBar;
    };
    // The frames read the clock at 0, 5, 10 and 15 before adding their 5 ms. The second frame
    // therefore stays in phase 1, as 5 is not past 5; the third reads 10 and starts the track; the
    // fourth reads 15, stops the previous music and opens the menu bar.
    const Step steps[] = {{1, 5, 1, 0}, {1, 10, 1, 0}, {2, 15, 2, 0}, {3, 20, 3, 1}};
    for (const Step& s : steps) {
        Frame();
        EXPECT_EQ(g_TitlePhase, s.Phase) << s.ClockAfter;
        EXPECT_EQ(g_TitleClock, s.ClockAfter);
        EXPECT_EQ(g_TitleTestMusic.size(), s.MusicCalls) << s.ClockAfter;
        EXPECT_EQ(g_GameWindows[kMenuBarWindow].open, s.MenuBar) << s.ClockAfter;
    }
    EXPECT_EQ(g_TitleTestMusic, (std::vector<std::string>{"fade", "play 0 1", "stop"}));

    // Long frames: the clock read at 20 ms keeps phase 3; after that one
    // phase a frame.
    g_FrameDeltaMs = 3'000;
    // These four frames read 20, 3,020, 6,020 and 9,020 ms. The second is already past both
    // remaining limits and still goes to phase 4 before phase 5.
    for (int32_t expected : {3, 4, 5, 5}) {
        Frame();
        EXPECT_EQ(g_TitlePhase, expected);
    }
}

TEST_F(TitleScreenTest, PhaseZeroResetsTheScreen)
{
    // Everything the reset should restore is first moved off its start value; otherwise the checks
    // below would pass without any reset.
    g_GameWindows[kWarningWindow].open = 1;
    g_GameWindows[kTitleWindow].x = 40;
    g_GameWindows[kTitleWindow].slideY = 25;
    g_TitleFade = 0.25f;
    g_TitleClock = 7'000;
    g_TitleIdleClock = 7'000;
    g_SequenceFadeStart = 300;
    g_TitleDriftSpeed = 0.1f;
    g_TitleCamera = CameraPose{1, 2, 3, 4, 5, 6};
    g_TimeSpeed.SpeedFactor = 1'440;
    g_TimeSpeed.SpeedSetting = 3;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1; // holds the clocks and the drift so the reset shows as it was
    Frame();
    EXPECT_EQ(g_TitlePhase, 1);
    EXPECT_EQ(g_GameWindows[kWarningWindow].open, 0);
    EXPECT_EQ(g_GameWindows[kTitleWindow].x, 0);
    EXPECT_EQ(g_GameWindows[kTitleWindow].slideY, 0);
    EXPECT_EQ(g_TitleFade, 1.0f);
    EXPECT_EQ(g_TitleClock, 0);
    EXPECT_EQ(g_TitleIdleClock, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_TitleDriftSpeed, 1.0f);
    // The pose is written out in numbers instead of being compared with kTitleCameraStart, so a
    // change to that constant shows up here.
    EXPECT_EQ(g_TitleCamera.TargetX, 2468.4949f);
    EXPECT_EQ(g_TitleCamera.TargetY, 2650.082f);
    EXPECT_EQ(g_TitleCamera.TargetHeight, 77.0f);
    EXPECT_EQ(g_TitleCamera.Distance, 110.32558f);
    EXPECT_EQ(g_TitleCamera.Yaw, 6.1835613f);
    EXPECT_EQ(g_TitleCamera.Pitch, 0.0021191337f);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1'800);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    // The reset clears the windows' pause flag but must leave the message pause standing.
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagMessage], 1);
    EXPECT_EQ(g_TitleTestMusic, (std::vector<std::string>{"fade"}));
}

TEST_F(TitleScreenTest, DriftSlowsTenTimesFasterOnceTheGoalYawReaches085)
{
    struct Case {
        float GoalYaw;
        bool Fast;
    };
    // 16 ms at speed 1 moves the goal yaw on by 0.00096 before the decay
    // looks at it.
    const Case cases[] = {{0.8400f, false}, {0.8490f, false}, {0.8492f, true}, {0.8500f, true}, {1.2f, true}};
    for (const Case& c : cases) {
        SettledTitle(10'000);
        g_TitleCamera.Yaw = c.GoalYaw;
        // The eased camera gets the same yaw because a goal of 1.2 lies about 4.98 from the start
        // pose's 6.18. That is more than half a turn, and the short way round would come into
        // play.
        g_SequenceCamera.Yaw = c.GoalYaw;
        g_TitleCamera.Pitch = 0.5f;
        g_TitleDriftSpeed = 1.0f;
        Frame();
        const float dt = 16.0f;
        // For 16 ms the fast factor is about 0.99758 and the slow one about 0.99976.
        const float s = c.Fast ? 1.0f - 0.005f * dt / 33.0f : 1.0f - 0.0005f * dt / 33.0f;
        EXPECT_FLOAT_EQ(g_TitleDriftSpeed, s) << c.GoalYaw;
        // The order inside the frame matters: the yaw moves at speed 1, the value before the
        // decay, and the pitch on the next line moves at s, the value after it.
        EXPECT_FLOAT_EQ(g_TitleCamera.Yaw, c.GoalYaw + 0.00006f * dt) << c.GoalYaw;
        EXPECT_FLOAT_EQ(g_TitleCamera.Pitch, 0.5f - s * 0.00001f * dt) << c.GoalYaw;
        EXPECT_FLOAT_EQ(g_TitleCamera.TargetX, kTitleCameraStart.TargetX + 0.0001f * dt);
        EXPECT_FLOAT_EQ(g_TitleCamera.TargetY, kTitleCameraStart.TargetY + 0.00007f * dt);
        EXPECT_FLOAT_EQ(g_TitleCamera.TargetHeight, kTitleCameraStart.TargetHeight + 0.00018f * dt);
    }
}

TEST_F(TitleScreenTest, LongFrameLandsTheCameraOnTheGoalTheShortWayRound)
{
    SettledTitle(10'000);
    g_SequenceCamera = CameraPose{100.0f, 200.0f, 10.0f, 300.0f, 0.1f, 0.7f};
    g_TitleCamera.Yaw = 6.2f; // 6.1 behind the camera: the goal wraps to -0.083
    // Copied before the frame because the goal drifts on during it. The exact comparisons hold
    // since the camera lands on the goal as it stood before that drift.
    const CameraPose goal = g_TitleCamera;
    g_FrameDeltaMs = 500;
    Frame();
    EXPECT_EQ(g_SequenceCamera.TargetX, goal.TargetX);
    EXPECT_EQ(g_SequenceCamera.TargetY, goal.TargetY);
    EXPECT_EQ(g_SequenceCamera.TargetHeight, goal.TargetHeight);
    EXPECT_EQ(g_SequenceCamera.Distance, goal.Distance);
    // 6.2 - 6.2831855 is about -0.0832, which is 0.18 from the camera's 0.1 instead of 6.1 the
    // other way. The yaw is left negative, not brought back into 0 to 2 pi.
    EXPECT_FLOAT_EQ(g_SequenceCamera.Yaw, 6.2f - 6.2831855f);
    EXPECT_EQ(g_SequenceCamera.Pitch, goal.Pitch);
    // The scene camera takes the eased values.
    EXPECT_EQ(Camera.Distance, goal.Distance);
    EXPECT_EQ(Camera.Yaw, g_SequenceCamera.Yaw);
    EXPECT_EQ(Camera.Pitch, goal.Pitch);

    // A short frame eases part of the way only.
    g_SequenceCamera.Distance = 300.0f;
    g_FrameDeltaMs = 16;
    Frame();
    EXPECT_LT(g_SequenceCamera.Distance, 300.0f);
    EXPECT_GT(g_SequenceCamera.Distance, g_TitleCamera.Distance);
}

TEST_F(TitleScreenTest, MessagePauseAndQuitDimHoldTheScreen)
{
    struct Case {
        int Pause;
        int QuitDim;
        bool ClocksRun;
        bool Drifts;
    };
    // The message pause stops both the clocks and the camera, while the quit dim stops the camera
    // and lets the clocks run. With both set, the message pause decides.
    const Case cases[] = {{0, 0, true, true}, {1, 0, false, false}, {0, 1, true, false}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SettledTitle(10'000);
        g_TitleIdleClock = kTitleIdleLimitMs - 20 * 16; // 20 running frames reach the limit, not past it
        // 250 is well off the goal distance of about 110.3, so a single frame of easing is enough
        // to change it.
        g_SequenceCamera.Distance = 250.0f;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = c.Pause;
        g_QuitDimActive = c.QuitDim;
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(g_TitleClock, c.ClocksRun ? 10'000 + 20 * 16 : 10'000) << c.Pause << c.QuitDim;
        EXPECT_EQ(g_TitleIdleClock, c.ClocksRun ? kTitleIdleLimitMs : kTitleIdleLimitMs - 20 * 16);
        EXPECT_EQ(g_SequenceCamera.Distance != 250.0f, c.Drifts) << c.Pause << c.QuitDim;
        EXPECT_EQ(g_TitleCamera.Yaw != kTitleCameraStart.Yaw, c.Drifts) << c.Pause << c.QuitDim;
        EXPECT_EQ(g_TitleFade, 1.0f);
        EXPECT_EQ(g_SequenceFadeStart, 0);
        EXPECT_EQ(g_GameWindows[kTitleWindow].open, 1);
    }
}

TEST_F(TitleScreenTest, NothingHappensWhileARunWindowIsOpen)
{
    for (int window : {kAttractWindow, kRunWindow}) {
        // Also closes the run window opened in the previous round, so each of the two is tried
        // alone.
        CopyWindowDefaults();
        g_GameWindows[kTitleWindow].open = 1;
        g_GameWindows[window].open = 1;
        // Phase 0 is the most telling start: a frame that did run would reset both clocks, go to
        // phase 1 and record a "fade".
        g_TitlePhase = 0;
        g_TitleClock = 123;
        g_TitleIdleClock = 50'000;
        Frame();
        EXPECT_EQ(g_TitlePhase, 0) << window;
        EXPECT_EQ(g_TitleClock, 123) << window;
        EXPECT_EQ(g_TitleIdleClock, 50'000) << window;
        EXPECT_TRUE(g_TitleTestMusic.empty());
    }
}

TEST_F(TitleScreenTest, IdleFadeHandsOverToTheAttractRun)
{
    CGameScene scene;
    g_pGameScene = &scene;
    // Set again after the scene is made, so that the frames drive the fixture's camera whatever
    // the constructor left in place.
    SetSceneCamera(&Camera);
    CFrameRateCounter& counter = scene.GetFrameCounter();
    // Counts other than zero, so that the handover's reset of the counter can be seen.
    counter.Frames = 2'900;
    counter.ElapsedSeconds = 48;
    SettledTitle(40'000);
    g_TitleIdleClock = kTitleIdleLimitMs;
    g_SequenceSkip = 1;

    // At the limit nothing fades yet; the next frame starts the fade at the
    // title clock.
    Frame();
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_TitleFade, 1.0f);
    // The frame at the limit has moved the clock from 40,000 to 40,016, and that is where the fade
    // starts.
    const int64_t start = g_TitleClock;
    int frames = 0;
    // The bound of 100 frames ends the loop if the handover does not come; the frame count checked
    // below then fails.
    while (g_GameWindows[kTitleWindow].open == 1 && frames < 100) {
        // Taken before the frame, because the fade is worked out from the clock before the frame
        // length is added. At d = 96 the fade is 1 - 96 / 200 = 0.52.
        const int64_t d = g_TitleClock - start;
        Frame();
        ++frames;
        // The attract run's start pose follows the title's eased camera through the fade, so the
        // view does not jump at the handover.
        EXPECT_EQ(g_AttractStartCamera.Yaw, g_SequenceCamera.Yaw);
        EXPECT_EQ(g_AttractStartCamera.TargetX, g_SequenceCamera.TargetX);
        if (d < kTitleFadeMs) {
            EXPECT_EQ(g_SequenceFadeStart, start);
            EXPECT_FLOAT_EQ(g_TitleFade, 1.0f - static_cast<float>(d) / 200.0f) << d;
            EXPECT_EQ(g_GameWindows[kAttractWindow].open, 0);
        }
    }
    // d = 0, 16, ..., 192 fade; 208 hands over.
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(g_TitleFade, 0.0f);
    EXPECT_EQ(g_GameWindows[kTitleWindow].open, 0);
    EXPECT_EQ(g_GameWindows[kAttractWindow].open, 1);
    EXPECT_EQ(counter.Frames, 0u); // the attract run measures afresh
    EXPECT_EQ(g_AttractState, 0);
    EXPECT_EQ(g_AttractClock, 0);
    EXPECT_EQ(g_SequenceSkip, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);

    // With the attract window open the title stands still.
    const int64_t clock = g_TitleClock;
    Frame();
    EXPECT_EQ(g_TitleClock, clock);
    // The scene is local to this test and is destroyed before TearDown runs, so the global must
    // not keep its address until then.
    g_pGameScene = nullptr;
}

// A toggle, 0 from SetUp, decides what a press does: the first and third presses fade into the
// attract run, the second asks for a full run.
TEST_F(TitleScreenTest, RemeasureAlternatesAttractFullRunAttract)
{
    ShowGameWindow(kTitleWindow, 1);
    SettledTitle(5'000);
    g_TitleIdleClock = 1'000;

    // First press: the fade begins in the frame of the press.
    DispatchUiCommand(kCmdRemeasure, true);
    Frame();
    // The fade is timed by the title clock, 5,000 at the press, and not by the idle clock at
    // 1,000.
    EXPECT_EQ(g_SequenceFadeStart, 5'000);
    // The frame above was d = 0; these thirteen run from d = 16 to d = 208, the first step past
    // the 200 ms fade.
    for (int i = 0; i < 13; ++i)
        Frame();
    EXPECT_EQ(g_GameWindows[kAttractWindow].open, 1);
    EXPECT_EQ(g_GameWindows[kTitleWindow].open, 0);

    // The attract run hands back: window 9 open in phase 0.
    g_GameWindows[kAttractWindow].open = 0;
    g_GameWindows[kTitleWindow].open = 1;
    g_TitlePhase = 0;
    g_TitleClock = 0;
    Frame();
    // The 2 is a marker: a full run overwrites it with -1, and a press that leads to the attract
    // run leaves it as it is.
    g_BenchmarkRunRequest = 2;

    // Second press: a full run, no fade.
    DispatchUiCommand(kCmdRemeasure, true);
    Frame();
    EXPECT_EQ(g_BenchmarkRunRequest, -1);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_TitleFade, 1.0f);
    EXPECT_EQ(g_GameWindows[kAttractWindow].open, 0);

    // Third press: the attract run again.
    g_BenchmarkRunRequest = 2;
    DispatchUiCommand(kCmdRemeasure, true);
    Frame();
    EXPECT_EQ(g_BenchmarkRunRequest, 2);
    // Since the hand-back the clock has gone through 16 and 32, so the fade starts at 32 and the
    // clock reads 48 after this frame.
    EXPECT_EQ(g_SequenceFadeStart, g_TitleClock - 16);
}

TEST_F(TitleScreenTest, ResultRowFollowsTheTruncatedFramesPerSecond)
{
    // Box 500 wide at left 390 on a 1280 screen: centre 640.
    constexpr int kLeft = 390, kCentre = 640, kY = 400;
    struct Case {
        uint32_t Frames;
        uint32_t Seconds;
        const char16_t* Figure; // null: no figure
        int FigureX;
        int UnitX;
        int EndX;
    };
    // The offsets form three rows, for rates of one, two and three digits. The truncated rate
    // picks the row while the printed figure is rounded, so 99.9 prints three digits in the
    // two-digit row. From 1,000 fps on, the lead text stands alone.
    const Case cases[] = {
        {90, 10, u"9", kCentre + 50, kCentre + 51, kCentre + 79},
        {100, 10, u"10", kCentre + 56, kCentre + 55, kCentre + 84},
        {999, 10, u"100", kCentre + 56, kCentre + 55, kCentre + 84}, // 99.9 prints 100 on the 10..99 row
        {596, 10, u"60", kCentre + 56, kCentre + 55, kCentre + 84},  // 59.6 prints 60, F = 59
        {1'000, 10, u"100", kCentre + 62, kCentre + 63, kCentre + 91},
        {9'990, 10, u"999", kCentre + 62, kCentre + 63, kCentre + 91},
        {10'000, 10, nullptr, 0, 0, 0},
        {0, 48, u"0", kCentre + 50, kCentre + 51, kCentre + 79},
        {500, 0, u"0", kCentre + 50, kCentre + 51, kCentre + 79}, // under a second: 0, no division
    };
    for (const Case& c : cases) {
        const UiTextPieces pieces = LayoutTitleResult(kLeft, kCentre, kY, c.Frames, c.Seconds, 200);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces[0].Text, u"平均フレームレートは");
        EXPECT_EQ(pieces[0].X, kCentre - 35);
        EXPECT_EQ(pieces[0].Size, 4);
        EXPECT_EQ(pieces[0].Alignment, 1);
        if (!c.Figure) {
            EXPECT_EQ(pieces.size(), 1u) << c.Frames;
            continue;
        }
        ASSERT_EQ(pieces.size(), 4u) << c.Frames;
        EXPECT_EQ(pieces[1].Text, c.Figure) << c.Frames;
        // Alignment 2 makes X the right edge of the figure, 11 to the left of the table's value:
        // for 9 fps that is 640 + 50 - 11 = 679.
        EXPECT_EQ(pieces[1].X, c.FigureX - 11) << c.Frames;
        EXPECT_EQ(pieces[1].Alignment, 2);
        EXPECT_EQ(pieces[2].Text, u"fps");
        EXPECT_EQ(pieces[2].X, c.UnitX) << c.Frames;
        EXPECT_EQ(pieces[2].Size, 9);
        EXPECT_EQ(pieces[3].Text, u"です。");
        EXPECT_EQ(pieces[3].X, c.EndX) << c.Frames;
        EXPECT_EQ(pieces[3].Size, 4);
        for (const UiTextPiece& p : pieces) {
            EXPECT_EQ(p.Y, kY);
            EXPECT_EQ(p.Colour, 0xE8F0FFu);
            EXPECT_EQ(p.Alpha, 200);
        }
    }

    // The 10..99 row keeps to the box's left edge when the box is wider.
    const UiTextPieces wide = LayoutTitleResult(300, 640, kY, 420, 10, 255);
    ASSERT_EQ(wide.size(), 4u);
    // With the usual left edge of 390, 390 + 306 equals the centre + 56, so the cases above cannot
    // tell the two apart. Here the left edge is 300 while the centre stays at 640, and the figure
    // follows the left edge.
    EXPECT_EQ(wide[1].X, 300 + 306 - 11);
    EXPECT_EQ(wide[2].X, 300 + 305);
    EXPECT_EQ(wide[3].X, 300 + 334);
}

TEST_F(TitleScreenTest, DayOffFollowsTheRealDate)
{
    // 20 March 2000 (a Monday) is the spring equinox; the calendar knows no
    // equinox before 1950: the year is clamped to 2000 before the holiday
    // rules look at it.
    ASSERT_EQ(GetHolidayType(1900, 3, 20, 1), 0);
    // These two checks guard the 1900 row below: weekday 1 is no weekend, so its day off can come
    // from nothing but the holiday rules applied to the year 2000.
    ASSERT_NE(GetHolidayType(2000, 3, 20, 1), 0);
    struct Case {
        // The values are year, month, day, weekday with Sunday as 0, hour and minute.
        TitleLocalTime Now;
        int32_t DayOff;
    };
    const Case cases[] = {
        {{2024, 6, 12, 3, 9, 0}, 0},  // Wednesday
        {{2024, 6, 15, 6, 9, 0}, 1},  // Saturday
        {{2024, 6, 16, 0, 23, 59}, 1}, // Sunday
        {{2024, 1, 3, 3, 12, 0}, 1},  // a New Year day off on a Wednesday
        {{1900, 3, 20, 1, 12, 0}, 1}, // taken as 2000
    };
    // The day-off flag is still brought up to date under the message pause, although the clocks
    // stand.
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    for (const Case& c : cases) {
        g_TitleTestNow = c.Now;
        // Preset to the opposite of the expected value, so a frame that leaves the flag untouched
        // fails.
        GameDate.DayOff = 1 - c.DayOff;
        Frame();
        EXPECT_EQ(GameDate.DayOff, c.DayOff) << c.Now.Year << "-" << c.Now.Month << "-" << c.Now.Day;
    }
}

TEST_F(TitleScreenTest, EmptySceneDrawsWithoutAFigure)
{
    // No scene: the frame draws and its clocks run as usual.
    SettledTitle(1'000);
    // g_pGameScene is still null from SetUp, so this frame has no frame counter to read. It must
    // get through and add its 16 ms.
    Frame();
    EXPECT_EQ(g_TitleClock, 1'016);
}
