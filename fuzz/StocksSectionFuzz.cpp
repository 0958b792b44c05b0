// Save section 5, the stocks (app/GameSections, sim/Stocks): the section read into
// the records, then a day's prices, a purchase, a sale and the June dividend and the section written again.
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
struct StocksSectionFuzzSaved {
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
    StocksSectionFuzzSaved()
    {
        std::memcpy(Stocks, g_StockRecords, sizeof(Stocks));
        std::memcpy(Loans, g_LoanRecords, sizeof(Loans));
        std::memcpy(Daily, g_FinanceDaily, sizeof(Daily));
    }
    ~StocksSectionFuzzSaved()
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

DOVRIN_FUZZ_TARGET(StocksSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<StocksSectionFuzzSaved>();
    if (LoadStockSection(data, size)) {
        GameDate = GameDateRecord{2010, 3, 1, 10, 0, 0, 1, 0};
        UpdateStockPrices();
        BuyStock();
        SellStock();
        PayStockDividends();
        (void)CalcStockAssetValue();
        std::vector<uint8_t> bytes(kStockSectionSize);
        SaveStockSection(bytes.data());
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(StocksSection)
{
    (void)context;
    const auto saved = std::make_unique<StocksSectionFuzzSaved>();
    std::vector<uint8_t> bytes(kStockSectionSize);
    std::memset(g_StockRecords, 0, sizeof(g_StockRecords));
    SaveStockSection(bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    ResetStockRecords();
    g_StockRecords[3].SharesHeld = 40'000;
    g_StockRecords[3].Dividend = 1'000;
    g_StockRecords[3].History[0] = 1'004;
    SaveStockSection(bytes.data());
    AddSeed("listed.bin", bytes, seeds);
}
