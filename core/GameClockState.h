#pragma once
#include <cstddef>
#include <cstdint>

// The records of the game clock and calendar. The clock's steps (tick,
// minute and hour roll-over, SetGameClock) are in sim/GameClock.h; these are
// the records themselves, which the save data carries (section 2) and which
// hold their start values before any game is set up.

// Game time in milliseconds since 00:00 of day 1 of the month in which the
// clock was last set, with what the clock's tick measures and raises.
// Section 2 carries the first three fields as one 24-byte run.
struct GameClockState {
    int64_t Time;       // the game time; never negative
    int64_t Snapshot;   // its value at the end of the previous tick
    int64_t FrameDelta; // game time that passed in the last tick, never negative
    int64_t PlayTime = 0;   // total game time played (cleared by a new game)
    int64_t RealTimeMs = 0; // sum of the clamped frame times the ticks returned
    int32_t PrevHour = 0;   // hour and minute as they stood when the tick began
    int32_t PrevMinute = 0;
    // Raised by the minute and hour steps of the current minute; all five
    // cleared at the start of every minute step.
    int32_t NewMinute = 0;
    int32_t NewHour = 0;
    int32_t NewDay = 0;
    int32_t NewMonth = 0;
    int32_t NewYear = 0;
    uint32_t LastReading = 0;    // the time source at the previous tick; 0: no tick yet
    uint32_t CurrentReading = 0; // the time source at this tick
    uint32_t RawFrameMs = 0;     // this tick's unclamped frame time
    // Running mean of the raw frame time over blocks of 20 ticks.
    uint32_t MeanSum = 0;
    int32_t MeanCount = 0;
    float MeanFrameMs = 0.0f;
    // When positive, the next tick advances game time by exactly this much.
    int32_t OneShotStep = 0;
};
static_assert(offsetof(GameClockState, PlayTime) == 24, "the first three fields are saved as one block");

// The calendar fields, signed 32-bit each. The clock's minute and second
// are kept here, where section 2 carries them with the date.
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

// The pause flags by their holders.
constexpr int kPauseFlagWindows = 0;       // the windows that stop the game, and the user's stop
constexpr int kPauseFlagMenus = 1;         // the file menu and the pages and windows over the game
constexpr int kPauseFlagStart = 2;         // a game's start, until its start sequence hands over
constexpr int kPauseFlagMessage = 3;       // a message on screen
constexpr int kPauseFlagTrainsFirst = 4;   // the flags 4..8 also halt the trains
constexpr int kPauseFlagDiagram = 5;       // the diagram window
constexpr int kPauseFlagPointWizard = 6;   // the point wizard
constexpr int kPauseFlagStationWizard = 7; // the station wizard
constexpr int kPauseFlagConfirm = 8;       // the confirmation window
constexpr int kPauseFlagTrainsLast = 8;
constexpr int kPauseFlagTextInput = 9;     // the text input window
constexpr int kPauseFlagCount = 10;

// Time speed and pause state.
struct TimeSpeedState {
    int32_t SpeedFactor;   // game milliseconds per real millisecond
    int32_t SpeedSetting;  // 0..90, 10 by default; the factor is setting x 180
    int32_t UserStop;      // the user's stop toggle
    int32_t PauseFlags[kPauseFlagCount]; // any raised flag stops game time
};

// The user's stop toggle is the UserStop word of g_TimeSpeed.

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

// The clamped frame time of the last clock tick, 2..500 ms (0 while the
// clock is frozen); interface timers and the camera run on it.
extern int32_t g_FrameDeltaMs;
// 1 while the title screen's timeline freezes the clock: a tick then
// measures no time at all.
extern int32_t g_ClockFreeze;
