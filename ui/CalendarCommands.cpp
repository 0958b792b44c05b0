/*
 * Turns calendar commands into changes of two shared states: the hover cell, which the arrow keys
 * move, and g_CalendarView, which holds the shown year, month and day. A command that needs a day
 * first rebuilds the month grid and reads the hover cell from it. Cells off the grid or belonging
 * to a neighbouring month give 0, which the callers take as no day.
 */
#include "ui/CalendarCommands.h"

#include "core/GameClockState.h"
#include "core/GameWindowIds.h"
#include "core/Calendar.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"

#include <algorithm>
#include <limits>

int32_t g_CalendarHoverColumn = 0;
int32_t g_CalendarHoverRow = 1;

namespace {

// Stepping stops at this year because one more increment would overflow the signed year.
constexpr int32_t kLastYear = std::numeric_limits<int32_t>::max();

bool CalendarCommandsLive()
{
    return g_InGameUi == 1 && IsGameWindowOpen(kCalendarWindow) && IsGameWindowOpen(kMenuBarWindow) &&
           !IsGameWindowOpen(kConfirmWindow) && !IsGameWindowOpen(kFileMenuWindow);
}

bool CursorOnGrid()
{
    return g_CalendarHoverRow >= 1 && g_CalendarHoverRow <= kCalendarRows && g_CalendarHoverColumn >= 0 &&
           g_CalendarHoverColumn < kCalendarColumns;
}

// The day of the shown month under the cursor, or 0 when the cursor is off
// the grid or on a day of the previous or next month.
int32_t ShownDayUnderCursor()
{
    if (!CursorOnGrid())
        return 0;
    // The grid follows the shown month, which may have changed since the
    // window last drew it.
    BuildMonthGrid();
    // Rows count from 1 but the grid array from 0: row 3, column 2 reads index 2 * 7 + 2 = 16.
    const int week = g_CalendarHoverRow - 1;
    const int32_t day = g_MonthGrid.Day[week * kCalendarColumns + g_CalendarHoverColumn];
    return IsCalendarCellInShownMonth(week, day) ? day : 0;
}

// Goes to the opposite end rather than taking a remainder, which is enough for steps of one:
// column 6 moved right becomes 7 and then 0.
int WrapInto(int value, int low, int high)
{
    if (value < low)
        return high;
    if (value > high)
        return low;
    return value;
}

void MoveCursor(int command)
{
    switch (command) {
    case kUiCmdUp:
        --g_CalendarHoverRow;
        break;
    case kUiCmdDown:
        ++g_CalendarHoverRow;
        break;
    case kUiCmdLeft:
        --g_CalendarHoverColumn;
        break;
    case kUiCmdRight:
        ++g_CalendarHoverColumn;
        break;
    default:
        // Other commands leave here, so they touch neither the cursor nor the shown day.
        return;
    }
    g_CalendarHoverRow = WrapInto(g_CalendarHoverRow, 1, kCalendarRows);
    g_CalendarHoverColumn = WrapInto(g_CalendarHoverColumn, 0, kCalendarColumns - 1);
    // On a cell of a neighbouring month the cursor still moves, but the shown day stays as it was.
    if (const int32_t day = ShownDayUnderCursor())
        g_CalendarView.Day = day;
}

} // namespace

bool IsCalendarCellInShownMonth(int row, int32_t day)
{
    if (row == 0 && day > 15)
        return false;
    // Even with day 1 alone at the end of row 0, row 4 starts at day 23, so a low day this far
    // down belongs to the next month.
    if (row >= 4 && day <= 15)
        return false;
    return true;
}

void StepCalendarMonth(int delta)
{
    CalendarView& view = g_CalendarView;
    // Brings a month outside 1..12 back into range before stepping, so the year carry below starts
    // from a real month.
    view.Month = std::clamp(view.Month, 1, 12);
    if (delta < 0) {
        --view.Month;
        if (view.Month < 1) {
            if (view.Year <= kCalendarFirstYear) {
                view.Year = kCalendarFirstYear;
                view.Month = 1;
            } else {
                --view.Year;
                view.Month = 12;
            }
        }
    } else if (delta > 0) {
        ++view.Month;
        if (view.Month > 12) {
            if (view.Year < kLastYear) {
                view.Month = 1;
                ++view.Year;
            } else {
                view.Month = 12;
            }
        }
    }
    // Starts from today's day and not from the last shown one, so a short month loses nothing:
    // with today the 31st, April shows 30 and May 31 again.
    view.Day = std::min(GameDate.Day, GetDaysInMonth(view.Year, view.Month));
}

bool HandleCalendarCommand(int command)
{
    if (!CalendarCommandsLive())
        return false;
    switch (command) {
    case kCmdCalendarPrevMonth:
        StepCalendarMonth(-1);
        break;
    case kCmdCalendarNextMonth:
        StepCalendarMonth(1);
        break;
    case kCmdCalendarThisMonth:
        g_CalendarView.Year = GameDate.Year;
        g_CalendarView.Month = GameDate.Month;
        break;
    case kCmdCalendarMark:
        if (const int32_t day = ShownDayUnderCursor()) {
            g_CalendarView.Day = day;
            ToggleCalendarMark(g_CalendarView.Month, day);
        }
        break;
    default:
        MoveCursor(command);
        break;
    }
    return false;
}
