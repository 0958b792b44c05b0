/*
 * Plays the attract flight one frame at a time: DrawAttractRun sets the run up on its first call,
 * draws the title logo's two appearances, steps the camera along its key track, then fades out and
 * hands back to the title window. Everything is timed by g_AttractClock, which is read once near
 * the top of a frame and advanced at the bottom. g_AttractFade multiplies the logos' own
 * opacities, and g_SequenceFadeStart stays 0 until the closing fade begins.
 */
#include "ui/windows/benchmark/AttractRun.h"

#include "core/GameClockState.h"
#include "ui/SessionCommands.h"
#include "Common/SoundManager.h"
#include "render/GLib.h"
#include "sim/GameClock.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiSprites.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "world/SceneState.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_AttractState = 0;
int64_t g_AttractClock = 0;
float g_AttractFade = 1.0f;

namespace {

constexpr uint32_t kAttractMusicTrack = 1;
constexpr int32_t kAttractTimeSpeed = 1800;
constexpr int64_t kAttractEndMs = 33'000;
constexpr int64_t kAttractFadeMs = 200;
constexpr int32_t kAttractWindowNumerator = 1750;
constexpr int32_t kAttractWindowFallback = 50;
// The request value that leaves no run pending.
constexpr int32_t kAttractNoRunPending = 2;

constexpr int64_t kAttractFadeInFirst = 400;
constexpr int64_t kAttractFadeInRiseEnd = 2000;
constexpr int64_t kAttractFadeInHoldEnd = 6000;
constexpr int64_t kAttractFadeInLast = 7199;
constexpr int64_t kAttractZoomFirst = 25'500;
constexpr int64_t kAttractZoomRiseEnd = 26'900;
constexpr int64_t kAttractZoomHoldEnd = 34'400;
constexpr int64_t kAttractZoomLast = 34'999;

// Runs inside the first frame, before the clock is read. StartKeyTrack fills the camera history
// from g_AttractStartCamera and puts only the newest entry on the track's start pose, so the
// averaged camera glides from the one to the other.
void AttractStart()
{
    g_AttractFade = 1.0f;
    g_AttractClock = 0;
    g_AttractState = 1;
    g_SequenceMusicState = 0;
    ShowGameWindow(kMenuBarWindow, 0);
    GetSoundManager().PlayBgm(kAttractMusicTrack, 0);
    ResetTimeSpeed();
    g_SequenceFadeStart = 0;
    if (g_pSceneState)
        g_pSceneState->ResetView();
    StartKeyTrack(kKeyTrackSequenceAttract, &g_AttractStartCamera);
    g_CameraAverageWindow = 0; // chosen on the first flying frame
    PutSceneCameraOn(g_SequenceCamera);
    g_LogoZoomScale = 5.0f;
    g_AttractClock = 0;
}

void AttractEnd()
{
    g_SequenceSkip = 0;
    ShowGameWindow(kAttractWindow, 0); // the counting ends
    // The title screen comes back as it was left, without an opening.
    g_GameWindows[kTitleWindow].open = 1;
    g_BenchmarkRunRequest = kAttractNoRunPending;
    g_SkipNextUiCommand = 1;
    g_TitleClock = 0;
    g_TitlePhase = 0;
    g_SequenceFadeStart = 0;
}

} // namespace

// At 1,200 ms the opacity is 800 * 255 / 1600 = 127 and the scale about 0.735; at 6,600 ms the
// fall gives 600 * 255 / 1200 = 127. The scale would reach 1.0 at 7,200 ms, just after the last
// shown moment.
RunPictureLook AttractLogoFadeIn(int64_t t)
{
    RunPictureLook look;
    if (t < kAttractFadeInFirst || t > kAttractFadeInLast)
        return look;
    int64_t a = 255;
    if (t < kAttractFadeInRiseEnd)
        a = (t - kAttractFadeInFirst) * 255 / (kAttractFadeInRiseEnd - kAttractFadeInFirst);
    else if (t >= kAttractFadeInHoldEnd)
        a = (kAttractFadeInLast + 1 - t) * 255 / (kAttractFadeInLast + 1 - kAttractFadeInHoldEnd);
    look.Shown = true;
    look.Alpha = static_cast<int>(a);
    look.Scale = 0.7f + static_cast<float>(t - kAttractFadeInFirst) * 0.3f / 6800.0f;
    return look;
}

