#pragma once
// The balance sheet (window 25), the fourth report: the accounts of one
// calendar year (sales and costs by category, liabilities, assets, equity)
// with a year selector that steps back through the closed years, and three
// bar charts of the yearly sales, costs and profit of the last 30 years on
// one common scale. The layout arithmetic is kept in the small functions
// below.
#include "sim/Accounts.h"
#include "ui/UiCharts.h"

#include <array>
#include <cstdint>

constexpr int kBalanceFieldCount = 32;
constexpr int kBalanceOldestRecord = kFinanceYears - 1;

// Field `field` (0..31, in the sheet's order) of a year record; 0 outside.
int64_t FinanceRecordField(const FinanceRecord& record, int field);

// The record shown for a calendar year: the current year minus the shown
// year, kept within the stored records 0..29.
int BalanceSheetRecord(int currentYear, int shownYear);

// Which year arrows are given for shown record r: the previous year only
// while r is below the oldest record and the older record has a capital,
// the next year unless r is the current year.
struct BalanceSheetArrows {
    bool Previous = false;
    bool Next = false;
};
BalanceSheetArrows GetBalanceSheetArrows(const FinanceBlock& finance, int record);

// The period of record r of the year `year`: 1 January to 31 December, or
// to today for the current year.
struct BalanceSheetPeriod {
    int StartMonth = 1, StartDay = 1;
    int EndMonth = 12, EndDay = 31;
};
BalanceSheetPeriod GetBalanceSheetPeriod(int record, int todayMonth, int todayDay);

// One box of the sheet: position, rows (the title row included), title item
// and the field of its title row; row k shows field FirstField + k.
struct BalanceSheetBox {
    int X;
    int Y;
    int Rows;
    int TitleItem;
    int FirstField;
};
constexpr int kBalanceSheetBoxCount = 5;
// Sales, costs, liabilities, assets, equity, with the right column at x
// rightColumnX (every box has the same width).
std::array<BalanceSheetBox, kBalanceSheetBoxCount> GetBalanceSheetBoxes(int rightColumnX);
// The y of a box's value on row k (the title row's value stands higher).
int BalanceSheetValueY(const BalanceSheetBox& box, int row);

// Rewrites cells 0..29 of the three yearly series from the year records:
// total sales, total costs and their difference.
void RebuildBalanceSheetSeries(const FinanceBlock& finance, TrendSeries* sales, TrendSeries* costs,
                               TrendSeries* profit);

// The common range of three series: the lowest of their minima and the
// highest of their maxima (each series' range marks are updated).
struct TrendRange {
    int64_t Low = 0;
    int64_t High = 0;
};
TrendRange CommonTrendRange(TrendSeries* a, TrendSeries* b, TrendSeries* c);

// The three yearly series the charts show (arrays of the daily histories
// the accounts leave alone).
TrendSeries* BalanceSalesSeries();
TrendSeries* BalanceCostsSeries();
TrendSeries* BalanceProfitSeries();

// The window contents (the incoming x and y are not used).
void DrawBalanceSheetWindow(int x, int y, int alpha);
