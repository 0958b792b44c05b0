#include "ui/UiPartTable.h"
#include "ui/windows/game/ReportHeader.h"

#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiSizes.h"

namespace {

constexpr int kReportFrameWindow = 11;
constexpr int kFirstReportPageWindow = 22;
constexpr int kReportCount = 4;
constexpr int kReportHeaderWidth = 260;
constexpr int kReportTabTop = 20;
constexpr int kReportTabHeight = 17;
constexpr int kReportFirstTabPart = 178;
constexpr int kReportOpaque = 255;

} // namespace

int ReportOriginX() { return g_UiOriginX; }
int ReportOriginY() { return g_UiOriginY + kUnderMenuBarY; }

void PlaceAtReportOrigin(int frameWindow, int first, int last)
{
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
    PlaceAtReportOrigin(kReportFrameWindow, kFirstReportPageWindow, kFirstReportPageWindow + kReportCount - 1);
    const int width = ScaleUiSize(kReportHeaderWidth, window);
    DrawWindowFrame(kReportFrameWindow, 0, width, kReportOpaque);
    for (int t = 0; t < kReportCount; ++t)
        DrawTextButton(kReportFirstTabPart + t, kFirstReportPageWindow + t, 0, kReportTabTop + kReportTabHeight * t,
                       width, GetWindowText(kFirstReportPageWindow + t, 0), alpha,
                       g_ReportPage == t ? kPartSelectedPlate : kPartButtonPlate);
}
