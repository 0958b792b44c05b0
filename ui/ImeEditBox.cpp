/*
 * Edits a short UTF-16 text in a box: SetText loads it from the shared g_TextInputTarget buffer
 * and Commit writes it back there. Typed characters and keys come in through OnChar, OnImeChar and
 * OnKeyDown, while Update polls the pointer, the right-click menu and the clipboard shortcuts.
 * They share a caret and an anchor, both counted in UTF-16 units, with the selected text between
 * them and an anchor of -1 for no selection. Keyboard state and clipboard are reached through
 * hooks of the window in the focus record, and each hook is checked before use.
 */
#include "ui/ImeEditBox.h"

#include "core/GameClockState.h"
#include "core/InputState.h"
#include "platform/PlatInput.h"
#include "render/GLib.h"
#include "render/BitmapFont.h"
#include "ui/ImeWindow.h"
#include "ui/UiCommands.h"

#include <algorithm>

CImeEditBox* g_pImeEditBox = nullptr;
// 1 from a left press inside the box until an update finds the pointer inside with the button no
// longer held.
uint8_t g_ImeDragging = 0;

namespace {

// Any of left, right, middle and the two extra buttons.
constexpr uint8_t kImeBoxAnyButton = 0x73;
// The caret's blink period in milliseconds; the caret shows in its second
// half.
constexpr int32_t kImeBoxBlinkPeriod = 1000;
// The multi-line layout leaves this much of the box's width free.
constexpr int32_t kImeBoxLineMargin = 29;

// The two halves of a UTF-16 pair. A high unit followed by a low one is one character, so the code
// below tests both sides of a position before it cuts there.
bool IsImeBoxHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsImeBoxLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether the code point may be typed into the text: no control codes
// (C0, DEL, C1), no surrogate code on its own, nothing past Unicode's range.
bool IsImeBoxCharAccepted(int32_t code)
{
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return false;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code <= 0x10FFFF;
}

// The code point as one UTF-16 unit or a surrogate pair; the unit count.
int32_t EncodeImeBoxChar(int32_t code, char16_t units[2])
{
    // Example: 0x1F600 leaves c = 0xF600; its upper bits 0x3D give 0xD83D and its low ten bits
    // 0x200 give 0xDE00.
    if (code > 0xFFFF) {
        const int32_t c = code - 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (c >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        return 2;
    }
    units[0] = static_cast<char16_t>(code);
    return 1;
}

// Makes `font` current with its slot field set to `slot`, and puts the
// previous current font and slot back when it goes.
class ImeBoxFontScope {
public:
    // The slot is read before it is overwritten, and the current font is saved only when the
    // graphics library exists. A null font makes the whole scope do nothing.
    ImeBoxFontScope(CBitmapFont* font, int slot) : m_Font(font)
    {
        if (!m_Font)
            return;
        m_SavedSlot = m_Font->GetFontSlot();
        m_Font->SetFontSlot(slot);
        if (g_pGLib) {
            m_SavedCurrent = g_pGLib->GetCurrentBitmapFont();
            g_pGLib->SetCurrentBitmapFont(m_Font);
        }
    }
    ~ImeBoxFontScope()
    {
        if (!m_Font)
            return;
        m_Font->SetFontSlot(m_SavedSlot);
        if (g_pGLib)
            g_pGLib->SetCurrentBitmapFont(m_SavedCurrent);
    }
    // A copy would restore the font and slot a second time, so copying is ruled out.
    ImeBoxFontScope(const ImeBoxFontScope&) = delete;
    ImeBoxFontScope& operator=(const ImeBoxFontScope&) = delete;

private:
    CBitmapFont* m_Font;
    CBitmapFont* m_SavedCurrent = nullptr;
    int32_t m_SavedSlot = 0;
};

} // namespace

CImeEditBox::CImeEditBox() : m_CutLabel(u"切り取り"), m_CopyLabel(u"コピー"), m_PasteLabel(u"貼り付け") {}

CImeEditBox::~CImeEditBox() = default;

// Puts the box back to an empty single line with no selection and the menu closed (both menu
// coordinates -1). The limit of 14 units set here holds only until SetText replaces it.
void CImeEditBox::Reset()
{
    m_Text.clear();
    m_OriginX = 10;
    m_OriginY = 10;
    m_Left = 0;
    m_Top = 0;
    m_Right = 280;
    m_Bottom = 20;
    m_MaxChars = 14;
    m_Caret = 0;
    m_Anchor = -1;
    m_LineHeight = 20;
    std::fill(std::begin(m_KeyStates), std::end(m_KeyStates), uint8_t{0});
    m_MenuX = -1;
    m_MenuY = -1;
    m_ClipboardHasText = 0;
    m_MenuHover = 0;
    m_BlinkTimer = 0;
    m_MultiLine = 0;
    m_CaretLineOffset = 0;
    std::fill(std::begin(m_LineLengths), std::end(m_LineLengths), 0);
    m_LineCount = 0;
    m_FontIndex = 0;
}

// Loads the text to edit and puts the caret at its end. A null target gives an empty text, and a
// negative limit counts as 0.
void CImeEditBox::SetText()
{
    m_Text.clear();
    m_MaxChars = std::max(g_TextInputMaxChars, 0);
    const char16_t* target = g_TextInputTarget;
    int32_t n = 0;
    if (target) {
        // The target holds max chars + 1 units: nothing past them is read.
        while (n < m_MaxChars && target[n])
            ++n;
        // When the limit falls inside a pair, the whole pair is left out: with a limit of 5 and a
        // pair in units 4 and 5, n drops to 4. Reading target[n] is within the buffer because it
        // has one unit more than the limit.
        if (n > 0 && n == m_MaxChars && IsImeBoxHighSurrogate(target[n - 1]) && IsImeBoxLowSurrogate(target[n]))
            --n;
        m_Text.assign(target, static_cast<size_t>(n));
    }
    m_Caret = n;
}

void CImeEditBox::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
}

