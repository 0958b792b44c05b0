#pragma once
#include "core/GameHooks.h"

#include <cstdint>

// The company's accounts: one block of signed 64-bit yearly records (record 0
// the current year, record k the year k years ago), the 62-day histories
// the finance window charts, the three taxes and the milestone checks.
// Every amount the company earns or spends goes through AddMoney; a
// purchase first asks CanAfford.

constexpr int kFinanceYears = 30;
constexpr int kFinanceIncomeCount = 6;
constexpr int kFinanceCostCount = 8;

// Income categories.
constexpr int kIncomeFares = 0;     // fares and train sales
constexpr int kIncomeFreight = 1;   // freight loading
constexpr int kIncomeAirport = 2;
constexpr int kIncomeStockSales = 3;
constexpr int kIncomeProperty = 4;
constexpr int kIncomeDividends = 5;
// Cost categories.
constexpr int kCostRailway = 0;
constexpr int kCostPorts = 1;
constexpr int kCostAirport = 2;
constexpr int kCostStockPurchases = 3;
constexpr int kCostProperty = 4;    // property business and other construction
constexpr int kCostGreenery = 5;    // greenery and public works
constexpr int kCostStockFees = 6;
constexpr int kCostInterest = 7;

// One year of accounts: 32 int64 words, saved raw (256 bytes).
struct FinanceRecord {
    int64_t IncomeTotal;
    int64_t Income[kFinanceIncomeCount];
    int64_t CostTotal;
    int64_t Cost[kFinanceCostCount];
    int64_t Liabilities;        // loan balance + the three taxes due
    int64_t LoanBalance;
    int64_t IncomeTaxDue;
    int64_t PropertyTaxDue;
    int64_t ConsumptionTaxDue;  // of the current month
    int64_t TotalAssets;        // cash + the six asset values
    int64_t Cash;
    int64_t RailwayValue;       // railway facilities, from the area statistics
    int64_t TrainFleetValue;
    int64_t PortValue;
    int64_t AirportValue;
    int64_t PropertyValue;      // book value of the company's properties
    int64_t StockValue;         // stock holdings
    int64_t Equity;             // capital + surplus
    int64_t Capital;            // the scenario's starting funds
    int64_t Surplus;
};
static_assert(sizeof(FinanceRecord) == 256, "saved raw");

struct FinanceBlock {
    FinanceRecord Years[kFinanceYears];
};
static_assert(sizeof(FinanceBlock) == 7680, "saved raw");

extern FinanceBlock g_Finance;

// The daily histories: entry 0 today's running value, entry k the close of
// k days ago; entries 30 and 31 the charts' maximum and minimum. Arrays:
// 0 income total, 1 income 0, 2 income 4, 3 cost total, 4 cost 0, 5 cost 4,
// 6 cash, 7 railway net of the day, 8 property net of the day; 9..11 unused.
constexpr int kFinanceDailyArrays = 12;
constexpr int kFinanceDailyDays = 62;
extern int64_t g_FinanceDaily[kFinanceDailyArrays][kFinanceDailyDays];
// The income on which the last consumption tax was charged.
extern int64_t g_ConsumptionTaxBase;

// The milestone machine and the totals paid.
struct MoneyTierState {
    int32_t GameOver = 0;          // 1 once cash went negative at a check
    int64_t CashTier = 0;          // -1,000,000, 0, 10^6, 10^8, 10^11, 2x10^11, 5x10^11, 10^12
    int32_t TrackTier = 0;         // 0, 500, 1000, 2000, 3000, 4000, 5000, 10000
    int32_t PopulationTier = 0;    // 0, 100,000, 200,000, 500,000, 1,000,000
    int32_t PendingEvent = 0;      // 0 none, 1..18 (the interface shows and clears it)
    int32_t ProjectAnnounced[2] = {0, 0}; // high-speed, maglev
    int32_t OneTrillion = 0;
    int64_t TaxesPaid = 0;
    int64_t InterestPaid = 0;
    int32_t ShownYear = 0;         // the accounts window's shown year
};
extern MoneyTierState g_MoneyTier;

// Cash saturates at plus or minus this.
constexpr int64_t kCashLimit = 10'000'000'000'000'000;

// Adds a signed amount to cash (in sandbox mode to the surplus instead),
// saturates cash and recomputes the totals.
void AddMoney(int64_t amount);
// 1 when the change `amount` (a cost negative) leaves cash at 0 or above;
// otherwise posts message (group, id) and answers 0. Always 0 once the game
// is over (with its own notice), always 1 in sandbox mode.
int32_t CanAfford(int64_t amount, int group, int id);
void UpdateTotals();
void ShowGameOverNotice();
// Posts an economy notice through the interface's message queue (nothing
// while the interface is absent); 7,000 ms unless told.
void PostEconomyMessage(int group, int id, int displayMs = kDefaultMessageMs);

int64_t GetCash();
// Sets cash and the capital (the new game's starting funds).
void SetStartingCash(int64_t funds);
int64_t GetCapital();
void SetLoanBalance(int64_t balance);
void SetVehicleAssetValue(int64_t value);
// Adds to the interest cost and the interest paid (moves no cash).
void BookInterest(int64_t amount);
// Adds `amount` to income or cost category `category` of the current year
// (wrapping) without moving cash.
void AddIncome(int category, int64_t amount);
void AddCost(int category, int64_t amount);

void InitAccounts();
// The minute snapshot into entry 0 of the daily histories.
void TakeFinanceSnapshot();
void UpdateDailyAccounts();
void CloseYear();
// Milestone check (10:00 daily); 1 when it stopped the clock with a notice.
int32_t UpdateMoneyTier();
void InitMoneyTier();
// A new game: the project-announced flag of each line project that is
// already open (its state word is 2) is set, so it raises no event.
void MarkOpenProjectsAnnounced();

// Sum and difference that wrap as signed 64-bit integers.
constexpr int64_t WrapAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrapSub(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t WrapNeg(int64_t a) { return static_cast<int64_t>(0 - static_cast<uint64_t>(a)); }
constexpr int64_t WrapMul(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// What the milestone check and the year's close read of other subsystems;
// each null until its owner installs it (null: the value counts 0, the step
// does nothing).
struct AccountsServices {
    int64_t (*GetRailwayValue)() = nullptr;
    int64_t (*GetPortValue)() = nullptr;
    int64_t (*GetAirportValue)() = nullptr;
    int64_t (*CalcPropertyAssetValue)() = nullptr;
    void (*AgePropertyRecords)() = nullptr;
    int32_t (*GetTrackCount)() = nullptr;
    // The high-speed (0) and maglev (1) projects: 1 when the project's flag
    // byte is 1 and its edge line's third word is -1.
    int32_t (*IsProjectReady)(int line) = nullptr;
    // The state word of the line project of line 0 or 1 (2: open).
    int32_t (*GetLineProjectState)(int line) = nullptr;
    // The land count of the area statistics: cells without water at level
    // 2 or more.
    int64_t (*GetLandCount)() = nullptr;
};
extern AccountsServices g_AccountsServices;
