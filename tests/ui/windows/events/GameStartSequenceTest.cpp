// Window 58, the game start: its steps frame by frame, the preparation of
// the game interface for a new game, a loaded file, a map under
// construction and a start into the wizard, the opening's logo, title
// banner and camera swoop, and the hand-over to the game interface.
#include "ui/windows/EventSequenceFixture.h"

#include "core/GameStateBlocks.h"
#include "ui/UiSpritesFixture.h"
#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The distance of 150 is below the 400 of the far view, so a swoop from that view to this pose can
// be expected to bring the camera nearer with each frame.
const CameraPose kSavedCamera = {2400.0f, 2600.0f, 60.0f, 150.0f, 0.5f, 0.7f};

// The comparison is exact, with no tolerance. That works for poses that are copied; a computed
// pose has to come from the same float arithmetic as the expected one, as with the yaw of the far
// view in the preparation test.
bool SamePose(const CameraPose& a, const CameraPose& b)
{
    return a.TargetX == b.TargetX && a.TargetY == b.TargetY && a.TargetHeight == b.TargetHeight &&
           a.Distance == b.Distance && a.Yaw == b.Yaw && a.Pitch == b.Pitch;
}

} // namespace

// Gives each test cleared game state blocks and both cameras on the same known pose. The tests
// then set g_RunStep themselves and run frames of 16 ms, so a test can enter the start at any step
// without playing the earlier ones.
class GameStartSequenceTest : public EventSequenceTest {
protected:
    void SetUp() override
    {
        EventSequenceTest::SetUp();
        // The whole struct is kept because it is cleared just below and one test writes a saved
        // camera into it. TearDown puts it back before the base fixture is taken down.
        m_Blocks = g_GameStateBlocks;
        // No file loaded yet: no saved camera.
        g_GameStateBlocks = {};
        // Title and sequence camera start out equal, so a test that finds them different knows
        // that the sequence moved one of them.
        g_TitleCamera = kSavedCamera;
        g_SequenceCamera = kSavedCamera;
    }
    void TearDown() override
    {
        g_GameStateBlocks = m_Blocks;
        EventSequenceTest::TearDown();
    }
    // From the preparation (step 4) to the opening (step 6).
    void PrepareAndWait()
    {
        // The helper has to stay void, since the ASSERT macros leave it with a plain return. The
        // start window is opened first because the preparation is expected to leave it open and
        // the end of the opening to close it.
        ShowGameWindow(kGameStartWindow, 1);
        g_RunStep = 4;
        ASSERT_EQ(StartFrame(16), 1);
        ASSERT_EQ(g_RunStep, 5);
        // The length of step 5 is not checked here; frames are run until the step changes by
        // itself.
        while (g_RunStep == 5)
            ASSERT_EQ(StartFrame(16), 1);
        ASSERT_EQ(g_RunStep, 6);
        // The opening counts from zero, so the end times expected by the callers are whole
        // multiples of the 16 ms frame.
        ASSERT_EQ(g_EventSequenceClock, 0);
    }
    // The camera the scene really holds, as opposed to g_SequenceCamera, which is the sequence's
    // own pose. Tests compare both to see that the pose was passed on.
    const CCamera& SceneCamera() const { return Scene->GetCamera(); }

private:
    GameStateBlocks m_Blocks{};
};

