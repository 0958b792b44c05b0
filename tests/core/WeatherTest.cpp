#include "WeatherFixture.h"

#include "platform/PlatRand.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"

namespace {

using WeatherTest = WeatherFixture;

constexpr int64_t kHourMs = 3'600'000;

TEST_F(WeatherTest, DateIndexTakesThreeEntriesAMonth)
{
    const struct {
        int Month, Day, Index;
    } cases[] = {{1, 1, 0}, {1, 11, 0}, {1, 12, 1}, {1, 22, 1}, {1, 23, 2}, {1, 31, 2},
                 {6, 17, 16}, {12, 1, 33}, {12, 24, 35}, {12, 31, 35}};
    for (const auto& c : cases)
        EXPECT_EQ(WeatherDateIndex(c.Month, c.Day), c.Index) << c.Month << "/" << c.Day;
}

TEST_F(WeatherTest, PickFollowsTheTablesTheDeviationAndChristmas)
{
    // Expected values worked out from the tables: H interpolates between
    // entries i and i + 1 by r = (day - 1) mod 11, the temperature likewise
    // plus deviation / 14, both truncated toward zero.
    const struct {
        int Month, Day, Hour, Deviation;
        int32_t Kind, Base, Temperature;
    } cases[] = {
        // 24 December: 11:00 follows the tables (s = 60 - 14 = 46: clear);
        // from 12:00 it snows whatever the tables say, all of the 25th too.
        {12, 24, 11, 60, kWeatherClear, -14, -5},
        {12, 24, 12, 60, kWeatherSnow, -14, -5},
        {12, 25, 0, 60, kWeatherSnow, -13, -5},
        {12, 25, 23, 60, kWeatherSnow, -13, -5},
        {12, 26, 0, 60, kWeatherClear, -12, -5},
        {12, 23, 23, 60, kWeatherClear, -15, -6},
        // Cloudy from s = 40 down to s = -5; below it rain or snow.
        {4, 1, 9, 36, kWeatherCloudy, 4, 24},
        {4, 1, 9, 37, kWeatherClear, 4, 24},
        {4, 1, 9, -9, kWeatherCloudy, 4, 22},
        {4, 1, 9, -10, kWeatherRain, 4, 22},
        // Truncation toward zero: -28 exactly, 26.5 -> 26, -20 / 14 -> -1.
        {6, 17, 9, -20, kWeatherRain, -28, 25},
        // Snow only in December and January, and only at or below 0 degrees.
        {1, 1, 9, -140, kWeatherSnow, -5, -18},
        {12, 1, 9, -140, kWeatherSnow, 14, -4},
        {12, 1, 9, -30, kWeatherRain, 14, 4},
        {2, 1, 9, -140, kWeatherRain, 7, -2},
        {11, 1, 9, -300, kWeatherRain, 6, -5},
        {3, 1, 9, -300, kWeatherRain, 6, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Month << "/" << c.Day << " " << c.Hour << ":00 t=" << c.Deviation);
        SetDate(c.Month, c.Day, c.Hour);
        g_Weather.Deviation = c.Deviation;
        EXPECT_EQ(PickWeatherKind(), c.Kind);
        EXPECT_EQ(g_Weather.WeatherBase, c.Base);
        EXPECT_EQ(g_DisplayedTemperature, c.Temperature);
    }
}

TEST_F(WeatherTest, SnowIsPickedOnlyInDecemberAndJanuary)
{
    // A very cold, wet deviation on every day of the year.
    const int monthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= monthLengths[month - 1]; ++day) {
            SetDate(month, day, 9);
            g_Weather.Deviation = -400;
            const int32_t kind = PickWeatherKind();
            if (month == 12 || month == 1)
                EXPECT_EQ(kind, kWeatherSnow) << month << "/" << day;
            else
                EXPECT_EQ(kind, kWeatherRain) << month << "/" << day;
        }
    }
}

