/*
 * Keeps the player's books and watches them for milestones. Postings change fields of the current
 * year, Years[0], and UpdateTotals derives the sums from them. UpdateDailyAccounts shifts the
 * daily history, settles taxes on fixed dates and closes the year on 1 January;
 * TakeFinanceSnapshot then fills the newest day. UpdateMoneyTier compares cash, track count and
 * population with tier tables and leaves at most one pending event in g_MoneyTier, which blocks
 * further checks while it is set.
 */
#include "sim/Accounts.h"

#include <algorithm>
#include <cstring>

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/Prices.h"
#include "sim/SimTicks.h"
#include "sim/Stocks.h"
#include "sim/Loans.h"

FinanceBlock g_Finance = {};
// The second index is the age in days: column 0 is the newest snapshot and column 1 the one before
// it.
int64_t g_FinanceDaily[kFinanceDailyArrays][kFinanceDailyDays] = {};
int64_t g_ConsumptionTaxBase = 0;
MoneyTierState g_MoneyTier;
AccountsServices g_AccountsServices;

namespace {

constexpr int kTaxGroup = 0;
constexpr int kGameOverGroup = 2;
constexpr int kGameOverMessage = 1;
// The rows 0 to 8 that TakeFinanceSnapshot writes; clearing and shifting cover the same rows.
constexpr int kFilledDailyArrays = 9;

FinanceRecord& CurrentAccounts() { return g_Finance.Years[0]; }

// A service that is not installed counts as 0, so the books work without it.
int64_t AccountsValue(int64_t (*source)()) { return source ? source() : 0; }

// Down to a multiple of 100 of amount x percent / 100 (non-negative
// amounts); the product is taken wide, so no amount overflows it.
int64_t AccountsTaxOf(int64_t amount, int64_t percent)
{
    // The last division and multiplication drop the final two digits: 12,345 at 10 percent gives
    // 1,234 and then 1,200.
    return static_cast<int64_t>(static_cast<__int128>(amount) * percent / 100 / 100 * 100);
}

// Takes the due by reference and clears it, so it is paid once. A negative due adds money.
// AddMoney refreshes the totals while the due is still set, so the caller must run UpdateTotals
// again to bring Liabilities up to date.
void PayAccountsTax(int64_t& due)
{
    AddMoney(WrapNeg(due));
    g_MoneyTier.TaxesPaid = WrapAdd(g_MoneyTier.TaxesPaid, due);
    due = 0;
}

} // namespace

// Recomputes each derived field from the posted ones, so it can be repeated without harm. It must
// follow direct changes to a record, because readers such as CloseYear use the stored totals.
void UpdateTotals()
{
    FinanceRecord& r = CurrentAccounts();
    int64_t income = 0;
    for (int64_t v : r.Income)
        income = WrapAdd(income, v);
    int64_t cost = 0;
    for (int64_t v : r.Cost)
        cost = WrapAdd(cost, v);
    r.IncomeTotal = income;
    r.CostTotal = cost;
    r.Liabilities = WrapAdd(WrapAdd(r.LoanBalance, r.IncomeTaxDue), WrapAdd(r.PropertyTaxDue, r.ConsumptionTaxDue));
    int64_t assets = r.Cash;
    for (int64_t v : {r.RailwayValue, r.TrainFleetValue, r.PortValue, r.AirportValue, r.PropertyValue, r.StockValue})
        assets = WrapAdd(assets, v);
    r.TotalAssets = assets;
    r.Equity = WrapAdd(r.Capital, r.Surplus);
}

