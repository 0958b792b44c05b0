/*
 * Checks the economy as the game reaches it, through the hooks and periodic steps that
 * InstallEconomy fills in, rather than through the accounting functions alone. The tests charge
 * trains and stations, run the day, hour and minute steps, and call the fare and freight hooks,
 * then read the result from finance record 0.
 */
#include "AccountsFixture.h"

#include "sim/Accounts.h"
#include "sim/AccountsHooks.h"
#include "sim/InterestRate.h"
#include "world/StationTable.h"

namespace {

// The economy installed in the game's services and the periodic steps,
// with one two-car train of a known type.
class AccountsHooksTest : public AccountsTrainTest {
protected:
    void SetUp() override
    {
        AccountsTrainTest::SetUp();
        // The slots are emptied so that the steps run here are those InstallEconomy adds. The
        // install comes last because the base SetUp replaces the whole hook table and would wipe
        // it.
        g_SimTickSlots = SimTickSlots{};
        InstallEconomy();
    }
};

TEST_F(AccountsHooksTest, RunningCostsInUnitsOfThirtyTwoSteps)
{
    const FormationTable& f = FindTrainType(0)->formations[1];
    const int64_t perUnit = f.runningCost[0] + f.runningCost[1];
    TrainStopRecord& r = m_Trains->stopRecords[0];
    // 100 steps are 3 full units of 32; the 4 left over stay in the counter for the next charge.
    r.stepsSinceCharge = 100;
    r.dayIncome = 7;
    ChargeTrainRunningCosts(0);
    EXPECT_EQ(r.stepsSinceCharge, 4u);
    EXPECT_EQ(r.dayCost, static_cast<uint32_t>(3 * perUnit));
    EXPECT_EQ(Year0().Cost[kCostRailway], 3 * perUnit);
    // Two more units push the day's figure past its cap, where it stops, while the yearly cost
    // still takes both in full: 3 + 2 units here and 1 at midnight make the 6 expected below.
    r.dayCost = kTrainDayMoneyCap - 1;
    r.stepsSinceCharge = 64;
    ChargeTrainRunningCosts(0);
    EXPECT_EQ(r.dayCost, kTrainDayMoneyCap);
    // Midnight: charged first, then the day's figures cleared.
    r.stepsSinceCharge = 32;
    ChargeTrainRunningCosts(1);
    EXPECT_EQ(r.dayCost, 0u);
    EXPECT_EQ(r.dayIncome, 0u);
    EXPECT_EQ(Year0().Cost[kCostRailway], 6 * perUnit);
    EXPECT_TRUE(s_Posted.empty());
    m_Trains->state[0] = 130;
    ChargeTrainRunningCosts(0);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{7, 10, 7000}}));
}

TEST_F(AccountsHooksTest, StationUpkeepAndDailyCounters)
{
    auto stations = std::make_unique<CStationTable>();
    g_pStationTable = stations.get();
    StationRecord& s = stations->Records[4];
    s.Flags = kStationInUse;
    s.Kind = 1;
    s.PlatformLength = 7;
    s.OwnerX = -1; // off the map: ground level 2
    s.OwnerY = -1;
    s.OwnerLevel = 4;
    s.BoardedToday = 11;
    s.BoardedHistory[0] = 5;
    s.BoardedHistory[1] = 6;
    ChargeAllStationUpkeep(0);
    // 7 x (index 0 + 1) x (|4 - 2| + 1) x 1,200.
    EXPECT_EQ(Year0().Cost[kCostRailway], 25'200);
    EXPECT_EQ(s.BoardedToday, 11);
    // With 1 the day is closed as well: today's 11 enters the history at index 0 and the older 5
    // and 6 each move one place on.
    ChargeAllStationUpkeep(1);
    EXPECT_EQ(s.BoardedToday, 0);
    EXPECT_EQ(s.BoardedHistory[0], 11);
    EXPECT_EQ(s.BoardedHistory[1], 5);
    EXPECT_EQ(s.BoardedHistory[2], 6);
}

// While the benchmark run window (59) is open the economy's steps stand
// still, but the trains still book their fares.
TEST_F(AccountsHooksTest, BenchmarkHoldsTheStepsButFaresStillBook)
{
    SetDate(2009, 4, 1);
    Year0().IncomeTaxDue = 1'000;
    SetCash(10'000);
    s_OpenWindows = {59};
    SimTickDay();
    SimTickHour();
    SimTickMinute();
    EXPECT_EQ(Year0().IncomeTaxDue, 1'000);
    EXPECT_EQ(Year0().Cash, 10'000);
    ASSERT_NE(g_GameHooks.CollectFare, nullptr);
    EXPECT_EQ(g_GameHooks.CollectFare(0, 2, 40), 6'200);
    EXPECT_EQ(Year0().Cash, 16'200);
    s_OpenWindows.clear();
    // The tax held back on the same date is now paid: 16,200 - 1,000 = 15,200.
    SimTickDay();
    EXPECT_EQ(Year0().IncomeTaxDue, 0);
    EXPECT_EQ(Year0().Cash, 15'200);
}

TEST_F(AccountsHooksTest, InstalledServices)
{
    g_GameHeader.StartingFunds = 3'000;
    InitAccounts();
    SetStartingCash(7'000);
    EXPECT_EQ(GetCash(), 7'000);
    EXPECT_EQ(GetCapital(), 7'000);
    SetCurrentInterestRate(1'234);
    // The rate is held at 999 at most.
    EXPECT_EQ(g_InterestRate.Current, 999);
    ResetTradePages();
    EXPECT_EQ(g_LoanPage.Amount, 100'000'000);
    EXPECT_EQ(g_StockPage.BuyCount, 1'000'000);
    g_BusinessClimate.Index = -17;
    EXPECT_EQ(g_GameHooks.GetBusinessClimate(), -17);
    g_GameHooks.ChargeUnitFee(2);
    g_GameHooks.BookFreightSale(50'000);
    g_GameHooks.BookFreightPurchase(1'000);
    // The fee for 2 units is 10,000, so cash ends at 46,000.
    EXPECT_EQ(Year0().Cash, 7'000 - 10'000 + 50'000 - 1'000);
    EXPECT_EQ(g_GameHooks.CollectTripFare(0, 0, 2, 24, 32, 2, 0, 1), 3'100);
}

} // namespace
