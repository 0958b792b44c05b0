/*
 * Estimates what clearing or building over map cells costs. The area functions fill the shared
 * list g_AffectedCells, then CalcCostBreakdown prices its entries one by one through PriceEntry
 * and sums the parts in g_CostEstimate.Last, keeping the former result in Previous.
 * EstimateListedCellsCost builds that list from the second list instead. The two functions for
 * picked structures bypass both the list and the stored estimate and just return an amount, which
 * one of them can also book.
 */
#include "sim/CostEstimate.h"

#include <algorithm>
#include <cstring>

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "sim/StructPriceTable.h"
#include "world/AffectedCells.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"
#include "world/TrackShapes.h"

CostEstimateState g_CostEstimate = {{}, {}, -1, 0, 0, 0, 0, 0};

namespace {

constexpr int kEstimateBreakwaterIndex = 6;
constexpr int kEstimateSeaLevel = 2;
constexpr int kEstimateTopLevel = kStructLevels - 1;

// Multiplies before dividing, so only the final fraction is lost: 1,234 gives 24,680 / 100 = 246.
int64_t TwentyPercent(int64_t amount) { return WrapMul(amount, 20) / 100; }

bool EstimateGridReady() { return g_pStructMap != nullptr && g_pStructMap->Allocated(); }

// max(terrain level, 2); 2 without terrain or off the map.
int EstimateGround(int x, int y)
{
    const int ground = g_pMapData != nullptr && IsStructMapCell(x, y) ? GetTerrainLevel(x, y) : kEstimateSeaLevel;
    return std::max(ground, kEstimateSeaLevel);
}

// The direction stored in the grid cell, 0 without a grid.
int EstimateCellDirection(int x, int y, int level)
{
    if (!EstimateGridReady() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    return g_pStructMap->Cell(level, x, y).Direction;
}

// A support's price scaled by its height offset d as the column walk up
// counts it.
int64_t ScaledSupportPrice(int64_t price, int d)
{
    // The factor jumps at the ground: offset 0 costs the plain price, 1 costs 6 times and 3 costs
    // 10 times as much, while -1 costs 16 times. The offset is widened first so that the sum is
    // done in 64 bits.
    if (d > 0)
        return WrapMul(price, (static_cast<int64_t>(d) + 2) * 2);
    if (d < 0)
        return WrapMul(price, 8 * -static_cast<int64_t>(d) + 8);
    return price;
}

// A track cell that is no plain track piece and whose structure class is
// 1..3: a support in the picked cell's column. Its class, or 0.
int SupportClassAt(int x, int y, int level)
{
    // Reads the grid unchecked: the caller must have tested the grid, the cell and the level.
    const StructCell& c = g_pStructMap->Cell(level, x, y);
    if (c.Kind != kKindTrack || ClassifyTrackPiece(c.Index).Group >= 0)
        return 0;
    const int cls = GetStructureClass(c.Index);
    return cls >= 1 && cls <= 3 ? cls : 0;
}

struct EntryParts {
    int64_t Demolition = 0;
    int64_t Land = 0;
    int64_t Compensation = 0;
};

// Splits one cell's cost into three parts according to mode, kind and ownership; parts a branch
// does not set stay 0. Compensation is stored with its sign reversed, so a positive resale value
// lowers the total.
EntryParts PriceEntry(int mode, int kind, int index, int x, int y, int level)
{
    EntryParts e;
    const int64_t p = TwentyPercent(GetStructurePrice(kind, index));
    int pk = 0, pi = 0, pd = 0;
    const bool property = GetPropertyCellInfo(x, y, level, &pk, &pi, &pd) != 0;
    const bool company = property && (IsCompanyProperty(x, y, level) != 0 || kind == kKindMaterialYard);
    const int rotation = EstimateCellDirection(x, y, level);
    // Both are lambdas so that land is valued only in the branches that need it.
    auto land = [&] { return CalcLandCost(kind, index, rotation, 0, x, y); };
    auto resale = [&] { return WrapNeg(CalcLandResaleValue(kind, index, rotation, x, y)); };
    const bool railway = kind == kKindStation || kind == kKindTrack;
    switch (mode) {
    case kEstimateRemove:
        if (!property) {
            if (!(railway || kind < 1 || kind > kKindWaterside)) {
                e.Demolition = p;
                e.Land = land();
                e.Compensation = resale();
            }
        } else if (company) {
            e.Demolition = p;
            // Company property is credited with 60 percent of the land cost and charged no land.
            // With a structure price of 1,000 and a land cost of 500, demolition is 200 and
            // compensation -300, which makes -100 in total.
            e.Compensation = WrapNeg(WrapMul(land(), 60) / 100);
        } else {
            e.Demolition = p;
            e.Land = land();
            e.Compensation = resale();
        }
        break;
    case kEstimatePlace:
        if (!property) {
            if (!(railway || kind >= kKindFirstTrackGroup))
                e.Land = land();
        } else if (!company && kind != kKindMaterialYard) {
            e.Demolition = p;
            e.Land = land();
        } else {
            e.Demolition = p;
        }
        break;
    case kEstimateDemolish:
        // Ownership plays no part in this mode: the kinds not excluded here cost their 20 percent
        // and nothing else.
        if (!(railway || kind == kKindConcourse || kind == kKindMaterialYard || kind >= kKindFirstTrackGroup))
            e.Demolition = p;
        break;
    // Modes without a case of their own land here. This branch charges no demolition, only land
    // and resale value, and company property brings just the resale credit.
    default:
        if (!property) {
            const bool skipped = kind == kKindEmpty || railway || kind >= kKindFirstTrackGroup ||
                                 kind == kKindAirport || (kind == kKindWaterside && index != kEstimateBreakwaterIndex);
            if (!skipped) {
                e.Land = land();
                e.Compensation = resale();
            }
        } else if (company) {
            if (kind != kKindConcourse && kind != kKindMaterialYard)
                e.Compensation = resale();
        } else {
            e.Land = land();
            e.Compensation = resale();
        }
        break;
    }
    return e;
}

// Starts a new estimate: the last one becomes the previous one.
void StartEstimate()
{
    // The early exits call this too, so after a call that found nothing to price Last holds zeros
    // and not the figures of an older estimate.
    g_CostEstimate.Previous = g_CostEstimate.Last;
    g_CostEstimate.Last = CostEstimateParts{};
}

} // namespace

int64_t CalcCostBreakdown(int mode)
{
    StartEstimate();
    CostEstimateParts& est = g_CostEstimate.Last;
    if (g_AffectedCells.PlacementFailed != 0) {
        ClearAffectedCells();
        return 0;
    }
    for (const AffectedCellEntry& entry : g_AffectedCells.Main) {
        // The list is read up to its first inactive entry, so active entries must stand together
        // at the front.
        if (entry.Active == 0)
            break;
        int kind = entry.Kind;
        int index = entry.Index;
        int level = entry.Level;
        // Bare ground under the sea: the breakwater standing at sea level
        // on the same cell is what goes.
        if (kind == kKindEmpty && level < kEstimateSeaLevel && EstimateGridReady()) {
            const StructCell& c = g_pStructMap->Cell(kEstimateSeaLevel, entry.X, entry.Y);
            if (c.Kind == kKindWaterside) {
                kind = c.Kind;
                index = c.Index;
                level = kEstimateSeaLevel;
            }
        }
        // Uses the substituted kind, index and level, so ownership is looked up where the
        // waterside piece stands and not on the ground below it.
        const EntryParts e = PriceEntry(mode, kind, index, entry.X, entry.Y, level);
        est.Demolition = WrapAdd(est.Demolition, e.Demolition);
        est.Land = WrapAdd(est.Land, e.Land);
        est.Compensation = WrapAdd(est.Compensation, e.Compensation);
        est.Total = WrapAdd(est.Total, WrapAdd(WrapAdd(e.Demolition, e.Land), e.Compensation));
        // Counts entries that cost nothing as well. The airport flag below is likewise set
        // whatever the price.
        ++est.CellCount;
        if (kind == kKindAirport)
            est.AirportMet = 1;
    }
    return est.Total;
}

int64_t EstimateAreaCostOnGround(int x1, int y1, int x2, int y2, int mode)
{
    if (!EstimateGridReady()) {
        StartEstimate();
        return 0;
    }
    CollectAffectedCellsOnGround(x1, y1, x2, y2);
    return CalcCostBreakdown(mode);
}

int64_t EstimateAreaCostAtLevel(int x1, int y1, int x2, int y2, int level, int mode)
{
    if (!EstimateGridReady() || !IsStructLevel(level)) {
        StartEstimate();
        return 0;
    }
    CollectAffectedCellsAtLevel(x1, y1, x2, y2, level);
    return CalcCostBreakdown(mode);
}

int64_t EstimateFootprintClearingCost(int kind, int index, int direction, int x, int y, int level)
{
    int32_t w = 1, h = 1;
    if (kind > 0) {
        GetStructureFootprint(kind, index, direction, &w, &h);
        if (w <= 0 || h <= 0)
            w = h = 1;
    }
    // The given cell is the corner with the highest coordinates. A footprint of 2 x 3 at (10, 10)
    // covers (9, 8) to (10, 10).
    return EstimateAreaCostAtLevel(x - w + 1, y - h + 1, x, y, level, kEstimateClear);
}

int64_t EstimateListedCellsCost()
{
    SecondAffectedCellEntry copy[AffectedCellList::kSecondCapacity];
    // Copied first because the list is cleared below, before the entries are read a second time.
    std::memcpy(copy, g_AffectedCells.Second, sizeof(copy));

    int64_t trackRemoval = 0;
    bool firstSeen = false;
    int32_t firstGroup = -1;
    int32_t firstClass = 0;
    for (const SecondAffectedCellEntry& e : copy) {
        if (e.Active == 0)
            break;
        if (e.Kind != kKindTrack)
            continue;
        const TrackPieceClass piece = ClassifyTrackPiece(e.Index);
        const int cls = GetStructureClass(e.Index);
        // A separate flag is needed because -1 is also a valid group for a first track cell that
        // is no plain track piece.
        if (!firstSeen) {
            firstSeen = true;
            firstGroup = piece.Group;
            firstClass = cls;
        }
        // Plain track is priced by group and variant, other track pieces by their structure class.
        const int64_t price = piece.Group >= 0 ? GetStructurePrice(kKindFirstTrackGroup + piece.Group, piece.Variant)
                                               : GetStructurePrice(kKindGradientParts, cls);
        trackRemoval = WrapAdd(trackRemoval, TwentyPercent(price));
    }

    // CalcCostBreakdown ignores MainCount and reads on to an inactive entry, so old entries left
    // behind the new ones would be priced too.
    ClearAffectedCells();
    int n = 0;
    for (const SecondAffectedCellEntry& e : copy) {
        if (e.Active == 0)
            break;
        g_AffectedCells.Main[n++] = AffectedCellEntry{1, e.Kind, e.Index, e.X, e.Y, e.Level};
    }
    g_AffectedCells.MainCount = n;
    const int64_t total = CalcCostBreakdown(kEstimateRemove);
    // Set after the breakdown, which resets Last. The track amount is kept apart and is not part
    // of the returned total.
    g_CostEstimate.Last.TrackRemoval = trackRemoval;
    g_CostEstimate.FirstTrackGroup = firstGroup;
    g_CostEstimate.FirstTrackStructClass = firstClass;
    return total;
}

int64_t EstimateEdgeLineRow(int orientation, int x, int y)
{
    const int last = kStructMapSide - 1;
    if (orientation == 0) {
        // The strip starts one cell beyond the given one and runs to the map edge. From the last
        // row it is empty, and the estimate is 0.
        if (y + 1 > last) {
            StartEstimate();
            return 0;
        }
        return EstimateAreaCostOnGround(x, y + 1, x, last, kEstimatePlace);
    }
    if (x + 1 > last) {
        StartEstimate();
        return 0;
    }
    return EstimateAreaCostOnGround(x + 1, y, last, y, kEstimatePlace);
}

int64_t CalcPickedStructureRemovalCost(int kind, int index, int height, int rotationCode, int length, int book)
{
    const int64_t cost = kind == 0 ? 0 : TwentyPercent(CalcStructureCost(kind, index, height, 0, rotationCode, length));
    // Without book this is only a quote. With it, the cost is entered under property and the same
    // amount leaves the money.
    if (book != 0) {
        AddCost(kCostProperty, cost);
        AddMoney(WrapNeg(cost));
    }
    return cost;
}

int64_t CalcPickedColumnRemovalCost(int x, int y, int level, int d)
{
    if (!EstimateGridReady() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    const StructCell& picked = g_pStructMap->Cell(level, x, y);
    int64_t cost = TwentyPercent(CalcPriceByHeight(picked.Kind, picked.Index, d));
    // Supports below the picked piece count at their plain price; the walk ends at the first cell
    // that is not one.
    for (int l = level - 1; l >= 0; --l) {
        const int cls = SupportClassAt(x, y, l);
        if (cls == 0)
            break;
        cost = WrapAdd(cost, TwentyPercent(GetStructurePrice(kKindGradientParts, cls)));
    }
    const int ground = EstimateGround(x, y);
    for (int l = level + 1; l <= kEstimateTopLevel; ++l) {
        const int cls = SupportClassAt(x, y, l);
        if (cls == 0)
            break;
        // Supports above are scaled by their height over the ground, taken as at least level 2.
        // With ground 2 and price 100, one at level 5 has offset 3, is priced 1,000 and adds 200.
        const int64_t price = ScaledSupportPrice(GetStructurePrice(kKindGradientParts, cls), l - ground);
        cost = WrapAdd(cost, TwentyPercent(price));
    }
    return cost;
}
