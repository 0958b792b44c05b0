#pragma once
#include <cstdint>

// Window 1, the frame of the game interface: the twelve menu buttons across
// the top (button k opens menu window 10 + k), the nine tool buttons at the
// top right and, through the status bar, the clock, date, funds and the
// game-speed slider at the bottom. Besides drawing it carries out the
// interface reset, sets the game-time speed factor and eases the display
// copies of the camera's view angles, every frame the game interface shows.

constexpr int kMenuBarButtonCount = 12;

// Raised by whatever starts or loads a game (and by the event windows); the
// menu bar resets the interface's selections on its next drawn frame and
// clears it.
extern int32_t g_UiResetRequest;
// The view angles the interface shows, eased after the scene camera's yaw
// and pitch (radians); the map windows, the hit test and the sound listener
// read them.
extern float g_UiViewYaw;
extern float g_UiViewPitch;
// Where the row of menu buttons ends and where the tool bar begins (screen
// x), for the camera grip window.
extern int32_t g_MenuBarLeftEnd;
extern int32_t g_MenuBarRightStart;

// The widths and icon offsets of the menu buttons for a screen width; the
// compact flag is the large-margin option (94).
struct MenuBarLayout {
    int Width[kMenuBarButtonCount];
    int IconOffset[kMenuBarButtonCount];
};
MenuBarLayout ComputeMenuBarLayout(int screenWidth, bool compact);
// The tool buttons' size for a screen width (without the compact shrink).
int ComputeToolButtonSize(int screenWidth);

// The interface's selections back to their start: list positions, the
// terrain window's mode, the train marks (only the selected train marked) and the train-type list's
// selection.
void ResetInterfaceSelection();
// One frame of easing of `current` toward `target`, turning the short way
// round for the yaw.
float EaseViewYaw(float current, float target);
float EaseViewPitch(float current, float target);

// One frame of window 1 at (x, y) with opacity alpha.
void DrawMenuBar(int x, int y, int alpha);
