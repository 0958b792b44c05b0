#pragma once
#include "core/GameWindowIds.h"

#include <cstdint>

// The interface's 65 windows (ids 0..64): their records, the drawing order
// and the one operation that opens and closes them (ShowGameWindow).

// One window. Every field is 32 bits; the save data stores the records as
// they stand (56 bytes each).
struct GameWindowRecord {
    int32_t flags;       // style; 8 grows the window while it fades out
    int32_t open;        // 1 open, 0 closed
    int32_t reserved;
    int32_t x, y;        // top-left in screen pixels
    int32_t slideX, slideY; // slide-in offset, eased towards 0 while opening
    int32_t alpha;       // 0..255
    float scale;         // zoom, eased towards 1.0 while opening
    int32_t width, height; // fixed size where the window has one, else 0
    int32_t openDelayMs; // delayed-open timer
    int32_t autoCloseMs; // auto-close timer
    int32_t closing;     // 1 while fading out after the auto-close timer ran out
};
static_assert(sizeof(GameWindowRecord) == 56, "GameWindowRecord is a save record");

// Stack slots 9..52 hold the open windows 9..52 in opening order; the other
// slots hold their own id for good.
constexpr int kFirstStackedWindow = kTitleWindow;
constexpr int kLastStackedWindow = kTextInputWindow;

extern GameWindowRecord g_GameWindows[kGameWindowCount];
extern GameWindowRecord g_WindowDefaults[kGameWindowCount];
extern int32_t g_WindowStack[kGameWindowCount];
extern const int32_t g_WindowStackDefaults[kGameWindowCount];
// The open window in the highest occupied slot of 9..52 (0 when none).
extern int32_t g_ActiveWindow;
// The open window in the highest slot of 9..52 whose id is at most 20 (0
// when none).
extern int32_t g_ActiveMenuWindow;
// Opens window `id` when `state` is 1, closes it for any other value, with
// the window's side effects. Ids outside 0..64 do nothing.
void ShowGameWindow(int id, int state);
// The window's open field (0 for ids outside 0..64).
int IsGameWindowOpen(int id);
// Whether any of windows first..last is open.
bool IsAnyGameWindowOpen(int first, int last);
// Closes window `id` when it is open.
void CloseGameWindowIfOpen(int id);
void ToggleGameWindow(int id);
// Keeps the stack and the active ids after window `id` changed state;
// returns the highest occupied slot of 9..52, or 8 when none is occupied.
int UpdateWindowStack(int id);
// Puts the animation fields and the open state of window `id` back to its
// defaults (position, size and open delay stay).
void ResetWindowGeometry(int id);
// After a map or save load: style, slide, opacity and size of every window
// from the defaults, and the position too when `newGameMap` is not 0.
void RestoreWindowDefaults(int newGameMap);
// New-game set-up: the built-in records and stack over the live ones.
void CopyWindowDefaults();
// True when none of the tool windows 14..18 and 26..28 is open.
bool AreToolWindowsClosed();
// The value pause flag 0 takes while option 39 (stop time while a window is
// open) is on.
bool IsWindowPauseActive();

// Range checks for records read from a save: open and closing flags 0 or 1,
// opacity 0..255, a finite scale of 0..16 and active ids 0..64.
bool IsWindowStateSound();
// After a load (the save does not carry the stack): the stack from the open
// windows, ids ascending with the active menu window and then the active
// window on top, so that the active ids the save carries come back from it.
void RebuildWindowStack();
