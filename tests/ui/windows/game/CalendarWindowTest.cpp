// Window 6, the calendar: the colours and marks of the month grid's days,
// the header's date with its clamp, the window's place and parts, the cell
// under the pointer and the floor of January 2000.
#include "ui/windows/game/CalendarWindow.h"

#include "core/GameClockState.h"
#include "core/Calendar.h"
#include "ui/CalendarCommands.h"
#include "ui/UiPart.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

// Keeps the calendar's global view, date, grid, marks and hover cell in members so that a test may
// change them freely. Each test starts from the same state: the menu bar and calendar open, no
// marks, and February 2012 shown with today inside it.
class CalendarWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_View = g_CalendarView;
        m_Date = GameDate;
        m_Grid = g_MonthGrid;
        // The marks must be copied out before ClearCalendarMarks below, or TearDown would put back
        // an emptied table.
        std::memcpy(m_Marks, g_CalendarMarks, sizeof m_Marks);
        m_Column = g_CalendarHoverColumn;
        m_Row = g_CalendarHoverRow;
        ClearCalendarMarks();
        // Marks are reported and underlined only while this flag is set, so the tests of the
        // unmarked case clear it themselves.
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kCalendarWindow);
        // Today is Tuesday 14 February 2012; the calendar shows its month.
        Today(2012, 2, 14);
        g_CalendarView = CalendarView{2012, 2, 14};
        // With every rectangle at -1 and disabled, a real position found later in g_UiParts must
        // come from the draw under test.
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // Undoes SetUp in reverse: the calendar's own globals go back first, then the base fixture's.
    void TearDown() override
    {
        g_CalendarView = m_View;
        GameDate = m_Date;
        g_MonthGrid = m_Grid;
        std::memcpy(g_CalendarMarks, m_Marks, sizeof m_Marks);
        g_CalendarHoverColumn = m_Column;
        g_CalendarHoverRow = m_Row;
        WindowContentsFixture::TearDown();
    }

    // Sets the game's date, not the shown month; the two are separate, and a day counts as today
    // only when both agree.
    static void Today(int32_t year, int32_t month, int32_t day)
    {
        GameDate.Year = year;
        GameDate.Month = month;
        GameDate.Day = day;
    }
    // ToggleCalendarMark takes no year and uses the shown one, so the view's year is swapped in
    // for the call and put back after it. The expected 1 means the day is now marked; marks start
    // out cleared, so the toggle sets rather than removes.
    static void Mark(int32_t year, int32_t month, int32_t day)
    {
        const CalendarView view = g_CalendarView;
        g_CalendarView.Year = year;
        ASSERT_EQ(ToggleCalendarMark(month, day), 1);
        g_CalendarView = view;
    }
    // Gives left, top, width and height. The stored right and bottom edges are inclusive, hence
    // the + 1: edges 1024 and 1247 make a width of 224.
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }
    // Matches on the low 24 bits only, so a fill is found at whatever alpha it was drawn and the
    // caller can check the alpha separately.
    std::vector<Fill> FillsOf(uint32_t rgb) const
    {
        std::vector<Fill> out;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb)
                out.push_back(f);
        return out;
    }

    // At 1280 x 720 with the standard margins.
    static constexpr int kX = 1280 - 20 - 236;
    // The position comes to x = 1024, y = 555; the expected fills and pointer positions below are
    // offsets from it.
    static constexpr int kY = 720 - 11 - 154;

private:
    CalendarView m_View{};
    GameDateRecord m_Date{};
    MonthGrid m_Grid{};
    CalendarMark m_Marks[kCalendarMarkCount]{};
    // Hover columns count from 0 but hover rows from 1, so the grid's top left cell is column 0,
    // row 1. GetCalendarCell counts its rows from 0.
    int32_t m_Column = 0;
    int32_t m_Row = 1;
};

