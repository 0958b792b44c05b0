/*
 * Checks how the stock market turns raw values into prices, updates them daily, pays dividends and
 * books purchases and sales. The tests set up the global stock records and the stock page's
 * selected company and share counts, run an operation, then compare the records, the year's
 * finances and the page balance. Posted messages show payouts and refusals, so a test empties
 * s_Posted before checking a later step.
 */
#include "AccountsFixture.h"

#include "platform/PlatRand.h"

namespace {

TEST_F(AccountsTest, StockPriceTransform)
{
    struct Case {
        // The expected values fit three bands: above 1,500 the excess counts 1.8 times (1,510
        // gives 1,500 + 18), below 100 the result is 50 plus half the raw value (60 gives 80), and
        // negatives stay at 50.
        int64_t Raw, Expected;
    } cases[] = {{1'600, 1'680}, {1'500, 1'500}, {1'501, 1'501}, {1'510, 1'518}, {100, 100}, {99, 99},
                 {60, 80},       {0, 50},        {-1, 50},        {-400, 50},     {-99, 50}, {-101, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(TransformStockValue(c.Raw), c.Expected) << c.Raw;
}

TEST_F(AccountsTest, DailyPricesSmoothAndAccrueDividends)
{
    g_BusinessClimate = BusinessClimateState{0, 200, 1'500, 9'000, 0};
    ResetStockRecords();
    g_StockRecords[0].History[0] = 1'000;
    g_StockRecords[0].SharesHeld = 19'999;
    g_StockRecords[1].History[0] = 1'000;
    g_StockRecords[1].SharesHeld = 40'000;
    PlatSrand(7);
    UpdateStockPrices();
    for (int i = 0; i < 2; ++i) {
        const StockRecord& s = g_StockRecords[i];
        EXPECT_EQ(s.History[1], 1'000);
        EXPECT_EQ(s.Price, s.History[0]);
        EXPECT_EQ(s.Change, s.History[0] - 1'000);
        // The new price is averaged with yesterday's 1,000, and the transform yields at least 50,
        // so one day cannot drop it below 525.
        EXPECT_GE(s.History[0], (50 + 1'000) / 2);
    }
    // These holdings fit one share price per full 20,000 shares: 19,999 earn nothing, 40,000 earn
    // two prices.
    EXPECT_EQ(g_StockRecords[0].Dividend, 0);
    EXPECT_EQ(g_StockRecords[1].Dividend, 2 * g_StockRecords[1].Price);
    EXPECT_EQ(Year0().StockValue, 19'999LL * g_StockRecords[0].Price + 40'000LL * g_StockRecords[1].Price);
}

TEST_F(AccountsTest, DividendsArePaidInJune)
{
    g_StockRecords[4].Dividend = 3'000;
    g_StockRecords[9].Dividend = 500;
    SetCash(100);
    PayStockDividends();
    EXPECT_EQ(Year0().Cash, 3'600);
    EXPECT_EQ(Year0().Income[kIncomeDividends], 3'500);
    EXPECT_EQ(Year0().IncomeTotal, 3'500);
    EXPECT_EQ(g_StockPage.Balance, 3'500);
    EXPECT_EQ(g_StockRecords[4].Dividend, 0);
    // Two companies paid, yet only one message is posted.
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{5, 1, 7000}}));
    s_Posted.clear();
    PayStockDividends();
    // The first payout zeroed the dividends, so a second call finds nothing to pay or report.
    EXPECT_TRUE(s_Posted.empty());
}

TEST_F(AccountsTest, BuyingChargesTenPercentAndStopsAtTheCap)
{
    ResetStockRecords();
    g_StockPage.SelectedCompany = 2; // price 1,003
    g_StockPage.BuyCount = 1'000;
    SetCash(2'000'000);
    BuyStock();
    const StockRecord& s = g_StockRecords[2];
    EXPECT_EQ(s.SharesHeld, 1'000);
    EXPECT_EQ(s.TotalPaid, 1'003'000);
    EXPECT_EQ(s.FeesPaid, 100'300);
    EXPECT_EQ(Year0().Cash, 2'000'000 - 1'103'300);
    EXPECT_EQ(Year0().Cost[kCostStockPurchases], 1'003'000);
    EXPECT_EQ(Year0().Cost[kCostStockFees], 100'300);
    EXPECT_EQ(Year0().StockValue, 1'003'000);
    EXPECT_EQ(g_StockPage.Balance, -1'103'300);

    // Not enough cash: refused with the page's message.
    BuyStock();
    // The first purchase left 896,700, less than the 1,103,300 that the same order costs again.
    EXPECT_EQ(s.SharesHeld, 1'000);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{5, 8, 7000}}));

    // Exactly up to the cap works; one share more is refused.
    s_Posted.clear();
    // Ample cash makes the share cap the only possible reason for a refusal.
    SetCash(int64_t{1} << 50);
    g_StockPage.BuyCount = kMaxSharesHeld - 1'000;
    BuyStock();
    EXPECT_EQ(s.SharesHeld, kMaxSharesHeld);
    // A copy, so that later bookings cannot change the values compared against.
    const FinanceRecord before = Year0();
    g_StockPage.BuyCount = 1;
    BuyStock();
    EXPECT_EQ(s.SharesHeld, kMaxSharesHeld);
    EXPECT_EQ(Year0().Cash, before.Cash);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{5, 11, 7000}}));

    // An order of no shares buys nothing.
    g_StockPage.BuyCount = -5;
    g_StockPage.SelectedCompany = 3;
    BuyStock();
    EXPECT_EQ(g_StockRecords[3].SharesHeld, 0);
    EXPECT_EQ(Year0().Cash, before.Cash);
}

TEST_F(AccountsTest, SandboxBuysWithoutFeeOrFundsCheck)
{
    ResetStockRecords();
    g_SandboxMode = 1;
    g_StockPage.SelectedCompany = 0;
    g_StockPage.BuyCount = 100;
    SetCash(0);
    BuyStock();
    EXPECT_EQ(g_StockRecords[0].SharesHeld, 100);
    EXPECT_EQ(g_StockRecords[0].FeesPaid, 0);
    EXPECT_EQ(Year0().Cash, 0);
    // Cash stays untouched, but the purchase of 100 shares at 1,001 still lowers the surplus.
    EXPECT_EQ(Year0().Surplus, -100'100);
}

TEST_F(AccountsTest, SellingTakesAtMostTheSharesHeld)
{
    ResetStockRecords();
    g_StockPage.SelectedCompany = 9; // price 1,010
    g_StockRecords[9].SharesHeld = 300;
    g_StockPage.SellCount = 1'000;
    SellStock();
    EXPECT_EQ(g_StockRecords[9].SharesHeld, 0);
    EXPECT_EQ(g_StockRecords[9].TotalReceived, 303'000);
    EXPECT_EQ(g_StockRecords[9].FeesPaid, 30'300);
    // Only the 300 held shares are sold: 303,000 less the 10 % fee of 30,300.
    EXPECT_EQ(Year0().Cash, 272'700);
    EXPECT_EQ(Year0().Income[kIncomeStockSales], 303'000);
    EXPECT_EQ(Year0().Cost[kCostStockFees], 30'300);
    EXPECT_EQ(g_StockPage.Balance, 272'700);
}

} // namespace
