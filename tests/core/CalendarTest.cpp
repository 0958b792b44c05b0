/*
 * Checks the calendar rules against tables of known dates, then the code built on them: the step
 * from game milliseconds to a date, the month grid and the table of marked days. The functions
 * under test read program-wide state, so a test first sets the language, clock origin, calendar
 * view or message hook it needs and then calls. The fixture saves that state and puts it back,
 * which keeps one test from affecting the next. Leap years follow year mod 4 alone, so the
 * standard library serves as a reference only up to 2099; later dates are checked against fixed
 * tables.
 */
#include "core/Calendar.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kCalendarTestDayMs = 86'400'000;

} // namespace

// Puts back the calendar's records, the language and the hooks after each
// test; starts with Japanese rules, no marks and no message queue.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copies must be taken before the resets below, because the empty GameHooks and
        // ClearCalendarMarks overwrite the same records that TearDown writes back.
        m_Language = g_LanguageIndex;
        m_Origin = g_ClockOrigin;
        m_View = g_CalendarView;
        std::memcpy(m_Marks, g_CalendarMarks, sizeof(m_Marks));
        m_Hooks = g_GameHooks;
        g_GameHooks = GameHooks{};
        g_LanguageIndex = 0;
        ClearCalendarMarks();
        s_Posted.clear();
    }
    void TearDown() override
    {
        g_LanguageIndex = m_Language;
        g_ClockOrigin = m_Origin;
        g_CalendarView = m_View;
        std::memcpy(g_CalendarMarks, m_Marks, sizeof(m_Marks));
        g_GameHooks = m_Hooks;
    }

    struct Posted {
        int Group;
        int Id;
        int DisplayMs;
    };
    static void RecordPost(int group, int id, int displayMs)
    {
        s_Posted.push_back({group, id, displayMs});
    }
    // Static because RecordPost is a static function with no fixture object to write to. The list
    // therefore outlives each test, and SetUp has to empty it.
    static inline std::vector<Posted> s_Posted;

private:
    int32_t m_Language = 0;
    ClockOrigin m_Origin{};
    CalendarView m_View{};
    CalendarMark m_Marks[kCalendarMarkCount]{};
    GameHooks m_Hooks;
};

namespace {

// The proleptic Gregorian calendar of the standard library agrees with the
// year-mod-4 rule from 2000 to 2099.
std::chrono::year_month_day CalendarDateAfter2000(int64_t days)
{
    using namespace std::chrono;
    // Day 0 is 1 January 2000, the same zero point as DaysSince2000, so both can be compared by
    // the same day number. Going through sys_days lets the library do all month and leap year
    // arithmetic.
    return year_month_day{sys_days{year{2000} / January / 1} + std::chrono::days{days}};
}

} // namespace

