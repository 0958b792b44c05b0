// Save section 8, the accounts (sim/FinanceSections, sim/Accounts): the section read into the
// records, then a minute, a day (1 January: the year's close) and the milestone check and the
// section written again.
#include "fuzz/FuzzSupport.h"
#include "tests/support/FinanceSnapshot.h"

#include "core/GameSections.h"
#include "sim/FinanceSections.h"

#include <memory>
#include <vector>

DOVRIN_FUZZ_TARGET(FinanceSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<FinanceSnapshot>();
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
    const auto saved = std::make_unique<FinanceSnapshot>();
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
