// Window 57, the attract run: its start frame, the flight from the title
// camera, the two logo appearances and the hand-back to the title screen.
#include "ui/windows/BenchmarkRunFixture.h"
#include "core/GameWindowIds.h"

class AttractRunTest : public RunSequenceTest {
protected:
    // Opens window 57 the way the title screen's idle fade does.
    static void OpenAttractRun()
    {
        g_GameWindows[kTitleWindow].open = 0;
        g_AttractState = 0;
        g_AttractClock = 0;
        ShowGameWindow(kAttractWindow, 1);
    }
};

TEST_F(AttractRunTest, StartFrameBlendsFromTheTitleCamera)
{
    g_AttractStartCamera = {500.0f, 600.0f, 70.0f, 120.0f, 2.0f, 0.3f};
    ShowGameWindow(kMenuBarWindow, 1);
    g_LogoZoomScale = 1.0f;
    g_TimeSpeed.SpeedFactor = 99;
    g_SequenceFadeStart = 4321;
    OpenAttractRun();
    ASSERT_EQ(AttractFrame(15), 1);

    EXPECT_EQ(g_AttractState, 1);
    EXPECT_EQ(g_AttractClock, 15);
    EXPECT_EQ(g_AttractFade, 1.0f);
    EXPECT_EQ(g_SequenceMusicState, 1);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_FALSE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_EQ(g_LogoZoomScale, 5.0f);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
    EXPECT_EQ(g_KeyTrackSequence, kKeyTrackSequenceAttract);
    EXPECT_EQ(g_CameraAverageWindow, 116); // 1,750 / 15

    // The histories: the newest entry stepped from sequence 2's start, the
    // start itself, then the title camera.
    EXPECT_EQ(g_CameraHistory[0][1], 2000.0f);
    EXPECT_EQ(g_CameraHistory[0][2], 500.0f);
    EXPECT_EQ(g_CameraHistory[5][119], 0.3f);
    EXPECT_EQ(g_CameraAverageCount, 116);
    const float expectedX = (g_CameraHistory[0][0] + 2000.0f + 114 * 500.0f) / 116.0f;
    EXPECT_NEAR(g_SequenceCamera.TargetX, expectedX, 0.01f);
    EXPECT_NEAR(g_SequenceCamera.TargetY, (g_CameraHistory[1][0] + 2500.0f + 114 * 600.0f) / 116.0f, 0.01f);
}

TEST_F(AttractRunTest, AveragingWindowComesFromTheFirstFrameTime)
{
    struct Case {
        int32_t Dt;
        int32_t Window;
    } const cases[] = {{1, kLightWindow}, {2, 118},           {10, 118},          {15, 116},
                       {16, 109},         {35, kLightWindow}, {500, kLightWindow}};
    for (const Case& c : cases) {
        OpenAttractRun();
        ASSERT_EQ(AttractFrame(c.Dt), 1);
        EXPECT_EQ(g_CameraAverageWindow, c.Window) << c.Dt;
        // Later frame times do not change it.
        ASSERT_EQ(AttractFrame(40), 1);
        EXPECT_EQ(g_CameraAverageWindow, c.Window) << c.Dt;
    }
}

