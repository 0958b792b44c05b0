// Windows 54, 55 and 56, the picture sequences: the zoom table, the music,
// the three set-up frames, the skip that comes too early, the end with the
// speed given back, and where the pictures are drawn.
#include "ui/windows/EventSequenceFixture.h"

#include "ui/LanguageTexts.h"
#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class EventPictureSequenceTest : public EventSequenceTest {
protected:
    // Opens `window` with the menu bar and runs the three set-up frames.
    void StartPictures(int window, int kind)
    {
        g_MoneyTier.PendingEvent = kind;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(window, 1);
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_EQ(PictureFrame(window, 16), 1);
        ASSERT_EQ(g_EventPictureStep, 3);
    }
    // The frame time at which a picture sequence ends when the skip flag is
    // raised at time `skipAt` of its step 3 and held from then on, at a
    // steady `dt`; -1 when it has not ended by `limit`.
    static int64_t EndTimeWithSkip(int window, int64_t skipAt, int32_t dt, int64_t limit)
    {
        while (g_EventSequenceClock <= limit) {
            const int64_t t = g_EventSequenceClock;
            if (t >= skipAt)
                g_SequenceSkip = 1;
            EXPECT_EQ(PictureFrame(window, dt), 1);
            if (g_EventPictureStep == 0)
                return t;
        }
        return -1;
    }
};

