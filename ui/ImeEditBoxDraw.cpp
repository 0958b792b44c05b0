// The edit box's drawing: frame, text, selection, the input method's
// composition, the caret and the context menu, in screen pixels.
#include "ui/ImeEditBox.h"

#include "core/GameOptions.h"
#include "render/GLib.h"
#include "render/BitmapFont.h"
#include "ui/ImeWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The caret shows while the blink timer is above this.
constexpr int32_t kImeBoxCaretShownAfter = 500;

// A character above 0xFFFF is two units, a high one followed by a low one, for example D83D DE00.
// The composition drawing tests both so that it measures, underlines and steps over a pair as one
// character.
bool IsImeDrawHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsImeDrawLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Fills only rectangles that cover a pixel.
void FillImeBoxRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    if (width > 0 && height > 0)
        g_pGLib->FillRect(x, y, width, height, colour);
}

// Width in whole pixels of the first `count` units of the text in the
// current font (0 for none).
int32_t ImeDrawPrefixWidth(CBitmapFont* font, const std::u16string& text, int32_t count)
{
    if (count <= 0 || text.empty())
        return 0;
    // A count past the end is cut to the text's size, so the measuring never reads beyond the
    // string.
    const int32_t n = std::min(count, static_cast<int32_t>(text.size()));
    return static_cast<int32_t>(font->MeasureString(text.c_str(), n));
}

} // namespace

void CImeEditBox::PlaceOrigin(int32_t lineHeight)
{
    if (m_MultiLine) {
        m_OriginX = m_Left + 5;
        m_OriginY = g_LanguageIndex == 0 ? m_Top + 3 : m_Top;
    } else {
        m_OriginX = m_Left + 8;
        // The single line sits on the bottom edge, but a font taller than the box starts at its
        // top instead. With top 0 and bottom 20, a line height of 16 gives y = 4, and 24 gives
        // max(-4, 0) = 0.
        m_OriginY = std::max(m_Bottom - lineHeight, m_Top);
    }
}

int32_t CImeEditBox::LineStep(int32_t lineHeight) const
{
    // A line height of 20 gives a step of 23 for language 0 and 14 for the others.
    return g_LanguageIndex == 0 ? lineHeight + 3 : lineHeight - 6;
}

void CImeEditBox::LocateCaret(int32_t lineStep, int32_t* caretX, int32_t* caretLineOffset) const
{
    *caretX = 0;
    *caretLineOffset = 0;
    if (!m_MultiLine) {
        *caretX = Width(0, m_Caret);
        return;
    }
    if (m_Caret > 0) {
        const int line = LineOf(m_Caret);
        *caretLineOffset = line * lineStep;
        *caretX = Width(LineStart(line), m_Caret);
    }
}

void CImeEditBox::TellCaretRect(int32_t caretX, int32_t caretLineOffset, int32_t lineHeight) const
{
    const ImeWindow* window = GetImeFocus().Window;
    if (window && window->SetCaretRect)
        window->SetCaretRect(m_OriginX + caretX, m_OriginY + caretLineOffset, 1, lineHeight);
}

void CImeEditBox::Draw()
{
    if (!g_pGLib)
        return;
    CBitmapFont* font = Font();
    if (!font)
        return;
    // The box's font stays current afterwards: the keys measure with it.
    g_pGLib->SetCurrentBitmapFont(font);
    font->SetScale(1.0f, 1.0f);
    font->SetFontSlot(m_FontIndex);
    const int32_t h = static_cast<int32_t>(font->GetFullAdvance());
    // This must be stored before the drawing steps below: the selection, the composition and the
    // menu all take their heights from it.
    m_LineHeight = h;
    m_CaretLineOffset = 0;
    int32_t caretX = 0;

    PlaceOrigin(h);
    g_pGLib->FillRect(m_Left, m_Top, m_Right - m_Left, m_Bottom - m_Top, kColourBackground);
    // The frame's rectangle starts one pixel up and left and is two pixels larger each way, so it
    // surrounds the fill: a 280 by 20 box gets 282 by 22.
    g_pGLib->FrameRect(m_Left - 1, m_Top - 1, m_Right - m_Left + 2, m_Bottom - m_Top + 2, kColourInk);

    if (m_MultiLine) {
        const int32_t lineStep = LineStep(h);
        DrawMultiLineText(lineStep, &caretX, &m_CaretLineOffset);
        DrawMultiLineSelection(lineStep);
    } else {
        g_pGLib->DrawText(m_OriginX, m_OriginY, m_Text.c_str(), kColourInk);
        caretX = Width(0, m_Caret);
        if (HasSelection()) {
            const int32_t length = Length();
            // Both ends are held to the text's length because DrawRun takes a substring, which
            // throws when its start lies past the end.
            const int32_t anchor = std::min(m_Anchor, length);
            const int32_t caret = std::min(m_Caret, length);
            const int32_t anchorX = Width(0, anchor);
            // The width is the difference of two widths measured from the text's start, so the
            // highlight ends exactly where the caret stands. If the anchor is at 14 pixels and the
            // caret at 35, the fill is 21 wide and starts at 14.
            const int32_t w = std::abs(caretX - anchorX);
            if (caret < anchor)
                DrawSelectedRun(m_OriginX + caretX, m_OriginY, w, caret, anchor);
            else if (caret > anchor)
                DrawSelectedRun(m_OriginX + anchorX, m_OriginY, w, anchor, caret);
        }
    }

    // The composition has to follow the text, because it paints over what stands after the caret;
    // the menu comes last so that it lies on top of both.
    DrawComposition(caretX, m_CaretLineOffset);
    DrawMenu();
}

