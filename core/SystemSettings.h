#pragma once
#include <cstdint>

// The system data that survives between games: the option table and a block
// of record words, stored as the 8,000 bytes of "savedata\DVSystem.dat":
//
//   offset  size   content
//   0       2,340  the 117 option entries as in memory
//   2,340   680    zero
//   3,020   132    g_SystemRecordBlock (33 words)
//   3,152   4      g_SystemRecordWord
//   3,156   4,844  zero

constexpr int kSystemRecordWords = 33;
extern int32_t g_SystemRecordBlock[kSystemRecordWords];
// The further word kept beside the record block.
extern int32_t g_SystemRecordWord;

// Writes the system data file; returns whether the write succeeded.
bool SaveSystemSettings();

// Reads and applies the system data file. A file supplies only the current
// and spare flags and values of each option; the program keeps its own
// defaults, group places and listing. The language (option 72's value)
// becomes the language index when it names one of the 8 text columns; any
// other value is replaced by the default language. A missing or unreadable
// file resets the options to their defaults and clears the record words.
// Returns true.
bool LoadSystemSettings();
