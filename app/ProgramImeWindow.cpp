/*
 * Fills one ImeWindow record with functions that answer from the platform layer and from two
 * file-wide pointers, the input translator and the host. InstallProgramImeWindow sets the pointers
 * and hands out the record. After RemoveProgramImeWindow the record still exists, but its
 * functions report an empty composition, no key down and an inactive application.
 */
#include "app/ProgramImeWindow.h"

#include "app/GameFrame.h"
#include "platform/PlatInput.h"
#include "platform/PlatInputTranslator.h"
#include "platform/PlatTextInput.h"
#include "ui/ImeWindow.h"

namespace {

PlatInputTranslator* s_ImeInput = nullptr;
const IGameFrameHost* s_ImeHost = nullptr;

void CancelImeComposition()
{
    // The translator keeps its own composition, which GetImeComposition would go on returning if
    // only the platform's were cleared.
    PlatClearComposition();
    if (s_ImeInput)
        s_ImeInput->ClearComposition();
}

ImeComposition GetImeComposition()
{
    ImeComposition c;
    if (!s_ImeInput)
        return c;
    const PlatInputTranslator::Composition& from = s_ImeInput->GetComposition();
    c.Text = from.Text;
    c.Cursor = from.Cursor;
    c.TargetStart = from.SelectionStart;
    c.TargetLength = from.SelectionLength;
    return c;
}

bool SetImeClipboardText(const std::u16string& text) { return PlatSetClipboardText(text); }

bool IsImeKeyDown(int virtualKey)
{
    // The range test must precede the cast: 256 would otherwise wrap to 0 and read another key's
    // state.
    return s_ImeInput && virtualKey >= 0 && virtualKey < 256 &&
           (s_ImeInput->GetKeyState(static_cast<uint8_t>(virtualKey)) & kPlatKeyDown) != 0;
}

bool IsImeAppActive() { return s_ImeHost && s_ImeHost->IsAppActive(); }

ImeWindow MakeImeWindow()
{
    ImeWindow w;
    w.GetOpenStatus = PlatIsTextInputOn;
    w.SetOpenStatus = PlatSetTextInput;
    w.CancelComposition = CancelImeComposition;
    w.GetComposition = GetImeComposition;
    w.SetCaretRect = PlatSetTextInputRect;
    w.HasClipboardText = PlatHasClipboardText;
    w.GetClipboardText = PlatGetClipboardText;
    w.SetClipboardText = SetImeClipboardText;
    w.IsKeyDown = IsImeKeyDown;
    w.IsAppActive = IsImeAppActive;
    return w;
}

const ImeWindow s_ImeWindow = MakeImeWindow();

} // namespace

const ImeWindow* InstallProgramImeWindow(PlatInputTranslator* input, const IGameFrameHost* host)
{
    s_ImeInput = input;
    s_ImeHost = host;
    return &s_ImeWindow;
}

void RemoveProgramImeWindow()
{
    s_ImeInput = nullptr;
    s_ImeHost = nullptr;
}
