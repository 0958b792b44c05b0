// The balance sheet: the shown record kept within the stored years, the
// year arrows, the period, the value rows of the five boxes, the yearly
// series with their common range and marks, and what a drawn sheet
// registers and writes.
#include "ui/windows/game/BalanceSheetWindow.h"

#include "core/GameClockState.h"
#include "ui/UiPart.h"
#include "ui/windows/WindowContents.h"
#include "ui/windows/game/ReportWindows.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

TEST(BalanceSheetTest, FieldsFollowTheRecordsOrder)
{
    // The nonzero values are chosen as field number plus one, so a field read from a neighbouring
    // place shows up at once. Income[5] is field 6 and holds 7, because the total in field 0
    // stands before the array.
    FinanceRecord r{};
    r.IncomeTotal = 1;
    r.Income[5] = 7;
    r.CostTotal = 8;
    r.Cost[7] = 16;
    r.Liabilities = 17;
    r.Cash = 23;
    r.StockValue = 29;
    r.Capital = 31;
    r.Surplus = 32;
    const std::pair<int, int64_t> fields[] = {{0, 1},   {6, 7},   {7, 8},   {15, 16}, {16, 17},
                                              {22, 23}, {28, 29}, {30, 31}, {31, 32}};
    for (const auto& [field, value] : fields)
        EXPECT_EQ(FinanceRecordField(r, field), value) << field;
    // The valid fields are 0 to 31; a number just outside either end reads as 0 instead of
    // reaching past the record.
    EXPECT_EQ(FinanceRecordField(r, -1), 0);
    EXPECT_EQ(FinanceRecordField(r, 32), 0);
}