TEST(EventPictureLook, ScaleAndOpacityFollowTheZoomTable)
{
    constexpr float S1024 = 1024.0f / 1100.0f;
    struct Case {
        int Window;
        int64_t T;
        int Width;
        float Scale;
        int Alpha;
    } const cases[] = {
        // Window 54: in from 1,000 to 1,400 ms, held to 9,800, out to 10,150.
        {kNoFundsWindow, 999, 1280, 0.0f, 0},
        {kNoFundsWindow, 1000, 1280, 3.4f, 0},
        {kNoFundsWindow, 1200, 1280, 2.2f, 127},
        {kNoFundsWindow, 1399, 1280, 1.006f, 254},
        {kNoFundsWindow, 1400, 1280, 1.0f, 255},
        {kNoFundsWindow, 9799, 1280, 1.0f, 255},
        {kNoFundsWindow, 9800, 1280, 1.0f, 255},
        {kNoFundsWindow, 9975, 1280, 2.2f, 128},
        {kNoFundsWindow, 10'149, 1280, 3.3931429f, 1},
        {kNoFundsWindow, 10'150, 1280, 0.0f, 0},
        // Window 55: in from 700 to 1,100, held to 10,500, out to 10,850.
        {kAchievementWindow, 699, 1280, 0.0f, 0},
        {kAchievementWindow, 700, 1280, 3.4f, 0},
        {kAchievementWindow, 900, 1280, 2.2f, 127},
        {kAchievementWindow, 1100, 1280, 1.0f, 255},
        {kAchievementWindow, 10'675, 1280, 2.2f, 128},
        {kAchievementWindow, 10'850, 1280, 0.0f, 0},
        // Window 56: in from 0 as if from -100, out over 500 ms.
        {kTrillionWindow, 0, 1280, 2.8f, 63},
        {kTrillionWindow, 100, 1280, 2.2f, 127},
        {kTrillionWindow, 299, 1280, 1.006f, 254},
        {kTrillionWindow, 300, 1280, 1.0f, 255},
        {kTrillionWindow, 10'100, 1280, 1.0f, 255},
        {kTrillionWindow, 10'350, 1280, 2.2f, 128},
        {kTrillionWindow, 10'600, 1280, 0.0f, 0},
        {kTrillionWindow, 50'000, 1280, 0.0f, 0},
        // The base scale on narrow screens; wide screens keep 1.
        {kNoFundsWindow, 1400, 1024, S1024, 255},
        {kNoFundsWindow, 1000, 1024, S1024 + 2.4f, 0},
        {kAchievementWindow, 5000, 1099, 1099.0f / 1100.0f, 255},
        {kAchievementWindow, 5000, 1100, 1.0f, 255},
        {kTrillionWindow, 5000, 1920, 1.0f, 255},
    };
    for (const Case& c : cases) {
        const EventPictureLook look = EventPictureLookAt(c.Window, c.T, c.Width);
        EXPECT_NEAR(look.Scale, c.Scale, 1e-4f) << c.Window << " at " << c.T << " on " << c.Width;
        EXPECT_EQ(look.Alpha, c.Alpha) << c.Window << " at " << c.T << " on " << c.Width;
    }
}

TEST(EventPictureLook, MusicTrackByWindowAndKind)
{
    struct Case {
        int Window, Kind;
        uint32_t Track;
    } const cases[] = {
        {54, 18, 9}, {56, 17, 5}, {55, 1, 7},  {55, 2, 7},  {55, 9, 6},  {55, 13, 6},
        {55, 3, 8},  {55, 8, 8},  {55, 16, 8}, {55, 0, 8},  {55, 40, 8}, {55, -3, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventPictureMusicTrack(c.Window, c.Kind), c.Track) << c.Window << " kind " << c.Kind;
}

TEST_F(EventPictureSequenceTest, SetUpFramesThenTheHoldAndTheEndGiveTheSpeedBack)
{
    g_TimeSpeed.SpeedSetting = 30;
    g_TimeSpeed.SpeedFactor = 5400;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    g_EventSequenceClock = 4321;
    g_SequenceMusicState = 3;
    g_MoneyTier.PendingEvent = 5;
    ShowGameWindow(kMenuBarWindow, 1);
    ShowGameWindow(kAchievementWindow, 1);

    ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
    EXPECT_EQ(g_EventPictureStep, 1);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_FALSE(IsGameWindowOpen(kMenuBarWindow)); // the menu bar steps aside
    ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
    EXPECT_EQ(g_EventPictureStep, 2);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 5400);
    ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
    EXPECT_EQ(g_EventPictureStep, 3);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_SequenceMusicState, 0);
    EXPECT_EQ(g_EventSavedSpeed.SpeedSetting, 30);
    EXPECT_EQ(g_EventSavedSpeed.SpeedFactor, 5400);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, kDefaultSpeedSetting);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, kDefaultSpeedFactor);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);

    // The first frame of the pictures hands the music over; the clock runs
    // from then on.
    ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
    EXPECT_EQ(g_SequenceMusicState, 1);
    EXPECT_EQ(g_EventSequenceClock, 16);

    int64_t lastT = -1;
    while (g_EventPictureStep == 3) {
        lastT = g_EventSequenceClock;
        ASSERT_LT(lastT, 20'000);
        ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
        if (g_EventPictureStep == 3) {
            EXPECT_EQ(g_MoneyTier.PendingEvent, 5);
            EXPECT_TRUE(IsGameWindowOpen(kAchievementWindow));
        }
    }
    EXPECT_EQ(lastT, 10'864); // the first frame at or after 10,850 ms
    EXPECT_EQ(g_EventPictureStep, 0);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
    EXPECT_FALSE(IsGameWindowOpen(kAchievementWindow));
    EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 30);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 5400);
}

// A skip asked for before the pictures have zoomed in is thrown away; from
// the end of the zoom-in on it ends the sequence at once.
TEST_F(EventPictureSequenceTest, SkipIsIgnoredUntilTheZoomInHasEnded)
{
    struct Case {
        int Window, Kind;
        int64_t SkipAt; // held from this step-3 time on
        int64_t EndsAt;
    } const cases[] = {
        {54, 18, 0, 1408},    {54, 18, 1392, 1408}, {54, 18, 5000, 5008},
        {55, 4, 0, 1104},     {55, 4, 1100, 1104},  {55, 4, 10'000, 10'000},
        {56, 17, 0, 304},     {56, 17, 288, 304},   {56, 17, 60'000, 60'000},
    };
    for (const Case& c : cases) {
        g_EventPictureStep = 0;
        g_SequenceSkip = 0;
        StartPictures(c.Window, c.Kind);
        EXPECT_EQ(EndTimeWithSkip(c.Window, c.SkipAt, 16, 200'000), c.EndsAt) << c.Window << " skip " << c.SkipAt;
        EXPECT_EQ(g_SequenceSkip, 0);
        EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
        EXPECT_FALSE(IsGameWindowOpen(c.Window));
    }
}

TEST_F(EventPictureSequenceTest, ASkipRaisedOnceTooEarlyDoesNotEndItLater)
{
    StartPictures(54, 18);
    while (g_EventSequenceClock < 1000)
        ASSERT_EQ(PictureFrame(kNoFundsWindow, 16), 1);
    g_SequenceSkip = 1;
    ASSERT_EQ(PictureFrame(kNoFundsWindow, 16), 1);
    EXPECT_EQ(g_SequenceSkip, 0);
    EXPECT_EQ(EndTimeWithSkip(54, 1'000'000, 16, 200'000), 10'160); // runs its full time
}

// Window 56 holds its pictures for ten seconds and then shows the staff
// roll until it closes at 110.5 s; the message pause stops its clock.
TEST_F(EventPictureSequenceTest, TrillionSequenceRunsThroughTheStaffRoll)
{
    StartPictures(56, 17);
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    ASSERT_EQ(PictureFrame(kTrillionWindow, 20), 1);
    EXPECT_EQ(g_EventSequenceClock, 0);
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
    EXPECT_EQ(EndTimeWithSkip(56, 1'000'000, 20, 200'000), 110'500);
    EXPECT_FALSE(IsGameWindowOpen(kTrillionWindow));
    EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow));
}

// Where the pictures stand: the heading and the event picture on a 1,107 x
// 284 layout in the middle of the screen, scaled about its centre; in other
// languages the event text stands in place of the picture; an achievement
// kind without a picture shows the heading only.
class EventPictureDrawTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Step = g_EventPictureStep;
        m_Clock = g_EventSequenceClock;
        m_Event = g_MoneyTier.PendingEvent;
        m_Music = g_SequenceMusicState;
        m_Skip = g_SequenceSkip;
        g_SequenceSkip = 0;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        AddPicture("DK_TTL.tga", 1024, 256);
        AddPicture("DK_BAR_B.tga", 1024, 64);
        SetPart(648, kUiPartDrawn, 151, 1024, 256, 55);
        SetPart(653, kUiPartDrawn, 152, 1024, 64, 55);
        OpenWindow(kAchievementWindow);
        g_EventPictureStep = 3;
        g_SequenceMusicState = 1;
    }
    void TearDown() override
    {
        g_EventPictureStep = m_Step;
        g_EventSequenceClock = m_Clock;
        g_MoneyTier.PendingEvent = m_Event;
        g_SequenceMusicState = m_Music;
        g_SequenceSkip = m_Skip;
        WindowContentsFixture::TearDown();
    }
    // The quads window 55 draws at step-3 time t for event kind `kind`.
    std::vector<std::array<float, 4>> DrawAt(int64_t t, int kind)
    {
        g_EventSequenceClock = t;
        g_MoneyTier.PendingEvent = kind;
        g_FrameDeltaMs = 0;
        g_pD3DDevice->ClearCallLog();
        EXPECT_EQ(DrawAchievementSequence(0, 0, 255), 1);
        std::vector<std::array<float, 4>> out;
        for (const GfxDrawRecord& d : Draws())
            out.push_back(BoundsOf(d));
        return out;
    }

private:
    int32_t m_Step = 0, m_Event = 0, m_Music = 0, m_Skip = 0;
    int64_t m_Clock = 0;
};

TEST_F(EventPictureDrawTest, HeadingAndPictureStandOnTheCentredLayout)
{
    // Held at scale 1: layout origin ((1280 - 1107) / 2, (720 - 284) / 2) =
    // (86, 218).
    auto quads = DrawAt(5000, 5);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0][0], 126.0f, 0.01f);
    EXPECT_NEAR(quads[0][1], 238.0f, 0.01f);
    EXPECT_NEAR(quads[0][2], 1150.0f, 0.01f);
    EXPECT_NEAR(quads[1][0], 126.0f, 0.01f);
    EXPECT_NEAR(quads[1][1], 408.0f, 0.01f);

    // Half-way through the zoom-in, scale 2.2 about (639, 360).
    quads = DrawAt(900, 5);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0][0], 639.0f - 513.0f * 2.2f, 0.05f);
    EXPECT_NEAR(quads[0][1], 360.0f - 122.0f * 2.2f, 0.05f);
    EXPECT_NEAR(quads[1][1], 360.0f + 48.0f * 2.2f, 0.05f);

    // Before the zoom-in nothing shows.
    EXPECT_TRUE(DrawAt(600, 5).empty());
}

