#include "sim/PricesFacilities.h"
#include "math/ScalarMath.h"

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "world/StructMap.h"

namespace {

constexpr int64_t kPortUpkeep = 10'000;
constexpr int64_t kAirportUpkeep = 50'000;
constexpr int64_t kAirportGateIncome = 100'000;
constexpr int64_t kFactoryOperating[3] = {60'000, 70'000, 80'000};
constexpr int64_t kFactoryUnitCost[3] = {120'000, 90'000, 60'000};
constexpr int64_t kCompanyFactoryUnitPrice = 300'000;
constexpr int64_t kMaterialUnitPrice = 400'000;
constexpr int64_t kPortUnloadUnitPrice = 200'000;
constexpr int kFacilityPortSlot = 14;
constexpr int kFacilityAirportSlot = 15;
constexpr int kFacilityFactorySlot = 1;

// Adds to an int32 record field with wrap-around.
void AddRecordUnits(int32_t& field, int64_t units)
{
    field = WrapAdd32(field, units);
}

// The property record of cell (x, y) gets the amount as revenue (income > 0)
// or expense (income < 0) and the profit moves with it.
void MoveRecordProfit(int x, int y, int64_t amount, bool income)
{
    if (!IsStructMapCell(x, y))
        return;
    PropertyRecord& r = g_PropertyTable[PropertyCellIndex(x, y)];
    const int64_t units = amount / kPropertyUnit;
    if (income) {
        AddRecordUnits(r.Revenue, units);
        AddRecordUnits(r.Profit, units);
    } else {
        AddRecordUnits(r.Expense, units);
        AddRecordUnits(r.Profit, -units);
    }
}

void MoveFacilityBalance(int slot, int64_t amount)
{
    g_FacilityBalances[slot] = WrapAdd(g_FacilityBalances[slot], amount);
}

// A company facility pays a cost: balance down, cost category up, cash down.
void FacilityPays(int slot, int category, int64_t amount)
{
    MoveFacilityBalance(slot, WrapNeg(amount));
    AddCost(category, amount);
    AddMoney(WrapNeg(amount));
}

// A company facility earns: balance, income category and cash up.
void FacilityEarns(int slot, int category, int64_t amount)
{
    MoveFacilityBalance(slot, amount);
    AddIncome(category, amount);
    AddMoney(amount);
}

void ChargeUpkeepAt(int x, int y, int64_t amount, int slot, int category)
{
    MoveRecordProfit(x, y, amount, false);
    if (IsCompanyProperty(x, y, GetPropertyLevel(x, y)))
        FacilityPays(slot, category, amount);
}

int64_t ChargeFactoryCost(int64_t amount, int x, int y, int level)
{
    int kind = 0, index = 0, direction = 0;
    if (!GetPropertyCellInfo(x, y, level, &kind, &index, &direction))
        return amount;
    MoveRecordProfit(x, y, amount, false);
    if (IsCompanyProperty(x, y, level))
        FacilityPays(kFacilityFactorySlot, kCostProperty, amount);
    return amount;
}

// The owner cell and kind of the structure at (x, y, level) and whether the
// company holds it (its property, or any material yard).
struct MaterialOwner {
    int X;
    int Y;
    int Level;
    int Kind;
    bool Company;
};

bool FindMaterialOwner(int x, int y, int level, MaterialOwner* out)
{
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return false;
    int ox = x, oy = y, ol = level;
    ResolveOwnerCell(grid, &ol, &ox, &oy);
    if (!IsStructMapCell(ox, oy) || !IsStructLevel(ol))
        return false;
    const int kind = grid->Cell(ol, ox, oy).Kind;
    out->X = ox;
    out->Y = oy;
    out->Level = ol;
    out->Kind = kind;
    out->Company = kind == kKindMaterialYard || IsCompanyProperty(ox, oy, ol) != 0;
    return true;
}

// Material loaded at a factory or a port: a request of action 0 pays the
// price with the unit fee (cost 0); the facility's record earns it and a
// company facility earns it into its balance, its income category and cash.
void SellFacilityMaterial(int action, int units, int64_t unitPrice, const MaterialOwner& o, int slot, int category)
{
    const int64_t amount = WrapMul(units, unitPrice);
    if (action == 0) {
        BookFreightPurchase(amount);
        ChargeUnitFee(units);
    }
    MoveRecordProfit(o.X, o.Y, amount, true);
    if (o.Company)
        FacilityEarns(slot, category, amount);
}

} // namespace

void ChargePortUpkeep(int x, int y) { ChargeUpkeepAt(x, y, kPortUpkeep, kFacilityPortSlot, kCostPorts); }

void ChargeAirportUpkeep()
{
    if (g_AirportCell.X < 0)
        return;
    ChargeUpkeepAt(g_AirportCell.X, g_AirportCell.Y, kAirportUpkeep, kFacilityAirportSlot, kCostAirport);
}

void ChargeAllPortUpkeep()
{
    for (int i = 0; i < kPortListSize; ++i)
        if (g_PortList.X[i] >= 0)
            ChargePortUpkeep(g_PortList.X[i], g_PortList.Y[i]);
    ChargeAirportUpkeep();
}

int64_t CollectAirportIncome(int units)
{
    const int64_t amount = WrapMul(units, kAirportGateIncome);
    const int x = g_AirportCell.X;
    const int y = g_AirportCell.Y;
    if (x < 0)
        return amount;
    MoveRecordProfit(x, y, amount, true);
    if (IsCompanyProperty(x, y, GetPropertyLevel(x, y)))
        FacilityEarns(kFacilityAirportSlot, kIncomeAirport, amount);
    return amount;
}

int64_t ChargeFactoryOperatingCost(int size, int x, int y, int level)
{
    if (size < 0 || size > 2)
        return 0;
    return ChargeFactoryCost(kFactoryOperating[size], x, y, level);
}

int64_t ChargeMaterialUnitCost(int size, int x, int y, int level)
{
    if (size < 0 || size > 2)
        return 0;
    return ChargeFactoryCost(kFactoryUnitCost[size], x, y, level);
}

void BookMaterialLoad(int action, int units, int x, int y, int level)
{
    MaterialOwner o{};
    if (!FindMaterialOwner(x, y, level, &o))
        return;
    switch (o.Kind) {
    case kKindFactory:
        // The company pays itself for its own factory's material.
        SellFacilityMaterial(action, units, o.Company ? kCompanyFactoryUnitPrice : kMaterialUnitPrice, o,
                             kFacilityFactorySlot, kIncomeProperty);
        break;
    case kKindPort:
        SellFacilityMaterial(action, units, kMaterialUnitPrice, o, kFacilityPortSlot, kIncomeFreight);
        break;
    case kKindMaterialYard:
        if (action == 0) {
            ChargeUnitFee(units);
        } else if (action == 3) {
            ChargeUnitFee(units);
            BookFreightSale(WrapMul(units, kMaterialUnitPrice));
        }
        break;
    default:
        break;
    }
}

void BookMaterialUnload(int action, int units, int x, int y, int level)
{
    MaterialOwner o{};
    if (!FindMaterialOwner(x, y, level, &o))
        return;
    if (o.Kind == kKindMaterialYard && action == 0) {
        ChargeUnitFee(units);
    } else if (o.Kind == kKindPort && action == 1) {
        const int64_t amount = WrapMul(units, kPortUnloadUnitPrice);
        MoveRecordProfit(o.X, o.Y, amount, false);
        if (o.Company)
            FacilityPays(kFacilityPortSlot, kCostPorts, amount);
    }
}
