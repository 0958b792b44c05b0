// Save section 5, the stocks (sim/FinanceSections, sim/Stocks): the section read into the records,
// then a day's prices, a purchase, a sale and the June dividend and the section written again.
#include "fuzz/FuzzSupport.h"
#include "tests/support/FinanceSnapshot.h"

#include "core/GameSections.h"
#include "sim/FinanceSections.h"

#include <memory>
#include <vector>

DOVRIN_FUZZ_TARGET(StocksSection)
{
    FuzzSetUp();
    const auto saved = std::make_unique<FinanceSnapshot>();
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
    const auto saved = std::make_unique<FinanceSnapshot>();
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
