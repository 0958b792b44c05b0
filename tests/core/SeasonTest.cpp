/*
 * Checks the season of a month and the blend towards the next season, comparing the functions that
 * take a date with those that read the shared GameDate.
 */
#include "WeatherFixture.h"

#include "core/Season.h"

namespace {

using SeasonTest = WeatherFixture;

TEST_F(SeasonTest, SeasonOfEveryMonth)
{
    // Months outside 1..12 fall back to season 0.
    const int32_t expected[14] = {0, 3, 3, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 0}; // months 0..13
    for (int month = 0; month <= 13; ++month) {
        EXPECT_EQ(CalcSeasonOfMonth(month), expected[month]) << month;
        GameDate.Month = month;
        EXPECT_EQ(CalcSeason(), expected[month]) << month;
    }
    EXPECT_EQ(CalcSeasonOfMonth(-1), 0);
}

TEST_F(SeasonTest, BlendRunsOnlyInTheMonthsBeforeAChange)
{
    // The blend grows by 2 per hour from the first of the month and stops at 1000: 6/15 6:00 gives
    // (14 * 24 + 6) * 2 = 684.
    const struct {
        int Month, Day, Hour, Blend;
    } cases[] = {
        {2, 1, 0, 0},     {2, 1, 12, 24},    {2, 11, 0, 480},  {2, 21, 19, 998}, {2, 21, 20, 1000},
        {2, 29, 23, 1000}, {6, 15, 6, 684},  {9, 1, 0, 0},     {11, 30, 23, 1000},
        {1, 31, 23, 0},   {3, 1, 0, 0},      {5, 20, 12, 0},   {7, 1, 0, 0},      {8, 31, 23, 0},
        {10, 15, 12, 0},  {12, 24, 12, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcSeasonBlendAt(c.Month, c.Day, c.Hour), c.Blend) << c.Month << "/" << c.Day << " " << c.Hour;
        SetDate(c.Month, c.Day, c.Hour);
        EXPECT_EQ(GetSeasonBlend(), c.Blend);
    }
}

} // namespace
