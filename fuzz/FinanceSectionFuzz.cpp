// Save section 8, the accounts (app/GameSections, sim/Accounts): the section read into
// the records, then a minute, a day (1 January: the year's close) and the milestone check and the section written again.
#include "fuzz/FuzzSupport.h"

#include "app/GameClockState.h"
#include "app/GameSections.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/Stocks.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Everything the target changes, put back afterwards.
struct FinanceSectionFuzzSaved {
    FinanceBlock Finance = g_Finance;
    StockRecord Stocks[kStockCount];
    LoanRecord Loans[kLoanCount];
    InterestRateState Rate = g_InterestRate;
    MoneyTierState Tier = g_MoneyTier;
    GameDateRecord Date = GameDate;
    GameClockState Clock = g_GameClock;
    BusinessClimateState Climate = g_BusinessClimate;
    StockPageState StockPage = g_StockPage;
    LoanPageState LoanPage = g_LoanPage;
    int64_t Base = g_ConsumptionTaxBase;
    int64_t Daily[kFinanceDailyArrays][kFinanceDailyDays];
    FinanceSectionFuzzSaved()
    {
        std::memcpy(Stocks, g_StockRecords, sizeof(Stocks));
        std::memcpy(Loans, g_LoanRecords, sizeof(Loans));
        std::memcpy(Daily, g_FinanceDaily, sizeof(Daily));
    }
    ~FinanceSectionFuzzSaved()
    {
        g_Finance = Finance;
        std::memcpy(g_StockRecords, Stocks, sizeof(Stocks));
        std::memcpy(g_LoanRecords, Loans, sizeof(Loans));
        g_InterestRate = Rate;
        g_MoneyTier = Tier;
        GameDate = Date;
        g_GameClock = Clock;
        g_BusinessClimate = Climate;
        g_StockPage = StockPage;
        g_LoanPage = LoanPage;
        g_ConsumptionTaxBase = Base;
        std::memcpy(g_FinanceDaily, Daily, sizeof(Daily));
    }
};

} // namespace

DOVRIN_FUZZ_TARGET(FinanceSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<FinanceSectionFuzzSaved>();
    if (LoadFinanceHistorySection(data, size)) {
        GameDate = GameDateRecord{2010, 3, 1, 10, 0, 0, 1, 0};
        GameDate.Month = 1;
        GameDate.Day = 1;
        TakeFinanceSnapshot();
        UpdateDailyAccounts();
        (void)UpdateMoneyTier();
        InitMoneyTier();
        AddMoney(INT64_MIN);
        std::vector<uint8_t> bytes(kFinanceHistorySectionSize);
        SaveFinanceHistorySection(bytes.data());
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(FinanceSection)
{
    (void)context;
    const auto saved = std::make_unique<FinanceSectionFuzzSaved>();
    std::vector<uint8_t> bytes(kFinanceHistorySectionSize);
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    SaveFinanceHistorySection(bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    g_Finance.Years[0].Cash = 1'000'000'000;
    g_Finance.Years[0].Income[0] = 50'000'000;
    g_Finance.Years[0].Cost[0] = 20'000'000;
    g_Finance.Years[0].IncomeTaxDue = 700'000;
    UpdateTotals();
    SaveFinanceHistorySection(bytes.data());
    AddSeed("year.bin", bytes, seeds);
}
