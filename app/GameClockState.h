#pragma once
#include <cstdint>

// The records of the game clock and calendar. The clock's steps (tick,
// minute and hour roll-over, SetGameClock) belong to the world simulation;
// these are the records themselves, which the save data carries (section 2)
// and which hold their start values before any game is set up.

// Game time in milliseconds since 00:00 of day 1 of the start month.
struct GameClockState {
    int64_t Time;       // the game time
    int64_t Snapshot;   // its value at the end of the previous frame
    int64_t FrameDelta; // game time that passed in the last frame
};
static_assert(sizeof(GameClockState) == 24, "saved as one block");

// The calendar fields, signed 32-bit each.
struct GameDateRecord {
    int32_t Year;
    int32_t Month;   // 1..12
    int32_t Day;     // 1..31
    int32_t Hour;    // 0..23
    int32_t Minute;  // 0..59
    int32_t Second;  // 0..59
    int32_t Weekday; // 0 Sunday .. 6 Saturday
    int32_t DayOff;  // 1 on days off
};
static_assert(sizeof(GameDateRecord) == 32, "saved as one block");

// Time speed and pause state.
struct TimeSpeedState {
    int32_t SpeedFactor;   // game milliseconds per real millisecond
    int32_t SpeedSetting;  // 0..90, 10 by default; the factor is setting x 180
    int32_t UserStop;      // the user's stop toggle
    int32_t PauseFlags[10]; // any raised flag stops game time
};

constexpr int32_t kDefaultSpeedSetting = 10;
constexpr int32_t kDefaultSpeedFactor = 1800;

// The clock value of a calendar day and time of the start month.
constexpr int64_t GameClockFromDayTime(int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return ((((static_cast<int64_t>(day) - 1) * 24 + hour) * 60 + minute) * 60 + second) * 1000;
}

// 1 January 2008, 07:00:00 until a game is set up; the clock starts from the
// same fields: 25,200,000 ms.
extern GameDateRecord GameDate;
extern GameClockState g_GameClock;
extern TimeSpeedState g_TimeSpeed;
