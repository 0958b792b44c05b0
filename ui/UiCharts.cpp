/*
 * Draws a 30-period history as a bar chart in a framed box, working in two layers: arithmetic on
 * the values (extremes, units per pixel, zero line) and drawing clipped to the box.
 * DrawTrendChartAuto takes the extremes from the series and stores them back there, while
 * DrawTrendChart is given them by its caller. Both go through DrawTrendChartAt, which draws the
 * frame first and the bars over it. Each clipped stretch sets its rectangle before PushClip(1),
 * because the push records the rectangle the device holds at that moment, and ends with
 * PushClip(0).
 */
#include "ui/UiCharts.h"

#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiPartTable.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kChartTitlePart = 626;
constexpr int kChartHeight = 80;
constexpr int kChartTitleSize = 4;
constexpr int kChartGridStep = 10;
constexpr int64_t kChartLadderTop = 1'000'000'000'000'000;

constexpr std::array<int64_t, 32> MakeChartLadder()
{
    std::array<int64_t, 32> ladder{1, 5, 10, 20, 50, 100, 500, 1'000, 5'000, 10'000, 50'000, 100'000};
    int64_t step = 100'000;
    // Each pass fills a pair: entries 12 and 13 get 500,000 and 1,000,000, and the tenth pair ends
    // at 10^15, which the static_assert checks.
    for (size_t i = 12; i < ladder.size(); i += 2) {
        ladder[i] = step * 5;
        ladder[i + 1] = step * 10;
        step *= 10;
    }
    return ladder;
}
constexpr std::array<int64_t, 32> kChartLadder = MakeChartLadder();
static_assert(kChartLadder[31] == kChartLadderTop);

// Only items of 1 and more carry a title, for the frame and the plot alike.
bool ChartHasTitle(int titleItem)
{
    return titleItem >= 1;
}

bool ChartWindowValid(int window)
{
    return window >= 0 && window < kGameWindowCount;
}
// A window outside the table counts as origin 0, so x and y then act as plain interface
// coordinates.
int ChartWindowX(int window)
{
    return ChartWindowValid(window) ? g_GameWindows[window].x : 0;
}
int ChartWindowY(int window)
{
    return ChartWindowValid(window) ? g_GameWindows[window].y : 0;
}

// The first k >= 0 with start + k x step (step > 0) at or past `limit`.
int64_t ChartFirstStepFrom(int64_t start, int64_t limit, int64_t step)
{
    if (start >= limit)
        return 0;
    // Adding step - 1 rounds the division up: start 3, limit 25, step 10 gives 31 / 10 = 3, and 3
    // + 30 = 33 is the first position past 25.
    return (limit - start + step - 1) / step;
}

} // namespace

int64_t MinOf30Values(TrendSeries* series)
{
    int64_t result = 0;
    for (int i = 0; i < kTrendBarCount; ++i)
        result = std::min(result, series[i]);
    // The stored entry only ever moves down here, so a low that has left the 30 periods still
    // counts in the scale.
    if (result < series[kTrendMinEntry]) {
        series[kTrendMinEntry] = result;
        return result;
    }
    return series[kTrendMinEntry];
}

int64_t MaxOf30Values(TrendSeries* series)
{
    int64_t result = 0;
    for (int i = 0; i < kTrendBarCount; ++i)
        result = std::max(result, series[i]);
    if (result > series[kTrendMaxEntry]) {
        series[kTrendMaxEntry] = result;
        return result;
    }
    return series[kTrendMaxEntry];
}

int64_t RaiseToTrendLadder(int64_t u)
{
    if (u >= kChartLadderTop)
        return u;
    // The comparison is strict, so a value already on the ladder moves up one step: 20 becomes 50.
    for (int64_t step : kChartLadder)
        if (step > u)
            return step;
    return u;
}

int64_t ComputeTrendScale(int64_t minimum, int64_t maximum, int plotHeight, int64_t minUnitsPerPixel,
                          int64_t maxUnitsPerPixel)
{
    if (plotHeight <= 0)
        return 0;
    int64_t u = (maximum - minimum) / plotHeight;
    if (u < minUnitsPerPixel)
        u = minUnitsPerPixel;
    // With extremes -200 and 1000 on 70 pixels, 1200 / 70 = 17 becomes 20. The ladder also lifts 0
    // to 1, so a plot with height gets a positive divisor for the bars.
    u = RaiseToTrendLadder(u);
    // The cap comes after the ladder, so the result can be a value that is not a ladder step, and
    // bars may then outgrow the plot.
    if (maxUnitsPerPixel > 0 && u > maxUnitsPerPixel)
        u = maxUnitsPerPixel;
    return u;
}

