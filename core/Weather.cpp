/*
 * Turns the game clock into weather. UpdateWeather moves a slow temperature deviation on and puts
 * a new pick at the front of the plan; UpdateWeatherAccumulators takes the current kind from entry
 * 8 of that plan and fills or drains the accumulators by the frame's time; the level getters scale
 * these for drawing. All share g_Weather, and while its TimerMs is positive neither update changes
 * the plan or the kind.
 */
#include "core/Weather.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameWindowIds.h"
#include "platform/PlatRand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

WeatherState g_Weather = {};
int32_t g_DisplayedTemperature = 0;
NightShowState g_NightShow = {};

const float kWeatherBaseTable[kWeatherDateEntries] = {
    -5, 4,  6,  7,  8,  7,  6,  4,  5,  4,  6,  5,  4,  3,  6,  2,   -18, -38, -45,
    -22, 20, 24, 20, 15, 2, -3, -9, 5, 1, -1, 6, 0, 7, 14, 10, -15, -5,
};

const float kTemperatureBaseTable[kWeatherDateEntries] = {
    -8, 2,  6,  8,  10, 6,  12, 15, 20, 22, 23, 24, 25, 26, 27, 28, 27, 26, 27,
    28, 31, 32, 33, 29, 28, 27, 25, 22, 20, 18, 16, 14, 10, 6,  1,  -10, -8,
};

namespace {

constexpr int64_t kWeatherMsPerHour = 3'600'000;
// Accumulator milliseconds per level step: the sky darkens fully after six
// game hours, the snow lies fully after twelve.
constexpr int64_t kPrecipitationStepMs = 21'600;
constexpr int64_t kSnowCoverStepMs = 43'200;
constexpr int32_t kWeatherLevelMax = 1000;
constexpr float kWeatherTwoPi = 6.2831854820251465f;

bool WeatherOptionOn(int option) { return GetOptionFlag(option) != 0; }

// The level 0..1000 of an accumulator, read through a local clamp: the
// accumulator itself keeps its value.
int32_t AccumulatorLevel(int64_t accumulator, int64_t stepMs)
{
    const int64_t clamped = std::clamp<int64_t>(accumulator, 0, kWeatherLevelMax * stepMs);
    return static_cast<int32_t>(clamped / stepMs);
}

// a + b, held at the int64 limits: a loaded accumulator may hold any value.
int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which limit
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

void StepAccumulator(int64_t& accumulator, bool grows, int64_t dt)
{
    accumulator = std::clamp<int64_t>(SaturatingAdd(accumulator, grows ? dt : -dt), 0, kWeatherFullMs);
}

int32_t TemperatureWave(int64_t hours, int32_t period, float amplitude)
{
    // The remainder is taken first to keep the number small enough for an exact float; hour 24 of
    // a 96-hour period is a quarter turn, the peak.
    const float phase = static_cast<float>(hours % period) * kWeatherTwoPi / static_cast<float>(period);
    return static_cast<int32_t>(amplitude * std::sin(phase));
}

bool EventSequenceRunning()
{
    return g_GameHooks.IsEventSequenceRunning && g_GameHooks.IsEventSequenceRunning() != 0;
}

} // namespace

int WeatherDateIndex(int32_t month, int32_t day)
{
    // The clock keeps its date valid; a stray one still stays in the tables.
    const int index = 3 * (month - 1) + (day - 1) / 11;
    // Stopping at 35 lets callers read entry i + 1 as well: 31 December gives 33 + 30 / 11 = 35.
    return std::clamp(index, 0, kWeatherDateEntries - 2);
}

int32_t GetSnowCoverLevel()
{
    if (!WeatherOptionOn(kOptionWeatherEffects) || !WeatherOptionOn(kOptionSnow))
        return 0;
    const int32_t v = AccumulatorLevel(g_Weather.SnowCoverMs, kSnowCoverStepMs);
    // The first six hours of snow show nothing, then the level climbs to full at twelve: nine
    // hours give v = 750 and a level of 500.
    return 2 * std::max(v - kWeatherLevelMax / 2, 0);
}

int32_t GetPrecipitationLevel()
{
    if (WindowOpenViaHook(kRunWindow))
        return kWeatherLevelMax / 2;
    if (!WeatherOptionOn(kOptionWeatherEffects))
        return 0;
    const int32_t cloud = AccumulatorLevel(g_Weather.CloudMs, kPrecipitationStepMs);
    const int32_t snow =
        WeatherOptionOn(kOptionSnow) ? AccumulatorLevel(g_Weather.SnowFallMs, kPrecipitationStepMs) : 0;
    const int32_t rain =
        WeatherOptionOn(kOptionRain) ? AccumulatorLevel(g_Weather.RainMs, kPrecipitationStepMs) : 0;
    // Cloud alone darkens by at most 500; snow or rain still draining from an earlier kind adds to
    // it, hence the cap.
    return std::min(cloud / 2 + snow + rain, kWeatherLevelMax);
}