// At 16 ms a frame: the run ends at the first frame past 33,000 ms plus a
// 200 ms fade, and the title screen is open again in its phase 0.
TEST_F(AttractRunTest, RunsAbout33SecondsAndHandsBackToTheTitle)
{
    g_BenchmarkRunRequest = 1;
    g_TitlePhase = 5;
    g_TitleClock = 40'000;
    OpenAttractRun();
    int64_t lastT = -1, fadeStart = 0;
    float fadeAtEnd = 1.0f;
    while (IsGameWindowOpen(kAttractWindow)) {
        lastT = g_AttractClock;
        ASSERT_EQ(AttractFrame(16), 1);
        ASSERT_LT(lastT, 60'000);
        if (fadeStart == 0)
            fadeStart = g_SequenceFadeStart;
        fadeAtEnd = g_AttractFade;
        if (IsGameWindowOpen(kAttractWindow)) {
            EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
        }
    }
    EXPECT_EQ(fadeStart, 33'008);
    EXPECT_EQ(lastT, 33'216);
    EXPECT_EQ(fadeAtEnd, 0.0f);
    EXPECT_LT(g_LogoZoomScale, 5.0f);
    EXPECT_EQ(g_GameWindows[kTitleWindow].open, 1);
    EXPECT_EQ(g_BenchmarkRunRequest, 2);
    EXPECT_EQ(g_SkipNextUiCommand, 1);
    EXPECT_EQ(g_TitlePhase, 0);
    EXPECT_EQ(g_TitleClock, 0);
    EXPECT_EQ(g_SequenceFadeStart, 0);
    EXPECT_GT(g_SequenceCamera.TargetX, 2000.0f); // flown along sequence 2
}

TEST_F(AttractRunTest, SkipEndsTheRun200MsLaterWhateverTheTime)
{
    for (int64_t skipAt : {int64_t{0}, int64_t{5000}}) {
        OpenAttractRun();
        g_SequenceSkip = 0;
        int64_t lastT = -1;
        while (IsGameWindowOpen(kAttractWindow)) {
            lastT = g_AttractClock;
            if (lastT >= skipAt)
                g_SequenceSkip = 1;
            ASSERT_EQ(AttractFrame(16), 1);
        }
        // The first frame that sees the flag starts the fade; the start frame
        // itself stands at 0, which marks no fade yet.
        EXPECT_EQ(lastT, skipAt == 0 ? 16 + 208 : 5008 + 208) << skipAt;
        EXPECT_EQ(g_SequenceSkip, 0) << skipAt;
        EXPECT_EQ(g_GameWindows[kTitleWindow].open, 1) << skipAt;
    }
}

TEST_F(AttractRunTest, MessagePauseHoldsTheClock)
{
    OpenAttractRun();
    ASSERT_EQ(AttractFrame(16), 1);
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    const float progress = g_KeyTrackProgress;
    ASSERT_EQ(AttractFrame(16), 1);
    EXPECT_EQ(g_AttractClock, 16);
    EXPECT_EQ(g_KeyTrackProgress, progress); // no time, no progress
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
    ASSERT_EQ(AttractFrame(16), 1);
    EXPECT_EQ(g_AttractClock, 32);
}

TEST(AttractRunPictures, LogoOpacityAndScaleAtTheirBoundaries)
{
    struct FadeIn {
        int64_t T;
        bool Shown;
        int Alpha;
        float Scale;
    } const fadeIn[] = {{399, false, 0, 0.0f},         {400, true, 0, 0.7f},      {1200, true, 127, 0.7352941f},
                        {2000, true, 255, 0.7705882f}, {5999, true, 255, 0.947f}, {6000, true, 255, 0.9470588f},
                        {6600, true, 127, 0.9735294f}, {7199, true, 0, 0.9999559f}, {7200, false, 0, 0.0f}};
    for (const FadeIn& c : fadeIn) {
        const RunPictureLook look = AttractLogoFadeIn(c.T);
        EXPECT_EQ(look.Shown, c.Shown) << c.T;
        if (!c.Shown)
            continue;
        EXPECT_EQ(look.Alpha, c.Alpha) << c.T;
        EXPECT_NEAR(look.Scale, c.Scale, 1e-4f) << c.T;
    }
    struct Zoom {
        int64_t T;
        int Alpha;
    } const zoom[] = {{25'499, 0},  {25'500, 0},  {26'200, 127}, {26'900, 255}, {34'399, 255},
                      {34'400, 255}, {34'700, 127}, {34'999, 0},   {35'000, 0}};
    for (const Zoom& c : zoom)
        EXPECT_EQ(AttractLogoZoomOpacity(c.T), c.Alpha) << c.T;
}