TEST(GameStartLook, LogoScaleByMapKindAndTime)
{
    // The logo stays at full size until 250 ms, drops to its smallest scale and grows linearly
    // back to 1. Kind 0 grows from 0.7 over 6750 ms: at 3625 half of that has passed, giving 0.7 +
    // 0.3 * 0.5 = 0.85. Kinds 2 and 4 grow from 0.5 over 1350 ms, so 925 gives 0.75. The rows one
    // millisecond before an end catch a ramp that stops early.
    struct Case {
        int Kind;
        int64_t T;
        float Scale;
    } const cases[] = {
        {0, 0, 1.0f},     {0, 249, 1.0f},    {0, 250, 0.7f},   {0, 3625, 0.85f},
        {0, 6999, 0.9999556f}, {0, 7000, 1.0f}, {2, 100, 1.0f}, {2, 250, 0.5f},
        {2, 925, 0.75f},  {2, 1599, 0.9996296f}, {2, 1600, 1.0f}, {4, 925, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameStartLogoScale(c.Kind, c.T), c.Scale, 1e-5f) << c.Kind << " at " << c.T;
}

TEST(GameStartLook, TitleBannerFadesInHoldsAndFadesOut)
{
    // The fade-in takes 250 ms from 2400 and the fade-out 1400 ms from 5200. Both midpoints, 2525
    // and 5900, give 127.5, which truncates to 127; at 6599 the remaining 255 / 1400 truncates to
    // 0.
    struct Case {
        int64_t T;
        int Alpha;
    } const cases[] = {{2399, 0}, {2400, 0},   {2525, 127}, {2650, 255}, {5199, 255},
                       {5200, 255}, {5900, 127}, {6599, 0},  {6600, 0},   {100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameStartBannerOpacity(c.T), c.Alpha) << c.T;
}

TEST_F(GameStartSequenceTest, FadesToBlackThenClearsTheScreenForTheLoad)
{
    g_RunWithFade = 1;
    // The timetable option and the stop entries flag start at the opposite of what the load must
    // leave, so that the checks below can't pass on old values.
    g_OptionTable[kOptionPlatformTimetables].flag = 1;
    g_StopEntriesShared = 0;
    for (int id : {kMenuBarWindow, kTitleWindow, kDiagramWindow, kOptionsWindow, kGameStartWindow})
        ShowGameWindow(id, 1);
    // The first frame only enters the fade; its 16 ms are not counted, so the clock still reads 0.
    ASSERT_EQ(StartFrame(16), 1);
    ASSERT_EQ(g_RunStep, 1);
    EXPECT_EQ(g_EventSequenceClock, 0);
    int fadeFrames = 0;
    while (g_RunStep == 1) {
        // Bounds the loop, so a fade that never ends fails the test instead of hanging it.
        ASSERT_LT(fadeFrames, 100);
        ASSERT_EQ(StartFrame(16), 1);
        ++fadeFrames;
    }
    // A frame works with the clock as it was before its own 16 ms are added. The first sees 0 and
    // the fourteenth sees 13 * 16 = 208, finds the screen black and moves on.
    EXPECT_EQ(fadeFrames, 14); // black reaches 255 at 208 ms
    EXPECT_EQ(g_RunStep, 2);
    EXPECT_EQ(g_EventSequenceClock, 0);
    // The windows stay open through the whole fade; it is the first frame of step 2 that closes
    // them, once nothing of them can be seen.
    EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow));

    ASSERT_EQ(StartFrame(16), 1);
    // Frames alone don't end step 2. ResumeSequencesAfterMapLoad does, as the next test shows.
    EXPECT_EQ(g_RunStep, 2); // until the scene has loaded
    EXPECT_EQ(g_EventSequenceClock, 0);
    for (int id : {kMenuBarWindow, kTitleWindow, kDiagramWindow, kOptionsWindow, kGameStartWindow})
        EXPECT_FALSE(IsGameWindowOpen(id)) << id;
    EXPECT_EQ(g_OptionTable[kOptionPlatformTimetables].flag, 0);
    EXPECT_EQ(g_StopEntriesShared, 1);
    // No wizard was requested, so the load may start its music.
    EXPECT_EQ(g_StartKeepsMusic, 0);

    // Without the fade the first frame goes straight to the load.
    g_RunStep = 0;
    g_RunWithFade = 0;
    ASSERT_EQ(StartFrame(16), 1);
    EXPECT_EQ(g_RunStep, 2);
}

