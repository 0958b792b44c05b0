#pragma once
#include <cstdint>

// The weather: an hourly pick of one of four kinds from a wandering
// temperature model and a per-date table, a 24-hour plan of picks (the
// weather that holds is the pick made eight hours earlier), and four
// accumulators that turn the weather of the last game hours into the sky's
// darkening and the snow cover.

enum WeatherKind : int32_t {
    kWeatherClear = 0,
    kWeatherCloudy = 1,
    kWeatherRain = 2,
    kWeatherSnow = 3,
};
constexpr int32_t kWeatherKindCount = 4;
constexpr int kWeatherPlanEntries = 24;
// The plan entry that holds the current weather.
constexpr int kWeatherCurrentPlanEntry = 8;
// A full accumulator: one game day of milliseconds.
constexpr int64_t kWeatherFullMs = 86'400'000;
// How long a kind set by hand holds.
constexpr int64_t kWeatherHandHoldMs = 86'400'000;
// The per-date tables: three entries a month (days 1..11, 12..22, 23..31)
// and the end point for late December.
constexpr int kWeatherDateEntries = 37;

struct WeatherState {
    int32_t NewestPick;   // plan[0] when the current kind was last taken
    int64_t SnowCoverMs;  // grows while it snows, melts by day
    int64_t CloudMs;      // grows while cloudy
    int64_t SnowFallMs;   // grows while it snows
    int64_t RainMs;       // grows while it rains
    int64_t TimerMs;      // while positive the current kind holds
    int32_t Kind;         // 0..3
    int32_t PlanFlag;     // 1 after a new game or a kind set by hand
    int32_t WeatherBase;  // the date's weather base of the last pick
    int32_t PhaseOffset;  // 24..43
    int32_t PeriodA;      // 96..119 game hours
    int32_t PeriodB;      // 168..239
    int32_t PeriodC;      // 480..879
    int32_t Deviation;    // about -100..100
    int32_t Plan[kWeatherPlanEntries]; // entry 0 the newest pick
};

extern WeatherState g_Weather;
// The temperature shown to the player, in degrees; written at every pick.
extern int32_t g_DisplayedTemperature;

extern const float kWeatherBaseTable[kWeatherDateEntries];
extern const float kTemperatureBaseTable[kWeatherDateEntries];

// The night show: where the fireworks of the large amusement park go up and
// whether they run tonight. Kept with the weather in save section 4.
struct NightShowState {
    int32_t WorkingDayFlag;
    int32_t HolidayFlag;
    int32_t ReservedFlag;     // 0
    int32_t Cell[3];          // x, y, level of the show
    int32_t Candidate[3];     // the property pass's best cell so far
    float Position[3];        // x x 20, y x -20, level x 20
    int32_t Direction;
};
static_assert(sizeof(NightShowState) == 52, "saved as one block");
extern NightShowState g_NightShow;

// The index of date (month, day) into the per-date tables: 3 x (month - 1)
// + (day - 1) / 11, for months 1..12 and days 1..31.
int WeatherDateIndex(int32_t month, int32_t day);

// The levels the renderer reads, 0..1000. Reading never changes the
// accumulators.
int32_t GetSnowCoverLevel();
int32_t GetPrecipitationLevel();

// Once per running frame (the frame's game time g_GameClock.FrameDelta) and
// once when the weather is set by hand.
void UpdateWeatherAccumulators();
// At minute 35 of every game hour: the temperature model moves on and,
// unless a kind set by hand holds, the plan takes a new pick.
void UpdateWeather();

// Seeds the random sequence with the clock's real-time counter and draws a
// new temperature model.
void SeedTemperatureModel();
void SeedTemperatureModelWith(uint32_t seed);
// Moves the temperature deviation on to game time `gameTime`.
void CalcTemperature(int64_t gameTime);
// Picks the weather kind for the game date; writes weatherBase and the
// displayed temperature.
int32_t PickWeatherKind();

// A new game: every plan entry is the current kind, no kind set by hand,
// the particles reset the accumulators; the temperature model is seeded.
void ResetWeatherForNewGame();
// The weather set by hand: the plan holds `kind`, the accumulators take it
// at once and it holds for one game day.
void SetWeatherByHand(int32_t kind);

// Whether a save section's weather kind is one of the four kinds.
constexpr bool IsWeatherKind(int32_t kind) { return kind >= 0 && kind < kWeatherKindCount; }
