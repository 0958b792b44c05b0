/*
 * Draws one year of the company's accounts as five boxes of amounts, with three charts of sales,
 * costs and profit over the years below. The shown year is turned into a record index, 0 for the
 * current year, and that index drives the arrows, the period, the amounts and the charts. Amounts
 * are read by field number through FinanceRecordField, so the box table and the chart constants
 * depend on the field order of FinanceRecord. Drawing also rewrites the three chart series inside
 * g_FinanceDaily.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/BalanceSheetWindow.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiNumbers.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/game/ReportHeader.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// FinanceRecordField reads field n at byte offset 8 * n, which holds only while the record
// consists of nothing but int64 fields in standard layout.
static_assert(sizeof(FinanceRecord) == kBalanceFieldCount * sizeof(int64_t), "one int64 a field");
static_assert(std::is_standard_layout_v<FinanceRecord>);

constexpr int kCapitalField = 30;
constexpr int kSheetWidth = 618;
constexpr int kColumnWidth = 310;
constexpr int kRightColumnX = 306;
constexpr int kSelectorTop = 98;
constexpr int kPreviousYearPart = 189;
constexpr int kNextYearPart = 190;
constexpr int kPeriodTop = 101;
constexpr int kPeriodGap = 10;
constexpr int kValueRightInset = 20;
constexpr int kChartTop = 404;
constexpr int kChartWidth = 200;
constexpr int64_t kChartMinUnitsPerPixel = 100'000;
constexpr int kSalesChartItem = 33;
constexpr int kCostsChartItem = 34;
constexpr int kProfitChartItem = 35;
constexpr int kSalesField = 0;
constexpr int kCostsField = 7;
constexpr int kSalesSeries = 9;
constexpr int kCostsSeries = 10;
constexpr int kProfitSeries = 11;

int S(int n)
{
    return ScaleUiSize(n, kBalanceSheetWindow);
}

} // namespace

int64_t FinanceRecordField(const FinanceRecord& record, int field)
{
    if (field < 0 || field >= kBalanceFieldCount)
        return 0;
    // Copies the bytes instead of reading through a cast pointer. A field number outside the
    // record has already returned 0.
    int64_t value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + sizeof(int64_t) * field, sizeof value);
    return value;
}

int BalanceSheetRecord(int currentYear, int shownYear)
{
    // Subtracts in 64 bits so that extreme years cannot overflow. In 2000 a shown year of 1997
    // gives record 3, and a year in the future gives 0.
    const int64_t r = int64_t{currentYear} - shownYear;
    return static_cast<int>(std::clamp<int64_t>(r, 0, kBalanceOldestRecord));
}

BalanceSheetArrows GetBalanceSheetArrows(const FinanceBlock& finance, int record)
{
    const int r = std::clamp(record, 0, kBalanceOldestRecord);
    BalanceSheetArrows arrows;
    // The older record is read only when there is one.
    arrows.Previous = r < kBalanceOldestRecord && FinanceRecordField(finance.Years[r + 1], kCapitalField) != 0;
    arrows.Next = r != 0;
    return arrows;
}

BalanceSheetPeriod GetBalanceSheetPeriod(int record, int todayMonth, int todayDay)
{
    BalanceSheetPeriod period;
    // The current year ends today; an older one keeps the default dates of BalanceSheetPeriod.
    if (record == 0) {
        period.EndMonth = todayMonth;
        period.EndDay = todayDay;
    }
    return period;
}

std::array<BalanceSheetBox, kBalanceSheetBoxCount> GetBalanceSheetBoxes(int rightColumnX)
{
    // The columns are X, Y, rows, title item and first field. The boxes split fields 0 to 31
    // without a gap: costs start at 7 with 9 rows, so liabilities start at 16. A changed row count
    // shifts the first fields after it.
    return {{
        {0, 122, 7, 1, 0},               // sales
        {0, 245, 9, 8, 7},               // costs
        {rightColumnX, 122, 5, 17, 16},  // liabilities
        {rightColumnX, 209, 8, 22, 21},  // assets
        {rightColumnX, 347, 3, 30, 29},  // equity
    }};
}

int BalanceSheetValueY(const BalanceSheetBox& box, int row)
{
    return row == 0 ? box.Y + 4 : box.Y + 5 + kPlateRowHeight * row;
}

void RebuildBalanceSheetSeries(const FinanceBlock& finance, TrendSeries* sales, TrendSeries* costs,
                               TrendSeries* profit)
{
    for (int k = 0; k < kTrendBarCount; ++k) {
        const FinanceRecord& record = finance.Years[k];
        sales[k] = FinanceRecordField(record, kSalesField);
        costs[k] = FinanceRecordField(record, kCostsField);
        // WrapSub lets an extreme difference wrap round instead of overflowing. Sales of 100 and
        // costs of 130 give -30, so the series can go below zero.
        profit[k] = WrapSub(sales[k], costs[k]);
    }
}

TrendRange CommonTrendRange(TrendSeries* a, TrendSeries* b, TrendSeries* c)
{
    TrendRange range;
    // One range for all three series, so that bars of equal height mean equal amounts in each
    // chart.
    range.Low = std::min({MinOf30Values(a), MinOf30Values(b), MinOf30Values(c)});
    range.High = std::max({MaxOf30Values(a), MaxOf30Values(b), MaxOf30Values(c)});
    return range;
}

TrendSeries* BalanceSalesSeries()
{
    return g_FinanceDaily[kSalesSeries];
}

TrendSeries* BalanceCostsSeries()
{
    return g_FinanceDaily[kCostsSeries];
}

TrendSeries* BalanceProfitSeries()
{
    return g_FinanceDaily[kProfitSeries];
}

void DrawBalanceSheetWindow(int /*x*/, int /*y*/, int alpha)
{
    constexpr int w = kBalanceSheetWindow;
    DrawReportHeader(w, alpha);
    const int x0 = ReportOriginX(), y0 = ReportOriginY();
    const int W = S(kSheetWidth);
    const int r = BalanceSheetRecord(GameDate.Year, g_MoneyTier.ShownYear);
    // Taken from the clamped record, not from ShownYear, so the dates always belong to the amounts
    // shown.
    const int year = GameDate.Year - r;

    const BalanceSheetArrows arrows = GetBalanceSheetArrows(g_Finance, r);
    // Part 0 is passed in place of an arrow that has no year to lead to.
    DrawLabeledIconButton(w, 0, arrows.Previous ? kPreviousYearPart : 0, arrows.Next ? kNextYearPart : 0, 0,
                          kSelectorTop, W, nullptr, alpha, kPartStripPlate);

    const BalanceSheetPeriod period = GetBalanceSheetPeriod(r, GameDate.Month, GameDate.Day);
    const int middle = W / 2;
    DrawDate(x0 + middle - kPeriodGap, y0 + kPeriodTop, year, period.StartMonth, period.StartDay, 2, alpha);
    DrawWindowText(x0 + middle, y0 + kPeriodTop, kTextureFontSize, alpha, kTextLightColour, 1, u"-");
    DrawDate(x0 + middle + kPeriodGap, y0 + kPeriodTop, year, period.EndMonth, period.EndDay, 0, alpha);

    const int Wl = S(kColumnWidth);
    const FinanceRecord& record = g_Finance.Years[r];
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    for (const BalanceSheetBox& box : GetBalanceSheetBoxes(S(kRightColumnX))) {
        DrawTitledTextBox(w, box.X, box.Y, Wl, box.Rows, box.TitleItem, alpha, 0, 0);
        for (int k = 0; k < box.Rows; ++k)
            DrawMoney(x0 + box.X + Wl - kValueRightInset, y0 + BalanceSheetValueY(box, k),
                      FinanceRecordField(record, box.FirstField + k), grouping, alpha, kTextLightColour);
    }

    TrendSeries* const sales = BalanceSalesSeries();
    TrendSeries* const costs = BalanceCostsSeries();
    TrendSeries* const profit = BalanceProfitSeries();
    // Must run before CommonTrendRange and the charts, which read the series it fills.
    RebuildBalanceSheetSeries(g_Finance, sales, costs, profit);
    const TrendRange range = CommonTrendRange(sales, costs, profit);
    const int cw = S(kChartWidth);
    struct Chart {
        int X;
        const TrendSeries* Series;
        int TitleItem;
    };
    const Chart charts[3] = {
        {2, sales, kSalesChartItem}, {cw + 5, costs, kCostsChartItem}, {2 * cw + 8, profit, kProfitChartItem}};
    for (const Chart& c : charts)
        DrawTrendChart(w, c.X, kChartTop, cw + 8, r, range.Low, range.High, kChartMinUnitsPerPixel, 0, c.Series,
                       c.TitleItem, alpha);
}
