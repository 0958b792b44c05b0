/*
 * Draws one month as a grid of day cells and turns the pointer's place over it into a calendar
 * cursor. DrawCalendarWindow places the window, corrects a date before the first year, has
 * g_MonthGrid built and then draws plates, hover marks and cells in that order, so the numbers end
 * up on top. The grid rectangle is registered last and read by TrackPointerOverGrid in the next
 * frame. Drawing is not free of side effects: it writes the window's position, the hover cursor
 * and, in the date correction, the game clock.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/CalendarWindow.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "render/GLib.h"
#include "core/Calendar.h"
#include "ui/CalendarCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"

#include <algorithm>

namespace {

// Place at the lower right, from the screen's edges and the margins.
constexpr int kCalendarFromRight = 236;
constexpr int kCalendarFromBottom = 154;

constexpr int kCornerPart = 131;

constexpr int kPlateLength = 252;
constexpr int kPlateX = -14;
constexpr int kHeaderY = 8;
constexpr int kWeekdayPlateY = 26;
constexpr int kFirstWeekY = 44;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 18;
constexpr int kGridWidth = kCellWidth * kCalendarColumns;  // 224
constexpr int kGridHeight = kCellHeight * kCalendarRows;   // 108

constexpr uint32_t kSundayColour = 0xFFAA77; // also holidays
constexpr uint32_t kSaturdayColour = 0x99DDFF;
constexpr uint32_t kTodayColour = 0xFFE478;    // today's frame and the marks
constexpr uint32_t kColumnColour = 0x687E90;   // the hovered column
constexpr uint32_t kHoverCellColour = 0x8AD3EB;
constexpr uint32_t kDayShadowColour = 0;

bool ShowsCurrentMonth()
{
    return g_CalendarView.Year == GameDate.Year && g_CalendarView.Month == GameDate.Month;
}

uint32_t DayColour(int column, int32_t year, int32_t month, int32_t day)
{
    // The order of the tests decides the colour: a holiday that falls on a Saturday gets the
    // holiday colour because it is tested before the Saturday column.
    if (column == 0)
        return kSundayColour;
    if (GetHolidayType(year, month, day, column) != 0)
        return kSundayColour;
    return column == kCalendarColumns - 1 ? kSaturdayColour : kTextLightColour;
}

// The cell under the pointer while it is over the grid, from the grid's
// rectangle registered in the last frame.
void TrackPointerOverGrid()
{
    // Away from the grid the last cursor is kept, not cleared, so users of the hover cell must
    // test the hovered part themselves, as DrawCalendarWindow does.
    if (g_UiHoverPart != kCmdCalendarMark)
        return;
    const UiPart& grid = g_UiParts[kCmdCalendarMark];
    const int column = (g_PointerX - grid.HitLeft) / kCellWidth;
    // Rows count from 1 and columns from 0. A pointer 70 pixels right of and 40 below the grid's
    // corner gives column 70 / 32 = 2 and row 40 / 18 + 1 = 3.
    const int row = (g_PointerY - grid.HitTop) / kCellHeight + 1;
    // The pointer lies inside the rectangle; the clamp only keeps a
    // rectangle that moved since the hit test from naming a cell off the
    // grid.
    g_CalendarHoverColumn = std::clamp(column, 0, kCalendarColumns - 1);
    g_CalendarHoverRow = std::clamp(row, 1, kCalendarRows);
}

void DrawWeekdayNames(int x, int y, int alpha)
{
    for (int c = 0; c < kCalendarColumns; ++c) {
        // Language 0 starts each name 8 pixels into the cell; the others are placed by the cell's
        // middle, 16 of its 32 pixels, with a different alignment.
        if (g_LanguageIndex == 0)
            DrawWindowText(x + kCellWidth * c + 8, y + 30, kTextureFontSize, alpha, kTextLightColour, 0,
                           g_WeekdayNames[c]);
        else
            DrawWindowText(x + kCellWidth * c + 16, y + 30, kTextureFontSize, alpha, kTextLightColour, 1,
                           g_WeekdayNames[c]);
    }
}

void DrawCell(int x, int y, int row, int column, int alpha)
{
    const CalendarCell cell = GetCalendarCell(row, column, alpha);
    const int left = x + kCellWidth * column;
    const int top = y + kCellHeight * row;
    if (cell.Today)
        DrawUiFrameRect(left + 3, top + 45, left + 30, top + 60, alpha, kTodayColour);
    if (cell.Marked)
        FillUiRectInt(left + 5, top + 49, left + 28, top + 55, kTodayColour, alpha * 3 / 5);
    // The number stands on two dark copies, a pixel either side.
    const int x0 = cell.Day >= 1 && cell.Day <= 9 ? left - 1 : left;
    // The cell's opacity is already halved for neighbouring months, so the shadows fade with the
    // number. At window opacity 200 such a day is drawn at 100 over copies at 33 and 50.
    const int b = cell.Alpha;
    DrawNumber(x0 + 25, top + 47, cell.Day, 2, b / 3, kDayShadowColour, 0);
    DrawNumber(x0 + 27, top + 47, cell.Day, 2, b / 2, kDayShadowColour, 0);
    DrawNumber(x0 + 26, top + 47, cell.Day, 2, b, cell.Colour, 0);
}

} // namespace

CalendarCell GetCalendarCell(int row, int column, int alpha)
{
    CalendarCell cell{};
    // A place off the grid yields a cell of zeros, opacity included, instead of reading past the
    // month arrays.
    if (row < 0 || row >= kCalendarRows || column < 0 || column >= kCalendarColumns)
        return cell;
    // Cells are stored week by week: row 2, column 3 is index 17. The contents are those of the
    // last BuildMonthGrid call.
    const int index = row * kCalendarColumns + column;
    cell.Year = g_MonthGrid.Year[index];
    cell.Month = g_MonthGrid.Month[index];
    cell.Day = g_MonthGrid.Day[index];
    cell.Colour = DayColour(column, cell.Year, cell.Month, cell.Day);
    cell.InShownMonth = IsCalendarCellInShownMonth(row, cell.Day);
    if (cell.InShownMonth) {
        // Only the day number is compared, so the cell must first be known to lie in the shown
        // month. Otherwise a 30 left over from the previous month would be framed on the 30th.
        cell.Today = ShowsCurrentMonth() && cell.Day == GameDate.Day;
        cell.Marked = g_InGameUi == 1 && FindCalendarMark(cell.Year, cell.Month, cell.Day) >= 0;
    }
    cell.Alpha = cell.InShownMonth ? alpha : alpha / 2;
    return cell;
}

CalendarHeaderDate GetCalendarHeaderDate()
{
    if (ShowsCurrentMonth())
        return {GameDate.Year, GameDate.Month, GameDate.Day};
    const int32_t length = GetDaysInMonth(g_CalendarView.Year, g_CalendarView.Month);
    // A view day of 31 moved to April reads as 30. Only the returned date is lowered;
    // g_CalendarView keeps its day.
    return {g_CalendarView.Year, g_CalendarView.Month, std::min(g_CalendarView.Day, length)};
}

void DrawCalendarWindow(int /*x*/, int /*y*/, int alpha)
{
    const int a = IsWindowBlocked(kCalendarWindow) ? alpha * 6 / 10 : alpha;
    const int screenW = g_UiScreenWidth;
    const int screenH = g_UiScreenHeight;

    GameWindowRecord& w = g_GameWindows[kCalendarWindow];
    // The place is worked out from the screen size each frame, so a changed resolution needs no
    // extra step. It must be stored before the calls below that take window-relative places.
    w.x = screenW - g_UiOriginX - kCalendarFromRight;
    w.y = screenH - g_UiOriginY - kCalendarFromBottom;
    const int x = w.x;
    const int y = w.y;

    // The calendar starts in January 2000; a date before it (the game's
    // clock included) is taken to that day.
    if (g_CalendarView.Year < kCalendarFirstYear) {
        // This has to come before the header date and the month grid, which both read the view.
        g_CalendarView = CalendarView{kCalendarFirstYear, 1, 1};
        GameDate.Year = kCalendarFirstYear;
        GameDate.Month = 1;
        GameDate.Day = 1;
    }

    // The rectangle reaches one pixel past the right and lower screen edges: x - 16 plus the width
    // gives screenW + 1, and y - 10 plus the height gives screenH + 1.
    RegisterPartRectAlways(kCornerPart, x - 16, y - 10, screenW - x + 17, screenH - y + 11);
    DrawPanelFrame(kCalendarWindow, -12, 6, 244, a);

    DrawLabeledIconButton(kCalendarWindow, kCmdCalendarThisMonth, kCmdCalendarPrevMonth, kCmdCalendarNextMonth, kPlateX,
                          kHeaderY, kPlateLength, nullptr, a, kPartBarPlate);
    const CalendarHeaderDate date = GetCalendarHeaderDate();
    DrawDate(x + 114, y + 11, date.Year, date.Month, date.Day, 1, a);

    // The cells drawn below read this grid, so it must be rebuilt after any change to the view
    // above.
    BuildMonthGrid();

    DrawPartScaledByValue(kCalendarWindow, kPlateX, kWeekdayPlateY, kPlateLength, a * 7 / 10, kPartButtonPlate);
    DrawWeekdayNames(x, y, a);

    // Called before the plates are drawn, so that the highlighted week and column match this
    // frame's pointer.
    TrackPointerOverGrid();
    const bool hovered = g_UiHoverPart == kCmdCalendarMark;
    for (int r = 0; r < kCalendarRows; ++r) {
        const int plate = hovered && r == g_CalendarHoverRow - 1 ? kPartSelectedPlate : kPartButtonPlate;
        DrawPartScaledByValue(kCalendarWindow, kPlateX, kFirstWeekY + kCellHeight * r, kPlateLength, a, plate);
    }
    if (hovered && g_CalendarHoverRow >= 1) {
        const int r = g_CalendarHoverRow - 1;
        const int c = g_CalendarHoverColumn;
        // The column strip and the cell frame are painted before the cells; painted later, they
        // would cover the day numbers.
        FillUiRectInt(x + kCellWidth * c + 3, y + 45, x + kCellWidth * c + 30, y + 150, kColumnColour, a * 7 / 10);
        DrawUiFrameRect(x + kCellWidth * c + 3, y + kCellHeight * r + 45, x + kCellWidth * c + 30,
                        y + kCellHeight * r + 59, a, kHoverCellColour);
    }

    for (int r = 0; r < kCalendarRows; ++r)
        for (int c = 0; c < kCalendarColumns; ++c)
            DrawCell(x, y, r, c, a);

    // Size and place must match the cells as drawn, since the pointer is divided by the cell size
    // from this corner: 7 columns of 32 and 6 rows of 18 make 224 by 108.
    RegisterPartRect(x, kCmdCalendarMark, kCalendarWindow, y + kFirstWeekY, kGridWidth, kGridHeight);
}