// Moves money without booking it under a category; AddIncome and AddCost do that separately. In
// sandbox mode the amount goes to Surplus and Cash stays unchanged.
void AddMoney(int64_t amount)
{
    FinanceRecord& r = CurrentAccounts();
    if (g_SandboxMode != 0) {
        r.Surplus = WrapAdd(r.Surplus, amount);
    } else {
        // Both values lie within about 10^16 of 0 or are any int64: saturate
        // without overflowing.
        int64_t cash = r.Cash;
        // The amount is moved to the limit's side so that the sum is formed only when it fits.
        // With cash 5 below the limit and an amount of 10, the test holds and cash becomes the
        // limit.
        if (amount > 0 && cash > kCashLimit - amount)
            cash = kCashLimit;
        else if (amount < 0 && cash < -kCashLimit - amount)
            cash = -kCashLimit;
        else
            cash += amount;
        r.Cash = std::clamp(cash, -kCashLimit, kCashLimit);
    }
    UpdateTotals();
}

void PostEconomyMessage(int group, int id, int displayMs)
{
    if (g_GameHooks.PostGameMessage)
        g_GameHooks.PostGameMessage(group, id, displayMs);
}

void ShowGameOverNotice() { PostEconomyMessage(kGameOverGroup, kGameOverMessage); }

// The amount is the signed change to cash, so a purchase is negative: with 500 in cash, -500 is
// accepted and -600 is refused with the given message. Game over refuses everything, even in
// sandbox mode, and so is tested first.
int32_t CanAfford(int64_t amount, int group, int id)
{
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return 0;
    }
    if (g_SandboxMode != 0)
        return 1;
    if (WrapAdd(CurrentAccounts().Cash, amount) >= 0)
        return 1;
    PostEconomyMessage(group, id);
    return 0;
}

int64_t GetCash() { return CurrentAccounts().Cash; }
int64_t GetCapital() { return CurrentAccounts().Capital; }

void SetStartingCash(int64_t funds)
{
    CurrentAccounts().Cash = std::clamp(funds, -kCashLimit, kCashLimit);
    CurrentAccounts().Capital = funds;
    UpdateTotals();
}

void SetLoanBalance(int64_t balance)
{
    CurrentAccounts().LoanBalance = balance;
    UpdateTotals();
}

void SetVehicleAssetValue(int64_t value)
{
    CurrentAccounts().TrainFleetValue = value;
    UpdateTotals();
}

// Books the interest as a cost and adds it to the running sum; cash is not moved here.
void BookInterest(int64_t amount)
{
    FinanceRecord& r = CurrentAccounts();
    r.Cost[kCostInterest] = WrapAdd(r.Cost[kCostInterest], amount);
    g_MoneyTier.InterestPaid = WrapAdd(g_MoneyTier.InterestPaid, amount);
    UpdateTotals();
}

// An unknown category is ignored. The totals are not refreshed, so IncomeTotal lags until the next
// UpdateTotals; AddCost behaves the same way.
void AddIncome(int category, int64_t amount)
{
    if (category >= 0 && category < kFinanceIncomeCount)
        CurrentAccounts().Income[category] = WrapAdd(CurrentAccounts().Income[category], amount);
}

void AddCost(int category, int64_t amount)
{
    if (category >= 0 && category < kFinanceCostCount)
        CurrentAccounts().Cost[category] = WrapAdd(CurrentAccounts().Cost[category], amount);
}

// Clears the whole history, then takes the opening balances from the loan, train, stock and
// service code, which must therefore hold their starting state already.
void InitAccounts()
{
    const int64_t funds = g_GameHeader.StartingFunds;
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    FinanceRecord& r = CurrentAccounts();
    r.LoanBalance = GetTotalLoanPrincipal();
    r.Cash = std::clamp(funds, -kCashLimit, kCashLimit);
    r.RailwayValue = AccountsValue(g_AccountsServices.GetRailwayValue);
    r.PortValue = AccountsValue(g_AccountsServices.GetPortValue);
    r.AirportValue = AccountsValue(g_AccountsServices.GetAirportValue);
    r.TrainFleetValue = CalcTrainAssetValue();
    r.PropertyValue = AccountsValue(g_AccountsServices.CalcPropertyAssetValue);
    r.StockValue = CalcStockAssetValue();
    r.Capital = funds;
    // Clearing starts at column 1 because column 0 is the one TakeFinanceSnapshot fills. The zeros
    // make the first daily difference count from nothing.
    for (int a = 0; a < kFilledDailyArrays; ++a)
        for (int k = 1; k < kFinanceDailyDays; ++k)
            g_FinanceDaily[a][k] = 0;
    UpdateTotals();
    g_ConsumptionTaxBase = 0;
    g_MoneyTier.ShownYear = GameDate.Year;
}