void CImeEditBox::DrawMultiLineText(int32_t lineStep, int32_t* caretX, int32_t* caretLineOffset)
{
    const int32_t length = Length();
    for (int k = 0; k < m_LineCount; ++k) {
        const int32_t start = LineStart(k);
        if (start >= length)
            break;
        // The lengths come from the stored layout, so the end is limited in case the text is now
        // shorter than the layout says.
        const int32_t end = std::min(start + m_LineLengths[k], length);
        DrawRun(m_OriginX, m_OriginY + k * lineStep, start, end, kColourInk);
    }
    LocateCaret(lineStep, caretX, caretLineOffset);
}

void CImeEditBox::DrawMultiLineSelection(int32_t lineStep)
{
    if (!HasSelection() || m_Anchor == m_Caret)
        return;
    const int32_t length = Length();
    const int32_t a = std::min(std::min(m_Caret, m_Anchor), length);
    const int32_t b = std::min(std::max(m_Caret, m_Anchor), length);
    // From a on its line, over the whole of every line b lies beyond, and
    // to b on the line that holds it.
    for (int k = LineOf(a); k < m_LineCount; ++k) {
        const int32_t start = LineStart(k);
        const int32_t end = std::min(start + m_LineLengths[k], length);
        const int32_t from = std::max(a, start);
        const int32_t to = std::min(b, end);
        if (to > from)
            DrawSelectedRun(m_OriginX + Width(start, from), m_OriginY + k * lineStep, Width(from, to), from, to);
        if (b <= end)
            break;
    }
}

void CImeEditBox::DrawRun(int32_t x, int32_t y, int32_t a, int32_t b, uint32_t colour)
{
    // Without this test a negative length would turn into a huge unsigned one and select the rest
    // of the text.
    if (b <= a)
        return;
    // DrawText gets no length, so the run is copied into a string that ends where the run does.
    const std::u16string run = m_Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    g_pGLib->DrawText(x, y, run.c_str(), colour);
}

void CImeEditBox::DrawSelectedRun(int32_t x, int32_t y, int32_t width, int32_t a, int32_t b)
{
    // The fill hides the ink text already drawn here, and the same units are then drawn again in
    // the selected colour.
    FillImeBoxRect(x, y, width, m_LineHeight, kColourSelection);
    DrawRun(x, y, a, b, kColourSelectedText);
}

