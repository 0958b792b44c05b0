#pragma once
#include <cstdint>

struct SlotPreviewRecord;

// The building blocks of the file pages (windows 36 to 42): the scrolling
// list of the slots of one kind, the detail panel of one slot or of the game
// in progress, the difficulty stars and the saving notice over a list row.
// All are drawn every frame while their page is open; they read the slot
// previews (core/SlotPreviews.h) and the current game, and change nothing but
// the hit rectangles of the parts they draw (and, for the saving notice, the
// status window 62).

// What the detail panel shows.
enum SlotPanelMode : int {
    kSlotPanelGameInProgress = 0, // the running game as it would be saved
    kSlotPanelSavedSlot = 1,      // a saved game or map
    kSlotPanelNewGameSlot = 2,    // a built-in or registered new game
    kSlotPanelRegistering = 3,    // the map being built as it would be registered
};

// List layouts of DrawSlotList.
constexpr int kSlotListSaved = 1;   // saved games or maps: names, start or stop date, save date
constexpr int kSlotListNewGame = 2; // new games: names, start date, starting funds

// The rows of a list are parts 168, 169, ... (one per visible row); its
// scroll bar is parts 467 (track), 468 and 469 (arrows).
constexpr int kSlotRowFirstPart = 168;
constexpr int kSlotRowHeight = 68;

// The first slot of the kind that `slot` belongs to (0, 10, 30, 70, 110 or
// 112); -1 for a number that names no slot.
int SlotListBase(int slot);
// The last slot of that kind; -1 for a number that names no slot.
int SlotListLastSlot(int slot);

// The tint of a slot's box: white, pale yellow once the company's cash
// reached one trillion, pale red while the money is locked (the lock wins).
// The panel's tints are lighter than the list row's.
uint32_t SlotBoxTint(const SlotPreviewRecord& record, bool panel);

// The list of the slots of the kind of g_CurrentSlot, g_FileListRows rows
// from list index `first`, at the screen position (x, y) (moved to the left
// of x on the title screen). `count` sizes the scroll bar. Rows past the
// kind's last slot are left empty. Window 36 has no list.
void DrawSlotList(int window, int layout, int first, int count, int x, int y, int alpha);

// The panel of one slot (modes 1 and 2) or of the current game (modes 0 and
// 3, slot ignored) with its map preview on the left, at screen (x, y).
void DrawSlotDetailPanel(int mode, int slot, int x, int y, int alpha);

// grade + 1 stars (grade 0..2; a negative grade draws none) ending 14 px
// short of x on the line y (vertical 0) or of y on the column x (vertical 1).
void DrawDifficultyStars(int x, int y, int alpha, int grade, int vertical);

// Puts the status window with the saving notice over the list row of
// `selectedRow` when that row is visible; called every frame while a save
// is pending.
void ShowSavingStatusAtRow(int listX, int listY, int selectedRow, int firstRow);