TEST_F(GameStartSequenceTest, TheScenesResumptionLeadsToTheBannerAndThePreparation)
{
    const CameraPose loaded = {1.0f, 2.0f, 3.0f, 4.0f, 0.1f, 0.2f};
    struct Case {
        int32_t Slot;
    } const cases[] = {{30}, {5}, {kBenchmarkSlot}};
    for (const Case& c : cases) {
        g_CurrentSlot = c.Slot;
        g_RunStep = 2;
        // A clock that is not zero, so that the reset to 0 shows.
        g_EventSequenceClock = 555;
        g_SequenceCamera = loaded;
        ResumeSequencesAfterMapLoad();
        EXPECT_EQ(g_RunStep, 3) << c.Slot;
        EXPECT_EQ(g_EventSequenceClock, 0) << c.Slot;
        // The blocks were cleared in SetUp, so no file camera competes and the pose the sequence
        // camera has after the load becomes the title camera, whatever the slot.
        EXPECT_TRUE(SamePose(g_TitleCamera, loaded)) << c.Slot;
    }

    // A file that carries its camera: a game ends its start on it, the
    // benchmark keeps the camera it had.
    GameStateBlocks& blocks = g_GameStateBlocks;
    const GameStateBlocks kept = blocks;
    const float target[3] = {2468.0f, 2650.0f, 40.0f};
    const float view[3] = {650.0f, 6.18f, 0.62f};
    // Target and view are stored as two arrays of three; together they make up the pose in the
    // order target x, target y, height, distance, yaw, pitch.
    std::copy(std::begin(target), std::end(target), blocks.SavedCameraTarget);
    std::copy(std::begin(view), std::end(view), blocks.SavedCameraView);
    const CameraPose saved = {2468.0f, 2650.0f, 40.0f, 650.0f, 6.18f, 0.62f};
    for (const Case& c : cases) {
        g_CurrentSlot = c.Slot;
        // g_RunStep is not set back to 2 here: the camera has to be taken over although the loop
        // begins at step 3.
        g_SequenceCamera = loaded;
        ResumeSequencesAfterMapLoad();
        EXPECT_TRUE(SamePose(g_TitleCamera, c.Slot == kBenchmarkSlot ? loaded : saved)) << c.Slot;
    }
    blocks = kept;

    g_CurrentSlot = 30;
    g_RunStep = 3;
    // Step 3 waits for the notice banner. With a time of 2.5 the step holds; only kBannerGoneTime
    // lets the start go on to the preparation.
    g_NoticeBanner.Time = 2.5f;
    ASSERT_EQ(StartFrame(16), 1);
    EXPECT_EQ(g_RunStep, 3);
    g_NoticeBanner.Time = kBannerGoneTime;
    ASSERT_EQ(StartFrame(16), 1);
    EXPECT_EQ(g_RunStep, 4);
    EXPECT_EQ(g_EventSequenceClock, 0);
}

// The preparation: the view a new game starts from, the pause of a map
// under construction, the stocks of an extra map and the start into the
// wizard.
TEST_F(GameStartSequenceTest, PreparationByKindOfStart)
{
    // The far view needs a new game with neither construction nor wizard. Pause0 is the value the
    // windows pause flag ends with: set when the user had stopped time or the map is under
    // construction. Of the two construction rows only slot kind 4 resets the stocks.
    struct Case {
        const char* What;
        int32_t NewGame, Construction, SlotKind, WizardRequest, UserStop;
        bool FarView;
        int32_t Pause0;
        bool StocksReset;
        bool WizardOpen;
    } const cases[] = {
        {"a loaded file", 0, 0, 2, 0, 0, false, 0, false, false},
        {"a loaded file, stopped", 0, 0, 2, 0, 1, false, 1, false, false},
        {"a new game", 1, 0, 0, 0, 0, true, 0, false, false},
        {"a new game into the wizard", 1, 0, 0, 1, 0, false, 0, false, true},
        {"a map under construction", 1, 1, 3, 0, 0, false, 1, false, false},
        {"an extra map under construction", 0, 1, 4, 0, 0, false, 1, true, false},
    };
    for (const Case& c : cases) {
        g_StartKindFlag = c.NewGame;
        g_MapConstructionMode = c.Construction;
        g_CurrentSlotKind = c.SlotKind;
        g_DiagramWizardRequest = c.WizardRequest;
        g_GameStartWizard = 0;
        g_TimeSpeed.UserStop = c.UserStop;
        // Both pause flags are set beforehand, so a 0 afterwards proves that the preparation
        // cleared them.
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 1;
        g_OptionTable[kOptionGrid].flag = 0;
        for (StockRecord& stock : g_StockRecords) {
            // 77 and 5 are marks that differ from the reset values 1000 and 0, which tells
            // untouched records from reset ones.
            stock.Price = 77;
            stock.Change = 5;
        }
        g_Weather.PlanFlag = 0;
        g_InGameUi = 0;
        g_TitleCamera = kSavedCamera;
        // The cases share the global window records. The wizard case leaves the diagram window
        // open, which must not carry over into the next case.
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kGameStartWindow, 1);
        g_RunStep = 4;
        g_EventSequenceClock = 300;
        // Both scene flags are lowered so that the preparation has to raise them itself.
        Scene->StructureSceneFlag = 0;
        Scene->ModelSceneFlag = 0;

        ASSERT_EQ(StartFrame(16), 1) << c.What;
        EXPECT_EQ(g_RunStep, 5) << c.What;
        EXPECT_EQ(g_EventSequenceClock, 0) << c.What;
        EXPECT_EQ(g_InGameUi, 1) << c.What;
        EXPECT_FALSE(IsGameWindowOpen(kMenuBarWindow)) << c.What;
        EXPECT_TRUE(IsGameWindowOpen(kGameStartWindow)) << c.What;
        EXPECT_EQ(IsGameWindowOpen(kDiagramWindow) != 0, c.WizardOpen) << c.What;
        EXPECT_EQ(g_Weather.PlanFlag, 1) << c.What;
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStart], 0) << c.What;
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], c.Pause0) << c.What;
        EXPECT_EQ(g_SequenceMusicState, 0) << c.What;
        // The map scene is built again around the view the game starts in.
        EXPECT_EQ(Scene->StructureSceneFlag, 1) << c.What;
        EXPECT_EQ(Scene->ModelSceneFlag, 1) << c.What;

        // Only distance, yaw and pitch change for the far view; the target stays that of the saved
        // camera. The yaw is turned relative to the saved one, here 0.5 + 2.3561945, about 2.856.
        CameraPose expected = kSavedCamera;
        if (c.FarView) {
            expected.Distance = 400.0f;
            expected.Yaw = kSavedCamera.Yaw + 2.3561945f;
            expected.Pitch = 1.4f;
        }
        EXPECT_TRUE(SamePose(g_SequenceCamera, expected)) << c.What;
        EXPECT_EQ(SceneCamera().Distance, expected.Distance) << c.What;
        EXPECT_EQ(SceneCamera().Yaw, expected.Yaw) << c.What;
        EXPECT_EQ(SceneCamera().Pitch, expected.Pitch) << c.What;

        EXPECT_EQ(g_StockRecords[0].Price, c.StocksReset ? 1000 : 77) << c.What;
        EXPECT_EQ(g_StockRecords[49].Change, c.StocksReset ? 0 : 5) << c.What;
        EXPECT_EQ(g_OptionTable[kOptionGrid].flag, c.StocksReset ? 1 : 0) << c.What;
    }
}

