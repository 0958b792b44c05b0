/*
 * Draws and measures interface text in a font selected by size, language and the characters
 * themselves. Drawing ends in DrawUiText, which uses the texture font or a bitmap font; the window
 * variants first add the shared draw offset. Longer texts are first cut into lines, by pixel width
 * or by character count, and each line is copied into a terminated buffer. The bitmap font current
 * in g_pGLib is shared state, so code here that changes it saves it first and puts it back.
 */
#include "ui/UiText.h"

#include "core/GameOptions.h"
#include "render/GLib.h"
#include "render/BitmapFont.h"
#include "ui/TextureFontManager.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMeasureWrapWidth = 1000;
// A text accepted for splitting has at most 499 units, so even one unbroken line and its
// terminator fit kTextBufferUnits. The two limits have to be changed together.
constexpr int kLongTextUnits = 500;
constexpr int kTextBufferUnits = 512;
constexpr int kMaxParagraphs = 10;
constexpr int kMaxParagraphLines = 10;
constexpr int kCharWidthForLines = 14;
constexpr uint32_t kOutlinedTextColour = 0xFAFAFC;

int UiTextLength(const char16_t* text)
{
    int length = 0;
    if (text)
        while (text[length] != 0)
            ++length;
    return length;
}

uint32_t UiTextColour(uint32_t colour, int alpha)
{
    // Unclamped, an alpha of 300 (0x12C) would lose its high bits in the shift and come out as 44;
    // here it becomes 255. The mask keeps stray bits out of the alpha byte: 0xE8F0FF at 128 gives
    // 0x80E8F0FF.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    return (a << 24) | (colour & 0xFFFFFFu);
}

bool UiLargeFontOn()
{
    return g_OptionTable[kOptionLargeFont].flag != 0;
}

// The characters a line of at most `limit` characters takes from `text`, of
// which `available` are left before the end of its piece: at the limit one
// more when it is "。" or "、", or a "." or "," that ends the piece, so that
// no line begins with those marks.
int LimitedLineLength(const char16_t* text, int available, int limit)
{
    if (limit <= 0)
        return 0;
    int count = std::min(limit, available);
    // Only a line cut by the limit can grow, and only inside its piece. With a limit of 10 and 11
    // characters left, a "." in eleventh place is taken and the count is 11; with 12 left it is
    // not, while "。" is taken either way.
    if (count == limit && count < available) {
        const char16_t next = text[count];
        const bool closing = next == u'。' || next == u'、';
        const bool lastMark = (next == u'.' || next == u',') && count + 1 == available;
        if (closing || lastMark)
            ++count;
    }
    return count;
}

} // namespace

int GetFontIndexForSize(int size)
{
    const bool japanese = g_LanguageIndex == 0;
    switch (size) {
    case 1: return japanese ? 0 : 5;
    case 2: return 2;
    case 3: return 3;
    case 4: return japanese ? 1 : 6;
    default: return 1;
    }
}

int GetFontIndexForText(int size, const char16_t* text)
{
    const int index = GetFontIndexForSize(size);
    // The font this size has in Japanese. It equals index in language 0 and for sizes other than 1
    // and 4, so the glyph scan below runs only for those two sizes in the other languages.
    const int japanese = size == 1 ? 0 : size == 4 ? 1 : index;
    if (index == japanese || !text || !g_pGLib)
        return index;
    const CBitmapFont* latin = g_pGLib->GetBitmapFont(index);
    const CBitmapFont* wide = g_pGLib->GetBitmapFont(japanese);
    if (!latin || !wide)
        return index;
    // A name typed in another script (a Japanese game, city or station
    // name) would show as asterisks in the Latin font: the whole text goes
    // to the Japanese font, which holds the Latin letters too.
    for (const char16_t* c = text; *c != 0; ++c)
        if (*c != u' ' && latin->FindGlyph(*c) == nullptr && wide->FindGlyph(*c) != nullptr)
            return japanese;
    return index;
}

int GetTextNudgeForSize(int size)
{
    return GetTextNudgeForFont(size, GetFontIndexForSize(size));
}