TEST_F(WeatherTest, SeedDrawsTheModelFromTheRandomSequence)
{
    // Seed 1 gives 41, 18467, 6334, 26500.
    g_Weather.Deviation = 55;
    SeedTemperatureModelWith(1);
    EXPECT_EQ(g_Weather.Deviation, 0);
    EXPECT_EQ(g_Weather.PhaseOffset, 25);
    EXPECT_EQ(g_Weather.PeriodA, 107);
    EXPECT_EQ(g_Weather.PeriodB, 238);
    EXPECT_EQ(g_Weather.PeriodC, 580);

    // Any seed stays in the ranges.
    for (uint32_t seed : {0u, 2u, 12345u, 0xFFFFFFFFu}) {
        SeedTemperatureModelWith(seed);
        EXPECT_GE(g_Weather.PhaseOffset, 24);
        EXPECT_LE(g_Weather.PhaseOffset, 43);
        EXPECT_GE(g_Weather.PeriodA, 96);
        EXPECT_LE(g_Weather.PeriodA, 119);
        EXPECT_GE(g_Weather.PeriodB, 168);
        EXPECT_LE(g_Weather.PeriodB, 239);
        EXPECT_GE(g_Weather.PeriodC, 480);
        EXPECT_LE(g_Weather.PeriodC, 879);
    }

    // The seed is the clock's real-time counter.
    g_GameClock.RealTimeMs = 1;
    SeedTemperatureModel();
    EXPECT_EQ(g_Weather.PeriodB, 238);
}

TEST_F(WeatherTest, TemperatureFollowsThreeWavesInSinglePrecision)
{
    // h = 24: wave A at a quarter turn (120), B sin(2 pi 24 / 168) x 60 =
    // 46.9 -> 46, C sin(2 pi 24 / 480) x 20 = 6.2 -> 6; (0 + 86) / 5 = 17,
    // then (68 + 86) / 5 = 30.
    g_Weather.PhaseOffset = 24;
    g_Weather.PeriodA = 96;
    g_Weather.PeriodB = 168;
    g_Weather.PeriodC = 480;
    CalcTemperature(0);
    EXPECT_EQ(g_Weather.Deviation, 17);
    CalcTemperature(kHourMs - 1); // still hour 0
    EXPECT_EQ(g_Weather.Deviation, 30);

    // h = 72: A -120, B 26, C 16; (-78 / 2) / 5 = -7.8 -> -7.
    g_Weather.Deviation = 0;
    CalcTemperature(48 * kHourMs);
    EXPECT_EQ(g_Weather.Deviation, -7);

    // A period of 0 draws a new model first instead of dividing by zero.
    for (int zero = 0; zero < 3; ++zero) {
        g_Weather.PeriodA = zero == 0 ? 0 : 100;
        g_Weather.PeriodB = zero == 1 ? 0 : 200;
        g_Weather.PeriodC = zero == 2 ? 0 : 500;
        CalcTemperature(5 * kHourMs);
        EXPECT_NE(g_Weather.PeriodA, 0);
        EXPECT_NE(g_Weather.PeriodB, 0);
        EXPECT_NE(g_Weather.PeriodC, 0);
    }
}

TEST_F(WeatherTest, HourlyUpdateShiftsThePlanUnlessAKindIsHeld)
{
    SetDate(12, 25, 10); // the pick is snow whatever the model says
    g_Weather.PhaseOffset = 24;
    g_Weather.PeriodA = 96;
    g_Weather.PeriodB = 168;
    g_Weather.PeriodC = 480;
    for (int k = 0; k < kWeatherPlanEntries; ++k)
        g_Weather.Plan[k] = k % 3;
    g_GameClock.Time = 0;
    PlatSrand(7);
    UpdateWeather();
    EXPECT_EQ(g_Weather.Plan[0], kWeatherSnow);
    for (int k = 1; k < kWeatherPlanEntries; ++k)
        EXPECT_EQ(g_Weather.Plan[k], (k - 1) % 3) << k;
    EXPECT_EQ(g_Weather.Deviation, 17); // the model moved (hour 24 of the waves)

    // While a kind set by hand holds, the model moves but the plan stays.
    g_Weather.TimerMs = 5;
    WeatherState before = g_Weather;
    UpdateWeather();
    EXPECT_TRUE(std::equal(std::begin(before.Plan), std::end(before.Plan), std::begin(g_Weather.Plan)));
}

