/*
 * Draws one stop's calendar, stop action and departure minutes from g_StopDetailView, with the
 * station's name above. Each frame DrawTimetableDetailWindow looks up the shown station, stores it
 * as the selected one, points the timetable view at its record and pins the window to the lower
 * right; without a station it closes the window instead. Opacities are worked out first from the
 * stop action and day type, since they decide which controls look usable. The button list is then
 * rebuilt and copied into the shared part table, and the grid, the fading stamps, the time cursor
 * and the frame are drawn in that order.
 */
#include "ui/windows/game/TimetableDetailWindow.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/MinuteGridCursor.h"
#include "ui/UiButtons.h"
#include "ui/UiFrame.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiText.h"
#include "ui/windows/game/StationSettingsWindow.h"
#include "ui/windows/game/TargetPanel.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTdwMonths = 12;
constexpr int kTdwWeekdays = 7;
constexpr int kTdwHours = 24;
constexpr int kTdwMinutes = 60;
// The right edge of the minute columns: 41 + 8 * 60 = 521. Change it together with the column
// constants.
constexpr int kTdwRight = 521;
constexpr int kTdwTitleBottom = 20;
constexpr int kTdwGridTop = 128;
// The bottom of the last hour row: 149 + 16 * 23 + 13 = 530.
constexpr int kTdwGridBottom = 530;
constexpr int kTdwLineBottom = 529;
constexpr int kTdwMajorLineTop = 145;
constexpr int kTdwMinorLineTop = 147;
constexpr int kTdwColumnLeft = 41;
constexpr int kTdwColumnWidth = 8;
constexpr int kTdwLabelRight = 49;
constexpr int kTdwLabelTop = 132;
constexpr int kTdwFirstRowTop = 149;
constexpr int kTdwRowHeight = 16;
constexpr int kTdwHourRight = 24;
constexpr int kTdwHourMarkLeft = 26;
constexpr int kTdwMarkerTop = 148;
constexpr int kTdwMarkerBottom = 160;
constexpr int kTdwCursorLeft = 40;
constexpr int kTdwMarkerLifetime = 1000;
constexpr int kTdwTitleX = 9;
constexpr int kTdwTitleY = 5;
constexpr int kTdwNameGap = 24;
constexpr int kTdwNameClipRight = 390;
constexpr int kTdwNameClipBottom = 17;
constexpr int kTdwPlatformLabelRight = 450;
constexpr int kTdwPlatformNumberShadow = 455;
constexpr int kTdwPlatformNumberLeft = 454;
constexpr int kTdwTextSize = 4;

// Window texts.
constexpr int kTdwHourItem = 5;
constexpr int kTdwPlatformItem = 40;

// Colours.
constexpr uint32_t kTdwPanel = 0xFDFCF8;
constexpr uint32_t kTdwFrame = 0x4B799E;
constexpr uint32_t kTdwMajorLine = 0xADC0CE;
constexpr uint32_t kTdwMinorLine = 0xD7E4ED;
constexpr uint32_t kTdwCalendarPanel = 0xF3F6EB;
constexpr uint32_t kTdwVeil = 0xFFFFFF;
constexpr uint32_t kTdwMarker = 0xEE4400;
constexpr uint32_t kTdwWizardMarker = 0x1111FF;

// The calendar panel and the veil.
constexpr int kTdwCalendarLeft = 1, kTdwCalendarTop = 21, kTdwCalendarRight = 520, kTdwCalendarBottom = 128;
// Fits the weekday row, whose seven buttons run from x 6 to 6 + 34 * 6 + 32 = 242 and from y 65 to
// 82.
constexpr int kTdwVeilLeft = 6, kTdwVeilTop = 65, kTdwVeilRight = 241, kTdwVeilBottom = 81;