int GetTextNudgeForFont(int size, int font)
{
    int nudge = 0;
    // A size 4 text that switched to the Japanese font 1 gets no nudge, as in language 0. With
    // font 6 the two steps add up to -3 pixels.
    if (font != 1 && g_LanguageIndex != 0 && size == 4) {
        nudge -= 2;
        if (font == 6)
            nudge -= 1;
    }
    if (font == 5 && UiLargeFontOn())
        nudge -= 2;
    return nudge;
}

bool IsWrapWordChar(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    // The accented Latin letters of the European languages.
    return c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7;
}

// An alignment outside 0 to 2 differs by path: the texture font draws it as left aligned, the
// bitmap font draws nothing. Null and empty texts return before a font is touched.
void DrawUiText(int x, int y, const char16_t* text, int alignment, uint32_t colour, float scaleX, float scaleY,
                int alpha, int size)
{
    if (!text || text[0] == 0)
        return;
    const uint32_t argb = UiTextColour(colour, alpha);
    if (size == kTextureFontSize) {
        const TextExtent extent = GetTextureFontManager()->GetTextExtent(0, text);
        const float w = static_cast<float>(extent.Width);
        int offset = 0;
        if (alignment == 1)
            offset = static_cast<int>(w * scaleX * 0.5f);
        else if (alignment == 2)
            offset = static_cast<int>(w * scaleX);
        GetTextureFontManager()->DrawText(0, text, static_cast<float>(x - offset), static_cast<float>(y), argb, scaleX,
                                          scaleY);
        return;
    }
    if (!g_pGLib)
        return;
    const int index = GetFontIndexForText(size, text);
    const int top = y + GetTextNudgeForFont(size, index);
    CBitmapFont* font = g_pGLib->GetBitmapFont(index);
    if (!font)
        return;
    CBitmapFont* previous = g_pGLib->GetCurrentBitmapFont();
    g_pGLib->SetCurrentBitmapFont(font);
    // The scale has to be set before MeasureText, because w is used below as it comes, without the
    // factor scaleX of the texture font path.
    font->SetScale(scaleX, scaleY);
    font->SetFontSlot(index);
    float w = 0.0f;
    float h = 0.0f;
    font->MeasureText(text, static_cast<float>(kMeasureWrapWidth), &w, &h, 0);

    TextRect rect;
    rect.Top = top;
    rect.Bottom = top + static_cast<int>(h);
    // A flag and not a return, because the previous font still has to be put back below.
    bool draw = true;
    if (alignment == 0)
        rect.Left = x;
    else if (alignment == 1)
        rect.Left = static_cast<int>(static_cast<float>(x) - w / 2.0f + 0.5f);
    else if (alignment == 2)
        rect.Left = static_cast<int>(static_cast<float>(x) - w + 0.5f);
    else
        draw = false;
    if (draw) {
        // With x 200 and a width of 51, a right-aligned text starts at 149 (149.5 cut) and ends
        // exactly at 200; a centred one runs from 175 to 226.
        rect.Right = rect.Left + static_cast<int>(w + 0.5f);
        g_pGLib->DrawTextInRect(rect, text, alignment, argb);
    }
    g_pGLib->SetCurrentBitmapFont(previous);
    if (previous)
        previous->SetScale(1.0f, 1.0f);
}

void DrawWindowText(int x, int y, int size, int alpha, uint32_t colour, int alignment, const char16_t* text)
{
    DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY, text, alignment, colour, 1.0f, 1.0f, alpha, size);
}

void DrawWindowTextScaled(int x, int y, int size, int alpha, float scaleX, float scaleY, uint32_t colour,
                          int alignment, const char16_t* text)
{
    DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY, text, alignment, colour, scaleX, scaleY, alpha, size);
}

