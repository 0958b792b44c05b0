// Save section 6, the loans and the interest rate (sim/FinanceSections, sim/Loans, sim/InterestRate):
// the section read into the records, then the daily loan steps, an early repayment and the rate
// and the section written again.
#include "fuzz/FuzzSupport.h"
#include "tests/support/FinanceSnapshot.h"

#include "core/GameSections.h"
#include "sim/FinanceSections.h"

#include <memory>
#include <vector>

DOVRIN_FUZZ_TARGET(LoansSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<FinanceSnapshot>();
    if (LoadLoanSection(data, size)) {
        GameDate = GameDateRecord{2010, 3, 1, 10, 0, 0, 1, 0};
        ProcessLoansDueToday();
        CheckLoanDueDates();
        (void)CalcLoanInterestDue(0);
        (void)GetTotalLoanDebt();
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
    const auto saved = std::make_unique<FinanceSnapshot>();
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
