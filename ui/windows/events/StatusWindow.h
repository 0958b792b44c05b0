#pragma once
#include <cstdint>

// Window 62, the status window: one line of status text on a plate at the
// position its opener gave the window (for example "saving, please wait"
// over the saved slot's row).

// The status text as a flat index into the window texts: window x 150 +
// item. Whoever opens window 62 sets it first; an index outside the table
// shows no text.
extern int32_t g_StatusTextIndex;

void DrawStatusWindow(int x, int y, int alpha);
