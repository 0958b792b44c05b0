#pragma once
#include <cstdint>

// What the interface keeps of the file pages between frames: which list a
// page shows, the list positions and the field being typed. The file
// commands write them when the player clicks; the pages read them while they
// draw. The rows a list shows at a time are g_FileListRows (ui/GameUi.h); a
// pending save is g_SlotSaveRequest (ui/SessionCommands.h).

// Entries of the three lists.
constexpr int kNewGameListEntries = 10;    // built-in new-game maps, slots 0..9
constexpr int kRegisteredListEntries = 20; // registered games, slots 10..29
constexpr int kSavedListEntries = 40;      // saved games (30..69) or maps (70..109)
constexpr int kRegisteredListSlotCount = kRegisteredListEntries;

// Which list the new-game page (window 38) shows: 0 the built-in new-game
// maps, 1 the registered games.
extern int32_t g_NewGameSource;
// The register-new-game page (window 42) shows its form (0) or the list of
// registered-game slots (1); closing the page clears it.
extern int32_t g_RegisterListShown;
// The name field of window 42 the text input edits: 0 none, 1 game name,
// 2 city name, 3 company name, 4 description (the page puts it back to 0
// once the text input has closed).
extern int32_t g_RegisterEditField;

// List positions (selected entry, first visible row, as list indexes), kept
// while their pages are closed.
extern int32_t g_NewGameListSelectedRow;    // window 38, source 0
extern int32_t g_NewGameListFirstRow;
extern int32_t g_RegisteredListSelectedRow; // windows 37, 38 with source 1, 42
extern int32_t g_RegisteredListFirstRow;
extern int32_t g_SaveListSelectedRow;       // windows 39 and 40
extern int32_t g_SaveListFirstRow;
// The entry counts the lists hand to their contents.
extern int32_t g_RegisteredListSlotCount;
extern int32_t g_SaveListSlotCount;

// The first row that keeps a list of `count` entries filled: `first` moved
// up so that the last visible row is at most the last entry, and never
// below 0.
int32_t ClampListFirstRow(int32_t first, int32_t count, int32_t visibleRows);
