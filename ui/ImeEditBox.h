#pragma once
// The game's one text field: names of the game, the city, the company and
// the stations, and the comment. It edits a private copy of the text-input
// target with a caret, a selection, a small context menu (cut, copy, paste)
// and the clipboard, and draws itself over the scene together with the input
// method's composition. The system input method shows its own candidate
// window at the caret.
#include "ui/UiFocus.h"

#include <cstdint>
#include <string>

class CBitmapFont;

class CImeEditBox : public CImeListener {
public:
    // Laid-out lines of the multi-line mode.
    static constexpr int kMaxLines = 4;
    // The most UTF-16 units a paste takes from the clipboard.
    static constexpr int32_t kPasteBufferUnits = 512;

    // Colours of the drawing.
    static constexpr uint32_t kColourBackground = 0xFFDFF3FFu;
    static constexpr uint32_t kColourInk = 0xFF000001u;
    static constexpr uint32_t kColourSelection = 0xFF316AC5u;
    static constexpr uint32_t kColourSelectedText = 0xFFFFFFFEu;
    static constexpr uint32_t kColourMenuBackground = 0xFFFFF7E7u;
    static constexpr uint32_t kColourMenuBar = 0xFF316BC6u;
    static constexpr uint32_t kColourMenuShadow = 0x33000001u;
    static constexpr uint32_t kColourDisabled = 0xFF888888u;

    // Not active, no focus, an empty text in the box (0, 0, 280, 20).
    CImeEditBox();
    ~CImeEditBox() override;

    // Every field back to its value after construction (the text emptied);
    // the active flag stays. Called as the text-input window opens.
    void Reset();
    // Loads the text from g_TextInputTarget: at most g_TextInputMaxChars
    // units (a surrogate pair is never cut in half); max chars follows
    // g_TextInputMaxChars and the caret goes to the end. A null target gives
    // an empty text.
    void SetText();
    // The box's rectangle in screen pixels, inclusive.
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Writes the text back into g_TextInputTarget: at most
    // g_TextInputMaxChars units, never half a surrogate pair, then a 0.
    // Nothing with a null target.
    void Commit() const;
    // Removes the characters between caret and anchor; the caret goes to the
    // smaller end and the anchor is cleared. Equal ends change nothing.
    void DeleteSelection();

    // The per-frame step of the focused box: pointer, context menu, the
    // clipboard shortcuts, the multi-line layout and the caret's blink.
    void Update() override;
    // Codes below 0x80: 13 and 10 end the edit, 8 is Backspace, 1 selects
    // all, 0x20..0x7E are typed; every other code is ignored.
    void OnChar(int32_t code) override;
    // End, Home, the arrows and Delete; Shift extends the selection.
    void OnKeyDown(int32_t virtualKey) override;
    // A typed character as a Unicode code point; one above 0xFFFF goes in as
    // a surrogate pair only when both units fit.
    void OnImeChar(int32_t code) override;
    // Taking the focus: the composition in progress is dropped and the
    // window takes typed text (its previous status is kept in the focus
    // record); the input method learns where the caret is.
    void EnableIme() override;
    // Losing the focus: the status goes into the focus record and the window
    // takes no typed text.
    void DisableIme() override;

    // The box, its text, selection, composition, caret and context menu, in
    // screen pixels. Leaves the box's font current.
    void Draw();

    // Makes font `fontIndex` current (with its slot field set) for one
    // CBitmapFont::FitChars and puts both back afterwards; 0 without the font.
    static int32_t FitCharsWithFont(int fontIndex, const char16_t* text, int32_t start, float width);
    // The caret index under the screen point (x, y).
    int32_t HitTestChar(int32_t x, int32_t y) const;

    // Copies the characters between caret and anchor; false when there is
    // no selection or the clipboard did not take them.
    bool CopySelection();
    // False when the clipboard did not take the text.
    static bool CopyToClipboard(const std::u16string& text);
    // Inserts the clipboard's text at the caret (replacing the selection),
    // leaving out control codes and stopping where max chars is reached.
    void Paste();

    void SetMultiLine(bool multiLine) { m_MultiLine = multiLine ? 1 : 0; }
    void SetFontIndex(int index) { m_FontIndex = index; }
    void SetBlinkTimer(int32_t ms) { m_BlinkTimer = ms; }

