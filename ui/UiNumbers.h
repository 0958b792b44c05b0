#pragma once
// Numbers, money amounts, ratios, dates and times as interface text, in the
// texture font and right-aligned at x unless an alignment is given. The
// number conventions follow the language: money is kept in yen and shown
// divided by a per-language factor, digits are grouped by three or four and
// dates follow the language's field order. Negative values change the
// caller's colour (see NegativeNumberColour, NegativeMoneyColour); the
// colour 0xFFB090 always gets a dark shadow one pixel to the right.
// Coordinates are window coordinates (the draw offset is added).
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kNumberShadowColour = 0x222222;
constexpr uint32_t kNumberShadowedColour = 0xFFB090;

// The money divisor of a language (1, 10 or 100).
int64_t GetMoneyDivisor(int language);
// Colour of a negative value in DrawRatio and DrawNumber, and in DrawMoney.
uint32_t NegativeNumberColour(uint32_t colour);
uint32_t NegativeMoneyColour(uint32_t colour);

// The quotient as a whole number, ending at x - 11; with percent 1 a "%"
// follows, ending at x. A zero denominator shows 0.
void DrawRatio(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour, int withPercent);
void DrawRatioWithFlag(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour);
// Grouping 3: groups of three digits; anything else groups of four.
void DrawMoney(int x, int y, int64_t amount, int grouping, int alpha, uint32_t colour);
int MeasureMoney(int64_t amount, int grouping);
void DrawMoneyLeftAligned(int x, int y, int64_t amount, int alpha);
// digits 0: a space before non-negative values; otherwise zero-padded.
void DrawNumber(int x, int y, int64_t value, int alignment, int alpha, uint32_t colour, int digits);
void DrawDecimal(int x, int y, float value, int alpha);
void DrawDate(int x, int y, int year, int month, int day, int alignment, int alpha);
// Returns the width of the date line; draw false only measures.
int DrawDateTime(int x, int y, int year, int month, int day, int weekday, int alignment, int alpha, uint32_t colour,
                 bool placeholder, bool draw);
void DrawTime(int x, int y, int year, int month, int day, int hour, int minute, int seconds, int alignment,
              int alpha, uint32_t colour);
void DrawTimeWithoutSeconds(int x, int y, int year, int month, int day, int hour, int minute, int alignment,
                            int alpha, uint32_t colour);

// What the number drawing lays out: texts at window coordinates, drawn in
// order with DrawWindowText (shadows come before their text).
struct UiTextPiece {
    int X = 0;
    int Y = 0;
    std::u16string Text;
    uint32_t Colour = 0;
    int Alpha = 0;
    int Alignment = 0;
    int Size = 9;
};
using UiTextPieces = std::vector<UiTextPiece>;
// Width in whole pixels of a text in the texture font.
using UiTextMeasure = int (*)(const char16_t* text);
int MeasureTextureFontText(const char16_t* text);
void DrawUiTextPieces(const UiTextPieces& pieces);

// The layouts behind the drawing functions above.
UiTextPieces LayoutRatio(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour,
                         int withPercent);
UiTextPieces LayoutMoney(int x, int y, int64_t amount, int grouping, int alpha, uint32_t colour);
UiTextPieces LayoutNumber(int x, int y, int64_t value, int alignment, int alpha, uint32_t colour, int digits);
UiTextPieces LayoutDecimal(int x, int y, float value, int alpha);
UiTextPieces LayoutDate(int x, int y, int year, int month, int day, int alignment, int alpha, UiTextMeasure measure);
int LayoutDateTime(int x, int y, int year, int month, int day, int weekday, int alignment, int alpha,
                   uint32_t colour, bool placeholder, UiTextMeasure measure, UiTextPieces* pieces);
UiTextPieces LayoutTime(int x, int y, int year, int month, int day, int hour, int minute, int seconds, int alignment,
                        int alpha, uint32_t colour, UiTextMeasure measure);
