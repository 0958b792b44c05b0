// Window 59, the benchmark run: its steps frame by frame, the flight's
// timings and boundaries, the hand-over to the title screen and the two
// failure exits of the set-up.
#include "ui/windows/BenchmarkRunFixture.h"

#include "app/SceneFixture.h"
#include "core/WorldPointers.h"
#include "tests/support/GeneratedTrainMap.h"
#include "trains/EdgeLines.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <cmath>
#include <vector>

namespace {

// Compares all six fields exactly, with no tolerance, so it suits a pose that was copied as a
// whole; a pose computed again could differ in the last bit and fail.
bool SamePose(const CameraPose& a, const CameraPose& b)
{
    return a.TargetX == b.TargetX && a.TargetY == b.TargetY && a.TargetHeight == b.TargetHeight &&
           a.Distance == b.Distance && a.Yaw == b.Yaw && a.Pitch == b.Pitch;
}

} // namespace

class BenchmarkRunTest : public RunSequenceTest {};

TEST_F(BenchmarkRunTest, StartWithoutFadeGoesStraightToTheMapLoad)
{
    g_InGameUi = 1;
    // An arbitrary marker: a reset would leave 0 and a counted frame 21, so finding 5 afterwards
    // shows that the start did neither.
    g_EventSequenceClock = 5;
    ShowGameWindow(kRunWindow, 1);
    EXPECT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 2);
    EXPECT_EQ(g_InGameUi, 0);
    EXPECT_EQ(g_EventSequenceClock, 5); // the step returns before the clock

    // Any slot other than kBenchmarkSlot will do; it makes the later check prove that step 2
    // itself wrote the slot.
    g_CurrentSlot = 30;
    EXPECT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 2); // until the scene resumes the run
    EXPECT_EQ(g_CurrentSlot, kBenchmarkSlot);
}

TEST_F(BenchmarkRunTest, StartWithFadeBlackensOver200MsFirst)
{
    g_RunWithFade = 1;
    g_InGameUi = 1;
    // A stale value beyond the 200 ms fade. If the start did not zero it, the fade would count as
    // finished on its first frame.
    g_EventSequenceClock = 900;
    ShowGameWindow(kRunWindow, 1);
    ASSERT_EQ(RunFrame(16), 1);
    ASSERT_EQ(g_RunStep, 1);
    EXPECT_EQ(g_EventSequenceClock, 0);

    // Frames start at 0, 16, ..., 192 ms below full black; at 208 the fade
    // is complete.
    for (int frame = 0; frame < 13; ++frame) {
        ASSERT_EQ(RunFrame(16), 1);
        ASSERT_EQ(g_RunStep, 1) << frame;
    }
    // 13 frames of 16 ms make 208. The step tests the clock as it stood when the frame began, so
    // the frame that started at 192 still belongs to the fade and only the next one leaves it.
    EXPECT_EQ(g_EventSequenceClock, 208);
    // The game interface flag stays up until the screen is fully black; it drops together with the
    // change to step 2.
    EXPECT_EQ(g_InGameUi, 1);
    ASSERT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 2);
    EXPECT_EQ(g_InGameUi, 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
}

TEST_F(BenchmarkRunTest, ResumeAfterLoadTakesTheLoadedCameraAsTheTitleGoal)
{
    // A game's load (the game-start window resumes) leaves the run alone.
    g_SequenceCamera = {1.0f, 2.0f, 3.0f, 4.0f, 0.1f, 0.2f};
    // The slot decides whether the step moves. With another slot, the resume still zeroes the
    // clock and copies the camera but leaves g_RunStep at 0.
    g_CurrentSlot = 30;
    g_EventSequenceClock = 777;
    ResumeBenchmarkRunAfterLoad();
    EXPECT_EQ(g_RunStep, 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_TRUE(SamePose(g_TitleCamera, g_SequenceCamera));

    // Differs from the first pose in every field, so the second comparison cannot pass on what the
    // first resume copied.
    g_SequenceCamera = {10.0f, 20.0f, 30.0f, 40.0f, 0.5f, 0.25f};
    g_CurrentSlot = kBenchmarkSlot;
    g_RunStep = 2;
    g_EventSequenceClock = 777;
    ResumeBenchmarkRunAfterLoad();
    EXPECT_EQ(g_RunStep, 3);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_TRUE(SamePose(g_TitleCamera, g_SequenceCamera));

    // The banner step waits for the banner to fade.
    ShowGameWindow(kRunWindow, 1);
    // Any time short of kBannerGoneTime keeps the run in step 3, however many frames pass.
    g_NoticeBanner.Time = 2.5f;
    EXPECT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 3);
    g_NoticeBanner.Time = kBannerGoneTime;
    EXPECT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 4);
    // Two 16 ms frames have gone by in the banner step, yet step 4 begins with the clock at 0.
    EXPECT_EQ(g_EventSequenceClock, 0);
}

