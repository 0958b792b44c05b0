#include "ui/ReportPages.h"

int32_t g_ReportPage = 0;
int32_t g_MarketPage = 0;

namespace {

constexpr int kFirstReportWindow = 22;
constexpr int kReportPages = 4;
constexpr int kFirstMarketWindow = 26;
constexpr int kMarketPages = 3;

int PageWindow(int first, int pages, int32_t page)
{
    return first + (page >= 0 && page < pages ? page : 0);
}

} // namespace

int ReportPageWindow()
{
    return PageWindow(kFirstReportWindow, kReportPages, g_ReportPage);
}

int MarketPageWindow()
{
    return PageWindow(kFirstMarketWindow, kMarketPages, g_MarketPage);
}
