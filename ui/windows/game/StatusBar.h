#pragma once

// The bottom of window 1: the clock panel (its dial is the stop button),
// the date and funds plates and the game-speed slider. Drawing it sets the
// game-time speed factor from the speed setting.

// The status bar's parts; the clock's dial is the stop button (part and
// command kCmdStopTime, ui/MenuBarCommands.h), and the menu bar's commands
// act on the slider.
constexpr int kStatusClockLightPart = 7;
constexpr int kStatusSpeedThumbPart = 8;
constexpr int kStatusSpeedBarPart = 9;

// The slider's left edge and top for a screen (the bar is 180 wide and 8
// high, nine cells of 20).
int SpeedSliderLeft(int screenWidth);
int SpeedSliderTop(int screenHeight, int marginY);

// One frame of the status bar of window 1 at (x, y), opacity alpha.
void DrawStatusBar(int x, int y, int alpha);
