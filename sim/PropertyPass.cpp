// The property pass: one map row per call lets every earning property earn
// from the area statistics, the business climate and the nearest station.
#include "sim/PropertyTable.h"
#include "math/ScalarMath.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/StructPriceTable.h"
#include "core/Weather.h"
#include "world/ConstructionManager.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <cmath>

namespace {

constexpr int kLargeParkIndex = 2;
constexpr int kStationSearchRadius = 10;
constexpr int64_t kStationBonusCap = 10'000;
constexpr int64_t kRevenueCap = 500'000;
// Gives cells phase offsets of 0 to 330 in steps of 30, repeating every 12 cells: x = 14 gives 14
// % 12 = 2, so 60.
constexpr int kClimateCellPeriod = 12;
constexpr int kClimateCellPhase = 30;

// Kinds 28, 34, 36, 37 and 39 have a property category but are not listed here: EarnAt keeps their
// records up to date and books no earnings.
bool EarnsInPass(int kind)
{
    switch (kind) {
    case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23:
    case 24: case 25: case 26: case 27: case 29: case 30: case 31: case 32: case 33: case 35: case 38:
    case 41: case 42:
        return true;
    default:
        return false;
    }
}

// The nearest station in use within the radius: its distance (truncated
// single-precision root) and the mean of its last three days' alighting
// counts. Strictly nearer stations win, so ties keep the lower number.
bool FindNearestPropertyStation(int x, int y, int* distance, int64_t* arrivedMean)
{
    if (!g_pStationTable)
        return false;
    // Starting at the radius makes the loop reject stations at distance 10 or more without a
    // separate test.
    int best = kStationSearchRadius;
    bool found = false;
    for (const StationRecord& r : g_pStationTable->Records) {
        if (!r.InUse())
            continue;
        const int64_t dx = static_cast<int64_t>(x) - r.OwnerX, dy = static_cast<int64_t>(y) - r.OwnerY;
        const int d = static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
        // Compares truncated distances: offsets (3, 0) and (3, 2) both count as 3, so the earlier
        // record stays.
        if (d >= best)
            continue;
        best = d;
        *arrivedMean = (static_cast<int64_t>(r.ArrivedHistory[0]) + r.ArrivedHistory[1] + r.ArrivedHistory[2]) / 3;
        found = true;
    }
    *distance = best;
    return found;
}

bool IsStageComplete(int x, int y, int level)
{
    // Without construction sites every structure stands complete.
    return !g_pConstructionManager || IsBuildStageComplete(*g_pConstructionManager, x, y, level) != 0;
}

// Runs once the last row is done. The sum and the night show's cell are published only here, so
// readers never see half a pass. If no large park qualified, the cell becomes 0, 0, 0.
void FinishPropertyPass()
{
    g_PropertyPass.CursorY = 0;
    // Must come before UpdateTotals, which would otherwise work with the previous pass's value,
    // and before the sum is cleared.
    g_Finance.Years[0].PropertyValue = g_PropertyPass.RunningSum;
    UpdateTotals();
    g_PropertyPass.RunningSum = 0;
    for (int i = 0; i < 3; ++i) {
        g_NightShow.Cell[i] = g_NightShow.Candidate[i];
        g_NightShow.Candidate[i] = 0;
    }
    g_PropertyShowBestPrice = 0;
}

// Brings the record in line with the map first, then earns. A cell whose structure vanished or
// changed only has its record cleared or rebuilt in this visit; a new property earns from the next
// one.
void EarnAt(int x, int y)
{
    PropertyRecord& record = g_PropertyTable[PropertyCellIndex(x, y)];
    int level = GetPropertyLevel(x, y);
    int kind = 0, index = 0, direction = 0;
    // A recorded ski resort may stand one level below the cell's property level. Without this
    // second look its record would be cleared below.
    if (record.Present && record.Kind == kKindSkiResort && !GetPropertyCellInfo(x, y, level, &kind, &index, &direction) &&
        GetPropertyCellInfo(x, y, level - 1, &kind, &index, &direction))
        level -= 1;
    if (!GetPropertyCellInfo(x, y, level, &kind, &index, &direction)) {
        ClearPropertyRecord(x, y);
        return;
    }
    if (!record.Present || record.Kind != kind || record.Index != index) {
        InitPropertyValue(x, y);
        return;
    }
    // An unfinished high-rise keeps its record but earns nothing yet.
    if ((kind == kKindHighRise || kind == kKindSuperHighRise) && !IsStageComplete(x, y, level))
        return;
    if (!EarnsInPass(kind))
        return;

    const int64_t bonus = CalcPropertyStationBonus(x, y);
    const StructPriceRecord* price = FindStructPriceRecord(kind, index);
    const int64_t base = price ? price->RevenueBase : 0;
    const int64_t area = CollectAreaAmount(x, y, 0, 0);
    const int32_t wave = CalcBusinessClimateWave(g_GameClock.Time, kClimateCellPhase * (x % kClimateCellPeriod),
                                                 kClimateCellPhase * (y % kClimateCellPeriod), 0);
    // The local wave counts one third and the general climate two thirds. With wave 30 and climate
    // 60, m is 50; a base of 100 then gives e = 7 * (100 + 50 * 50 / 100) = 875.
    const int64_t m = (static_cast<int64_t>(wave) + 2 * static_cast<int64_t>(GetBusinessClimate())) / 3;
    const int64_t e = 7 * (base + m * (base / 2) / 100);
    const int r = PlatRand() % 200;
    // The product would overflow 32 bits for large areas: 64-bit throughout.
    int64_t revenue = 7 * ((area + bonus) * base / (r + 500));
    if (revenue < 0)
        revenue = 0;
    if (revenue > kRevenueCap)
        revenue = kRevenueCap;
    // The second part does not depend on revenue, so a property can lose money: revenue 1001 with
    // e = 875 costs 550 + 612 = 1162, a loss of 161.
    const int64_t expense = revenue * 55 / 100 + e * 70 / 100;
    const int64_t profit = revenue - expense;
    // Records count in units of kPropertyUnit; the accounts below take money, hence the
    // multiplication there. Records grow for any earning property, the accounts only for the
    // company's.
    record.Revenue = WrapAdd32(record.Revenue, revenue);
    record.Expense = WrapAdd32(record.Expense, expense);
    record.Profit = WrapAdd32(record.Profit, profit);

    if (IsCompanyProperty(x, y, level)) {
        AddIncome(kIncomeProperty, revenue * kPropertyUnit);
        UpdateTotals();
        AddCost(kCostProperty, expense * kPropertyUnit);
        UpdateTotals();
        g_PropertyBalance = WrapAdd(g_PropertyBalance, (revenue - expense) * kPropertyUnit);
        AddMoney(profit * kPropertyUnit);
        // Priced after the record's profit was updated, so the sum includes this visit's result.
        g_PropertyPass.RunningSum = WrapAdd(g_PropertyPass.RunningSum, CalcPropertyPrice(x, y));
        g_FacilityBalances[0] = WrapAdd(g_FacilityBalances[0], profit * kPropertyUnit);
        const int slot = FacilityBalanceSlot(kind, index);
        // Slot 0 is the total over all kinds, already booked above; -1 means the kind has no slot
        // of its own.
        if (slot > 0)
            g_FacilityBalances[slot] = WrapAdd(g_FacilityBalances[slot], profit * kPropertyUnit);
    }
    if (kind == kKindAmusement && index == kLargeParkIndex) {
        const int64_t p = CalcPropertyPrice(x, y);
        // Ownership plays no part here. A park must be worth more than 0 to become the candidate,
        // and the first of equals stays.
        if (p > g_PropertyShowBestPrice) {
            g_NightShow.Candidate[0] = x;
            g_NightShow.Candidate[1] = y;
            g_NightShow.Candidate[2] = level;
            g_PropertyShowBestPrice = p;
        }
    }
}

} // namespace

