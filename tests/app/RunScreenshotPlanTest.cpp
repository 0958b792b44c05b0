// The development screenshots follow the run's own clocks: each flight time
// once, in order, only during the flight; the title picture only after a
// flight, once the title screen has stood long enough.
#include "app/RunScreenshotPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

RunScreenshotClocks RunShotStep(int32_t step, int64_t clock)
{
    RunScreenshotClocks c;
    c.RunOpen = true;
    c.MeasuringOpen = true;
    c.RunStep = step;
    c.SequenceClock = clock;
    return c;
}

RunScreenshotClocks RunShotTitle(int64_t titleClock, bool attractOpen = false)
{
    RunScreenshotClocks c;
    c.TitleOpen = true;
    c.MeasuringOpen = attractOpen;
    c.TitleClock = titleClock;
    return c;
}

} // namespace

TEST(RunScreenshotPlanTest, FlightPicturesFollowTheFlightClockAndTheTitleComesAfter)
{
    CRunScreenshotPlan plan("/tmp/run", {20000, 5000, 40000, 5000}, 2500);
    // The black steps before the flight have clocks of their own: no
    // picture, and no title picture before a flight was seen.
    EXPECT_EQ(plan.Due(RunShotStep(3, 9000)), "");
    EXPECT_EQ(plan.Due(RunShotStep(7, 999)), "");
    EXPECT_EQ(plan.Due(RunShotTitle(5000)), "");
    EXPECT_EQ(plan.Due(RunShotStep(8, 4999)), "");
    EXPECT_EQ(plan.Due(RunShotStep(8, 5000)), "/tmp/run-flight-5000.png");
    EXPECT_EQ(plan.Due(RunShotStep(8, 5016)), "") << "each time once";
    // A frame that passes two times takes one now and one next frame.
    EXPECT_EQ(plan.Due(RunShotStep(8, 41000)), "/tmp/run-flight-20000.png");
    EXPECT_EQ(plan.Due(RunShotStep(8, 41016)), "/tmp/run-flight-40000.png");
    EXPECT_FALSE(plan.Done());
    // The title screen after the run, while its timeline settles.
    EXPECT_EQ(plan.Due(RunShotTitle(2499)), "");
    EXPECT_EQ(plan.Due(RunShotTitle(2500)), "/tmp/run-title.png");
    EXPECT_TRUE(plan.Done());
    EXPECT_EQ(plan.Due(RunShotTitle(9000)), "");
}

TEST(RunScreenshotPlanTest, NoTitlePictureWhileAMeasuringWindowIsOpenOrWhenNoneIsAsked)
{
    CRunScreenshotPlan plan("shot", {}, 100);
    EXPECT_EQ(plan.Due(RunShotStep(8, 0)), "");
    EXPECT_EQ(plan.Due(RunShotTitle(500, true)), "");
    EXPECT_EQ(plan.Due(RunShotTitle(500)), "shot-title.png");

    CRunScreenshotPlan flightOnly("shot", {10}, std::nullopt);
    EXPECT_EQ(flightOnly.Due(RunShotStep(8, 10)), "shot-flight-10.png");
    EXPECT_TRUE(flightOnly.Done());
    EXPECT_EQ(flightOnly.Due(RunShotTitle(5000)), "");
}

TEST(RunScreenshotPlanTest, FlightTimesPastTheFlightAreNeverTaken)
{
    CRunScreenshotPlan plan("p", {60000}, std::nullopt);
    for (int64_t t = 0; t <= 47200; t += 400)
        EXPECT_EQ(plan.Due(RunShotStep(8, t)), "");
    // The run has handed over: the step is 0 again.
    EXPECT_EQ(plan.Due(RunShotStep(0, 61000)), "");
    EXPECT_FALSE(plan.Done());
}

TEST(RunScreenshotPlanTest, MillisecondListsAndBaseNames)
{
    struct Case {
        const char* Text;
        bool Valid;
        std::vector<int64_t> Values;
    };
    const Case cases[] = {
        {"5000,20000,40000", true, {5000, 20000, 40000}},
        {" 5000 , 20000 ", true, {5000, 20000}},
        {"0", true, {0}},
        {"", false, {}},
        {"5000,", false, {}},
        {",5000", false, {}},
        {"5s", false, {}},
        {"-100", false, {}},
        {"1e3", false, {}},
        {"99999999999999999999", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMillisecondList(c.Text);
        ASSERT_EQ(parsed.has_value(), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(*parsed, c.Values) << c.Text;
        }
    }
    EXPECT_EQ(ScreenshotBaseName("/work/shots/run.png"), "/work/shots/run");
    EXPECT_EQ(ScreenshotBaseName("run"), "run");
    EXPECT_EQ(ScreenshotBaseName(".png"), ".png");
}
