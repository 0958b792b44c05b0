#pragma once
#include <cstdint>

// The commands of the calendar (window 6): stepping the shown month, going
// back to the current month, moving the cursor over the month grid with the
// arrow keys and setting or removing a stop-timer mark on the day under the
// cursor. They act in game mode while the calendar and the menu bar are
// open and neither the confirmation (48) nor the file menu (10) is.

constexpr int kCmdCalendarThisMonth = 132; // the header bar
constexpr int kCmdCalendarPrevMonth = 133; // the header's left arrow
constexpr int kCmdCalendarNextMonth = 134; // the header's right arrow
constexpr int kCmdCalendarMark = 135;      // a click on the day grid

constexpr int kCalendarRows = 6;
constexpr int kCalendarColumns = 7;
// The calendar goes back no further than January of this year.
constexpr int32_t kCalendarFirstYear = 2000;

// The calendar's cursor: the grid cell under the pointer while it is over
// the grid (the window writes it), moved by the arrow keys. Row 1..6 is the
// grid's week, column 0..6 Sunday to Saturday. Starts at row 1, column 0;
// not saved.
extern int32_t g_CalendarHoverColumn;
extern int32_t g_CalendarHoverRow;

// Whether the grid cell in week `row` (0..5, top to bottom) showing day
// `day` is a day of the shown month: the first week's days above 15 are the
// previous month's, the last two weeks' days of 15 or less the next month's.
bool IsCalendarCellInShownMonth(int row, int32_t day);

// Moves the shown month by one (delta -1 or +1), never before January 2000;
// the shown day becomes today's, lowered to the length of the new month.
void StepCalendarMonth(int delta);

// The calendar's commands: 132, 133, 134, 135 and the four arrow keys. They
// never end the dispatch: the result is always false.
bool HandleCalendarCommand(int command);