// The rule also has to hold for negative years. In C++ -4 % 4 is 0 and -1 % 4 is -1, so a
// comparison of the remainder with zero makes -4 a leap year and -1 an ordinary one.
TEST_F(CalendarTest, MonthLengthsFollowTheYearModFourRule)
{
    struct Case {
        int32_t Year;
        int32_t Lengths[12];
    };
    const Case cases[] = {
        {2008, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {2009, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {2010, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {2011, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {2100, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}}, // no century rule
        {2101, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {1996, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {-4, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {-1, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
    };
    for (const Case& c : cases)
        for (int32_t m = 1; m <= 12; ++m)
            EXPECT_EQ(GetDaysInMonth(c.Year, m), c.Lengths[m - 1]) << c.Year << "-" << m;
}

TEST_F(CalendarTest, MonthOutsideTheYearHasNoDays)
{
    // A month outside 1 to 12 gives 0 days rather than a table read out of bounds; the extreme
    // values also catch an index computed as month - 1 that overflows.
    for (int32_t month : {0, 13, -1, 255, INT32_MIN, INT32_MAX})
        EXPECT_EQ(GetDaysInMonth(2008, month), 0) << month;
}

// Four years hold 1461 days. 1 January 2008 is two such blocks, 2922. 1 March 2100 is 25 blocks,
// 36525, plus 31 and 29 days, 36585. Years before 2000 add nothing and leave only the day part: 15
// gives 14, while -3 is not reduced and stays -3. The year 2,000,000,000 needs a 64-bit result.
TEST_F(CalendarTest, DaysSince2000)
{
    struct Case {
        int32_t Day, Year, Month;
        int64_t Days;
    };
    const Case cases[] = {
        {1, 2000, 1, 0},
        {1, 2000, 3, 60},
        {1, 2001, 1, 366},
        {1, 2008, 1, 2922},
        {0, 2008, 1, 2922},    // day 0 counts as the first
        {31, 2008, 12, 3287},
        {29, 2100, 2, 36584},
        {1, 2100, 3, 36585},
        {15, 1999, 6, 14},     // before 2000: day - 1
        {-3, 1999, 6, -3},
        {1, 2008, 13, 3288},   // at most twelve months count
        {1, 2008, 200, 3288},
        {1, 2008, 0, 2922},
        {1, 2008, -5, 2922},
        {1, 2'000'000'000, 1, int64_t{499'999'500} * 1461},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysSince2000(c.Day, c.Year, c.Month), c.Days) << c.Year << "-" << c.Month << "-" << c.Day;
}

// Weekdays run from 0 for Sunday to 6 for Saturday, and day number 0, 1 January 2000, is a
// Saturday. 1 January 2008 is day 2922: 2922 + 6 = 2928, which leaves 2 after division by 7, a
// Tuesday. For the negative case at the end, -10 + 6 = -4 has to wrap round to 3, where the plain
// C++ remainder would be -4.
TEST_F(CalendarTest, Weekdays)
{
    struct Case {
        int32_t Year, Month, Day, Weekday;
    };
    const Case cases[] = {
        {2000, 1, 1, 6}, {2008, 1, 1, 2}, {2001, 9, 11, 2}, {2024, 2, 29, 4},
        {2099, 1, 1, 4}, {2100, 2, 1, 1},
        {2100, 2, 29, 1}, {2100, 3, 1, 2}, // 29 February 2100 moves every later date by a day
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekdayOf(c.Year, c.Month, c.Day), c.Weekday) << c.Year << "-" << c.Month << "-" << c.Day;
    // Never negative, even for days before 2000's count.
    EXPECT_EQ(WeekdayOf(1999, 1, -10), 3);
}

TEST_F(CalendarTest, Equinoxes)
{
    struct Case {
        int32_t Year, Spring, Autumn;
    };
    // Years before 1950 have no equinox day and give -1. The neighbouring years 1949 and 1950,
    // 1979 and 1980, and 2150 and 2151 are listed in pairs so that a shifted range limit shows up,
    // and 3000 checks that far years still give a day.
    const Case cases[] = {
        {1900, -1, -1}, {1949, -1, -1}, {1950, 21, 23}, {1979, 21, 24}, {1980, 20, 23},
        {2008, 20, 23}, {2009, 20, 23}, {2010, 21, 23}, {2011, 21, 23}, {2012, 20, 22},
        {2099, 20, 23}, {2100, 20, 23}, {2150, 21, 23}, {2151, 21, 23}, {3000, 21, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpringEquinoxDay(c.Year), c.Spring) << c.Year;
        EXPECT_EQ(AutumnEquinoxDay(c.Year), c.Autumn) << c.Year;
    }
}

TEST_F(CalendarTest, EveryJapaneseHolidayOf2008And2009)
{
    using Date = std::pair<int32_t, int32_t>;
    // Type 5 marks a national holiday, 4 a substitute for one that fell on a Sunday, and 3 the
    // other days off, here the days around New Year. 23 November 2008 is a Sunday, so Monday the
    // 24th has type 4. Dates missing from the map are expected to be type 0.
    const std::map<Date, int32_t> holidays2008 = {
        {{1, 1}, 5},   {{1, 2}, 3},   {{1, 3}, 3},   {{1, 14}, 5},  {{2, 11}, 5},  {{3, 20}, 5},
        {{4, 29}, 5},  {{5, 3}, 5},   {{5, 4}, 5},   {{5, 5}, 5},   {{5, 6}, 4},   {{7, 21}, 5},
        {{9, 15}, 5},  {{9, 23}, 5},  {{10, 13}, 5}, {{11, 3}, 5},  {{11, 23}, 5}, {{11, 24}, 4},
        {{12, 23}, 5}, {{12, 29}, 3}, {{12, 30}, 3}, {{12, 31}, 3},
    };
    // 2009: the in-between day before the autumn equinox; 3 May is a Sunday,
    // so Wednesday 6 May stays an ordinary day.
    const std::map<Date, int32_t> holidays2009 = {
        {{1, 1}, 5},   {{1, 2}, 3},   {{1, 3}, 3},   {{1, 12}, 5},  {{2, 11}, 5},  {{3, 20}, 5},
        {{4, 29}, 5},  {{5, 3}, 5},   {{5, 4}, 5},   {{5, 5}, 5},   {{7, 20}, 5},  {{9, 21}, 5},
        {{9, 22}, 3},  {{9, 23}, 5},  {{10, 12}, 5}, {{11, 3}, 5},  {{11, 23}, 5}, {{12, 23}, 5},
        {{12, 29}, 3}, {{12, 30}, 3}, {{12, 31}, 3},
    };
    for (const auto& [year, holidays] : {std::pair{2008, holidays2008}, std::pair{2009, holidays2009}}) {
        for (int32_t month = 1; month <= 12; ++month) {
            for (int32_t day = 1; day <= GetDaysInMonth(year, month); ++day) {
                // The holiday functions take the weekday from the caller instead of working it
                // out, so it must belong to the same date or the Monday and substitute rules go
                // wrong.
                const int32_t weekday = WeekdayOf(year, month, day);
                const auto it = holidays.find({month, day});
                const int32_t expected = it == holidays.end() ? 0 : it->second;
                EXPECT_EQ(GetJapaneseHolidayType(day, year, month, weekday), expected)
                    << year << "-" << month << "-" << day;
                // With language index 0 the general function must give the same answer as the
                // Japanese one. SetUp has selected that index.
                EXPECT_EQ(GetHolidayType(year, month, day, weekday), expected) << year << "-" << month << "-" << day;
            }
        }
    }
}

TEST_F(CalendarTest, JapaneseSubstituteRules)
{
    struct Case {
        int32_t Year, Month, Day, Type;
    };
    // 2 January is otherwise type 3, as in the 2008 and 2009 lists, so the first row also shows
    // that the substitute rule comes before the New Year days. In the 2008 row the Sunday holiday
    // is 4 May, but the 5th is a holiday itself, which pushes the substitute on to the 6th.
    const Case cases[] = {
        {2012, 1, 2, 4},  // 1 January a Sunday: Monday 2 January is a substitute holiday
        {2013, 5, 6, 4},  // 5 May a Sunday: Monday 6 May
        {2008, 5, 6, 4},  // 4 May a Sunday, 5 May a Monday: Tuesday 6 May
        {2009, 5, 6, 0},  // 3 May a Sunday: Wednesday 6 May is ordinary
        {2015, 9, 22, 3}, // Monday 21 September, equinox Wednesday 23: Tuesday 22 is the in-between day
        {2008, 2, 11, 5}, // a national holiday is returned as is
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHolidayType(c.Year, c.Month, c.Day, WeekdayOf(c.Year, c.Month, c.Day)), c.Type)
            << c.Year << "-" << c.Month << "-" << c.Day;
    // The rules never look across a month boundary: Monday the 1st gets no
    // substitute whatever the day before was.
    EXPECT_EQ(GetJapaneseHolidayType(1, 2008, 12, 1), 0);
    // No such month: an ordinary day.
    for (int32_t month : {0, 13, -7})
        EXPECT_EQ(GetJapaneseHolidayType(1, 2008, month, 1), 0) << month;
}

TEST_F(CalendarTest, OtherLanguagesUseTheFixedList)
{
    const std::vector<std::pair<int32_t, int32_t>> listed = {
        {1, 1}, {1, 2}, {1, 27}, {3, 21}, {3, 23}, {3, 24}, {8, 15},
        {10, 31}, {11, 5}, {11, 11}, {12, 25}, {12, 26}, {12, 31},
    };
    // Any index other than 0 tried here, 1, 2 and 6, leads to the fixed list, which depends on
    // month and day alone and gives type 3 for each entry.
    g_LanguageIndex = 1;
    int hits = 0;
    for (int32_t month = 1; month <= 12; ++month) {
        // Each month is walked to day 31, so dates that do not exist, such as 31 February, are
        // asked for as well and must come back as ordinary days.
        for (int32_t day = 1; day <= 31; ++day) {
            bool isListed = false;
            for (const auto& d : listed)
                isListed = isListed || (d.first == month && d.second == day);
            const int32_t expected = isListed ? 3 : 0;
            EXPECT_EQ(GetFixedHolidayType(month, day), expected) << month << "-" << day;
            EXPECT_EQ(GetHolidayType(2008, month, day, WeekdayOf(2008, month, day)), expected) << month << "-" << day;
            hits += expected != 0;
        }
    }
    // Thirteen hits match the thirteen entries above, which shows that the loops reached each
    // listed date once.
    EXPECT_EQ(hits, 13);
    EXPECT_EQ(GetHolidayType(2008, 5, 1, 4), 0);
    EXPECT_EQ(GetHolidayType(2008, 1, 14, 1), 0); // a Japanese holiday only
    for (int32_t month : {0, 13, 1000})
        EXPECT_EQ(GetHolidayType(2008, month, 1, 3), 0) << month;
    for (int32_t language : {2, 6}) {
        g_LanguageIndex = language;
        EXPECT_EQ(GetHolidayType(2008, 12, 25, 4), 3) << language;
    }
}

TEST_F(CalendarTest, IsDayOffAtStartOfGame)
{
    // The origin's fourth field is 7, yet the date changes at exactly 31 whole days below. That
    // field must not be added to the time, or the last millisecond of 31 January would already
    // fall in February.
    g_ClockOrigin = {2008, 1, 1, 7, 0};
    int32_t year = 0, month = 0, day = 0, weekday = 0;
    EXPECT_EQ(IsDayOffAt(0, year, month, day, weekday), 1);
    EXPECT_EQ(year, 2008);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(weekday, 2);
    // The last millisecond of 31 January and the first of 1 February.
    EXPECT_EQ(IsDayOffAt(31 * kCalendarTestDayMs - 1, year, month, day, weekday), 0);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 31);
    IsDayOffAt(31 * kCalendarTestDayMs, year, month, day, weekday);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 1);
}

TEST_F(CalendarTest, IsDayOffAtCountsFromTheOriginMonth)
{
    struct Case {
        int32_t OriginYear, OriginMonth;
        int64_t Time;
        int32_t Year, Month, Day, Weekday, DayOff;
    };
    // Times count from the first day of the origin month. From June 2010, 30 days lead to 1 July;
    // from December 2008, 30 days and 23 hours are still 31 December, and 31 days cross into 2009.
    // 6 May 2008 is a Tuesday that is off only as a substitute holiday. The 2100 rows check that
    // 29 February exists there.
    const Case cases[] = {
        {2010, 6, 0, 2010, 6, 1, 2, 0},
        {2010, 6, 30 * kCalendarTestDayMs, 2010, 7, 1, 4, 0},
        {2008, 12, 30 * kCalendarTestDayMs + 23 * 3'600'000, 2008, 12, 31, 3, 1},
        {2008, 12, 31 * kCalendarTestDayMs, 2009, 1, 1, 4, 1},
        {2008, 5, 5 * kCalendarTestDayMs, 2008, 5, 6, 2, 1},
        {2100, 2, 28 * kCalendarTestDayMs, 2100, 2, 29, 1, 0},
        {2100, 2, 29 * kCalendarTestDayMs, 2100, 3, 1, 2, 0},
        {2103, 12, 30 * kCalendarTestDayMs, 2103, 12, 31, 2, 1},
        {2104, 1, 0, 2104, 1, 1, 3, 1},
    };
    for (const Case& c : cases) {
        g_ClockOrigin = {c.OriginYear, c.OriginMonth, 1, 0, 0};
        int32_t year = 0, month = 0, day = 0, weekday = 0;
        EXPECT_EQ(IsDayOffAt(c.Time, year, month, day, weekday), c.DayOff) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(year, c.Year);
        EXPECT_EQ(month, c.Month);
        EXPECT_EQ(day, c.Day);
        EXPECT_EQ(weekday, c.Weekday);
    }
}

// Every day from 2000 to 2099 against the standard library's calendar, at
// noon, with the weekend and holiday rules of both language kinds.
TEST_F(CalendarTest, IsDayOffAtAgreesWithTheCalendarFor2000To2099)
{
    g_ClockOrigin = {2000, 1, 1, 0, 0};
    // 100 years are 25 blocks of 1461 days, 36525 in all, so the last one is number 36524 when
    // counting from 0.
    const int64_t lastDay = DaysSince2000(31, 2099, 12);
    ASSERT_EQ(lastDay, 36524);
    for (int32_t language : {0, 1}) {
        g_LanguageIndex = language;
        for (int64_t d = 0; d <= lastDay; ++d) {
            const auto expected = CalendarDateAfter2000(d);
            // c_encoding numbers the weekdays from 0 for Sunday, the same numbering WeekdayOf
            // uses, so no conversion is needed.
            const int32_t expectedWeekday = static_cast<int32_t>(std::chrono::weekday{std::chrono::sys_days{expected}}.c_encoding());
            int32_t year = 0, month = 0, day = 0, weekday = 0;
            // Half a day is added so that the time lies well inside the day; the exact day
            // boundaries are checked in IsDayOffAtAtStartOfGame. ASSERT stops at the first wrong
            // day, since one slip would otherwise repeat for thousands of later days.
            const int32_t off = IsDayOffAt(d * kCalendarTestDayMs + kCalendarTestDayMs / 2, year, month, day, weekday);
            ASSERT_EQ(year, static_cast<int>(expected.year())) << d;
            ASSERT_EQ(month, static_cast<int32_t>(static_cast<unsigned>(expected.month()))) << d;
            ASSERT_EQ(day, static_cast<int32_t>(static_cast<unsigned>(expected.day()))) << d;
            ASSERT_EQ(weekday, expectedWeekday) << d;
            ASSERT_EQ(DaysSince2000(day, year, month), d);
            // The || binds tighter than the ?: in the next check, so a weekend or a holiday of any
            // type alike has to give 1.
            const bool weekend = weekday == 0 || weekday == 6;
            ASSERT_EQ(off, weekend || GetHolidayType(year, month, day, weekday) != 0 ? 1 : 0) << d;
        }
    }
}

TEST_F(CalendarTest, MonthGrid)
{
    struct Cell {
        int32_t Year, Month, Day;
    };
    struct Case {
        int32_t Year, Month;
        Cell First;        // cell 0
        int32_t DayOne;    // the cell of day 1
        int32_t LastCell;  // the cell of the month's last day
        Cell Last;         // cell 41
    };
    // The grid has six weeks of seven cells, and day 1 sits in the cell numbered by its weekday. 1
    // January 2008 is a Tuesday, so it takes cell 2 and cells 0 and 1 show 30 and 31 December
    // 2007. The month's last day is in cell 2 + 30 = 32, which leaves nine cells for February, and
    // cell 41 shows the 9th.
    const Case cases[] = {
        {2009, 2, {2009, 2, 1}, 0, 27, {2009, 3, 14}},    // starts on Sunday: no days of January
        {2008, 1, {2007, 12, 30}, 2, 32, {2008, 2, 9}},   // previous month in the year before
        {2008, 3, {2008, 2, 24}, 6, 36, {2008, 4, 5}},    // starts on Saturday
        {2008, 12, {2008, 11, 30}, 1, 31, {2009, 1, 10}}, // next month in the year after
        {2100, 2, {2100, 1, 31}, 1, 29, {2100, 3, 12}},   // 29 days
        {2010, 5, {2010, 4, 25}, 6, 36, {2010, 6, 5}},
    };
    for (const Case& c : cases) {
        g_CalendarView = {c.Year, c.Month, 15};
        BuildMonthGrid();
        const auto where = [&](int i) { return ::testing::Message() << c.Year << "-" << c.Month << " cell " << i; };
        EXPECT_EQ(g_MonthGrid.Year[0], c.First.Year) << where(0);
        EXPECT_EQ(g_MonthGrid.Month[0], c.First.Month) << where(0);
        EXPECT_EQ(g_MonthGrid.Day[0], c.First.Day) << where(0);
        EXPECT_EQ(g_MonthGrid.Year[41], c.Last.Year) << where(41);
        EXPECT_EQ(g_MonthGrid.Month[41], c.Last.Month) << where(41);
        EXPECT_EQ(g_MonthGrid.Day[41], c.Last.Day) << where(41);
        // The shown month runs without a gap from day 1 to its last day, and
        // every cell follows the one before it by one calendar day.
        for (int i = c.DayOne; i <= c.LastCell; ++i) {
            EXPECT_EQ(g_MonthGrid.Year[i], c.Year) << where(i);
            EXPECT_EQ(g_MonthGrid.Month[i], c.Month) << where(i);
            EXPECT_EQ(g_MonthGrid.Day[i], i - c.DayOne + 1) << where(i);
        }
        // The column, i % 7, must equal the weekday in each cell, also for the days of the
        // neighbouring months. Comparing day numbers rather than days makes the step over a month
        // or year end count as one.
        for (int i = 0; i < kMonthGridCells; ++i) {
            EXPECT_EQ(WeekdayOf(g_MonthGrid.Year[i], g_MonthGrid.Month[i], g_MonthGrid.Day[i]), i % 7) << where(i);
            if (i > 0) {
                EXPECT_EQ(DaysSince2000(g_MonthGrid.Day[i], g_MonthGrid.Year[i], g_MonthGrid.Month[i]),
                          DaysSince2000(g_MonthGrid.Day[i - 1], g_MonthGrid.Year[i - 1], g_MonthGrid.Month[i - 1]) + 1)
                    << where(i);
            }
        }
    }
}

TEST_F(CalendarTest, MonthGridOfAMonthOutsideTheYearShowsTheNearestMonth)
{
    g_CalendarView = {2008, 12, 1};
    BuildMonthGrid();
    // BuildMonthGrid overwrites the one global grid, so the reference has to be copied before the
    // next call. Months above 12 must then give this December grid and months below 1 the January
    // one, byte for byte and in the same year.
    const MonthGrid december = g_MonthGrid;
    g_CalendarView = {2008, 1, 1};
    BuildMonthGrid();
    const MonthGrid january = g_MonthGrid;

    for (int32_t month : {13, 255, INT32_MAX}) {
        g_CalendarView = {2008, month, 1};
        BuildMonthGrid();
        EXPECT_EQ(std::memcmp(&g_MonthGrid, &december, sizeof(MonthGrid)), 0) << month;
        EXPECT_EQ(g_CalendarView.Month, month); // the view itself is left alone
    }
    for (int32_t month : {0, -1, INT32_MIN}) {
        g_CalendarView = {2008, month, 1};
        BuildMonthGrid();
        EXPECT_EQ(std::memcmp(&g_MonthGrid, &january, sizeof(MonthGrid)), 0) << month;
    }
}

// ToggleCalendarMark takes only month and day and adds the year from g_CalendarView. It returns 1
// when a mark was added and 0 when one was removed or refused, so the tests use FindCalendarMark,
// which gives the slot or -1, to tell these apart.
TEST_F(CalendarTest, ToggleAddsFindsAndRemovesMarks)
{
    g_GameHooks.PostGameMessage = RecordPost;
    g_CalendarView = {2008, 3, 1};
    EXPECT_EQ(FindCalendarMark(2008, 5, 6), -1);
    EXPECT_EQ(ToggleCalendarMark(5, 6), 1);
    const CalendarMark& mark = g_CalendarMarks[0];
    EXPECT_EQ(mark.Used, 1);
    EXPECT_EQ(mark.Year, 2008);
    EXPECT_EQ(mark.Month, 5);
    EXPECT_EQ(mark.Day, 6);
    EXPECT_EQ(mark.Done, 0);
    // The bytes of the record that no named field covers have to be zero as well; the marks are
    // compared as raw memory further down.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&mark);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3] | bytes[11], 0);
    EXPECT_EQ(FindCalendarMark(2008, 5, 6), 0);
    EXPECT_EQ(FindCalendarMark(2009, 5, 6), -1); // the view's year only

    // Toggling the marked date again clears the mark, without a notice.
    EXPECT_EQ(ToggleCalendarMark(5, 6), 0);
    EXPECT_EQ(FindCalendarMark(2008, 5, 6), -1);
    const CalendarMark cleared{};
    EXPECT_EQ(std::memcmp(&g_CalendarMarks[0], &cleared, sizeof(CalendarMark)), 0);
    EXPECT_TRUE(s_Posted.empty());

    // A freed slot is taken again first.
    EXPECT_EQ(ToggleCalendarMark(1, 1), 1);
    EXPECT_EQ(ToggleCalendarMark(1, 2), 1);
    EXPECT_EQ(ToggleCalendarMark(1, 1), 0);
    EXPECT_EQ(ToggleCalendarMark(12, 31), 1);
    // The new mark lands in slot 0, freed by the second toggle of 1 January, while 2 January stays
    // in slot 1. Removing a mark does not move the others, so slot numbers stay valid.
    EXPECT_EQ(FindCalendarMark(2008, 12, 31), 0);
    EXPECT_EQ(FindCalendarMark(2008, 1, 2), 1);

    EXPECT_EQ(RemoveCalendarMark(2008, 1, 2), 1);
    EXPECT_EQ(RemoveCalendarMark(2008, 1, 2), 0);
    EXPECT_EQ(FindCalendarMark(2008, 1, 2), -1);
}

// A mark counts only if its used byte is exactly 1 and its done byte is 0. Finding and taking a
// slot differ here: a done mark is invisible to a search but still blocks its slot.
TEST_F(CalendarTest, DoneAndUnusedMarksAreNeverFound)
{
    g_CalendarMarks[3] = CalendarMark{1, {}, 2008, 7, 7, 1, 0}; // done
    g_CalendarMarks[4] = CalendarMark{2, {}, 2008, 7, 7, 0, 0}; // used byte not 1
    EXPECT_EQ(FindCalendarMark(2008, 7, 7), -1);
    EXPECT_EQ(RemoveCalendarMark(2008, 7, 7), 0);
    // Two live marks with the same date are set directly in the table. The search returns the
    // lower slot, and one removal clears just that one, so slot 12 is found next.
    g_CalendarMarks[9] = CalendarMark{1, {}, 2008, 7, 7, 0, 0};
    g_CalendarMarks[12] = CalendarMark{1, {}, 2008, 7, 7, 0, 0};
    EXPECT_EQ(FindCalendarMark(2008, 7, 7), 9);
    EXPECT_EQ(RemoveCalendarMark(2008, 7, 7), 1);
    EXPECT_EQ(FindCalendarMark(2008, 7, 7), 12);
    // A slot whose used byte is not 1 is free for a new mark; a done mark
    // still holds its slot.
    for (int i = 0; i < kCalendarMarkCount; ++i)
        if (i != 4)
            g_CalendarMarks[i] = CalendarMark{1, {}, 2007, 1, 1, 1, 0};
    g_CalendarView = {2008, 1, 1};
    EXPECT_EQ(ToggleCalendarMark(8, 8), 1);
    EXPECT_EQ(FindCalendarMark(2008, 8, 8), 4);
    // Slot 4 was the last free one. The table is now full of done marks and the new one, so this
    // toggle is refused although only one mark can be found.
    EXPECT_EQ(ToggleCalendarMark(8, 9), 0);
}

TEST_F(CalendarTest, TwentyFirstMarkPostsTheNoticeAndChangesNothing)
{
    g_GameHooks.PostGameMessage = RecordPost;
    g_CalendarView = {2010, 4, 1};
    // One mark per day from 1 April on fills the slots in order, so day d sits in slot d - 1. The
    // removal near the end relies on this: 7 April frees slot 6, and 21 April then takes it.
    for (int32_t i = 0; i < kCalendarMarkCount; ++i)
        ASSERT_EQ(ToggleCalendarMark(4, i + 1), 1) << i;
    EXPECT_TRUE(s_Posted.empty());
    CalendarMark before[kCalendarMarkCount];
    // A byte copy of the full table lets the checks below prove that a refused mark alters no slot
    // at all.
    std::memcpy(before, g_CalendarMarks, sizeof(before));

    EXPECT_EQ(ToggleCalendarMark(4, 21), 0);
    ASSERT_EQ(s_Posted.size(), 1u);
    EXPECT_EQ(s_Posted[0].Group, 2);
    EXPECT_EQ(s_Posted[0].Id, 6);
    EXPECT_EQ(s_Posted[0].DisplayMs, 7000);
    EXPECT_EQ(std::memcmp(before, g_CalendarMarks, sizeof(before)), 0);
    EXPECT_EQ(FindCalendarMark(2010, 4, 21), -1);

    // Without the message queue the refusal is silent.
    g_GameHooks.PostGameMessage = nullptr;
    // The hook may be null, so it has to be tested before the call; the result is still 0 and the
    // table unchanged.
    EXPECT_EQ(ToggleCalendarMark(5, 1), 0);
    EXPECT_EQ(std::memcmp(before, g_CalendarMarks, sizeof(before)), 0);

    // Removing one makes room again.
    g_GameHooks.PostGameMessage = RecordPost;
    EXPECT_EQ(ToggleCalendarMark(4, 7), 0);
    EXPECT_EQ(ToggleCalendarMark(4, 21), 1);
    EXPECT_EQ(FindCalendarMark(2010, 4, 21), 6);
    // Still the single notice from the first refusal: neither the removal nor the successful new
    // mark posts one.
    EXPECT_EQ(s_Posted.size(), 1u);

    ClearCalendarMarks();
    for (int32_t i = 0; i < kCalendarMarkCount; ++i)
        EXPECT_EQ(g_CalendarMarks[i].Used, 0) << i;
}

TEST_F(CalendarTest, MarksRefuseDatesThatAreNotDates)
{
    g_GameHooks.PostGameMessage = RecordPost;
    g_CalendarView = {2008, 1, 1};
    struct Case {
        int32_t Month, Day;
    };
    // Month and day are stored as single bytes, so 256 + 5 would be kept as 5 and 256 + 6 as 6.
    // The range check must therefore look at the full value before it is narrowed, or these rows
    // would mark 6 May.
    const Case cases[] = {{0, 1}, {13, 1}, {256 + 5, 6}, {-1, 1}, {5, 0}, {5, 32}, {5, 256 + 6}, {5, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(ToggleCalendarMark(c.Month, c.Day), 0) << c.Month << "-" << c.Day;
    for (int32_t i = 0; i < kCalendarMarkCount; ++i)
        EXPECT_EQ(g_CalendarMarks[i].Used, 0) << i;
    // A date that is refused for its range stays silent even with the hook set; the notice belongs
    // to a full table.
    EXPECT_TRUE(s_Posted.empty());
    // A stored byte never matches a wider value that truncates to it.
    ASSERT_EQ(ToggleCalendarMark(5, 6), 1);
    EXPECT_EQ(FindCalendarMark(2008, 256 + 5, 6), -1);
    EXPECT_EQ(FindCalendarMark(2008, 5, 256 + 6), -1);
}
