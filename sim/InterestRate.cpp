/*
 * Moves a bank rate by a damped random walk: each update mixes a climate-shifted random draw with
 * the previous rate and puts the result at the front of a 30-entry history.
 */
#include "sim/InterestRate.h"

#include <algorithm>
#include <cstring>

#include "platform/PlatRand.h"
#include "sim/BusinessClimate.h"

InterestRateState g_InterestRate;

namespace {
constexpr int kInterestHistoryEntries = 30;
constexpr int32_t kMinRate = kLowestInterestRate;
constexpr int32_t kMaxRate = kHighestInterestRate;
} // namespace

void UpdateInterestRate()
{
    int64_t* h = g_InterestRate.History;
    // After the shift h[0] still holds the old rate, which is read below as the previous one;
    // entry 29 drops out.
    std::memmove(&h[1], &h[0], sizeof(int64_t) * (kInterestHistoryEntries - 1));
    const int64_t draw = PlatRand() % 190 + 4 * static_cast<int64_t>(g_BusinessClimate.Index) + 400;
    // The history comes from a file: keep the sum in range before it wraps.
    const int64_t previous = std::clamp<int64_t>(h[0], -(int64_t{1} << 56), int64_t{1} << 56);
    // The draw weighs 20% and the previous rate 80%: draw 500 and previous 600 give (1000 + 4800)
    // / 10 = 580.
    const int64_t rate = std::clamp<int64_t>((draw * 2 + 8 * previous) / 10, kMinRate, kMaxRate);
    h[0] = rate;
    g_InterestRate.Current = static_cast<int32_t>(rate);
}

void SetCurrentInterestRate(int64_t rate)
{
    g_InterestRate.Current = static_cast<int32_t>(std::clamp<int64_t>(rate, kMinRate, kMaxRate));
}

void FillInterestHistory()
{
    for (int i = 0; i < kInterestHistoryEntries; ++i)
        g_InterestRate.History[i] = 550 + PlatRand() % 100;
}
