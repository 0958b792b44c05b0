/*
 * Runs one frame of the interface and holds the animation helpers and timers that go with it.
 * UpdateUiFrame tests the pointer against the hit rectangles of the frame before, disables them,
 * then calls UpdateWindow for each stacked window. UpdateWindow moves the window's slide, scale
 * and alpha on by g_FrameDeltaMs, publishes the draw offset and draws the contents, which may end
 * the walk by answering 0. Stamps and the frame-rate meter run on raw frame time instead, and the
 * loading banner on g_UiFrameSeconds.
 */
#include "ui/UiFrame.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "trains/TrainOperation.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSprites.h"
#include "ui/UiStationLabels.h"
#include "ui/UiText.h"
#include "ui/windows/WindowContents.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>

int32_t g_UiDrawOffsetX = 0;
int32_t g_UiDrawOffsetY = 0;
float g_LiveFrameRate = 0.0f;
LiveFrameRateMeter g_LiveFrameRateMeter;
int32_t g_BlankFrameRequest = 0;
int32_t g_BlankFrameFollowUp = 0;
NoticeBannerState g_NoticeBanner;
TimetableStamp g_PointStamps[kTimetableStampCount];
TimetableStamp g_StationStamps[kTimetableStampCount];
RunningClockReading g_LastRunningClock;
UiCameraSnapshot g_UiCameraSnapshot;
float g_UiFrameSeconds = 0.0f;
UiFrameHooks g_UiFrameHooks;

namespace {

// Parts 0 to 2 are left out of the per-frame reset and keep their HitEnabled.
constexpr int kFirstClearedPart = 3;
constexpr int64_t kMsPerDay = 86'400'000;
constexpr int kTrainStoppedState = 129;
constexpr int kStampCellSize = 32;
constexpr uint32_t kBannerShadowColour = 0x101820;
constexpr int kBannerTextItem = 6;
constexpr int kBannerTextSize = 4;

// The windows that work while no game is running (title, benchmark and the
// notices).
bool IsFrameWindowOutsideGame(int id)
{
    switch (id) {
    case kWaitMessageWindow: case kMenuBarWindow: case kTitleWindow:
    case kFileNewMapPage: case kFileModifyGamePage: case kFileNewGamePage: case kFileOpenPage:
    case kDownloadWindow: case kUploadWindow: case kRankingWindow: case kConfirmWindow:
        return true;
    default:
        // This range test relies on the window ids between these two staying consecutive.
        return id >= kAttractWindow && id <= kQuitConfirmationWindow;
    }
}

bool AnyFrameWindowOpen(std::initializer_list<int> ids)
{
    for (int id : ids)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

void DrawFrameWindowContents(int id, int x, int y, int alpha, float scale, int* result)
{
    DrawWindowContents(id, x, y, alpha);
    const int answer = DrawEventWindowContents(id, x, y, alpha, scale);
    if (result)
        *result = answer;
}

void SnapshotFrameCamera()
{
    g_LanguageIndex = g_OptionTable[kOptionLanguage].value;
    g_UiCameraSnapshot.DigitGrouping = g_OptionTable[kOptionDigitGrouping].value;
    // Either camera source may be null, and its fields then keep the values of the last frame that
    // had it.
    if (g_pCameraControl) {
        g_SequenceCamera.TargetX = g_pCameraControl->TargetX;
        g_SequenceCamera.TargetY = g_pCameraControl->TargetY;
        g_SequenceCamera.TargetHeight = g_pCameraControl->TargetHeight;
    }
    if (const CCamera* camera = GetSceneCamera()) {
        g_SequenceCamera.Distance = camera->Distance;
        g_SequenceCamera.Yaw = camera->Yaw;
        g_SequenceCamera.Pitch = camera->Pitch;
    }
    g_UiCameraSnapshot.Taken = 1;
}

bool AnyPauseFlagSet()
{
    return std::any_of(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags),
                       [](int32_t f) { return f != 0; });
}

// Whether train `train`'s head stands in the stamp's cell (each coordinate
// truncated, then divided by 32 towards zero).
bool TrainInStampCell(const TimetableStamp& stamp)
{
    if (!g_pTrainOperation)
        return false;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (!g_pTrainOperation->GetTrainHeadPosition(stamp.Train, &x, &y, &z))
        return false;
    // A head at x = 100.7 truncates to 100 and lands in cell 3; everything between -32 and 32
    // falls in cell 0.
    const int cx = static_cast<int>(x) / kStampCellSize;
    const int cy = static_cast<int>(y) / kStampCellSize;
    const int cz = static_cast<int>(z) / kStampCellSize;
    return cx == stamp.CellX && cy == stamp.CellY && cz == stamp.Level;
}

bool TrainStoppedInStampCell(const TimetableStamp& stamp)
{
    if (!g_pTrainOperation || stamp.Train < 0 || stamp.Train >= kTrainCount)
        return false;
    return g_pTrainOperation->state[stamp.Train] == kTrainStoppedState && TrainInStampCell(stamp);
}

void CountDownStamps(TimetableStamp* stamps, bool keepStopped, int32_t rawMs)
{
    for (int i = 0; i < kTimetableStampCount; ++i) {
        TimetableStamp& stamp = stamps[i];
        if (stamp.LifetimeMs <= 0)
            continue;
        if (TrainInStampCell(stamp) || (keepStopped && TrainStoppedInStampCell(stamp)))
            continue;
        // Stopping at 0 marks the stamp as expired, and the test above skips it from then on. At
        // 16 ms a frame a fresh 1000 ms stamp lasts 63 frames once its train has left the cell.
        stamp.LifetimeMs = std::max(0, stamp.LifetimeMs - rawMs);
    }
}

} // namespace

