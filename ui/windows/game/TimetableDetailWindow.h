#pragma once
// Window 30, timetable detail: a panel at the bottom right that shows one
// stop entry of the shown station (g_StopDetailView): buttons for the
// twelve months, every month, the four seasons, the seven weekdays, the
// three day kinds and the seven stop actions, each lit when it applies, and
// under them the 24 x 60 grid of the departure minutes with the markers of
// the trains that just stopped and the time marker. The diagram wizard
// opens it; its buttons take clicks but change nothing. The window closes
// itself when the station is gone.
#include <vector>

constexpr int kTimetableDetailWidth = 522;
constexpr int kTimetableDetailHeight = 533;

// The opacities of the frame: a1 for the calendar and the day kinds, a2 for
// the weekdays, and the divisor d of the grid's numbers. The calendar only
// counts for the stop action "leave at set minutes" (5); the weekdays are
// fixed by the day kinds 1 (working days only) and 2 (days off only).
struct TimetableDetailAlphas {
    int A1 = 0;
    int A2 = 0;
    int D = 1;
    bool Veil = false; // the white veil over the weekdays
};
TimetableDetailAlphas GetTimetableDetailAlphas(int action, int dayKind, int alpha);

// One button of the window: its part, place (window-relative), size, the
// window text it shows, its opacity and whether it is lit.
struct TimetableDetailButton {
    int Part = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int TextItem = 0;
    int Alpha = 0;
    bool Lit = false;
};
// The buttons in drawing order for the current detail view
// (g_StopDetailView) and platform count; the veil goes after the weekdays
// (parts 380..386).
std::vector<TimetableDetailButton> GetTimetableDetailButtons(int alpha);

// The platform number the heading shows (option 52): the wizard's platform
// while the wizard runs, else the last selected train platform modulo the
// station's platform count; 1-based.
int GetTimetableDetailPlatformNumber();

// One frame of window 30: places the window at the bottom right, looks the
// station up (closing the window when it is gone) and draws it.
void DrawTimetableDetailWindow(int x, int y, int alpha);
