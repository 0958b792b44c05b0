#pragma once
// The row of controls that the point settings window (31) and the point
// wizard (33) share: on a setting strip the route box ("直進" straight on
// or "分岐" the branch) and the four boxes of the branch times, first hour
// and minute, then last hour and minute, shown as "HH:MM-HH:MM" for one
// train of the point view (g_PointScheduleView). The route box always
// answers a click; the time boxes only while game option 53 (branch times
// by the minute) is on and the train takes the branch, and otherwise show
// their values dimmed.
#include <array>
#include <string>

struct PointRouteControlsView {
    int Route = 0;                         // 0 straight on, 1 the branch
    const char16_t* RouteText = nullptr;   // its name in the interface's language
    std::array<std::u16string, 4> Times;   // first hour, first minute, last hour, last minute ("%02d")
    bool TimesEnabled = false;
};

// The controls for `train` (a train outside 0..59 shows straight on and
// the whole day).
PointRouteControlsView GetPointRouteControlsView(int train);

// Draws the controls of the selected train in `window`: the route box is
// part `routePart`, the time boxes the four parts after it. (dx, dy) moves
// the row from where window 31 has it (the strip at (88, 55), the route box
// at (108, 56)); `boxWidth` is the route box's width.
void DrawPointRouteControls(int window, int routePart, int dx, int dy, int boxWidth, int alpha);