void UpdateWeatherAccumulators()
{
    WeatherState& w = g_Weather;
    const int64_t dt = g_GameClock.FrameDelta;

    w.TimerMs = SaturatingAdd(w.TimerMs, -dt);
    if (w.TimerMs <= 0) {
        w.TimerMs = 0;
        // During an event sequence the kind stays frozen with the timer at 0; the first update
        // after it takes the kind from the plan.
        if (!EventSequenceRunning()) {
            w.NewestPick = w.Plan[0];
            w.Kind = w.Plan[kWeatherCurrentPlanEntry];
        }
    }

    StepAccumulator(w.CloudMs, w.Kind == kWeatherCloudy, dt);
    StepAccumulator(w.SnowFallMs, w.Kind == kWeatherSnow, dt);
    StepAccumulator(w.RainMs, w.Kind == kWeatherRain, dt);

    // Snow melts at a third of the rate it gathers, and only from 6:00 to 16:59; on a night
    // without snowfall the cover stays.
    if (w.Kind == kWeatherSnow)
        w.SnowCoverMs = SaturatingAdd(w.SnowCoverMs, dt);
    else if (GameDate.Hour >= 6 && GameDate.Hour <= 16)
        w.SnowCoverMs = SaturatingAdd(w.SnowCoverMs, -(dt / 3));
    w.SnowCoverMs = std::clamp<int64_t>(w.SnowCoverMs, 0, kWeatherFullMs);
}

void SeedTemperatureModelWith(uint32_t seed)
{
    WeatherState& w = g_Weather;
    PlatSrand(seed);
    w.Deviation = 0;
    w.PhaseOffset = PlatRand() % 20 + 24;
    w.PeriodA = PlatRand() % 24 + 96;
    w.PeriodB = PlatRand() % 72 + 168;
    w.PeriodC = PlatRand() % 400 + 480;
}

void CalcTemperature(int64_t gameTime)
{
    WeatherState& w = g_Weather;
    // A period of 0 (a fresh record or a damaged file) would divide by zero.
    if (w.PeriodA == 0 || w.PeriodB == 0 || w.PeriodC == 0)
        SeedTemperatureModel();
    const int64_t hours = gameTime / kWeatherMsPerHour + w.PhaseOffset;
    const int32_t w1 = TemperatureWave(hours, w.PeriodC, 20.0f);
    const int32_t w2 = TemperatureWave(hours, w.PeriodB, 60.0f);
    const int32_t w3 = TemperatureWave(hours, w.PeriodA, 120.0f);
    const int64_t wave = (static_cast<int64_t>(w1) + w2 + w3) / 2;
    // Each call goes a fifth of the way to the wave: from 50 towards -50 gives (200 - 50) / 5 =
    // 30. The 64-bit product keeps a large loaded deviation from overflowing.
    w.Deviation = static_cast<int32_t>((4 * static_cast<int64_t>(w.Deviation) + wave) / 5);
}

int32_t PickWeatherKind()
{
    WeatherState& w = g_Weather;
    const int32_t month = GameDate.Month;
    const int32_t day = GameDate.Day;
    const int i = WeatherDateIndex(month, day);
    const int r = std::clamp((day - 1) % 11, 0, 10);

    // Blends the table entries on either side of the date by tenths: 6 January has r = 5, so -5
    // and 4 give -0.5, cut to 0.
    const int32_t base = static_cast<int32_t>(kWeatherBaseTable[i] * static_cast<float>(10 - r) / 10.0f +
                                              kWeatherBaseTable[i + 1] * static_cast<float>(r) / 10.0f);
    w.WeatherBase = base;
    g_DisplayedTemperature =
        static_cast<int32_t>(kTemperatureBaseTable[i] * static_cast<float>(10 - r) / 10.0f +
                             kTemperatureBaseTable[i + 1] * static_cast<float>(r) / 10.0f) +
        w.Deviation / 14;

    const int64_t s = static_cast<int64_t>(w.Deviation) + base;
    // Above 40 is clear, -5 to 40 cloudy, below that wet. On 1 January with a deviation of -14, s
    // is -19 and the temperature -8 - 1 = -9, so it snows.
    int32_t kind = s <= 40 ? kWeatherCloudy : kWeatherClear;
    if (s < -5) {
        const bool snowMonth = month == 12 || month == 1;
        kind = snowMonth && g_DisplayedTemperature <= 0 ? kWeatherSnow : kWeatherRain;
    }
    if (month == 12 && ((day == 24 && GameDate.Hour >= 12) || day == 25))
        kind = kWeatherSnow;
    return kind;
}

void UpdateWeather()
{
    WeatherState& w = g_Weather;
    CalcTemperature(g_GameClock.Time);
    if (PlatRand() % 480 == 0)
        w.PeriodA = PlatRand() % 24 + 96;
    if (PlatRand() % 1200 == 0)
        w.PeriodB = PlatRand() % 72 + 168;
    if (PlatRand() % 2400 == 0)
        w.PeriodC = PlatRand() % 400 + 480;
    if (w.TimerMs == 0) {
        // Shifts from the back so that no entry is overwritten before it is copied; a pick needs
        // eight further shifts to become the current kind.
        for (int k = kWeatherPlanEntries - 2; k >= 0; --k)
            w.Plan[k + 1] = w.Plan[k];
        w.Plan[0] = PickWeatherKind();
    }
}

void ResetWeatherForNewGame()
{
    WeatherState& w = g_Weather;
    std::fill(std::begin(w.Plan), std::end(w.Plan), w.Kind);
    w.TimerMs = 0;
    w.PlanFlag = 1;
}

void SetWeatherByHand(int32_t kind)
{
    WeatherState& w = g_Weather;
    std::fill(std::begin(w.Plan), std::end(w.Plan), kind);
    w.PlanFlag = 1;
    w.TimerMs = 0;
    // With the timer at 0 this call takes the new kind from the plan, unless an event sequence
    // runs. Setting the hold first would keep the old kind for the whole day.
    UpdateWeatherAccumulators();
    w.TimerMs = kWeatherHandHoldMs;
}

void SeedTemperatureModel()
{
    // The seed is the low 32 bits of the real-time counter.
    SeedTemperatureModelWith(static_cast<uint32_t>(g_GameClock.RealTimeMs));
}