TEST(BalanceSheetTest, TheShownRecordStaysWithinTheStoredYears)
{
    struct Case {
        int Current, Shown, Record;
    };
    // The record is the number of years back from the current one, held within 0 to 29: 2010 -
    // 2003 gives 7, 2010 - 1980 gives 30 and is cut to 29, and 2010 - 2011 gives -1 and is raised
    // to 0. For INT32_MIN the difference does not fit in an int, yet the oldest record must still
    // come out.
    const Case cases[] = {
        {2010, 2010, 0}, {2010, 2003, 7}, {2010, 1981, 29}, {2010, 1980, 29}, // older than kept
        {2010, 2011, 0},                                                      // a year ahead
        {2010, 0, 29},                                                        // never set
        {2010, INT32_MIN, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BalanceSheetRecord(c.Current, c.Shown), c.Record) << c.Current << " " << c.Shown;
}

TEST(BalanceSheetTest, ArrowsFollowTheClosedYears)
{
    // A value-initialised block has zero Capital in all records, and zero Capital is what marks a
    // year as not closed.
    FinanceBlock finance{};
    // The first year of a game: no closed year, no arrow.
    BalanceSheetArrows a = GetBalanceSheetArrows(finance, 0);
    EXPECT_FALSE(a.Previous);
    EXPECT_FALSE(a.Next);

    for (FinanceRecord& r : finance.Years)
        r.Capital = 1'000'000;
    a = GetBalanceSheetArrows(finance, 0);
    EXPECT_TRUE(a.Previous);
    EXPECT_FALSE(a.Next);
    a = GetBalanceSheetArrows(finance, 12);
    EXPECT_TRUE(a.Previous);
    EXPECT_TRUE(a.Next);
    // The oldest record: nothing older is read, whatever existed.
    a = GetBalanceSheetArrows(finance, 29);
    EXPECT_FALSE(a.Previous);
    EXPECT_TRUE(a.Next);

    // The arrow to the previous year looks at the next older record: from record 5 it reads record
    // 6, whose Capital is now zero, so it goes away although record 7 still holds a year.
    finance.Years[6].Capital = 0;
    EXPECT_FALSE(GetBalanceSheetArrows(finance, 5).Previous);
}

TEST(BalanceSheetTest, ThePeriodEndsTodayOnlyForTheCurrentYear)
{
    // The first argument is the record, with 0 for the current year, followed by today's month and
    // day. For a closed record today's date has no influence on the end.
    const BalanceSheetPeriod now = GetBalanceSheetPeriod(0, 5, 17);
    EXPECT_EQ(now.StartMonth, 1);
    EXPECT_EQ(now.StartDay, 1);
    EXPECT_EQ(now.EndMonth, 5);
    EXPECT_EQ(now.EndDay, 17);
    const BalanceSheetPeriod closed = GetBalanceSheetPeriod(3, 5, 17);
    EXPECT_EQ(closed.EndMonth, 12);
    EXPECT_EQ(closed.EndDay, 31);
}

TEST(BalanceSheetTest, ValuesStandOnTheirRowsAndEveryFieldOnce)
{
    // The argument is the left edge of the right-hand column, where the last three boxes stand.
    const auto boxes = GetBalanceSheetBoxes(306);
    // In a box the second row stands 18 below the first and later rows 17 apart: 126, 144, 161.
    // Both columns end on the same row, 386.
    const std::vector<int> expected[kBalanceSheetBoxCount] = {
        {126, 144, 161, 178, 195, 212, 229},
        {249, 267, 284, 301, 318, 335, 352, 369, 386},
        {126, 144, 161, 178, 195},
        {213, 231, 248, 265, 282, 299, 316, 333},
        {351, 369, 386},
    };
    const int titles[kBalanceSheetBoxCount] = {1, 8, 17, 22, 30};
    const int lefts[kBalanceSheetBoxCount] = {0, 0, 306, 306, 306};
    std::set<int> fields;
    for (int b = 0; b < kBalanceSheetBoxCount; ++b) {
        const BalanceSheetBox& box = boxes[b];
        EXPECT_EQ(box.X, lefts[b]);
        EXPECT_EQ(box.TitleItem, titles[b]);
        // The title item labels the box's first field.
        EXPECT_EQ(box.TitleItem, box.FirstField + 1);
        // Rows are numbered from 0 within the box, and row k shows field FirstField + k. The set
        // refuses a field that two boxes would both show.
        std::vector<int> ys;
        for (int k = 0; k < box.Rows; ++k) {
            ys.push_back(BalanceSheetValueY(box, k));
            EXPECT_TRUE(fields.insert(box.FirstField + k).second) << box.FirstField + k;
        }
        EXPECT_EQ(ys, expected[b]) << b;
    }
    // The boxes hold 7 + 9 + 5 + 8 + 3 = 32 rows, so with no duplicate and 31 as the highest,
    // fields 0 to 31 are all covered.
    EXPECT_EQ(fields.size(), 32u);
    EXPECT_EQ(*fields.rbegin(), 31);
}

TEST(BalanceSheetTest, SeriesComeFromTheYearRecordsOnOneRange)
{
    FinanceBlock finance{};
    for (int k = 0; k < kFinanceYears; ++k) {
        finance.Years[k].IncomeTotal = 1'000'000 * (k + 1);
        finance.Years[k].CostTotal = 800'000 * (k + 1);
    }
    // Record 4 has an income of 5,000,000, so this cost turns its profit into -4,000,000, the one
    // negative value and thus the low end of the common range.
    finance.Years[4].CostTotal = 9'000'000; // a loss year
    TrendSeries sales[kFinanceDailyDays]{}, costs[kFinanceDailyDays]{}, profit[kFinanceDailyDays]{};
    sales[40] = costs[40] = profit[40] = 77; // beyond the charted cells: left alone
    RebuildBalanceSheetSeries(finance, sales, costs, profit);
    for (int k = 0; k < kTrendBarCount; ++k) {
        EXPECT_EQ(sales[k], finance.Years[k].IncomeTotal);
        EXPECT_EQ(costs[k], finance.Years[k].CostTotal);
        EXPECT_EQ(profit[k], sales[k] - costs[k]);
    }
    EXPECT_EQ(profit[4], 5'000'000 - 9'000'000);
    EXPECT_EQ(sales[40], 77);

    // The range spans all three series: the low end comes from the profit and the high end from
    // the income of record 29, 1,000,000 x 30. Each series also carries its own extremes in its
    // mark entries, such as 800,000 x 30 for the costs.
    TrendRange range = CommonTrendRange(sales, costs, profit);
    EXPECT_EQ(range.Low, -4'000'000);
    EXPECT_EQ(range.High, 30'000'000);
    EXPECT_EQ(sales[kTrendMaxEntry], 30'000'000);
    EXPECT_EQ(costs[kTrendMaxEntry], 24'000'000);
    EXPECT_EQ(profit[kTrendMinEntry], -4'000'000);

    // The record years leave the last 30: the range keeps its marks.
    RebuildBalanceSheetSeries(FinanceBlock{}, sales, costs, profit);
    // The charted cells are all zero now and would give a range of 0 to 0. The old limits survive
    // because the rebuild leaves the mark entries alone and the range takes them in.
    range = CommonTrendRange(sales, costs, profit);
    EXPECT_EQ(range.Low, -4'000'000);
    EXPECT_EQ(range.High, 30'000'000);
}

// With low and high both zero there is no span to spread over the height, but the scale must still
// be above zero. At 500,000 a pixel, 80 pixels stand for 40,000,000.
TEST(BalanceSheetTest, AllZeroSeriesGiveHalfAMillionAPixel)
{
    // DrawTrendChart's fixed height of 80, at the sheet's smallest step.
    EXPECT_EQ(ReportChartUnitsPerPixel(80, 100'000, 0, 0), 500'000);
}

// Draws the real window from global state. SetUp saves the finance data, money tier and date
// before changing them, and TearDown puts them back so that other tests are not affected.
class BalanceSheetWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Finance = g_Finance;
        std::memcpy(m_Daily, g_FinanceDaily, sizeof m_Daily);
        m_Tier = g_MoneyTier;
        m_Date = GameDate;
        g_Finance = FinanceBlock{};
        std::memset(g_FinanceDaily, 0, sizeof g_FinanceDaily);
        GameDate.Year = 2012;
        GameDate.Month = 6;
        GameDate.Day = 3;
        // The shown year equals the game year, so a test starts on record 0 unless it changes
        // this.
        g_MoneyTier.ShownYear = 2012;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kBalanceSheetWindow);
    }
    void TearDown() override
    {
        g_Finance = m_Finance;
        std::memcpy(g_FinanceDaily, m_Daily, sizeof m_Daily);
        g_MoneyTier = m_Tier;
        GameDate = m_Date;
        WindowContentsFixture::TearDown();
    }

    void Draw()
    {
        // Hit rectangles outlast a frame, so they are set to -1 first; otherwise a part registered
        // by an earlier draw would still count as registered.
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        DrawWindowContents(kBalanceSheetWindow, 0, 0, 255);
    }
    // Meaningful only after Draw(), which sets the -1 this compares with.
    static bool Registered(int part) { return g_UiParts[part].HitLeft != -1; }

