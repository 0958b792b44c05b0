#pragma once
// Window 4, the height cut: a heads-up panel at the right edge near the
// bottom of the screen with a vertical level slider on which the player
// picks the level at which the map is cut open (the cross-section view,
// game option 12: its flag turns the cut on, its value is the cut level
// 0..11), the terrain height under the cursor marked green, and two
// switches that turn the cut off and on. While the cut is off the slider
// shows the build tools' level instead. The window keeps no state; the
// commands are in ui/HeightCutCommands.h.

// Interface parts of the window.
constexpr int kHeightCutCornerPart = 88; // hit area over the screen's corner
constexpr int kHeightCutSwitchesPart = 89; // hit area under the switches
constexpr int kHeightCutSliderPart = 90;
constexpr int kHeightCutOffPart = 92;
constexpr int kHeightCutOnPart = 93;

// The slider: 12 cells of 21 pixels, level 0 at the bottom.
constexpr int kHeightCutSliderStep = 21;

// What the window shows this frame.
struct HeightCutWindowView {
    bool Cut = false;     // option 12's flag
    int Marked = -1;      // the cell outlined with the handle (-1: none)
    int Upper = 0;        // the top lit level
    int TerrainMark = -1; // levels 2 up to this one carry the green mark
};

// The view of the current state, as the next frame draws it.
HeightCutWindowView GetHeightCutWindowView();

// One frame of window 4: places the window, draws the slider, the panel
// frame and the two switches, and registers the hit areas that keep the
// pointer off the map under the panel.
void DrawHeightCutWindow(int x, int y, int alpha);