TEST_F(CalendarWindowTest, DaysTakeTheirColourMonthTodayAndMarkFromTheGrid)
{
    // February 2012 starts on a Wednesday and has 29 days; 11 February, a
    // Saturday, is a national holiday.
    ASSERT_EQ(WeekdayOf(2012, 2, 1), 3);
    ASSERT_NE(GetHolidayType(2012, 2, 11, 6), 0);
    Mark(2012, 2, 20);
    Mark(2012, 3, 1);
    // Cells are read from the built grid, so it has to be rebuilt after each change of the shown
    // month.
    BuildMonthGrid();
    constexpr uint32_t orange = 0xFFAA77, blue = 0x99DDFF, plain = 0xE8F0FF;
    struct Case {
        int Row, Column;
        int32_t Month, Day;
        uint32_t Colour;
        bool InMonth, Today, Marked;
    };
    // With the 1st in column 3, February's day d sits at index d + 2, read as row and column by
    // dividing by 7. The 20th has index 22, so row 3, column 1.
    const Case cases[] = {
        {0, 0, 1, 29, orange, false, false, false}, // Sunday of January
        {0, 2, 1, 31, plain, false, false, false},
        {0, 3, 2, 1, plain, true, false, false},
        {0, 6, 2, 4, blue, true, false, false},
        {1, 6, 2, 11, orange, true, false, false},  // a holiday on a Saturday
        {2, 2, 2, 14, plain, true, true, false},
        {3, 1, 2, 20, plain, true, false, true},
        {4, 3, 2, 29, plain, true, false, false},
        {4, 4, 3, 1, plain, false, false, false},   // marked, but next month's
        {5, 0, 3, 4, orange, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row * 10 + c.Column);
        const CalendarCell cell = GetCalendarCell(c.Row, c.Column, 200);
        EXPECT_EQ(cell.Year, 2012);
        EXPECT_EQ(cell.Month, c.Month);
        EXPECT_EQ(cell.Day, c.Day);
        EXPECT_EQ(cell.Colour, c.Colour);
        EXPECT_EQ(cell.InShownMonth, c.InMonth);
        EXPECT_EQ(cell.Today, c.Today);
        EXPECT_EQ(cell.Marked, c.Marked);
        // Days of the neighbouring months are drawn at half the alpha asked for, here 100 of 200.
        EXPECT_EQ(cell.Alpha, c.InMonth ? 200 : 100);
    }

    // Outside the game interface marks are not underlined.
    g_InGameUi = 0;
    // The grid is not rebuilt here, so the flag must be read when the cell is asked for.
    EXPECT_FALSE(GetCalendarCell(3, 1, 200).Marked);
    g_InGameUi = 1;

    // In March the mark of 1 March shows, and no day is today's.
    g_CalendarView = CalendarView{2012, 3, 14};
    // March 2012 starts on a Thursday, so its 1st is in column 4 of the first row. The grid runs
    // from 26 February to 7 April and does not contain 14 February at all.
    BuildMonthGrid();
    EXPECT_EQ(GetCalendarCell(0, 4, 200).Day, 1);
    EXPECT_TRUE(GetCalendarCell(0, 4, 200).Marked);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_FALSE(GetCalendarCell(r, c, 200).Today) << r << c;
}

// A month starting in column 0 gets no leading week of the month before. Day 31 then has index 30,
// which is row 4, column 2, and everything after it belongs to February.
TEST_F(CalendarWindowTest, AMonthStartingOnSundayFillsTheFirstWeekItself)
{
    ASSERT_EQ(WeekdayOf(2012, 1, 1), 0);
    g_CalendarView = CalendarView{2012, 1, 1};
    BuildMonthGrid();
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(GetCalendarCell(0, c, 255).Day, c + 1);
        EXPECT_TRUE(GetCalendarCell(0, c, 255).InShownMonth);
    }
    EXPECT_EQ(GetCalendarCell(4, 2, 255).Day, 31);
    EXPECT_TRUE(GetCalendarCell(4, 2, 255).InShownMonth);
    EXPECT_FALSE(GetCalendarCell(4, 3, 255).InShownMonth);
    EXPECT_FALSE(GetCalendarCell(5, 6, 255).InShownMonth);
    // Sunday is orange whatever the holidays say: 1 January is one.
    EXPECT_EQ(GetCalendarCell(0, 0, 255).Colour, 0xFFAA77u);
}