// The whole run at a steady 16 ms: set-up, one second of black, the flight
// to 47,000 ms, the 200 ms fade and the title screen.
TEST_F(BenchmarkRunTest, FullRunFromSetUpToTheTitleScreen)
{
    // From here to the music state the globals get stale values that the set-up or the hand-over
    // must replace: month 7 has to become 1, for example, and the averaging window 99 has to
    // become 64.
    GameDate.Month = 7;
    GameDate.Day = 12;
    GameDate.Hour = 15;
    GameDate.Minute = 33;
    g_TimeSpeed.SpeedFactor = 5400;
    g_TitleHold = 1;
    g_TitlePhase = 4;
    g_TitleClock = 12'345;
    g_Weather.TimerMs = 5;
    g_Weather.PlanFlag = 0;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagStart] = 1;
    g_GameStartRequest = 1;
    g_CameraAverageWindow = 99;
    g_SequenceMusicState = 3;

    ShowGameWindow(kRunWindow, 1);
    ASSERT_EQ(RunFrame(16), 1);
    ASSERT_EQ(g_RunStep, 2);
    ASSERT_EQ(RunFrame(16), 1); // asks for the map
    // The test plays the scene's part here. Without this call the run would stay in step 2, since
    // nothing else in this test reports the map as loaded.
    ResumeBenchmarkRunAfterLoad();
    g_NoticeBanner.Time = kBannerGoneTime;
    ASSERT_EQ(RunFrame(16), 1);
    ASSERT_EQ(g_RunStep, 4);

    // The menu bar must be gone right after the set-up; the grip and target windows are checked
    // only after the hand-over.
    ShowGameWindow(kMenuBarWindow, 1);
    ShowGameWindow(kGripWindow, 1);
    ShowGameWindow(kTargetWindow, 1);
    Scene->GetFrameCounter().Frames = 77;
    // Non-zero, so that the 0 found later proves the set-up clears the clock and does not add its
    // own 16 ms.
    g_EventSequenceClock = 640;
    ASSERT_EQ(RunFrame(16), 1);

    // The set-up.
    EXPECT_EQ(g_RunStep, 5);
    EXPECT_EQ(Scene->GetFrameCounter().Frames, 0u); // the measurement restarts
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(GameDate.Month, 1);
    EXPECT_EQ(GameDate.Day, 1);
    EXPECT_EQ(GameDate.Hour, 2);
    EXPECT_EQ(GameDate.Minute, 0);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, kDefaultSpeedFactor);
    // A provisional value: leaving the black step replaces it with one derived from the real frame
    // time.
    EXPECT_EQ(g_CameraAverageWindow, 64);
    EXPECT_EQ(g_KeyTrackSequence, kKeyTrackSequenceBenchmark);
    EXPECT_EQ(g_KeyTrackKey, 0);
    EXPECT_EQ(g_KeyTrackNextKey, 1);
    // The first index picks the camera component and the second the age, with 0 the newest. Only
    // the newest entry holds the start pose yet; the next one is still 0.
    EXPECT_EQ(g_CameraHistory[0][0], 1000.0f);
    EXPECT_EQ(g_CameraHistory[0][1], 0.0f);
    EXPECT_EQ(g_SequenceMusicState, 0);
    EXPECT_EQ(g_LogoZoomScale, 5.0f);
    EXPECT_EQ(g_SequenceAlpha, 255);
    EXPECT_EQ(g_TitleHold, 0);
    EXPECT_EQ(g_Weather.PlanFlag, 1);
    EXPECT_FALSE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_TRUE(IsGameWindowOpen(kRunWindow));

    // One frame of step 5, then a second of black with the camera held.
    ASSERT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 7);
    EXPECT_EQ(g_EventSequenceClock, 16);
    int blackFrames = 0;
    // Step 5 has already counted its own 16 ms, so black frames begin at 16, 32, ..., 992, which
    // makes 62. The frame that begins at 1,008 is the first at or past 1,000 and moves on to step
    // 8.
    while (g_RunStep == 7) {
        const int64_t before = g_EventSequenceClock;
        ASSERT_EQ(RunFrame(16), 1);
        if (g_RunStep == 7) {
            ASSERT_LT(before, 1000);
            ++blackFrames;
        } else {
            EXPECT_GE(before, 1000);
        }
    }
    EXPECT_EQ(blackFrames, 62); // clock 16 .. 1,008
    EXPECT_EQ(g_RunStep, 8);
    // 2,048 / 16 is 128, above the upper limit of 118.
    EXPECT_EQ(g_CameraAverageWindow, 118); // 2,048 / 16 clamped
    EXPECT_EQ(g_EventSequenceClock, 0);

    // The flight.
    int64_t fadeStart = 0, musicAsked = -1, lastT = -1;
    std::vector<int64_t> musicThree;
    while (g_RunStep == 8) {
        // Read before the frame, because a frame works with the clock as it stands at its start
        // and adds its time afterwards. After the loop this is the time the last frame saw.
        lastT = g_EventSequenceClock;
        ASSERT_EQ(RunFrame(16), 1);
        ASSERT_LT(lastT, 60'000);
        // The first non-zero value is kept here because the hand-over sets g_SequenceFadeStart
        // back to 0, which also stands for no fade.
        if (fadeStart == 0 && g_SequenceFadeStart != 0)
            fadeStart = g_SequenceFadeStart;
        if (musicAsked < 0 && g_SequenceMusicState == 2)
            musicAsked = lastT;
        // Checked only while the flight goes on; the last frame has already handed over to the
        // title screen.
        if (g_RunStep == 8) {
            EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1440);
        }
    }
    // The frame at 1,392 did not ask yet, so the limit lies above 1,392 and no higher than 1,408,
    // which is 88 frames of 16 ms.
    EXPECT_EQ(musicAsked, 1408);
    EXPECT_EQ(g_SequenceMusicState, 3);
    EXPECT_EQ(fadeStart, 47'008); // the first frame at or after 47,000 ms
    // At 47,200 only 192 ms of the fade have passed, so one more frame is needed.
    EXPECT_EQ(lastT, 47'216);     // 208 ms later the pictures are gone
    EXPECT_LT(g_LogoZoomScale, 5.0f);
    EXPECT_GT(g_SequenceCamera.TargetX, 1000.0f); // flown along the keys

    // The hand-over.
    EXPECT_EQ(g_RunStep, 0);
    EXPECT_FALSE(IsGameWindowOpen(kRunWindow));
    EXPECT_TRUE(IsGameWindowOpen(kTitleWindow));
    EXPECT_FALSE(IsGameWindowOpen(kGripWindow));
    EXPECT_FALSE(IsGameWindowOpen(kTargetWindow));
    EXPECT_EQ(g_TitlePhase, 0);
    EXPECT_EQ(g_TitleClock, 0);
    EXPECT_EQ(g_SkipNextUiCommand, 1);
    EXPECT_EQ(g_SequenceSkip, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_InGameUi, 0);
    EXPECT_EQ(g_GameStartRequest, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStart], 0);
    // One day of 24 hours in milliseconds, in place of the 5 set at the start.
    EXPECT_EQ(g_Weather.TimerMs, 86'400'000);
}