// The opening to its end: a new game swoops from the far view to the saved
// camera and ends at 7.3 s, a loaded file ends at 5.6 s, a start into the
// wizard leaves the opening out and ends after 200 ms.
TEST_F(GameStartSequenceTest, OpeningEndsIntoTheGameInterface)
{
    struct Case {
        const char* What;
        int32_t NewGame;
        int32_t Wizard;
        // The clock as the ending frame finds it, so the first multiple of 16 at or after the
        // nominal end: 7300 becomes 457 * 16 = 7312, 5600 is 350 * 16 exactly, and 200 becomes 13
        // * 16 = 208.
        int64_t EndsAt;
        int32_t Music; // the music hand-over state at the end
    } const cases[] = {
        {"a new game", 1, 0, 7312, 1},
        {"a loaded file", 0, 0, 5600, 1},
        {"into the wizard", 1, 1, 208, 0},
    };
    for (const Case& c : cases) {
        g_StartKindFlag = c.NewGame;
        g_DiagramWizardRequest = c.Wizard;
        g_GameStartRequest = 1;
        // Step 2 sets this flag when a wizard is requested. These cases begin at step 4, so the
        // test has to set it in its place.
        g_StartKeepsMusic = c.Wizard;
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        PrepareAndWait();
        // Opened only so that its closing at the end of the opening can be checked.
        ShowGameWindow(kRunWindow, 1);

        float lastDistance = g_SequenceCamera.Distance;
        int64_t lastT = -1;
        while (g_RunStep == 6) {
            // Read before the frame runs, because the frame that ends the opening no longer leaves
            // a usable clock. After the loop it holds the time at which the step ended.
            lastT = g_EventSequenceClock;
            ASSERT_LT(lastT, 20'000) << c.What;
            ASSERT_EQ(StartFrame(16), 1);
            // The ending frame hands over to the game interface, so it is no part of the swoop and
            // is kept out of the comparison. lastDistance therefore stays that of the last swoop
            // frame.
            if (g_RunStep != 6)
                break;
            if (c.NewGame && !c.Wizard) {
                EXPECT_LT(g_SequenceCamera.Distance, lastDistance) << c.What << " at " << lastT;
                EXPECT_EQ(SceneCamera().Distance, g_SequenceCamera.Distance) << c.What;
            } else {
                // Without a swoop the camera has to rest on the saved distance throughout.
                EXPECT_EQ(g_SequenceCamera.Distance, kSavedCamera.Distance) << c.What;
            }
            lastDistance = g_SequenceCamera.Distance;
        }
        EXPECT_EQ(lastT, c.EndsAt) << c.What;
        if (c.NewGame && !c.Wizard) {
            // The swoop has to arrive at the saved pose by itself; otherwise the hand-over would
            // make the view jump.
            EXPECT_NEAR(lastDistance, kSavedCamera.Distance, 0.5f) << c.What;
            EXPECT_NEAR(g_SequenceCamera.Pitch, kSavedCamera.Pitch, 0.01f) << c.What;
        }

        // The game interface takes over on the saved camera.
        EXPECT_EQ(g_RunStep, 0) << c.What;
        EXPECT_FALSE(IsGameWindowOpen(kGameStartWindow)) << c.What;
        EXPECT_FALSE(IsGameWindowOpen(kRunWindow)) << c.What;
        EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow)) << c.What;
        // The requests are used up by the end. One left standing would act on the next start, and
        // here on the next case.
        EXPECT_EQ(g_GameStartRequest, 0) << c.What;
        EXPECT_EQ(g_SequenceSkip, 0) << c.What;
        EXPECT_EQ(g_DiagramWizardRequest, 0) << c.What;
        EXPECT_EQ(g_GameStartWizard, 0) << c.What;
        EXPECT_EQ(g_StartKeepsMusic, 0) << c.What;
        EXPECT_EQ(g_SequenceMusicState, c.Music) << c.What;
        EXPECT_EQ(SceneCamera().Distance, kSavedCamera.Distance) << c.What;
        EXPECT_EQ(SceneCamera().Yaw, kSavedCamera.Yaw) << c.What;
        EXPECT_EQ(SceneCamera().Pitch, kSavedCamera.Pitch) << c.What;
    }
}