// The header needs no grid: it compares the view's year and month with GameDate, shows today if
// both match, and otherwise limits the view's day to the length of its month.
TEST_F(CalendarWindowTest, HeaderShowsTodayInTheCurrentMonthElseTheShownDateClamped)
{
    struct Case {
        CalendarView View;
        CalendarHeaderDate Date;
    };
    const Case cases[] = {
        {{2012, 2, 3}, {2012, 2, 14}},  // the current month: today
        {{2012, 3, 31}, {2012, 3, 31}},
        {{2016, 2, 31}, {2016, 2, 29}}, // a leap February
        {{2013, 2, 30}, {2013, 2, 28}},
        {{2013, 4, 31}, {2013, 4, 30}},
        {{2011, 2, 14}, {2011, 2, 14}}, // the same month of another year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View.Year * 10000 + c.View.Month * 100 + c.View.Day);
        g_CalendarView = c.View;
        const CalendarHeaderDate date = GetCalendarHeaderDate();
        EXPECT_EQ(date.Year, c.Date.Year);
        EXPECT_EQ(date.Month, c.Date.Month);
        EXPECT_EQ(date.Day, c.Date.Day);
    }
}

// The position passed in is 0, 0, yet the window works out its own from the screen size and
// margins and stores it in its record. At 1600 x 900 with margins 64 and 36 that is 1300, 710.
TEST_F(CalendarWindowTest, StandsAtTheLowerRightAndRegistersCornerHeaderAndGrid)
{
    struct Case {
        int Width, Height, MarginX, MarginY;
    };
    for (const Case& c : {Case{1280, 720, 20, 11}, Case{1600, 900, 64, 36}}) {
        SCOPED_TRACE(c.Width);
        g_UiScreenWidth = c.Width;
        g_UiScreenHeight = c.Height;
        g_UiOriginX = c.MarginX;
        g_UiOriginY = c.MarginY;
        DrawCalendarWindow(0, 0, 255);
        const int x = c.Width - c.MarginX - 236;
        const int y = c.Height - c.MarginY - 154;
        EXPECT_EQ(g_GameWindows[kCalendarWindow].x, x);
        EXPECT_EQ(g_GameWindows[kCalendarWindow].y, y);
        // The corner part reaches from 16 left of and 10 above the window to the screen's edge: at
        // 1280 x 720 its inclusive right and bottom are 1280 and 720.
        EXPECT_EQ(HitOf(131), (std::array<int, 4>{x - 16, y - 10, c.Width - x + 17, c.Height - y + 11}));
        EXPECT_EQ(HitOf(132), (std::array<int, 4>{x - 14, y + 8, 252, 17}));
        // The grid is 7 columns of 32 by 6 rows of 18, which gives 224 x 108.
        EXPECT_EQ(HitOf(135), (std::array<int, 4>{x, y + 44, 224, 108}));
        EXPECT_EQ(g_UiParts[135].HitEnabled, 1);
    }
}