// Writes the text back with a closing zero, so the target needs room for g_TextInputMaxChars + 1
// units. A text over the limit is shortened, again without splitting a pair.
void CImeEditBox::Commit() const
{
    char16_t* target = g_TextInputTarget;
    const int32_t maxChars = g_TextInputMaxChars;
    if (!target || maxChars < 0)
        return;
    int32_t n = std::min(Length(), maxChars);
    if (n > 0 && n < Length() && IsImeBoxHighSurrogate(m_Text[n - 1]) && IsImeBoxLowSurrogate(m_Text[n]))
        --n;
    std::copy(m_Text.begin(), m_Text.begin() + n, target);
    target[n] = 0;
}

// Removes the units between caret and anchor, whichever comes first, and leaves the caret at the
// lower end. With caret 7 and anchor 3, units 3..6 go and the caret becomes 3. Both are first
// limited to the text's length, so a stale position cannot reach past the end.
void CImeEditBox::DeleteSelection()
{
    if (m_Anchor < 0)
        return;
    const int32_t caret = std::min(m_Caret, Length());
    const int32_t anchor = std::min(m_Anchor, Length());
    if (caret < anchor) {
        m_Text.erase(static_cast<size_t>(caret), static_cast<size_t>(anchor - caret));
        m_Caret = caret;
        m_Anchor = -1;
    } else if (caret > anchor) {
        m_Text.erase(static_cast<size_t>(anchor), static_cast<size_t>(caret - anchor));
        m_Caret = anchor;
        m_Anchor = -1;
    }
}

// Without a focused window or its hook every key reads as up, so Shift and Control combinations
// simply do not happen.
bool CImeEditBox::IsKeyDown(int virtualKey) const
{
    const ImeWindow* window = GetImeFocus().Window;
    return window && window->IsKeyDown && window->IsKeyDown(virtualKey);
}

bool CImeEditBox::IsShiftDown() const { return IsKeyDown(kVkShift); }

CBitmapFont* CImeEditBox::Font() const { return g_pGLib ? g_pGLib->GetBitmapFont(m_FontIndex) : nullptr; }

