#pragma once
#include "core/GameOptions.h"

#include <cstdint>

// How a change of the game options reaches the running game: the option
// window's pages and rows, the panel toggles, the height-cut panel and
// ApplyOptions, which pushes the option records into the windows, the map
// display, the camera, the train lists, the time stop and the timetable
// views.

constexpr int kOptionPageCount = 10;
constexpr int kOptionsPerPage = 13;
// The option window's row map keeps one stride of 117 entries per page.
constexpr int kOptionRowMapStride = kGameOptionCount;

// The page window 20 shows (0..9); kept while the window is closed.
extern int32_t g_OptionPage;
// Per page, the option shown in each listed row (filled by the option
// window's contents while they draw); -1: no option in that row.
extern int32_t g_OptionRowMap[kOptionPageCount * kOptionRowMapStride];
// How many rows the option window listed on each page.
extern int32_t g_OptionRowCount[kOptionPageCount];

// What the options set elsewhere.
extern int32_t g_TrainListLength; // 40, or 60 with option 62
extern int32_t g_TrainListTop;    // first visible row of the train lists
extern int32_t g_MinuteStep;      // 1 or 10
extern float g_FarClip;
// The panel origin: the margin of the anchored windows, (20, 11), or (64,
// 36) with the wide margin option.
extern int32_t g_UiOriginX;
extern int32_t g_UiOriginY;
// The windows and menus that open under the menu bar start this far below
// the origin.
constexpr int kUnderMenuBarY = 69;

// Every step of the options into the game, in a fixed order.
void ApplyOptions();
// The height-cut part of ApplyOptions: window 4, the cross-section display
// and the view height limit.
void ApplyHeightCutOptions();
// The benchmark run's reset: like ResetOptionsToDefaults, but options 70,
// 71, 72, 91, 92 and 93 stay, and option 26 keeps its value.
void ResetGameOptionsToDefaults();

// Whether option `option` is listed in the current mode (game or map
// construction).
bool IsOptionListed(int option, bool mapConstruction);
// Fills g_OptionRowMap and g_OptionRowCount for page `page` from the listing
// rules.
void BuildOptionPageRows(int page, bool mapConstruction);

// One row command on option `option` by its change rule (dependencies are
// checked by the caller). Returns true when the rule ran.
bool ChangeOption(int option);
// The option window's commands (344..353 pages, 471..483 rows, 462 reset
// request, 465 close); true when the command was one of them.
bool HandleOptionWindowCommand(int command);
// The panel toggles of the menu bar and of the panels' close buttons; true
// when the command was one of them.
bool HandlePanelToggleCommand(int command);
// The option window's part of the command dispatch: its commands while it
// is the active window. A 462 while the confirmation is open is the
// confirmation's answer, not the reset button (which is not drawn then).
// True when the command acted (dispatch ends).
bool HandleOptionsCommand(int command);
// The panel toggles' part of the command dispatch: only while no
// confirmation, file menu or result screen is open. True when the command
// acted (dispatch ends).
bool HandleDisplayToggleCommand(int command);
// The sound key: toggles option 91.
void ToggleSoundOption();