TEST_F(GameStartSequenceTest, AWizardRequestAtTheLoadKeepsTheLoadFromStartingMusic)
{
    // The request has to be there before the first frame of step 2, which turns it into the two
    // flags checked below.
    g_DiagramWizardRequest = 1;
    g_RunStep = 2;
    ASSERT_EQ(StartFrame(16), 1);
    EXPECT_EQ(g_StartKeepsMusic, 1);
    EXPECT_EQ(g_GameStartWizard, 1);
}

TEST_F(GameStartSequenceTest, SkipEndsTheOpeningAtOnce)
{
    g_StartKindFlag = 1;
    PrepareAndWait();
    // 20 frames are 320 ms, early in the 7300 ms of a new game's opening, so the camera is still
    // far from its goal when the skip comes.
    for (int frame = 0; frame < 20; ++frame)
        ASSERT_EQ(StartFrame(16), 1);
    ASSERT_EQ(g_RunStep, 6);
    g_SequenceSkip = 1;
    ASSERT_EQ(StartFrame(16), 1);
    EXPECT_EQ(g_RunStep, 0);
    // The skip request is cleared by the frame that obeys it, so it can't cut the next opening
    // short.
    EXPECT_EQ(g_SequenceSkip, 0);
    EXPECT_TRUE(IsGameWindowOpen(kMenuBarWindow));
    EXPECT_EQ(SceneCamera().Distance, kSavedCamera.Distance); // no swoop left half-way
}

// While a time-stopping message is shown the clock of the timed steps
// stands still.
TEST_F(GameStartSequenceTest, MessagePauseHoldsTheClock)
{
    for (int step : {1, 5, 6}) {
        g_RunStep = step;
        g_RunWithFade = 1;
        // 100 ms is well before the end of the fade and of the opening. The held frame leaves it
        // at 100 and the next adds its 16 ms, giving 116.
        g_EventSequenceClock = 100;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
        ASSERT_EQ(StartFrame(16), 1);
        EXPECT_EQ(g_EventSequenceClock, 100) << step;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
        ASSERT_EQ(StartFrame(16), 1);
        EXPECT_EQ(g_EventSequenceClock, 116) << step;
    }
}

