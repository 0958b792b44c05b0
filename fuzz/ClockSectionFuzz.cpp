// Save section 2, the date and the clock (sim/GameClockSection): the section
// read into the clock, the calendar and the time speed, then a few clock
// ticks run from it, each stepping the minutes it crosses through the
// calendar and the periodic steps.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "sim/GameClockSection.h"
#include "ui/GameSetup.h"
#include "platform/PlatRand.h"
#include "core/Calendar.h"
#include "sim/GameClock.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"
#include "tests/support/SimClockSnapshot.h"

#include <cstring>
#include <vector>

namespace {

uint32_t g_ClockFuzzNow = 0;
uint32_t ClockFuzzTime() { return g_ClockFuzzNow; }

} // namespace

DOVRIN_FUZZ_TARGET(ClockSection)
{
    FuzzSetUp();
    static SimClockSnapshot saved;
    saved.Take();
    PlatSrand(1);
    if (LoadClockSection(data, size)) {
        // The factor as a load derives it from the setting.
        g_TimeSpeed.SpeedFactor = SpeedFactorForSetting(g_TimeSpeed.SpeedSetting);
        g_ClockFreeze = 0;
        g_GameClock.LastReading = 0;
        SetGameClockTimeSource(ClockFuzzTime);
        g_ClockFuzzNow = 0xFFFFFF00u; // the counter wraps during the ticks
        for (int tick = 0; tick < 3; ++tick) {
            g_FrameDeltaMs = TickGameClock();
            g_ClockFuzzNow += 499;
        }
        SetGameClockTimeSource(nullptr);
        SetGameClock();
        std::vector<uint8_t> again(kClockSectionSize);
        SaveClockSection(again.data());
    }
    saved.Restore();
    return 0;
}

DOVRIN_FUZZ_SEEDS(ClockSection)
{
    (void)context;
    SimClockSnapshot saved;
    saved.Take();
    std::vector<uint8_t> bytes(kClockSectionSize);

    // The start of a new game.
    GameDate = GameDateRecord{2008, 1, 1, 7, 0, 0, 2, 1};
    SetGameClock();
    g_TimeSpeed.SpeedSetting = kDefaultSpeedSetting;
    SaveClockSection(bytes.data());
    AddSeed("new-game.bin", bytes, seeds);

    // The last minute of a leap year at full speed, with stop-timer marks,
    // a pending one-shot step and the calendar following the date.
    GameDate = GameDateRecord{2012, 12, 31, 23, 59, 30, 1, 1};
    SetGameClock();
    g_CalendarView = CalendarView{2013, 1, 1};
    ClearCalendarMarks();
    ToggleCalendarMark(1, 1);
    ToggleCalendarMark(2, 29);
    g_TimeSpeed.SpeedSetting = 90;
    g_GameClock.OneShotStep = 3'600'000;
    g_GameClock.MeanFrameMs = 16.5f;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    SaveClockSection(bytes.data());
    AddSeed("year-end.bin", bytes, seeds);
    saved.Restore();
}
