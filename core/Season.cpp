/*
 * Derives the season and its blend weight from a date; the functions without parameters use the
 * current game date.
 */
#include "core/Season.h"

#include "core/GameClockState.h"

#include <algorithm>

int32_t CalcSeasonOfMonth(int32_t month)
{
    switch (month) {
    case 1:
    case 2:
    case 12:
        return 3;
    case 7:
    case 8:
    case 9:
        return 1;
    case 10:
    case 11:
        return 2;
    default:
        return 0; // March to June, and a month outside 1..12
    }
}

int32_t CalcSeason() { return CalcSeasonOfMonth(GameDate.Month); }

int32_t CalcSeasonBlendAt(int32_t month, int32_t day, int32_t hour)
{
    if (month != 2 && month != 6 && month != 9 && month != 11)
        return 0;
    // Day 1, hour 0 gives 0 and day 10, hour 12 gives 456; 1000 is reached on day 21 at hour 20.
    const int64_t blend = (static_cast<int64_t>(day) * 24 + hour) * 2 - 48;
    return static_cast<int32_t>(std::min<int64_t>(blend, 1000));
}

int32_t GetSeasonBlend() { return CalcSeasonBlendAt(GameDate.Month, GameDate.Day, GameDate.Hour); }
