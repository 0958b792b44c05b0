/*
 * Keeps the four report windows and the header window at one shared point and draws the tab strip
 * above them. Positions are written before the frame is drawn, and the origin is read again on
 * each call, so a changed UI origin carries the reports along at the next draw.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/ReportHeader.h"

#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiSizes.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kReportCount = 4;
constexpr int kReportHeaderWidth = 260;
constexpr int kReportTabTop = 20;
constexpr int kReportTabHeight = 17;
constexpr int kReportOpaque = 255;

} // namespace

int ReportOriginX() { return g_UiOriginX; }
int ReportOriginY() { return g_UiOriginY + kUnderMenuBarY; }

void PlaceAtReportOrigin(int frameWindow, int first, int last)
{
    // An id outside the window table is passed over, so a wrong range cannot write past
    // g_GameWindows.
    auto place = [](int id) {
        if (id < 0 || id >= kGameWindowCount)
            return;
        g_GameWindows[id].x = ReportOriginX();
        g_GameWindows[id].y = ReportOriginY();
    };
    place(frameWindow);
    for (int id = first; id <= last; ++id)
        place(id);
}

void DrawReportHeader(int window, int alpha)
{
    PlaceAtReportOrigin(kReportMenuWindow, kCityReportWindow, kCityReportWindow + kReportCount - 1);
    const int width = ScaleUiSize(kReportHeaderWidth, window);
    DrawWindowFrame(kReportMenuWindow, 0, width, kReportOpaque);
    // Tab t stands at 20 + 17 * t, which gives 20, 37, 54 and 71.
    for (int t = 0; t < kReportCount; ++t)
        DrawTextButton(kReportFirstTabPart + t, kCityReportWindow + t, 0, kReportTabTop + kReportTabHeight * t, width,
                       GetWindowText(kCityReportWindow + t, 0), alpha,
                       g_ReportPage == t ? kPartSelectedPlate : kPartButtonPlate);
}
