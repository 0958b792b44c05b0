/*
 * Places the market windows together with their header, then draws the header frame at the shown
 * window's width and a column of tabs, with the current page's tab on the selected plate.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/MarketHeader.h"

#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/ReportHeader.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kMarketCount = 3;
constexpr int kMarketHeaderWidth = 240;
constexpr int kMarketTabTop = 20;
constexpr int kMarketTabHeight = 17;
constexpr int kOpaque = 255;

} // namespace

void DrawMarketHeader(int alpha)
{
    // The last two arguments are an inclusive range, windows 26 to 28.
    PlaceAtReportOrigin(kMarketMenuWindow, kStockExchangeWindow, kStockExchangeWindow + kMarketCount - 1);
    // The header takes the scaling of the window being drawn.
    const int shown = kStockExchangeWindow + (g_MarketPage >= 0 && g_MarketPage < kMarketCount ? g_MarketPage : 0);
    const int width = ScaleUiSize(kMarketHeaderWidth, shown);
    DrawWindowFrame(kMarketMenuWindow, 0, width, kOpaque);
    // A g_MarketPage outside 0..2 takes the first window's scaling but selects no tab, because
    // this comparison uses the unclamped value.
    for (int t = 0; t < kMarketCount; ++t)
        DrawTextButton(kMarketFirstTabPart + t, kStockExchangeWindow + t, 0, kMarketTabTop + kMarketTabHeight * t,
                       width, GetWindowText(kStockExchangeWindow + t, 0), alpha,
                       g_MarketPage == t ? kPartSelectedPlate : kPartButtonPlate);
}
