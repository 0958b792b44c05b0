/*
 * Keeps one record per map cell with what a property cost and has earned, and derives prices, sale
 * amounts and the company's asset value from it. The structure map decides whether a cell holds a
 * property; InitPropertyValue and ClearPropertyRecord bring the record in line with it. Records
 * store amounts in units of kPropertyUnit, while the functions take and return money, so values
 * are divided on the way in and multiplied on the way out.
 */
#include "sim/PropertyTable.h"

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "core/Weather.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/PortLayout.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <cstring>

PropertyRecord g_PropertyTable[kPropertyCellCount] = {};
PropertyPassState g_PropertyPass = {};
// Slot 0 holds the total of all kinds, the others the balances chosen by FacilityBalanceSlot.
int64_t g_FacilityBalances[kFacilityBalanceCount] = {};
int64_t g_PropertyBalance = 0;
int64_t g_PropertyShowBestPrice = 0;

namespace {

constexpr int kPropertyMinLevel = 2;
constexpr int kLandmarkSlot13Index = 4;

PropertyRecord& RecordAt(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)]; }

bool HasGrid() { return g_pStructMap && g_pStructMap->Allocated(); }

// The range test comes first because the class lookup counts from kFirstClassKind.
bool IsPropertyKindClass(int kind)
{
    return kind >= kFirstClassKind && kind <= kLastClassKind && kind != kKindEmpty &&
           kind != kKindContinuation && GetStructKindClass(kind - kFirstClassKind) == 1;
}

// Only the layout's result matters here. Yard cells, with index 3 and up, fail the index test, so
// a factory counts once.
bool IsFactoryOwnerCell(int index, int direction)
{
    FactoryBlockLayout layout;
    return index >= 0 && index <= 2 && GetFactoryYardLayout(index, direction, layout) != 0;
}

bool IsPortMainCell(int index, int direction)
{
    PortBlockLayout layout;
    return index == 0 && GetPortYardLayout(direction, layout) != 0;
}

// Whether the cell's company-ownership bit is set.
bool IsCellOwned(int x, int y) { return (g_CellFlagTable[StructColumnOffset(x, y)] & kCellOwnedFlag) != 0; }

// Division drops any part below one unit, rounding toward zero.
int32_t Units(int64_t amount) { return static_cast<int32_t>(amount / kPropertyUnit); }

} // namespace

// Never returns 0, which is the total's slot. The grouping is not that of GetPropertyCategory:
// kind 42 shares a slot with 17 here, but a category with 18 and 19 there.
int FacilityBalanceSlot(int kind, int index)
{
    switch (kind) {
    case 36: return 1;
    case 38: return 2;
    case 21: case 22: case 23: return 3;
    case 14: case 15: case 16: return 4;
    case 13: return 5;
    case 17: case 42: return 6;
    case 18: case 19: return 7;
    case 20: return 8;
    case 26: case 31: case 32: case 33: case 35: return 9;
    case 24: case 25: case 27: return 10;
    case 30: return 11;
    case 29: return 12;
    case 28: return 14;
    case 34: return 15;
    case kKindLandmark: return index == kLandmarkSlot13Index ? 13 : 16;
    default: return -1;
    }
}

int32_t GetPropertyCategory(int kind)
{
    switch (kind) {
    case 36: case 38: return 0;
    case 37: case 39: return 1;
    case 21: case 22: case 23: return 2;
    case 14: case 15: case 16: return 3;
    case 13: return 4;
    case 17: return 5;
    case 18: case 19: case 42: return 6;
    case 20: return 7;
    case 26: case 31: case 32: case 33: case 35: return 8;
    case 24: case 25: case 27: return 9;
    case 29: case 30: case 41: return 10;
    case 28: case 34: return 11;
    default: return -1;
    }
}

// Returns 0 both for a cell off the map and while there is no terrain.
int GetPropertyGroundLevel(int x, int y)
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated() || x < 0 || y < 0 || x >= kPropertySide || y >= kPropertySide)
        return 0;
    return g_pMapData->Grid.Cell(x, y).Level;
}

// Lifts low ground to level 2: ground 0 gives 2, ground 5 stays 5.
int GetPropertyLevel(int x, int y)
{
    const int ground = g_pMapData && g_pMapData->Grid.Allocated() ? GetPropertyGroundLevel(x, y) : kPropertyMinLevel;
    return ground > kPropertyMinLevel ? ground : kPropertyMinLevel;
}

