#pragma once
// Window 6, the calendar and stop timer: a heads-up panel at the lower right
// of the screen showing one month as six weeks of days (Sundays and
// holidays orange, Saturdays blue), today framed and the days that carry a
// stop-timer mark underlined in yellow. A header bar with two arrows shows
// the date the calendar is on. While the pointer is over the day grid the
// window records the cell under it as the calendar's cursor, which the
// command handler (ui/CalendarCommands.h) uses for marks.
#include <cstdint>

// One day of the grid as the window shows it.
struct CalendarCell {
    int32_t Year;
    int32_t Month;
    int32_t Day;
    uint32_t Colour;   // the day number's colour
    bool InShownMonth; // false for the neighbouring months' days
    bool Today;        // framed
    bool Marked;       // underlined: a pending mark, in the game only
    int Alpha;         // the day number's opacity
};

// The cell in week `row` (0..5) and column `column` (0 Sunday .. 6
// Saturday) of g_MonthGrid for the window opacity `alpha`.
CalendarCell GetCalendarCell(int row, int column, int alpha);

struct CalendarHeaderDate {
    int32_t Year;
    int32_t Month;
    int32_t Day;
};
// The date in the header: today while the calendar shows the current
// month, else the shown date with its day lowered to the month's length.
CalendarHeaderDate GetCalendarHeaderDate();

// One frame of window 6.
void DrawCalendarWindow(int x, int y, int alpha);
