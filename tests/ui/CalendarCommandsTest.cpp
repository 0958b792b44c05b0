// The calendar's commands: stepping the month with its January 2000 floor
// and the day clamp, back to this month, the cursor keys with their wrap,
// and marks on days of the shown month only.
#include "ui/CalendarCommands.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/Calendar.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sends command numbers straight to HandleCalendarCommand and checks what it leaves in the
// globals: the shown date, the hovered cell and the mark table. The fixture copies those globals,
// the game date and the hooks before each test and puts them back afterwards, so a test may
// overwrite them freely. Windows are not copied but reset to their defaults on both sides. The
// handler is expected to return false even when it has acted, so the tests judge it by the changed
// state and not by its result.
class CalendarCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_View = g_CalendarView;
        m_Date = GameDate;
        m_Grid = g_MonthGrid;
        std::memcpy(m_Marks, g_CalendarMarks, sizeof m_Marks);
        m_Column = g_CalendarHoverColumn;
        m_Row = g_CalendarHoverRow;
        m_InGame = g_InGameUi;
        m_Hooks = g_GameHooks;
        // Cleared only after the hooks were copied, so the tests run without a message receiver
        // and TearDown still brings the earlier one back.
        g_GameHooks.PostGameMessage = nullptr;
        CopyWindowDefaults();
        ClearCalendarMarks();
        g_InGameUi = 1;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kCalendarWindow, 1);
        // Rows count weeks from 1 to 6 and columns count days from 0 for Sunday to 6 for Saturday,
        // so this is the first cell of the grid.
        g_CalendarHoverColumn = 0;
        g_CalendarHoverRow = 1;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        g_CalendarView = m_View;
        GameDate = m_Date;
        g_MonthGrid = m_Grid;
        std::memcpy(g_CalendarMarks, m_Marks, sizeof m_Marks);
        g_CalendarHoverColumn = m_Column;
        g_CalendarHoverRow = m_Row;
        g_InGameUi = m_InGame;
        g_GameHooks = m_Hooks;
    }

    static void Today(int32_t year, int32_t month, int32_t day)
    {
        GameDate.Year = year;
        GameDate.Month = month;
        GameDate.Day = day;
    }
    static void Show(int32_t year, int32_t month, int32_t day) { g_CalendarView = CalendarView{year, month, day}; }
    // These checks do not stop the test, and a failure is reported at the lines below, so loops
    // that call this need SCOPED_TRACE to tell which case failed.
    static void ExpectShown(int32_t year, int32_t month, int32_t day)
    {
        EXPECT_EQ(g_CalendarView.Year, year);
        EXPECT_EQ(g_CalendarView.Month, month);
        EXPECT_EQ(g_CalendarView.Day, day);
    }

private:
    CalendarView m_View{};
    GameDateRecord m_Date{};
    MonthGrid m_Grid{};
    CalendarMark m_Marks[kCalendarMarkCount]{};
    int32_t m_Column = 0;
    int32_t m_Row = 1;
    int m_InGame = 0;
    GameHooks m_Hooks;
};

