/*
 * Plays the no-funds, achievement and trillion windows through one shared sequence. Three
 * preparing steps of one frame each hide the menu bar, load the picture, save the game speed and
 * queue the music; the fourth draws from the sequence clock until the end time or a skip. Scale
 * and opacity are computed from the clock alone. Step, clock and saved speed exist once for all
 * three windows, so two of them must not run at the same time.
 */
#include "ui/windows/events/EventPictureSequence.h"

#include "Common/SoundManager.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "render/GLib.h"
#include "sim/Accounts.h"
#include "sim/GameClock.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/UiTextures.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/events/StaffRoll.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <iterator>

int32_t g_EventPictureStep = 0;
EventSavedSpeed g_EventSavedSpeed;

namespace {

constexpr int kPictureWidth = 1107;
constexpr int kPictureHeight = 284;
constexpr float kPictureZoomGrowth = 2.4f;
constexpr int kGameOverHeadingPart = 647;
constexpr int kCongratulationsHeadingPart = 648;
constexpr int kTrillionPicturePart = 665;
constexpr int kNoFundsPicturePart = 666;
constexpr int kFirstAchievementKind = 1;
constexpr int kLastAchievementKind = 16;
constexpr int kTrillionKind = 17;
constexpr int kNoFundsKind = 18;
constexpr int kPictureTextSize = 3;
constexpr uint32_t kNoFundsOutline = 0x000000;
constexpr uint32_t kAchievementOutline = 0x333333;

// Window 56's zoom-in starts at 0 but its scale and opacity run as if it had
// started 100 ms earlier.
constexpr int64_t kTrillionZoomLead = 100;

constexpr EventPictureTimes kNoFundsTimes = {1000, 1400, 9800, 10'150, 10'150};
constexpr EventPictureTimes kAchievementTimes = {700, 1100, 10'500, 10'850, 10'850};
// The end lies far behind the picture's own times because the staff roll goes on along the same
// clock after the picture has gone.
constexpr EventPictureTimes kTrillionTimes = {0, 300, 10'100, 10'600, 110'500};

bool IsAchievementKind(int kind)
{
    return kind >= kFirstAchievementKind && kind <= kLastAchievementKind;
}

// The event kind the window shows: its own for 54 and 56, the pending one
// for 55.
int PictureKind(int window)
{
    if (window == kNoFundsWindow)
        return kNoFundsKind;
    if (window == kTrillionWindow)
        return kTrillionKind;
    // Read anew each frame, so the pending event has to stay set until EndPictureSequence clears
    // it. Zeroed earlier, it would leave only the heading on the screen.
    return g_MoneyTier.PendingEvent;
}

// The event picture of the window, or 0 for an achievement kind outside
// 1..16.
int PicturePart(int window, int kind)
{
    if (window == kNoFundsWindow)
        return kNoFundsPicturePart;
    if (window == kTrillionWindow)
        return kTrillionPicturePart;
    // Kinds 1 to 16 map to parts 649 to 664, directly below the trillion picture's 665.
    return IsAchievementKind(kind) ? kCongratulationsHeadingPart + kind : 0;
}

void LoadPicture(int window, int kind)
{
    if (window == kTrillionWindow) {
        LoadEndingTextures();
        return;
    }
    const int part = PicturePart(window, kind);
    // Part 0 means that there is no picture to load; the upper bound keeps the index inside the
    // part table.
    if (part > 0 && part < kUiPartCount)
        LoadUiTexture(g_UiParts[part].Texture);
}

float PictureBaseScale(int screenWidth)
{
    if (screenWidth >= 1100)
        return 1.0f;
    // A width of 800 gives about 0.73, and from 550 down the scale stays at 0.5.
    return std::max(static_cast<float>(screenWidth) / 1100.0f, 0.5f);
}

// The outlined text of the event for languages other than Japanese.
void DrawPictureText(int window, int kind, int alpha)
{
    // Kinds 17 and 18 index this same table, so their texts belong at those places; a kind beyond
    // the table draws no text.
    if (kind < 0 || kind >= static_cast<int>(std::size(g_AchievementTexts)))
        return;
    const char16_t* text = g_AchievementTexts[kind];
    const int width = static_cast<int>(MeasureUiText(kPictureTextSize, text, 1.0f));
    const uint32_t outline = window == kNoFundsWindow ? kNoFundsOutline : kAchievementOutline;
    DrawOutlinedText(g_UiScreenWidth / 2 - width / 2, g_UiScreenHeight / 2 + 50, text, alpha, alpha * 4 / 10,
                     outline);
}

void DrawPictures(int window, int kind, int64_t t)
{
    const EventPictureLook look = EventPictureLookAt(window, t, g_UiScreenWidth);
    // Inside the picture's times the scale is at least 0.5, so this stops only a look that came
    // back unfilled.
    if (look.Scale <= 0.0f)
        return;
    const int left = (g_UiScreenWidth - kPictureWidth) / 2;
    const int top = (g_UiScreenHeight - kPictureHeight) / 2;
    // The middle of the 1107 x 284 picture, truncated. Heading and lower part share this pivot, so
    // they zoom as one piece.
    const float pivotX = static_cast<float>(left + 553), pivotY = static_cast<float>(top + 142);
    const int heading = window == kNoFundsWindow ? kGameOverHeadingPart : kCongratulationsHeadingPart;
    DrawScreenPartSmooth(heading, look.Alpha, static_cast<float>(left + 40), static_cast<float>(top + 20), pivotX,
                         pivotY, look.Scale, look.Scale, 0.0f);
    if (window == kAchievementWindow && !IsAchievementKind(kind))
        return;
    // The picture part zooms and fades, whereas the drawn text takes only the opacity and keeps
    // its size.
    if (g_LanguageIndex == 0)
        DrawScreenPartSmooth(PicturePart(window, kind), look.Alpha, static_cast<float>(left + 40),
                             static_cast<float>(top + 190), pivotX, pivotY, look.Scale, look.Scale, 0.0f);
    else
        DrawPictureText(window, kind, look.Alpha);
}

void EndPictureSequence(int window)
{
    g_MoneyTier.PendingEvent = 0;
    g_EventSequenceClock = 0;
    g_EventPictureStep = 0;
    g_SequenceSkip = 0;
    ShowGameWindow(window, 0);
    ShowGameWindow(kMenuBarWindow, 1);
    ApplyOptions();
    // Written back after ApplyOptions, so the saved speed wins over whatever that call leaves in
    // these two fields.
    g_TimeSpeed.SpeedSetting = g_EventSavedSpeed.SpeedSetting;
    g_TimeSpeed.SpeedFactor = g_EventSavedSpeed.SpeedFactor;
    if (window == kTrillionWindow)
        GetSoundManager().FadeOutBgm();
}

int RunPictureSequence(int window, int alpha)
{
    const int kind = PictureKind(window);
    switch (g_EventPictureStep) {
    case 0:
        g_EventSequenceClock = 0;
        g_EventPictureStep = 1;
        ShowGameWindow(kMenuBarWindow, 0);
        return 1;
    case 1:
        g_EventSequenceClock = 0;
        g_EventPictureStep = 2;
        return 1;
    case 2:
        g_EventSequenceClock = 0;
        g_EventPictureStep = 3;
        g_SequenceMusicState = 0;
        LoadPicture(window, kind);
        // Has to happen before ResetTimeSpeed, or the reset speed would be saved and restored at
        // the end.
        g_EventSavedSpeed.SpeedSetting = g_TimeSpeed.SpeedSetting;
        g_EventSavedSpeed.SpeedFactor = g_TimeSpeed.SpeedFactor;
        ResetTimeSpeed();
        GetSoundManager().PlayBgm(EventPictureMusicTrack(window, kind), 0);
        return 1;
    case 3:
        break;
    default:
        // No step of the sequence: it starts again from its first step.
        g_EventPictureStep = 0;
        return 1;
    }

    const int64_t t = g_EventSequenceClock;
    const EventPictureTimes times = GetEventPictureTimes(window);
    DrawPictures(window, kind, t);
    // The track was queued in the step before; this request, made once in the first drawn frame,
    // lets it replace the previous music.
    if (g_SequenceMusicState == 0) {
        GetSoundManager().RequestBgmStop();
        g_SequenceMusicState = 1;
    }
    // A skip before the pictures have arrived is not taken.
    if (t < times.ZoomInEnd)
        g_SequenceSkip = 0;
    if (window == kTrillionWindow)
        DrawStaffRoll(t, alpha);
    // Tested after drawing and before the pause, so a skip ends the sequence even while a message
    // holds the clock.
    if (t >= times.End || g_SequenceSkip == 1) {
        EndPictureSequence(window);
        return 1;
    }
    if (!IsMessagePauseSet())
        g_EventSequenceClock += g_FrameDeltaMs;
    return 1;
}

} // namespace

EventPictureTimes GetEventPictureTimes(int window)
{
    if (window == kNoFundsWindow)
        return kNoFundsTimes;
    if (window == kTrillionWindow)
        return kTrillionTimes;
    return kAchievementTimes;
}

EventPictureLook EventPictureLookAt(int window, int64_t t, int screenWidth)
{
    EventPictureLook look;
    const EventPictureTimes times = GetEventPictureTimes(window);
    if (t < times.ZoomIn || t >= times.ZoomOutEnd)
        return look;
    const float base = PictureBaseScale(screenWidth);
    if (t < times.ZoomInEnd) {
        // For window 56 the span runs from -100 to 300, so at t = 0 the scale is already down to
        // base + 1.8 and the opacity is 63. The other windows begin at base + 2.4 and opacity 0.
        const int64_t from = window == kTrillionWindow ? times.ZoomIn - kTrillionZoomLead : times.ZoomIn;
        const int64_t span = times.ZoomInEnd - from;
        look.Scale = base + kPictureZoomGrowth * static_cast<float>(times.ZoomInEnd - t) / static_cast<float>(span);
        look.Alpha = static_cast<int>((t - from) * 255 / span);
        return look;
    }
    if (t < times.HoldEnd) {
        look.Scale = base;
        look.Alpha = 255;
        return look;
    }
    // The zoom-in in reverse: the picture grows again while it fades. Halfway through a span of
    // 350, at 175, the scale is base + 1.2 and the opacity 128.
    const int64_t span = times.ZoomOutEnd - times.HoldEnd;
    look.Scale = base + kPictureZoomGrowth * static_cast<float>(t - times.HoldEnd) / static_cast<float>(span);
    look.Alpha = static_cast<int>(255 - (t - times.HoldEnd) * 255 / span);
    return look;
}

uint32_t EventPictureMusicTrack(int window, int kind)
{
    if (window == kNoFundsWindow)
        return 9;
    if (window == kTrillionWindow)
        return 5;
    if (kind == 1 || kind == 2)
        return 7;
    if (kind == 9 || kind == 13)
        return 6;
    // Also the answer for a kind outside 1 to 16, such as a pending event of 0.
    return 8;
}

// The window position is ignored here and in the two functions below, since the pictures are
// centred on the screen.
int DrawNoFundsSequence(int /*x*/, int /*y*/, int alpha)
{
    return RunPictureSequence(kNoFundsWindow, alpha);
}

int DrawAchievementSequence(int /*x*/, int /*y*/, int alpha)
{
    return RunPictureSequence(kAchievementWindow, alpha);
}

int DrawTrillionSequence(int /*x*/, int /*y*/, int alpha)
{
    return RunPictureSequence(kTrillionWindow, alpha);
}

void ResetEventPictureSequence()
{
    // Setting the step is enough for a fresh start, because the preparing steps clear the clock
    // and the music state themselves. The saved speed is not written back here.
    g_EventPictureStep = 0;
}
