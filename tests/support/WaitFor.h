#pragma once
// Waiting in tests for what another thread or process does. The machines
// the tests run on are shared and at times very slow, so a wait ends on
// the awaited state, or when the work stops making progress, never on a
// budget that a busy machine can miss. The only fixed limit ends a wait on
// something that hangs; it lies far beyond the slowest step seen (a map
// load or a frame of a sanitized program on a loaded machine takes seconds).
#include <chrono>
#include <thread>

namespace test_wait {

// A wait on a single step (a thread's start or end, a load, a fade, a
// program's exit) gives up only after this long.
constexpr std::chrono::seconds kHangLimit{300};

// Polls `done` until it answers true or the hang limit passes; true when
// done. `poll` is the pause between two looks.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds poll = std::chrono::milliseconds(5))
{
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return done();
        std::this_thread::sleep_for(poll);
    }
    return true;
}

// Polls `done` for as long as `progress` (a count that grows while the work
// goes on: frames drawn, bytes written) keeps changing; gives up when it
// stood still for `stall`, or at once when `alive` answers false. True when
// done.
template <typename Done, typename Progress, typename Alive>
bool WaitWhileProgressing(Done done, Progress progress, Alive alive, std::chrono::seconds stall,
                          std::chrono::milliseconds poll = std::chrono::milliseconds(100))
{
    auto last = progress();
    auto lastChange = std::chrono::steady_clock::now();
    while (!done()) {
        if (!alive())
            return done();
        const auto now = std::chrono::steady_clock::now();
        const auto current = progress();
        if (current != last) {
            last = current;
            lastChange = now;
        } else if (now - lastChange > stall) {
            return done();
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace test_wait