// One simulated hour of frames at `hour`.
void RunHour(int hour, int frames = 4)
{
    GameDate.Hour = hour;
    g_GameClock.FrameDelta = kHourMs / frames;
    for (int i = 0; i < frames; ++i)
        UpdateWeatherAccumulators();
}

TEST_F(WeatherTest, AccumulatorsFollowTheCurrentKindOfThePlan)
{
    // The current weather is plan entry 8, not the newest pick.
    FillPlan(kWeatherClear);
    g_Weather.Plan[0] = kWeatherRain;
    g_Weather.Plan[kWeatherCurrentPlanEntry] = kWeatherSnow;
    for (int hour = 0; hour < 10; ++hour)
        RunHour(hour);
    EXPECT_EQ(g_Weather.Kind, kWeatherSnow);
    EXPECT_EQ(g_Weather.NewestPick, kWeatherRain);
    EXPECT_EQ(g_Weather.SnowCoverMs, 10 * kHourMs);
    EXPECT_EQ(g_Weather.SnowFallMs, 10 * kHourMs);
    EXPECT_EQ(g_Weather.CloudMs, 0);
    EXPECT_EQ(g_Weather.RainMs, 0);

    // The snow stops: it melts only from 06:00 to 16:59, at a third of the
    // game time's pace; the fall accumulator shrinks at full pace.
    g_Weather.Plan[kWeatherCurrentPlanEntry] = kWeatherCloudy;
    int64_t cover = g_Weather.SnowCoverMs;
    for (int hour = 0; hour < 24; ++hour) {
        RunHour(hour);
        const bool melts = hour >= 6 && hour <= 16;
        cover -= melts ? kHourMs / 3 : 0;
        EXPECT_EQ(g_Weather.SnowCoverMs, cover) << hour;
    }
    EXPECT_EQ(g_Weather.SnowCoverMs, 10 * kHourMs - 11 * kHourMs / 3);
    EXPECT_EQ(g_Weather.SnowFallMs, 0);
    EXPECT_EQ(g_Weather.CloudMs, kWeatherFullMs); // 24 cloudy hours: full, not more

    // A third of an odd frame time is truncated.
    g_Weather.Plan[kWeatherCurrentPlanEntry] = kWeatherClear;
    GameDate.Hour = 12;
    g_GameClock.FrameDelta = 1000;
    cover = g_Weather.SnowCoverMs;
    UpdateWeatherAccumulators();
    EXPECT_EQ(g_Weather.SnowCoverMs, cover - 333);

    // Two days of snow fill the cover to one day and no further.
    g_Weather.Plan[kWeatherCurrentPlanEntry] = kWeatherSnow;
    for (int hour = 0; hour < 48; ++hour)
        RunHour(hour % 24);
    EXPECT_EQ(g_Weather.SnowCoverMs, kWeatherFullMs);
}

TEST_F(WeatherTest, AHeldKindAndARunningEventSequenceKeepTheKind)
{
    FillPlan(kWeatherRain);
    g_Weather.Kind = kWeatherSnow;
    g_Weather.TimerMs = 2 * kHourMs;
    RunHour(12);
    EXPECT_EQ(g_Weather.Kind, kWeatherSnow);
    EXPECT_EQ(g_Weather.TimerMs, kHourMs);
    RunHour(13);
    EXPECT_EQ(g_Weather.TimerMs, 0);
    EXPECT_EQ(g_Weather.Kind, kWeatherRain);

    // A full-screen event sequence freezes the kind.
    g_GameHooks.IsEventSequenceRunning = [] { return 1; };
    FillPlan(kWeatherCloudy);
    RunHour(14);
    EXPECT_EQ(g_Weather.Kind, kWeatherRain);
    EXPECT_EQ(g_Weather.NewestPick, kWeatherRain);
    g_GameHooks.IsEventSequenceRunning = [] { return 0; };
    RunHour(15);
    EXPECT_EQ(g_Weather.Kind, kWeatherCloudy);
}