int64_t ComputeTrendZeroLine(int bottom, int plotHeight, int64_t minimum, int64_t maximum)
{
    int64_t range = maximum - minimum;
    if (range == 0)
        range = 1;
    // A negative minimum lifts the line above the bottom: bottom 75, height 70, extremes -200 and
    // 1000 give 75 - 11 = 64.
    return bottom + static_cast<int64_t>(plotHeight) * minimum / range;
}

void DrawTrendBars(int windowX, int windowY, int plotLeft, int plotTop, int plotWidth, int plotHeight, int clipLeft,
                   int clipTop, int clipExtentX, int clipExtentY, int selection, int64_t minimum, int64_t maximum,
                   int64_t minUnitsPerPixel, int64_t maxUnitsPerPixel, const TrendSeries* series, int alpha)
{
    // A plot without height has no scale (and nothing to show).
    const int64_t u = ComputeTrendScale(minimum, maximum, plotHeight, minUnitsPerPixel, maxUnitsPerPixel);
    if (u <= 0 || !series)
        return;
    // The extents name the last visible column and row; the scissor's right and bottom are
    // exclusive, hence the + 1.
    SetClipRect(windowX + clipLeft, windowY + clipTop, clipExtentX + 1, clipExtentY + 1);
    PushClip(1);

    const int bottom = plotTop + plotHeight;
    const int right = plotLeft + plotWidth;
    const int64_t z = ComputeTrendZeroLine(bottom, plotHeight, minimum, maximum);
    // Grid lines outside the clip are invisible: the passes start at the
    // first line that can show, so a zero line far off the plot costs
    // nothing.
    const int64_t clipBottom = static_cast<int64_t>(clipTop) + clipExtentY;
    auto gridLine = [&](int64_t y) {
        const int gy = windowY + static_cast<int>(y);
        DrawUiLine(windowX + plotLeft - 3, gy, windowX + right - 1, gy, alpha, kTrendGridColour);
        DrawUiLine(windowX + right + 2, gy, windowX + right + 4, gy, alpha, kTrendTickColour);
    };
    if (z <= bottom) {
        for (int64_t y = z + kChartGridStep * ChartFirstStepFrom(z, clipTop, kChartGridStep); y <= bottom;
             y += kChartGridStep)
            gridLine(y);
    }
    if (z >= plotTop) {
        // Negating both positions turns the upward search into the same round-up: it finds the
        // first line at or above the clip's lower edge.
        for (int64_t y = z - kChartGridStep * ChartFirstStepFrom(-z, -clipBottom, kChartGridStep); y >= plotTop;
             y -= kChartGridStep)
            gridLine(y);
    }

    // The slot width stays fractional, so rounding does not add up across the 30 bars.
    const float slot = static_cast<float>(plotWidth) / static_cast<float>(kTrendBarCount);
    const float originX = static_cast<float>(windowX + g_UiDrawOffsetX + plotLeft);
    // Bars end at the clip; a zero line far off the plot stays in range.
    const int64_t clipTopScreen = static_cast<int64_t>(windowY) + g_UiDrawOffsetY + clipTop - 1;
    const int64_t clipBottomScreen = static_cast<int64_t>(windowY) + g_UiDrawOffsetY + clipBottom + 1;
    const int64_t zeroY = windowY + g_UiDrawOffsetY + z;
    for (int i = 0; i < kTrendBarCount; ++i) {
        // The oldest entry, 29, is drawn leftmost and the current period, 0, rightmost.
        const int entry = kTrendBarCount - 1 - i;
        const int64_t v = series[entry];
        // The division drops fractions, so a value smaller than one unit step gets no height. A
        // negative value puts this edge below the zero line. Clamping happens in 64 bits, before
        // the conversion to float.
        const int64_t top = std::clamp(zeroY - v / u, clipTopScreen, clipBottomScreen);
        const int x1 = static_cast<int>(originX + static_cast<float>(i) * slot);
        const int x2 = static_cast<int>(originX + static_cast<float>(i + 1) * slot - 3.0f);
        // A negative selection leaves every bar at full alpha; otherwise the unselected ones drop
        // to 60 percent, 255 becoming 153.
        const int barAlpha = (selection >= 0 && selection != entry) ? alpha * 6 / 10 : alpha;
        FillScreenRect(static_cast<float>(x1), static_cast<float>(top), static_cast<float>(x2),
                       static_cast<float>(std::clamp(zeroY, clipTopScreen, clipBottomScreen)), barAlpha, v >= 0 ? kTrendPositiveColour : kTrendNegativeColour);
    }
    PushClip(0);
}