float MeasureUiText(int size, const char16_t* text, float scale)
{
    if (!text || text[0] == 0)
        return 0.0f;
    if (size == kTextureFontSize)
        return static_cast<float>(GetTextureFontManager()->GetTextExtent(0, text).Width) * scale;
    if (!g_pGLib)
        return 0.0f;
    const int index = GetFontIndexForText(size, text);
    CBitmapFont* font = g_pGLib->GetBitmapFont(index);
    if (!font)
        return 0.0f;
    CBitmapFont* previous = g_pGLib->GetCurrentBitmapFont();
    g_pGLib->SetCurrentBitmapFont(font);
    font->SetScale(scale, 1.0f);
    font->SetFontSlot(index);
    const float width = font->MeasureString(text, 0);
    g_pGLib->SetCurrentBitmapFont(previous);
    if (previous)
        previous->SetScale(1.0f, 1.0f);
    return width;
}

void DrawOutlinedText(int x, int y, const char16_t* text, int alpha, int outlineAlpha, uint32_t outlineColour)
{
    static constexpr int kOffsets[8][2] = {{0, 2}, {2, 0}, {2, 2}, {0, -2}, {-2, 0}, {-2, -2}, {2, -2}, {-2, 2}};
    for (const auto& offset : kOffsets)
        DrawUiText(x + offset[0], y + offset[1], text, 0, outlineColour, 1.0f, 1.0f, outlineAlpha, 3);
    DrawUiText(x, y, text, 0, kOutlinedTextColour, 1.0f, 1.0f, alpha, 3);
}

// "AB", a line feed and "CDE" give 3 x 14 = 42 pixels and two lines. Both results are zeroed
// first, so a text that is too long leaves 0 and 0, while a null or empty one counts as one line
// of width 0.
void MeasureTextLines(const char16_t* text, int* width, int* lineCount)
{
    *width = 0;
    *lineCount = 0;
    const int length = UiTextLength(text);
    if (length >= kLongTextUnits)
        return;
    int start = 0;
    int ended = 0;
    for (int i = 0; i < length && ended < kMaxParagraphs; ++i) {
        if (text[i] != u'\n')
            continue;
        *width = std::max(*width, (i - start) * kCharWidthForLines);
        ++*lineCount;
        ++ended;
        start = i + 1;
    }
    if (ended < kMaxParagraphs) {
        *width = std::max(*width, (length - start) * kCharWidthForLines);
        ++*lineCount;
    }
}

void DrawWrappedText(int x, int y, const char16_t* text, int alignment, int alpha, uint32_t colour, int maxWidth,
                     int size)
{
    if (!text || text[0] == 0 || !g_pGLib)
        return;
    const int index = GetFontIndexForText(size, text);
    CBitmapFont* font = g_pGLib->GetBitmapFont(index);
    if (!font)
        return;
    const bool limitLines = g_LanguageIndex != 0;
    const int length = UiTextLength(text);
    // Every line holds at least one character.
    // Kept between calls (the interface draws on the main thread alone), so
    // a frame's texts allocate only when a longer text comes along.
    static std::vector<WrappedTextLine> lines;
    // Resets the entries but keeps the storage. As a line takes at least one character, the array
    // cannot fill up before the text ends.
    lines.assign(static_cast<size_t>(length) + 1, WrappedTextLine{});
    int count = 0;
    auto fit = [font, index, maxWidth](const char16_t* t, int p) {
        CBitmapFont* previous = g_pGLib->GetCurrentBitmapFont();
        g_pGLib->SetCurrentBitmapFont(font);
        font->SetFontSlot(index);
        const int k = font->FitChars(t, p, static_cast<float>(maxWidth));
        g_pGLib->SetCurrentBitmapFont(previous);
        return k;
    };
    LayoutWrappedTextLines(text, limitLines, fit, lines.data(), &count, static_cast<int>(lines.size()));

    const int alphaMarks = alpha * 3 / 5;
    char16_t buffer[kWrappedLineUnits];
    int lineY = y + g_UiDrawOffsetY;
    const int lineX = x + g_UiDrawOffsetX;
    for (int i = 0; i < count; ++i) {
        const WrappedTextLine& line = lines[static_cast<size_t>(i)];
        std::copy(text + line.Start, text + line.Start + line.Length, buffer);
        // In bounds because the layout stops at a line of kWrappedLineUnits or more, which leaves
        // at most 511 characters and the terminator.
        buffer[line.Length] = 0;
        DrawUiText(lineX, lineY, buffer, alignment, colour, 1.0f, 1.0f, alpha, size);
        if (line.Mark != 0) {
            // For a left-aligned line at 40 that measures 120.7 pixels, the mark goes to 40 + 120
            // + 1 = 161.
            const int markX = lineX + static_cast<int>(MeasureUiText(size, buffer, 1.0f)) + 1;
            DrawUiText(markX, lineY, line.Mark == 2 ? u"..." : u"-", 0, colour, 1.0f, 1.0f, alphaMarks, size);
        }
        lineY += kTextLineHeight;
    }
}

