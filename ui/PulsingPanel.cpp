/*
 * Draws a title bar and three nested frames whose opacity comes from one value per call, so all
 * parts brighten and fade together. GetPulsingPanelAlpha picks that value from the pause flags,
 * the pending question and the open wizard windows. DrawPulsingPanel uses it for the frames and a
 * raised copy of it for the bar and its text.
 */
#include "ui/PulsingPanel.h"

#include "core/GameClockState.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kPpStillAlpha = 128;
constexpr int kPpBrighter = 100;
constexpr uint32_t kPpLight = 0xF5D675;
constexpr uint32_t kPpDark = 0x222222;
constexpr int kPpBarInset = 3;
constexpr int kPpBarBottom = 20;
constexpr int kPpTitleTop = 6;

// Questions of the confirmation that leave the pulse running: those of the
// file pages.
bool PpQuestionKeepsPulse(int kind)
{
    return kind == 40 || kind == 42 || kind == 43;
}

void PpFrame(int top, int left, int right, int bottom, int inset, int alpha, uint32_t colour)
{
    DrawUiFrameRect(left + inset, top + inset, right - inset, bottom - inset, alpha, colour);
}

} // namespace

int GetPulsingPanelAlpha()
{
    // The question's kind counts only while the confirmation flag is set, so a kind left in the
    // request cannot stop the pulse.
    const bool confirmWaits = g_TimeSpeed.PauseFlags[kPauseFlagConfirm] != 0 &&
                              !PpQuestionKeepsPulse(g_ConfirmRequest.kind);
    const bool still = confirmWaits || IsGameWindowOpen(kPointWizardWindow) != 0 ||
                       IsGameWindowOpen(kStationWizardWindow) != 0 ||
                       g_TimeSpeed.PauseFlags[kPauseFlagTextInput] != 0;
    return still ? kPpStillAlpha : GetPulseAlpha();
}

void DrawPulsingPanel(int top, int left, int right, int bottom, const char16_t* title)
{
    const int a = GetPulsingPanelAlpha();
    // The bar and title stay stronger than the frames: 128 gives 228, while 200 is capped at 255.
    const int bright = std::min(a + kPpBrighter, 255);
    const int barLeft = left + kPpBarInset, barTop = top + kPpBarInset;
    const int barRight = right - kPpBarInset, barBottom = top + kPpBarBottom;
    FillUiRectInt(barLeft, barTop, barRight, barBottom, kPpLight, bright);
    DrawUiFrameRect(barLeft, barTop, barRight, barBottom, a, kPpDark);
    if (title != nullptr && title[0] != 0) {
        const int width = static_cast<int>(MeasureUiText(kTextureFontSize, title, 1.0f));
        // Centres the text: edges 100 and 300 with a width of 80 start it at 160.
        DrawWindowText((left + right) / 2 - width / 2, top + kPpTitleTop, kTextureFontSize, bright, kTextDarkColour, 0, title);
    }
    // Drawn after the bar, whose edge sits at inset 3, so the inner frames lie over its rim.
    PpFrame(top, left, right, bottom, 2, a, kPpLight);
    PpFrame(top, left, right, bottom, 3, a, kPpDark);
    PpFrame(top, left, right, bottom, 4, a, kPpLight);
}
