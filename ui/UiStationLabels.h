#pragma once
// What the interface draws over the 3D view before the windows: the labels
// of the trains and the time panels of the stations on the screen.
#include <cstdint>

// Nothing while the title, benchmark or event screens (windows 54 to 59),
// or the full-screen windows 10, 36 to 42 and 46 are open, while window 1 is
// closed, or outside the game interface.
void DrawStationLabels();

// The opacity of a label at screen depth z: trunc(((1 - z) x 800 + 0.2) x
// 255) within 0..255.
int GetLabelDepthOpacity(float z);

// A train label: a leader from the projected point up to a box with the
// train's number and, when the time is shown, a second box with the train's
// running time since it last left a station.
struct TrainLabelLayout {
    int NumberWidth = 0;  // the number box
    int Gap = 0;          // between the boxes
    int TimeWidth = 0;    // the time box
    int HoursRight = 0;   // the hours end here, from the time box's left
    int MinutesLeft = 0;  // the minutes start here, from the time box's left
    int Width = 0;        // leader and boxes
};
TrainLabelLayout GetTrainLabelLayout(bool withTime);

// Whether a label projected to (sx, sy) lies at least partly on a screen of
// the given size.
bool IsTrainLabelOnScreen(float sx, float sy, int labelWidth, int screenWidth, int screenHeight);

// Draws the label of train `train` (0..59) for the projected point (x, y)
// in window coordinates at opacity `alpha`: the marked look for a marked
// train, the time box when `withTime`, the time from `runTimeMs` (hours up
// to 999, minutes up to 59).
void DrawTrainLabel(int x, int y, int train, int alpha, bool marked, bool withTime, int64_t runTimeMs);
