#pragma once
#include <cstdint>

// Window 64, the quit confirmation: dims the screen to a black veil, asks
// whether the application shall end and offers yes (part 510) and cancel
// (part 511). Cancel (g_QuitCancel, ui/UiCommands.h) dims out and closes.

// 0 at program start; 1 dimming in; 2 asking; 3 dimming out; 4 closing.
extern int32_t g_QuitState;
extern int64_t g_QuitClock; // ms in the current dimming state
extern int32_t g_QuitDim;   // opacity 0..140 of the veil
// 1 while the question is shown: the game clock and the camera input stand.
// It is the clock's freeze flag g_ClockFreeze (core/GameClockState.h), which
// the clock tick and the camera input read.
extern int32_t& g_QuitDimActive;

// One frame of window 64: lays the window out in the middle of the screen
// and steps the dimming; the window closes itself after a cancel.
void DrawQuitWindow(int x, int y, int alpha);
