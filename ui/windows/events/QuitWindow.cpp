/*
 * Steps the quit question through g_QuitState, once per drawn frame: dim in, ask, and after a
 * cancel dim out and close. g_QuitClock measures the dimming and g_QuitDim holds the resulting
 * veil opacity. g_QuitCancel is tested before the state, so a cancel takes over from dimming in as
 * well as from asking. Closing rearms the state to dimming in, which makes the next opening start
 * with the veil again. The yes button is only drawn here; its command is not handled in this code.
 */
#include "ui/windows/events/QuitWindow.h"

#include "core/GameClockState.h"
#include "render/GLib.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_QuitState = 0;
int64_t g_QuitClock = 0;
int32_t g_QuitDim = 0;
// The clock's freeze flag: while the question is shown no game time passes
// and the camera takes no input.
int32_t& g_QuitDimActive = g_ClockFreeze;

namespace {

constexpr int kQuitYesItem = 1;
constexpr int kQuitCancelItem = 3;
constexpr int kQuitAdvisor = 2;
constexpr int kQuitBenchmarkEntry = 61;
constexpr int kQuitGameEntry = 62;
constexpr int32_t kQuitVeil = 140;
constexpr int64_t kQuitDimInMs = 100;
constexpr int kQuitTextWidth = 300;
constexpr int kQuitButtonWidth = 270;
constexpr int kQuitFaceWidth = 101;
constexpr int kQuitBoxHeight = 50;
constexpr int kQuitBoxX = 97;
constexpr int kQuitButtonX = 105;
constexpr int kQuitYesY = 76;
constexpr int kQuitCancelY = 96;
constexpr uint32_t kQuitFrameColour = 0xFFFFFF;

// The order counts: DrawQuitWindow treats every state below kQuitStateDimOut as one that a cancel
// has still to turn into dimming out.
enum : int32_t {
    kQuitStateIdle = 0,
    kQuitStateDimIn = 1,
    kQuitStateAsking = 2,
    kQuitStateDimOut = 3,
    kQuitStateClosing = 4,
};

void FillQuitVeil(int32_t opacity)
{
    FillScreenRect(0.0f, 0.0f, static_cast<float>(g_UiScreenWidth - 1), static_cast<float>(g_UiScreenHeight - 1),
                   opacity, 0x000000);
}

void DrawQuitQuestion(int alpha)
{
    FillQuitVeil(g_QuitDim);
    // Set again in each frame of the question and cleared in the first frame of a cancel, so the
    // game time runs again while the veil fades.
    g_QuitDimActive = 1;

    const int w300 = ScaleUiSize(kQuitTextWidth, kQuitConfirmationWindow);
    GameWindowRecord& w = g_GameWindows[kQuitConfirmationWindow];
    // Centres the text and the face together: on a screen 1,280 wide with w300 at 300, x is 640 -
    // 200 = 440.
    w.x = g_UiScreenWidth / 2 - (w300 + kQuitFaceWidth) / 2;
    w.y = g_UiScreenHeight / 2 - 67;
    w.width = w300 + kQuitFaceWidth;
    w.height = kQuitBoxHeight;

    // Subtracted from the heights below so that the question keeps its place while the windows
    // slide.
    const int o = g_UiDrawOffsetY;
    const int entry = g_InGameUi == 0 ? kQuitBenchmarkEntry : kQuitGameEntry;
    const MessageTableEntry& message = g_MessageTable[kQuitAdvisor * kMessagesPerGroup + entry];
    DrawScrollingTextBox(kQuitConfirmationWindow, kQuitBoxX, -o, w300, kQuitBoxHeight, message.text, 0, alpha,
                         kQuitFrameColour);
    DrawAdvisorFace(kQuitAdvisor, message.face, static_cast<float>(w.x), static_cast<float>(w.y - o), alpha);

    const int w270 = ScaleUiSize(kQuitButtonWidth, kQuitConfirmationWindow);
    DrawOptionButton(kQuitConfirmationWindow, kCmdQuitYes, kQuitButtonX, kQuitYesY - o, w270,
                     GetWindowText(kConfirmWindow, kQuitYesItem), alpha);
    DrawOptionButton(kQuitConfirmationWindow, kCmdQuitCancel, kQuitButtonX, kQuitCancelY - o, w270,
                     GetWindowText(kConfirmWindow, kQuitCancelItem), alpha);
}

} // namespace

void DrawQuitWindow(int /*x*/, int /*y*/, int alpha)
{
    bool rearm = false;
    if (g_QuitCancel == 1) {
        if (g_QuitState < kQuitStateDimOut) {
            g_QuitState = kQuitStateDimOut;
            // The clock has kept running during the question; without this reset the dim-out would
            // be over at once.
            g_QuitClock = 0;
            g_QuitDimActive = 0;
        }
        if (g_QuitState == kQuitStateDimOut) {
            // 0.7 per ms: the veil is gone after 200 ms.
            g_QuitDim = static_cast<int32_t>(kQuitVeil - (g_QuitClock * kQuitVeil / kQuitDimInMs) / 2);
            // Tests below 0, not at 0: at 200 ms the opacity is exactly 0 and the state stays, and
            // from 202 ms the result is -1 and the window closes in that same frame.
            if (g_QuitDim < 0) {
                g_QuitDim = 0;
                g_QuitState = kQuitStateClosing;
            }
            FillQuitVeil(g_QuitDim);
        }
        if (g_QuitState == kQuitStateClosing) {
            ShowGameWindow(kQuitConfirmationWindow, 0);
            g_QuitCancel = 0;
            rearm = true;
        }
    } else if (g_QuitState == kQuitStateAsking) {
        DrawQuitQuestion(alpha);
    } else if (g_QuitState == kQuitStateDimIn) {
        // Reaches 70 at 50 ms and 140 at 100 ms, where the cap holds it. The question itself is
        // first drawn in the following frame.
        g_QuitDim = static_cast<int32_t>(std::min<int64_t>(g_QuitClock * kQuitVeil / kQuitDimInMs, kQuitVeil));
        FillQuitVeil(g_QuitDim);
        if (g_QuitDim >= kQuitVeil)
            g_QuitState = kQuitStateAsking;
    } else if (g_QuitState == kQuitStateIdle) {
        rearm = true;
    }
    if (rearm) {
        g_QuitClock = 0;
        g_QuitState = kQuitStateDimIn;
    }
    if (g_QuitState != kQuitStateIdle)
        g_QuitClock += g_FrameDeltaMs;
}
