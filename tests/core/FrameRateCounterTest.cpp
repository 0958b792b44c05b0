/*
 * Feeds hand-made millisecond times to the frame rate counter and checks the count, whole seconds
 * and integer rate it derives from them. Restart sets the start time and has to come before the
 * ticks it measures.
 */
#include "core/FrameRateCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRateCounterTest, WholeSecondsAndTruncatedRate)
{
    struct Case {
        uint32_t Start;
        uint32_t Frames; // ticks, the last at Start + Elapsed
        uint32_t ElapsedMs;
        uint32_t Seconds;
        int32_t Rate;
    } const cases[] = {
        {1000, 1, 0, 0, 0},              // the first frame
        {1000, 59, 999, 0, 0},           // still the first second
        {1000, 60, 1000, 1, 60},
        {5000, 3594, 59'900, 59, 60},    // 59.9 s count as 59: 3594 / 59 = 60.9
        {5000, 3000, 60'000, 60, 50},
        {0xFFFFF000u, 100, 2500, 2, 50}, // across the wrap of the clock
        {0, 7, 3000, 3, 2},              // 2.33 truncated
    };
    for (const Case& c : cases) {
        CFrameRateCounter counter;
        counter.Restart(c.Start);
        // Spreads the earlier ticks evenly and stops one short, so that the last tick falls
        // exactly on Start + ElapsedMs.
        for (uint32_t i = 1; i < c.Frames; ++i)
            counter.Tick(c.Start + c.ElapsedMs * i / c.Frames);
        counter.Tick(c.Start + c.ElapsedMs);
        EXPECT_EQ(counter.Frames, c.Frames) << c.ElapsedMs;
        EXPECT_EQ(counter.ElapsedSeconds, c.Seconds) << c.ElapsedMs;
        EXPECT_EQ(counter.FramesPerSecond, c.Rate) << c.ElapsedMs;
        EXPECT_EQ(counter.LastTime, c.Start + c.ElapsedMs);
        EXPECT_EQ(counter.StartTime, c.Start);
    }
}

TEST(FrameRateCounterTest, RestartBeginsANewMeasurement)
{
    CFrameRateCounter counter;
    counter.Restart(0);
    // All ticks carry the same time: 300 frames over 10 whole seconds give 30, whatever the
    // spacing.
    for (int i = 0; i < 300; ++i)
        counter.Tick(10'000);
    EXPECT_EQ(counter.FramesPerSecond, 30);

    counter.Restart(20'000);
    EXPECT_EQ(counter.Frames, 0u);
    // Half a second is zero whole seconds, so the rate must read 0, neither dividing by zero nor
    // keeping the earlier 30.
    counter.Tick(20'500);
    EXPECT_EQ(counter.Frames, 1u);
    EXPECT_EQ(counter.ElapsedSeconds, 0u);
    EXPECT_EQ(counter.FramesPerSecond, 0);
}

} // namespace
