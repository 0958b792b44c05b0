#pragma once
#include <cstdint>

// Prices, costs and fares. Functions with a `book` flag only compute while
// it is 0 (for the estimates the windows show); with it they add the amount
// to its category of the current year's accounts and move cash through
// AddMoney.

// What the prices read of the structure tables and the land: each null
// until its owner installs it (null: price 0, land price 0).
struct PriceServices {
    // The build price of structure kind x 32 + index.
    int64_t (*GetBuildPrice)(int kind, int index) = nullptr;
    // The land price of cell (x, y) in units of 10,000 (x, y in 0..255).
    uint32_t (*GetLandPrice)(int x, int y) = nullptr;
    // The area estimate (mode 0) of an edge line's row or column from the
    // cell after (x, y) to the map edge; `direction` chooses row or column.
    int64_t (*EstimateEdgeLineRow)(int direction, int x, int y) = nullptr;
};
extern PriceServices g_PriceServices;

// The table price of a structure (0 for kind <= 0).
int64_t GetStructurePrice(int kind, int index);

// Books a cost by structure kind into its category and pays it.
void BookCost(int kind, int64_t amount);
void BookConstructionCost(int kind, int64_t amount);

// The land under the footprint of (kind, index, rotation) ending at cell
// (x, y); coordinates are clamped to 0..255. Book: cost 4.
int64_t CalcLandCost(int kind, int index, int rotation, int book, int x, int y);
// 60 % of CalcLandCost, never booked.
int64_t CalcLandResaleValue(int kind, int index, int rotation, int x, int y);
// Table price scaled by the height offset d: x 2 (d + 2) above, x (8 |d| + 8)
// below.
int64_t CalcPriceByHeight(int kind, int index, int d);
int64_t CalcStructurePrice(int kind, int index, int book);
// CalcPriceByHeight with d = level - max(ground level of cell (x, y), 2);
// book: BookCost by kind.
int64_t CalcStructurePriceAtLevel(int kind, int index, int x, int y, int level, int book);
int64_t CalcDemolitionCost(int kind, int index, int book);
// Build cost of a track piece or other linear structure of length n.
int64_t CalcStructureCost(int kind, int index, int height, int book, int rotationCode, int length);

// Opening an edge line (0 high-speed, 1 maglev) for the given part bits
// (1, 2, 4, 8). Book: cost 0.
int64_t CalcEdgeLineCost(int book, int line, int bits, int direction, int x, int y);

// Sum of the n car prices of a type's n-car formation; -1 for a type the
// catalogue does not hold or n outside 1..its car count.
int64_t SumTrainCarPrices(int cars, int typeId);
// 60 % of the car prices of every placed train.
int64_t CalcTrainAssetValue();
// 60 % of a train's car prices; book: income 0.
int64_t CalcTrainSaleValue(int train, int book);
// 500,000 per car; book: cost 0.
int64_t CalcTrainPlacementCost(int cars, int book);

// The fare for `passengers` over `distance` cells, booked as income 0;
// returns the amount booked. A train without a known type earns nothing.
int64_t CollectFare(int train, int passengers, int distance);
// CollectFare with the straight-line distance between the two cells.
int64_t CollectTripFare(int originX, int originY, int originLevel, int x, int y, int level, int train,
                        int passengers);
// 5,000 per unit, booked as cost 0.
void ChargeUnitFee(int units);
// Freight sold at or bought from the map edge: income 0 or cost 0.
void BookFreightSale(int64_t amount);
void BookFreightPurchase(int64_t amount);
// Running cost of `units` units of 32 movement steps of a train, booked as
// cost 0; units < 0 returns the per-unit cost unbooked.
int64_t ChargeTrainRunningCost(int train, int units);
// Hourly station upkeep, booked as cost 0; returns the amount.
int64_t ChargeStationUpkeep(int stationKind, int platformLength, int indexPlusOne, int depth);