void UpdateLiveFrameRate(LiveFrameRateMeter& meter, float& rate, int32_t rawFrameMs)
{
    // A frozen clock gives 0 ms, which is counted as 1 ms to avoid dividing by zero, so its sample
    // is 1000.
    const float d = rawFrameMs == 0 ? 1.0f : static_cast<float>(rawFrameMs);
    // The ranges overlap and move towards the end, so the copy has to run from the back; the
    // oldest sample drops out.
    std::copy_backward(meter.Samples, meter.Samples + kLiveFrameRateSamples - 1,
                       meter.Samples + kLiveFrameRateSamples);
    meter.Samples[0] = 1000.0f / d;
    meter.AccumulatedMs += rawFrameMs;
    if (meter.AccumulatedMs < 0) {
        meter.AccumulatedMs = 0;
    } else if (meter.AccumulatedMs >= kLiveFrameRatePeriodMs) {
        meter.AccumulatedMs = 0;
        float sum = 0.0f;
        for (float sample : meter.Samples)
            sum += sample;
        // The sum is divided by 30 even before 30 frames have run, so slots still at 0 pull the
        // first readings down.
        rate = sum / static_cast<float>(kLiveFrameRateSamples);
    }
}

float ScaleByFrameTime(float value, int ratePermille)
{
    // The change is linear in the frame time, not compounded per millisecond. Rate 993 over 16 ms
    // gives 1000 - 7 * 16 = 888, so the value is multiplied by 0.888; from 143 ms on the factor is
    // held at 0 instead of turning negative.
    const int dt = g_FrameDeltaMs;
    int factor;
    if (ratePermille > 1000)
        factor = 1000 + (ratePermille - 1000) * dt;
    else
        factor = std::max(0, 1000 - (1000 - ratePermille) * dt);
    return static_cast<float>(value * factor / 1000.0);
}

float EaseTowards(float value, float target, float rate, float minStep)
{
    const int dt = g_FrameDeltaMs;
    if (dt >= 500)
        return target;
    for (int i = 0; i < dt; ++i) {
        // Each millisecond covers the fraction rate - 1 of the remaining distance: rate 1.01 at
        // distance 100 moves 1. The minimum step makes the value arrive instead of creeping, and
        // the clamp after it stops an overshoot.
        float step = (target - value) * (rate - 1.0f);
        if (step >= 0.0f) {
            step = std::max(step, minStep);
            value += step;
            if (value > target)
                value = target;
        } else {
            step = std::min(step, -minStep);
            value += step;
            if (value < target)
                value = target;
        }
    }
    return value;
}

