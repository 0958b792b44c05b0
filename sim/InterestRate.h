#pragma once
#include <cstdint>

// The bank's interest rate in hundredths of a percent a year (1..999) and
// its history (entry 0 today). Section 6 carries the history block.
constexpr int32_t kLowestInterestRate = 1;
constexpr int32_t kHighestInterestRate = 999;
constexpr int kInterestHistoryBlock = 62; // the 496-byte block: entries 0..29 used
struct InterestRateState {
    int32_t Current = 500;
    int64_t History[kInterestHistoryBlock] = {};
};
extern InterestRateState g_InterestRate;

void UpdateInterestRate();
void SetCurrentInterestRate(int64_t rate);
// A new game's history: 30 draws of rand() % 100 + 550.
void FillInterestHistory();