int64_t CalcPropertyStationBonus(int x, int y)
{
    int d = 0;
    int64_t v = 0;
    if (!FindNearestPropertyStation(x, y, &d, &v) || d >= kStationSearchRadius)
        return 0;
    // Falls with distance: a mean of 1000 gives 1000 at distance 0, 800 at 4 and 550 at 9.
    const int64_t bonus = (20 - d) * v / 10 / 2;
    return bonus < kStationBonusCap ? bonus : kStationBonusCap;
}

void UpdatePropertyStats()
{
    PropertyPassState& pass = g_PropertyPass;
    // A cursor off the map (only from a damaged state) starts the row over.
    if (pass.CursorX < 0 || pass.CursorX >= kPropertySide || pass.CursorY < 0 || pass.CursorY >= kPropertySide) {
        pass.CursorX = 0;
        pass.CursorY = 0;
    }
    // A cursor that starts inside a row carries on into the next, so a call always handles
    // kPropertySide cells, and the pass may finish in the middle of a call.
    for (int n = 0; n < kPropertySide; ++n) {
        EarnAt(pass.CursorX, pass.CursorY);
        if (++pass.CursorX < kPropertySide)
            continue;
        pass.CursorX = 0;
        if (++pass.CursorY >= kPropertySide)
            FinishPropertyPass();
    }
}