// The drawn width of units a up to but not including b. It is 0 for an empty range or when no font
// is available.
int32_t CImeEditBox::Width(int32_t a, int32_t b) const
{
    a = std::max(a, 0);
    b = std::min(b, Length());
    CBitmapFont* font = Font();
    if (!font || b <= a)
        return 0;
    const ImeBoxFontScope scope(font, m_FontIndex);
    return static_cast<int32_t>(font->MeasureString(m_Text.c_str() + a, b - a));
}

// Limits the position to the text and moves it off the middle of a pair to the pair's start. The
// two ends of the text need no test, as no pair can straddle them.
int32_t CImeEditBox::SnapToCharStart(int32_t position) const
{
    position = std::clamp(position, 0, Length());
    if (position > 0 && position < Length() && IsImeBoxHighSurrogate(m_Text[position - 1]) &&
        IsImeBoxLowSurrogate(m_Text[position]))
        --position;
    return position;
}

// Steps back one unit and then snaps, so a pair counts as one step: with a pair in units 3 and 4,
// position 5 goes to 4 and then to 3.
int32_t CImeEditBox::PreviousCharStart(int32_t position) const
{
    if (position <= 0)
        return 0;
    return SnapToCharStart(std::min(position, Length()) - 1);
}

// Steps over a whole pair: with one in units 3 and 4, position 3 goes to 5. At or past the end the
// result is the text's length.
int32_t CImeEditBox::NextCharStart(int32_t position) const
{
    if (position >= Length())
        return Length();
    int32_t next = position + 1;
    if (next < Length() && IsImeBoxHighSurrogate(m_Text[position]) && IsImeBoxLowSurrogate(m_Text[next]))
        ++next;
    return next;
}

// Call this before the caret moves: with Shift down it pins the anchor at the old caret, unless a
// selection has already begun. Called afterwards, it would pin the new position and select
// nothing.
void CImeEditBox::ExtendFirstHalf(bool shift)
{
    if (shift && m_Anchor < 0)
        m_Anchor = m_Caret;
}

// Call this after the caret has moved: without Shift the move ends the selection.
void CImeEditBox::ExtendSecondHalf(bool shift)
{
    if (!shift)
        m_Anchor = -1;
}

// Inserts all the units or none. The limit counts units, not characters, so with a limit of 14 and
// 13 units in the text a pair is refused.
bool CImeEditBox::InsertUnits(const char16_t* units, int32_t count)
{
    if (Length() + count > m_MaxChars)
        return false;
    m_Caret = SnapToCharStart(m_Caret);
    m_Text.insert(static_cast<size_t>(m_Caret), units, static_cast<size_t>(count));
    m_Caret += count;
    return true;
}

// Removes the character that starts at the position, both units if it is a pair. At the text's end
// the next start equals the position and nothing is removed.
void CImeEditBox::RemoveCharAt(int32_t position)
{
    const int32_t next = NextCharStart(position);
    if (next > position)
        m_Text.erase(static_cast<size_t>(position), static_cast<size_t>(next - position));
}

// Takes typed control codes and ASCII: Enter (13 or 10) ends the edit, 8 is Backspace, and 1
// (Ctrl+A) selects everything. Printable codes go on to OnImeChar, which does the inserting.
void CImeEditBox::OnChar(int32_t code)
{
    switch (code) {
    case 13:
    case 10:
        KillFocus();
        return;
    case 8:
        Backspace();
        return;
    case 1:
        SelectAll();
        return;
    default:
        // The printable ASCII characters; other control codes, DEL among
        // them, are no characters of a name.
        if (code >= 0x20 && code <= 0x7E)
            OnImeChar(code);
        return;
    }
}

void CImeEditBox::Backspace()
{
    if (m_Text.empty())
        return;
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    if (m_Caret > 0) {
        // The caret moves back first, because RemoveCharAt deletes forward from the position it is
        // given.
        m_Caret = PreviousCharStart(m_Caret);
        RemoveCharAt(m_Caret);
    }
}

void CImeEditBox::SelectAll()
{
    m_Anchor = 0;
    m_Caret = Length();
}

