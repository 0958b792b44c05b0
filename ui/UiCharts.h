#pragma once
// Trend bar charts: a 30-entry history as bars on a zero line, blue above and
// red below, with grey grid lines every 10 pixels, inside a framed box that
// may carry a title plate. The vertical scale is a step of a fixed ladder of
// units per pixel (1, 5, 10, 20, 50, 100, 500, 1 000, 5 000, ...).
#include <cstdint>

// The first 32 entries of a signed 64-bit history: 0..29 are charted (0 the
// current period), 30 and 31 receive the running maximum and minimum.
using TrendSeries = int64_t;
constexpr int kTrendBarCount = 30;
constexpr int kTrendMaxEntry = 30;
constexpr int kTrendMinEntry = 31;

constexpr uint32_t kTrendGridColour = 0xD2D2D2;
constexpr uint32_t kTrendTickColour = 0x9D9D9D;
constexpr uint32_t kTrendPositiveColour = 0x4B799E;
constexpr uint32_t kTrendNegativeColour = 0xC11D1D;

// The smallest of 0 and entries 0..29, kept in entry 31 when it is lower.
int64_t MinOf30Values(TrendSeries* series);
// The largest of 0 and entries 0..29, kept in entry 30 when it is higher.
int64_t MaxOf30Values(TrendSeries* series);

// The scale of a plot: (maximum - minimum) / plot height raised to the floor,
// then to the next ladder step, then brought down to the cap (a cap of 0 or
// less is none). A plot height of 0 or less has no scale: 0.
int64_t ComputeTrendScale(int64_t minimum, int64_t maximum, int plotHeight, int64_t minUnitsPerPixel,
                          int64_t maxUnitsPerPixel);
// The first ladder step above u (1 for u <= 0); u >= 10^15 is kept.
int64_t RaiseToTrendLadder(int64_t u);
// The zero line's y: bottom + plotHeight x minimum / range (range 1 when
// minimum equals maximum).
int64_t ComputeTrendZeroLine(int bottom, int plotHeight, int64_t minimum, int64_t maximum);

void DrawChartFrame(int window, int x, int y, int width, int height, int titleItem, int alpha, uint32_t tint);
void DrawTrendBars(int windowX, int windowY, int plotLeft, int plotTop, int plotWidth, int plotHeight, int clipLeft,
                   int clipTop, int clipExtentX, int clipExtentY, int selection, int64_t minimum, int64_t maximum,
                   int64_t minUnitsPerPixel, int64_t maxUnitsPerPixel, const TrendSeries* series, int alpha);
void DrawTrendChart(int window, int x, int y, int width, int selection, int64_t minimum, int64_t maximum,
                    int64_t minUnitsPerPixel, int64_t maxUnitsPerPixel, const TrendSeries* series, int titleItem,
                    int alpha);
void DrawTrendChartAuto(int window, int y, int width, int height, int64_t minUnitsPerPixel,
                        int64_t maxUnitsPerPixel, TrendSeries* series, int titleItem, int alpha);
