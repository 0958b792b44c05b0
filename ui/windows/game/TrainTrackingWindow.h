#pragma once
// Window 5, train tracking: a heads-up panel at the bottom right of the
// screen beside the train list panel. While the selected train runs on the
// track it offers three switches for the camera mode (free camera,
// tracking the train, the view from its cab), the lit one showing the
// current mode; around them it registers the hit areas that keep the
// pointer off the map under the panel. The window keeps no state: the
// camera mode is the train camera's (GetTrainCameraMode, ui/TrainCamera.h).
// The train list panel is the train lists' (ui/TrainRows.h); the
// window draws it first.
#include <array>

// Interface parts of the window.
constexpr int kTrainTrackingBottomPart = 98; // hit area along the screen's bottom
constexpr int kTrainTrackingRightPart = 99;  // hit area right of the train cells
constexpr int kTrainTrackingSwitchAreaPart = 100;

// What the window shows this frame.
struct TrainTrackingWindowView {
    // The selected train is in use and on the track: the switches show.
    bool Switches = false;
    // Which of the three switches is lit (the camera mode's).
    std::array<bool, 3> Lit{};
};

// The view of the current state, as the next frame draws it.
TrainTrackingWindowView GetTrainTrackingWindowView();

// One frame of window 5: places the window from the screen size, the
// margins and the train list's visible rows, registers the hit areas and,
// for a selected train on the track, draws the camera mode switches.
void DrawTrainTrackingWindow(int x, int y, int alpha);
