#include "ui/UiCharts.h"

#include "ui/UiClip.h"

#include "UiSpritesFixture.h"

#include <gtest/gtest.h>

#include <array>

TEST(UiChartsScaleTest, LadderRaisesToTheNextStepWithoutTwoHundredSteps)
{
    struct Case {
        int64_t U;
        int64_t Raised;
    };
    const Case cases[] = {
        {-7, 1},        {0, 1},          {1, 5},           {4, 5},         {5, 10},
        {8, 10},        {10, 20},        {20, 50},         {50, 100},      {99, 100},
        {100, 500},     {200, 500},      {500, 1'000},     {1'000, 5'000}, {2'000, 5'000},
        {20'000, 50'000}, {100'000, 500'000}, {500'000, 1'000'000}, {1'000'000, 5'000'000},
        {999'999'999'999'999, 1'000'000'000'000'000},
        // The top of the ladder and above it stay.
        {1'000'000'000'000'000, 1'000'000'000'000'000}, {5'000'000'000'000'000, 5'000'000'000'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaiseToTrendLadder(c.U), c.Raised) << c.U;
}

TEST(UiChartsScaleTest, ScaleFromRangeFloorAndCap)
{
    struct Case {
        int64_t Minimum, Maximum;
        int PlotHeight;
        int64_t Floor, Cap;
        int64_t Scale;
    };
    const Case cases[] = {
        {-100, 300, 50, 1, 0, 10},      // 8 becomes 10
        {0, 5'000, 50, 1, 0, 500},      // exactly 100 becomes 500
        {0, 50'000, 50, 1, 0, 5'000},   // exactly 1 000 becomes 5 000
        {0, 0, 50, 50, 50, 50},         // the floor raises to 100, the cap brings it back
        {0, 10, 70, 20, 0, 50},         // a floor of 20 is itself raised
        {0, 1'000'000, 70, 100, 100, 100},
        {0, 0, 70, 1, 0, 5},            // nothing to show: u 0 is raised to the floor, then to 5
        // A plot without height has no scale instead of a division by zero.
        {-100, 300, 0, 1, 0, 0},
        {-100, 300, -4, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTrendScale(c.Minimum, c.Maximum, c.PlotHeight, c.Floor, c.Cap), c.Scale)
            << c.Minimum << ".." << c.Maximum << " h " << c.PlotHeight;
}

TEST(UiChartsScaleTest, ZeroLineTruncatesTowardTheBottom)
{
    struct Case {
        int Bottom, PlotHeight;
        int64_t Minimum, Maximum;
        int64_t Zero;
    };
    const Case cases[] = {
        {100, 50, -100, 300, 88},  // -12.5 truncated to -12
        {100, 50, 0, 300, 100},    // no negatives: the zero line is the bottom
        {100, 50, 0, 0, 100},      // an empty range counts as 1
        {100, 50, -100, 0, 50},    // only negatives: the zero line is the top
        {100, 70, -1, 2, 77},      // -23.3 -> -23
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTrendZeroLine(c.Bottom, c.PlotHeight, c.Minimum, c.Maximum), c.Zero)
            << c.Minimum << ".." << c.Maximum;
}

TEST(UiChartsScaleTest, MinAndMaxIncludeZeroAndKeepTheRunningExtremes)
{
    struct Case {
        int64_t Low, High;             // the values put into entries 3 and 7
        int64_t StoredMax, StoredMin;  // entries 30 and 31 before
        int64_t Max, Min;              // the answers (and entries 30 and 31 after)
    };
    const Case cases[] = {
        {-50, 80, 0, 0, 80, -50},       // new extremes are stored
        {-50, 80, 200, -300, 200, -300}, // the running extremes win
        {10, 20, 0, 0, 20, 0},          // all positive: the minimum is 0
        {-20, -10, 0, 0, 0, -20},       // all negative: the maximum is 0
        {-20, -10, -5, 5, 0, -20},      // stored values on the wrong side of 0 are replaced
    };
    for (const Case& c : cases) {
        std::array<int64_t, 32> series{};
        series[3] = c.Low;
        series[7] = c.High;
        series[30] = c.StoredMax;
        series[31] = c.StoredMin;
        EXPECT_EQ(MaxOf30Values(series.data()), c.Max);
        EXPECT_EQ(MinOf30Values(series.data()), c.Min);
        EXPECT_EQ(series[30], c.Max);
        EXPECT_EQ(series[31], c.Min);
    }
    // Entries past 29 other than 30/31 never count.
    std::array<int64_t, 32> series{};
    series[29] = 5;
    EXPECT_EQ(MaxOf30Values(series.data()), 5);
}

// The bars and grid lines on the recording device.
class UiChartsDrawTest : public UiSpritesFixture {
protected:
    int Lines() const
    {
        int n = 0;
        for (const GfxDrawRecord& d : Draws())
            n += d.Call.A == kPrimLineList ? 1 : 0;
        return n;
    }
};

TEST_F(UiChartsDrawTest, AllZeroSeriesDrawsThirtyOnePixelBarsOnTheBottom)
{
    std::array<int64_t, 32> series{};
    // Plot (10, 20) 90 x 50 in a window at (100, 200): bottom 70, slot 3.
    DrawTrendBars(100, 200, 10, 20, 90, 50, 0, 0, 200, 100, -1, 0, 0, 1, 0, series.data(), 255);
    const std::vector<Fill> fills = Fills();
    ASSERT_EQ(fills.size(), 30u);
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i].Argb, 0xFF4B799Eu) << i;
        EXPECT_EQ(fills[i].Top, 270.0f) << i;
        EXPECT_EQ(fills[i].Bottom, 271.0f) << i;  // both corners included
        EXPECT_EQ(fills[i].Left, 110.0f + 3.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(fills[i].Right, 111.0f + 3.0f * static_cast<float>(i)) << i;
    }
    // Zero line at the bottom: 6 grid rows upward (70, 60, .., 20) plus the
    // zero line again from the first pass, each a line and a tick.
    EXPECT_EQ(Lines(), 2 * 7);
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiChartsDrawTest, BarsByValueSignAndSelection)
{
    std::array<int64_t, 32> series{};
    series[0] = 100;   // rightmost bar, selected
    series[1] = -100;  // red, below the zero line
    series[29] = 35;   // leftmost bar
    g_UiDrawOffsetX = 1;
    g_UiDrawOffsetY = 2;
    // Range -100..300 on a 50 px plot: 10 units per pixel, zero line at 88.
    DrawTrendBars(0, 0, 10, 50, 90, 50, 0, 0, 300, 300, 0, -100, 300, 1, 0, series.data(), 200);
    const std::vector<Fill> fills = Fills();
    ASSERT_EQ(fills.size(), 30u);
    const Fill& right = fills[29];
    EXPECT_EQ(right.Argb, 0xC84B799Eu);  // the selected bar keeps the full alpha
    EXPECT_EQ(right.Top, 88.0f + 2.0f - 10.0f);
    EXPECT_EQ(right.Bottom, 91.0f);
    // The origin and draw offset are inside the truncation: 1 + 10 + 29 x 3.
    EXPECT_EQ(right.Left, 98.0f);
    EXPECT_EQ(right.Right, 99.0f);
    const Fill& negative = fills[28];
    EXPECT_EQ(negative.Argb, 0x78C11D1Du);  // 200 x 6 / 10 = 120
    EXPECT_EQ(negative.Top, 90.0f);
    EXPECT_EQ(negative.Bottom, 101.0f);
    EXPECT_EQ(fills[0].Top, 90.0f - 3.0f);  // 35 / 10 = 3
    EXPECT_EQ(fills[0].Argb, 0x784B799Eu);
}

TEST_F(UiChartsDrawTest, NoPlotHeightDrawsNothingAndLeavesTheClipStackAlone)
{
    std::array<int64_t, 32> series{};
    series[0] = 5;
    DrawTrendBars(0, 0, 10, 10, 90, 0, 0, 0, 100, 0, -1, -100, 300, 1, 0, series.data(), 255);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(GetClipDepth(), 0);
    // An automatic chart too small for a plot still draws its frame only.
    DrawTrendChartAuto(kFileMenuWindow, 0, 200, 10, 1, 0, series.data(), 0, 255);
    for (const Fill& f : Fills())
        EXPECT_NE(f.Argb & 0xFFFFFFu, 0x4B799Eu);
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiChartsDrawTest, GridOfAZeroLineFarAboveThePlotIsBounded)
{
    // A caller's range far from the values puts the zero line millions of
    // pixels off the plot: only the visible grid lines are drawn.
    std::array<int64_t, 32> series{};
    DrawTrendBars(0, 0, 10, 10, 90, 70, 10, 5, 100, 80, -1, 1'000'000'000, 1'000'000'001, 1, 0, series.data(),
                  255);
    EXPECT_EQ(Lines(), 2 * 8);  // 80, 70, .., 10
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiChartsDrawTest, AutomaticChartUpdatesTheRunningExtremes)
{
    std::array<int64_t, 32> series{};
    series[4] = -700;
    series[9] = 900;
    DrawTrendChartAuto(kFileMenuWindow, 0, 330, 80, 1, 0, series.data(), 0, 255);
    EXPECT_EQ(series[30], 900);
    EXPECT_EQ(series[31], -700);
    EXPECT_EQ(GetClipDepth(), 0);
}
