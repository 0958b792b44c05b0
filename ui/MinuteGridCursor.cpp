/*
 * Keeps the clock time from before a frame's advance and draws the span from it to the present
 * time on a grid of hours and minutes. UpdatePrevClockMark stores the start in g_PrevClockMark,
 * and DrawMinuteGridCursor reads it together with the running clock. Both ends are moved on by one
 * minute before they become pixels. A span within one hour is a single band; a longer one is drawn
 * as the rest of the first row, the whole rows between and the start of the last row.
 */
#include "ui/MinuteGridCursor.h"

#include "core/GameClockState.h"
#include "core/GameWindowIds.h"
#include "ui/GameWindows.h"
#include "ui/UiPrimitives.h"

#include <algorithm>

PrevClockMark g_PrevClockMark;

namespace {

constexpr int64_t kMinuteGridDayMs = 86'400'000;
constexpr int kMinuteGridHeaderHeight = 18;
constexpr int kMinuteGridRowHeight = 16;
constexpr int kMinuteGridColumnWidth = 8;
constexpr int kMinuteGridRowLeft = 2;
constexpr int kMinuteGridRowRight = 481;
constexpr int kMinuteGridMaxRows = 48;
constexpr uint32_t kMinuteGridFillColour = 0x0000FF;
constexpr int kMinuteGridFillAlpha = 10;
constexpr uint32_t kMinuteGridEdgeColour = 0x000044;
// The full-screen event windows during which the mark stands still.
constexpr int kMinuteGridStillWindows[] = {kNoFundsWindow, kAchievementWindow, kTrillionWindow, kAttractWindow,
                                           kRunWindow};

// A time placed on the grid, one minute on from the clock's.
struct MinuteGridTime {
    int Hour;
    int Minute;
    int64_t Day;
};

MinuteGridTime MinuteGridNextMinute(int hour, int minute, int64_t day)
{
    // Clamping before the step keeps the hour within 0..23 and leaves at most one carry: 23:59 on
    // day 5 becomes 0:00 on day 6.
    MinuteGridTime t{std::clamp(hour, 0, 23), std::clamp(minute, 0, 59) + 1, day};
    if (t.Minute == 60) {
        t.Minute = 0;
        if (++t.Hour == 24) {
            // Past midnight the minute belongs to the next day.
            t.Hour = 0;
            ++t.Day;
        }
    }
    return t;
}

} // namespace

void UpdatePrevClockMark()
{
    // Each early return leaves the older mark in place instead of clearing it.
    for (int flag = 0; flag < kPauseFlagCount; ++flag)
        if (g_TimeSpeed.PauseFlags[flag] != 0)
            return;
    for (int window : kMinuteGridStillWindows)
        if (IsGameWindowOpen(window))
            return;
    g_PrevClockMark.Hour = g_GameClock.PrevHour;
    g_PrevClockMark.Minute = g_GameClock.PrevMinute;
    // The day is taken before the advance, to match the previous hour and minute. With Time
    // 86,400,010 and FrameDelta 20 it is 0, while Time alone would give 1.
    g_PrevClockMark.Day = (g_GameClock.Time - g_GameClock.FrameDelta) / kMinuteGridDayMs;
}

void DrawMinuteGridCursor(int top, int left, int divisor)
{
    // Raising the divisor to 1 avoids a division by zero; a divisor of 3 gives alphas 33 and 66.
    const int d = std::max(divisor, 1);
    const int hAlpha = 100 / d, vAlpha = 200 / d;
    const MinuteGridTime prev = MinuteGridNextMinute(g_PrevClockMark.Hour, g_PrevClockMark.Minute, g_PrevClockMark.Day);
    const MinuteGridTime now = MinuteGridNextMinute(GameDate.Hour, GameDate.Minute, g_GameClock.Time / kMinuteGridDayMs);
    const auto rowTop = [&](int hour) { return top + kMinuteGridHeaderHeight + kMinuteGridRowHeight * hour; };
    // With left and top at 0, 2:30 lies at x 241 and y 50.
    const int xp = left + 1 + kMinuteGridColumnWidth * prev.Minute, rp = rowTop(prev.Hour);
    const int xn = left + 1 + kMinuteGridColumnWidth * now.Minute, rn = rowTop(now.Hour);
    const int rowLeft = left + kMinuteGridRowLeft, rowRight = left + kMinuteGridRowRight;
    const int h = kMinuteGridRowHeight;

    // A band from x1 to x2 on the row at y with its two horizontal edges.
    const auto band = [&](int x1, int x2, int y) {
        FillUiRectInt(x1, y, x2, y + h, kMinuteGridFillColour, kMinuteGridFillAlpha);
        DrawUiLine(x1, y, x2, y, hAlpha, kMinuteGridEdgeColour);
        DrawUiLine(x1, y + h, x2, y + h, hAlpha, kMinuteGridEdgeColour);
    };

    // The day is compared as well, because the same hour on another day shares the row but needs
    // the span that runs through midnight.
    if (rp == rn && now.Day == prev.Day) {
        band(xp, xn, rp);
        DrawUiLine(xp, rp, xp, rp + h, vAlpha, kMinuteGridEdgeColour);
        DrawUiLine(xn, rp, xn, rp + h, vAlpha, kMinuteGridEdgeColour);
        return;
    }
    // The rest of the previous minute's row.
    band(xp, rowRight, rp);
    DrawUiLine(xp, rp, xp, rp + h + 1, vAlpha, kMinuteGridEdgeColour);
    // The whole rows between.
    int rows = 0;
    if (now.Day == prev.Day) {
        // From hour 8 to hour 11 this fills rows 9 and 10; neighbouring hours leave nothing to
        // fill.
        for (int hour = (prev.Hour + 1) % 24; hour != now.Hour && rows < kMinuteGridMaxRows; hour = (hour + 1) % 24) {
            band(rowLeft, rowRight, rowTop(hour));
            ++rows;
        }
    } else {
        // Across midnight the rows below the start run down to 23, then those above the end run up
        // to 0: from 22 to 1 that is 23 and 0. Only the fact that the days differ counts, not by
        // how many.
        for (int hour = prev.Hour + 1; hour <= 23 && rows < kMinuteGridMaxRows; ++hour) {
            band(rowLeft, rowRight, rowTop(hour));
            ++rows;
        }
        for (int hour = now.Hour - 1; hour >= 0 && rows < kMinuteGridMaxRows; --hour) {
            band(rowLeft, rowRight, rowTop(hour));
            ++rows;
        }
    }
    // The start of the current minute's row.
    band(rowLeft, xn, rn);
    DrawUiLine(xn, rn, xn, rn + h + 1, vAlpha, kMinuteGridEdgeColour);
}
