#pragma once
#include <cstdint>

// The stock market: 50 listed companies whose shares the company buys and
// sells. Section 5 carries the 50 records raw.
struct StockRecord {
    int8_t Group;          // non-zero: listed; also the phase of the company's own wave
    uint8_t Pad[7];
    int64_t SharesHeld;
    int32_t Price;
    int32_t Change;        // against the previous day
    int64_t TotalPaid;     // for purchases
    int64_t TotalReceived; // from sales
    int64_t FeesPaid;
    int64_t Dividend;      // accumulated since the last payout
    int64_t History[30];   // entry 0 today (the smoothed price)
    int64_t ChartRange[2]; // the charts' running maximum and minimum
    uint8_t Spare[240];
};
static_assert(sizeof(StockRecord) == 552, "saved raw");

constexpr int kStockCount = 50;
constexpr int64_t kMaxSharesHeld = 10'000'000;

extern StockRecord g_StockRecords[kStockCount];

// The stock pages' state.
struct StockPageState {
    int64_t BuyCount = 1'000'000;
    int64_t SellCount = 1'000'000;
    int32_t SelectedCompany = 0;
    int64_t Balance = 0;        // dividends and sale proceeds minus purchases
    int64_t TotalShares = 0;    // as last computed
    int64_t HoldingsValue = 0;  // as last computed
};
extern StockPageState g_StockPage;

// The fee on a purchase or sale: 10 % of its amount.
int64_t StockFee(int64_t amount);

// The static start data: group 1, prices 1001..1050, change 1000.
void ResetStockRecords();
// The raw daily value r after the price transform (above 1,500 stretched by
// 1.8, below 100 halved toward 50, never below 50).
int64_t TransformStockValue(int64_t r);
void UpdateStockPrices();
void PayStockDividends();
void BuyStock();
void SellStock();
int64_t TotalSharesHeld();
int64_t CalcStockAssetValue();