// Looks at bits 1 to 3 and ignores bit 0; the lowest set bit wins. State 6 gives 13, 12 gives 14,
// 8 gives 15, and 1 gives 0.
int GetMaterialYardClass(uint8_t state)
{
    if ((state & 14) == 0)
        return 0;
    if (state & 2)
        return 13;
    if (state & 4)
        return 14;
    return 15;
}

// Answers for exactly this cell, without going to the owner. When the cell can be read, the
// outputs are filled even if the result is 0, so callers must test the result and not the kind.
int32_t GetPropertyCellInfo(int x, int y, int level, int* kind, int* index, int* direction)
{
    *kind = *index = *direction = 0;
    if (!HasGrid() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    const StructCell& c = g_pStructMap->Cell(level, x, y);
    const int k = c.Kind;
    *kind = k;
    *index = c.Index;
    *direction = c.Direction;
    // A material yard reports its class from the state bits in place of the stored index; class 0
    // is no property.
    if (k == kKindMaterialYard)
        *index = GetMaterialYardClass(c.State);
    if (!IsPropertyKindClass(k))
        return 0;
    switch (k) {
    case kKindAirport: return c.Index == 0 ? 1 : 0;
    case kKindFactory: return IsFactoryOwnerCell(c.Index, c.Direction) ? 1 : 0;
    case kKindPort: return IsPortMainCell(c.Index, c.Direction) ? 1 : 0;
    case kKindMaterialYard: return *index != 0 ? 1 : 0;
    default: return GetPropertyCategory(k) >= 0 ? 1 : 0;
    }
}

// Unlike GetPropertyCellInfo, goes from any cell of a structure to its owner first, and so leaves
// out the main-cell tests for airports, factories and ports.
int32_t GetPropertyAtOwnerCell(int x, int y, int level, int* kind, int* index, int* direction)
{
    *kind = *index = *direction = 0;
    if (!HasGrid() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    int ox = x, oy = y, ol = level;
    ResolveOwnerCell(g_pStructMap, &ol, &ox, &oy);
    // A negative x after the call is taken as no owner found.
    if (ox < 0 || !IsStructMapCell(ox, oy) || !IsStructLevel(ol))
        return 0;
    const StructCell& c = g_pStructMap->Cell(ol, ox, oy);
    *kind = c.Kind;
    *index = c.Index;
    *direction = c.Direction;
    if (!IsPropertyKindClass(c.Kind))
        return 0;
    if (c.Kind == kKindMaterialYard) {
        *index = GetMaterialYardClass(c.State);
        return *index != 0 ? 1 : 0;
    }
    return GetPropertyCategory(c.Kind) >= 0 ? 1 : 0;
}

int32_t IsCompanyProperty(int x, int y, int level)
{
    int kind = 0, index = 0, direction = 0;
    if (!GetPropertyCellInfo(x, y, level, &kind, &index, &direction))
        return 0;
    // Material yards belong to the company even without the ownership bit.
    return IsCellOwned(x, y) || kind == kKindMaterialYard ? 1 : 0;
}

// Replaces the whole record, so earlier revenue, expense and profit are lost. The value is given
// in money and kept in units.
void SetPropertyRecord(int x, int y, int kind, int index, int direction, int level, int64_t value)
{
    if (kind == kKindEmpty || kind == kKindContinuation || !IsStructMapCell(x, y))
        return;
    PropertyRecord& r = RecordAt(x, y);
    r = PropertyRecord{};
    r.Present = 1;
    r.Kind = static_cast<int8_t>(kind);
    r.Index = static_cast<int8_t>(index);
    r.Direction = static_cast<uint8_t>(direction);
    r.Level = static_cast<uint8_t>(level);
    r.YearsHeld = 1;
    r.BookValue = Units(value);
}

void ClearPropertyRecord(int x, int y)
{
    if (!IsStructMapCell(x, y))
        return;
    PropertyRecord& r = RecordAt(x, y);
    r = PropertyRecord{};
    // Even an empty record holds 1 here, as the years are a divisor in the price.
    r.YearsHeld = 1;
}

void InitPropertyValue(int x, int y)
{
    const int level = GetPropertyLevel(x, y);
    int kind = 0, index = 0, direction = 0;
    if (!GetPropertyCellInfo(x, y, level, &kind, &index, &direction)) {
        ClearPropertyRecord(x, y);
        return;
    }
    // The book value is the land cost plus the build price at this moment; later price changes do
    // not touch it.
    const int64_t value = CalcLandCost(kind, index, direction, 0, x, y) + GetStructBuildPrice(kind, index);
    SetPropertyRecord(x, y, kind, index, direction, level, value);
}

// Records already present are kept with their earnings; only cells with a property and no record
// are appraised anew, and records without a property are emptied.
void InitPropertyTable()
{
    for (int y = 0; y < kPropertySide; ++y)
        for (int x = 0; x < kPropertySide; ++x) {
            int kind = 0, index = 0, direction = 0;
            if (!GetPropertyCellInfo(x, y, GetPropertyGroundLevel(x, y), &kind, &index, &direction)) {
                ClearPropertyRecord(x, y);
                continue;
            }
            // Sets the ownership bit so that IsCompanyProperty and the asset value count these
            // kinds as the company's.
            if (kind == kKindFactory || kind == kKindConcourse)
                g_CellFlagTable[StructColumnOffset(x, y)] |= kCellOwnedFlag;
            if (!RecordAt(x, y).Present)
                InitPropertyValue(x, y);
        }
    std::memset(g_FacilityBalances, 0, sizeof(g_FacilityBalances));
}

// Closes a year: revenue and expense start over, while profit carries on as a sum over the years
// held.
void AgePropertyRecords()
{
    for (PropertyRecord& r : g_PropertyTable) {
        if (!r.Present)
            continue;
        r.YearsHeld = static_cast<uint8_t>(r.YearsHeld + 1 >= kPropertyYearsCap ? kPropertyYearsCap : r.YearsHeld + 1);
        r.Revenue = 0;
        r.Expense = 0;
        // At the cap the divisor stops growing, so the profit sum loses a tenth each year to keep
        // old years from piling up: 1000 becomes 900. The product is formed in 64 bits, as nine
        // times the profit may not fit in 32.
        if (r.YearsHeld == kPropertyYearsCap)
            r.Profit = static_cast<int32_t>(static_cast<int64_t>(r.Profit) * 9 / 10);
    }
    // Drops the unfinished pass with its sum. The candidates and best price go with it; the night
    // show's current cell stays.
    g_PropertyPass = PropertyPassState{};
    g_NightShow.Candidate[0] = g_NightShow.Candidate[1] = g_NightShow.Candidate[2] = 0;
    g_PropertyShowBestPrice = 0;
    std::memset(g_FacilityBalances, 0, sizeof(g_FacilityBalances));
}

// Adds half the book value, ten times the mean yearly profit and 60% of the land cost. Book 1000,
// profit 300 over 3 years and land worth 500 units give 500 + 1000 + 300 = 1800 units.
int64_t CalcPropertyPrice(int x, int y)
{
    if (!IsStructMapCell(x, y))
        return 0;
    PropertyRecord& r = RecordAt(x, y);
    if (r.YearsHeld == 0)
        r.YearsHeld = 1;
    if (!r.Present)
        return 0;
    int64_t a = r.BookValue / 2 + 10 * (static_cast<int64_t>(r.Profit) / r.YearsHeld);
    // Cut off before the land is added, so losses can use up the building's value but not the
    // land's.
    if (a < 0)
        a = 0;
    const int64_t land = CalcLandCost(r.Kind, r.Index, r.Direction, 0, x, y);
    return (a + land * 60 / 100 / kPropertyUnit) * kPropertyUnit;
}

int64_t CalcPropertySaleProceeds(int x, int y, int book)
{
    const int64_t p = CalcPropertyPrice(x, y);
    // About 80% of the price, rounded down to a hundred: 12,345 gives 1234 * 8 = 9872, then 9800.
    // Other values of book than 1 only quote the amount.
    const int64_t proceeds = p / 10 * 8 / 100 * 100;
    if (book == 1) {
        AddIncome(kIncomeProperty, proceeds);
        AddMoney(proceeds);
    }
    return proceeds;
}

int64_t ChargePropertySaleFee(int x, int y)
{
    const int64_t p = CalcPropertyPrice(x, y);
    // About 8% of the price, rounded down to a hundred: 12,345 gives 1234 * 80 / 100 = 987, then
    // 900. Unlike the proceeds, the fee is booked on every call.
    const int64_t fee = p / 10 * 80 / 100 / 100 * 100;
    AddCost(kCostProperty, fee);
    AddMoney(-fee);
    return fee;
}

int64_t CalcPropertyAssetValue()
{
    int64_t sum = 0;
    for (int x = 0; x < kPropertySide; ++x)
        for (int y = 0; y < kPropertySide; ++y) {
            if (!RecordAt(x, y).Present)
                continue;
            int kind = 0, index = 0, direction = 0;
            // A record can outlive its structure until the pass reaches the cell, so the map is
            // asked as well.
            if (!GetPropertyCellInfo(x, y, GetPropertyGroundLevel(x, y), &kind, &index, &direction))
                continue;
            if (IsCellOwned(x, y) || kind == kKindMaterialYard)
                sum = WrapAdd(sum, CalcPropertyPrice(x, y));
        }
    return sum;
}

int64_t GetPropertyRevenue(int x, int y)
{
    // Needs no test for presence, because a cleared record holds 0.
    return IsStructMapCell(x, y) ? static_cast<int64_t>(RecordAt(x, y).Revenue) * kPropertyUnit : 0;
}

int64_t GetPropertyExpense(int x, int y)
{
    return IsStructMapCell(x, y) ? static_cast<int64_t>(RecordAt(x, y).Expense) * kPropertyUnit : 0;
}

int64_t GetPropertyProfit(int x, int y)
{
    if (!IsStructMapCell(x, y) || !RecordAt(x, y).Present)
        return 0;
    return static_cast<int64_t>(RecordAt(x, y).Profit) * kPropertyUnit;
}

// Treats (cx, cy) as the corner with the highest x and y: a width of 2 at cx = 10 covers x = 9 and
// 10. An unknown footprint shrinks to the one cell.
int32_t SelectionHasCompanyProperty(int kind, int index, int cx, int cy, int level)
{
    if (!HasGrid() || !IsPropertyKindClass(kind) || !IsCompanyProperty(cx, cy, level))
        return 0;
    int32_t w = 0, d = 0;
    GetStructureFootprint(kind, index, 0, &w, &d);
    if (w <= 0 || d <= 0)
        w = d = 1;
    for (int x = cx - w + 1; x <= cx; ++x)
        for (int y = cy - d + 1; y <= cy; ++y) {
            if (!IsStructMapCell(x, y))
                continue;
            const StructCell& c = g_pStructMap->Cell(level, x, y);
            if (c.Kind == kind && c.Kind != kKindEmpty && c.Kind != kKindContinuation && c.Index == index)
                return 1;
        }
    return 0;
}

void ResolvePropertyAnchorCell(int* x, int* y, int* level)
{
    if (!HasGrid() || !IsStructMapCell(*x, *y) || !IsStructLevel(*level))
        return;
    const StructCell& c = g_pStructMap->Cell(*level, *x, *y);
    // Copied before ResolveOwnerCell moves the coordinates, because the shifts below depend on the
    // cell first asked for.
    const int kind = c.Kind, index = c.Index, direction = c.Direction;
    ResolveOwnerCell(g_pStructMap, level, x, y);
    if (kind != kKindFactory)
        return;
    // The shift depends on size and direction; size 1 facing 3 moves y by 2. Other combinations,
    // and yard cells with index 3 or more, stay on the owner cell.
    if (index == 0) {
        if (direction == 0)
            *y += 1;
        else if (direction == 1)
            *x += 1;
    } else if (index == 1) {
        if (direction == 3)
            *y += 2;
        else if (direction == 0)
            *x += 2;
    } else if (index == 2) {
        if (direction == 0)
            *y += 2;
        else if (direction == 1)
            *x += 2;
    }
}

// Leaves the property records alone. It also clears g_PropertyBalance, which AgePropertyRecords
// keeps.
void ResetPropertyPass()
{
    g_PropertyPass = PropertyPassState{};
    g_PropertyShowBestPrice = 0;
    g_PropertyBalance = 0;
    std::memset(g_FacilityBalances, 0, sizeof(g_FacilityBalances));
}
