/*
 * Paints the minutes at which a point sends the train onto the branch. DrawPointDetailWindow
 * fetches the shown schedule first, closes the window if there is none, and otherwise writes the
 * window's rectangle and paints in layers: panel fills, PdwDrawGrid with its cells, the marks of
 * PdwDrawPassMarkers, the time marker and last the body frame. Grid and marks take their data from
 * g_PointScheduleView and g_PointStamps, which are only read here. Both turn hour and minute into
 * pixels with the same column and row steps, so the layout constants have to change together.
 */
#include "ui/windows/game/PointDetailWindow.h"

#include "core/GameSections.h"
#include "render/GLib.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/MinuteGridCursor.h"
#include "ui/PointScheduleEdits.h"
#include "ui/UiFrame.h"
#include "ui/UiNumbers.h"
#include "ui/UiPrimitives.h"
#include "ui/UiText.h"
#include "world/CursorInfo.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstdint>

namespace {

// Also the right edge of the last minute column: 41 + 60 * 8 = 521. A different column width or
// grid left moves it.
constexpr int kPdwRight = 521;
constexpr int kPdwTitleBottom = 20;
constexpr int kPdwBodyTop = 21;
// Also the lower edge of the last hour row: 41 + 23 * 16 + 13 = 422.
constexpr int kPdwBodyBottom = 422;
constexpr int kPdwFrameBottom = 423;
constexpr int kPdwTitleX = 9;
constexpr int kPdwTitleY = 5;
constexpr int kPdwTitleItem = 0;
constexpr int kPdwHourItem = 5;
constexpr int kPdwTitleSize = 4;
constexpr int kPdwNumberDigits = 2;
constexpr int kPdwRightAligned = 2;
// The grid: minute m's column starts at 41 + 8m, hour h's row at 41 + 16h.
constexpr int kPdwGridLeft = 41;
constexpr int kPdwGridTop = 41;
constexpr int kPdwColumn = 8;
constexpr int kPdwRow = 16;
constexpr int kPdwHours = 24;
constexpr int kPdwMinutes = 60;
constexpr int kPdwMajorEvery = 10;
constexpr int kPdwMajorLineTop = 37;
constexpr int kPdwMinorLineTop = 39;
constexpr int kPdwLabelX = 49;
constexpr int kPdwLabelY = 25;
constexpr int kPdwHourX = 24;
constexpr int kPdwHourMarkX = 26;
// The time marker's grid corner.
constexpr int kPdwCursorTop = 20;
constexpr int kPdwCursorLeft = 40;
constexpr int kPdwMarkerLifetime = 1000;
// A pass mark: 5 x 13 pixels in its minute's column, from a pixel above
// the hour's row.
constexpr int kPdwMarkerLeft = 43;
constexpr int kPdwMarkerTop = 40;
constexpr int kPdwMarkerRight = 4;
constexpr int kPdwMarkerBottom = 12;

constexpr uint32_t kPdwPanel = 0xFDFCF8;
constexpr uint32_t kPdwFrame = 0x4B799E;
constexpr uint32_t kPdwLine = 0xADC0CE;
constexpr uint32_t kPdwMinorLine = 0xD7E4ED;
constexpr uint32_t kPdwMarker = 0xFF1111;
constexpr uint32_t kPdwWizardMarker = 0x1111FF;

void PdwDrawGrid(int X, int Y, int alpha)
{
    for (int i = 0; i < kPdwMinutes; ++i) {
        const int x = X + kPdwGridLeft + kPdwColumn * i;
        if (i % kPdwMajorEvery == 0) {
            DrawUiLine(x, Y + kPdwMajorLineTop, x, Y + kPdwBodyBottom, alpha, kPdwLine);
            // The label hangs from the right edge of its own column: for minute 10 the line is at
            // 41 + 80 = 121 and the label at 49 + 80 = 129.
            DrawNumber(X + kPdwLabelX + kPdwColumn * i, Y + kPdwLabelY, i, kPdwRightAligned, alpha, kTextDarkColour,
                       kPdwNumberDigits);
        } else {
            DrawUiLine(x, Y + kPdwMinorLineTop, x, Y + kPdwBodyBottom, alpha, kPdwMinorLine);
        }
    }
    const char16_t* hourMark = GetWindowText(kPointDetailWindow, kPdwHourItem);
    for (int h = 0; h < kPdwHours; ++h) {
        const int ry = Y + kPdwGridTop + kPdwRow * h;
        // The frame starts 3 pixels above the row's text and is 16 high, so neighbouring rows
        // share an edge: hour 0 spans 38 to 54, hour 1 spans 54 to 70.
        DrawUiFrameRect(X + kPdwGridLeft, ry - 3, X + kPdwRight, ry + 13, alpha, kPdwLine);
        DrawNumber(X + kPdwHourX, ry, h, kPdwRightAligned, alpha, kTextDarkColour, kPdwNumberDigits);
        DrawWindowText(X + kPdwHourMarkX, ry, kTextureFontSize, alpha, kTextDarkColour, 0, hourMark);
    }
    // The minutes at which the point sends the train onto the branch.
    const uint8_t* minutes = g_PointScheduleView.Minutes;
    for (int h = 0; h < kPdwHours; ++h) {
        const int ry = Y + kPdwGridTop + kPdwRow * h;
        for (int m = 0; m < kPdwMinutes; ++m) {
            // The day is one flat run of 24 * 60 entries: 07:30 is entry 7 * 60 + 30 = 450. Zero
            // leaves the grid bare.
            if (minutes[h * kPdwMinutes + m] == 0)
                continue;
            const int cx = X + kPdwGridLeft + kPdwColumn * m;
            // For 07:30 the column starts at 281 and the row's text at 153, so the frame is 281 to
            // 289 by 155 to 161. It is a full column wide, so cells of consecutive minutes join
            // into a band.
            DrawUiFrameRect(cx, ry + 2, cx + kPdwColumn, ry + 8, alpha, kPdwLine);
            FillUiRectInt(cx + 1, ry + 3, cx + kPdwColumn - 1, ry + 7, kPdwMinorLine, alpha);
        }
    }
}

// A mark fades from half the window's opacity to nothing over its
// lifetime.
void PdwDrawPassMarkers(int X, int Y, int alpha)
{
    const uint32_t colour = g_DiagramWizardActive != 0 ? kPdwWizardMarker : kPdwMarker;
    for (const TimetableStamp& stamp : g_PointStamps) {
        // Spent stamps are passed over, not removed. An hour or minute beyond the grid would be
        // painted outside it.
        if (stamp.LifetimeMs <= 0 || stamp.Hour >= kPdwHours || stamp.Minute >= kPdwMinutes)
            continue;
        const int life = std::min(stamp.LifetimeMs, kPdwMarkerLifetime);
        // Multiplying before dividing matters in integers, since life / 1000 alone would be 0 for
        // nearly the whole fade. With alpha 255 and 500 ms left this gives 127 * 500 / 1000 = 63;
        // lifetimes above 1000 stay at 127.
        const int a = alpha / 2 * life / kPdwMarkerLifetime;
        const int x = X + kPdwMarkerLeft + kPdwColumn * stamp.Minute;
        const int y = Y + kPdwMarkerTop + kPdwRow * stamp.Hour;
        FillUiRectInt(x, y, x + kPdwMarkerRight, y + kPdwMarkerBottom, colour, a);
    }
}

} // namespace