int UpdateWindow(int id)
{
    if (id < 0 || id >= kGameWindowCount)
        return 1;
    const int dt = g_FrameDeltaMs;
    if (g_InGameUi == 0 && !IsFrameWindowOutsideGame(id))
        return 1;
    if (!AnyFrameWindowOpen({kTitleWindow, kAttractWindow, kGameStartWindow, kRunWindow}))
        SnapshotFrameCamera();

    GameWindowRecord& w = g_GameWindows[id];
    if (w.open == 1 && w.closing == 0) {
        // The slide and the missing alpha shrink by the same factor: at 16 ms k is 760, so a slide
        // of 100 becomes 76. Truncating to integers brings them to exactly 0 and 255, and a frame
        // of 67 ms or more gets there at once.
        const int k = std::max(0, 1000 - 15 * dt);
        w.slideX = static_cast<int32_t>(static_cast<double>(w.slideX) * k / 1000.0);
        w.slideY = static_cast<int32_t>(static_cast<double>(w.slideY) * k / 1000.0);
        w.alpha = 255 - static_cast<int32_t>(static_cast<double>(255 - w.alpha) * k / 1000.0);
        if (w.scale < 1.0f)
            w.scale = std::min(1.0f, static_cast<float>(w.scale * (1000 + 7 * dt) / 1000.0));
        else
            w.scale = std::max(1.0f, ScaleByFrameTime(w.scale, 993));
        g_UiDrawOffsetX = w.slideX;
        g_UiDrawOffsetY = w.slideY;
        // The other windows ride along with the menu bar's slide; the bar itself must not add it
        // twice.
        if (id != kMenuBarWindow) {
            g_UiDrawOffsetX += g_GameWindows[kMenuBarWindow].slideX;
            g_UiDrawOffsetY += g_GameWindows[kMenuBarWindow].slideY;
        }
        int result = 1;
        DrawFrameWindowContents(id, w.x, w.y, w.alpha, w.scale, &result);
        // Leaving here also skips the auto-close countdown and the pending sound for this frame.
        if (result == 0)
            return 0;
        if (w.autoCloseMs > 0) {
            w.autoCloseMs -= dt;
            if (w.autoCloseMs <= 0) {
                w.autoCloseMs = 0;
                // Only the flag is set here; the fade starts with the next call, which takes the
                // branch below.
                w.closing = 1;
                PlayPendingUiSound();
                return 1;
            }
        }
    } else {
        if (w.openDelayMs > 0) {
            // A window waiting for its delayed opening does nothing else, and the fade below is
            // not reached until the delay has run out.
            w.openDelayMs -= dt;
            if (w.openDelayMs <= 0) {
                w.openDelayMs = 0;
                ShowGameWindow(id, 1);
            }
            return 1;
        }
        if (w.closing == 1) {
            if (w.flags == 8)
                w.scale = static_cast<float>(w.scale * (1000 + 4 * dt) / 1000.0);
            // At 16 ms f is 600, so alpha 255 drops to 153; a frame of 40 ms or more ends the fade
            // at once.
            const int f = std::max(0, (40 - dt) * 25);
            w.alpha = static_cast<int32_t>(w.alpha * f / 1000.0);
            if (w.alpha > 0)
                DrawFrameWindowContents(id, w.x + w.slideX, w.y + w.slideY, w.alpha, w.scale, nullptr);
        }
        // The window is really closed only here, once it is invisible, so its record stays open
        // during the fade.
        if (w.alpha == 0) {
            w.closing = 0;
            if (w.open)
                ShowGameWindow(id, 0);
        }
    }
    PlayPendingUiSound();
    return 1;
}

void UpdateUiFrame()
{
    if (g_BlankFrameRequest == 1) {
        DrawBlankFrame();
        return;
    }
    UpdateLiveFrameRate(g_LiveFrameRateMeter, g_LiveFrameRate, static_cast<int32_t>(g_GameClock.RawFrameMs));
    // The test must come before the loop below, since it needs the rectangles registered by the
    // last drawing. While a part is held the test is skipped.
    if (g_HeldPart == 0)
        HitTestUiParts();
    for (int part = kFirstClearedPart; part <= kUiLastHitPart; ++part)
        g_UiParts[part].HitEnabled = 0;
    DrawStationLabels();
    // Slot 2 (the satellite map) lies under everything; slot 0 is not drawn.
    const int satellite = g_WindowStack[kSatelliteWindow];
    if (satellite >= 0 && UpdateWindow(satellite) == 0)
        return;
    for (int slot = 1; slot < kGameWindowCount; ++slot) {
        if (slot == kSatelliteWindow)
            continue;
        const int id = g_WindowStack[slot];
        if (id >= 0 && UpdateWindow(id) == 0)
            return;
    }
    UpdateMarkerTimers();
}

void DrawBlankFrame()
{
    if (g_pGLib)
        g_pGLib->FillRect(0, 0, g_UiScreenWidth, g_UiScreenHeight, 0xFF000000u);
    // Both flags are cleared even without a graphics library, so the blank request cannot repeat
    // for ever.
    g_BlankFrameRequest = 0;
    g_BlankFrameFollowUp = 0;
}