// Must run after the daily shift, so that column 1 holds the previous day. Rows 0 to 5 are running
// figures for the year, row 6 is cash, and rows 7 and 8 are the results of one day.
void TakeFinanceSnapshot()
{
    const FinanceRecord& r = CurrentAccounts();
    int64_t(&d)[kFinanceDailyArrays][kFinanceDailyDays] = g_FinanceDaily;
    d[0][0] = r.IncomeTotal;
    d[1][0] = r.Income[kIncomeFares];
    d[2][0] = r.Income[kIncomeProperty];
    d[3][0] = r.CostTotal;
    d[4][0] = r.Cost[kCostRailway];
    d[5][0] = r.Cost[kCostProperty];
    d[6][0] = r.Cash;
    const int64_t railway = WrapSub(r.Income[kIncomeFares], r.Cost[kCostRailway]);
    const int64_t property = WrapSub(r.Income[kIncomeProperty], r.Cost[kCostProperty]);
    // The yearly counters restart on this day, so there is no earlier figure to subtract. On other
    // days, a railway result of 600 after 500 the day before gives 100.
    if (GameDate.Month == 1 && GameDate.Day == 1) {
        d[7][0] = railway;
        d[8][0] = property;
    } else {
        d[7][0] = WrapSub(railway, WrapSub(d[1][1], d[4][1]));
        d[8][0] = WrapSub(property, WrapSub(d[2][1], d[5][1]));
    }
}

// Relies on IncomeTotal and CostTotal being current, which the caller ensures with UpdateTotals.
// Property is valued before its records are aged, so the closing year shows the value before
// ageing.
void CloseYear()
{
    ForceRecomputeAreaStats();
    FinanceRecord& r = CurrentAccounts();
    r.TrainFleetValue = CalcTrainAssetValue();
    r.Surplus = WrapAdd(r.Surplus, WrapSub(r.IncomeTotal, r.CostTotal));
    r.StockValue = CalcStockAssetValue();
    r.PropertyValue = AccountsValue(g_AccountsServices.CalcPropertyAssetValue);
    if (g_AccountsServices.AgePropertyRecords)
        g_AccountsServices.AgePropertyRecords();
    // A loss counts as zero profit and gives no income tax.
    r.IncomeTaxDue = AccountsTaxOf(std::max<int64_t>(0, WrapSub(r.IncomeTotal, r.CostTotal)), 10);
    // Cash is left out of this sum, so property tax falls on the other assets alone.
    int64_t assets = 0;
    for (int64_t v : {r.StockValue, r.PropertyValue, r.AirportValue, r.PortValue, r.RailwayValue, r.TrainFleetValue})
        assets = WrapAdd(assets, v);
    // The product wraps like every other sum; a negative base gives a
    // negative due, rounded toward zero.
    r.PropertyTaxDue = WrapMul(assets, 5) / 100 / 100 * 100;
    // The totals must include the new dues before the record is copied into the history.
    UpdateTotals();
    // Each year moves one place back and the oldest drops out. Years[0] keeps its contents, so
    // cash, loans, asset values and dues carry over; only the income and cost categories restart.
    std::memmove(&g_Finance.Years[1], &g_Finance.Years[0], sizeof(FinanceRecord) * (kFinanceYears - 1));
    for (int64_t& v : r.Income)
        v = 0;
    for (int64_t& v : r.Cost)
        v = 0;
    UpdateTotals();
}

