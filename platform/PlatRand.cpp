/*
 * Keeps one process-wide generator state and advances it with a compare-and-swap loop, so threads
 * calling at once each take their own step.
 */
#include "platform/PlatRand.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_RandState{1};
}

int PlatRand()
{
    uint32_t state = g_RandState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        // From state 1 the next state is 2745024, which returns 41.
        next = state * 214013u + 2531011u;
    } while (!g_RandState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

void PlatSrand(uint32_t seed)
{
    g_RandState.store(seed, std::memory_order_relaxed);
}
