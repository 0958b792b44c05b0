#pragma once
// Window 31, point settings: a panel at the bottom left of the screen for
// the point picked on the map. The train list selects the train; the route
// box sets whether the point sends it straight on or onto the branch, and
// with game option 53 the four time boxes the part of the day in which the
// branch applies. Below them the buttons that copy the setting to every
// train and close the window; the confirmation window (48) stands in their
// place while it asks. The panel hides (and stays open) while the camera
// follows a train, and closes itself once the point has no schedule any
// more. Clicks are the command dispatch's (ui/PointScheduleEdits.h); the
// window's id is kPointSettingsWindow (ui/MapPickCommands.h).

// What the panel shows this frame (changes nothing).
struct PointSettingsWindowView {
    int X = 0;                 // the panel's origin on the screen
    int Y = 0;
    int BoxWidth = 0;          // the route box's width
    bool Hidden = false;       // the camera follows a train
    bool ButtonsShown = true;  // false while the confirmation window is open
};
PointSettingsWindowView GetPointSettingsWindowView();

// One frame of window 31 at opacity `alpha`; the position passed is
// replaced by the panel's own.
void DrawPointSettingsWindow(int x, int y, int alpha);
