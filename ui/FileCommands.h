#pragma once
#include "ui/windows/game/FilePageState.h"
#include <cstdint>

// The commands of the file menu (window 10) and the file pages (windows 36
// to 42): which slot the next file request acts on, the list positions of
// the pages, the questions asked before a running game is lost, and the
// settings of the new game that the registration page (42) edits.
//
// The pages only choose the slot and raise a request; the pending game
// commands (ui/SessionCommands.h) do the file work at the scene's next
// update. The slot a request acts on is g_CurrentSlot / g_CurrentSlotKind
// (core/SlotFiles.h): while a page is open it always names the row under
// selection.

// The file menu's buttons; a click on one gives the command of the same
// number.
constexpr int kCmdNewGameMaps = 157;      // the new-game page, with the maps
constexpr int kCmdRegisteredGames = 158;  // the new-game page, with the registered games
constexpr int kCmdOpenGame = 159;         // the open page
constexpr int kCmdSaveGame = 160;         // the save page
constexpr int kCmdEndGame = 161;          // the end page
constexpr int kCmdNewMap = 162;           // map construction: the new-map page
constexpr int kCmdModifyRegistered = 163; // map construction: the page that changes a registered game
constexpr int kCmdRegister = 164;         // map construction: the register page
constexpr int kCmdOpenMap = 165;          // map construction: the open page
constexpr int kCmdSaveMap = 166;          // map construction: the save page
constexpr int kCmdEndMap = 167;           // map construction: the end page

// The file pages.

// The start funds a new game is registered with, by row of the funds list
// (0..19); the built-in amount for a row outside the list.
constexpr int64_t kBuiltInStartFunds = 50'000'000'000;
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

// The way into the game from the title screen: the new-game page with the
// new-game maps, the open page with the saved games, or the new-creation
// page of map construction.
enum class TitlePage { NewGame, Open, NewMap };
void OpenTitleFilePage(TitlePage page);
// Raised when a game ends: once the title is back, the program that was
// started into the game opens its page again.
extern int32_t g_TitlePageRequest;