// The test never calls BuildMonthGrid, so the draw itself has to build the grid before it
// underlines the mark.
TEST_F(CalendarWindowTest, AModalPageDimsTheWindowAndLeavesOnlyTheCornerClickable)
{
    Mark(2012, 2, 20); // week 3, Monday
    DrawCalendarWindow(0, 0, 255);
    std::vector<Fill> marks = FillsOf(0xFFE478);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Left, kX + 32 + 5.0f);
    EXPECT_EQ(marks[0].Top, kY + 18 * 3 + 49.0f);
    EXPECT_EQ(marks[0].Argb >> 24, 255u * 3 / 5);

    // Without clearing the log the first draw's underline would be counted again.
    g_pD3DDevice->ClearCallLog();
    OpenWindow(kFileMenuWindow);
    DrawCalendarWindow(0, 0, 255);
    marks = FillsOf(0xFFE478);
    ASSERT_EQ(marks.size(), 1u);
    // Integer division truncates at each step, so the order matters: 255 x 6 / 10 = 153, then 153
    // x 3 / 5 = 91.
    EXPECT_EQ(marks[0].Argb >> 24, 255u * 6 / 10 * 3 / 5);
    EXPECT_EQ(g_UiParts[135].HitEnabled, 0);
    EXPECT_EQ(g_UiParts[131].HitEnabled, 1);

    // Outside the game interface no mark is underlined.
    g_pD3DDevice->ClearCallLog();
    g_InGameUi = 0;
    DrawCalendarWindow(0, 0, 255);
    EXPECT_TRUE(FillsOf(0xFFE478).empty());
}

TEST_F(CalendarWindowTest, PointerOverTheGridBecomesTheCursorAndLightsItsColumn)
{
    DrawCalendarWindow(0, 0, 255);
    ASSERT_EQ(g_UiParts[135].HitLeft, kX);
    struct Case {
        int Dx, Dy;
        int Column, Row;
    };
    // The column is Dx / 32 and the row Dy / 18 + 1. Offsets 31, 17 are the last pixel of the
    // first cell and 32, 18 the first of its diagonal neighbour; 223, 107 is the grid's last
    // pixel.
    const Case cases[] = {
        {0, 0, 0, 1}, {31, 17, 0, 1}, {32, 18, 1, 2}, {3 * 32 + 5, 2 * 18 + 3, 3, 3}, {223, 107, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dx * 1000 + c.Dy);
        g_pD3DDevice->ClearCallLog();
        // The hovered part is set by hand, as no hit test runs between the draws.
        g_UiHoverPart = 135;
        g_PointerX = kX + c.Dx;
        g_PointerY = kY + 44 + c.Dy;
        DrawCalendarWindow(0, 0, 200);
        EXPECT_EQ(g_CalendarHoverColumn, c.Column);
        EXPECT_EQ(g_CalendarHoverRow, c.Row);
        const std::vector<Fill> column = FillsOf(0x687E90);
        ASSERT_EQ(column.size(), 1u);
        EXPECT_EQ(column[0].Left, kX + 32.0f * c.Column + 3);
        EXPECT_EQ(column[0].Top, kY + 45.0f);
        EXPECT_EQ(column[0].Bottom - column[0].Top, 106.0f);
        EXPECT_EQ(column[0].Argb >> 24, 200u * 7 / 10);
    }
    // Off the grid the cursor stays where it was and no column is lit.
    g_pD3DDevice->ClearCallLog();
    // Column 6, row 6 is left over from the last case above.
    g_UiHoverPart = 131;
    g_PointerX = kX - 5;
    DrawCalendarWindow(0, 0, 200);
    EXPECT_EQ(g_CalendarHoverColumn, 6);
    EXPECT_EQ(g_CalendarHoverRow, 6);
    EXPECT_TRUE(FillsOf(0x687E90).empty());
}

// The draw writes the new date back to both globals, not just to what it shows.
TEST_F(CalendarWindowTest, ADateBefore2000MovesCalendarAndGameDateToNewYear2000)
{
    g_CalendarView = CalendarView{1999, 5, 3};
    Today(1999, 5, 3);
    DrawCalendarWindow(0, 0, 255);
    EXPECT_EQ(g_CalendarView.Year, 2000);
    EXPECT_EQ(g_CalendarView.Month, 1);
    EXPECT_EQ(g_CalendarView.Day, 1);
    EXPECT_EQ(GameDate.Year, 2000);
    EXPECT_EQ(GameDate.Month, 1);
    EXPECT_EQ(GameDate.Day, 1);
    // The grid is January 2000's.
    EXPECT_EQ(GetCalendarCell(0, 6, 255).Day, 1);
}