private:
    FinanceBlock m_Finance{};
    // Must have the same shape as g_FinanceDaily, since both copies take their size from this
    // array.
    int64_t m_Daily[kFinanceDailyArrays][kFinanceDailyDays]{};
    MoneyTierState m_Tier{};
    GameDateRecord m_Date{};
};

TEST_F(BalanceSheetWindowTest, ArrowsAreRegisteredOnlyWhileTheyMayBeUsed)
{
    // Only the current year has capital: record 1 is empty, so there is no previous year, and
    // record 0 has no later one.
    g_Finance.Years[0].Capital = 5'000'000;
    Draw();
    EXPECT_FALSE(Registered(189));
    EXPECT_FALSE(Registered(190));

    for (FinanceRecord& r : g_Finance.Years)
        r.Capital = 5'000'000;
    // 2012 - 2009 selects record 3, which has neighbours on both sides.
    g_MoneyTier.ShownYear = 2009;
    Draw();
    EXPECT_TRUE(Registered(189));
    EXPECT_TRUE(Registered(190));
    // Both arrows on the selector bar, the previous one at its left end.
    EXPECT_LT(g_UiParts[189].HitLeft, g_UiParts[190].HitLeft);
    EXPECT_EQ(g_UiParts[189].HitTop, g_UiOriginY + 69 + 98 + 1);

    // A shown year beyond the kept records draws the oldest one.
    g_MoneyTier.ShownYear = 1950;
    Draw();
    EXPECT_FALSE(Registered(189));
    EXPECT_TRUE(Registered(190));
    // The year is limited to record 29 for drawing alone; the stored value is not written back.
    EXPECT_EQ(g_MoneyTier.ShownYear, 1950);
}

TEST_F(BalanceSheetWindowTest, DrawingRebuildsTheYearlySeries)
{
    // Record 0 makes a profit of 2,000,000 and record 2 a loss of 5,000,000; the untouched records
    // stay at zero.
    g_Finance.Years[0].IncomeTotal = 3'000'000;
    g_Finance.Years[0].CostTotal = 1'000'000;
    g_Finance.Years[2].IncomeTotal = 1'000'000;
    g_Finance.Years[2].CostTotal = 6'000'000;
    Draw();
    EXPECT_EQ(BalanceSalesSeries()[0], 3'000'000);
    EXPECT_EQ(BalanceCostsSeries()[2], 6'000'000);
    EXPECT_EQ(BalanceProfitSeries()[0], 2'000'000);
    EXPECT_EQ(BalanceProfitSeries()[2], -5'000'000);
    // Drawing also updates the mark entries. As marks outlast a rebuild, these exact values need
    // series without wider marks from before.
    EXPECT_EQ(BalanceProfitSeries()[kTrendMinEntry], -5'000'000);
    EXPECT_EQ(BalanceCostsSeries()[kTrendMaxEntry], 6'000'000);
}
