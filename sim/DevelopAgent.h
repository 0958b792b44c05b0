#pragma once
// One development agent: the statistics and the budget of the area around
// one station record. Agent i belongs to station record i. The agent keeps
// what kind of passengers alight at its station (running shares, budget)
// and what stands around the station (sample buffers, counts, percentages,
// shares), measured over a cycle of 4,225 steps, one per cell of the
// 65 x 65 square around the station.
#include <cstdint>

class CDevelopManager;

constexpr int kDevelopCategories = 7;     // passenger categories 0..6
constexpr int kDevelopSquareSide = 65;    // the square around a station
constexpr int kDevelopSquareRadius = 32;
constexpr int kDevelopCycleSteps = kDevelopSquareSide * kDevelopSquareSide; // 4,225

class CDevelopAgent {
public:
    int32_t Mode;                  // dominant passenger category 0..6
    float RunningShares[8];        // arrival-weighted mean of the profiles (7 used)
    int32_t ArrivalsCounted;       // passengers behind the running shares
    int32_t Budget;                // development points, never below 0
    float LastProfile[8];          // profile of the latest arrivals (7 used)
    int32_t LastArrivalCount;
    int32_t Step;                  // 0..4,224: position in the cycle
    int32_t StationX;
    int32_t StationY;
    int32_t StationLevel;
    int32_t SampleIndex;           // 0/1: the current sample buffer
    int32_t SampleBuffers[2][8];   // category weight sums 0..6, total weight 7
    int32_t Counts[kDevelopCategories];         // 0..10,000 of the largest
    float Percentages[kDevelopCategories];      // counts / 100
    float Shares[kDevelopCategories];           // area profile, sums to 1
    int32_t NeighbourCount;        // in-use station cells in the square

    // Statistics and budget to their start; mode, step and station kept.
    void Reset();
    // Once a game week: shares back to even, budget and arrivals cleared,
    // then the last cycle's total weight re-enters as arrivals.
    void WeeklyReset();
    // Ends a sampling cycle: the filled buffer becomes current and the
    // counts, percentages and shares are recomputed from it.
    void EndCycle();
    // Samples the cell of the current step (plain row order) into the
    // buffer that is not current.
    void Sample();
    // Passengers with `profile` (7 floats) arrive, n of them.
    void AddArrivals(const float* profile, int n);
    // A passenger mix index 0..6 drawn from the area shares (uses rand()).
    int DrawPassengerMix() const;
    // Counts the station cells around the station and samples the whole
    // square at once; `flag` 1 during RegisterAllStructures.
    void Survey(CDevelopManager& manager, int flag);
    // Adds the ground structure of map cell (x, y) to the buffer that is not
    // current; cells outside the map add nothing.
    void SampleCell(int x, int y);
};