// Typing replaces the selection. It is deleted before the length test, so a full box still accepts
// a character in place of selected text.
void CImeEditBox::OnImeChar(int32_t code)
{
    if (HasSelection())
        DeleteSelection();
    if (!IsShiftDown())
        m_Anchor = -1;
    if (Length() >= m_MaxChars || !IsImeBoxCharAccepted(code))
        return;
    char16_t units[2];
    const int32_t count = EncodeImeBoxChar(code, units);
    InsertUnits(units, count);
}

// Moves the caret or deletes forward. The movement keys wrap the caret change in ExtendFirstHalf
// and ExtendSecondHalf, so Shift extends the selection and a plain move drops it.
void CImeEditBox::OnKeyDown(int32_t virtualKey)
{
    const bool shift = IsShiftDown();
    switch (virtualKey) {
    case kVkEnd:
        ExtendFirstHalf(shift);
        m_Caret = Length();
        ExtendSecondHalf(shift);
        break;
    case kVkHome:
        ExtendFirstHalf(shift);
        m_Caret = 0;
        ExtendSecondHalf(shift);
        break;
    case kVkLeft:
        // At the start of the text nothing moves, yet a press without Shift still clears the
        // selection below.
        if (m_Caret > 0) {
            ExtendFirstHalf(shift);
            m_Caret = PreviousCharStart(m_Caret);
        }
        ExtendSecondHalf(shift);
        break;
    case kVkRight:
        if (m_Caret < Length()) {
            ExtendFirstHalf(shift);
            m_Caret = NextCharStart(m_Caret);
        }
        ExtendSecondHalf(shift);
        break;
    case kVkUp:
    case kVkDown:
        if (m_MultiLine)
            MoveUpDown(virtualKey == kVkDown);
        break;
    case kVkDelete:
        if (m_Text.empty())
            break;
        if (HasSelection()) {
            // Shift+Delete is the cut shortcut: the selection goes to the
            // clipboard before it goes from the text.
            if (shift && !IsKeyDown(kVkControl))
                Cut();
            else
                DeleteSelection();
        } else if (m_Caret < Length()) {
            RemoveCharAt(m_Caret);
        }
        break;
    default:
        break;
    }
}

// Adds up the lengths of the lines before this one, so it is right only as of the last
// LayOutLines.
int32_t CImeEditBox::LineStart(int line) const
{
    int32_t start = 0;
    for (int k = 0; k < line && k < kMaxLines; ++k)
        start += m_LineLengths[k];
    return start;
}

int CImeEditBox::LineOf(int32_t position) const
{
    for (int k = 0; k < m_LineCount; ++k)
        if (LineStart(k) + m_LineLengths[k] >= position)
            return k;
    return std::max(m_LineCount - 1, 0);
}

void CImeEditBox::MoveUpDown(bool down)
{
    const bool shift = IsShiftDown();
    if ((!down && m_Caret == 0) || (down && m_Caret >= Length())) {
        ExtendSecondHalf(shift);
        return;
    }
    ExtendFirstHalf(shift);
    const int line = LineOf(m_Caret);
    // On the first line Up goes to the start, on the last Down to the end;
    // the selection stays as it is.
    if (!down && line == 0) {
        m_Caret = 0;
        return;
    }
    if (down && line >= kMaxLines - 1) {
        m_Caret = Length();
        return;
    }
    // The same distance from the start of the line above or below.
    const int other = down ? line + 1 : line - 1;
    // The fit measures from the start of the whole text, so the width of everything before the
    // other line is added. With equal glyph widths and a first line of 10 units, Down from unit 4
    // looks for the width of 4 + 10 units and lands on 14.
    const int32_t x = Width(LineStart(line), m_Caret) + Width(0, LineStart(other));
    m_Caret = SnapToCharStart(FitCharsWithFont(m_FontIndex, m_Text.c_str(), -1, static_cast<float>(x)));
    ExtendSecondHalf(shift);
}

// Asks the font how many units of the text fit into the width, with the font made current for the
// call. Without a font or a text the answer is 0.
int32_t CImeEditBox::FitCharsWithFont(int fontIndex, const char16_t* text, int32_t start, float width)
{
    CBitmapFont* font = g_pGLib ? g_pGLib->GetBitmapFont(fontIndex) : nullptr;
    if (!font || !text)
        return 0;
    const ImeBoxFontScope scope(font, fontIndex);
    return font->FitChars(text, start, width);
}