// The skip flag ends the flight from 1,500 ms on, after a 200 ms fade.
TEST_F(BenchmarkRunTest, SkipEndsTheFlightFrom1500MsOn)
{
    // Frames start at multiples of 16 ms. A flag raised at 0 or 1,200 waits for 1,504, the first
    // multiple past 1,500, and the end follows 208 ms later at 1,712. The last case is raised at
    // 46,992, one frame before the flight would start closing by itself at 47,008.
    struct Case {
        int64_t SkipAt;    // the flight time at which the flag is raised
        int64_t FadeStart; // the first frame that sees it at or after 1,500
        int64_t End;
    } const cases[] = {{0, 1504, 1712}, {1200, 1504, 1712}, {3000, 3008, 3216}, {46'990, 46'992, 47'200}};
    for (const Case& c : cases) {
        // All cases share one test body, so the step, clocks and fade start of the previous flight
        // must be cleared first.
        ResetRunSequences();
        g_SequenceSkip = 0;
        RunToFlight(16);
        int64_t fadeStart = 0, lastT = -1;
        while (g_RunStep == 8) {
            lastT = g_EventSequenceClock;
            // Raised before the frame runs, so the frame starting at lastT already sees it.
            if (lastT >= c.SkipAt)
                g_SequenceSkip = 1;
            ASSERT_EQ(RunFrame(16), 1);
            if (fadeStart == 0)
                fadeStart = g_SequenceFadeStart;
        }
        EXPECT_EQ(fadeStart, c.FadeStart) << c.SkipAt;
        EXPECT_EQ(lastT, c.End) << c.SkipAt;
        // The hand-over uses the flag up; left at 1 it would cut the next sequence short too.
        EXPECT_EQ(g_SequenceSkip, 0) << c.SkipAt;
        EXPECT_TRUE(IsGameWindowOpen(kTitleWindow)) << c.SkipAt;
        // Closed again so that the next case's check proves its own hand-over opened the window.
        ShowGameWindow(kTitleWindow, 0);
    }
}

TEST_F(BenchmarkRunTest, ClosingFadeLowersThePicturesOver200Ms)
{
    RunToFlight(20);
    // Jumps straight to the closing time instead of flying there, so frame i of the loop sees a
    // fade that is i * 20 ms old.
    g_EventSequenceClock = 47'000;
    // Each value is 255 less the whole part of 255 * elapsed / 200: at 20 ms 255 - 25 = 230, at
    // 100 ms 255 - 127 = 128.
    const int expected[] = {255, 230, 204, 179, 153, 128, 102, 77, 51, 26, 0};
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(g_RunStep, 8) << i;
        ASSERT_EQ(RunFrame(20), 1);
        EXPECT_EQ(g_SequenceAlpha, expected[i]) << i;
    }
    // The eleventh frame, 200 ms into the fade, both lowers the alpha to 0 and hands over. The
    // alpha stays at 0 after that.
    EXPECT_EQ(g_RunStep, 0);
}

TEST_F(BenchmarkRunTest, NegativeLoadResultStopsTheProgramWithError22)
{
    GameDate.Month = 7;
    ShowGameWindow(kRunWindow, 1);
    // Enters the set-up step directly; the load result is examined there, before the date or
    // anything else is touched.
    g_RunStep = 4;
    g_MapLoadResult = -1;
    EXPECT_EQ(RunFrame(16), 0);
    EXPECT_EQ(*GetAppErrorCode(), 22);
    EXPECT_EQ(g_RunStep, 4);
    EXPECT_EQ(GameDate.Month, 7); // nothing of the set-up ran
    EXPECT_TRUE(IsGameWindowOpen(kRunWindow));
}

// A load result of 0 abandons the run: the title screen with the load
// failure message; the next run request starts a run again.
TEST_F(BenchmarkRunTest, FailedLoadReturnsToTheTitleAndALaterRunWorks)
{
    ShowGameWindow(kRunWindow, 1);
    ASSERT_EQ(RunFrame(16), 1);
    ASSERT_EQ(RunFrame(16), 1);
    ResumeBenchmarkRunAfterLoad();
    g_NoticeBanner.Time = kBannerGoneTime;
    ASSERT_EQ(RunFrame(16), 1);
    ASSERT_EQ(g_RunStep, 4);
    // Set only once step 4 is reached, the step that acts on the result.
    g_MapLoadResult = 0;
    g_InGameUi = 1;
    // The same return value as for a negative load result. The error code tells the two apart: 22
    // there, 0 here, where the program carries on at the title screen.
    EXPECT_EQ(RunFrame(16), 0);

    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(g_RunStep, 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_InGameUi, 0);
    EXPECT_FALSE(IsGameWindowOpen(kRunWindow));
    EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_TRUE(IsGameWindowOpen(kTitleWindow));
    const GameMessageSlot& message = g_MessageQueue.entries[0];
    EXPECT_EQ(message.active, 1);
    EXPECT_EQ(message.group, 2);
    EXPECT_EQ(message.id, 40);
    EXPECT_EQ(message.displayMs, 20'000);

    // Re-measure: the interface opens the run window again.
    g_MapLoadResult = 1;
    ShowGameWindow(kRunWindow, 1);
    ASSERT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 2);
    ASSERT_EQ(RunFrame(16), 1);
    ResumeBenchmarkRunAfterLoad();
    g_NoticeBanner.Time = kBannerGoneTime;
    ASSERT_EQ(RunFrame(16), 1);
    // The frame before this one took the run from the banner step to step 4; this one runs the
    // set-up.
    ASSERT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 5);
}

