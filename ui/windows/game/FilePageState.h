#pragma once
#include <cstdint>

// Where the lists of the file pages stand: for each list its selected entry
// and its first visible row, kept while the pages are closed. The command
// handler moves them; the pages keep the first rows inside their lists.

constexpr int kNewGameListSlotCount = 10;    // built-in new games, slots 0..9
constexpr int kRegisteredListSlotCount = 20; // registered new games, slots 10..29
constexpr int kSaveListSlotCount = 40;       // saved games (30..69) or maps (70..109)

// The new-game page (38) lists the built-in new games (0) or the registered
// ones (1).
extern int32_t g_NewGameListChoice;
extern int32_t g_NewGameListFirstRow;
extern int32_t g_NewGameListSelectedRow;
// Pages 37, 38 with choice 1, and 42.
extern int32_t g_RegisteredListFirstRow;
extern int32_t g_RegisteredListSelectedRow;
// Pages 39 and 40.
extern int32_t g_SaveListFirstRow;
extern int32_t g_SaveListSelectedRow;