void UpdateDailyAccounts()
{
    FinanceRecord& r = CurrentAccounts();
    r.RailwayValue = AccountsValue(g_AccountsServices.GetRailwayValue);
    r.PortValue = AccountsValue(g_AccountsServices.GetPortValue);
    r.AirportValue = AccountsValue(g_AccountsServices.GetAirportValue);
    UpdateTotals();
    // Frees column 0 for the new snapshot by ageing each value by one day; the oldest is dropped.
    for (int a = 0; a < kFilledDailyArrays; ++a)
        std::memmove(&g_FinanceDaily[a][1], &g_FinanceDaily[a][0], sizeof(int64_t) * (kFinanceDailyDays - 1));

    const int month = GameDate.Month, day = GameDate.Day;
    // These notices come on the 3rd of the month before each payment: March for income tax, April
    // for property tax.
    if (day == 3 && month == 3 && r.IncomeTaxDue > 0)
        PostEconomyMessage(kTaxGroup, 3);
    if (day == 3 && month == 4 && r.PropertyTaxDue > 0)
        PostEconomyMessage(kTaxGroup, 5);
    if (day != 1)
        return;
    if (month == 4) {
        // The sign is noted first because PayAccountsTax resets the due to 0.
        const bool positive = r.IncomeTaxDue > 0;
        PayAccountsTax(r.IncomeTaxDue);
        if (positive)
            PostEconomyMessage(kTaxGroup, 4);
    }
    if (month == 5) {
        const bool positive = r.PropertyTaxDue > 0;
        PayAccountsTax(r.PropertyTaxDue);
        if (positive)
            PostEconomyMessage(kTaxGroup, 6);
    }
    // Last month's due is paid before the field is overwritten with the new one.
    PayAccountsTax(r.ConsumptionTaxDue);
    int64_t sales = 0;
    for (int i : {kIncomeFares, kIncomeFreight, kIncomeAirport, kIncomeProperty})
        sales = WrapAdd(sales, r.Income[i]);
    sales = std::max<int64_t>(0, sales);
    // Tax applies to the amount by which sales exceed the base. Sales of 1,000,000 against a base
    // of 400,000 give a gain of 600,000 and a due of 30,000.
    const int64_t gain = std::max<int64_t>(0, WrapSub(sales, g_ConsumptionTaxBase));
    g_ConsumptionTaxBase = sales;
    r.ConsumptionTaxDue = AccountsTaxOf(gain, 5);
    UpdateTotals();
    // The year closes after the monthly tax, so the closed record includes the consumption tax
    // just worked out.
    if (month == 1) {
        CloseYear();
        g_MoneyTier.ShownYear = GameDate.Year;
    }
}

// ---- Milestones ----------------------------------------------------------------

