#pragma once
// The pulsing instruction panel that the construction windows lay over
// their preview while the player chooses an area or a path: a light title
// bar with the instruction and a triple frame, all pulsing with the
// interface's attention pulse. The pulse holds still while a question or a
// text entry waits for the player, or while a train list window is open.

// Positions are screen positions of the window's layout; the draw offset is
// added here. An empty or null title draws no text.
void DrawPulsingPanel(int top, int left, int right, int bottom, const char16_t* title);

// The opacity the panel pulses with this frame: the attention pulse, or 128
// while the pulse holds still.
int GetPulsingPanelAlpha();
