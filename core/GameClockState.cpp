#include "core/GameClockState.h"

namespace {
constexpr GameDateRecord kStartDate = {2008, 1, 1, 7, 0, 0, 1, 1};
} // namespace

GameDateRecord GameDate = kStartDate;

// Built before the program's entry point from the calendar fields as they
// stand in the program's data.
GameClockState g_GameClock = {
    GameClockFromDayTime(kStartDate.Day, kStartDate.Hour, kStartDate.Minute, kStartDate.Second), 0, 0};
static_assert(GameClockFromDayTime(1, 7, 0, 0) == 25'200'000);

TimeSpeedState g_TimeSpeed = {kDefaultSpeedFactor, kDefaultSpeedSetting, 0, {}};
int32_t g_FrameDeltaMs = 0;
int32_t g_ClockFreeze = 0;
