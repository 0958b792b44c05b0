// Save section 6, the loans and the interest rate (app/GameSections, sim/Loans, sim/InterestRate): the section read into
// the records, then the daily loan steps, an early repayment and the rate and the section written again.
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
struct LoansSectionFuzzSaved {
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
    LoansSectionFuzzSaved()
    {
        std::memcpy(Stocks, g_StockRecords, sizeof(Stocks));
        std::memcpy(Loans, g_LoanRecords, sizeof(Loans));
        std::memcpy(Daily, g_FinanceDaily, sizeof(Daily));
    }
    ~LoansSectionFuzzSaved()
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

DOVRIN_FUZZ_TARGET(LoansSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<LoansSectionFuzzSaved>();
    if (LoadLoanSection(data, size)) {
        GameDate = GameDateRecord{2010, 3, 1, 10, 0, 0, 1, 0};
        ProcessLoansDueToday();
        CheckLoanDueDates();
        (void)CalcLoanInterestDue(0);
        RepayLoan();
        RemoveOutOfRangeLoans();
        UpdateInterestRate();
        std::vector<uint8_t> bytes(kLoanSectionSize);
        SaveLoanSection(bytes.data());
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(LoansSection)
{
    (void)context;
    const auto saved = std::make_unique<LoansSectionFuzzSaved>();
    std::vector<uint8_t> bytes(kLoanSectionSize);
    std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
    SaveLoanSection(bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    for (int i = 0; i < kLoanCount; i += 7)
        g_LoanRecords[i] = LoanRecord{1, 0, 100'000'000, 5'000'000, 2010 + i / 7, 2 + i % 10, 29, i % 4};
    for (int i = 0; i < 30; ++i)
        g_InterestRate.History[i] = 500 + i;
    SaveLoanSection(bytes.data());
    AddSeed("loans.bin", bytes, seeds);
}
