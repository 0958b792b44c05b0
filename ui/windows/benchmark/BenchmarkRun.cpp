/*
 * Runs the benchmark as a step machine that DrawBenchmarkRun advances once a frame: cover the
 * screen in black, ask for the map, wait for the load and the banner, set up the flight, hold
 * black for a second, then fly. g_RunStep holds the place, and the steps share
 * g_EventSequenceClock, which is set to 0 before each timed step. Step 2 has no exit of its own:
 * ResumeBenchmarkRunAfterLoad moves the run on to step 3. The flight's pictures depend only on the
 * flight time, apart from the logo's eased scale and the closing fade in g_SequenceAlpha.
 */
#include "ui/windows/benchmark/BenchmarkRun.h"

#include "core/AppError.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/SlotFiles.h"
#include "core/SystemSettings.h"
#include "core/WorldPointers.h"
#include "Common/SoundManager.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "sim/EventDirector.h"
#include "sim/GameClock.h"
#include "core/Weather.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrame.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_RunStep = 0;
int32_t g_SequenceAlpha = 255;

namespace {

constexpr int32_t kRunMapErrorCode = 22;
constexpr int32_t kRunFlightTimeSpeed = 1440;
constexpr int64_t kRunFadeToBlackMs = 200;
constexpr int64_t kRunBlackMs = 1000;
constexpr int64_t kRunFlightEndMs = 47'000;
// A skip request counts only from this flight time on; one that is still set from earlier takes
// effect then.
constexpr int64_t kRunEarliestSkipMs = 1500;
constexpr int64_t kRunClosingFadeMs = 200;
constexpr int64_t kRunMusicMs = 1400;
constexpr int32_t kRunFlightWindowNumerator = 2048;
constexpr int kRunLoadFailedTopic = 2;
constexpr int kRunLoadFailedEntry = 40;
constexpr int kRunLoadFailedShowMs = 20'000;
constexpr float kRunBannerDoneProgress = 0.01f;

// Where the set-up lays the two trains of the benchmark map.
struct RunTrainPlace {
    int X, Y, Level;
};
constexpr RunTrainPlace kRunTrainPlaces[2] = {{125, 184, 5}, {121, 169, 5}};

// One caption picture of the flight: shown from First to Last inclusive;
// its opacity rises to RiseEnd, holds to HoldEnd and falls to 0 at Last + 1.
struct RunCaption {
    int Part;
    int64_t First, RiseEnd, HoldEnd, Last;
    int64_t RiseMs, FallMs;
    // The second caption starts at 0.5 and would reach 1.0 after 6,000 ms, at 23,700. The first
    // has no growth, and its ScaleMs of 1.0 only keeps the division valid.
    float ScaleFrom;  // the scale at First
    float ScaleGrow;  // added over ScaleMs
    float ScaleMs;
    int Left, Top;      // offsets from the screen centre of the top left
    int PivotY;         // offset from the screen centre of the scaling centre
};
// Neighbouring captions may overlap: the third rises from 22,800 ms while the second is still
// falling until 23,699, so both are drawn in those frames.
constexpr RunCaption kRunCaptions[kRunCaptionCount] = {
    {643, 3800, 5200, 9900, 11'299, 1400, 1400, 1.0f, 0.0f, 1.0f, -128, -74, -10},
    {644, 17'700, 18'700, 22'700, 23'699, 1000, 1000, 0.5f, 0.5f, 6000.0f, -512, -32, 0},
    {645, 22'800, 23'800, 27'800, 28'799, 1000, 1000, 0.5f, 0.5f, 6000.0f, -512, -32, 0},
    {646, 27'900, 28'900, 32'600, 33'999, 1000, 1000, 0.5f, 0.5f, 6100.0f, -512, -32, 0},
};

// The logo's zoom during the flight: fades in from 33,400 ms, holds, and
// fades out until 49,000 ms.
constexpr int64_t kRunLogoFirst = 33'400;
constexpr int64_t kRunLogoRiseEnd = 36'100;
// The closing fade starts at 47,000 ms and takes 200, so the logo normally leaves through
// g_SequenceAlpha, before this hold is over.
constexpr int64_t kRunLogoHoldEnd = 47'400;
constexpr int64_t kRunLogoEnd = 49'000;

// A 1920 pixel wide screen gives 1.5; at 1280 or less the captions keep their size.
float RunWideScreenFactor(int screenWidth)
{
    return screenWidth > 1280 ? static_cast<float>(screenWidth) / 1280.0f : 1.0f;
}

void RunBlack(int alpha)
{
    FillScreenRect(0.0f, 0.0f, static_cast<float>(g_UiScreenWidth - 1), static_cast<float>(g_UiScreenHeight - 1),
                   alpha, 0x000000u);
}

// The slot must be set before the load ends, because ResumeBenchmarkRunAfterLoad compares it with
// kBenchmarkSlot to decide whether the run goes on to its banner step.
void RunAskForMap()
{
    g_CurrentSlot = kBenchmarkSlot;
    if (g_pSceneState)
        g_pSceneState->RequestMapLoad();
    GetSoundManager().FadeOutBgm();
}

void RunLayTrain(int train)
{
    const CTrainOperation* ops = g_pTrainOperation;
    if (!ops || !ops->IsTrainSlotUsed(train))
        return;
    if (ops->placed[train] != 0)
        RemoveTrainFromTrack(train);
    // Asked again rather than assumed: a train that is still marked as placed after the removal is
    // not laid a second time.
    if (ops->placed[train] == 0) {
        const RunTrainPlace& at = kRunTrainPlaces[train];
        PlaceTrainOnTrack(train, at.X, at.Y, at.Level);
    }
}

// Step 4: the flight's set-up after the map load. 0 ends the frame's
// drawing (the load failed), 1 goes on.
int RunPrepareFlight()
{
    RunBlack(255);
    if (g_MapLoadResult < 0) {
        *GetAppErrorCode() = kRunMapErrorCode;
        return 0;
    }
    g_SequenceMusicState = 0;
    StartBenchmarkEvents();
    // Read before ResetGameOptionsToDefaults below, so the setting that was in force before the
    // run decides about this window.
    if (GetOptionFlag(kOptionSatelliteMap) != 0)
        ShowGameWindow(kSatelliteWindow, 1);
    // Already open: this restarts the frame counter.
    ShowGameWindow(kRunWindow, 1);

    g_EventSequenceClock = 0;
    ResetTimeSpeed();
    g_SequenceFadeStart = 0;
    ResetGameOptionsToDefaults();
    ApplyOptions();
    if (g_pMapData)
        g_pMapData->ToolCursorFlag = 0;
    g_Weather.PlanFlag = 1; // the weather particles start afresh
    ShowGameWindow(kMenuBarWindow, 0);
    if (g_pSceneState)
        g_pSceneState->ResetView();

    StartKeyTrack(kKeyTrackSequenceBenchmark, nullptr);
    // A provisional width; step 7 replaces it with one taken from the frame time just before the
    // flight starts.
    g_CameraAverageWindow = kFlightAverageWindow;

    GameDate.Month = 1;
    GameDate.Day = 1;
    GameDate.Hour = 2;
    GameDate.Minute = 0;

    g_LogoZoomScale = 5.0f;
    g_SequenceAlpha = 255;

    RunLayTrain(0);
    RunLayTrain(1);
    ReverseTrain(1, 0);
    RebuildMapScene();

    // A negative result has already left above with the error code; 0 goes back to the title with
    // a message, and only a positive result flies. This must leave before g_RunStep becomes 5, or
    // the step cleared for the return to the title would be overwritten.
    if (g_MapLoadResult == 0) {
        ReturnToTitleScreen();
        PostGameMessage(kRunLoadFailedTopic, kRunLoadFailedEntry, kRunLoadFailedShowMs);
        return 0;
    }
    g_RunStep = 5;
    g_TitleHold = 0;
    g_EventSequenceClock = 0;
    return 1;
}

void RunDrawCaptions(int64_t t)
{
    const int w = g_UiScreenWidth, h = g_UiScreenHeight;
    for (int i = 0; i < kRunCaptionCount; ++i) {
        const RunPictureLook look = RunCaptionLook(i, t, w);
        if (!look.Shown)
            continue;
        const RunCaption& c = kRunCaptions[i];
        // The picture's own opacity is scaled by the run's: 127 with g_SequenceAlpha at 128 gives
        // 127 * 128 / 255 = 63. Scaling is centred on the middle of the screen, shifted by PivotY.
        DrawScreenPartSmooth(c.Part, look.Alpha * g_SequenceAlpha / 255, static_cast<float>(w / 2 + c.Left),
                             static_cast<float>(h / 2 + c.Top), static_cast<float>(w / 2),
                             static_cast<float>(h / 2 + c.PivotY), look.Scale, look.Scale, 0.0f);
    }
}

// Called by RunFly once the closing fade has reached 0. Step 0 makes the next opening begin
// afresh, and the cleared skip and fade start keep this run's ending from cutting the next one
// short.
void RunEndFlight()
{
    g_InGameUi = 0;
    g_GameStartRequest = 0;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
    ShowGameWindow(kRunWindow, 0); // the counting ends
    g_RunStep = 0;
    g_SequenceSkip = 0;
    g_SequenceFadeStart = 0;
    g_Weather.TimerMs = kWeatherHandHoldMs;
    g_TitlePhase = 0;
    g_TitleClock = 0;
    g_SkipNextUiCommand = 1;
    ShowGameWindow(kGripWindow, 0);
    ShowGameWindow(kTargetWindow, 0);
    ShowGameWindow(kTitleWindow, 1);
}

// Step 8, one frame of the flight.
void RunFly()
{
    const int64_t t = g_EventSequenceClock;
    const int w = g_UiScreenWidth, h = g_UiScreenHeight;

    const int black = RunFlightBlackOpacity(t);
    if (black > 0)
        RunBlack(black);

    RunDrawCaptions(t);

    if (t >= kRunLogoFirst && t < kRunLogoEnd) {
        g_LogoZoomScale = EaseTowards(g_LogoZoomScale, 1.0f, 1.003f, 0.0f);
        DrawTitleLogo(static_cast<float>(w / 2), static_cast<float>(h / 2 + 10), g_LogoZoomScale, 0.0f, 1.0f, 0.0f,
                      RunLogoOpacity(t) * g_SequenceAlpha / 255);
    }

    // This test stands before the one that sets 2, so the value 2 lasts until the next frame; in
    // the other order it would turn into 3 at once.
    if (g_SequenceMusicState == 2)
        g_SequenceMusicState = 3;
    if (t >= kRunMusicMs && g_SequenceMusicState == 0) {
        GetSoundManager().RequestBgmStop();
        g_SequenceMusicState = 2;
    }

    g_SequenceCamera = StepKeyTrack(KeyTrackRun::Benchmark, IsMessagePauseSet() ? 0 : g_FrameDeltaMs);
    PutSceneCameraOn(g_SequenceCamera);

    g_TimeSpeed.SpeedFactor = kRunFlightTimeSpeed;

    if (t >= kRunFlightEndMs || (t >= kRunEarliestSkipMs && g_SequenceSkip == 1)) {
        if (g_SequenceFadeStart == 0)
            g_SequenceFadeStart = t;
        // With a fade start of 47,010 ms, the frame at 47,110 gives 100 * 255 / 200 = 127 and so
        // an alpha of 128; at 47,210 the alpha is 0 and the run ends.
        const int64_t faded = std::clamp<int64_t>((t - g_SequenceFadeStart) * 255 / kRunClosingFadeMs, 0, 255);
        g_SequenceAlpha = static_cast<int32_t>(255 - faded);
        if (g_SequenceAlpha == 0)
            RunEndFlight();
    }
}

} // namespace

// A caption number out of range or a time outside its span returns the default look, which is not
// shown. Caption 1 at 18,200 ms on a 1920 wide screen has opacity 500 * 255 / 1000 = 127 and scale
// (0.5 + 500 * 0.5 / 6000) * 1.5 = 0.8125.
RunPictureLook RunCaptionLook(int caption, int64_t t, int screenWidth)
{
    RunPictureLook look;
    if (caption < 0 || caption >= kRunCaptionCount)
        return look;
    const RunCaption& c = kRunCaptions[caption];
    if (t < c.First || t > c.Last)
        return look;
    int64_t a = 255;
    // For the last caption the fall gives 1400 * 255 / 1000 = 357 at 32,600 ms, is held to 255
    // until 33,000 and is down to 127 at 33,500.
    if (t < c.RiseEnd)
        a = (t - c.First) * 255 / c.RiseMs;
    else if (t >= c.HoldEnd)
        a = (c.Last + 1 - t) * 255 / c.FallMs;
    // The last caption's fall starts above full opacity: it holds 255 until
    // its formula comes down to it.
    look.Alpha = static_cast<int>(std::clamp<int64_t>(a, 0, 255));
    look.Scale = (c.ScaleFrom + static_cast<float>(t - c.First) * c.ScaleGrow / c.ScaleMs) *
                 RunWideScreenFactor(screenWidth);
    look.Shown = true;
    return look;
}

// At 2,400 ms this gives 255 - 500 * 255 / 1000 = 128.
int RunFlightBlackOpacity(int64_t t)
{
    if (t < 1900)
        return 255;
    if (t < 2900)
        return static_cast<int>(255 - (t - 1900) * 255 / 1000);
    return 0;
}

int RunLogoOpacity(int64_t t)
{
    return RiseHoldFallOpacity(t, kRunLogoFirst, kRunLogoRiseEnd, kRunLogoHoldEnd, kRunLogoEnd);
}

// A step that leaves the switch with break lets the clock advance by this frame; one that returns
// does not, so a clock just set to 0 is still 0 when the next step starts.
int DrawBenchmarkRun(int /*x*/, int /*y*/, int /*alpha*/)
{
    switch (g_RunStep) {
    case 0:
        if (g_RunWithFade == 0) {
            g_InGameUi = 0;
            RunBlack(255);
            LoadScrambledTables();
            g_RunStep = 2;
            LoadSystemSettings();
        } else {
            g_EventSequenceClock = 0;
            g_RunStep = 1;
        }
        return 1;
    case 1: {
        // At 100 ms the black is 100 * 255 / 200 = 127. The step ends only in a frame that has
        // drawn full black, so the change to step 2 does not show.
        const int a = static_cast<int>(std::min<int64_t>(g_EventSequenceClock * 255 / kRunFadeToBlackMs, 255));
        RunBlack(a);
        if (a == 255) {
            g_InGameUi = 0;
            g_RunStep = 2;
            g_EventSequenceClock = 0;
            return 1;
        }
        break;
    }
    case 2:
        RunBlack(255);
        // Repeated every frame, since g_RunStep stays 2 until the end of the load changes it.
        RunAskForMap();
        return 1;
    case 3:
        RunBlack(255);
        if (DrawNoticeBanner() < kRunBannerDoneProgress) {
            g_RunStep = 4;
            g_EventSequenceClock = 0;
        }
        return 1;
    case 4:
        return RunPrepareFlight();
    case 5:
        RunBlack(255);
        // After a load this is the camera that ResumeBenchmarkRunAfterLoad copied from
        // g_SequenceCamera; it stands still through steps 5 and 7 while the screen is black.
        PutSceneCameraOn(g_TitleCamera);
        g_RunStep = 7;
        g_EventSequenceClock = 0;
        break;
    case 7:
        RunBlack(255);
        PutSceneCameraOn(g_TitleCamera);
        if (g_EventSequenceClock >= kRunBlackMs) {
            g_CameraAverageWindow =
                KeyTrackAverageWindow(g_FrameDeltaMs, kRunFlightWindowNumerator, kFlightAverageWindow);
            g_RunStep = 8;
            g_EventSequenceClock = 0;
            return 1;
        }
        break;
    case 8:
        RunFly();
        break;
    default:
        break;
    }
    // The clock stands still under a message pause, as the key track does, so captions, logo and
    // camera stay in step.
    if (!IsMessagePauseSet())
        g_EventSequenceClock += g_FrameDeltaMs;
    return 1;
}

void ResumeBenchmarkRunAfterLoad()
{
    g_TitleCamera = g_SequenceCamera;
    g_EventSequenceClock = 0;
    // A game's load resumes the game-start window instead; the run must not
    // find a banner step left over when it opens next.
    if (g_CurrentSlot == kBenchmarkSlot)
        g_RunStep = 3;
}

void ResetRunSequences()
{
    g_RunStep = 0;
    g_EventSequenceClock = 0;
    g_SequenceFadeStart = 0;
    g_SequenceAlpha = 255;
    g_SequenceSkip = 0;
    g_SequenceMusicState = 0;
    // With 0 here the next DrawAttractRun call goes through AttractStart again.
    g_AttractState = 0;
    g_AttractClock = 0;
}

int GetRunStep()
{
    return g_RunStep;
}
