/*
 * Produces repeatable visiting orders by swapping entries of index arrays. The shuffles draw from
 * one file-local seed, so each draw changes what later shuffles yield; swapping alone keeps every
 * index present exactly once.
 */
#include "sim/DevelopShuffle.h"

#include <numeric>
#include <utility>

uint16_t g_DevelopVisitOrder[kDevelopVisitCount];
uint16_t g_MapVisitOrder[kMapVisitCount];

namespace {

constexpr uint64_t kDevelopLehmerMultiplier = 69'621;
constexpr uint64_t kDevelopLehmerModulus = 2'147'483'647; // 2^31 - 1
constexpr uint32_t kDevelopLehmerStart = 123'459'876;

uint32_t g_DevelopShuffleSeed = kDevelopLehmerStart;

int ScaleDevelopShuffleValue(uint32_t value, int n)
{
    // floor(value x n / 2^31); value < 2^31, so the result is below n.
    return static_cast<int>((static_cast<uint64_t>(value) * static_cast<uint64_t>(n)) >> 31);
}

} // namespace

uint32_t NextDevelopShuffleValue()
{
    // The product can reach about 2^47, so it needs 64 bits until the modulus brings it back below
    // 2^31.
    g_DevelopShuffleSeed =
        static_cast<uint32_t>(kDevelopLehmerMultiplier * g_DevelopShuffleSeed % kDevelopLehmerModulus);
    return g_DevelopShuffleSeed;
}

uint32_t GetDevelopShuffleSeed()
{
    return g_DevelopShuffleSeed;
}

void SetDevelopShuffleSeed(uint32_t seed)
{
    // Seed 0 would stay 0 in every later step, and ShuffleOrder would then just swap entry 0 with
    // itself.
    g_DevelopShuffleSeed = seed;
}

void ShuffleOrder(uint16_t* order, int n)
{
    if (order == nullptr || n <= 0)
        return;
    const int swaps = 5 * n;
    for (int i = 0; i < swaps; ++i) {
        const int a = ScaleDevelopShuffleValue(NextDevelopShuffleValue(), n);
        const int b = ScaleDevelopShuffleValue(NextDevelopShuffleValue(), n);
        std::swap(order[a], order[b]);
    }
}

void FillDevelopVisitOrders()
{
    std::iota(g_DevelopVisitOrder, g_DevelopVisitOrder + kDevelopVisitCount, uint16_t{0});
    ShuffleOrder(g_DevelopVisitOrder, kDevelopVisitCount);
    // The counter is an int because a uint16_t could never reach 65536 and end the loop.
    for (int i = 0; i < kMapVisitCount; ++i)
        g_MapVisitOrder[i] = static_cast<uint16_t>(i);
    ShuffleOrder(g_MapVisitOrder, kMapVisitCount);
}
