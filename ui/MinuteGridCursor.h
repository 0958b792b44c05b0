#pragma once
// The time marker that the point and timetable detail windows lay over their
// 24-hour grids of minutes (one 16-pixel row per hour, one 8-pixel column
// per minute): a band from the minute the clock showed before the frame's
// advance to the minute it shows now, and the mark it starts from, which the
// interface's frame step keeps while the game runs.
#include <cstdint>

// The clock before the frame's advance: hour, minute and day number (game
// time / 86,400,000).
struct PrevClockMark {
    int32_t Hour = 0;
    int32_t Minute = 0;
    int64_t Day = 0;
};
extern PrevClockMark g_PrevClockMark;

// The interface's frame step, after the clock's tick: while no pause flag of
// the clock is raised and none of windows 54 to 57 and 59 is open, stores the
// hour, minute and day the clock stood at before this frame's advance.
void UpdatePrevClockMark();

// The marker over a grid whose top-left is (left, top) in interface
// coordinates (the window position already added). The divisor (at least 1)
// dims the marker's edges: horizontal ones at alpha 100 / divisor, vertical
// ones at 200 / divisor.
void DrawMinuteGridCursor(int top, int left, int divisor);
