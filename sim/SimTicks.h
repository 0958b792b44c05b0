#pragma once
#include "core/SimTickSlots.h"

#include <cstdint>

// The periodic simulation steps the game clock runs when a minute, hour,
// day or year begins. Each returns at once while the benchmark run window
// (59), the title screen (9) or the attract window (57) is open, or while
// pause flag 2 (a pending game command) is 1.
void SimTickMinute();
// Non-zero asks the clock to stop at the current minute.
int32_t SimTickHour();
int32_t SimTickDay();
void SimTickYear();

// Whether the periodic steps stand still (the gate above).
bool AreSimTicksHeld();

// The hour's part of the night show (g_NightShow, core/Weather.h): the
// holiday flag is 1 on days off from 18:00 to 23:59 except 31 December and
// on 1 January from 00:00 to 04:59, the working-day flag on working days
// from 18:00 to 23:59. While a flag is set the show cell must hold the
// large amusement park (kind 35, index 2) of the structure grid, else both
// fall to 0; otherwise the show's position and direction are taken from it.
void UpdateNightShowHour();

// The yearly history: entry 0 the current population, entries 1..29 the
// previous years, newest first; 30 and 31 the charts' maximum and minimum;
// saved whole with the property section.
constexpr int kYearlyValueCount = 62;
extern int64_t g_YearlyValue[kYearlyValueCount];
