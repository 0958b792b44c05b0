#pragma once
#include <cstddef>
#include <cstdint>

// The eight night-light colours of the structures: red, green, blue and
// alpha bytes each. The built-in colours hold until "Data\night.dat" is read.
constexpr const char* kNightColorFile = "Data\\night.dat";
constexpr int kNightColorCount = 8;
constexpr size_t kNightColorBytes = kNightColorCount * 4;

extern uint8_t g_NightColors[kNightColorBytes];
// The built-in colours.
extern const uint8_t kDefaultNightColors[kNightColorBytes];

// Reads "Data\night.dat" (a 4-byte header word, then the 32 colour bytes).
// The table changes only when the whole file was read; a missing or short
// file keeps the colours as they are. True when the file was taken.
bool LoadNightColors();

// ARGB colour `index` of the table: alpha << 24 | red << 16 | green << 8 |
// blue. The index is taken modulo 8.
uint32_t GetNightColor(int index);
