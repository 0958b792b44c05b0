/*
 * Gives weather tests a known start and keeps their changes to global state from reaching later
 * tests. SetUp copies the globals into private members before it clears some of them, and TearDown
 * copies them back. The static helpers then set the options, the date and the plan that a test
 * needs.
 */
#pragma once
// The weather's records, the date, the clock, the weather options and the
// hooks, put back after each test.
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/NightColors.h"
#include "core/Weather.h"
#include "ui/WindowTableServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

class WeatherFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Weather = g_Weather;
        m_Temperature = g_DisplayedTemperature;
        m_NightShow = g_NightShow;
        m_Date = GameDate;
        m_Clock = g_GameClock;
        m_Hooks = g_GameHooks;
        std::copy(std::begin(g_OptionTable), std::end(g_OptionTable), std::begin(m_Options));
        std::memcpy(m_NightColors, g_NightColors, sizeof(m_NightColors));
        g_Weather = WeatherState{};
        g_DisplayedTemperature = 0;
        g_NightShow = NightShowState{};
        // Emptied before InstallWindowTableServices runs, so that whatever that call puts into the
        // hooks survives.
        g_GameHooks = GameHooks{};
        InstallWindowTableServices();
        // The date, the clock and the night colours are saved but not reset, so a test that
        // depends on them must set them itself.
        SetWeatherOptions(true, true, true);
    }

    void TearDown() override
    {
        g_Weather = m_Weather;
        g_DisplayedTemperature = m_Temperature;
        g_NightShow = m_NightShow;
        GameDate = m_Date;
        g_GameClock = m_Clock;
        g_GameHooks = m_Hooks;
        std::copy(std::begin(m_Options), std::end(m_Options), std::begin(g_OptionTable));
        std::memcpy(g_NightColors, m_NightColors, sizeof(m_NightColors));
    }

    // Options 27 (weather effects), 28 (rain) and 29 (snow).
    static void SetWeatherOptions(bool effects, bool rain, bool snow)
    {
        g_OptionTable[kOptionWeatherEffects].flag = effects ? 1 : 0;
        g_OptionTable[kOptionRain].flag = rain ? 1 : 0;
        g_OptionTable[kOptionSnow].flag = snow ? 1 : 0;
    }

    static void SetDate(int month, int day, int hour)
    {
        // 2008 is a leap year, so 29 February is a valid day for tests that walk through the whole
        // year.
        GameDate.Year = 2008;
        GameDate.Month = month;
        GameDate.Day = day;
        GameDate.Hour = hour;
        GameDate.Minute = 0;
    }

    static void FillPlan(int32_t kind) { std::fill(std::begin(g_Weather.Plan), std::end(g_Weather.Plan), kind); }

private:
    WeatherState m_Weather;
    int32_t m_Temperature = 0;
    NightShowState m_NightShow;
    GameDateRecord m_Date;
    GameClockState m_Clock;
    GameHooks m_Hooks;
    GameOptionEntry m_Options[kGameOptionCount];
    uint8_t m_NightColors[kNightColorBytes];
};
