#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, as a 32-bit count that wraps about
// every 49.7 days. Differences of two readings taken in unsigned arithmetic
// stay right across the wrap.
uint32_t PlatTimeMs();

// Sleeps the calling thread.
void PlatSleepMs(uint32_t ms);

// Development: from now on the clock runs `rate` times as fast as real time
// (1, the default, is real time), and a sleep lasts that much less real
// time, so that a run paced by the clock - the benchmark's flight, a title
// screen's wait - takes its full course in fewer frames. The reading goes on
// from where it stands. Rates below 1 are taken as 1.
void PlatSetClockRate(uint32_t rate);
uint32_t PlatClockRate();
