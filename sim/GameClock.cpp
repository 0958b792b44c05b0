#include "core/GameClockState.h"
#include "sim/GameClock.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameWindowIds.h"
#include "platform/PlatClock.h"
#include "core/Calendar.h"
#include "sim/SimTicks.h"

namespace {

GameClockTimeSource g_ClockTimeSource = PlatTimeMs;

constexpr int kMeanBlockTicks = 20;
constexpr int kStockDividendMonth = 6;

// Pause flags 1..8 stop time when they are 1; flag 9 only while the title
// screen is closed. Flag 0 is tested by the caller as non-zero.
bool ClockWindowPauseActive()
{
    for (int flag = 1; flag < kPauseFlagTextInput; ++flag)
        if (g_TimeSpeed.PauseFlags[flag] == 1)
            return true;
    return g_TimeSpeed.PauseFlags[kPauseFlagTextInput] == 1 && !WindowOpenViaHook(kTitleWindow);
}

// Floor division by a minute; game time is never negative, but the sum of
// a time and a delta is taken as it comes.
int64_t ClockMinuteFloor(int64_t ms)
{
    int64_t q = ms / kGameMinuteMs;
    if (ms % kGameMinuteMs < 0)
        --q;
    return q * kGameMinuteMs;
}

} // namespace

void SetGameClockTimeSource(GameClockTimeSource source)
{
    g_ClockTimeSource = source ? source : PlatTimeMs;
}

int32_t TickGameClock()
{
    GameClockState& c = g_GameClock;
    c.PrevHour = GameDate.Hour;
    c.PrevMinute = GameDate.Minute;

    c.CurrentReading = g_ClockTimeSource();
    if (c.LastReading == 0) {
        c.RawFrameMs = 0;
        c.Snapshot = c.Time;
    } else {
        // Unsigned: a wrap of the 32-bit counter still gives the small
        // difference.
        c.RawFrameMs = c.CurrentReading - c.LastReading;
    }

    c.MeanSum += c.RawFrameMs;
    if (++c.MeanCount >= kMeanBlockTicks) {
        c.MeanFrameMs = static_cast<float>(static_cast<double>(c.MeanSum) / kMeanBlockTicks);
        c.MeanSum = 0;
        c.MeanCount = 0;
    }

    uint32_t clamped = c.RawFrameMs;
    if (clamped > static_cast<uint32_t>(kMaxClockFrameMs))
        clamped = kMaxClockFrameMs;
    if (clamped < static_cast<uint32_t>(kMinClockFrameMs))
        clamped = kMinClockFrameMs;
    c.LastReading = c.CurrentReading;

    int64_t delta = 0;
    if (g_TimeSpeed.PauseFlags[kPauseFlagWindows] == 0)
        delta = static_cast<int64_t>(static_cast<uint64_t>(clamped) *
                                     static_cast<uint64_t>(static_cast<uint32_t>(g_TimeSpeed.SpeedFactor)));
    if (g_ClockFreeze == 1) {
        delta = 0;
        clamped = 0;
        c.RawFrameMs = 0;
    }
    c.RealTimeMs += clamped;
    if (ClockWindowPauseActive())
        delta = 0;
    if (c.OneShotStep > 0)
        delta = c.OneShotStep;

    // delta is never negative: the clamped frame time times the speed factor
    // taken unsigned, or a one-shot step above 0.
    const int64_t next = ClockMinuteFloor(c.Time + kGameMinuteMs);
    const int64_t last = ClockMinuteFloor(c.Time + delta);
    for (int64_t m = next; m <= last; m += kGameMinuteMs) {
        if (AdvanceGameMinute() != 0) {
            // Stop on this minute; the rest of the frame's time is dropped.
            delta = m - c.Time;
            break;
        }
    }

    c.PlayTime += delta;
    c.Time += delta;
    if (c.Time < 0)
        c.Time = 0;
    c.FrameDelta = c.Time - c.Snapshot;
    if (c.FrameDelta < 0)
        c.FrameDelta = 0;
    c.OneShotStep = 0;
    c.Snapshot = c.Time;
    return static_cast<int32_t>(clamped);
}

int32_t AdvanceGameMinute()
{
    GameClockState& c = g_GameClock;
    int32_t result = 0;
    GameDate.Second = 0;
    c.NewHour = 0;
    c.NewDay = 0;
    c.NewMonth = 0;
    c.NewYear = 0;
    ++GameDate.Minute;
    c.NewMinute = 1;
    if (GameDate.Minute >= 60)
        AdvanceGameHour();

    if (g_CalendarViewFollow == 1) {
        g_CalendarViewFollow = 0;
        g_CalendarView.Year = GameDate.Year;
        g_CalendarView.Month = GameDate.Month;
    }

    if (c.NewYear)
        SimTickYear();
    if (c.NewMonth && !AreSimTicksHeld() && GameDate.Month == kStockDividendMonth && g_SimTickSlots.PayStockDividends)
        g_SimTickSlots.PayStockDividends();
    if (c.NewDay) {
        // The day step still sees yesterday's day-off flag.
        result = SimTickDay();
        GameDate.DayOff = IsDayOff(GameDate.Year, GameDate.Month, GameDate.Day, GameDate.Weekday);
    }
    if (c.NewHour) {
        const int32_t r = SimTickHour();
        if (r != 0)
            result = r;
    }
    SimTickMinute();
    return result;
}

void AdvanceGameHour()
{
    GameClockState& c = g_GameClock;
    GameDateRecord& d = GameDate;
    d.Minute = 0;
    ++d.Hour;
    c.NewHour = 1;
    if (d.Hour >= 24) {
        d.Hour = 0;
        d.Weekday = (d.Weekday + 1) % 7;
        g_CalendarViewFollow = g_CalendarView.Year == d.Year && g_CalendarView.Month == d.Month ? 1 : 0;
        ++d.Day;
        c.NewDay = 1;
    }
    if (d.Day > GetDaysInMonth(d.Year, d.Month)) {
        d.Day = 1;
        ++d.Month;
        c.NewMonth = 1;
    }
    if (d.Month > 12) {
        d.Month = 1;
        ++d.Year;
        c.NewYear = 1;
    }
}

void SetGameClock()
{
    GameDateRecord& d = GameDate;
    g_GameClock.Time = GameClockFromDayTime(d.Day, d.Hour, d.Minute, d.Second);
    g_GameClock.Snapshot = g_GameClock.Time;
    g_GameClock.FrameDelta = 0;
    d.Weekday = WeekdayOf(d.Year, d.Month, d.Day);
    d.DayOff = d.Weekday == 0 || d.Weekday == 6 || GetHolidayType(d.Year, d.Month, d.Day, d.Weekday) != 0 ? 1 : 0;
}

void ResetTimeSpeed()
{
    g_TimeSpeed.SpeedSetting = kDefaultSpeedSetting;
    g_TimeSpeed.SpeedFactor = kDefaultSpeedFactor;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
}
