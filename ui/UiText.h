#pragma once
#include <cstdint>
#include <vector>

// Text drawing and measuring for the interface. Every text goes through
// DrawUiText, which draws with the texture font (size 9) or one of the
// graphics library's bitmap fonts (sizes 1 to 4), chosen by size and
// language. Coordinates are integer pixels; window coordinates get the
// current draw offset (g_UiDrawOffsetX/Y) added. Colour is 24-bit RGB and
// alpha 0..255. Alignment 0 left, 1 centred on x, 2 right (x is the right
// edge). Texts are null-terminated UTF-16; an empty text draws nothing.

constexpr int kTextureFontSize = 9;
// A size outside 1..4 and 9: the small bitmap font (font 1) in every
// language, with no nudge. Its digits and Latin letters stand 9 pixels
// high, so read-outs in bands of 9 or 10 pixels show whole in any language
// (the other languages' size 4 has a taller font).
constexpr int kSmallFixedTextSize = 5;
constexpr int kTextLineHeight = 16;
// The interface's two text colours: light on the dark panels, dark on the
// light plates and buttons.
constexpr uint32_t kTextLightColour = 0xE8F0FF;
constexpr uint32_t kTextDarkColour = 0x101820;

// The bitmap font of a text size: sizes 1..4 by language, any other 1.
int GetFontIndexForSize(int size);
// The bitmap font that draws `text` at a size: the size's font, or where
// that lacks a character of the text the Japanese font has (a name typed
// in Japanese while another language is chosen), the Japanese font.
int GetFontIndexForText(int size, const char16_t* text);
// The vertical nudge the bitmap path applies to y for a size, with the
// size's own font and with a given one.
int GetTextNudgeForSize(int size);
int GetTextNudgeForFont(int size, int font);

void DrawUiText(int x, int y, const char16_t* text, int alignment, uint32_t colour, float scaleX, float scaleY,
                int alpha, int size);
void DrawWindowText(int x, int y, int size, int alpha, uint32_t colour, int alignment, const char16_t* text);
void DrawWindowTextScaled(int x, int y, int size, int alpha, float scaleX, float scaleY, uint32_t colour,
                          int alignment, const char16_t* text);
// Size 4 at window coordinates inside the inclusive clip corners.
void DrawWindowTextClipped(int x, int y, const char16_t* text, int alignment, int alpha, uint32_t colour,
                           int clipLeft, int clipTop, int clipRight, int clipBottom);
// Width in pixels at that size and horizontal scale.
float MeasureUiText(int size, const char16_t* text, float scale);
// Size 3, left aligned, eight outline copies then the text in 0xFAFAFC.
void DrawOutlinedText(int x, int y, const char16_t* text, int alpha, int outlineAlpha, uint32_t outlineColour);
// Width (14 px per character of the longest line) and line count (at most
// 10); texts of 500 characters or more are not measured.
void MeasureTextLines(const char16_t* text, int* width, int* lineCount);
// Lines of at most maxWidth pixels; "\\n" (backslash, n) breaks a line.
// Other languages than 0 stop after four lines with "...".
void DrawWrappedText(int x, int y, const char16_t* text, int alignment, int alpha, uint32_t colour, int maxWidth,
                     int size);
// One line of DrawTextLines: where its characters lie in the text and its
// row, counted from the first line (each row kTextLineHeight pixels down).
struct TextLinePlacement {
    int Start = 0;
    int Length = 0;
    int Row = 0;
};
// The lines DrawTextLines draws: the text split at line feeds (at most ten
// pieces ending in one, then the rest), each piece starting on a new row and
// broken into lines of `charsPerLine` characters (at most ten a piece); an
// empty piece leaves its row blank. Texts of 500 characters or more give none.
std::vector<TextLinePlacement> LayoutTextLines(const char16_t* text, int charsPerLine);
// Paragraphs (split at line feeds) of lines of `charsPerLine` characters.
void DrawTextLines(int x, int y, const char16_t* text, int alignment, int size, int alpha, uint32_t colour,
                   int charsPerLine);
// One line of at most `limit` characters (one more for a closing mark);
// returns the position in `text` where the next line begins.
int DrawTextLineLimited(const char16_t* text, int x, int y, int alignment, int size, int alpha, uint32_t colour,
                        int limit);

// The layout of DrawWrappedText, apart from the drawing: `fit` answers how
// many characters from a position fit the width (what the bitmap font
// says). A line is never empty, so the layout always ends.
struct WrappedTextLine {
    int Start = 0;        // position of the line in the text
    int Length = 0;       // characters drawn
    int Mark = 0;         // 0 none, 1 a hyphen after the line, 2 "..." after it
};
template <typename Fit>
void LayoutWrappedTextLines(const char16_t* text, bool limitLines, Fit&& fit, WrappedTextLine* lines, int* lineCount,
                            int maxLines);
// Whether a character counts as a letter or digit for the wrap marks.
bool IsWrapWordChar(char16_t c);

constexpr int kWrappedLineUnits = 512;
constexpr int kWrappedTextMaxLines = 4;

template <typename Fit>
void LayoutWrappedTextLines(const char16_t* text, bool limitLines, Fit&& fit, WrappedTextLine* lines, int* lineCount,
                            int maxLines)
{
    *lineCount = 0;
    if (!text)
        return;
    int length = 0;
    while (text[length] != 0)
        ++length;
    int p = 0;
    int n = 1;
    while (p < length && *lineCount < maxLines) {
        if (text[p] == u'\\' && text[p + 1] == u'n') {
            p += 2;
            continue;
        }
        int k = fit(text, p);
        // A font that fits no character (or answers past the end) still
        // moves on: at least one character, at most the rest.
        if (k < 1)
            k = 1;
        if (k > length - p)
            k = length - p;
        for (int q = p + 1; q < p + k; ++q) {
            if (text[q] == u'\\' && text[q + 1] == u'n') {
                k = q - p;
                break;
            }
        }
        if (k >= kWrappedLineUnits)
            return;
        WrappedTextLine line;
        line.Start = p;
        line.Length = k;
        p += k;
        const bool remains = p < length;
        if (limitLines && n == kWrappedTextMaxLines && remains && !IsWrapWordChar(text[line.Start + line.Length - 1]))
            --line.Length;
        if (remains && limitLines) {
            if (n >= kWrappedTextMaxLines)
                line.Mark = 2;
            else if (line.Length > 0 && IsWrapWordChar(text[line.Start + line.Length - 1]))
                line.Mark = 1;
        }
        lines[(*lineCount)++] = line;
        if (line.Mark == 2)
            return;
        ++n;
    }
}
