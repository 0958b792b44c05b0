/*
 * Holds the page and list state of the report and market windows and turns a stored page into a
 * window id.
 */
#include "ui/ReportPages.h"

#include "core/GameWindowIds.h"

int32_t g_ReportPage = 0;
int32_t g_MarketPage = 0;
int32_t g_StockTradeMode = 0;
int32_t g_StockListTop = 0;
int32_t g_LoanListTop = 0;
int32_t g_PropertyListTop = 0;
int32_t g_SelectedPropertyEntry[kPropertyCategoryCount] = {};

namespace {

constexpr int kReportPages = 4;
constexpr int kMarketPages = 3;

int PageWindow(int first, int pages, int32_t page)
{
    // Window ids of a group are consecutive; page 2 gives first + 2, while -1 or pages gives
    // first.
    return first + (page >= 0 && page < pages ? page : 0);
}

} // namespace

int ReportPageWindow() { return PageWindow(kCityReportWindow, kReportPages, g_ReportPage); }

int MarketPageWindow() { return PageWindow(kStockExchangeWindow, kMarketPages, g_MarketPage); }

// The last shown pages, g_ReportPage and g_MarketPage, are left as they are.
void ResetMarketPageView()
{
    g_StockTradeMode = 0;
    g_StockListTop = 0;
    g_LoanListTop = 0;
    g_PropertyListTop = 0;
    for (int32_t& entry : g_SelectedPropertyEntry)
        entry = 0;
}