// Turns a screen point into a caret position. Points left of the text give 0, and points below the
// last line give the end of the text.
int32_t CImeEditBox::HitTestChar(int32_t x, int32_t y) const
{
    int32_t dx = x - m_OriginX;
    if (dx < 0 || m_Text.empty())
        return 0;
    if (m_MultiLine) {
        // The box's height in four equal bands, one a line.
        const float band = static_cast<float>(m_Bottom - m_Top) * 0.25f;
        const int line = band > 0.0f ? static_cast<int>(static_cast<float>(y - m_OriginY) / band) : 0;
        if (line >= m_LineCount)
            return Length();
        // As in MoveUpDown, the earlier lines' width is added because the fit starts at the
        // beginning of the text.
        if (line > 0)
            dx += Width(0, LineStart(line));
    }
    return SnapToCharStart(FitCharsWithFont(m_FontIndex, m_Text.c_str(), -1, static_cast<float>(dx)));
}

// One frame of the box: pointer first, then menu, shortcuts, line layout and caret blink. It stops
// early while the program is inactive or once a press outside has ended the edit.
void CImeEditBox::Update()
{
    const ImeWindow* window = GetImeFocus().Window;
    // A window without this hook counts as active.
    if (window && window->IsAppActive && !window->IsAppActive()) {
        m_BlinkTimer = 0;
        return;
    }

    const CInputState* input = g_pInputState;
    if (input) {
        const int32_t x = input->CursorX;
        const int32_t y = input->CursorY;
        const bool inside = x >= m_Left && x <= m_Right && y >= m_Top && y <= m_Bottom;
        if (inside) {
            // UpdatePointer runs before the menu test below, so a right press opens the menu and
            // UpdateMenu sees it in the same frame.
            UpdatePointer(x, y, input->Pressed, input->ButtonsHeld);
        } else if (!IsMenuOpen() && (input->Pressed & kImeBoxAnyButton)) {
            // A press outside the box ends the edit.
            KillFocus();
            return;
        }
        if (IsMenuOpen())
            UpdateMenu(x, y, input->Pressed, input->Released);
    }

    // The shortcuts may change the text, so the lines are laid out after them.
    UpdateShortcuts();
    if (m_MultiLine)
        LayOutLines();

    m_BlinkTimer += g_FrameDeltaMs;
    if (m_BlinkTimer > kImeBoxBlinkPeriod)
        m_BlinkTimer = 0;
}

// Handles the pointer inside the box: a right press opens the menu, a left press places the caret,
// and holding the left button extends the selection.
void CImeEditBox::UpdatePointer(int32_t x, int32_t y, uint8_t pressed, uint8_t held)
{
    if (pressed & kInputRight) {
        m_MenuX = x;
        m_MenuY = y;
        const ImeWindow* window = GetImeFocus().Window;
        // The clipboard is asked once, as the menu opens; the answer decides whether the paste row
        // can be chosen. Paste asks again for itself.
        m_ClipboardHasText = window && window->HasClipboardText && window->HasClipboardText() ? 1 : 0;
    } else if (IsMenuOpen()) {
        // The menu takes the pointer.
    } else if (pressed & kInputLeft) {
        const bool shift = IsShiftDown();
        // A Shift click selects from the old caret: with the caret at 2, a click at 7 gives anchor
        // 2 and caret 7.
        if (shift && m_Anchor < 0)
            m_Anchor = m_Caret;
        if (!shift)
            m_Anchor = -1;
        m_Caret = HitTestChar(x, y);
        if (m_Caret == m_Anchor)
            m_Anchor = -1;
        g_ImeDragging = 1;
    } else if (g_ImeDragging == 1 && (held & kInputLeft)) {
        const int32_t p = HitTestChar(x, y);
        // The first drag step pins the anchor where the press put the caret. Dragging back onto
        // the anchor clears it, so no empty selection remains, and the next step away pins the
        // same spot again.
        if (m_Anchor < 0)
            m_Anchor = m_Caret;
        if (p == m_Anchor)
            m_Anchor = -1;
        m_Caret = p;
    } else {
        g_ImeDragging = 0;
    }
}