// At 26,200 ms this gives 700 * 255 / 1400 = 127. The closing fade starts soon after 33,000 ms, so
// the run normally ends while this opacity still holds 255.
int AttractLogoZoomOpacity(int64_t t)
{
    if (t < kAttractZoomFirst || t > kAttractZoomLast)
        return 0;
    if (t < kAttractZoomRiseEnd)
        return static_cast<int>((t - kAttractZoomFirst) * 255 / (kAttractZoomRiseEnd - kAttractZoomFirst));
    if (t < kAttractZoomHoldEnd)
        return 255;
    return static_cast<int>((kAttractZoomLast + 1 - t) * 255 / (kAttractZoomLast + 1 - kAttractZoomHoldEnd));
}

int DrawAttractRun(int /*x*/, int /*y*/, int /*alpha*/)
{
    if (g_AttractState == 0)
        AttractStart();
    const int64_t t = g_AttractClock;
    const int w = g_UiScreenWidth, h = g_UiScreenHeight;

    const RunPictureLook fadeIn = AttractLogoFadeIn(t);
    if (fadeIn.Shown)
        DrawTitleLogo(static_cast<float>(w / 2), static_cast<float>(h / 2), fadeIn.Scale, 0.0f, 1.0f, 0.0f,
                      static_cast<int>(static_cast<float>(fadeIn.Alpha) * g_AttractFade));
    if (t >= kAttractZoomFirst && t <= kAttractZoomLast) {
        g_LogoZoomScale = EaseTowards(g_LogoZoomScale, 1.0f, 1.003f, 0.0f);
        DrawTitleLogo(static_cast<float>(w / 2), static_cast<float>(h / 2 + 10), g_LogoZoomScale, 0.0f, 1.0f, 0.0f,
                      static_cast<int>(static_cast<float>(AttractLogoZoomOpacity(t)) * g_AttractFade));
    }

    if (g_SequenceMusicState == 0) {
        GetSoundManager().RequestBgmStop();
        g_SequenceMusicState = 1;
    }

    // Chosen once per run, since the result is at least 50 and 0 means not chosen yet. A 20 ms
    // frame gives 1750 / 20 = 87 entries, a 10 ms frame is held to 118, and 1 ms or less takes the
    // fallback.
    if (g_CameraAverageWindow == 0)
        g_CameraAverageWindow = KeyTrackAverageWindow(g_FrameDeltaMs, kAttractWindowNumerator, kAttractWindowFallback);
    // Under a message pause the track gets 0 ms, so its progress stops, but the history still
    // shifts and the averaged camera settles on the newest entry.
    g_SequenceCamera = StepKeyTrack(KeyTrackRun::Attract, IsMessagePauseSet() ? 0 : g_FrameDeltaMs);
    // The look-at keeps the stored target height and then stores the new
    // one: a height change shows from the next frame on.
    PutSceneCameraOn(g_SequenceCamera);

    g_TimeSpeed.SpeedFactor = kAttractTimeSpeed;

    if (t > kAttractEndMs || g_SequenceSkip == 1) {
        if (g_SequenceFadeStart == 0)
            g_SequenceFadeStart = t;
        // With a fade start of 33,010 ms, the frame at 33,110 sets the fade to 0.5 and the one at
        // 33,210 ends the run. The logos above were already drawn, so a new fade value shows from
        // the next frame.
        const int64_t d = t - g_SequenceFadeStart;
        g_AttractFade = std::clamp(1.0f - static_cast<float>(d) / static_cast<float>(kAttractFadeMs), 0.0f, 1.0f);
        if (d >= kAttractFadeMs)
            AttractEnd();
    }

    if (!IsMessagePauseSet())
        g_AttractClock += g_FrameDeltaMs;
    return 1;
}
