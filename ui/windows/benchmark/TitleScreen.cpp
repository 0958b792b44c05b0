/*
 * Draws the title screen and steps it in the same call, so it moves on only in frames that draw
 * it. Each frame runs the timeline first, then the camera drift, then the drawing, then the idle
 * fade, and advances the two clocks last. The fade factor that the idle fade leaves behind dims
 * the next frame. Music and local time are reached through replaceable function pointers, and the
 * idle fade ends by closing this window and opening the attract run's.
 */
#include "math/ScalarMath.h"
#include "ui/UiPartTable.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include "Common/SoundManager.h"
#include "core/GameClockState.h"
#include "render/GLib.h"
#include "core/Calendar.h"
#include "sim/GameClock.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/events/QuitWindow.h"
#include "world/SceneState.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <ctime>

int32_t g_TitlePhase = 0;
int64_t g_TitleClock = 0;
int64_t g_TitleIdleClock = 0;
float g_TitleFade = 1.0f;
float g_TitleDriftSpeed = 1.0f;

namespace {

constexpr int kTitleRemeasureItem = 22;
constexpr int kTitleExitItem = 17;
constexpr int kTitleResultLeadItem = 18; // "平均フレームレートは"
constexpr int kTitleResultEndItem = 19;  // "です。"
// The gaps of the result line in the languages other than Japanese.
constexpr int kTitleResultLeadGap = 6;
constexpr int kTitleResultUnitGap = 4;
constexpr int kTitleRatioRightGap = 11; // the figure ends this far left of its x
constexpr int kTitleAmPart = 3;
constexpr int kTitlePmPart = 4;
constexpr uint32_t kTitleMusicTrack = 0;

TitleLocalTime TitleSystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    TitleLocalTime t;
    // When the conversion fails the defaults go out: 1 January 2000 at 0:00 with weekday 6, which
    // was a Saturday, so date and weekday still agree.
    if (!localtime_r(&now, &local))
        return t;
    // The C library counts years from 1900 and months from 0, while its weekday already starts at
    // 0 for Sunday.
    t.Year = local.tm_year + 1900;
    t.Month = local.tm_mon + 1;
    t.Day = local.tm_mday;
    t.Weekday = local.tm_wday;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    return t;
}

TitleClockSource s_TitleClockSource = TitleSystemLocalTime;

void TitleFadeOutMusic() { GetSoundManager().FadeOutBgm(); }
void TitlePlayMusic(uint32_t track, int loop) { GetSoundManager().PlayBgm(track, loop); }
void TitleStopPreviousMusic() { GetSoundManager().RequestBgmStop(); }

