#pragma once
#include "core/GameClockState.h"

#include <cstdint>

// The game clock: turns the measured real time of each frame into game time
// and rolls the calendar (GameDate) minute by minute. The records it keeps
// are those of core/GameClockState.h (g_GameClock, GameDate, g_TimeSpeed,
// g_FrameDeltaMs, g_ClockFreeze).

// The millisecond counter the clock measures frames with: a 32-bit count
// that wraps; differences are taken as unsigned 32-bit values. PlatTimeMs
// unless set; null puts PlatTimeMs back. Tests put a fake in.
using GameClockTimeSource = uint32_t (*)();
void SetGameClockTimeSource(GameClockTimeSource source);

// One tick a frame, from the scene's running pass: measures the frame,
// advances game time by the clamped frame time x the speed factor (nothing
// while paused or frozen) and steps every game minute it crosses. Returns
// the clamped frame time in ms (2..500; 0 while g_ClockFreeze is 1), which
// the scene stores in g_FrameDeltaMs.
int32_t TickGameClock();

// One minute step: rolls the hour, day, month and year as needed and runs
// the year, June dividend, day, hour and minute steps in that order. Returns
// non-zero when the day or hour step asks the clock to stop at this minute.
int32_t AdvanceGameMinute();

// The hour roll-over (day, month, year with it); called by AdvanceGameMinute
// when the minute reaches 60.
void AdvanceGameHour();

// Game time from GameDate's day, hour, minute and second (the snapshot with
// it, frame delta 0); weekday and day-off flag from the date.
void SetGameClock();

// Speed setting 10, factor 1800, pause flag 0 cleared.
void ResetTimeSpeed();

// Limits of the clamped frame time.
constexpr int32_t kMinClockFrameMs = 2;
constexpr int32_t kMaxClockFrameMs = 500;
constexpr int64_t kGameMinuteMs = 60'000;
