// The plan of simulated device losses and the device that takes them at its
// presents.
#include "platform/GfxLossPlan.h"

#include "support/SmallRecordingDevice.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The presents (counted from 1) at which a plan takes the device, until it
// is used up or `presents` have been counted.
std::vector<uint32_t> LossFrames(GfxLossPlan plan, uint32_t presents)
{
    std::vector<uint32_t> frames;
    for (uint32_t present = 1; present <= presents; ++present) {
        const bool due = plan.DueAtNextPresent();
        const bool taken = plan.CountPresent();
        EXPECT_EQ(due, taken) << "present " << present;
        if (taken)
            frames.push_back(present);
    }
    return frames;
}

} // namespace

TEST(GfxLossPlanTest, TakesExactlyItsCountAFewFramesApart)
{
    const std::vector<uint32_t> frames = LossFrames(GfxLossPlan(1000, kGfxLossPlanDefaultSeed), 100000);
    ASSERT_EQ(frames.size(), 1000u);
    uint32_t previous = 0;
    std::vector<uint32_t> gaps(kGfxLossPlanMaxGap + 1, 0);
    for (uint32_t frame : frames) {
        const uint32_t gap = frame - previous;
        ASSERT_GE(gap, 1u);
        ASSERT_LE(gap, kGfxLossPlanMaxGap);
        ++gaps[gap];
        previous = frame;
    }
    // A thousand fit in a measurement's 1,500 to 3,000 frames, and every gap
    // length occurs: the frames are spread, not regular.
    EXPECT_GE(frames.back(), 1500u);
    EXPECT_LE(frames.back(), 2600u);
    for (uint32_t gap = 1; gap <= kGfxLossPlanMaxGap; ++gap)
        EXPECT_GT(gaps[gap], 200u) << "gap " << gap;
}

TEST(GfxLossPlanTest, TheSeedChoosesTheFramesAndRepeatsThem)
{
    const std::vector<uint32_t> first = LossFrames(GfxLossPlan(200, 7), 1000);
    EXPECT_EQ(LossFrames(GfxLossPlan(200, 7), 1000), first);
    EXPECT_NE(LossFrames(GfxLossPlan(200, 8), 1000), first);
    EXPECT_NE(LossFrames(GfxLossPlan(200, 0), 1000), first);
}

TEST(GfxLossPlanTest, EmptyAndUsedUpPlansTakeNothing)
{
    EXPECT_TRUE(LossFrames(GfxLossPlan(), 100).empty());
    GfxLossPlan plan(3, 1);
    EXPECT_EQ(LossFrames(plan, 100).size(), 3u);
    // Counted on: a run longer than the plan loses nothing more.
    for (int i = 0; i < 20; ++i)
        plan.CountPresent();
    EXPECT_EQ(plan.Taken(), 3u);
    EXPECT_TRUE(plan.Done());
    EXPECT_FALSE(plan.DueAtNextPresent());
    EXPECT_FALSE(plan.CountPresent());
}

TEST(GfxLossPlanTest, TheDeviceTakesThePlannedLossesAtItsPresentsAndResetsAfterEach)
{
    SmallRecordingDevice device;
    ASSERT_NE(device.get(), nullptr);
    const GfxLossPlan plan(20, 5);
    const std::vector<uint32_t> expected = LossFrames(plan, 1000);
    device->SetLossPlan(plan);

    std::vector<uint32_t> lost;
    for (uint32_t present = 1; present <= expected.back() + 10; ++present) {
        ASSERT_EQ(device->TestCooperativeLevel(), kGfxOk);
        const bool due = device->PlannedLossDue();
        const GfxResult r = device->Present(nullptr, nullptr);
        EXPECT_EQ(due, r == kGfxErrDeviceLost) << "present " << present;
        if (r != kGfxErrDeviceLost)
            continue;
        lost.push_back(present);
        // Lost until reset; a present while lost shows nothing and counts
        // nothing against the plan.
        EXPECT_EQ(device->TestCooperativeLevel(), kGfxErrDeviceNotReset);
        EXPECT_FALSE(device->PlannedLossDue());
        EXPECT_EQ(device->Present(nullptr, nullptr), kGfxErrDeviceLost);
        GfxPresentParameters pp = device->PresentParameters();
        ASSERT_EQ(device->Reset(&pp), kGfxOk);
    }
    EXPECT_EQ(lost, expected);
    EXPECT_EQ(device->LossPlan().Taken(), 20u);
}

TEST(GfxLossPlanTest, PresentsOfOtherThreadsDoNotCount)
{
    SmallRecordingDevice device;
    ASSERT_NE(device.get(), nullptr);
    device->SetLossPlan(GfxLossPlan(1, 3));
    std::thread other([&] {
        for (int i = 0; i < 10; ++i)
            device->Present(nullptr, nullptr);
    });
    other.join();
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxOk);
    EXPECT_EQ(device->LossPlan().Taken(), 0u);
    // The thread that made the device takes it within the plan's first gap.
    uint32_t presents = 0;
    while (device->TestCooperativeLevel() == kGfxOk && presents < kGfxLossPlanMaxGap) {
        device->Present(nullptr, nullptr);
        ++presents;
    }
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxErrDeviceNotReset);
    EXPECT_EQ(device->LossPlan().Taken(), 1u);
}
