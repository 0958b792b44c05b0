/*
 * Holds the passenger mix tables and the arithmetic around them. The index of a largest value
 * picks a row of candidate mixes, a random draw picks one of them, and the percentages of a
 * station's mix become fractions. Arrivals are passed to the station's agent and also raise its
 * budget.
 */
#include "sim/DevelopPassengers.h"
#include "sim/DevelopStations.h"

#include "platform/PlatRand.h"
#include "sim/DevelopManager.h"
#include "world/StationTable.h"

#include <algorithm>

// Rows are not normalised: row 0 adds up to 95 and row 3 to 103.
const int32_t g_PassengerMixes[kPassengerMixCount][kPassengerMixCount] = {
    {35, 0, 15, 15, 5, 10, 15},
    {0, 35, 25, 15, 5, 5, 15},
    {0, 0, 33, 22, 10, 10, 25},
    {0, 0, 15, 40, 8, 10, 30},
    {0, 0, 15, 20, 30, 20, 15},
    {0, 0, 15, 15, 10, 35, 25},
    {10, 0, 10, 15, 10, 10, 35},
};

const int32_t g_MixChoiceRows[kPassengerMixCount][kMixChoiceCount] = {
    {2, 6, 4, 5, -1},
    {6, 2, 3, 5, 0},
    {3, 5, 6, 0, -1},
    {2, 6, 4, -1, -1},
    {5, 2, 6, -1, -1},
    {6, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1},
};

const int32_t g_WeeklyDivisors[kPassengerMixCount] = {2, 1, 4, 6, 4, 4, 6};

int LargestShareIndex(const float* values, int n)
{
    int best = 0;
    float bestValue = -1.0f;
    for (int i = 0; i < n; ++i) {
        if (values[i] > bestValue) {
            bestValue = values[i];
            best = i;
        }
    }
    return best;
}

int DrawMixForShareIndex(int shareIndex)
{
    constexpr int kDevelopMixDrawLimit = 5;
    constexpr int kDevelopMixStayChance = 60;
    if (shareIndex < 0 || shareIndex >= kPassengerMixCount - 1)
        return PlatRand() % kPassengerMixCount;
    int j = 0;
    // A pass goes on for draws 0 to 60, so 61 times in 100: the loop stops at column 0 in 39% of
    // cases and at column 1 in about 24%.
    while (j < kDevelopMixDrawLimit && PlatRand() % 100 <= kDevelopMixStayChance)
        ++j;
    // Five passes would index past the row, so they count as column 0.
    if (j == kDevelopMixDrawLimit)
        j = 0;
    const int mix = g_MixChoiceRows[shareIndex][j];
    return mix < 0 ? PlatRand() % kPassengerMixCount : mix;
}

void CDevelopManager::GetStationShares(int station, float* out)
{
    for (int i = 0; i < kPassengerMixCount; ++i)
        out[i] = 1.0f / 7.0f;
    if (DevelopStationRecord(station) == nullptr)
        return;
    const int mix = Agents[station].DrawPassengerMix();
    for (int i = 0; i < kPassengerMixCount; ++i)
        out[i] = static_cast<float>(g_PassengerMixes[mix][i]) / 100.0f;
}

void CDevelopManager::AddStationPassengers(int station, const float* profile, int n)
{
    // A station index outside the records is ignored like a free record.
    if (n == 0 || profile == nullptr || DevelopStationRecord(station) == nullptr)
        return;
    CDevelopAgent& agent = Agents[station];
    agent.AddArrivals(profile, n);
    // Added in 64 bits so that a large sum is capped at INT32_MAX instead of overflowing; a
    // negative one becomes 0.
    const int64_t budget = static_cast<int64_t>(agent.Budget) + n;
    agent.Budget = static_cast<int32_t>(std::clamp<int64_t>(budget, 0, INT32_MAX));
}
