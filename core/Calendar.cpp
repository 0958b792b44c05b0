/*
 * Converts between game time, dates and weekdays, decides which dates are days off, and fills the
 * month grid and the mark table of the calendar window. Date arithmetic goes through a day count
 * from 1 January 2000 and the month-length table, so both must follow the same four-year leap
 * rule. IsDayOffAt turns a game time into a date and passes it to the holiday rules, which the
 * language index selects. The grid and newly toggled marks take their year from g_CalendarView, so
 * the view must be set before either is used.
 */
#include "core/Calendar.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"

#include <cstring>

const int32_t g_MonthLengths[4][12] = {
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// 07:00 of 1 January 2008, as the clock stands before a game is set up.
ClockOrigin g_ClockOrigin = {2008, 1, 1, 7, 0};
CalendarView g_CalendarView = {2008, 1, 1};
int32_t g_CalendarViewFollow = 0;
CalendarMark g_CalendarMarks[kCalendarMarkCount] = {};
MonthGrid g_MonthGrid = {};

namespace {

constexpr int64_t kCalendarDayMs = 86'400'000;
constexpr int64_t kCalendarCycleDays = 1461; // four years, one of them leap
constexpr int64_t kCalendarCycleMs = kCalendarCycleDays * kCalendarDayMs;
constexpr int64_t kCalendarLeapYearMs = 366 * kCalendarDayMs;
constexpr int64_t kCalendarYearMs = 365 * kCalendarDayMs;

bool IsCalendarMonth(int32_t month)
{
    return month >= 1 && month <= 12;
}

// The month-length row of a year: year mod 4, never negative.
const int32_t* CalendarMonthRow(int64_t year)
{
    return g_MonthLengths[((year % 4) + 4) % 4];
}

// Day 0, 1 January 2000, was a Saturday, hence the 6. The second modulo keeps negative counts
// within 0..6. For 1 January 2008 the count is 2922, and 2928 mod 7 gives 2, a Tuesday.
int32_t CalendarWeekdayFromDays(int64_t days)
{
    return static_cast<int32_t>((((days + 6) % 7) + 7) % 7);
}

// The equinox formula: trunc(base + 0.242194 (y - 1980) - trunc((y - leapBase) / 4)).
int32_t CalendarEquinoxFormula(double base, int32_t year, int32_t leapBase)
{
    // The leap-year term is an integer division and must stay one. Spring 2008: 20.8431 + 0.242194
    // * 28 - 7 is about 20.62, so the 20th.
    const double value = base + 0.242194 * (year - 1980) - static_cast<double>((year - leapBase) / 4);
    return static_cast<int32_t>(value);
}

} // namespace

int32_t GetDaysInMonth(int32_t year, int32_t month)
{
    if (!IsCalendarMonth(month))
        return 0;
    return CalendarMonthRow(year)[month - 1];
}

int64_t DaysSince2000(int32_t day, int32_t year, int32_t month)
{
    // Days 0 and 1 give the same count; IsDayOffAt passes 0 to mean the first of the month.
    int64_t days = day > 0 ? static_cast<int64_t>(day) - 1 : day;
    if (year < 2000)
        return days;
    // Whole four-year cycles first, then the remaining whole years: the same
    // sum as adding every year's months one by one.
    const int64_t years = static_cast<int64_t>(year) - 2000;
    days += years / 4 * kCalendarCycleDays;
    // At most three years remain here, starting with the leap year of the cycle.
    for (int64_t y = 2000 + years / 4 * 4; y < year; ++y) {
        const int32_t* row = CalendarMonthRow(y);
        for (int m = 0; m < 12; ++m)
            days += row[m];
    }
    const int32_t* row = CalendarMonthRow(year);
    const int32_t monthsBefore = month > 12 ? 12 : month - 1;
    for (int m = 0; m < monthsBefore; ++m)
        days += row[m];
    return days;
}

int32_t WeekdayOf(int32_t year, int32_t month, int32_t day)
{
    // DaysSince2000 takes the day first, then year and month; swapped arguments would still
    // compile.
    return CalendarWeekdayFromDays(DaysSince2000(day, year, month));
}

int32_t IsDayOffAt(int64_t gameTime, int32_t& year, int32_t& month, int32_t& day, int32_t& weekday)
{
    // Game time starts at the first of the origin's month, so the origin's day, hour and minute
    // play no part. Adding these days makes t count from 1 January 2000.
    const int64_t originDays = DaysSince2000(0, g_ClockOrigin.Year, g_ClockOrigin.Month);
    const int64_t t = gameTime + originDays * kCalendarDayMs;
    const int64_t totalDays = t / kCalendarDayMs;

    int64_t r = t % kCalendarCycleMs;
    int64_t y = 2000 + 4 * (t / kCalendarCycleMs);
    // The leap year opens each cycle, so its 366 days come off first. What is left is below 3 *
    // 365 days, so two more subtractions at most bring it within one year.
    if (r >= kCalendarLeapYearMs) {
        ++y;
        r -= kCalendarLeapYearMs;
        for (int i = 0; i < 2 && r >= kCalendarYearMs; ++i) {
            ++y;
            r -= kCalendarYearMs;
        }
    }

    int64_t rest = r / kCalendarDayMs;
    const int32_t* row = CalendarMonthRow(y);
    int32_t m = 12;
    for (int i = 0; i < 12; ++i) {
        // The comparison is strict because rest counts from 0: in 2008 a rest of 31 uses up
        // January and leaves 0 in February, which is 1 February.
        if (row[i] > rest) {
            m = i + 1;
            break;
        }
        rest -= row[i];
    }

    year = static_cast<int32_t>(y);
    month = m;
    day = static_cast<int32_t>(rest + 1);
    weekday = CalendarWeekdayFromDays(totalDays);

    return IsDayOff(year, month, day, weekday);
}

int32_t IsDayOff(int32_t year, int32_t month, int32_t day, int32_t weekday)
{
    // The conditional binds more loosely than the ors, so it applies to the whole test. Weekends
    // never reach the holiday rules.
    return weekday == 0 || weekday == 6 || GetHolidayType(year, month, day, weekday) != 0 ? 1 : 0;
}

int32_t GetHolidayType(int32_t year, int32_t month, int32_t day, int32_t weekday)
{
    if (g_LanguageIndex == 0)
        return GetJapaneseHolidayType(day, year, month, weekday);
    if (!IsCalendarMonth(month))
        return kOrdinaryDay;
    return GetFixedHolidayType(month, day);
}

int32_t GetFixedHolidayType(int32_t month, int32_t day)
{
    struct FixedDate {
        int32_t Month;
        int32_t Day;
    };
    static constexpr FixedDate kFixedDates[] = {
        {1, 1},  {1, 2},   {1, 27},  {3, 21},  {3, 23},  {3, 24},  {8, 15},
        {10, 31}, {11, 5}, {11, 11}, {12, 25}, {12, 26}, {12, 31},
    };
    for (const FixedDate& d : kFixedDates)
        if (d.Month == month && d.Day == day)
            return kOtherDayOff;
    return kOrdinaryDay;
}

// Finds the date's own type first, then tries the substitute rules by calling itself for the one
// or two days before. The recursion is short: a call for a Sunday matches neither rule, and a call
// for a Monday makes only a Sunday call.
int32_t GetJapaneseHolidayType(int32_t day, int32_t year, int32_t month, int32_t weekday)
{
    const int64_t week = (static_cast<int64_t>(day) - 1) / 7; // 1: days 8..14, 2: days 15..21
    const bool monday = weekday == 1;
    int32_t type = kOrdinaryDay;
    switch (month) {
    case 1:
        if (day == 1 || (monday && week == 1))
            type = kNationalHoliday;
        else if (day == 2 || day == 3)
            type = kOtherDayOff;
        break;
    case 2:
        if (day == 11)
            type = kNationalHoliday;
        break;
    case 3:
        if (day == SpringEquinoxDay(year))
            type = kNationalHoliday;
        break;
    case 4:
        if (day == 29)
            type = kNationalHoliday;
        break;
    case 5:
        if (day >= 3 && day <= 5)
            type = kNationalHoliday;
        break;
    case 7:
        if (monday && week == 2)
            type = kNationalHoliday;
        break;
    case 9: {
        const int32_t equinox = AutumnEquinoxDay(year);
        if (day == equinox || (monday && week == 2))
            type = kNationalHoliday;
        else if (weekday == 2 && day == equinox - 1)
            type = kOtherDayOff; // the in-between day
        break;
    }
    case 10:
        if (monday && week == 1)
            type = kNationalHoliday;
        break;
    case 11:
        if (day == 3 || day == 23)
            type = kNationalHoliday;
        break;
    case 12:
        if (day == 23)
            type = kNationalHoliday;
        else if (day >= 29 && day <= 31)
            type = kOtherDayOff;
        break;
    default:
        break;
    }
    // A national holiday must return before the substitute rules, or a Monday holiday after a
    // Sunday one would be downgraded and the Tuesday rule would miss it.
    if (type == kNationalHoliday)
        return type;

    // A national holiday on Sunday moves to Monday; when Sunday and Monday
    // are both national holidays, to Tuesday. Never across a month boundary.
    if (monday && day > 1 && GetJapaneseHolidayType(day - 1, year, month, 0) == kNationalHoliday)
        type = kSubstituteHoliday;
    // 4 and 5 May 2008 were a Sunday and a Monday, so Tuesday 6 May becomes the substitute. For 24
    // November 2008, a Monday, the rule above suffices, as the 23rd was a Sunday.
    if (weekday == 2 && day > 2 && GetJapaneseHolidayType(day - 2, year, month, 0) == kNationalHoliday &&
        GetJapaneseHolidayType(day - 1, year, month, 1) == kNationalHoliday)
        type = kSubstituteHoliday;
    return type;
}

int32_t SpringEquinoxDay(int32_t year)
{
    // The -1 equals no day of a month, so callers can compare without a check of their own.
    if (year < 1950)
        return -1;
    if (year < 1980)
        return CalendarEquinoxFormula(20.8357, year, 1983);
    if (year < 2100)
        return CalendarEquinoxFormula(20.8431, year, 1980);
    if (year <= 2150)
        return CalendarEquinoxFormula(21.851, year, 1980);
    return 21;
}

int32_t AutumnEquinoxDay(int32_t year)
{
    if (year < 1950)
        return -1;
    if (year < 1980)
        return CalendarEquinoxFormula(23.2588, year, 1983);
    if (year < 2100)
        return CalendarEquinoxFormula(23.2488, year, 1980);
    if (year <= 2150)
        return CalendarEquinoxFormula(24.2488, year, 1980);
    return 23;
}

// For January 2008 the first weekday is 2, so cells 0 and 1 hold 30 and 31 December, cells 2 to 32
// hold January, and cells 33 to 41 hold 1 to 9 February. The month is clamped in a local copy; the
// view keeps its value.
void BuildMonthGrid()
{
    const int32_t year = g_CalendarView.Year;
    int32_t month = g_CalendarView.Month;
    if (month < 1)
        month = 1;
    else if (month > 12)
        month = 12;

    const int32_t first = WeekdayOf(year, month, 1);
    const int32_t length = GetDaysInMonth(year, month);
    const int32_t prevYear = month == 1 ? static_cast<int32_t>(static_cast<int64_t>(year) - 1) : year;
    const int32_t prevMonth = month == 1 ? 12 : month - 1;
    const int32_t prevLength = GetDaysInMonth(prevYear, prevMonth);

    for (int32_t c = 0; c < first; ++c) {
        g_MonthGrid.Year[c] = prevYear;
        g_MonthGrid.Month[c] = prevMonth;
        g_MonthGrid.Day[c] = prevLength - first + 1 + c;
    }
    int32_t cellYear = year;
    int32_t cellMonth = month;
    int32_t cellDay = 1;
    for (int32_t c = first; c < kMonthGridCells; ++c) {
        // At most 14 cells are left after the shortest month, so the following month never runs
        // out.
        if (cellMonth == month && cellDay > length) {
            cellDay = 1;
            cellMonth = month == 12 ? 1 : month + 1;
            cellYear = month == 12 ? static_cast<int32_t>(static_cast<int64_t>(year) + 1) : year;
        }
        g_MonthGrid.Year[c] = cellYear;
        g_MonthGrid.Month[c] = cellMonth;
        g_MonthGrid.Day[c] = cellDay++;
    }
}

int32_t ToggleCalendarMark(int32_t month, int32_t day)
{
    if (!IsCalendarMonth(month) || day < 1 || day > 31)
        return 0;
    const int32_t year = g_CalendarView.Year;
    // Looking for an existing mark first keeps one date from taking two active slots.
    const int32_t found = FindCalendarMark(year, month, day);
    if (found >= 0) {
        g_CalendarMarks[found] = CalendarMark{};
        return 0;
    }
    for (CalendarMark& mark : g_CalendarMarks) {
        // A mark already done still occupies its slot here, although FindCalendarMark passes over
        // it.
        if (mark.Used == 1)
            continue;
        // Clearing the whole record also zeroes the pad bytes, which are saved with it.
        mark = CalendarMark{};
        mark.Used = 1;
        mark.Year = year;
        mark.Month = static_cast<uint8_t>(month);
        mark.Day = static_cast<uint8_t>(day);
        mark.Done = 0;
        return 1;
    }
    if (g_GameHooks.PostGameMessage)
        g_GameHooks.PostGameMessage(kCalendarMessageGroup, kCalendarMarksFullMessage, kDefaultMessageMs);
    return 0;
}

int32_t FindCalendarMark(int32_t year, int32_t month, int32_t day)
{
    for (int32_t i = 0; i < kCalendarMarkCount; ++i) {
        const CalendarMark& mark = g_CalendarMarks[i];
        if (mark.Used == 1 && mark.Done == 0 && mark.Year == year && mark.Month == month && mark.Day == day)
            return i;
    }
    return -1;
}

int32_t RemoveCalendarMark(int32_t year, int32_t month, int32_t day)
{
    const int32_t found = FindCalendarMark(year, month, day);
    if (found < 0)
        return 0;
    g_CalendarMarks[found] = CalendarMark{};
    return 1;
}

void ClearCalendarMarks()
{
    std::memset(g_CalendarMarks, 0, sizeof(g_CalendarMarks));
}
