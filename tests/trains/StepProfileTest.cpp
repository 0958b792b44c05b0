/*
 * Compares tables of whole-number steps between two values with worked results. A profile is made
 * from a linear ramp over the distance, bent by easing passes, and the stages can be run one by
 * one on a shared scratch buffer. Easing rewrites that buffer in place, so a new ramp must be
 * filled before each separate easing.
 */
#include "trains/StepProfiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StepProfileTest, FiveStepProfilesFollowTheWorkedValues)
{
    const struct {
        const char* Name;
        int32_t From, To;
        std::vector<int32_t> Out;
    } cases[] = {
        {"falling", 400, 100, {400, 268, 175, 118, 100}},
        {"rising", 100, 400, {100, 232, 325, 382, 400}},
        {"flat", 250, 250, {250, 250, 250, 250, 250}},
        {"negative values", -100, -400, {-100, -232, -325, -382, -400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<int32_t> out(5, -7);
        BuildSlopeProfile(out.data(), 5, c.From, c.To);
        EXPECT_EQ(out, c.Out);
    }
}

TEST(StepProfileTest, LinearAndEasedStagesOfFiveSteps)
{
    FillLinearSteps(5, 300);
    EXPECT_EQ(std::vector<int32_t>(StepProfileScratch(), StepProfileScratch() + 5),
              (std::vector<int32_t>{0, 75, 150, 225, 300}));
    // A positive pass turns v into v * v / 300, rounded down: 75 gives 18.
    ApplyProfileEasing(5, 1, 300);
    EXPECT_EQ(std::vector<int32_t>(StepProfileScratch(), StepProfileScratch() + 5),
              (std::vector<int32_t>{0, 18, 75, 168, 300}));
    FillLinearSteps(5, 300);
    // A negative pass mirrors it as 300 - (300 - v) * (300 - v) / 300: 75 gives 300 - 168 = 132.
    ApplyProfileEasing(5, -1, 300);
    EXPECT_EQ(std::vector<int32_t>(StepProfileScratch(), StepProfileScratch() + 5),
              (std::vector<int32_t>{0, 132, 225, 282, 300}));
    // Two passes ease twice: 75 -> 18 -> 1.
    FillLinearSteps(5, 300);
    ApplyProfileEasing(5, 2, 300);
    EXPECT_EQ(StepProfileScratch()[1], 1);
    EXPECT_EQ(StepProfileScratch()[3], 168 * 168 / 300);
}

TEST(StepProfileTest, ShortOrOversizedCountsLeaveTheOutputAlone)
{
    for (int n : {-1, 0, 1, 2, kStepProfileMaxSteps + 1}) {
        SCOPED_TRACE(n);
        // Room for one entry more than the largest count tried, so a wrongly accepted count would
        // show as changed values.
        std::vector<int32_t> out(kStepProfileMaxSteps + 2, -7);
        BuildSlopeProfile(out.data(), n, 400, 100);
        EXPECT_EQ(out, std::vector<int32_t>(kStepProfileMaxSteps + 2, -7));
    }
}

TEST(StepProfileTest, FullLengthProfileRunsFromStartToEndAndSlowsDown)
{
    const int32_t t = 2500;
    std::vector<int32_t> out(kStepProfileMaxSteps);
    BuildSlopeProfile(out.data(), kStepProfileMaxSteps, 4 * t, t);
    EXPECT_EQ(out.front(), 4 * t);
    EXPECT_EQ(out.back(), t);
    for (int i = 1; i < kStepProfileMaxSteps; ++i) {
        EXPECT_LE(out[i], out[i - 1]) << i;
        if (i > 1) {
            // Rounding to whole numbers can make a change one larger than the last, hence the + 1.
            EXPECT_LE(out[i - 1] - out[i], out[i - 2] - out[i - 1] + 1) << i; // the changes shrink
        }
    }
    // The same inputs build the same table.
    std::vector<int32_t> again(kStepProfileMaxSteps);
    BuildSlopeProfile(again.data(), kStepProfileMaxSteps, 4 * t, t);
    EXPECT_EQ(out, again);
}

} // namespace