void DrawChartFrame(int window, int x, int y, int width, int height, int titleItem, int alpha, uint32_t tint)
{
    const bool titled = ChartHasTitle(titleItem);
    if (height < 2 || (titled && height < 21))
        return;
    int cap = 15;
    int rest = 15;
    int middle = height - 30;
    // Too low for two 15-pixel ends, the box is split in half without a middle band: height 21
    // gives 10 and 11.
    if (height < 30) {
        cap = height / 2;
        rest = height - cap;
        middle = 0;
    }
    const int wx = ChartWindowX(window) + x;
    const int wy = ChartWindowY(window) + y;
    const float scaleX = static_cast<float>(width) / 256.0f;
    if (!titled) {
        SetClipRect(wx, wy, width, cap);
        PushClip(1);
        DrawBoxFramePart(window, x, y, alpha, scaleX, 1.0f, tint);
        if (middle > 0) {
            // This replaces the device rectangle without another push, so the one PushClip(0)
            // below balances all three bands.
            SetClipRect(wx, wy + cap, width, middle);
            // The frame part is stretched to reach 16 pixels beyond the box at both ends, which
            // keeps its top and bottom edges out of the middle band.
            DrawBoxFramePart(window, x, y - 16, alpha, scaleX, static_cast<float>(height + 32) / 17.0f, tint);
        }
        SetClipRect(wx, wy + cap + middle, width, rest + 1);
        DrawBoxFramePart(window, x, y + height - 17, alpha, scaleX, 1.0f, tint);
        PushClip(0);
        return;
    }
    // The title plate takes the upper 19 pixels, so the frame starts below it.
    SetClipRect(wx, wy + 19, width, cap);
    PushClip(1);
    DrawWindowPart(kPartBoxFrame, window, x, y + 19, alpha, scaleX, 1.0f);
    if (middle > 0) {
        SetClipRect(wx, wy + cap + 19, width, middle - 19);
        DrawWindowPart(kPartBoxFrame, window, x, y + 10, alpha, scaleX, static_cast<float>(height) / 17.0f);
    }
    SetClipRect(wx, wy + cap + middle, width, rest + 1);
    DrawWindowPart(kPartBoxFrame, window, x, y + height - 17, alpha, scaleX, 1.0f);
    PushClip(0);
    DrawWindowPart(kChartTitlePart, window, x, y, alpha, scaleX, 19.0f / 17.0f);
    const char16_t* title = GetWindowText(window, titleItem);
    if (title && title[0] != 0)
        DrawWindowText(wx + 16, wy + 4, kChartTitleSize, alpha, kTextLightColour, 0, title);
}

namespace {

void DrawTrendChartAt(int window, int x, int y, int width, int height, int selection, int64_t minimum,
                      int64_t maximum, int64_t minUnitsPerPixel, int64_t maxUnitsPerPixel, const TrendSeries* series,
                      int titleItem, int alpha)
{
    DrawChartFrame(window, x, y, width, height, titleItem, alpha, 0xFFFFFF);
    // The side margin grows with the width: 198 gives 6, so the plot starts 12 pixels in and is
    // 172 wide. The clip is 8 wider, which leaves room for the ticks right of the plot, and
    // reaches 5 pixels above and below it.
    const int m = width / 33;
    const bool titled = ChartHasTitle(titleItem);
    const int t = titled ? 18 : 0;
    const int h = titled ? 20 : 0;
    DrawTrendBars(ChartWindowX(window), ChartWindowY(window), x + m + 6, y + t + 5, width - 2 * m - 14,
                  height - h - 10, x + m + 6, y + t, width - 2 * m - 6, height - h, selection, minimum, maximum,
                  minUnitsPerPixel, maxUnitsPerPixel, series, alpha);
}

} // namespace

void DrawTrendChart(int window, int x, int y, int width, int selection, int64_t minimum, int64_t maximum,
                    int64_t minUnitsPerPixel, int64_t maxUnitsPerPixel, const TrendSeries* series, int titleItem,
                    int alpha)
{
    DrawTrendChartAt(window, x, y, width, kChartHeight, selection, minimum, maximum, minUnitsPerPixel,
                     maxUnitsPerPixel, series, titleItem, alpha);
}

void DrawTrendChartAuto(int window, int y, int width, int height, int64_t minUnitsPerPixel,
                        int64_t maxUnitsPerPixel, TrendSeries* series, int titleItem, int alpha)
{
    if (!series)
        return;
    const int64_t minimum = MinOf30Values(series);
    const int64_t maximum = MaxOf30Values(series);
    // Selection 0 keeps the current period at full alpha and dims the others.
    DrawTrendChartAt(window, 0, y, width, height, 0, minimum, maximum, minUnitsPerPixel, maxUnitsPerPixel, series,
                     titleItem, alpha);
}
