/*
 * Computes what structures, land, edge lines, trains and stations cost and what trains earn, and
 * books the amounts. Structure formulas start from GetStructurePrice, which asks the installed
 * g_PriceServices; train formulas start from the type catalogue and the car count of the train's
 * slot. Bookings end in BookPriceCostTo or BookPriceIncomeTo, which move the account category and
 * the cash together. Amounts are whole numbers, so the order of multiplying and dividing decides
 * what is rounded away.
 */
#include "sim/Prices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

PriceServices g_PriceServices;

namespace {

constexpr int kPriceMapCells = 256;
constexpr int kPriceMinGround = 2;
constexpr int64_t kLandPriceUnit = 10'000;
constexpr int64_t kUnitFee = 5'000;
constexpr int64_t kCarPlacementCost = 500'000;

// The cost category of a structure kind.
int CostCategoryOfKind(int kind)
{
    switch (kind) {
    case 1: case 2: case 3: case 4: case kKindPark: case kKindSchool:
        return kCostGreenery;
    case kKindStation: case kKindTrack: case kKindMaterialYard:
        return kCostRailway;
    case kKindPort:
        return kCostPorts;
    case kKindAirport:
        return kCostAirport;
    default:
        // Reached only by kinds not listed above; those below the first track group, 0 included,
        // count as property.
        return kind >= kKindFirstTrackGroup ? kCostRailway : kCostProperty;
    }
}

// Takes the cost as a positive amount and negates it for cash only. Calling AddCost or AddMoney
// alone would let the accounts and the cash drift apart.
void BookPriceCostTo(int category, int64_t amount)
{
    AddCost(category, amount);
    AddMoney(WrapNeg(amount));
}

void BookPriceIncomeTo(int category, int64_t amount)
{
    AddIncome(category, amount);
    AddMoney(amount);
}

// A cell beyond the map takes the nearest edge cell, which keeps indices passed to the land price
// service within 0..255.
int ClampPriceCell(int v) { return std::clamp(v, 0, kPriceMapCells - 1); }

// The type record and car count of a placed train, or null.
const TrainTypeRecord* PricedTrainType(int train, int* cars)
{
    const CTrainOperation* ops = g_pTrainOperation;
    // *cars is left untouched on this return, so callers set it to 0 first.
    if (ops == nullptr || !ops->IsTrainSlotUsed(train))
        return nullptr;
    *cars = ops->CarCount(train);
    return FindTrainType(ops->GetTrainTypeId(train));
}

// The n-car formation of a type when n is within 1..its car count.
const FormationTable* PricedFormation(const TrainTypeRecord* type, int cars)
{
    // The second bound holds the index below kTrainTypeMaxCars even if a record states more cars.
    // The n-car formation sits at n - 1: three cars read formations[2].
    if (type == nullptr || cars < 1 || cars > std::min(type->maxCars, kTrainTypeMaxCars))
        return nullptr;
    return &type->formations[cars - 1];
}

} // namespace

int64_t GetStructurePrice(int kind, int index)
{
    if (kind <= 0 || g_PriceServices.GetBuildPrice == nullptr)
        return 0;
    return g_PriceServices.GetBuildPrice(kind, index);
}

void BookCost(int kind, int64_t amount) { BookPriceCostTo(CostCategoryOfKind(kind), amount); }
void BookConstructionCost(int kind, int64_t amount) { BookCost(kind, amount); }

// (x, y) is the footprint's highest corner: 2 x 3 cells at (10, 10) cover x 9..10 and y 8..10.
// Kind 0 and an empty footprint count as one cell. Cells past the map edge are not dropped but
// priced as the edge cell, so a width of 2 at x = 0 counts column 0 twice. Booking goes to
// property whatever the kind.
int64_t CalcLandCost(int kind, int index, int rotation, int book, int x, int y)
{
    int32_t w = 1, h = 1;
    if (kind != 0) {
        GetStructureFootprint(kind, index, rotation, &w, &h);
        if (w <= 0 || h <= 0)
            w = h = 1;
    }
    int64_t cost = 0;
    if (g_PriceServices.GetLandPrice) {
        for (int cx = x - w + 1; cx <= x; ++cx)
            for (int cy = y - h + 1; cy <= y; ++cy)
                cost = WrapAdd(cost, static_cast<int64_t>(g_PriceServices.GetLandPrice(ClampPriceCell(cx),
                                                                                       ClampPriceCell(cy))) *
                                         kLandPriceUnit);
    }
    if (book != 0)
        BookPriceCostTo(kCostProperty, cost);
    return cost;
}

