/*
 * Pins down the rules of the economy's accounts with tables of amounts and expected results: cash
 * limits, the year's close, taxes, daily history, milestone tiers, the start of a game and its
 * goals. Most tests set finance record 0 and the date, run one accounting step and compare the
 * record, the tier state and the posted messages. Service pointers stand in for the map, tracks
 * and projects. A pending event holds back further tier checks, so the tier tests clear it or
 * reset the whole tier state between checks.
 */
#include "AccountsFixture.h"
#include "core/GameSections.h"
#include "sim/GameClockSection.h"

namespace {

constexpr int64_t kAccountsE16 = 10'000'000'000'000'000;
constexpr int64_t kAccountsBn = 1'000'000'000;

TEST_F(AccountsTest, AddMoneySaturatesCashOnly)
{
    // Cash is held within plus or minus 10^16: 0.9 and 0.2 of it add up to 1.1 and are cut to 1.
    // The INT64_MAX and INT64_MIN rows would overflow in a plain 64-bit sum, so the limit has to
    // work without forming that sum first. Total assets follow cash exactly because the fixture
    // leaves every other asset at zero.
    struct Case {
        int64_t Cash, Amount, Expected;
    } cases[] = {
        {9 * kAccountsE16 / 10, 2 * kAccountsE16 / 10, kAccountsE16},
        {0, -2 * kAccountsE16, -kAccountsE16},
        {kAccountsE16, INT64_MAX, kAccountsE16},
        {-kAccountsE16, INT64_MIN, -kAccountsE16},
        {kAccountsE16, -1, kAccountsE16 - 1},
        {5, -7, -2},
    };
    for (const Case& c : cases) {
        SetCash(c.Cash);
        AddMoney(c.Amount);
        EXPECT_EQ(Year0().Cash, c.Expected) << c.Cash << " + " << c.Amount;
        EXPECT_EQ(Year0().TotalAssets, c.Expected);
    }
    // Other sums wrap rather than saturate.
    Year0().Income[0] = INT64_MAX;
    Year0().Income[1] = 1;
    UpdateTotals();
    EXPECT_EQ(Year0().IncomeTotal, INT64_MIN);
}

TEST_F(AccountsTest, SandboxMovesSurplusNotCash)
{
    g_SandboxMode = 1;
    Year0().Capital = 1000;
    SetCash(50);
    // In sandbox mode the amount goes to the surplus and cash stays at 50. Equity is capital plus
    // surplus: 1,000 - 300 = 700.
    AddMoney(-300);
    EXPECT_EQ(Year0().Cash, 50);
    EXPECT_EQ(Year0().Surplus, -300);
    EXPECT_EQ(Year0().Equity, 700);
    EXPECT_EQ(CanAfford(-kAccountsE16, 5, 8), 1);
    EXPECT_TRUE(s_Posted.empty());
}

TEST_F(AccountsTest, CanAffordAsksForNonNegativeCash)
{
    // The test is on cash after the amount is added, not on the amount itself. 100 - 101 = -1 is
    // refused, and so is an income of 4 that leaves -5 at -1, while an income of 10 passes. A
    // refusal posts the group and id the caller gave.
    struct Case {
        int64_t Cash, Amount;
        int32_t Expected;
    } cases[] = {{100, -100, 1}, {100, -101, 0}, {0, 0, 1}, {-5, 10, 1}, {-5, 4, 0}};
    for (const Case& c : cases) {
        s_Posted.clear();
        SetCash(c.Cash);
        EXPECT_EQ(CanAfford(c.Amount, 3, 9), c.Expected) << c.Cash << " " << c.Amount;
        if (c.Expected == 0)
            EXPECT_EQ(s_Posted, (std::vector<Posted>{{3, 9, 7000}}));
        else
            EXPECT_TRUE(s_Posted.empty());
    }
}

TEST_F(AccountsTest, GameOverRefusesEveryPurchaseAndStopsTheChecks)
{
    SetCash(5'000);
    g_MoneyTier.CashTier = 0;
    // One unit below zero is enough: the tier falls to its -1,000,000 marker, event 18 is raised
    // and GameOver is set.
    SetCash(-1);
    EXPECT_EQ(UpdateMoneyTier(), 0);
    EXPECT_EQ(g_MoneyTier.CashTier, -1'000'000);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 18);
    EXPECT_EQ(g_MoneyTier.GameOver, 1);
    s_Posted.clear();
    SetCash(kAccountsE16);
    // Even full cash buys nothing now, and the message is the fixed 2, 1 instead of the 5, 8
    // passed in.
    EXPECT_EQ(CanAfford(-1, 5, 8), 0);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{2, 1, 7000}}));
    // With the event cleared nothing is pending any more, so it is the game over itself that keeps
    // the next check from moving the tier back up.
    g_MoneyTier.PendingEvent = 0;
    EXPECT_EQ(UpdateMoneyTier(), 0);
    EXPECT_EQ(g_MoneyTier.CashTier, -1'000'000);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
}

