#pragma once
// The pages of the report group (windows 22 to 25: city, company and
// management reports) and of the market group (windows 26 to 28) last
// shown; the menu bar opens its group at that page again.
#include <cstdint>

extern int32_t g_ReportPage; // 0..3
extern int32_t g_MarketPage; // 0..2

// The market pages' view state beside the economy's own page records
// (g_StockPage, g_LoanPage, g_RealEstateCategory): the stock exchange's
// mode (0 buy, 1 sell) and the first visible row of each list, and the
// real-estate window's selected entry per category.
constexpr int kPropertyCategoryCount = 12;
extern int32_t g_StockTradeMode;
extern int32_t g_StockListTop;
extern int32_t g_LoanListTop;
extern int32_t g_PropertyListTop;
extern int32_t g_SelectedPropertyEntry[kPropertyCategoryCount];

// Back to the program-start view (a new game, the world reset).
void ResetMarketPageView();

// The window of the page last shown of each group (a value out of range
// counts as the first page).
int ReportPageWindow();
int MarketPageWindow();
