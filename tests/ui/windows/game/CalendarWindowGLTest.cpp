// The calendar on OpenGL at 1280 x 720 and 1920 x 1080 from the sample
// data's pictures and fonts: February 2012 with today framed, a mark and
// the pointer over a day, read back and saved as a screenshot.
#include "ui/windows/game/CalendarWindow.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/Calendar.h"
#include "ui/CalendarCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiInput.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

class CalendarWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_View = g_CalendarView;
        m_Date = GameDate;
        std::memcpy(m_Marks, g_CalendarMarks, sizeof m_Marks);
        m_InGame = g_InGameUi;
        m_Column = g_CalendarHoverColumn;
        m_Row = g_CalendarHoverRow;
        ClearCalendarMarks();
        g_InGameUi = 1;
        GameDate.Year = 2012;
        GameDate.Month = 2;
        GameDate.Day = 14;
        g_CalendarView = CalendarView{2012, 2, 14};
        ASSERT_EQ(ToggleCalendarMark(2, 20), 1);
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kCalendarWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        g_CalendarView = m_View;
        GameDate = m_Date;
        std::memcpy(g_CalendarMarks, m_Marks, sizeof m_Marks);
        g_InGameUi = m_InGame;
        g_CalendarHoverColumn = m_Column;
        g_CalendarHoverRow = m_Row;
        UiGlPageTest::TearDown();
    }

    // The page in the states the game draws its interface in: alpha-tested
    // at 0, so that the neighbouring months' half-transparent days show.
    static void BeginInterfacePage()
    {
        BeginPage();
        g_pD3DDevice->SetRenderState(kRsAlphaTestEnable, 1);
        g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
    }

private:
    CalendarView m_View{};
    GameDateRecord m_Date{};
    CalendarMark m_Marks[kCalendarMarkCount]{};
    int m_InGame = 0;
    int32_t m_Column = 0;
    int32_t m_Row = 1;
};

TEST_P(CalendarWindowGLTest, MonthWithTodayAMarkAndThePointersDay)
{
    // A first frame registers the grid; the pointer then stands on 22
    // February (week 4, Wednesday).
    BeginInterfacePage();
    DrawCalendarWindow(0, 0, 255);
    g_pD3DDevice->EndScene();
    const int x = g_GameWindows[kCalendarWindow].x, y = g_GameWindows[kCalendarWindow].y;
    g_UiHoverPart = 135;
    g_PointerX = x + 3 * 32 + 10;
    g_PointerY = y + 44 + 3 * 18 + 5;
    BeginInterfacePage();
    DrawCalendarWindow(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("calendar"));
    EXPECT_EQ(g_CalendarHoverColumn, 3);
    EXPECT_EQ(g_CalendarHoverRow, 4);

    const int W = static_cast<int>(m_Width), H = static_cast<int>(m_Height);
    EXPECT_EQ(x, W - g_UiOriginX - 236);
    EXPECT_EQ(y, H - g_UiOriginY - 154);
    // The header with its date, the weekday row and every week's numbers.
    EXPECT_GT(InkIn(x + 60, y + 10, x + 170, y + 24), 100);
    EXPECT_GT(InkIn(x, y + 28, x + 224, y + 42), 200);
    for (int r = 0; r < 6; ++r)
        EXPECT_GT(InkIn(x + 10, y + 46 + 18 * r, x + 220, y + 60 + 18 * r), 200) << r;
    // Nothing right of the panel's edge area or above it.
    EXPECT_EQ(InkIn(0, 0, x - 40, y - 40), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CalendarWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);
