#pragma once
// The area statistics: the map condensed into 16 x 16 blocks of 16 x 16
// cells (block index bx x 16 + by). A census visits one block per call and
// publishes, at the end of each pass, per block the area value, the amounts
// of the 21 area categories and the seven activity tallies, and city-wide
// the counts, values, population, class and character. Pools per block
// refill towards the block value every hour and are drawn from by the
// trains and the property pass. The census also keeps the port list and
// the airport cell.
#include "sim/AreaStatsFactors.h"

#include <cstdint>

constexpr int kAreaBlockSide = 16;
constexpr int kAreaBlockCount = kAreaBlockSide * kAreaBlockSide;
constexpr int kAreaTallyCount = 7;
constexpr int kPortListSize = 4;

struct AreaStatsState {
    int32_t Targets[kAreaBlockCount];
    int32_t Pools[kAreaBlockCount]; // saved with the property section
    int32_t CategoryAmounts[kAreaBlockCount][kAreaCategoryCount];
    int32_t Tallies[kAreaBlockCount][kAreaTallyCount];
};
extern AreaStatsState g_AreaStats;

struct CityStatsState {
    int32_t CityClass;         // 0..5
    int32_t DominantCharacter; // 0 none, 1..6
    int32_t RoadCells;
    int32_t PortCount;
    int32_t AirportCount;
    int32_t LineOpen[2];
    int32_t StationsInUse;
    int32_t StationSizeSum;
    int32_t PointSchedulesInUse;
    int32_t CrossingCells;
    int32_t TrainsInUse;
    int32_t Tunnels;
    int32_t Bridges;
    int32_t TrackCount;
    int32_t LandCount;
    int32_t LandmarkCount[3];
    int32_t ParksAndSchools;
    int64_t RailwayFacilityValue;
    int64_t PortValue;
    int64_t AirportValue;
    int32_t CharacterShares[6];
};
extern CityStatsState g_CityStats;

// Entries whose x is below 1 are free; cleared entries hold -1.
struct PortListState {
    int32_t X[kPortListSize] = {-1, -1, -1, -1};
    int32_t Y[kPortListSize] = {-1, -1, -1, -1};
    int32_t Direction[kPortListSize] = {-1, -1, -1, -1};
};
// Kept with the event scheduling words of save section 1 (sim/EventSlot.h).
extern PortListState& g_PortList;

// The last airport cell seen: (-1, -1, -1) at program start.
struct AirportCellState {
    int32_t X = -1;
    int32_t Y = -1;
    int32_t Direction = -1;
};
extern AirportCellState g_AirportCell;

// What the census reads of subsystems that may be absent; null entries
// count as a project not complete (value 0).
struct AreaStatsServices {
    int32_t (*GetLineProjectState)(int line) = nullptr; // 2: complete
    int64_t (*GetLineProjectValue)(int line) = nullptr;
};
extern AreaStatsServices g_AreaStatsServices;

void RecomputeAreaStats();
// The whole census in one call, published at once.
void ForceRecomputeAreaStats();
void SmoothAreaPools();
int32_t SumAreaValueNear(int x, int y);
// Mode 1 takes from the pools up to `limit`; any other mode only reads.
int32_t CollectAreaAmount(int x, int y, int mode, int limit);
void RegisterPort(int x, int y, int direction);
void ValidatePorts();

// Tally `tally` (0..6) of block `block` (0..255) of the last publication;
// 0 outside those ranges.
int32_t GetAreaBlockTally(int block, int tally);

// The business climate's facility bonus from the published counts.
int32_t CalcAreaClimateBonus();

// Clears every accumulator, the published state, the cursor and the pools
// (program start, tests).
void ResetAreaStats();