int64_t CalcLandResaleValue(int kind, int index, int rotation, int x, int y)
{
    return WrapMul(CalcLandCost(kind, index, rotation, 0, x, y), 60) / 100;
}

// The factor jumps as soon as d leaves 0: a price of 1,000 becomes 6,000 at d = 1 and 16,000 at d
// = -1. d is widened before it is negated, so even the lowest int has a valid opposite.
int64_t CalcPriceByHeight(int kind, int index, int d)
{
    const int64_t price = GetStructurePrice(kind, index);
    if (d > 0)
        return WrapMul(price, 2 * (static_cast<int64_t>(d) + 2));
    if (d < 0)
        return WrapMul(price, 8 * -static_cast<int64_t>(d) + 8);
    return price;
}

int64_t CalcStructurePrice(int kind, int index, int book)
{
    const int64_t price = GetStructurePrice(kind, index);
    if (book != 0)
        BookCost(kind, price);
    return price;
}

int64_t CalcStructurePriceAtLevel(int kind, int index, int x, int y, int level, int book)
{
    // A cell off the map counts the lowest ground.
    const int ground = g_pMapData != nullptr && IsStructMapCell(x, y) ? GetTerrainLevel(x, y) : kPriceMinGround;
    // Ground below 2 counts as 2: level 5 over ground 3 gives d = 2 and 8 times the price, while
    // level 1 over ground 0 gives d = -1 and 16 times.
    const int64_t price = CalcPriceByHeight(kind, index, level - std::max(ground, kPriceMinGround));
    if (book != 0)
        BookCost(kind, price);
    return price;
}

int64_t CalcDemolitionCost(int kind, int index, int book)
{
    const int64_t cost = WrapMul(GetStructurePrice(kind, index), 20) / 100;
    if (book != 0)
        BookCost(kind, cost);
    return cost;
}

int64_t CalcStructureCost(int kind, int index, int height, int book, int rotationCode, int length)
{
    int64_t cost;
    // These indices cost three quarters of the table price; height, rotation and length play no
    // part.
    if (index == 17 || index == 18 || index == 19) {
        cost = WrapMul(GetStructurePrice(kind, index) / 4, 3);
    } else {
        int64_t p;
        // Height raises the price for indices 1 and 2 only, up to 22 times at height 9 and 6 times
        // at height 1. The caps leave negative heights alone, which take the below-ground factor.
        if (index == 1)
            p = CalcPriceByHeight(kind, 1, std::min(height, 9));
        else if (index == 2)
            p = CalcPriceByHeight(kind, 2, std::min(height, 1));
        else
            p = GetStructurePrice(kind, index);
        // Length 1 costs about the table price and each further unit a quarter more: price 1,000
        // at length 5 gives 8 x 250 = 2,000, and rotation code 7 makes it 3,000. The quarter is
        // rounded down before it is multiplied.
        cost = WrapMul(static_cast<int64_t>(length) + 3, p / 4);
        if (rotationCode == 7)
            cost = WrapAdd(cost, cost / 2);
    }
    if (book != 0)
        BookPriceCostTo(kCostRailway, cost);
    return cost;
}

int64_t CalcEdgeLineCost(int book, int line, int bits, int direction, int x, int y)
{
    static constexpr int64_t kOpening[2] = {59'136'000'000, 991'488'000'000};
    static constexpr int64_t kStations[2] = {2'656'000'000, 3'872'000'000};
    static constexpr int64_t kSignals[2] = {1'215'400'000, 2'365'700'000};
    const int l = line == 1 ? 1 : 0;
    int64_t cost = 0;
    if (bits & 1)
        cost += kOpening[l];
    if (bits & 2)
        cost += kStations[l];
    if ((bits & 4) && g_PriceServices.EstimateEdgeLineRow)
        cost = WrapAdd(cost, g_PriceServices.EstimateEdgeLineRow(direction, x, y));
    if (bits & 8)
        cost = WrapAdd(cost, kSignals[l]);
    if (book != 0)
        BookPriceCostTo(kCostRailway, cost);
    return cost;
}

int64_t SumTrainCarPrices(int cars, int typeId)
{
    const FormationTable* f = PricedFormation(FindTrainType(typeId), cars);
    if (f == nullptr)
        return -1;
    int64_t sum = 0;
    for (int k = 0; k < cars; ++k)
        sum += f->price[k];
    return sum;
}

int64_t CalcTrainAssetValue()
{
    const CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr)
        return 0;
    int64_t total = 0;
    // A type without a price yields -1, which adds nothing here because -60 / 100 truncates to 0.
    // The 60 % is rounded for each train before adding.
    for (int i = 0; i < kTrainCount; ++i)
        if (ops->IsTrainSlotUsed(i) && ops->placed[i] != 0)
            total += SumTrainCarPrices(ops->CarCount(i), ops->GetTrainTypeId(i)) * 60 / 100;
    return total;
}

