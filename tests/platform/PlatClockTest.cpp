#include "platform/PlatClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The clock's rate is the process's: each test puts real time back.
class PlatClockRateTest : public ::testing::Test {
protected:
    void TearDown() override { PlatSetClockRate(1); }
};

uint32_t WholeMs(steady_clock::duration d)
{
    return static_cast<uint32_t>(std::chrono::duration_cast<milliseconds>(d).count());
}

// Each rate in turn: the reading goes on from where it stood when the rate
// changed, then advances that many milliseconds for each real one. The
// bounds come from the real clock read around the readings, so a slow
// machine only widens them.
TEST_F(PlatClockRateTest, TheClockRunsItsRateTimesRealTimeFromWhereItStood)
{
    uint32_t previous = PlatClockRate();
    for (const uint32_t rate : {3u, 1u, 5u, 2u}) {
        SCOPED_TRACE(rate);
        const auto changing = steady_clock::now();
        const uint32_t before = PlatTimeMs();
        PlatSetClockRate(rate);
        const uint32_t start = PlatTimeMs();
        const auto changed = steady_clock::now();
        EXPECT_EQ(PlatClockRate(), rate);
        EXPECT_GE(static_cast<int32_t>(start - before), 0) << "the reading went back";
        EXPECT_LE(start - before, std::max(previous, rate) * (WholeMs(changed - changing) + 1))
            << "the reading jumped";

        std::this_thread::sleep_for(milliseconds(40));
        const uint32_t after = PlatTimeMs();
        const auto ended = steady_clock::now();
        EXPECT_GE(after - start, rate * 39);
        EXPECT_LE(after - start, rate * (WholeMs(ended - changing) + 1));
        previous = rate;
    }
}

TEST_F(PlatClockRateTest, RatesBelowOneAreRealTime)
{
    PlatSetClockRate(4);
    PlatSetClockRate(0);
    EXPECT_EQ(PlatClockRate(), 1u);
}

// A sleep at a faster rate lets the clock pass at least what was asked for,
// in its own time.
TEST_F(PlatClockRateTest, ASleepLastsItsLengthOnTheClock)
{
    for (const uint32_t rate : {1u, 4u}) {
        SCOPED_TRACE(rate);
        PlatSetClockRate(rate);
        for (const uint32_t ms : {1u, 30u, 121u}) {
            const uint32_t before = PlatTimeMs();
            PlatSleepMs(ms);
            // The readings are whole real milliseconds times the rate.
            EXPECT_GE(PlatTimeMs() - before + rate, ms) << ms << " ms";
        }
    }
}

} // namespace