// Parts.
constexpr int kTdwFirstMonthPart = 363;
// The part ranges follow one another: months 363 to 374, seasons 375 to 378, weekdays 380 to 386,
// actions 390 to 396. Each is used as base plus index, so none can grow without moving the next.
constexpr int kTdwFirstSeasonPart = 375;
constexpr int kTdwEveryMonthPart = 379;
constexpr int kTdwFirstWeekdayPart = 380;
constexpr int kTdwWorkdaysPart = 387;
constexpr int kTdwDaysOffPart = 388;
constexpr int kTdwByWeekdayPart = 389;
constexpr int kTdwFirstActionPart = 390;

// The platform count is kept in g_SelectedStationPart. It can be zero or less, so check it before
// dividing by it.
int TdwPlatformCount() { return g_SelectedStationPart; }

// x and y are offsets from the window's corner; every button of this window has the same height.
void TdwAdd(std::vector<TimetableDetailButton>& out, int part, int x, int y, int width, int item, int alpha, bool lit)
{
    constexpr int kHeight = 17;
    out.push_back({part, x, y, width, kHeight, item, alpha, lit});
}

// Month 0 is January, as the season groups show: spring starts at index 2.
bool TdwMonthSet(const StopDiagramDetail& d, int month) { return d.Months[month] != 0; }

// d divides the opacity of the numbers and hour marks only; lines and minute cells keep the full
// alpha. It must not be 0, and GetTimetableDetailAlphas gives 1 or 3.
void TdwDrawGrid(int X, int Y, int alpha, int d)
{
    const int labelAlpha = alpha / d;
    FillUiRectInt(X, Y + kTdwGridTop, X + kTdwRight, Y + kTdwGridBottom, kTdwPanel, alpha);
    for (int i = 0; i < kTdwMinutes; ++i) {
        const int x = X + kTdwColumnLeft + kTdwColumnWidth * i;
        // Every tenth minute gets a number and a line that starts 2 pixels higher: minute 30
        // stands at 41 + 8 * 30 = 281.
        if (i % 10 == 0) {
            DrawUiLine(x, Y + kTdwMajorLineTop, x, Y + kTdwLineBottom, alpha, kTdwMajorLine);
            DrawNumber(X + kTdwLabelRight + kTdwColumnWidth * i, Y + kTdwLabelTop, i, 2, labelAlpha, kTextDarkColour, 2);
        } else {
            DrawUiLine(x, Y + kTdwMinorLineTop, x, Y + kTdwLineBottom, alpha, kTdwMinorLine);
        }
    }
    const StopDiagramDetail& detail = g_StopDetailView;
    const char16_t* hourMark = GetWindowText(kTimetableDetailWindow, kTdwHourItem);
    for (int h = 0; h < kTdwHours; ++h) {
        const int ry = Y + kTdwFirstRowTop + kTdwRowHeight * h;
        // The outline is 16 pixels high, from ry - 3 to ry + 13, the same as the row step, so
        // neighbouring rows share an edge.
        DrawUiFrameRect(X + kTdwColumnLeft, ry - 3, X + kTdwRight, ry + 13, alpha, kTdwMajorLine);
        DrawNumber(X + kTdwHourRight, ry, h, 2, labelAlpha, kTextDarkColour, 2);
        DrawWindowText(X + kTdwHourMarkLeft, ry, kTextureFontSize, labelAlpha, kTextDarkColour, 0, hourMark);
        for (int m = 0; m < kTdwMinutes; ++m) {
            // Minutes is one flat run of 24 * 60 entries: 7:30 is entry 7 * 60 + 30 = 450. Any
            // value other than 0 draws a cell.
            if (detail.Minutes[h * kTdwMinutes + m] == 0)
                continue;
            const int cx = X + kTdwColumnLeft + kTdwColumnWidth * m;
            DrawUiFrameRect(cx, ry + 2, cx + 8, ry + 8, alpha, kTdwMajorLine);
            FillUiRectInt(cx + 1, ry + 3, cx + 7, ry + 7, kTdwMinorLine, alpha);
        }
    }
}