// The menu is a block 4 line heights wide and 3 high with its top-left corner at the opening
// click; its rows are cut, copy and paste. Cut and copy need a selection, paste needs clipboard
// text, and a row acts when the left button is released over it.
void CImeEditBox::UpdateMenu(int32_t x, int32_t y, uint8_t pressed, uint8_t released)
{
    m_MenuHover = 0;
    const int32_t h = m_LineHeight;
    const bool onMenu = x >= m_MenuX && x <= m_MenuX + 4 * h && y >= m_MenuY && y <= m_MenuY + 3 * h;
    if (!onMenu) {
        // A press beside the menu closes it without choosing anything.
        if (pressed & kImeBoxAnyButton)
            m_MenuX = m_MenuY = -1;
        return;
    }
    // Where the menu opened nothing is highlighted, so that the release of
    // the opening click chooses nothing.
    if (x == m_MenuX && y == m_MenuY)
        return;
    // Each row includes its lower edge: with a line height of 20, offsets 0..20 are cut, 21..40
    // copy and 41..60 paste.
    if (y <= m_MenuY + h) {
        if (HasSelection())
            m_MenuHover = 1;
    } else if (y <= m_MenuY + 2 * h) {
        if (HasSelection())
            m_MenuHover = 2;
    } else if (m_ClipboardHasText) {
        m_MenuHover = 3;
    }
    if (m_MenuHover == 0 || !(released & kInputLeft))
        return;
    switch (m_MenuHover) {
    case 1:
        Cut();
        break;
    case 2:
        CopySelection();
        break;
    default:
        Paste();
        break;
    }
    m_MenuHover = 0;
    m_MenuX = m_MenuY = -1;
}

// Finds clipboard shortcuts by polling the keys. Control is tested before Shift, and at most one
// shortcut acts per call.
void CImeEditBox::UpdateShortcuts()
{
    // The order must match the kKeyC, kKeyX, kKeyV, kKeyInsert and kKeyDelete indices used below.
    static constexpr int kKeys[kShortcutKeyCount] = {'C', 'X', 'V', kVkInsert, kVkDelete};
    for (int i = 0; i < kShortcutKeyCount; ++i) {
        // 0 is up, 1 newly pressed and 2 held. The states advance even without Control or Shift,
        // so a key already held when Control goes down does not fire.
        if (IsKeyDown(kKeys[i]))
            m_KeyStates[i] = m_KeyStates[i] == 0 ? 1 : 2;
        else
            m_KeyStates[i] = 0;
    }
    // State 1 is the first frame of a press: a held key acts once.
    if (IsKeyDown(kVkControl)) {
        if (m_KeyStates[kKeyX] == 1) {
            if (HasSelection())
                Cut();
        } else if (m_KeyStates[kKeyC] == 1) {
            if (HasSelection())
                CopySelection();
        } else if (m_KeyStates[kKeyV] == 1) {
            Paste();
        }
    } else if (IsShiftDown()) {
        if (m_KeyStates[kKeyInsert] == 1) {
            Paste();
        } else if (m_KeyStates[kKeyDelete] == 1) {
            if (HasSelection())
                Cut();
        }
    }
}

// Splits the text into at most kMaxLines lines by width alone, without regard to words. Text
// beyond the last line gets no line of its own.
void CImeEditBox::LayOutLines()
{
    m_LineCount = 0;
    std::fill(std::begin(m_LineLengths), std::end(m_LineLengths), 0);
    const int32_t width = m_Right - m_Left - kImeBoxLineMargin;
    const int32_t length = Length();
    int32_t position = 0;
    for (int k = 0; k < kMaxLines && position < length; ++k) {
        int32_t n = FitCharsWithFont(m_FontIndex, m_Text.c_str() + position, 0, static_cast<float>(width));
        // Every line takes at least one character and none runs past the
        // text's end.
        n = std::clamp(n, 1, length - position);
        const int32_t end = position + n;
        // A break inside a pair moves back one unit. When the line holds only the pair's first
        // half it moves forward instead, since a length of 0 would make no progress.
        if (end < length && IsImeBoxHighSurrogate(m_Text[end - 1]) && IsImeBoxLowSurrogate(m_Text[end]))
            n = n > 1 ? n - 1 : n + 1;
        m_LineLengths[k] = n;
        ++m_LineCount;
        position += n;
    }
}

