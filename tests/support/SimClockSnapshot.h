#pragma once
// A copy of everything the clock's tick, its minute steps and save section 2
// write: the clock, the date and the time speed, the frame time and the
// freeze, the calendar's view and marks, the diagram wizard word, the
// weather and the night show, the yearly values and the crane flag. Tests
// and fuzz targets take one before they drive the clock and restore it
// afterwards.
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "core/Calendar.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"

#include <cstring>

struct SimClockSnapshot {
    GameClockState Clock{};
    GameDateRecord Date{};
    TimeSpeedState Speed{};
    int32_t FrameDeltaMs = 0;
    int32_t Freeze = 0;
    CalendarView View{};
    int32_t Follow = 0;
    CalendarMark Marks[kCalendarMarkCount]{};
    int32_t Wizard = 0;
    WeatherState Weather{};
    NightShowState Show{};
    int64_t Yearly[kYearlyValueCount]{};
    int32_t Crane = 0;

    void Take()
    {
        Clock = g_GameClock;
        Date = GameDate;
        Speed = g_TimeSpeed;
        FrameDeltaMs = g_FrameDeltaMs;
        Freeze = g_ClockFreeze;
        View = g_CalendarView;
        Follow = g_CalendarViewFollow;
        std::memcpy(Marks, g_CalendarMarks, sizeof(Marks));
        Wizard = g_DiagramWizardActive;
        Weather = g_Weather;
        Show = g_NightShow;
        std::memcpy(Yearly, g_YearlyValue, sizeof(Yearly));
        Crane = g_CraneWorking;
    }
    void Restore() const
    {
        g_GameClock = Clock;
        GameDate = Date;
        g_TimeSpeed = Speed;
        g_FrameDeltaMs = FrameDeltaMs;
        g_ClockFreeze = Freeze;
        g_CalendarView = View;
        g_CalendarViewFollow = Follow;
        std::memcpy(g_CalendarMarks, Marks, sizeof(Marks));
        g_DiagramWizardActive = Wizard;
        g_Weather = Weather;
        g_NightShow = Show;
        std::memcpy(g_YearlyValue, Yearly, sizeof(Yearly));
        g_CraneWorking = Crane;
    }
};
