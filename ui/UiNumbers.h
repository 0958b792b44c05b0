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

constexpr uint32_t kNumberShadowColour = 0x222222;
constexpr uint32_t kNumberShadowedColour = 0xFFB090;
constexpr uint32_t kNumberPlainColour = 0xE8F0FF;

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