void ComputeNoticeBanner(float t, NoticeBannerState& state)
{
    state.LineLength = 550;
    // The fade-in is linear: t = 0.55 gives progress 0.5 and opacity 127.
    if (t >= 0.0f && t <= 1.1f) {
        state.Progress = std::clamp(t / 1.1f, 0.0f, 1.0f);
        state.Opacity = static_cast<int32_t>(state.Progress * 255.0f);
    } else if (t > 1.1f) {
        // The cosine starts at 1, so progress continues without a jump from the fade-in, then
        // swings between 1 and 0 about every 1.57 s while the line length follows between 550 and
        // 500.
        state.Progress = std::clamp(std::cos((t - 1.1f) * 4.0f) * 0.5f + 0.5f, 0.0f, 1.0f);
        state.Opacity = 255;
        state.LineLength = 500 + static_cast<int32_t>(50.0f * state.Progress);
    } else {
        state.Opacity = std::clamp(state.Opacity, 0, 255);
    }
}

void SetUiFrameSeconds(float seconds)
{
    g_UiFrameSeconds = seconds;
}

float DrawNoticeBanner()
{
    NoticeBannerState& banner = g_NoticeBanner;
    const int cx = g_UiScreenWidth / 2;
    const int cy = g_UiScreenHeight / 2 - 10;
    ComputeNoticeBanner(banner.Time, banner);
    const int step = g_UiFrameHooks.RunSequenceStep ? g_UiFrameHooks.RunSequenceStep() : 0;
    const bool runCaption = IsGameWindowOpen(kRunWindow) && step >= 90 && step <= 100;
    if (!runCaption && g_pGLib) {
        const int length = banner.LineLength;
        g_UiDrawOffsetX = 0;
        // The plate and text functions add this offset themselves; the two direct DrawLine calls
        // below have to add it by hand.
        g_UiDrawOffsetY = g_GameWindows[kWaitMessageWindow].slideY + g_GameWindows[kMenuBarWindow].slideY;
        const uint32_t line = static_cast<uint32_t>(std::clamp(banner.Opacity / 3, 0, 255)) << 24;
        const int left = cx - length / 2;
        g_pGLib->DrawLine(left, cy - 1 + g_UiDrawOffsetY, left + length, cy - 1 + g_UiDrawOffsetY, line);
        g_pGLib->DrawLine(left, cy + 23 + g_UiDrawOffsetY, left + length, cy + 23 + g_UiDrawOffsetY, line);
        DrawCommandPlate(left, cy, banner.Opacity, static_cast<float>(length) / 128.0f, 1.0f);
        const char16_t* text = GetWindowText(kWaitMessageWindow, kBannerTextItem);
        DrawWindowText(cx + 1, cy + 4, kBannerTextSize, banner.Opacity / 2, kBannerShadowColour, 1, text);
        DrawWindowText(cx, cy + 4, kBannerTextSize, banner.Opacity, kTextLightColour, 1, text);
    }
    banner.Time += g_UiFrameSeconds;
    // Progress is also near 0 at the start and at the pulse's first low near 1.89 s, so it is
    // reported as 1 until 2 s have passed. Callers waiting for a value below 0.01 therefore go on
    // at the next low, near 3.46 s. The time advances even while the caption is hidden.
    if (banner.Time < 2.0f)
        banner.Progress = 1.0f;
    return banner.Progress;
}

void ReturnToTitleScreen()
{
    for (int id = kMenuBarWindow; id <= kWarningWindow; ++id)
        if (IsGameWindowOpen(id))
            ShowGameWindow(id, 0);
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
    if (g_UiFrameHooks.ResetSequences)
        g_UiFrameHooks.ResetSequences();
    // From here on UpdateWindow skips the windows that need a running game. The loop above has
    // closed the menu bar too, so it is shown again before the title.
    g_InGameUi = 0;
    ShowGameWindow(kMenuBarWindow, 1);
    ShowGameWindow(kTitleWindow, 1);
}

void UpdateMarkerTimers()
{
    // While one of these windows is open, both the clock reading and the stamps stand still. A
    // pause flag holds only the clock reading; the stamps go on in real time.
    if (AnyFrameWindowOpen({kNoFundsWindow, kAchievementWindow, kTrillionWindow, kAttractWindow, kRunWindow}))
        return;
    if (!AnyPauseFlagSet()) {
        const int64_t time = g_GameClock.Time;
        g_LastRunningClock.Day = time / kMsPerDay;
        g_LastRunningClock.Hour = GameDate.Hour;
        g_LastRunningClock.Minute = GameDate.Minute;
    }
    const int32_t raw = static_cast<int32_t>(g_GameClock.RawFrameMs);
    CountDownStamps(g_PointStamps, false, raw);
    CountDownStamps(g_StationStamps, true, raw);
}
