#pragma once
#include <cstdint>

// What the interface keeps of the file pages between frames: which list a
// page shows, the registered-game list's position and the field being
// typed. The command handler writes them when the player clicks; the pages
// read them while they draw. The rows a list shows at a time are
// g_FileListRows (ui/GameUi.h); a pending save is g_SlotSaveRequest
// (app/SessionCommands.h).

// Which list the new-game page (window 38) shows: 0 the built-in new-game
// maps, 1 the registered games.
extern int32_t g_NewGameSource;
// The register-new-game page (window 42) shows its form (0) or the list of
// registered-game slots (1); closing the page clears it.
extern int32_t g_RegisterListShown;
// The game header field the text input window (52) edits for the register
// page: 0 none, 1 game name, 2 city name, 3 company name, 4 description.
extern int32_t g_RegisterEditField;

// The registered-game list (20 slots from slot 10): the top row and the
// selected entry, as list indexes.
constexpr int kRegisteredListSlotCount = 20; // registered new games, slots 10..29
extern int32_t g_RegisteredListFirstRow;
extern int32_t g_RegisteredListSelectedRow;

// The first row that keeps a list of `count` entries filled: `first` moved
// up so that the last visible row is at most the last entry, and never
// below 0.
int32_t ClampListFirstRow(int32_t first, int32_t count, int32_t visibleRows);