    const std::u16string& GetText() const { return m_Text; }
    int32_t GetCaret() const { return m_Caret; }
    int32_t GetAnchor() const { return m_Anchor; }
    int32_t GetMaxChars() const { return m_MaxChars; }
    int32_t GetMenuX() const { return m_MenuX; }
    int32_t GetMenuY() const { return m_MenuY; }
    bool IsMenuOpen() const { return m_MenuX != -1 || m_MenuY != -1; }
    // 0 none, 1 cut, 2 copy, 3 paste.
    uint8_t GetMenuHover() const { return m_MenuHover; }
    int32_t GetBlinkTimer() const { return m_BlinkTimer; }
    int32_t GetLineHeight() const { return m_LineHeight; }
    bool IsMultiLine() const { return m_MultiLine != 0; }
    int GetFontIndex() const { return m_FontIndex; }
    int32_t GetOriginX() const { return m_OriginX; }
    int32_t GetOriginY() const { return m_OriginY; }
    int32_t GetLineCount() const { return m_LineCount; }
    int32_t GetLineLength(int line) const { return line >= 0 && line < kMaxLines ? m_LineLengths[line] : 0; }

private:
    // The five shortcut keys, in the order of m_KeyStates.
    enum ShortcutKey { kKeyC, kKeyX, kKeyV, kKeyInsert, kKeyDelete, kShortcutKeyCount };

    bool IsShiftDown() const;
    bool IsKeyDown(int virtualKey) const;
    bool HasSelection() const { return m_Anchor >= 0; }
    int32_t Length() const { return static_cast<int32_t>(m_Text.size()); }
    // The box's font, or null.
    CBitmapFont* Font() const;
    // Width in whole pixels of the text's units a .. b - 1 (0 when b <= a).
    int32_t Width(int32_t a, int32_t b) const;

    // Unit positions that keep surrogate pairs whole.
    int32_t SnapToCharStart(int32_t position) const;
    int32_t PreviousCharStart(int32_t position) const;
    int32_t NextCharStart(int32_t position) const;

    // The two halves of the selection rule of the keys.
    void ExtendFirstHalf(bool shift);
    void ExtendSecondHalf(bool shift);
    // Inserts the units at the caret when they fit under max chars.
    bool InsertUnits(const char16_t* units, int32_t count);
    // Removes the character (one unit or a pair) starting at `position`.
    void RemoveCharAt(int32_t position);
    void Backspace();
    void SelectAll();
    void MoveUpDown(bool down);
    void Cut();

    // Multi-line layout: the start of line k and the line that holds a
    // position (the first whose end is at or after it; the last laid-out
    // line when none).
    int32_t LineStart(int line) const;
    int LineOf(int32_t position) const;
    void LayOutLines();

    // Update's steps.
    void UpdatePointer(int32_t x, int32_t y, uint8_t pressed, uint8_t held);
    void UpdateMenu(int32_t x, int32_t y, uint8_t pressed, uint8_t released);
    void UpdateShortcuts();

    // Drawing steps.
    void DrawMultiLineText(int32_t lineStep, int32_t* caretX, int32_t* caretLineOffset);
    void DrawMultiLineSelection(int32_t lineStep);
    // The text's units a .. b - 1 at (x, y); a selected run over its fill.
    void DrawRun(int32_t x, int32_t y, int32_t a, int32_t b, uint32_t colour);
    void DrawSelectedRun(int32_t x, int32_t y, int32_t width, int32_t a, int32_t b);
    void DrawComposition(int32_t caretX, int32_t caretLineOffset);
    void DrawMenu();
    // Where the caret stands: the origin for the font's line height, then
    // the caret's offset from it.
    void PlaceOrigin(int32_t lineHeight);
    void LocateCaret(int32_t lineStep, int32_t* caretX, int32_t* caretLineOffset) const;
    int32_t LineStep(int32_t lineHeight) const;
    void TellCaretRect(int32_t caretX, int32_t caretLineOffset, int32_t lineHeight) const;

    const char16_t* m_CutLabel;
    const char16_t* m_CopyLabel;
    const char16_t* m_PasteLabel;
    std::u16string m_Text;
    int32_t m_OriginX = 10;
    int32_t m_OriginY = 10;
    int32_t m_Left = 0;
    int32_t m_Top = 0;
    int32_t m_Right = 280;
    int32_t m_Bottom = 20;
    int32_t m_MaxChars = 14;
    int32_t m_Caret = 0;
    int32_t m_Anchor = -1;
    int32_t m_LineHeight = 20;
    uint8_t m_KeyStates[kShortcutKeyCount] = {};
    int32_t m_MenuX = -1;
    int32_t m_MenuY = -1;
    uint32_t m_ClipboardHasText = 0;
    uint8_t m_MenuHover = 0;
    int32_t m_BlinkTimer = 0;
    uint8_t m_MultiLine = 0;
    int32_t m_CaretLineOffset = 0;
    int32_t m_LineLengths[kMaxLines] = {};
    int32_t m_LineCount = 0;
    int m_FontIndex = 0;
};

// The program's edit box: made and deleted by the game frame; null until then.
extern CImeEditBox* g_pImeEditBox;
// 1 while the left button that was pressed inside the box is held to extend
// the selection.
extern uint8_t g_ImeDragging;