TEST_F(WeatherTest, PrecipitationLevelFromTheAccumulatorsAndOptions)
{
    const struct {
        bool Effects, Rain, Snow;
        int64_t Cloud, SnowFall, RainMs;
        int32_t Level;
    } cases[] = {
        {true, true, true, 0, 0, 0, 0},
        {true, true, true, 21'600 * 1000, 0, 0, 500},   // full cloud darkens half
        {true, true, true, 21'600 * 2000, 0, 0, 500},   // read through a clamp at 1000
        {true, true, true, 21'600 * 400, 21'600 * 300, 21'600 * 100, 600},
        {true, true, true, 21'600 * 1000, 21'600 * 1000, 21'600 * 1000, 1000},
        {true, false, true, 21'600 * 400, 21'600 * 300, 21'600 * 100, 500},
        {true, true, false, 21'600 * 400, 21'600 * 300, 21'600 * 100, 300},
        {false, true, true, 21'600 * 1000, 21'600 * 1000, 21'600 * 1000, 0},
        {true, true, true, 21'599, 21'599, 21'599, 0},
    };
    for (const auto& c : cases) {
        SetWeatherOptions(c.Effects, c.Rain, c.Snow);
        g_Weather.CloudMs = c.Cloud;
        g_Weather.SnowFallMs = c.SnowFall;
        g_Weather.RainMs = c.RainMs;
        EXPECT_EQ(GetPrecipitationLevel(), c.Level) << c.Cloud << " " << c.SnowFall << " " << c.RainMs;
    }

    // While the benchmark run (window 59) is open: 500, whatever the
    // options and the weather.
    CopyWindowDefaults();
    g_GameWindows[kRunWindow].open = 1;
    for (bool effects : {false, true}) {
        SetWeatherOptions(effects, true, true);
        for (int64_t cloud : {int64_t{0}, kWeatherFullMs}) {
            g_Weather.CloudMs = cloud;
            EXPECT_EQ(GetPrecipitationLevel(), 500);
        }
    }
    g_GameWindows[kRunWindow].open = 0;
    g_GameWindows[kAttractWindow].open = 1;
    EXPECT_EQ(GetPrecipitationLevel(), 500); // cloud full: its half
    g_Weather.CloudMs = 0;
    EXPECT_EQ(GetPrecipitationLevel(), 0);
    CopyWindowDefaults();
}

TEST_F(WeatherTest, SnowCoverShowsOnlyOnceHalfFull)
{
    const struct {
        bool Effects, Snow;
        int64_t Cover;
        int32_t Level;
    } cases[] = {
        {true, true, 0, 0},
        {true, true, 43'200 * 500, 0},
        {true, true, 43'200 * 501, 2},
        {true, true, 43'200 * 625, 250},
        {true, true, 43'200 * 1000, 1000},
        {true, true, kWeatherFullMs, 1000},
        {false, true, kWeatherFullMs, 0},
        {true, false, kWeatherFullMs, 0},
    };
    for (const auto& c : cases) {
        SetWeatherOptions(c.Effects, true, c.Snow);
        g_Weather.SnowCoverMs = c.Cover;
        EXPECT_EQ(GetSnowCoverLevel(), c.Level) << c.Cover;
    }
}

TEST_F(WeatherTest, ReadingTheLevelsNeverChangesTheWeather)
{
    // The accumulators above the levels' clamps, with the effects off and
    // on: reads leave every field as it was.
    g_Weather.CloudMs = kWeatherFullMs;
    g_Weather.SnowFallMs = kWeatherFullMs - 1;
    g_Weather.RainMs = kWeatherFullMs - 2;
    g_Weather.SnowCoverMs = kWeatherFullMs - 3;
    const WeatherState before = g_Weather;
    for (bool effects : {false, true}) {
        SetWeatherOptions(effects, true, true);
        for (int i = 0; i < 100; ++i) {
            GetPrecipitationLevel();
            GetSnowCoverLevel();
        }
        EXPECT_EQ(g_Weather.CloudMs, before.CloudMs);
        EXPECT_EQ(g_Weather.SnowFallMs, before.SnowFallMs);
        EXPECT_EQ(g_Weather.RainMs, before.RainMs);
        EXPECT_EQ(g_Weather.SnowCoverMs, before.SnowCoverMs);
        EXPECT_EQ(g_Weather.TimerMs, before.TimerMs);
        EXPECT_EQ(g_Weather.Kind, before.Kind);
    }
    // With the effects switched off the accumulators still run.
    SetWeatherOptions(false, false, false);
    FillPlan(kWeatherSnow);
    g_Weather.SnowCoverMs = 0;
    RunHour(3);
    EXPECT_EQ(g_Weather.SnowCoverMs, kHourMs);
    EXPECT_EQ(GetSnowCoverLevel(), 0);
}

TEST_F(WeatherTest, NewGameAndHandSetWeather)
{
    g_Weather.Kind = kWeatherRain;
    g_Weather.TimerMs = 1234;
    ResetWeatherForNewGame();
    for (int32_t kind : g_Weather.Plan)
        EXPECT_EQ(kind, kWeatherRain);
    EXPECT_EQ(g_Weather.TimerMs, 0);
    EXPECT_EQ(g_Weather.PlanFlag, 1);

    // Set by hand: the kind is taken at once and held for a game day, while
    // the hourly update leaves the plan alone.
    g_Weather.PlanFlag = 0;
    g_GameClock.FrameDelta = 0;
    SetWeatherByHand(kWeatherSnow);
    EXPECT_EQ(g_Weather.Kind, kWeatherSnow);
    EXPECT_EQ(g_Weather.NewestPick, kWeatherSnow);
    EXPECT_EQ(g_Weather.PlanFlag, 1);
    EXPECT_EQ(g_Weather.TimerMs, kWeatherHandHoldMs);
    g_Weather.Plan[kWeatherCurrentPlanEntry] = kWeatherClear;
    RunHour(10);
    EXPECT_EQ(g_Weather.Kind, kWeatherSnow);
    SetDate(7, 1, 10);
    UpdateWeather();
    EXPECT_EQ(g_Weather.Plan[0], kWeatherSnow);
}

TEST_F(WeatherTest, AccumulatorsFromADamagedFileStayInRange)
{
    // Values a section may carry: the step holds them at the limits instead
    // of overflowing, and clamps them into 0..one day.
    const int64_t extremes[] = {INT64_MIN, -1, kWeatherFullMs + 1, INT64_MAX};
    for (int64_t value : extremes) {
        for (int32_t kind : {kWeatherClear, kWeatherCloudy, kWeatherRain, kWeatherSnow}) {
            FillPlan(kind);
            g_Weather.CloudMs = g_Weather.SnowFallMs = g_Weather.RainMs = g_Weather.SnowCoverMs = value;
            g_Weather.TimerMs = value;
            RunHour(12, 1);
            for (int64_t accumulator : {g_Weather.CloudMs, g_Weather.SnowFallMs, g_Weather.RainMs, g_Weather.SnowCoverMs}) {
                EXPECT_GE(accumulator, 0) << value << " " << kind;
                EXPECT_LE(accumulator, kWeatherFullMs) << value << " " << kind;
            }
            EXPECT_GE(g_Weather.TimerMs, 0);
        }
    }
}

} // namespace