// Each variable first gets a value other than its resting one, so a forgotten reset shows. The
// resting value is 0 except for the alpha, which rests at 255.
TEST_F(BenchmarkRunTest, ResetClearsEveryStepClockAndFlag)
{
    g_RunStep = 4;
    g_EventSequenceClock = 1234;
    g_SequenceFadeStart = 99;
    g_SequenceAlpha = 17;
    g_SequenceSkip = 1;
    g_SequenceMusicState = 2;
    g_AttractState = 1;
    g_AttractClock = 5000;
    ResetRunSequences();
    EXPECT_EQ(GetRunStep(), 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_EQ(g_SequenceAlpha, 255);
    EXPECT_EQ(g_SequenceSkip, 0);
    EXPECT_EQ(g_SequenceMusicState, 0);
    EXPECT_EQ(g_AttractState, 0);
    EXPECT_EQ(g_AttractClock, 0);
}

TEST_F(BenchmarkRunTest, FlightAveragingWindowFollowsTheFrameTime)
{
    // The window is 2,048 divided by the frame time, cut to a whole number and kept within limits:
    // 18 ms gives 113, while 17 ms gives 120 and is held at 118. From 41 ms on the lower limit
    // applies, so 41, 50 and 500 share one result. 1 ms is a case of its own. The window id
    // constants serve here as plain numbers.
    struct Case {
        int32_t Dt;
        int32_t Window;
    } const cases[] = {
        {1, kQuitConfirmationWindow}, {2, 118},           {16, 118},          {17, 118},          {18, 113},
        {40, kNightViewWindow},       {41, kLightWindow}, {50, kLightWindow}, {500, kLightWindow}};
    for (const Case& c : cases) {
        g_RunStep = 7;
        // Exactly 1,000 is enough to end the black step, so this single frame switches to the
        // flight and derives the window from its own length.
        g_EventSequenceClock = 1000;
        g_CameraAverageWindow = 64;
        ASSERT_EQ(RunFrame(c.Dt), 1);
        EXPECT_EQ(g_RunStep, 8) << c.Dt;
        EXPECT_EQ(g_CameraAverageWindow, c.Window) << c.Dt;
    }
}

// While a time-stopping message is shown the step clocks stand still.
TEST_F(BenchmarkRunTest, MessagePauseHoldsTheClock)
{
    for (int step : {1, 7, 8}) {
        g_RunStep = step;
        // Below both the 200 ms fade and the 1,000 ms of black, so no step ends during the two
        // frames and only the clock can change.
        g_EventSequenceClock = 150;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
        ASSERT_EQ(RunFrame(16), 1);
        EXPECT_EQ(g_EventSequenceClock, 150) << step;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
        ASSERT_EQ(RunFrame(16), 1);
        EXPECT_EQ(g_EventSequenceClock, 166) << step;
    }
}

TEST(BenchmarkRunPictures, CaptionOpacityAndScaleAtTheirBoundaries)
{
    // A caption is shown from its start time up to, but not including, its end. Caption 0 ramps
    // over 1,400 ms, so 700 ms in it has alpha 127. Captions 1 to 3 also grow from 0.5 towards 1:
    // caption 1 lasts 6,000 ms, so after 1,000 ms its scale is 0.5 + 0.5 / 6 = 0.5833. A width of
    // 1920 multiplies the scale by 1920 / 1280 = 1.5, while 1024 does not shrink it.
    struct Case {
        int Caption;
        int64_t T;
        int Width;
        bool Shown;
        int Alpha;
        float Scale;
    } const cases[] = {
        {0, 3799, 1280, false, 0, 0.0f},     {0, 3800, 1280, true, 0, 1.0f},
        {0, 4500, 1280, true, 127, 1.0f},    {0, 5200, 1280, true, 255, 1.0f},
        {0, 9900, 1280, true, 255, 1.0f},    {0, 10'600, 1280, true, 127, 1.0f},
        {0, 11'299, 1280, true, 0, 1.0f},    {0, 11'300, 1280, false, 0, 0.0f},
        {0, 5200, 1920, true, 255, 1.5f},    {0, 5200, 1024, true, 255, 1.0f},
        {1, 17'699, 1280, false, 0, 0.0f},   {1, 17'700, 1280, true, 0, 0.5f},
        {1, 18'700, 1280, true, 255, 0.5833333f}, {1, 18'700, 1920, true, 255, 0.875f},
        {1, 22'700, 1280, true, 255, 0.9166667f}, {1, 23'699, 1280, true, 0, 0.9999167f},
        {1, 23'700, 1280, false, 0, 0.0f},   {2, 22'800, 1280, true, 0, 0.5f},
        {2, 23'300, 1280, true, 127, 0.5416667f}, {2, 28'799, 1280, true, 0, 0.9999167f},
        {2, 28'800, 1280, false, 0, 0.0f},   {3, 27'899, 1280, false, 0, 0.0f},
        {3, 27'900, 1920, true, 0, 0.75f},   {3, 32'600, 1280, true, 255, 0.8852459f},
        {3, 33'000, 1280, true, 255, 0.9180328f}, {3, 33'500, 1280, true, 127, 0.9590164f},
        {3, 33'999, 1280, true, 0, 0.9999180f}, {3, 34'000, 1280, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const RunPictureLook look = RunCaptionLook(c.Caption, c.T, c.Width);
        EXPECT_EQ(look.Shown, c.Shown) << c.Caption << " at " << c.T;
        // For a hidden caption only Shown counts; the zeros in the table are fillers.
        if (!c.Shown)
            continue;
        EXPECT_EQ(look.Alpha, c.Alpha) << c.Caption << " at " << c.T;
        EXPECT_NEAR(look.Scale, c.Scale, 1e-5f) << c.Caption << " at " << c.T << " width " << c.Width;
    }
    // Valid captions are 0 to 3. At 5,000 ms caption 0 is visible, so an index outside the range
    // evidently does not fall back to it.
    EXPECT_FALSE(RunCaptionLook(4, 5000, 1280).Shown);
    EXPECT_FALSE(RunCaptionLook(-1, 5000, 1280).Shown);
}

TEST(BenchmarkRunPictures, BlackAndLogoOpacityAtTheirBoundaries)
{
    struct Case {
        int64_t T;
        int Alpha;
    };
    // Full black until 1,900 ms, then 1,000 ms down to 0: at 2,400 half is gone, 255 - 127 = 128.
    const Case black[] = {{0, 255}, {1899, 255}, {1900, 255}, {2400, 128}, {2899, 1}, {2900, 0}, {40'000, 0}};
    for (const Case& c : black)
        EXPECT_EQ(RunFlightBlackOpacity(c.T), c.Alpha) << c.T;
    // The logo rises over 2,700 ms and falls over 1,600 ms. Its own fall starts at 47,400, after a
    // 16 ms flight has ended at 47,216, so there the closing fade is what removes it.
    const Case logo[] = {{33'399, 0},  {33'400, 0},   {34'750, 127}, {36'099, 254}, {36'100, 255},
                         {47'399, 255}, {47'400, 255}, {48'200, 127}, {48'999, 0},   {49'000, 0}};
    for (const Case& c : logo)
        EXPECT_EQ(RunLogoOpacity(c.T), c.Alpha) << c.T;
}

// Step 2 hands the map load to a running scene, which loads the benchmark
// map and resumes the run at its banner step.
class BenchmarkRunSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        // Taken before the base class starts up, so that whatever SceneTest::SetUp changes in
        // these globals is undone as well.
        m_Saved = std::make_unique<RunGlobalsSnapshot>();
        m_Saved->Take();
        m_HadInputState = g_pInputState != nullptr;
        m_HadCameraControl = g_pCameraControl != nullptr;
        SceneTest::SetUp();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        // The scene made its own input state and camera controller; later
        // tests read the pointer from the interface's input when there is none.
        if (!m_HadInputState) {
            // Deleted only if no object existed before the test; one that did exist is not this
            // test's to free. Clearing the pointer keeps later tests from reading freed memory.
            delete g_pInputState;
            g_pInputState = nullptr;
        }
        if (!m_HadCameraControl) {
            delete g_pCameraControl;
            g_pCameraControl = nullptr;
        }
        // Comes last, so nothing in the teardown can overwrite the restored values.
        m_Saved->Restore();
    }

private:
    std::unique_ptr<RunGlobalsSnapshot> m_Saved;
    bool m_HadInputState = false;
    bool m_HadCameraControl = false;
};

TEST_F(BenchmarkRunSceneTest, StepTwoAsksTheRunningSceneForTheBenchmarkMap)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, kBenchmarkSlot);
    StartScene();
    // A raw pointer to the scene the fixture owns; it has to be cleared before that scene goes
    // away.
    g_pGameScene = Scene.get();
    g_CurrentSlot = 30;
    g_RunStep = 2;
    g_FrameDeltaMs = 16;
    EXPECT_EQ(DrawBenchmarkRun(0, 0, 255), 1);
    EXPECT_EQ(g_CurrentSlot, kBenchmarkSlot);
    // Step 2 only files the request. The loading itself happens while the scene is run further
    // below.
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateLoadRequested);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateRunning);

    g_NoticeBanner.Progress = 0.0f;
    g_EventSequenceClock = 500;
    // Kept in a variable because ASSERT_TRUE leaves the test on failure; the global scene pointer
    // must be cleared before that can happen.
    const bool running = RunUntilRunning();
    g_pGameScene = nullptr;
    ASSERT_TRUE(running);
    // This test never calls the resume itself, so step 3 shows that the scene did.
    EXPECT_EQ(g_RunStep, 3);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_TRUE(SamePose(g_TitleCamera, g_SequenceCamera));
}

// The set-up on the generated benchmark map: trains 0 and 1 stand where the
// flight expects them, whatever the loaded map had done with them.
class BenchmarkRunTrainsTest : public RunSequenceTest {
protected:
    void SetUp() override
    {
        RunSequenceTest::SetUp();
        World = std::make_unique<GeneratedTrainMap>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // count on a loaded map.
        ASSERT_TRUE(World->Load());
    }
    void TearDown() override
    {
        // Released here and not left to the member's destructor, which would run only after the
        // base class has torn down.
        World.reset();
        RunSequenceTest::TearDown();
    }

    // True if any car of the train stands on the cell at that level; a train without cars covers
    // nothing. Needs g_pTrainOperation to be set.
    static bool CoversCell(int train, int x, int y, int level)
    {
        const CTrainOperation& t = *g_pTrainOperation;
        for (int k = 0; k < t.CarCount(train); ++k) {
            const TrainCar& car = t.Car(train, k);
            if (car.cellX == x && car.cellY == y && car.level == level)
                return true;
        }
        return false;
    }

    std::unique_ptr<GeneratedTrainMap> World;
};

TEST_F(BenchmarkRunTrainsTest, SetUpLaysTrainsZeroAndOne)
{
    CTrainOperation& trains = *g_pTrainOperation;
    ASSERT_TRUE(trains.IsTrainSlotUsed(0));
    ASSERT_TRUE(trains.IsTrainSlotUsed(1));
    // Train 0 taken off the track as a played map might have it.
    if (trains.placed[0] != 0)
        RemoveTrainFromTrack(0);
    // The starting condition that gives the test its meaning: the set-up has to lay train 0
    // itself.
    ASSERT_EQ(trains.placed[0], 0);

    g_CurrentSlot = kBenchmarkSlot;
    ShowGameWindow(kRunWindow, 1);
    // Skips the load steps, since the fixture has already loaded the generated map.
    g_RunStep = 4;
    ASSERT_EQ(RunFrame(16), 1);
    EXPECT_EQ(g_RunStep, 5);
    EXPECT_EQ(trains.placed[0], 1);
    EXPECT_EQ(trains.placed[1], 1);
    // Each stands at its cell, or on the platform there centred on it.
    const int cells[2][3] = {{125, 184, 5}, {121, 169, 5}};
    for (int train = 0; train < 2; ++train) {
        const int* c = cells[train];
        // A negative index means there is no station at the cell, and then a car must cover the
        // cell itself. Otherwise it is enough that the train stands at that station, because
        // centring on the platform may leave the exact cell uncovered.
        const int station = g_pStationTable->FindStationIndexAt(c[0], c[1], c[2]);
        // Filled in by FindTrainStation; only the station it returns is compared.
        int platform = 0;
        if (station >= 0)
            EXPECT_EQ(FindTrainStation(trains, train, &platform), station) << train;
        else
            EXPECT_TRUE(CoversCell(train, c[0], c[1], c[2])) << train;
    }
    EXPECT_EQ(g_EventSlots[kEventAirShip].Active, 1); // the benchmark's events
}
