#pragma once
// Small texts over the 3D view: numbers formatted into the texture font, and
// labels in a bitmap font. Both add the current draw offset.
#include <cstddef>
#include <cstdint>

constexpr int kHudTextUnits = 64;

// printf-style formatting of UTF-16 text with int32 arguments: %d, %0Nd, %Nd,
// "% d" and %%; any other placeholder is copied as it stands. The result is
// cut to fit the buffer and always terminated; returns its length.
int FormatWideString(char16_t* buffer, size_t capacity, const char16_t* format, const int32_t* values,
                     int valueCount);

// Formats `format` with value1 and value2 and draws it with the texture font
// at scale 1 in (opacity << 24) | colour; an empty text draws nothing.
void DrawHudText(const char16_t* format, int32_t value1, int x, int y, int opacity, uint32_t colour,
                 int32_t value2);
// Draws `text` as it stands (never as a format) in 0xD0F0F0: bitmap font slot
// 1 for language 0, else slot 6 three pixels higher.
void DrawPanelLabel(int x, int y, const char16_t* text, int opacity);