// Must run after TdwDrawGrid, whose panel fill would cover the markers.
void TdwDrawMarkers(int X, int Y, int alpha)
{
    const uint32_t colour = g_DiagramWizardActive != 0 ? kTdwWizardMarker : kTdwMarker;
    for (const TimetableStamp& s : g_StationStamps) {
        if (s.LifetimeMs <= 0)
            continue;
        // An hour or minute outside the day is moved to the nearest row or column, so the marker
        // stays inside the grid.
        const int hour = std::clamp<int>(s.Hour, 0, kTdwHours - 1);
        const int minute = std::clamp<int>(s.Minute, 0, kTdwMinutes - 1);
        // Fades in step with the time left, from half the window's opacity: with alpha 255 and 500
        // ms left it is 127 * 500 / 1000 = 63. The product is formed in 64 bits before the
        // division.
        const int a = static_cast<int>(static_cast<int64_t>(alpha / 2) * s.LifetimeMs / kTdwMarkerLifetime);
        // Takes the middle 4 pixels of the 8-pixel column, whose left edge for minute 0 is 41.
        FillUiRectInt(X + 43 + kTdwColumnWidth * minute, Y + kTdwMarkerTop + kTdwRowHeight * hour,
                      X + 47 + kTdwColumnWidth * minute, Y + kTdwMarkerBottom + kTdwRowHeight * hour, colour, a);
    }
}

} // namespace

// Calendar controls count only for the departures action, so any other action cuts both opacities
// to a third. With alpha 240, departures by weekday gives A1 = A2 = 240; departures with day kind
// 1 or 2 gives A1 = 240, A2 = 120 and the veil; another action gives 80 for both, D = 3 and no
// veil.
TimetableDetailAlphas GetTimetableDetailAlphas(int action, int dayKind, int alpha)
{
    TimetableDetailAlphas a;
    const bool departures = action == kStopActionDepartures;
    const bool fixedDays = dayKind == 1 || dayKind == 2;
    a.A1 = departures ? alpha : alpha / 3;
    a.A2 = !departures ? alpha / 3 : (fixedDays ? alpha / 2 : alpha);
    a.D = departures ? 1 : 3;
    a.Veil = departures && fixedDays;
    return a;
}

// Builds the whole list from the current stop without touching the part table. The weekday buttons
// must stay together with the seventh last, because the drawing loop lays the veil right after
// that one.
std::vector<TimetableDetailButton> GetTimetableDetailButtons(int alpha)
{
    const StopDiagramDetail& d = g_StopDetailView;
    const TimetableDetailAlphas a = GetTimetableDetailAlphas(d.Action, d.DayType, alpha);
    std::vector<TimetableDetailButton> out;
    for (int i = 0; i < kTdwMonths; ++i)
        TdwAdd(out, kTdwFirstMonthPart + i, 6 + 34 * i, 25, 32, 6 + i, a.A1, TdwMonthSet(d, i));
    // Spring is March to May, ..., winter December, January and February.
    constexpr int kSeasonX[4] = {6, 88, 170, 252};
    for (int s = 0; s < 4; ++s) {
        const int first = 2 + 3 * s;
        // A season has no flag of its own: it is lit when its three months are all set. The
        // remainder wraps winter round the year: s = 3 gives first = 11, then 12 % 12 = 0 and 13 %
        // 12 = 1.
        const bool lit = TdwMonthSet(d, first % kTdwMonths) && TdwMonthSet(d, (first + 1) % kTdwMonths) &&
                         TdwMonthSet(d, (first + 2) % kTdwMonths);
        TdwAdd(out, kTdwFirstSeasonPart + s, kSeasonX[s], 45, 80, 19 + s, a.A1, lit);
    }
    bool every = true;
    for (int i = 0; i < kTdwMonths; ++i)
        every = every && TdwMonthSet(d, i);
    TdwAdd(out, kTdwEveryMonthPart, 417, 25, 100, 23, a.A1, every);
    // The stored weekday flags stay lit even when a fixed day type is chosen; just the opacity
    // tells that they are not in use.
    for (int i = 0; i < kTdwWeekdays; ++i)
        TdwAdd(out, kTdwFirstWeekdayPart + i, 6 + 34 * i, 65, 32, 25 + i, a.A2, d.Weekdays[i] != 0);
    // For these three buttons the text item is the part minus 355, giving 34, 32 and 33. DayType
    // holds one value, so at most one of them is lit.
    TdwAdd(out, kTdwByWeekdayPart, 246, 65, 100, kTdwByWeekdayPart - 355, a.A1, d.DayType == 0);
    TdwAdd(out, kTdwWorkdaysPart, 353, 65, 80, kTdwWorkdaysPart - 355, a.A1, d.DayType == 1);
    TdwAdd(out, kTdwDaysOffPart, 437, 65, 80, kTdwDaysOffPart - 355, a.A1, d.DayType == 2);
    // The stop actions: part 390 + action, two rows.
    struct ActionPlace {
        int Action, X, Y;
    };
    // Listed in screen order, not by number. Part and text come from the action number, so a
    // button can move without changing its command.
    constexpr ActionPlace kActions[] = {{0, 6, 87},   {1, 112, 87}, {6, 218, 87}, {5, 6, 106},
                                        {2, 112, 106}, {3, 218, 106}, {4, 324, 106}};
    const bool onePlatform = TdwPlatformCount() == 1;
    for (const ActionPlace& p : kActions) {
        // Relies on the waiting actions having consecutive numbers. With a single platform they
        // are dimmed to a third but stay in the list, and a chosen one is still drawn lit.
        const bool waiting = p.Action >= kStopActionWaitOpposing && p.Action <= kStopActionWaitArrival;
        TdwAdd(out, kTdwFirstActionPart + p.Action, p.X, p.Y, 100, 41 + p.Action,
               waiting && onePlatform ? alpha / 3 : alpha, d.Action == p.Action);
    }
    return out;
}

