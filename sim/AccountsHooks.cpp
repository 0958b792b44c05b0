/*
 * Connects the economy to the trains, the prices and the simulation clock by storing function
 * pointers in shared tables, and supplies the periodic steps that walk trains and stations. Those
 * steps turn movement or station size into arguments for the charging functions. With a nonzero
 * midnight argument they then close the day's counters, always after the charge.
 */
#include "sim/AccountsHooks.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AccountsGoals.h"
#include "sim/BusinessClimate.h"
#include "sim/CostEstimate.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/Prices.h"
#include "sim/PricesFacilities.h"
#include "sim/SimTicks.h"
#include "sim/Stocks.h"
#include "trains/TrainOperation.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

namespace {

constexpr uint32_t kRunningStepsPerUnit = 32;
constexpr int kStationDefaultGround = 2;
constexpr int kStoppedOnPointState = 130;
constexpr int kStoppedOnPointGroup = 7;
constexpr int kStoppedOnPointMessage = 10;

int GetClimateHook() { return GetBusinessClimate(); }
int32_t MoneyTierHook() { return UpdateMoneyTier(); }

} // namespace

void ResetTradePages()
{
    g_StockPage.BuyCount = 1'000'000;
    g_StockPage.SellCount = 1'000'000;
    g_LoanPage.Amount = 100'000'000;
}

void ChargeTrainRunningCosts(int midnight)
{
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr)
        return;
    bool stoppedOnPoint = false;
    for (int i = 0; i < kTrainCount; ++i) {
        TrainStopRecord& r = ops->stopRecords[i];
        // Whole units are charged and the remainder waits for the next call: 100 steps give 3
        // units and leave 4.
        const uint32_t units = r.stepsSinceCharge / kRunningStepsPerUnit;
        r.stepsSinceCharge %= kRunningStepsPerUnit;
        const int64_t cost = ChargeTrainRunningCost(i, static_cast<int>(units));
        // The sum is formed in 64 bits, so the unsigned day cost cannot wrap before it is clamped
        // to 0 and the cap.
        r.dayCost = static_cast<uint32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(r.dayCost) + cost, 0, kTrainDayMoneyCap));
        // Clearing after the charge keeps the old day's last steps out of the new day's cost.
        if (midnight != 0) {
            r.dayIncome = 0;
            r.dayCost = 0;
        }
        if (ops->IsTrainSlotUsed(i) && ops->placed[i] != 0 && ops->state[i] == kStoppedOnPointState)
            stoppedOnPoint = true;
    }
    // Posted after the loop, so several stopped trains raise one notice.
    if (stoppedOnPoint)
        PostEconomyMessage(kStoppedOnPointGroup, kStoppedOnPointMessage);
}

void ChargeAllStationUpkeep(int midnight)
{
    CStationTable* table = g_pStationTable;
    if (table == nullptr)
        return;
    const CStructMap* grid = g_pStructMap;
    for (StationRecord& s : table->Records) {
        if (!s.InUse())
            continue;
        // Stays 0 when the owner cell cannot be read, so the station is then charged as size 1.
        int index = 0;
        if (grid != nullptr && grid->Allocated() && IsStructMapCell(s.OwnerX, s.OwnerY) && IsStructLevel(s.OwnerLevel))
            index = grid->Cell(s.OwnerLevel, s.OwnerX, s.OwnerY).Index;
        // An owner cell off the map (damaged data) counts the default ground.
        const bool onMap = g_pMapData != nullptr && IsStructMapCell(s.OwnerX, s.OwnerY);
        const int ground = onMap ? GetTerrainLevel(s.OwnerX, s.OwnerY) : kStationDefaultGround;
        // Levels above and below ground count alike: at ground 2, owner levels 0 and 4 both give
        // 3, and level 2 gives 1.
        const int depth = std::abs(s.OwnerLevel - ground) + 1;
        ChargeStationUpkeep(s.Kind, s.PlatformLength, index + 1, depth);
        if (midnight != 0) {
            // The oldest entry is overwritten first; shifting in the other order would copy one
            // day into both older entries.
            for (int32_t* h : {s.BoardedHistory, s.ArrivedHistory}) {
                h[2] = h[1];
                h[1] = h[0];
            }
            s.BoardedHistory[0] = s.BoardedToday;
            s.ArrivedHistory[0] = s.ArrivedToday;
            s.BoardedToday = 0;
            s.ArrivedToday = 0;
        }
    }
}

void InstallEconomy()
{
    // Nothing runs here; a repeated call stores the same pointers again.
    GameHooks& h = g_GameHooks;
    h.CollectFare = CollectFare;
    h.CollectTripFare = CollectTripFare;
    h.ChargeUnitFee = ChargeUnitFee;
    h.BookFreightSale = BookFreightSale;
    h.BookFreightPurchase = BookFreightPurchase;
    h.GetBusinessClimate = GetClimateHook;
    g_PriceServices.EstimateEdgeLineRow = EstimateEdgeLineRow;
    h.BookMaterialLoad = BookMaterialLoad;
    h.BookMaterialUnload = BookMaterialUnload;

    SimTickSlots& s = g_SimTickSlots;
    s.TakeFinanceSnapshot = TakeFinanceSnapshot;
    s.ChargeTrainRunningCosts = ChargeTrainRunningCosts;
    s.UpdateBusinessClimate = UpdateBusinessClimate;
    s.ChargeStationUpkeep = ChargeAllStationUpkeep;
    s.ChargePortUpkeep = ChargeAllPortUpkeep;
    s.UpdateMoneyTier = MoneyTierHook;
    s.UpdateDailyAccounts = UpdateDailyAccounts;
    s.UpdateStockPrices = UpdateStockPrices;
    s.ProcessLoansDueToday = ProcessLoansDueToday;
    s.CheckLoanDueDates = CheckLoanDueDates;
    s.UpdateInterestRate = UpdateInterestRate;
    s.PayStockDividends = PayStockDividends;
}