void CImeEditBox::DrawComposition(int32_t caretX, int32_t caretLineOffset)
{
    const int32_t h = m_LineHeight;
    const bool caretShown = m_BlinkTimer > kImeBoxCaretShownAfter;
    const ImeWindow* window = GetImeFocus().Window;
    ImeComposition composition;
    if (window && window->GetComposition)
        composition = window->GetComposition();
    const std::u16string& text = composition.Text;
    if (text.empty()) {
        if (caretShown)
            FillImeBoxRect(m_OriginX + caretX, m_OriginY + caretLineOffset, 1, h, kColourInk);
        // The input method is told the position even while the blink hides the caret.
        TellCaretRect(caretX, caretLineOffset, h);
        return;
    }

    // Draw has made the box's font current, with its scale and slot set; these measurements depend
    // on that.
    CBitmapFont* font = g_pGLib->GetCurrentBitmapFont();
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t totalWidth = ImeDrawPrefixWidth(font, text, length);
    // The composition covers the text after the caret.
    const int32_t bx = m_OriginX + caretX;
    const int32_t by = m_OriginY + caretLineOffset;
    FillImeBoxRect(bx, by, totalWidth, h, kColourBackground);

    // Clause underlines, a character at a time: dotted under the input not
    // yet converted, two pixels under the clause being converted, with a
    // pixel's gap where the clause begins.
    const int32_t targetEnd = composition.TargetStart + composition.TargetLength;
    // Starting at 0 gives a converted clause at the very beginning of the composition its gap too.
    int previous = 0;
    int32_t targetX = 0;
    bool targetSeen = false;
    for (int32_t i = 0; i < length;) {
        const int32_t units =
            IsImeDrawHighSurrogate(text[i]) && i + 1 < length && IsImeDrawLowSurrogate(text[i + 1]) ? 2 : 1;
        const int32_t xi = bx + ImeDrawPrefixWidth(font, text, i);
        const int32_t r = bx + ImeDrawPrefixWidth(font, text, i + units) - xi;
        const bool inTarget = composition.TargetLength > 0 && i >= composition.TargetStart && i < targetEnd;
        const int attribute = inTarget ? 1 : 0;
        const int32_t d = attribute != previous ? 1 : 0;
        if (inTarget) {
            FillImeBoxRect(xi + d, by + h - 2, r - d, 2, kColourInk);
            if (!targetSeen) {
                // Kept relative to the origin, since TellCaretRect adds the origin itself.
                targetX = caretX + (xi - bx);
                targetSeen = true;
            }
        } else {
            // Two dashes a half line height; a full-width character has two
            // halves.
            const int halves = 4 * r > 3 * h ? 2 : 1;
            // At h = 20, a character 16 wide counts as two halves (64 > 60) and one 15 wide as a
            // single half. Each half has 3-pixel dashes at offsets 1 and 6, and the second half
            // starts 10 further right. Below h = 6 the dashes have no width and are not drawn.
            for (int half = 0; half < halves; ++half) {
                const int32_t x = xi + half * (h / 2);
                FillImeBoxRect(x + h / 12, by + h - 1, h / 6, 1, kColourInk);
                FillImeBoxRect(x + h / 3, by + h - 1, h / 6, 1, kColourInk);
            }
        }
        previous = attribute;
        i += units;
    }

    g_pGLib->DrawText(bx, by, text.c_str(), kColourInk);

    // The composition's own cursor, two pixels wide.
    int32_t cursor = composition.Cursor;
    // A cursor outside the composition is shown at its end; one between the units of a pair moves
    // in front of the pair.
    int32_t cursorX = totalWidth;
    if (cursor >= 0 && cursor <= length) {
        if (cursor > 0 && cursor < length && IsImeDrawHighSurrogate(text[cursor - 1]) &&
            IsImeDrawLowSurrogate(text[cursor]))
            --cursor;
        cursorX = ImeDrawPrefixWidth(font, text, cursor);
    }
    if (caretShown)
        FillImeBoxRect(bx + cursorX, by, 2, h, kColourInk);

    // The input method's candidate window opens under the clause being
    // converted.
    TellCaretRect(targetSeen ? targetX : caretX, caretLineOffset, h);
}

void CImeEditBox::DrawMenu()
{
    if (!IsMenuOpen())
        return;
    const int32_t h = m_LineHeight;
    const int32_t x = m_MenuX;
    const int32_t y = m_MenuY;
    // At h = 20 the shadow ends at x + 84 and the panel, drawn over it, at x + 82, so two pixels
    // of shadow stay visible on the right and, likewise, below.
    FillImeBoxRect(x + 2, y + 2, 4 * h + 2, 3 * h + 2, kColourMenuShadow);
    FillImeBoxRect(x - 2, y - 2, 4 * h + 4, 3 * h + 4, kColourMenuBackground);
    if (m_MenuHover >= 1 && m_MenuHover <= 3)
        FillImeBoxRect(x, y + (m_MenuHover - 1) * h, 4 * h, h, kColourMenuBar);
    const char16_t* labels[3] = {m_CutLabel, m_CopyLabel, m_PasteLabel};
    const bool enabled[3] = {HasSelection(), HasSelection(), m_ClipboardHasText != 0};
    for (int k = 0; k < 3; ++k) {
        uint32_t colour = enabled[k] ? kColourInk : kColourDisabled;
        // The hovered row takes this colour even when its entry is disabled, to stand out against
        // the bar. Hover values start at 1, rows at 0.
        if (m_MenuHover == k + 1)
            colour = kColourSelectedText;
        g_pGLib->DrawText(x, y + k * h, labels[k], colour);
    }
}
