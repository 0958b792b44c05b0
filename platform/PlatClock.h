#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, as a 32-bit count that wraps about
// every 49.7 days. Differences of two readings taken in unsigned arithmetic
// stay right across the wrap.
uint32_t PlatTimeMs();

// Sleeps the calling thread.
void PlatSleepMs(uint32_t ms);
