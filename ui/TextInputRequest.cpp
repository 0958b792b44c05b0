/*
 * Starts and ends the editing of a caller's text buffer in the shared edit box. Opening stores the
 * buffer and its limit in globals and shows the window; once the box has lost the focus, finishing
 * commits the text and hides the window. The buffer must stay valid until then, since only its
 * address is kept.
 */
#include "ui/TextInputRequest.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "ui/GameWindows.h"
#include "ui/ImeEditBox.h"
#include "ui/UiCommands.h"
#include "ui/UiFocus.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

// The bitmap fonts of interface text size 4: the Japanese one, and the one
// of the other languages.
constexpr int kJapaneseBoxFont = 1;
constexpr int kOtherBoxFont = 6;

} // namespace

void OpenTextInputOnPart(char16_t* target, size_t capacityUnits, int32_t maxChars, int32_t fieldPart,
                         bool multiLine)
{
    if (!target || capacityUnits == 0)
        return;
    g_TextInputTarget = target;
    // One unit stays free for the terminator: a 20-unit buffer asked for 30 characters gets 19,
    // and a negative request gets 0.
    g_TextInputMaxChars = static_cast<int32_t>(
        std::clamp<int64_t>(maxChars, 0, static_cast<int64_t>(capacityUnits) - 1));
    ShowGameWindow(kTextInputWindow, 1);
    if (!g_pImeEditBox)
        return;
    g_pImeEditBox->SetMultiLine(multiLine);
    g_pImeEditBox->SetFontIndex(g_LanguageIndex > 0 ? kOtherBoxFont : kJapaneseBoxFont);
    if (fieldPart >= 0 && fieldPart < kUiPartCount) {
        const UiPart& part = g_UiParts[fieldPart];
        g_pImeEditBox->SetRect(part.HitLeft, part.HitTop, part.HitRight, part.HitBottom);
    }
}

bool FinishTextInputWhenFocusLost()
{
    if (g_TimeSpeed.PauseFlags[kPauseFlagTextInput] == 0 || HasImeFocus())
        return false;
    if (g_TextInputTarget && g_pImeEditBox)
        g_pImeEditBox->Commit();
    ShowGameWindow(kTextInputWindow, 0);
    return true;
}