// The timeline: tests in descending phase order, each on the clock as it
// stood when the step began, so a frame moves at most one phase on (phase
// 0's entry falls through to the test of phase 1 only in the next frame).
void StepTitleTimeline()
{
    // The copy keeps its old value when phase 0 zeroes the clock below. With frames of 16 ms,
    // phase 1 begins at clock 0, phase 2 at 16 and phase 3 at 32; phase 4 then waits for the first
    // frame past 1900. While the message pause holds the clock, the next threshold is not reached.
    const int64_t t = g_TitleClock;
    if (g_TitlePhase == 4 && t > 2'000)
        g_TitlePhase = 5;
    if (g_TitlePhase == 3 && t > 1'900)
        g_TitlePhase = 4;
    // This comes at least one frame after Play has prepared the track in phase 1; the order
    // matters because this hook is what lets the prepared track take over.
    if (g_TitlePhase == 2 && t > 10) {
        g_TitlePhase = 3;
        if (g_TitleMusic.StopPrevious)
            g_TitleMusic.StopPrevious();
        ShowGameWindow(kMenuBarWindow, 1);
    }
    if (g_TitlePhase == 1 && t > 5) {
        g_TitlePhase = 2;
        if (g_TitleMusic.Play)
            g_TitleMusic.Play(kTitleMusicTrack, 1);
    }
    if (g_TitlePhase == 0) {
        ShowGameWindow(kWarningWindow, 0);
        g_TitlePhase = 1;
        g_TitleFade = 1.0f;
        g_GameWindows[kTitleWindow].x = 0;
        g_GameWindows[kTitleWindow].slideY = 0;
        // The idle fade takes any value but 0 for a fade under way, so a start left over from
        // another user of this shared variable would cut the next fade short.
        g_SequenceFadeStart = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        if (g_TitleMusic.FadeOut)
            g_TitleMusic.FadeOut();
        ResetTimeSpeed();
        // Only the goal jumps. The sequence camera keeps its pose and eases over from wherever it
        // stands.
        g_TitleCamera = kTitleCameraStart;
        g_TitleDriftSpeed = 1.0f;
    }
}

// The camera eases towards the goal while the goal drifts on and the drift
// slows down.
void StepTitleDrift()
{
    CameraPose& cam = g_SequenceCamera;
    CameraPose& goal = g_TitleCamera;
    // Brings the goal within half a turn of the camera so that the easing takes the short way
    // round. With the camera at 0.1 and the goal at 6.18 the difference is -6.08, so the goal
    // becomes about -0.10. It shifts by one turn at most per frame.
    if (cam.Yaw - goal.Yaw > kPi)
        goal.Yaw += kTwoPi;
    if (cam.Yaw - goal.Yaw < -kPi)
        goal.Yaw -= kTwoPi;
    cam.TargetX = EaseTowards(cam.TargetX, goal.TargetX, 1.002f, 0.0f);
    cam.TargetY = EaseTowards(cam.TargetY, goal.TargetY, 1.002f, 0.0f);
    cam.TargetHeight = EaseTowards(cam.TargetHeight, goal.TargetHeight, 1.002f, 0.0f);
    cam.Distance = EaseTowards(cam.Distance, goal.Distance, 1.002f, 0.0f);
    cam.Yaw = EaseTowards(cam.Yaw, goal.Yaw, 1.002f, 0.0f);
    cam.Pitch = EaseTowards(cam.Pitch, goal.Pitch, 1.002f, 0.0f);
    PutSceneCameraOn(cam);

    const float dt = static_cast<float>(g_FrameDeltaMs);
    float s = g_TitleDriftSpeed;
    goal.TargetX += s * 0.0001f * dt;
    goal.TargetY += s * 0.00007f * dt;
    goal.TargetHeight += s * 0.00018f * dt;
    goal.Yaw += s * 0.00006f * dt;
    // Tests the goal yaw after the wrap above: the start value 6.1835613 counts as past the limit,
    // the same direction one turn lower, about -0.0996, does not. A frame of 33 ms multiplies the
    // speed by 0.995 here and by 0.9995 in the other branch.
    if (goal.Yaw >= kTitleFastDecayYaw)
        s *= 1.0f - 0.005f * dt / 33.0f;
    else
        s *= 1.0f - 0.0005f * dt / 33.0f;
    g_TitleDriftSpeed = s;
    // The pitch moves with the speed already slowed in this frame, the other goal values with the
    // speed from before.
    goal.Pitch -= s * 0.00001f * dt;
}

// The simulation's day-off flag follows the real date; the clock area
// shows it.
void DrawTitleClockArea(int x, int y, int alpha, int W, int H)
{
    TitleLocalTime now = s_TitleClockSource();
    now.Year = std::max(now.Year, 2000);
    GameDate.DayOff = IsDayOff(now.Year, now.Month, now.Day, now.Weekday);
    // Calls that name kTitleWindow get coordinates without x and y, while the others have the
    // window position added here. DrawTitleScreen keeps to the same split, so a moved element
    // needs the form that its call uses.
    const int y0 = H * 91 / 100 - g_UiOriginY;
    DrawClockPanel(x + W / 2, y + y0, now.Hour, now.Minute, 0, alpha);
    DrawWindowPart(now.Hour < 12 ? kTitleAmPart : kTitlePmPart, kTitleWindow, W / 2 + 26, y0 - 19, alpha * 9 / 10, 1.0f,
                   0.9f);
    const int w240 = ScaleUiSize(240, kTitleWindow);
    // The widths 80, w240 - 160 and 80 add up to w240, which keeps the bar centred on W / 2.
    DrawThreeSliceBarPlain(kTitleWindow, W / 2 - w240 / 2, y0 + 30, 80, w240 - 160, 80, 17, alpha);
    DrawDateTime(x + W / 2, y + y0 + 33, now.Year, now.Month, now.Day, now.Weekday, 1, alpha, kTextLightColour,
                 false, true);
}

// Past the idle limit the screen fades out over 200 ms and hands over to
// the attract run.
void StepTitleIdleFade()
{
    if (g_TitleIdleClock <= kTitleIdleLimitMs) {
        g_TitleFade = 1.0f;
        return;
    }
    // The first frame past the limit records the start, so its distance is 0 and the screen is
    // still fully opaque; 50 ms later the factor is 0.75. The length is measured on the title
    // clock, not the idle clock.
    if (g_SequenceFadeStart == 0)
        g_SequenceFadeStart = g_TitleClock;
    const int64_t d = g_TitleClock - g_SequenceFadeStart;
    g_TitleFade = std::clamp(1.0f - static_cast<float>(d) / static_cast<float>(kTitleFadeMs), 0.0f, 1.0f);
    if (d >= kTitleFadeMs) {
        g_SequenceSkip = 0;
        g_GameWindows[kTitleWindow].open = 0;
        ShowGameWindow(kAttractWindow, 1);
        // The attract run begins from clock 0 and state 0, and the shared fade start is cleared so
        // that it does not inherit this fade.
        g_AttractClock = 0;
        g_AttractState = 0;
        g_SequenceFadeStart = 0;
    }
    // Copied in each frame of the fade, the last one included, so the attract run picks up the
    // pose of the final title frame.
    g_AttractStartCamera = g_SequenceCamera;
}

} // namespace

TitleMusicHooks MakeSoundManagerTitleMusic()
{
    TitleMusicHooks hooks;
    hooks.FadeOut = TitleFadeOutMusic;
    hooks.Play = TitlePlayMusic;
    hooks.StopPrevious = TitleStopPreviousMusic;
    return hooks;
}

// Hooks can be replaced one by one; the timeline skips a null one.
TitleMusicHooks g_TitleMusic = MakeSoundManagerTitleMusic();

void SetTitleClockSource(TitleClockSource source) { s_TitleClockSource = source ? source : TitleSystemLocalTime; }

TitleClockSource GetTitleClockSource() { return s_TitleClockSource; }

UiTextPieces LayoutTitleResult(int boxLeftX, int centreX, int y, uint32_t frames, uint32_t elapsedSeconds, int alpha)
{
    UiTextPieces pieces;
    UiTextPiece lead;
    lead.X = centreX - 35;
    lead.Y = y;
    lead.Text = GetWindowText(kTitleWindow, kTitleResultLeadItem);
    lead.Colour = kTextLightColour;
    lead.Alpha = alpha;
    lead.Alignment = 1;
    lead.Size = 4;
    pieces.push_back(lead);

    // The row follows the truncated quotient; a measurement shorter than a
    // whole second counts as 0 frames per second.
    const uint32_t fps = elapsedSeconds == 0 ? 0 : frames / elapsedSeconds;
    // From 1000 frames per second on the line is only the lead text, at its fixed place in every
    // language.
    if (fps >= 1000)
        return pieces;
    // Copying the lead carries over its row, colour, opacity and centred alignment; only what
    // differs is set again.
    UiTextPiece unit = lead;
    unit.Text = u"fps";
    unit.Size = kTextureFontSize;
    UiTextPiece end = lead;
    end.Text = GetWindowText(kTitleWindow, kTitleResultEndItem);
    end.Size = 4;

    if (g_LanguageIndex != 0) {
        // The fixed places suit the Japanese texts only: other languages run
        // the line on from its own measured pieces, centred in the box.
        UiTextPieces figure = LayoutRatio(0, y, frames, elapsedSeconds, alpha, kTextLightColour, 0);
        const int leadWidth = static_cast<int>(MeasureUiText(4, lead.Text.c_str(), 1.0f));
        // The first layout, at x 0, only supplies the figure's text for measuring; the second one
        // below puts it in place. An empty layout counts as width 0.
        const int figureWidth =
            figure.empty() ? 0 : static_cast<int>(MeasureUiText(kTextureFontSize, figure.front().Text.c_str(), 1.0f));
        const int unitWidth = static_cast<int>(MeasureUiText(kTextureFontSize, unit.Text.c_str(), 1.0f));
        const int endWidth = static_cast<int>(MeasureUiText(4, end.Text.c_str(), 1.0f));
        const int total = leadWidth + kTitleResultLeadGap + figureWidth + kTitleResultUnitGap + unitWidth + endWidth;
        // With widths of 100, 30, 20 and 25 the total is 185 including both gaps. Around centre
        // 400 the lead starts at 308, the figure ends at 444, the unit starts at 448 and the end
        // text at 468, finishing at 493.
        const int start = centreX - total / 2;
        pieces.front().X = start;
        pieces.front().Alignment = 0;
        const int figureEnd = start + leadWidth + kTitleResultLeadGap + figureWidth;
        // The figure ends 11 left of the x it is given, so that gap is added to make it end
        // exactly at figureEnd.
        figure = LayoutRatio(figureEnd + kTitleRatioRightGap, y, frames, elapsedSeconds, alpha, kTextLightColour, 0);
        pieces.insert(pieces.end(), figure.begin(), figure.end());
        unit.X = figureEnd + kTitleResultUnitGap;
        unit.Alignment = 0;
        pieces.push_back(unit);
        if (!end.Text.empty()) {
            end.X = unit.X + unitWidth;
            end.Alignment = 0;
            pieces.push_back(end);
        }
        return pieces;
    }

    int figureX = 0, unitX = 0, endX = 0;
    // The two-digit row counts from the box's left edge, the others from the centre. In a box 500
    // wide its figure stands at centre + 56, between the 50 and 62 of its neighbours; at another
    // width that distance changes.
    if (fps < 10) {
        figureX = centreX + 50, unitX = centreX + 51, endX = centreX + 79;
    } else if (fps < 100) {
        figureX = boxLeftX + 306, unitX = boxLeftX + 305, endX = boxLeftX + 334;
    } else {
        figureX = centreX + 62, unitX = centreX + 63, endX = centreX + 91;
    }
    const UiTextPieces figure = LayoutRatio(figureX, y, frames, elapsedSeconds, alpha, kTextLightColour, 0);
    pieces.insert(pieces.end(), figure.begin(), figure.end());
    unit.X = unitX;
    pieces.push_back(unit);
    end.X = endX;
    pieces.push_back(end);
    return pieces;
}

void DrawTitleScreen(int x, int y, int alpha)
{
    if (IsGameWindowOpen(kRunWindow) || IsGameWindowOpen(kAttractWindow))
        return;
    // Taken before the timeline and the idle fade run, so the factor acts one frame late: the
    // frame in which phase 0 sets it back to 1 still draws with the old value.
    alpha = static_cast<int>(static_cast<float>(alpha) * g_TitleFade);

    StepTitleTimeline();
    // The quit dimming stops only the drift; the clocks at the end heed the message pause alone.
    if (!IsMessagePauseSet() && g_QuitDimActive == 0)
        StepTitleDrift();

    const int W = g_UiScreenWidth;
    const int H = g_UiScreenHeight;
    DrawTitleClockArea(x, y, alpha, W, H);

    DrawTitleLogo(static_cast<float>(x + W / 2), static_cast<float>(y + H * 13 / 100 + g_UiOriginY), 0.5f, 0.0f,
                  1.5f, 0.0f, alpha);

    const int yb = H * 19 / 100 + g_UiOriginY;
    const int w220 = ScaleUiSize(220, kTitleWindow);
    const int left = W / 2 - w220 / 2;
    DrawTextButton(kCmdRemeasure, kTitleWindow, left, yb + 144, w220, GetWindowText(kTitleWindow, kTitleRemeasureItem),
                   alpha, kPartButtonPlate);
    DrawTextButton(kCmdExit, kTitleWindow, left, yb + 161, w220, GetWindowText(kTitleWindow, kTitleExitItem), alpha,
                   kPartButtonPlate);

    const int w500 = ScaleUiSize(500, kTitleWindow);
    const int boxLeft = W / 2 - w500 / 2;
    DrawTitledTextBoxFramed(kTitleWindow, boxLeft, yb + 47, w500, 1, -1, alpha, 0);
    uint32_t frames = 0, seconds = 0;
    // Without a scene state both numbers stay 0, which the layout shows as 0 frames per second.
    if (g_pSceneState) {
        const CFrameRateCounter& counter = g_pSceneState->GetFrameCounter();
        frames = counter.Frames;
        seconds = counter.ElapsedSeconds;
    }
    DrawUiTextPieces(LayoutTitleResult(x + boxLeft, x + boxLeft + w500 / 2, y + yb + 51, frames, seconds, alpha));

    StepTitleIdleFade();

    // Advancing last lets the whole frame work with one clock value, and phase 1 first sees
    // exactly one frame's time after the reset.
    if (!IsMessagePauseSet()) {
        g_TitleClock += g_FrameDeltaMs;
        g_TitleIdleClock += g_FrameDeltaMs;
    }
}