int64_t CalcTrainSaleValue(int train, int book)
{
    const CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || !ops->IsTrainSlotUsed(train))
        return 0;
    // The -1 of an unknown type becomes 0 here too. Booking only moves money; the train keeps its
    // slot.
    const int64_t value = SumTrainCarPrices(ops->CarCount(train), ops->GetTrainTypeId(train)) * 60 / 100;
    if (book != 0)
        BookPriceIncomeTo(kIncomeFares, value);
    return value;
}

int64_t CalcTrainPlacementCost(int cars, int book)
{
    const int64_t cost = cars > 0 ? kCarPlacementCost * cars : 0;
    if (book != 0)
        BookPriceCostTo(kCostRailway, cost);
    return cost;
}

int64_t CollectFare(int train, int passengers, int distance)
{
    int cars = 0;
    const TrainTypeRecord* type = PricedTrainType(train, &cars);
    // A slot without a type the catalogue holds has no fare: nothing is
    // booked (its base fare would read as -1 and book a negative income).
    if (type == nullptr)
        return 0;
    const int64_t base = type->baseFare;
    int64_t fare = 0;
    if (distance > 0) {
        // Distance counts in whole steps of four cells, so 1..3 cells give 0 steps. At 40 cells
        // and base fare 150, 10 to the power 1.32 is about 20.9, giving about 3,134, cut to 3,100
        // per passenger.
        const float steps = static_cast<float>(distance / 4);
        const float raw = std::pow(steps, 1.32f) * static_cast<float>(base);
        // A stored base fare far out of range must not overflow the cast.
        const float limit = 9.0e18f;
        fare = static_cast<int64_t>(std::clamp(raw, -limit, limit)) / 100 * 100;
    }
    // Short trips would otherwise be free or, after the cut to hundreds, cheaper than the base
    // fare.
    fare = std::max(fare, base);
    const int64_t amount = WrapMul(passengers, fare);
    BookPriceIncomeTo(kIncomeFares, amount);
    return amount;
}

int64_t CollectTripFare(int originX, int originY, int originLevel, int x, int y, int level, int train,
                        int passengers)
{
    (void)originLevel;
    (void)level;
    // Converted before subtracting, so far-apart coordinates cannot overflow an int. From (10, 10)
    // to (40, 50) the distance is 50 cells, which CollectFare counts as 12 steps. The levels do
    // not affect the fare.
    const float dx = static_cast<float>(originX) - static_cast<float>(x);
    const float dy = static_cast<float>(originY) - static_cast<float>(y);
    // Cells far off any map still give a distance that fits.
    const float distance = std::min(std::sqrt(dx * dx + dy * dy), 2.0e9f);
    return CollectFare(train, passengers, static_cast<int>(distance));
}

void ChargeUnitFee(int units) { BookPriceCostTo(kCostRailway, kUnitFee * units); }
void BookFreightSale(int64_t amount) { BookPriceIncomeTo(kIncomeFares, amount); }
void BookFreightPurchase(int64_t amount) { BookPriceCostTo(kCostRailway, amount); }

int64_t ChargeTrainRunningCost(int train, int units)
{
    int cars = 0;
    const TrainTypeRecord* type = PricedTrainType(train, &cars);
    const FormationTable* f = PricedFormation(type, cars);
    // A train without a known type or formation runs at no cost (the per-unit
    // cost would read as -1 and book money gained).
    int64_t perUnit = 0;
    if (f != nullptr)
        for (int k = 0; k < cars; ++k)
            perUnit += f->runningCost[k];
    // A negative count is a query and must return before the booking below.
    if (units < 0)
        return perUnit;
    const int64_t cost = WrapMul(units, perUnit);
    BookPriceCostTo(kCostRailway, cost);
    return cost;
}

int64_t ChargeStationUpkeep(int stationKind, int platformLength, int indexPlusOne, int depth)
{
    static constexpr int64_t kUnits[4] = {800, 1200, 1600, 400};
    // A station kind outside 0..3 costs nothing. Kind 1 with platform length 5, indexPlusOne 2 and
    // depth 1 pays 5 x 2 x 1 x 1,200 = 12,000.
    const int64_t unit = stationKind >= 0 && stationKind < 4 ? kUnits[stationKind] : 0;
    const int64_t cost = WrapMul(WrapMul(WrapMul(platformLength, indexPlusOne), depth), unit);
    BookPriceCostTo(kCostRailway, cost);
    return cost;
}