TEST_F(EventPictureDrawTest, OtherLanguagesAndUnknownKindsDrawNoPicture)
{
    EXPECT_EQ(DrawAt(5000, 0).size(), 1u); // the heading only
    EXPECT_EQ(DrawAt(5000, 17).size(), 1u);
    g_LanguageIndex = 1;
    const auto quads = DrawAt(5000, 5);
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads[0][1], 238.0f, 0.01f);
    for (size_t i = 1; i < quads.size(); ++i)
        EXPECT_LT(quads[i][2] - quads[i][0], 1024.0f) << i; // text, not the picture
}

// A step number that is none of the sequence's starts it again from the
// first step, without drawing or giving back a speed it never saved.
TEST_F(EventPictureSequenceTest, UnknownStepStartsTheSequenceAgain)
{
    g_TimeSpeed.SpeedSetting = 30;
    g_TimeSpeed.SpeedFactor = 5400;
    g_MoneyTier.PendingEvent = 3;
    ShowGameWindow(kAchievementWindow, 1);
    for (int32_t step : {-1, 4, 99}) {
        g_EventPictureStep = step;
        g_EventSequenceClock = 50'000;
        ASSERT_EQ(PictureFrame(kAchievementWindow, 16), 1);
        EXPECT_EQ(g_EventPictureStep, 0) << step;
        EXPECT_TRUE(IsGameWindowOpen(kAchievementWindow)) << step;
        EXPECT_EQ(g_MoneyTier.PendingEvent, 3) << step;
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, 5400) << step;
    }
}