void DrawPointDetailWindow(int /*x*/, int /*y*/, int alpha)
{
    // Fetched anew every frame, so a schedule that has gone is noticed before anything is drawn.
    g_pSelectedDiagram = GetShownPointSchedule();
    if (g_pSelectedDiagram == nullptr) {
        ShowGameWindow(kPointDetailWindow, 0);
        return;
    }
    GameWindowRecord& w = g_GameWindows[kPointDetailWindow];
    // The origin serves as a margin here, taken off the right and bottom edges: a 1920 wide screen
    // with origin 10 gives 1920 - 10 - 522 = 1388.
    w.x = g_UiScreenWidth - g_UiOriginX - kPointDetailWidth;
    w.y = g_UiScreenHeight - g_UiOriginY - kPointDetailHeight;
    w.width = kPointDetailWidth;
    w.height = kPointDetailHeight;
    const int X = w.x, Y = w.y;

    FillUiRectInt(X, Y, X + kPdwRight, Y + kPdwTitleBottom, kPdwPanel, alpha);
    DrawUiFrameRect(X, Y, X + kPdwRight, Y + kPdwTitleBottom, alpha, kPdwFrame);
    DrawWindowText(X + kPdwTitleX, Y + kPdwTitleY, kPdwTitleSize, alpha, kTextDarkColour, 0,
                   GetWindowText(kPointDetailWindow, kPdwTitleItem));
    FillUiRectInt(X, Y + kPdwBodyTop, X + kPdwRight, Y + kPdwBodyBottom, kPdwPanel, alpha);
    PdwDrawGrid(X, Y, alpha);
    PdwDrawPassMarkers(X, Y, alpha);
    // The top comes before the left in this call, unlike the x, y order of the drawing calls
    // around it.
    DrawMinuteGridCursor(Y + kPdwCursorTop, X + kPdwCursorLeft, 1);
    // Drawn last because the hour rows end on the same right edge and would otherwise cover the
    // frame's colour there.
    DrawUiFrameRect(X, Y + kPdwTitleBottom, X + kPdwRight, Y + kPdwFrameBottom, alpha, kPdwFrame);
}
