/*
 * Moves the stock prices once a day and carries out the player's purchases, sales and dividend
 * payouts. UpdateStockPrices accrues dividends in each record, and PayStockDividends later pays
 * them out and zeroes them. Every payout or trade books the same amounts to the company's money,
 * the income and cost accounts and the page's Balance, so these must be changed together. Trades
 * and price updates end by revaluing the holdings for the current year's accounts.
 */
#include "sim/Stocks.h"

#include <algorithm>
#include <cstring>

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"

StockRecord g_StockRecords[kStockCount] = {};
StockPageState g_StockPage;

namespace {

constexpr int kStockGroup = 5;
constexpr int kDividendMessage = 1;
constexpr int kStockFundsMessage = 8;
constexpr int kStockCapMessage = 11;
constexpr int64_t kDividendUnit = 20'000;

void PostStockMessage(int id) { PostEconomyMessage(kStockGroup, id); }

void RefreshStockHoldings()
{
    g_Finance.Years[0].StockValue = CalcStockAssetValue();
    UpdateTotals();
}

StockRecord* SelectedStock()
{
    const int i = g_StockPage.SelectedCompany;
    return i >= 0 && i < kStockCount ? &g_StockRecords[i] : nullptr;
}

} // namespace

// Multiplies before dividing, and the division drops the fraction: an amount of 1,005 costs 100.
int64_t StockFee(int64_t amount) { return WrapMul(amount, 10) / 100; }

void ResetStockRecords()
{
    std::memset(g_StockRecords, 0, sizeof(g_StockRecords));
    for (int i = 0; i < kStockCount; ++i) {
        g_StockRecords[i].Group = 1;
        g_StockRecords[i].Price = 1001 + i;
        g_StockRecords[i].Change = 1000;
    }
}

namespace {
// The stocks hold their start data from program start on; a loaded game
// replaces them.
const bool g_StockStartDataSet = (ResetStockRecords(), true);
} // namespace

// The pieces meet at 1,500 and 100, so the curve has no jumps. For example 2,000 becomes 2,400, 60
// becomes 80, and -40 becomes 30 and is then raised to 50.
int64_t TransformStockValue(int64_t r)
{
    if (r > 1500)
        r = (r - 1500) * 18 / 10 + 1500;
    if (r < 100)
        r = r / 2 + 50;
    if (r < 50)
        r = 50;
    return r;
}

int64_t TotalSharesHeld()
{
    int64_t total = 0;
    for (const StockRecord& s : g_StockRecords)
        if (s.Group != 0)
            total = WrapAdd(total, s.SharesHeld);
    g_StockPage.TotalShares = total;
    return total;
}

// Also stores the sum in g_StockPage.HoldingsValue, so a call refreshes the page as well.
int64_t CalcStockAssetValue()
{
    int64_t total = 0;
    for (const StockRecord& s : g_StockRecords)
        if (s.Group != 0)
            total = WrapAdd(total, WrapMul(s.SharesHeld, s.Price));
    g_StockPage.HoldingsValue = total;
    return total;
}

void UpdateStockPrices()
{
    for (StockRecord& s : g_StockRecords) {
        // The ranges overlap, hence memmove. Afterwards entry 0 still holds yesterday's price,
        // which the averaging below relies on.
        std::memmove(&s.History[1], &s.History[0], sizeof(int64_t) * 29);
        const int64_t w =
            static_cast<int64_t>(CalcBusinessClimateWave(g_GameClock.Time, 0, 0, 6 * s.Group)) +
            g_BusinessClimate.Index + 160;
        const int64_t r = TransformStockValue(PlatRand() % 400 + 5 * w);
        // Averaging with yesterday halves each move: r of 1,200 after a price of 1,000 gives 1,100
        // and a change of 100.
        s.History[0] = WrapAdd(r, s.History[0]) / 2;
        s.Price = static_cast<int32_t>(s.History[0]);
        s.Change = static_cast<int32_t>(WrapSub(s.History[0], s.History[1]));
        // Each full 20,000 shares earn one share price a day, so 45,000 shares at 1,000 add 2,000
        // and fewer than 20,000 add nothing.
        s.Dividend = WrapAdd(s.Dividend, WrapMul(s.SharesHeld / kDividendUnit, s.Price));
    }
    RefreshStockHoldings();
}

void PayStockDividends()
{
    bool any = false;
    for (StockRecord& s : g_StockRecords) {
        const int64_t d = s.Dividend;
        AddMoney(d);
        AddIncome(kIncomeDividends, d);
        g_StockPage.Balance = WrapAdd(g_StockPage.Balance, d);
        s.Dividend = 0;
        any = any || d > 0;
    }
    UpdateTotals();
    if (any)
        PostStockMessage(kDividendMessage);
}

void BuyStock()
{
    StockRecord* s = SelectedStock();
    const int64_t n = g_StockPage.BuyCount;
    // An order of no shares (or fewer) buys nothing.
    if (s == nullptr || n <= 0)
        return;
    const int64_t cost = WrapMul(s->Price, n);
    int64_t fee = 0;
    // Sandbox mode skips both the fee and the funds check, but the cost is still deducted below.
    if (g_SandboxMode == 0) {
        fee = StockFee(cost);
        if (CanAfford(WrapNeg(WrapAdd(cost, fee)), kStockGroup, kStockFundsMessage) == 0)
            return;
    }
    // Subtracting from the cap avoids overflow for a huge order. Holding 9,500,000, an order of
    // 600,000 is refused whole, and nothing has been booked by this point.
    if (s->SharesHeld > kMaxSharesHeld - n) {
        PostStockMessage(kStockCapMessage);
        return;
    }
    s->TotalPaid = WrapAdd(s->TotalPaid, cost);
    s->SharesHeld += n;
    s->FeesPaid = WrapAdd(s->FeesPaid, fee);
    AddMoney(WrapNeg(WrapAdd(cost, fee)));
    AddCost(kCostStockPurchases, cost);
    AddCost(kCostStockFees, fee);
    g_StockPage.Balance = WrapSub(g_StockPage.Balance, WrapAdd(cost, fee));
    RefreshStockHoldings();
}

void SellStock()
{
    StockRecord* s = SelectedStock();
    if (s == nullptr)
        return;
    // An order above the holding sells everything held, and a negative one sells nothing; the
    // bookings below then run with zeros.
    const int64_t n = std::max<int64_t>(0, std::min(g_StockPage.SellCount, s->SharesHeld));
    s->SharesHeld -= n;
    const int64_t proceeds = WrapMul(s->Price, n);
    s->TotalReceived = WrapAdd(s->TotalReceived, proceeds);
    const int64_t fee = StockFee(proceeds);
    s->FeesPaid = WrapAdd(s->FeesPaid, fee);
    AddMoney(WrapSub(proceeds, fee));
    AddIncome(kIncomeStockSales, proceeds);
    AddCost(kCostStockFees, fee);
    g_StockPage.Balance = WrapAdd(g_StockPage.Balance, WrapSub(proceeds, fee));
    RefreshStockHoldings();
}