bool CImeEditBox::CopySelection()
{
    if (!HasSelection())
        return false;
    // The caret may lie on either side of the anchor, so the two are put in order and limited to
    // the text first.
    const int32_t a = std::min(std::min(m_Caret, m_Anchor), Length());
    const int32_t b = std::min(std::max(m_Caret, m_Anchor), Length());
    // An empty selection leaves the clipboard alone.
    if (b <= a)
        return false;
    return CopyToClipboard(m_Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

bool CImeEditBox::CopyToClipboard(const std::u16string& text)
{
    const ImeWindow* window = GetImeFocus().Window;
    return window && window->SetClipboardText && window->SetClipboardText(text);
}

// The text is deleted only after the clipboard has taken it, so a failed copy loses nothing.
void CImeEditBox::Cut()
{
    if (CopySelection())
        DeleteSelection();
}

// Inserts the clipboard text at the caret in place of any selection, one character at a time under
// the same rules as typing.
void CImeEditBox::Paste()
{
    const ImeWindow* window = GetImeFocus().Window;
    if (!window || !window->HasClipboardText || !window->GetClipboardText || !window->HasClipboardText())
        return;
    std::u16string clip = window->GetClipboardText();
    if (clip.empty())
        return;
    // A clipboard text longer than the paste buffer is cut (a pair whole).
    size_t n = std::min(clip.size(), static_cast<size_t>(kPasteBufferUnits - 1));
    if (n < clip.size() && IsImeBoxHighSurrogate(clip[n - 1]) && IsImeBoxLowSurrogate(clip[n]))
        --n;
    clip.resize(n);

    if (HasSelection())
        DeleteSelection();
    for (size_t i = 0; i < clip.size();) {
        int32_t code = clip[i];
        size_t used = 1;
        if (IsImeBoxHighSurrogate(clip[i]) && i + 1 < clip.size() && IsImeBoxLowSurrogate(clip[i + 1])) {
            // The reverse of EncodeImeBoxChar: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (clip[i + 1] - 0xDC00);
            used = 2;
        }
        i += used;
        // Refused characters are skipped, not fatal: a text with a line break between "ab" and
        // "cd" is pasted as "abcd".
        if (!IsImeBoxCharAccepted(code))
            continue;
        char16_t units[2];
        const int32_t count = EncodeImeBoxChar(code, units);
        // The first character that does not fit ends the paste; those already inserted stay.
        if (!InsertUnits(units, count))
            break;
    }
}

// Starts text input: drops any unfinished composition, opens the input method and reports where
// the caret is.
void CImeEditBox::EnableIme()
{
    ImeFocusRecord& record = GetImeFocus();
    if (record.Window && record.Window->CancelComposition)
        record.Window->CancelComposition();
    // The status is saved before it is forced open, or the earlier value would be lost.
    record.SavedOpenStatus = GetImeOpenStatus(record) ? 1 : 0;
    // The window takes typed text only while the status is open; the input
    // method keeps its own conversion mode.
    SetImeOpenStatus(record, true);

    CBitmapFont* font = Font();
    // Without a font the line height stands in for the cell width.
    const int32_t h = font ? static_cast<int32_t>(font->GetCellWidth()) : m_LineHeight;
    PlaceOrigin(h);
    int32_t caretX = 0;
    int32_t caretLineOffset = 0;
    LocateCaret(LineStep(h), &caretX, &caretLineOffset);
    TellCaretRect(caretX, caretLineOffset, h);
}

// Ends text input: records the present open status in the focus record, then closes the input
// method. The record must be written first, as closing changes the status.
void CImeEditBox::DisableIme()
{
    ImeFocusRecord& record = GetImeFocus();
    record.SavedOpenStatus = GetImeOpenStatus(record) ? 1 : 0;
    SetImeOpenStatus(record, false);
}