// Returns the number as shown, counted from 1, while the stored platforms count from 0. An active
// wizard's platform comes before the selected one.
int GetTimetableDetailPlatformNumber()
{
    if (g_DiagramWizardActive != 0)
        return g_DiagramWizard.Platform + 1;
    const int count = TdwPlatformCount();
    // Keeps the remainder below from dividing by zero.
    if (count <= 0)
        return 1;
    // A platform past the end wraps round: with 3 platforms, stored 4 gives 4 % 3 + 1 = 2.
    return g_SelectedTrainPlatform % count + 1;
}

void DrawTimetableDetailWindow(int /*x*/, int /*y*/, int alpha)
{
    const StationRecord* station = LookUpShownStation();
    // Stored before the null test, so a failed look-up also clears the selection. The cast is
    // needed because the look-up returns a const pointer.
    g_pSelectedStation = const_cast<StationRecord*>(station);
    if (station == nullptr) {
        ShowGameWindow(kTimetableDetailWindow, 0);
        return;
    }
    const int index = g_pStationTable->GetStationIndex(station);
    // With no valid index or no timetables loaded, the view keeps the record it had.
    if (index >= 0 && g_pStationTimetables != nullptr)
        g_StationTimetableView.Record = g_pStationTimetables + index;

    GameWindowRecord& w = g_GameWindows[kTimetableDetailWindow];
    // Worked out afresh each frame from the screen size and margins, which is why the x and y
    // arguments are ignored.
    w.x = g_UiScreenWidth - g_UiOriginX - kTimetableDetailWidth;
    w.y = g_UiScreenHeight - g_UiOriginY - kTimetableDetailHeight;
    w.width = kTimetableDetailWidth;
    w.height = kTimetableDetailHeight;
    const int X = w.x, Y = w.y;
    const StopDiagramDetail& detail = g_StopDetailView;
    const TimetableDetailAlphas a = GetTimetableDetailAlphas(detail.Action, detail.DayType, alpha);

    // Title bar, title and the station's name.
    FillUiRectInt(X, Y, X + kTdwRight, Y + kTdwTitleBottom, kTdwPanel, alpha);
    DrawUiFrameRect(X, Y, X + kTdwRight, Y + kTdwTitleBottom, alpha, kTdwFrame);
    const char16_t* title = GetWindowText(kTimetableDetailWindow, 0);
    DrawWindowText(X + kTdwTitleX, Y + kTdwTitleY, kTdwTextSize, alpha, kTextDarkColour, 0, title);
    int n = 0, lines = 0;
    // The title's length varies with the language, so the name starts 24 pixels beyond the
    // measured width. It is clipped at 390 to keep a long name off the platform label.
    MeasureTextLines(title, &n, &lines);
    DrawWindowTextClipped(X + n + kTdwNameGap, Y + kTdwTitleY, g_StationNameBuffer, 0, alpha, kTextDarkColour,
                          X + n + kTdwNameGap, Y + kTdwTitleY, X + kTdwNameClipRight, Y + kTdwNameClipBottom);
    if (GetOptionFlag(kOptionPlatformTimetables) == 1) {
        DrawWindowText(X + kTdwPlatformLabelRight, Y + kTdwTitleY, kTextureFontSize, alpha, kTextDarkColour, 2,
                       GetWindowText(kTimetableDetailWindow, kTdwPlatformItem));
        // to_string yields plain ASCII digits, so copying them one by one into 16-bit characters
        // keeps them right.
        const std::string digits = std::to_string(GetTimetableDetailPlatformNumber());
        const std::u16string number(digits.begin(), digits.end());
        // A faint copy one pixel to the right goes first, so that the full-strength number lies
        // over it.
        DrawWindowText(X + kTdwPlatformNumberShadow, Y + kTdwTitleY, kTextureFontSize, alpha / 3, kTextDarkColour, 0,
                       number.c_str());
        DrawWindowText(X + kTdwPlatformNumberLeft, Y + kTdwTitleY, kTextureFontSize, alpha, kTextDarkColour, 0,
                       number.c_str());
    }

    // The calendar and the stop actions.
    FillUiRectInt(X + kTdwCalendarLeft, Y + kTdwCalendarTop, X + kTdwCalendarRight, Y + kTdwCalendarBottom,
                  kTdwCalendarPanel, alpha);
    for (const TimetableDetailButton& b : GetTimetableDetailButtons(alpha)) {
        // Tested before the part number is used as an index into g_UiParts.
        if (b.Part < 0 || b.Part >= kUiPartCount)
            continue;
        // The part's table entry has to be filled in before the draw call, which gets just the
        // part number and zero offsets.
        UiPart& p = g_UiParts[b.Part];
        p.LayoutX = b.X;
        p.LayoutY = b.Y;
        p.Width = b.Width;
        p.Height = b.Height;
        p.Style = kButtonStyleFlat;
        // The largest text item here is 41 + 6 = 47, well within int8_t; items above 127 would not
        // fit.
        p.LabelItem = static_cast<int8_t>(b.TextItem);
        p.OwnerWindow = kTimetableDetailWindow;
        DrawPartButtonSelectable(b.Part, 0, 0, b.Alpha, b.Lit ? 1 : 0);
        // True once, at the last weekday button (part 386), so the veil lies over all seven and
        // under whatever is drawn later.
        if (b.Part == kTdwFirstWeekdayPart + kTdwWeekdays - 1 && a.Veil)
            FillUiRectInt(X + kTdwVeilLeft, Y + kTdwVeilTop, X + kTdwVeilRight, Y + kTdwVeilBottom, kTdwVeil,
                          alpha / 5);
    }

    // The grid of departure minutes, the trains that just stopped, the time
    // marker and the grid's frame.
    TdwDrawGrid(X, Y, alpha, a.D);
    // The order matters from here: markers over the grid's cells, the time cursor over the
    // markers, and the frame last, over the edges of the rows.
    TdwDrawMarkers(X, Y, alpha);
    DrawMinuteGridCursor(Y + kTdwGridTop, X + kTdwCursorLeft, a.D);
    DrawUiFrameRect(X, Y + kTdwGridTop, X + kTdwRight, Y + kTdwGridBottom + 1, alpha, kTdwFrame);
}
