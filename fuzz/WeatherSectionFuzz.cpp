// Save section 4, the weather and the night show (core/WeatherSection,
// core/Weather): the section read into the weather, then a running frame's
// accumulator step, the renderer's levels and an hourly pick on it.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "core/WeatherSection.h"
#include "core/Weather.h"

#include <vector>

namespace {

struct WeatherFuzzSaved {
    WeatherState Weather;
    int32_t Temperature;
    NightShowState NightShow;
    GameDateRecord Date;
    GameClockState Clock;
};

} // namespace

DOVRIN_FUZZ_TARGET(WeatherSection)
{
    FuzzSetUp();
    const WeatherFuzzSaved saved{g_Weather, g_DisplayedTemperature, g_NightShow, GameDate, g_GameClock};
    if (LoadWeatherSection(data, size)) {
        GameDate.Month = 12;
        GameDate.Day = 24;
        GameDate.Hour = 12;
        g_GameClock.FrameDelta = 3'600'000;
        UpdateWeatherAccumulators();
        int sum = GetPrecipitationLevel() + GetSnowCoverLevel();
        UpdateWeather();
        UpdateWeatherAccumulators();
        sum += GetPrecipitationLevel() + GetSnowCoverLevel() + g_Weather.Kind;
        std::vector<uint8_t> bytes(kWeatherSectionSize);
        SaveWeatherSection(bytes.data());
        (void)sum;
    }
    g_Weather = saved.Weather;
    g_DisplayedTemperature = saved.Temperature;
    g_NightShow = saved.NightShow;
    GameDate = saved.Date;
    g_GameClock = saved.Clock;
    return 0;
}

DOVRIN_FUZZ_SEEDS(WeatherSection)
{
    (void)context;
    // Written by the section's own writer: a fresh weather, and snow held by
    // hand with a model and a night show.
    const WeatherFuzzSaved saved{g_Weather, g_DisplayedTemperature, g_NightShow, GameDate, g_GameClock};
    std::vector<uint8_t> bytes(kWeatherSectionSize);
    g_Weather = WeatherState{};
    SaveWeatherSection(bytes.data());
    AddSeed("clear.bin", bytes, seeds);
    for (int k = 0; k < kWeatherPlanEntries; ++k)
        g_Weather.Plan[k] = k % kWeatherKindCount;
    g_Weather.Kind = kWeatherSnow;
    g_Weather.SnowCoverMs = 50'000'000;
    g_Weather.CloudMs = kWeatherFullMs;
    g_Weather.TimerMs = kWeatherHandHoldMs;
    SeedTemperatureModelWith(1);
    g_NightShow.WorkingDayFlag = 1;
    g_NightShow.Cell[0] = 150;
    g_NightShow.Cell[1] = 190;
    g_NightShow.Position[0] = 3000.0f;
    SaveWeatherSection(bytes.data());
    AddSeed("snow.bin", bytes, seeds);
    g_Weather = saved.Weather;
    g_DisplayedTemperature = saved.Temperature;
    g_NightShow = saved.NightShow;
    GameDate = saved.Date;
    g_GameClock = saved.Clock;
}