// A return to the title screen half-way through a start or a picture
// sequence leaves nothing behind for the next one.
TEST_F(GameStartSequenceTest, ResetsLeaveNoHalfFinishedSequence)
{
    // A wizard request taken through step 2 raises g_GameStartWizard and g_StartKeepsMusic, so the
    // zeros below are the work of the resets and not the starting values.
    g_DiagramWizardRequest = 1;
    g_RunStep = 2;
    ASSERT_EQ(StartFrame(16), 1);
    g_EventPictureStep = 3;
    ResetRunSequences();
    ResetGameStartSequence();
    ResetEventPictureSequence();
    EXPECT_EQ(g_RunStep, 0);
    EXPECT_EQ(g_GameStartWizard, 0);
    EXPECT_EQ(g_StartKeepsMusic, 0);
    EXPECT_EQ(g_EventPictureStep, 0);
}

// The opening's title banner: a 600-pixel plate under the middle of the
// screen while a new game's title shows, none for a loaded file.
class GameStartBannerDrawTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        // The globals that the opening reads or changes are kept here and written back in
        // TearDown, so a drawn frame doesn't affect later tests.
        m_Step = g_RunStep;
        m_Clock = g_EventSequenceClock;
        m_StartKind = g_StartKindFlag;
        m_Wizard = g_GameStartWizard;
        m_Music = g_SequenceMusicState;
        m_Skip = g_SequenceSkip;
        m_Camera = g_SequenceCamera;
        m_Construction = g_MapConstructionMode;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        g_GameStartWizard = 0;
        g_SequenceMusicState = 1;
        g_SequenceSkip = 0;
        g_MapConstructionMode = 0;
        // The picture is 128 by 32. The plate keeps the height of 32 and is stretched to 600 in
        // width.
        AddPicture("cmd_2l.tga", 128, 32);
        SetPart(630, kUiPartDrawn, 23, 128, 32, 58);
    }
    void TearDown() override
    {
        g_RunStep = m_Step;
        g_EventSequenceClock = m_Clock;
        g_StartKindFlag = m_StartKind;
        g_GameStartWizard = m_Wizard;
        g_SequenceMusicState = m_Music;
        g_SequenceSkip = m_Skip;
        g_SequenceCamera = m_Camera;
        g_MapConstructionMode = m_Construction;
        UiSpritesFixture::TearDown();
    }
    // The quads of one opening frame at time t.
    std::vector<std::array<float, 4>> OpeningAt(int64_t t, int32_t newGame)
    {
        g_RunStep = 6;
        g_EventSequenceClock = t;
        g_StartKindFlag = newGame;
        // No time passes during the frame, so the clock stays at t and the drawing belongs to
        // exactly that moment.
        g_FrameDeltaMs = 0;
        // Without this, the quads of earlier frames would be returned as well.
        g_pD3DDevice->ClearCallLog();
        // EXPECT and not ASSERT, because a function that returns a value can't use ASSERT.
        EXPECT_EQ(DrawGameStartSequence(0, 0, 255), 1);
        std::vector<std::array<float, 4>> out;
        for (const GfxDrawRecord& d : Draws())
            out.push_back(BoundsOf(d));
        return out;
    }

private:
    int32_t m_Step = 0, m_StartKind = 0, m_Wizard = 0, m_Music = 0, m_Skip = 0, m_Construction = 0;
    int64_t m_Clock = 0;
    CameraPose m_Camera;
};

TEST_F(GameStartBannerDrawTest, PlateStandsUnderTheMiddleWhileTheTitleShows)
{
    // The plate is the one 600-pixel-wide quad (the title's glyphs, drawn
    // when a font is at hand, are narrower).
    const auto plates = [](const std::vector<std::array<float, 4>>& quads) {
        std::vector<std::array<float, 4>> out;
        for (const auto& q : quads)
            if (std::abs(q[2] - q[0] - 600.0f) < 1.0f)
                out.push_back(q);
        return out;
    };
    // 3000 ms lies in the stretch where the banner is fully opaque. The plate is centred, (1280 -
    // 600) / 2 = 340, and its 32 pixels of height run from 540 to 572.
    const auto shown = plates(OpeningAt(3000, 1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0][0], 340.0f, 0.5f);
    EXPECT_NEAR(shown[0][1], 540.0f, 0.5f);
    EXPECT_NEAR(shown[0][3], 572.0f, 0.5f);

    // 2300 is before the fade-in at 2400, and at 6600 the fade-out is over. The last call uses the
    // opaque time again, but for a loaded file.
    EXPECT_TRUE(plates(OpeningAt(2300, 1)).empty());
    EXPECT_TRUE(plates(OpeningAt(6600, 1)).empty());
    EXPECT_TRUE(plates(OpeningAt(3000, 0)).empty());
}