// The year's close: taxes from the year that ended, in record 0, with the
// record moved to record 1 and record 0's flows cleared.
TEST_F(AccountsTest, CloseYearComputesTaxesAndMovesTheRecords)
{
    // Income tax is 10 % of income less cost, cut down to whole hundreds: 12,345,678 gives
    // 1,234,567 and then 1,234,500. A loss owes nothing. In the third row the 10,000,099 left
    // after costs gives 1,000,009, cut to 1,000,000.
    struct Case {
        int64_t Income, Cost, IncomeTax;
    } cases[] = {{12'345'678, 0, 1'234'500}, {1'000, 5'000, 0}, {20'000'099, 10'000'000, 1'000'000}};
    for (const Case& c : cases) {
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        Year0().Income[kIncomeFares] = c.Income;
        Year0().Cost[kCostRailway] = c.Cost;
        Year0().RailwayValue = 1'000'000;
        // Shares count towards property tax: 1,000 at 2,345 are 2,345,000, which with the
        // railway's 1,000,000 makes the 3,345,000 taxed below.
        g_StockRecords[0].Group = 1;
        g_StockRecords[0].SharesHeld = 1'000;
        g_StockRecords[0].Price = 2'345;
        Year0().Cash = 777;
        // The marker in record 28 must turn up in record 29, which shows that the whole history
        // moves and not just the newest year.
        g_Finance.Years[28].Cash = 28;
        UpdateTotals();
        CloseYear();
        const FinanceRecord& now = Year0();
        const FinanceRecord& last = g_Finance.Years[1];
        EXPECT_EQ(now.IncomeTaxDue, c.IncomeTax) << c.Income << " - " << c.Cost;
        // 5 % of 3,345,000 = 167,250, down to 167,200.
        EXPECT_EQ(now.PropertyTaxDue, 167'200);
        EXPECT_EQ(last.IncomeTaxDue, c.IncomeTax);
        EXPECT_EQ(last.Income[kIncomeFares], c.Income);
        EXPECT_EQ(last.Surplus, c.Income - c.Cost);
        EXPECT_EQ(now.Surplus, c.Income - c.Cost);
        EXPECT_EQ(now.Income[kIncomeFares], 0);
        EXPECT_EQ(now.Cost[kCostRailway], 0);
        EXPECT_EQ(now.IncomeTotal, 0);
        EXPECT_EQ(now.Cash, 777);
        // No loans are set, so the liabilities are the two taxes alone. The taxes and cash stay in
        // record 0 as balances, whereas the income and cost flows start again from zero.
        EXPECT_EQ(now.Liabilities, c.IncomeTax + 167'200);
        EXPECT_EQ(g_Finance.Years[29].Cash, 28);
    }
}

TEST_F(AccountsTest, CloseYearOrder)
{
    // The area statistics are taken afresh first: the property value is
    // reckoned on the new census (no map: no road cells) instead of the
    // stale count.
    g_CityStats.RoadCells = 77;
    // The services write into the static s_Calls because these lambdas capture nothing. Each notes
    // the state it finds when called, so the list proves both the order of the calls and what had
    // been done by then.
    g_AccountsServices.CalcPropertyAssetValue = [] {
        s_Calls.push_back(g_CityStats.RoadCells == 0 ? "property value after the census" : "property value");
        return int64_t{100'000};
    };
    g_AccountsServices.AgePropertyRecords = [] {
        // The taxes are not yet computed when the records age.
        s_Calls.push_back(Year0().PropertyTaxDue == 0 ? "age" : "age after taxes");
    };
    CloseYear();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"property value after the census", "age"}));
    EXPECT_EQ(g_CityStats.RoadCells, 0);
    // 5 % of the 100,000 returned by the service, which shows that the property value feeds the
    // tax of the same close.
    EXPECT_EQ(Year0().PropertyTaxDue, 5'000);
    EXPECT_EQ(Year0().PropertyValue, 100'000);
}

// The daily accounts: warnings on 3 March and 3 April, payments on 1 April
// and 1 May, the consumption tax every month.
TEST_F(AccountsTest, TaxDaysWarnAndPay)
{
    struct Case {
        int Month, Day;
        int64_t IncomeTax, PropertyTax;
        std::vector<Posted> Messages;
        int64_t CashAfter;
    } cases[] = {
        {3, 3, 1'000, 0, {{0, 3, 7000}}, 10'000},
        {3, 3, 0, 0, {}, 10'000},
        {4, 3, 0, 500, {{0, 5, 7000}}, 10'000},
        {4, 1, 1'000, 500, {{0, 4, 7000}}, 9'000 - 300},
        {4, 1, 0, 500, {}, 10'000 - 300},
        {5, 1, 1'000, 500, {{0, 6, 7000}}, 9'500 - 300},
        {6, 1, 1'000, 500, {}, 10'000 - 300},
    };
    for (const Case& c : cases) {
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        s_Posted.clear();
        g_MoneyTier.TaxesPaid = 0;
        SetDate(2009, c.Month, c.Day);
        Year0().IncomeTaxDue = c.IncomeTax;
        Year0().PropertyTaxDue = c.PropertyTax;
        Year0().ConsumptionTaxDue = 300;
        SetCash(10'000);
        UpdateDailyAccounts();
        EXPECT_EQ(s_Posted, c.Messages) << c.Month << "/" << c.Day;
        EXPECT_EQ(Year0().Cash, c.CashAfter) << c.Month << "/" << c.Day;
        // TaxesPaid is cleared for each case, so it has to match that case's fall in cash,
        // consumption tax included.
        EXPECT_EQ(g_MoneyTier.TaxesPaid, 10'000 - c.CashAfter);
    }
}

// The base is not reset at the year's close: January's income lies below
// it, so no consumption tax is due for January; charging resumes on
// 1 March.
TEST_F(AccountsTest, JanuaryConsumptionTaxGap)
{
    SetCash(0);
    SetDate(2008, 12, 1);
    g_ConsumptionTaxBase = 9'000'000;
    Year0().Income[kIncomeFares] = 10'000'000; // 1,000,000 earned in November
    UpdateDailyAccounts();
    // 5 % of the 1,000,000 by which the income exceeds the base. It is only owed for now and is
    // paid on the first of the next month.
    EXPECT_EQ(Year0().ConsumptionTaxDue, 50'000);
    Year0().Income[kIncomeFares] = 12'000'000; // 2,000,000 in December
    SetDate(2009, 1, 1);
    UpdateDailyAccounts();
    // The 50,000 from November is paid before December's tax takes its place: 5 % of 12,000,000 -
    // 10,000,000 is 100,000. That has to be reckoned before the close clears the income, or
    // nothing would lie above the base.
    EXPECT_EQ(Year0().Cash, -50'000);
    // The close keeps the balance fields in record 0 and copies them on.
    EXPECT_EQ(Year0().ConsumptionTaxDue, 100'000);
    EXPECT_EQ(g_Finance.Years[1].ConsumptionTaxDue, 100'000);
    EXPECT_EQ(g_ConsumptionTaxBase, 12'000'000);

    Year0().Income[kIncomeFares] = 3'000'000; // January
    SetDate(2009, 2, 1);
    UpdateDailyAccounts();
    // 3,000,000 is below the base of 12,000,000, so the tax is zero rather than negative. The base
    // still drops to 3,000,000, and so February's growth to 5,000,000 is taxed on 2,000,000.
    EXPECT_EQ(Year0().ConsumptionTaxDue, 0);
    EXPECT_EQ(g_ConsumptionTaxBase, 3'000'000);
    Year0().Income[kIncomeFares] = 5'000'000; // 2,000,000 in February
    SetDate(2009, 3, 1);
    UpdateDailyAccounts();
    EXPECT_EQ(Year0().ConsumptionTaxDue, 100'000);
}

TEST_F(AccountsTest, ConsumptionTaxCountsTheSalesIncomes)
{
    SetDate(2009, 7, 1);
    Year0().Income[kIncomeFares] = 100'000;
    Year0().Income[kIncomeFreight] = 20'000;
    Year0().Income[kIncomeAirport] = 3'000;
    // Stock sales and dividends are left out of the base. Their amounts are large on purpose of
    // the check: counting either would add 50,000 to the tax.
    Year0().Income[kIncomeStockSales] = 1'000'000;
    Year0().Income[kIncomeProperty] = 400;
    Year0().Income[kIncomeDividends] = 1'000'000;
    UpdateDailyAccounts();
    // 5 % of 123,400 = 6,170, down to 6,100.
    EXPECT_EQ(Year0().ConsumptionTaxDue, 6'100);
    EXPECT_EQ(g_ConsumptionTaxBase, 123'400);
}

TEST_F(AccountsTest, DailyShiftAndSnapshot)
{
    SetDate(2009, 5, 10);
    Year0().Income[kIncomeFares] = 500;
    Year0().Cost[kCostRailway] = 200;
    SetCash(1234);
    TakeFinanceSnapshot();
    // Column 0 is the current day and column 1 the day before. Row 6 holds cash, and row 7 the
    // railway's net for the day, 500 - 200 with nothing yet in column 1 to subtract.
    EXPECT_EQ(g_FinanceDaily[6][0], 1234);
    EXPECT_EQ(g_FinanceDaily[7][0], 300);
    SetDate(2009, 5, 11);
    UpdateDailyAccounts();
    // The daily update moves the columns on by one, so yesterday's running totals are there for
    // the next snapshot to subtract.
    EXPECT_EQ(g_FinanceDaily[6][1], 1234);
    EXPECT_EQ(g_FinanceDaily[1][1], 500);
    Year0().Income[kIncomeFares] = 900;
    TakeFinanceSnapshot();
    // Railway net of the day: (900 - 200) - (500 - 200).
    EXPECT_EQ(g_FinanceDaily[7][0], 400);
    // On 1 January nothing is subtracted, as the year's totals start afresh: the result is the
    // full 900 - 200 = 700, although column 1 still holds the figures of 11 May's shift.
    SetDate(2010, 1, 1);
    TakeFinanceSnapshot();
    EXPECT_EQ(g_FinanceDaily[7][0], 700);
}

// The cash tier moves at most one step per check, with hysteresis.
TEST_F(AccountsTest, CashTierHysteresis)
{
    struct Case {
        int64_t Tier, Cash, NewTier;
        int32_t Event;
        std::vector<Posted> Messages;
    } cases[] = {
        {0, 999'999, 0, 0, {}},
        {0, 1'000'000, 1'000'000, 0, {}},
        {1'000'000, 500'000, 1'000'000, 0, {}},
        {1'000'000, 499'999, 0, 0, {{0, 20, 7000}}},
        {1'000'000, 100'000'000, 100'000'000, 0, {}},
        {100'000'000, 50'500'000, 100'000'000, 0, {}},
        {100'000'000, 50'499'999, 1'000'000, 0, {{0, 18, 7000}}},
        {100'000'000, 300 * kAccountsBn, 100 * kAccountsBn, 14, {}},
        {100 * kAccountsBn, 50'049'999'999, 100'000'000, 0, {}},
        {100 * kAccountsBn, 200 * kAccountsBn, 200 * kAccountsBn, 15, {}},
        {200 * kAccountsBn, 150 * kAccountsBn - 1, 100 * kAccountsBn, 0, {}},
        {200 * kAccountsBn, 500 * kAccountsBn, 500 * kAccountsBn, 16, {}},
        {500 * kAccountsBn, 350 * kAccountsBn - 1, 200 * kAccountsBn, 0, {}},
        {500 * kAccountsBn, 1000 * kAccountsBn, 1000 * kAccountsBn, 17, {}},
        {1000 * kAccountsBn, 750 * kAccountsBn, 1000 * kAccountsBn, 0, {}},
        {1000 * kAccountsBn, 750 * kAccountsBn - 1, 500 * kAccountsBn, 0, {}},
        {-1'000'000, 5 * kAccountsE16 / 10, -1'000'000, 0, {}},
    };
    for (const Case& c : cases) {
        // A full reset, since an event left pending by one case would hold back the check in the
        // next.
        g_MoneyTier = MoneyTierState{};
        g_MoneyTier.CashTier = c.Tier;
        s_Posted.clear();
        SetCash(c.Cash);
        EXPECT_EQ(UpdateMoneyTier(), 0);
        EXPECT_EQ(g_MoneyTier.CashTier, c.NewTier) << c.Tier << " at " << c.Cash;
        EXPECT_EQ(g_MoneyTier.PendingEvent, c.Event) << c.Tier << " at " << c.Cash;
        EXPECT_EQ(s_Posted, c.Messages) << c.Tier << " at " << c.Cash;
        EXPECT_EQ(g_MoneyTier.OneTrillion, c.Event == 17 ? 1 : 0);
    }
}

TEST_F(AccountsTest, OneEventPerCheckUntilTheInterfaceClearsIt)
{
    g_MoneyTier.CashTier = 100'000'000;
    SetCash(300 * kAccountsBn);
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PendingEvent, 14);
    // 300 billion is enough for the 200 billion tier too, but while event 14 is pending the check
    // changes nothing, so no event is overwritten before it has been shown.
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PendingEvent, 14);
    EXPECT_EQ(g_MoneyTier.CashTier, 100 * kAccountsBn);
    g_MoneyTier.PendingEvent = 0;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PendingEvent, 15);
}

TEST_F(AccountsTest, MoneyTierSkipsAndStops)
{
    g_MoneyTier.CashTier = 100'000'000;
    SetCash(300 * kAccountsBn);
    // This cash would raise event 14 at once. An open window 60 holds the check back, and so does
    // sandbox mode below; the event stays 0 both times.
    s_OpenWindows = {60};
    EXPECT_EQ(UpdateMoneyTier(), 0);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
    s_OpenWindows.clear();
    g_SandboxMode = 1;
    EXPECT_EQ(UpdateMoneyTier(), 0);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
    g_SandboxMode = 0;
    g_OptionTable[kOptionStopBeforeEvents].flag = 1;
    // With the stop option on, the due event makes the check return 1 and post a message with a
    // time of 0.
    EXPECT_EQ(UpdateMoneyTier(), 1);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{2, 7, 0}}));
}

TEST_F(AccountsTest, TrackPopulationAndProjectTiers)
{
    // Static so that the lambdas can read them without a capture. A ready line of -1 matches no
    // project until the test sets one.
    static int32_t s_Tracks = 0;
    static int32_t s_Ready = -1;
    g_AccountsServices.GetTrackCount = [] { return s_Tracks; };
    g_AccountsServices.IsProjectReady = [](int line) { return line == s_Ready ? 1 : 0; };
    SetCash(0);
    struct Case {
        int32_t TrackTier, Tracks, NewTrackTier;
        int32_t Event;
    } cases[] = {
        {0, 499, 0, 0},         {0, 500, 500, 0},      {500, 1000, 1000, 4},    {500, 249, 0, 0},
        {1000, 750, 1000, 0},   {1000, 749, 500, 0},   {5000, 10000, 10000, 9}, {10000, 7499, 5000, 0},
        {4000, 5000, 5000, 8},  {3000, 2499, 2000, 0},
    };
    for (const Case& c : cases) {
        g_MoneyTier = MoneyTierState{};
        g_MoneyTier.TrackTier = c.TrackTier;
        s_Tracks = c.Tracks;
        UpdateMoneyTier();
        EXPECT_EQ(g_MoneyTier.TrackTier, c.NewTrackTier) << c.TrackTier << " at " << c.Tracks;
        EXPECT_EQ(g_MoneyTier.PendingEvent, c.Event) << c.TrackTier << " at " << c.Tracks;
    }
    s_Tracks = 0;
    g_MoneyTier = MoneyTierState{};
    // Population climbs one tier per check as well: 200,000 gives tier 100,000 with event 10
    // first, and 200,000 with event 11 once that is cleared. It falls back at 149,999, just under
    // the midpoint.
    g_YearlyValue[0] = 200'000;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PopulationTier, 100'000);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 10);
    g_MoneyTier.PendingEvent = 0;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PopulationTier, 200'000);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 11);
    g_MoneyTier.PendingEvent = 0;
    g_YearlyValue[0] = 149'999;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PopulationTier, 100'000);
    // Projects: announced once.
    g_YearlyValue[0] = 100'000;
    s_Ready = 1;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PendingEvent, 2);
    g_MoneyTier.PendingEvent = 0;
    UpdateMoneyTier();
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
}

TEST_F(AccountsTest, InitMoneyTierFromCurrentValues)
{
    static int32_t s_Tracks = 0;
    g_AccountsServices.GetTrackCount = [] { return s_Tracks; };
    struct Case {
        int64_t Cash;
        int32_t Tracks;
        int64_t Population, CashTier;
        int32_t TrackTier, PopulationTier;
    } cases[] = {
        {-1, 0, 0, -1'000'000, 0, 0},
        {0, 249, 49'999, 0, 0, 0},
        {499'999, 250, 50'000, 0, 500, 100'000},
        {500'000, 750, 150'000, 1'000'000, 1000, 200'000},
        {50'500'000, 1500, 350'000, 100'000'000, 2000, 500'000},
        {50'050'000'000, 2500, 750'000, 100 * kAccountsBn, 3000, 1'000'000},
        {150 * kAccountsBn, 3500, 0, 200 * kAccountsBn, 4000, 0},
        {350 * kAccountsBn, 4500, 0, 500 * kAccountsBn, 5000, 0},
        {5 * kAccountsE16 / 10, 7500, 0, 500 * kAccountsBn, 10000, 0},
    };
    for (const Case& c : cases) {
        g_MoneyTier = MoneyTierState{};
        SetCash(c.Cash);
        s_Tracks = c.Tracks;
        g_YearlyValue[0] = c.Population;
        InitMoneyTier();
        EXPECT_EQ(g_MoneyTier.CashTier, c.CashTier) << c.Cash;
        EXPECT_EQ(g_MoneyTier.TrackTier, c.TrackTier) << c.Tracks;
        EXPECT_EQ(g_MoneyTier.PopulationTier, c.PopulationTier) << c.Population;
        EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
    }
    EXPECT_TRUE(s_Posted.empty());
}

TEST_F(AccountsTest, InitAccountsFromTheScenario)
{
    g_GameHeader.StartingFunds = 5'000'000'000;
    g_AccountsServices.GetRailwayValue = [] { return int64_t{300}; };
    g_LoanRecords[3].Active = 1;
    g_LoanRecords[3].Principal = 700;
    g_StockRecords[0].Group = 1;
    g_StockRecords[0].SharesHeld = 10;
    g_StockRecords[0].Price = 9;
    g_Finance.Years[12].Cash = 5;
    g_FinanceDaily[0][5] = 5;
    g_FinanceDaily[10][5] = 5;
    g_ConsumptionTaxBase = 99;
    // The date has to be set before InitAccounts, which takes the shown year from it.
    SetDate(2011, 6, 7);
    InitAccounts();
    EXPECT_EQ(Year0().Cash, 5'000'000'000);
    EXPECT_EQ(Year0().Capital, 5'000'000'000);
    EXPECT_EQ(Year0().LoanBalance, 700);
    EXPECT_EQ(Year0().RailwayValue, 300);
    EXPECT_EQ(Year0().StockValue, 90);
    // Cash 5,000,000,000, railway 300 and shares 10 x 9 = 90. The loan of 700 is recorded as a
    // balance, but equity is still just the starting capital.
    EXPECT_EQ(Year0().TotalAssets, 5'000'000'390);
    EXPECT_EQ(Year0().Equity, 5'000'000'000);
    EXPECT_EQ(g_Finance.Years[12].Cash, 0);
    EXPECT_EQ(g_FinanceDaily[0][5], 0);
    // Row 10 of the daily table is left as it was, while row 0 is cleared.
    EXPECT_EQ(g_FinanceDaily[10][5], 5);
    EXPECT_EQ(g_ConsumptionTaxBase, 0);
    EXPECT_EQ(g_MoneyTier.ShownYear, 2011);
}

} // namespace

namespace {

TEST_F(AccountsTest, OpenProjectsAreAnnouncedAtANewGame)
{
    MarkOpenProjectsAnnounced();
    EXPECT_EQ(g_MoneyTier.ProjectAnnounced[0], 0);
    g_AccountsServices.GetLineProjectState = [](int line) { return line == 1 ? 2 : 1; };
    MarkOpenProjectsAnnounced();
    EXPECT_EQ(g_MoneyTier.ProjectAnnounced[0], 0);
    EXPECT_EQ(g_MoneyTier.ProjectAnnounced[1], 1);
    // An announced project raises no event.
    g_AccountsServices.IsProjectReady = [](int) { return int32_t{1}; };
    g_MoneyTier.ProjectAnnounced[0] = 1;
    EXPECT_EQ(UpdateMoneyTier(), 0);
    EXPECT_EQ(g_MoneyTier.PendingEvent, 0);
}

TEST_F(AccountsTest, MilestoneTiersTravelInTheClockSection)
{
    g_MoneyTier.CashTier = 200'000'000'000;
    g_MoneyTier.TrackTier = 3000;
    g_MoneyTier.PopulationTier = 500'000;
    g_MoneyTier.ProjectAnnounced[0] = 1;
    g_MoneyTier.ProjectAnnounced[1] = 0;
    std::vector<uint8_t> bytes(kClockSectionSize);
    ASSERT_TRUE(SaveClockSection(bytes.data()));
    int64_t cash = 0;
    int32_t words[4] = {};
    // The tiers sit in fixed places in the saved section: 8 bytes of cash tier at 928, then four
    // 32-bit words from 936 for tracks, population and the two project flags. Moving them would
    // break the reading of sections already saved.
    std::memcpy(&cash, bytes.data() + 928, 8);
    std::memcpy(words, bytes.data() + 936, 16);
    EXPECT_EQ(cash, 200'000'000'000);
    EXPECT_EQ(words[0], 3000);
    EXPECT_EQ(words[1], 500'000);
    EXPECT_EQ(words[2], 1);
    EXPECT_EQ(words[3], 0);
    // Cleared first, so the values checked below can only have come from the bytes.
    g_MoneyTier = MoneyTierState{};
    ASSERT_TRUE(LoadClockSection(bytes.data(), bytes.size()));
    EXPECT_EQ(g_MoneyTier.CashTier, 200'000'000'000);
    EXPECT_EQ(g_MoneyTier.PopulationTier, 500'000);
    EXPECT_EQ(g_MoneyTier.ProjectAnnounced[0], 1);
}

} // namespace

namespace {

// Amounts at the ends of the 64-bit range are taxed exactly and paid with
// saturated cash.
TEST_F(AccountsTest, ExtremeAmountsStayDefined)
{
    Year0().Income[kIncomeFares] = INT64_MAX;
    UpdateTotals();
    CloseYear();
    // INT64_MAX x 10 does not fit in 64 bits, so the expected tax is worked out in 128 bits before
    // being cut to whole hundreds; the result fits again.
    EXPECT_EQ(Year0().IncomeTaxDue, static_cast<int64_t>(static_cast<__int128>(INT64_MAX) * 10 / 100 / 100 * 100));
    Year0().IncomeTaxDue = INT64_MIN;
    SetCash(0);
    SetDate(2010, 4, 1);
    UpdateDailyAccounts();
    // Paying the lowest amount wraps to itself: cash saturates below.
    EXPECT_EQ(Year0().Cash, -kCashLimit);
    EXPECT_EQ(Year0().IncomeTaxDue, 0);
}

} // namespace

#include "sim/AccountsGoals.h"
#include "core/GameOptions.h"

namespace {

TEST_F(AccountsTest, GoalsFlagShortfalls)
{
    static int64_t s_Land = 0;
    g_AccountsServices.GetLandCount = [] { return s_Land; };
    // The fixture puts back just StartingFunds of the header, so the whole of it is kept here for
    // the goal state.
    const GameHeader saved = g_GameHeader;
    struct Case {
        int64_t Cash, Land, Population;
        int32_t Code, Grade;
    } cases[] = {
        {100 * kAccountsBn, 26'214, 15'000, 0, 0},
        {100 * kAccountsBn - 1, 26'214, 15'000, 4, 0},
        {100 * kAccountsBn - 1, 26'213, 15'000, 6, 1},
        {100 * kAccountsBn, 26'213, 14'999, 3, 1},
        {-5, 0, -1, 7, 2},
    };
    for (const Case& c : cases) {
        Year0().Cash = c.Cash;
        s_Land = c.Land;
        g_YearlyValue[0] = c.Population;
        EvaluateGoals();
        EXPECT_EQ(g_GameHeader.GoalState, c.Code) << c.Cash << " " << c.Land << " " << c.Population;
        EXPECT_EQ(GetGoalGrade(), c.Grade);
    }
    g_GameHeader = saved;
}

} // namespace