int DrawTextLineLimited(const char16_t* text, int x, int y, int alignment, int size, int alpha, uint32_t colour,
                        int limit)
{
    char16_t buffer[kTextBufferUnits];
    int count = 0;
    if (text && limit > 0) {
        int available = 0;
        // Stops at 510 characters, and an added closing mark is one of these, so the copy and its
        // terminator fit the buffer. Line feeds do not end the line here.
        while (available < kTextBufferUnits - 2 && text[available] != 0)
            ++available;
        count = LimitedLineLength(text, available, limit);
        std::copy(text, text + count, buffer);
    }
    // A null text or a limit of 0 or less leaves the buffer empty and returns 0, so a caller
    // looping over lines must not expect progress from each call.
    buffer[count] = 0;
    DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY, buffer, alignment, colour, 1.0f, 1.0f, alpha, size);
    return count;
}

// With three characters a line, "ABCDE", two line feeds and "FG" give "ABC" in row 0, "DE" in row
// 1 and "FG" in row 3. Row 2 is blank and has no entry, so the entries' index is not the row.
std::vector<TextLinePlacement> LayoutTextLines(const char16_t* text, int charsPerLine)
{
    std::vector<TextLinePlacement> lines;
    const int length = UiTextLength(text);
    if (length >= kLongTextUnits)
        return lines;
    int row = 0;
    auto layParagraph = [&](int begin, int end) {
        if (begin == end) {
            ++row; // an empty piece: a blank row
            return;
        }
        int pos = begin;
        for (int line = 0; line < kMaxParagraphLines && pos < end; ++line) {
            const int count = charsPerLine > 0 ? LimitedLineLength(text + pos, end - pos, charsPerLine) : 0;
            lines.push_back(TextLinePlacement{pos, count, row++});
            // A charsPerLine of 0 or less takes no characters and pos would stand still; without
            // this exit the piece would add ten empty lines.
            if (count == 0)
                break;
            pos += count;
        }
    };
    int start = 0;
    int paragraphs = 0;
    for (int i = 0; i < length && paragraphs < kMaxParagraphs; ++i) {
        if (text[i] != u'\n')
            continue;
        layParagraph(start, i);
        ++paragraphs;
        start = i + 1;
    }
    if (start < length)
        layParagraph(start, length);
    return lines;
}

void DrawTextLines(int x, int y, const char16_t* text, int alignment, int size, int alpha, uint32_t colour,
                   int charsPerLine)
{
    char16_t buffer[kTextBufferUnits];
    for (const TextLinePlacement& line : LayoutTextLines(text, charsPerLine)) {
        std::copy(text + line.Start, text + line.Start + line.Length, buffer);
        buffer[line.Length] = 0;
        // The row sets the height, not the number of lines drawn, so rows that LayoutTextLines
        // counted but did not list stay open.
        DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY + kTextLineHeight * line.Row, buffer, alignment, colour,
                   1.0f, 1.0f, alpha, size);
    }
}

void DrawWindowTextClipped(int x, int y, const char16_t* text, int alignment, int alpha, uint32_t colour,
                           int clipLeft, int clipTop, int clipRight, int clipBottom)
{
    // The + 1 turns inclusive corners into a size: 10 to 19 is a width of 10. PushClip(0) has to
    // follow the draw on every way out.
    SetClipRect(clipLeft, clipTop, clipRight - clipLeft + 1, clipBottom - clipTop + 1);
    PushClip(1);
    DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY, text, alignment, colour, 1.0f, 1.0f, alpha, 4);
    PushClip(0);
}
