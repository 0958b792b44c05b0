#pragma once
#include <cstdint>

// The commands of the file menu (window 10) and the file pages (windows 36
// to 42): which slot the next file request acts on, the list positions of
// the pages, the questions asked before a running game is lost, and the
// settings of the new game that the registration page (42) edits.
//
// The pages only choose the slot and raise a request; the pending game
// commands (app/SessionCommands.h) do the file work at the scene's next
// update. The slot a request acts on is g_CurrentSlot / g_CurrentSlotKind
// (app/SlotFiles.h): while a page is open it always names the row under
// selection.

// The file pages.
constexpr int kFilePageNewMap = 36;
constexpr int kFilePageModifyRegistered = 37;
constexpr int kFilePageNewGame = 38;
constexpr int kFilePageOpen = 39;
constexpr int kFilePageSave = 40;
constexpr int kFilePageEnd = 41;
constexpr int kFilePageRegister = 42;

// Entries of the three lists.
constexpr int kNewGameListEntries = 10;
constexpr int kRegisteredListEntries = 20;
constexpr int kSavedListEntries = 40;

// Which list window 38 shows: 0 the new-game maps, 1 the registered games.
extern int32_t g_NewGameSource;
// Window 42 shows its settings (0) or the list of registered games (1).
extern int32_t g_RegisterListShown;
// The name field of window 42 the text input edits: 0 none, 1 game name,
// 2 city name, 3 company name, 4 description (the page puts it back to 0
// once the text input has closed).
extern int32_t g_RegisterEditField;

// List positions (selected entry, first visible row), kept while their
// pages are closed.
extern int32_t g_NewGameListSelectedRow;    // window 38, source 0
extern int32_t g_NewGameListFirstRow;
extern int32_t g_RegisteredListSelectedRow; // windows 37, 38 with source 1, 42
extern int32_t g_RegisteredListFirstRow;
extern int32_t g_SaveListSelectedRow;       // windows 39 and 40
extern int32_t g_SaveListFirstRow;
// The entry counts the lists hand to their contents.
extern int32_t g_RegisteredListSlotCount;
extern int32_t g_SaveListSlotCount;

// The start funds a new game is registered with, by row of the funds list
// (0..19); the built-in amount for a row outside the list.
constexpr int64_t kBuiltInStartFunds = 50'000'000'000;
constexpr int kStartFundsRows = 20;
int64_t StartFundsForRow(int row);

// Keeps g_CurrentSlot and g_CurrentSlotKind on the open page's selected
// row (every frame while a page is open), with the list positions pulled
// into their lists.
void KeepPendingSlot();
// Whether a slot has a file that is not damaged.
bool IsSlotUsable(int slot);

// The answers of the confirmation window (48) to the questions of the file
// pages (kinds 36..42); true when the command acted.
bool HandleFileConfirmation(int command);
// The rows of the guide lists opened from window 42 while window 61 is
// open; true when the command acted.
bool HandleRegisterGuideRow(int command);
// The commands of the file menu and pages, while window 10 or any of 36..42
// is open; true when the command acted.
bool HandleFileCommands(int command);

// The way into the game from the title screen: map-construction mode off
// (the new-game page with the new-game maps) or on (the new-creation page).
void OpenTitleFilePage(bool mapConstruction);
