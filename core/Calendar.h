#pragma once
#include <cstdint>

// The calendar: month lengths, days counted from 1 January 2000, weekdays,
// holidays (the national holidays of Japan when the interface language is
// Japanese, a short fixed list for every other language), the six-week month
// grid of the calendar window and the 20 stop-timer marks.
//
// Months are 1..12 and days 1..31. A month outside 1..12 (a damaged save,
// a stray caller) is never used as a table index: it has no days, no
// holidays and no marks, and the month grid shows the nearest real month.

// Days of each month, row = year mod 4 (row 0 has 29 February). There is no
// century rule: 2100 is a leap year.
extern const int32_t g_MonthLengths[4][12];

// The moment the game clock was last set; game time 0 is 00:00 of day 1 of
// the origin's month.
struct ClockOrigin {
    int32_t Year;
    int32_t Month;
    int32_t Day;
    int32_t Hour;
    int32_t Minute;
};
extern ClockOrigin g_ClockOrigin;

// The year, month and day the calendar window shows; saved in section 2 at
// byte offset 72 as these three words.
struct CalendarView {
    int32_t Year;
    int32_t Month;
    int32_t Day;
};
static_assert(sizeof(CalendarView) == 12, "saved as three words");
extern CalendarView g_CalendarView;
// Raised by the hour step when the view shows the current month at a day
// change; the next minute step then moves the view to the current month.
// Not saved.
extern int32_t g_CalendarViewFollow;

// A stop-timer mark: when its date arrives the clock stops with a notice.
// Saved raw, 20 of them, in section 2 at byte offset 84.
struct CalendarMark {
    uint8_t Used;     // 1 in use
    uint8_t Pad0[3];  // 0
    int32_t Year;
    uint8_t Month;    // 1..12
    uint8_t Day;      // 1..31
    uint8_t Done;     // written 0; a mark with a non-zero done flag is never found
    uint8_t Pad1;     // 0
};
static_assert(sizeof(CalendarMark) == 12, "saved raw, 12 bytes a mark");

constexpr int kCalendarMarkCount = 20;
extern CalendarMark g_CalendarMarks[kCalendarMarkCount];
static_assert(sizeof(g_CalendarMarks) == 240, "section 2 carries 240 bytes of marks");

// The calendar window's month grid: six rows of seven cells, row-major,
// each row Sunday to Saturday.
constexpr int kMonthGridCells = 42;
struct MonthGrid {
    int32_t Year[kMonthGridCells];
    int32_t Month[kMonthGridCells];
    int32_t Day[kMonthGridCells];
};
extern MonthGrid g_MonthGrid;

// Holiday types. Any non-zero type is a day off; only the substitute rules
// look for a national holiday.
enum HolidayType : int32_t {
    kOrdinaryDay = 0,
    kOtherDayOff = 3,       // 2 and 3 January, 29 to 31 December, the in-between day, the fixed list
    kSubstituteHoliday = 4,
    kNationalHoliday = 5,
};

// Messages the marks post (group, id).
constexpr int32_t kCalendarMessageGroup = 2;
constexpr int32_t kCalendarMarksFullMessage = 6;

// Days of the month; 0 for a month outside 1..12.
int32_t GetDaysInMonth(int32_t year, int32_t month);

// Days from 1 January 2000 to the date (0 for 1 January 2000). Years before
// 2000 give day - 1. Months past 12 count as 12.
int64_t DaysSince2000(int32_t day, int32_t year, int32_t month);

// The weekday of a date, 0 Sunday .. 6 Saturday: (DaysSince2000 + 6) mod 7.
int32_t WeekdayOf(int32_t year, int32_t month, int32_t day);

// The calendar date of a game time (ms from 00:00 of day 1 of the origin's
// month); returns 1 when it is a day off (weekend or holiday), else 0.
int32_t IsDayOffAt(int64_t gameTime, int32_t& year, int32_t& month, int32_t& day, int32_t& weekday);

// The holiday type of a date under the rules of the interface language.
int32_t GetHolidayType(int32_t year, int32_t month, int32_t day, int32_t weekday);
// 1 on a Saturday, a Sunday or a holiday of the current language's
// calendar, else 0.
int32_t IsDayOff(int32_t year, int32_t month, int32_t day, int32_t weekday);
// The fixed list of every language other than Japanese: 3 or 0.
int32_t GetFixedHolidayType(int32_t month, int32_t day);
// The national holidays of Japan with substitute and in-between days.
int32_t GetJapaneseHolidayType(int32_t day, int32_t year, int32_t month, int32_t weekday);

// Day of March / September of the equinox; -1 for years before 1950.
int32_t SpringEquinoxDay(int32_t year);
int32_t AutumnEquinoxDay(int32_t year);

// Fills g_MonthGrid for the view's year and month.
void BuildMonthGrid();

// Adds a mark on (month, day) of the view's year, or removes the one there.
// Returns 1 when a mark was added; 0 when one was removed, when all 20 are
// in use (a notice is posted) or when the date is not a date (month outside
// 1..12, day outside 1..31).
int32_t ToggleCalendarMark(int32_t month, int32_t day);
// Index 0..19 of the first used, not done mark on the date, or -1.
int32_t FindCalendarMark(int32_t year, int32_t month, int32_t day);
// 1 when a mark on the date was found and cleared, else 0.
int32_t RemoveCalendarMark(int32_t year, int32_t month, int32_t day);
// A new game's marks: all 20 cleared.
void ClearCalendarMarks();
