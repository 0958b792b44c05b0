#include "platform/PlatClock.h"

#include <atomic>
#include <chrono>
#include <forward_list>
#include <mutex>
#include <thread>

namespace {

// A rate, and where the real and the given clock stood when it was set.
struct ClockRate {
    uint32_t Rate;
    uint64_t RealStart;
    uint64_t Start;
};
// Null: real time. A reader may still hold an earlier record while the
// rate changes, so every record is kept (a program sets its rate once).
std::atomic<const ClockRate*> g_ClockRate{nullptr};
std::mutex g_ClockRateLock;
std::forward_list<ClockRate> g_ClockRates;

uint64_t RealMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t ClockMs(const ClockRate* rate, uint64_t real)
{
    return rate ? rate->Start + (real - rate->RealStart) * rate->Rate : real;
}

} // namespace

uint32_t PlatTimeMs()
{
    return static_cast<uint32_t>(ClockMs(g_ClockRate.load(std::memory_order_acquire), RealMs()));
}

void PlatSleepMs(uint32_t ms)
{
    const ClockRate* rate = g_ClockRate.load(std::memory_order_acquire);
    if (rate && ms > 0)
        ms = (ms + rate->Rate - 1) / rate->Rate;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlatSetClockRate(uint32_t rate)
{
    std::lock_guard<std::mutex> lock(g_ClockRateLock);
    const ClockRate* previous = g_ClockRate.load(std::memory_order_acquire);
    rate = rate > 1 ? rate : 1;
    if (!previous && rate == 1)
        return;
    // The reading goes on from where it stands, whatever the new rate.
    const uint64_t real = RealMs();
    g_ClockRates.push_front(ClockRate{rate, real, ClockMs(previous, real)});
    g_ClockRate.store(&g_ClockRates.front(), std::memory_order_release);
}

uint32_t PlatClockRate()
{
    const ClockRate* rate = g_ClockRate.load(std::memory_order_acquire);
    return rate ? rate->Rate : 1;
}