// The day after a step comes from today's date, not from the day shown before, and is cut to the
// length of the new month. From 31 March 2013 with today the 30th, one step back gives 28
// February. At the January 2000 floor the month stays but the day still changes, here from 5 to 9.
TEST_F(CalendarCommandsTest, ArrowsStepTheMonthNotBeforeJanuary2000AndTakeTodaysDayClamped)
{
    struct Case {
        const char* Name;
        int Command;
        CalendarView From;
        int32_t TodayDay;
        CalendarView To;
    };
    const Case cases[] = {
        {"January 2000 stays", 133, {2000, 1, 5}, 9, {2000, 1, 9}},
        {"January 2001 goes to December 2000", 133, {2001, 1, 5}, 9, {2000, 12, 9}},
        {"a year before 2000 goes to January 2000", 133, {1999, 1, 5}, 9, {2000, 1, 9}},
        {"31 March to a leap February", 133, {2012, 3, 31}, 31, {2012, 2, 29}},
        {"31 March to a common February", 133, {2013, 3, 31}, 30, {2013, 2, 28}},
        {"a day February has stays", 133, {2013, 3, 2}, 15, {2013, 2, 15}},
        {"December to the next January", 134, {2010, 12, 1}, 31, {2011, 1, 31}},
        {"January to February", 134, {2010, 1, 31}, 31, {2010, 2, 28}},
        {"May to June", 134, {2010, 5, 31}, 31, {2010, 6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // July 2015 is the shown month in none of the cases, so a step counted from today's month
        // instead of the shown one would fail.
        Today(2015, 7, c.TodayDay);
        g_CalendarView = c.From;
        EXPECT_FALSE(HandleCalendarCommand(c.Command));
        ExpectShown(c.To.Year, c.To.Month, c.To.Day);
    }
}

// Unlike the arrows, this keeps the shown day: 3 stays although today is the 20th.
TEST_F(CalendarCommandsTest, TheHeaderGoesBackToTheCurrentMonthKeepingTheShownDay)
{
    Today(2012, 7, 20);
    Show(2030, 2, 3);
    EXPECT_FALSE(HandleCalendarCommand(kCmdCalendarThisMonth));
    ExpectShown(2012, 7, 3);
}

TEST_F(CalendarCommandsTest, CursorKeysWrapAndTakeTheDayOnlyInTheShownMonth)
{
    // January 2012 starts on a Sunday: weeks 1 to 4 hold days 1 to 28, week
    // 5 holds 29, 30, 31 and 1 to 4 February, week 6 holds 5 to 11 February.
    ASSERT_EQ(WeekdayOf(2012, 1, 1), 0);
    struct Case {
        int Row, Column, Key;
        int ToRow, ToColumn;
        int32_t Day; // the shown day afterwards (it starts at 20)
    };
    // With the 1st on a Sunday a cell holds day (row - 1) * 7 + column + 1. Row 5, column 1 gives
    // 30, which becomes the shown day; row 5, column 3 gives 32, past the 31 days of January, so
    // the cursor moves but day 20 stays. Left and right wrap inside their own week and never
    // change the row.
    const Case cases[] = {
        {1, 0, kUiCmdUp, 6, 0, 20},      // up from week 1 to week 6: 5 February
        {6, 1, kUiCmdDown, 1, 1, 2},     // down from week 6 to week 1
        {4, 1, kUiCmdDown, 5, 1, 30},
        {5, 2, kUiCmdRight, 5, 3, 20},   // 1 February
        {1, 6, kUiCmdRight, 1, 0, 1},    // right from Saturday to Sunday
        {2, 0, kUiCmdLeft, 2, 6, 14},    // left from Sunday to Saturday
        {3, 3, kUiCmdUp, 2, 3, 11},
        {5, 0, kUiCmdLeft, 5, 6, 20},    // 4 February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row * 100 + c.Column * 10);
        // Set again for each case, because a move onto a January day changes the shown day.
        Show(2012, 1, 20);
        // The grid of another month: the commands follow the shown one.
        std::memset(&g_MonthGrid, 0, sizeof g_MonthGrid);
        g_CalendarHoverRow = c.Row;
        g_CalendarHoverColumn = c.Column;
        EXPECT_FALSE(HandleCalendarCommand(c.Key));
        EXPECT_EQ(g_CalendarHoverRow, c.ToRow);
        EXPECT_EQ(g_CalendarHoverColumn, c.ToColumn);
        ExpectShown(2012, 1, c.Day);
    }
}

// The same command sets the mark the first time and removes it the second. It also makes the
// clicked day the shown one. FindCalendarMark gives a negative number when the date has no mark.
TEST_F(CalendarCommandsTest, AClickOnADayOfTheShownMonthSetsOrRemovesItsMark)
{
    Show(2012, 1, 20);
    g_CalendarHoverRow = 5;
    g_CalendarHoverColumn = 2; // 31 January
    EXPECT_FALSE(HandleCalendarCommand(kCmdCalendarMark));
    ExpectShown(2012, 1, 31);
    EXPECT_GE(FindCalendarMark(2012, 1, 31), 0);
    EXPECT_FALSE(HandleCalendarCommand(kCmdCalendarMark));
    EXPECT_LT(FindCalendarMark(2012, 1, 31), 0);

    // A day of the next month, and a cursor off the grid, mark nothing.
    struct Off {
        int Row, Column;
    };
    // The first two cells hold 1 and 11 February; the other four lie just outside rows 1 to 6 or
    // columns 0 to 6.
    for (const Off& off : {Off{5, 3}, Off{6, 6}, Off{0, 0}, Off{7, 0}, Off{1, 7}, Off{1, -1}}) {
        SCOPED_TRACE(off.Row * 10 + off.Column);
        Show(2012, 1, 20);
        g_CalendarHoverRow = off.Row;
        g_CalendarHoverColumn = off.Column;
        HandleCalendarCommand(kCmdCalendarMark);
        ExpectShown(2012, 1, 20);
        // Looks through the whole table, not for one date, so a mark stored under a wrong date is
        // found too. This relies on the table being empty again after the second click above.
        for (const CalendarMark& mark : g_CalendarMarks)
            EXPECT_EQ(mark.Used, 0);
    }
    // The previous month's days in the first week of March 2012.
    ASSERT_EQ(WeekdayOf(2012, 3, 1), 4);
    // 1 March 2012 is a Thursday, so columns 0 to 3 of the first week hold 26 to 29 February. The
    // checks below look for day 27 in both months, in case the cell's number is taken as a day of
    // March.
    Show(2012, 3, 10);
    g_CalendarHoverRow = 1;
    g_CalendarHoverColumn = 1; // 27 February
    HandleCalendarCommand(kCmdCalendarMark);
    ExpectShown(2012, 3, 10);
    EXPECT_LT(FindCalendarMark(2012, 2, 27), 0);
    EXPECT_LT(FindCalendarMark(2012, 3, 27), 0);
}

TEST_F(CalendarCommandsTest, ActOnlyInTheGameWithCalendarAndMenuBarOpenAndNoModalMenu)
{
    struct Case {
        const char* Name;
        int InGame;
        bool Calendar, MenuBar, Confirm, FileMenu;
    };
    // Each row breaks just one of the conditions, so a failure points to the check that is
    // missing.
    const Case cases[] = {
        {"title screen", 0, true, true, false, false},
        {"calendar closed", 1, false, true, false, false},
        {"menu bar closed", 1, true, false, false, false},
        {"confirmation open", 1, true, true, true, false},
        {"file menu open", 1, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CopyWindowDefaults();
        g_InGameUi = c.InGame;
        g_GameWindows[kCalendarWindow].open = c.Calendar;
        g_GameWindows[kMenuBarWindow].open = c.MenuBar;
        g_GameWindows[kConfirmWindow].open = c.Confirm;
        g_GameWindows[kFileMenuWindow].open = c.FileMenu;
        Show(2012, 1, 20);
        // The cursor is on 31 January, a day that can be marked, so a command that got through
        // would leave a trace in the mark, the shown date or the cursor.
        g_CalendarHoverRow = 5;
        g_CalendarHoverColumn = 2;
        for (const int command : {132, 133, 134, 135, kUiCmdLeft, kUiCmdDown})
            EXPECT_FALSE(HandleCalendarCommand(command));
        ExpectShown(2012, 1, 20);
        EXPECT_EQ(g_CalendarHoverRow, 5);
        EXPECT_EQ(g_CalendarHoverColumn, 2);
        EXPECT_LT(FindCalendarMark(2012, 1, 31), 0);
    }
}

} // namespace