namespace {

constexpr int kStopNoticeGroup = 2;
constexpr int kStopNoticeMessage = 7;

// FallBelow lies under the tier's own value so that cash hovering around a limit does not flip the
// tier. The 100,000,000 tier survives a drop to 60,000,000 and is lost below 50,500,000. Each
// RiseAt equals the next row's Tier.
struct MoneyCashTierRow {
    int64_t Tier;
    int64_t FallBelow; // falls to the tier below when cash < this (0: never)
    int64_t RiseAt;    // rises when cash >= this (0: never)
    int32_t Event;     // event of the rise (0 none)
};

constexpr int64_t kTierBillion = 1'000'000'000;
// Tiers in rising order; the row below a tier is the one it falls to.
constexpr MoneyCashTierRow kCashTiers[] = {
    {-1'000'000, 0, 0, 0},
    {0, 0, 1'000'000, 0},
    {1'000'000, 500'000, 100'000'000, 0},
    {100'000'000, 50'500'000, 100 * kTierBillion, 14},
    {100 * kTierBillion, 50'050'000'000, 200 * kTierBillion, 15},
    {200 * kTierBillion, 150 * kTierBillion, 500 * kTierBillion, 16},
    {500 * kTierBillion, 350 * kTierBillion, 1000 * kTierBillion, 17},
    {1000 * kTierBillion, 750 * kTierBillion, 0, 0},
};
constexpr int kCashTierCount = sizeof(kCashTiers) / sizeof(kCashTiers[0]);

// The event belongs to the row being entered, whereas a cash row carries the event for leaving it
// upwards. An event of 0 makes the rise silent.
struct MoneyCountTierRow {
    int32_t Tier;
    int32_t FallBelow;
    int32_t Event; // of the rise into this tier
};
constexpr MoneyCountTierRow kTrackTiers[] = {
    {0, 0, 0},       {500, 250, 0},    {1000, 750, 4},   {2000, 1500, 5},
    {3000, 2500, 6}, {4000, 3500, 7},  {5000, 4500, 8},  {10000, 7500, 9},
};
constexpr MoneyCountTierRow kPopulationTiers[] = {
    {0, 0, 0}, {100'000, 50'000, 10}, {200'000, 150'000, 11}, {500'000, 350'000, 12}, {1'000'000, 750'000, 13},
};

template <size_t N>
int FindMoneyCountTier(const MoneyCountTierRow (&rows)[N], int32_t tier)
{
    for (size_t i = 0; i < N; ++i)
        if (rows[i].Tier == tier)
            return static_cast<int>(i);
    return -1;
}

// One step of a count tier: rises into the next tier when the value
// reaches it (raising its event), falls without event below the tier's
// fall threshold.
template <size_t N>
void StepMoneyCountTier(const MoneyCountTierRow (&rows)[N], int32_t& tier, int64_t value)
{
    // Moves at most one row per call. At tier 500, a count of 1,200 rises to 1,000 with event 4;
    // 800 keeps that tier and 700 falls back to 500. Reaching 1,000 again raises the event again.
    int i = FindMoneyCountTier(rows, tier);
    if (i < 0) {
        // A tier that is none of the table's (damaged data): start from 0.
        tier = 0;
        i = 0;
    }
    if (i + 1 < static_cast<int>(N) && value >= rows[i + 1].Tier) {
        tier = rows[i + 1].Tier;
        g_MoneyTier.PendingEvent = rows[i + 1].Event;
    } else if (i > 0 && value < rows[i].FallBelow) {
        tier = rows[i - 1].Tier;
    }
}

// Picks the highest tier whose fall threshold is met, without raising an event. A count of 800
// starts at tier 1,000 because it is not below 750.
template <size_t N>
int32_t InitMoneyCountTier(const MoneyCountTierRow (&rows)[N], int64_t value)
{
    int i = static_cast<int>(N) - 1;
    while (i > 0 && value < rows[i].FallBelow)
        --i;
    return rows[i].Tier;
}

void StepCashTier(int64_t cash)
{
    MoneyTierState& m = g_MoneyTier;
    int i = 0;
    while (i < kCashTierCount && kCashTiers[i].Tier != m.CashTier)
        ++i;
    if (i == kCashTierCount)
        i = 1; // a tier none of the table's: treat as 0
    const MoneyCashTierRow& row = kCashTiers[i];
    // The lowest row is final: once there, the cash tier no longer moves.
    if (row.Tier == -1'000'000)
        return;
    // Negative cash ends the game from this tier alone. From the 1,000,000 tier, a negative
    // balance first falls to 0 with a message, and the next call ends the game if cash is still
    // negative.
    if (row.Tier == 0) {
        if (cash >= 1'000'000) {
            m.CashTier = 1'000'000;
        } else if (cash < 0) {
            m.CashTier = -1'000'000;
            m.PendingEvent = 18;
            m.GameOver = 1;
        }
        return;
    }
    if (row.RiseAt != 0 && cash >= row.RiseAt) {
        if (row.Event != 0) {
            // The event rises; the tier follows it.
            m.CashTier = kCashTiers[i + 1].Tier;
            m.PendingEvent = row.Event;
            // Event 17 marks the rise to the 10^12 tier, which is also remembered in its own flag.
            if (row.Event == 17)
                m.OneTrillion = 1;
        } else {
            m.CashTier = kCashTiers[i + 1].Tier;
        }
        return;
    }
    // The rows for -1,000,000 and 0 have returned above, so the row at i - 1 exists.
    if (cash < row.FallBelow) {
        m.CashTier = kCashTiers[i - 1].Tier;
        if (row.Tier == 1'000'000)
            PostEconomyMessage(0, 20);
        else if (row.Tier == 100'000'000)
            PostEconomyMessage(0, 18);
    }
}

bool AnyResultWindowOpen()
{
    for (int id = 58; id <= 63; ++id)
        if (WindowOpenViaHook(id))
            return true;
    return false;
}

// Step 3 of the check: the stop before events.
int32_t StopForPendingEvent()
{
    if (g_MoneyTier.PendingEvent == 0)
        return 0;
    if (GetOptionFlag(kOptionStopBeforeEvents) == 1) {
        PostEconomyMessage(kStopNoticeGroup, kStopNoticeMessage, 0);
        return 1;
    }
    return 0;
}

} // namespace

// Checks cash, tracks, population and projects in that order and returns at the first event, so a
// later source waits for another call. It returns 1 only when an event was raised and the option
// asks for a stop.
int32_t UpdateMoneyTier()
{
    MoneyTierState& m = g_MoneyTier;
    if (m.GameOver != 0 || m.PendingEvent != 0 || g_SandboxMode != 0 || AnyResultWindowOpen())
        return 0;
    StepCashTier(CurrentAccounts().Cash);
    if (m.PendingEvent != 0)
        return StopForPendingEvent();

    const int64_t tracks = g_AccountsServices.GetTrackCount ? g_AccountsServices.GetTrackCount() : 0;
    StepMoneyCountTier(kTrackTiers, m.TrackTier, tracks);
    if (m.PendingEvent != 0)
        return StopForPendingEvent();

    StepMoneyCountTier(kPopulationTiers, m.PopulationTier, g_YearlyValue[0]);
    if (m.PendingEvent != 0)
        return StopForPendingEvent();

    for (int line = 0; line < 2; ++line) {
        if (m.ProjectAnnounced[line] == 0 && g_AccountsServices.IsProjectReady &&
            g_AccountsServices.IsProjectReady(line) != 0) {
            // Marking the line keeps its event, 1 or 2, from being raised again on later calls.
            m.ProjectAnnounced[line] = 1;
            m.PendingEvent = line + 1;
            return StopForPendingEvent();
        }
    }
    return 0;
}

void InitMoneyTier()
{
    MoneyTierState& m = g_MoneyTier;
    if (m.GameOver != 0)
        return;
    const int64_t cash = CurrentAccounts().Cash;
    // The search starts one row below the top, so cash of 10^12 or more begins at the 5 x 10^11
    // tier and the next check raises event 17. Cash of 60,000,000 stops at the 100,000,000 row,
    // being above its fall threshold.
    int i = kCashTierCount - 2; // 5 x 10^11
    while (i > 1 && cash < kCashTiers[i].FallBelow)
        --i;
    if (i == 1 && cash < 0)
        i = 0;
    m.CashTier = kCashTiers[i].Tier;
    const int64_t tracks = g_AccountsServices.GetTrackCount ? g_AccountsServices.GetTrackCount() : 0;
    m.TrackTier = InitMoneyCountTier(kTrackTiers, tracks);
    m.PopulationTier = InitMoneyCountTier(kPopulationTiers, g_YearlyValue[0]);
}

// Lines already in state 2 are marked so that UpdateMoneyTier does not announce them as new.
void MarkOpenProjectsAnnounced()
{
    if (g_AccountsServices.GetLineProjectState == nullptr)
        return;
    for (int line = 0; line < 2; ++line)
        if (g_AccountsServices.GetLineProjectState(line) == 2)
            g_MoneyTier.ProjectAnnounced[line] = 1;
}
