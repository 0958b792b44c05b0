#pragma once

// Window 60, the message window: the front message of the message queue
// (g_MessageDisplay, ui/GameUi.h) in a text box at the bottom right of the
// screen, with the sender's title and face. It lays itself out every frame
// and draws only while the main menu bar (window 1) is open.
void DrawMessageWindow(int x, int y, int alpha);
