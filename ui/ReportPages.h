#pragma once
// The pages of the report group (windows 22 to 25: city, company and
// management reports) and of the market group (windows 26 to 28) last
// shown; the menu bar opens its group at that page again.
#include <cstdint>

extern int32_t g_ReportPage; // 0..3
extern int32_t g_MarketPage; // 0..2

// The window of the page last shown of each group (a value out of range
// counts as the first page).
int ReportPageWindow();
int MarketPageWindow();
