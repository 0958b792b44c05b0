#pragma once
#include <cstdint>

// The built-in spacing of the Latin bitmap fonts (font slots 3 to 6): an
// advance for every printable ASCII character and for 64 further Western
// characters, and the pair classes that tighten or widen printable ASCII
// pairs.

constexpr int kFirstTableFontSlot = 3;
constexpr int kLastTableFontSlot = 6;

// True for the slots that use the tables.
inline bool IsTableFontSlot(int slot)
{
    return slot >= kFirstTableFontSlot && slot <= kLastTableFontSlot;
}

// Position of the code among the 64 further characters, or -1.
int FindExtraAdvanceCode(char16_t code);

// Advances at scale 1 of a table slot (3 to 6): of a printable ASCII code
// (U+0020 to U+007E), and of the further character at `index`.
int GetAsciiTableAdvance(int slot, char16_t code);
int GetExtraTableAdvance(int slot, int index);

// The pair classes of a printable ASCII code: the left class counts when the
// code follows another glyph, the right class when another code follows it.
int GetPairLeftClass(char16_t code);
int GetPairRightClass(char16_t code);
