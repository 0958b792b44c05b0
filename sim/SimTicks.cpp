/*
 * Drives the periodic simulation work: each tick reads GameDate and calls the subsystems through
 * the pointers in g_SimTickSlots, skipping any that are null. All four ticks first ask
 * AreSimTicksHeld and do nothing while it is true. The minute tick spreads its work over the hour
 * by minute number, while the hour and day ticks also gather a result that can ask the clock to
 * stop. The order of calls within a tick matters, because some steps share the random sequence or
 * fall on the same minute.
 */
#include "sim/SimTicks.h"

#include "Common/SoundManager.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameWindowIds.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "core/Calendar.h"
#include "core/Weather.h"
#include "world/StructMap.h"
#include "sim/EventSlot.h"

int64_t g_YearlyValue[kYearlyValueCount] = {};

namespace {

constexpr int kYearlyHistoryEntries = 30;
constexpr int kMusicWindows[3] = {kNoFundsWindow, kAchievementWindow, kTrillionWindow};
constexpr uint32_t kFirstMonthMusic = 9; // month + 9: 10 for January .. 20 for November

// The messages of the day step (group 2): the year-end stop and the stop
// timer, shown until clicked.
constexpr int kDayStopMessageGroup = 2;
constexpr int kYearEndStopMessage = 8;
constexpr int kStopTimerMessage = 9;

template <typename F, typename... Args>
void CallSimSlot(F* slot, Args... args)
{
    if (slot)
        slot(args...);
}

void PostDayStopMessage(int id)
{
    if (g_GameHooks.PostGameMessage)
        g_GameHooks.PostGameMessage(kDayStopMessageGroup, id, 0);
}

bool AnyMusicWindowOpen()
{
    for (int id : kMusicWindows)
        if (WindowOpenViaHook(id))
            return true;
    return false;
}

// The night show needs the amusement structure of this index at its cell.
constexpr uint8_t kNightShowIndex = 2;

// The show cell of the structure grid when it holds the park, else null
// (a cell off the grid or no grid included).
const StructCell* NightShowParkCell(const NightShowState& show)
{
    const int x = show.Cell[0], y = show.Cell[1], level = show.Cell[2];
    if (!g_pStructMap || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return nullptr;
    // Cell takes the level first, whereas the show stores x, y, level. The checks above must pass
    // before the grid is read.
    const StructCell& cell = g_pStructMap->Cell(level, x, y);
    return cell.Kind == kKindAmusement && cell.Index == kNightShowIndex ? &cell : nullptr;
}

} // namespace

void UpdateNightShowHour()
{
    NightShowState& show = g_NightShow;
    const GameDateRecord& d = GameDate;
    const bool evening = d.Hour >= 18 && d.Hour <= 23;
    const bool newYearsEve = d.Month == 12 && d.Day == 31;
    const bool newYearsNight = d.Month == 1 && d.Day == 1 && d.Hour >= 0 && d.Hour <= 4;
    // The two flags are never both 1: an evening sets one or the other by DayOff, and the New
    // Year's night hours 0 to 4 are not evening. A day off on 31 December at 20:00 sets neither,
    // but a working 31 December still sets the working-day flag.
    show.HolidayFlag = (d.DayOff != 0 && evening && !newYearsEve) || newYearsNight ? 1 : 0;
    show.WorkingDayFlag = d.DayOff == 0 && evening ? 1 : 0;
    if (show.HolidayFlag == 0 && show.WorkingDayFlag == 0)
        return;
    const StructCell* park = NightShowParkCell(show);
    if (!park) {
        show.HolidayFlag = 0;
        show.WorkingDayFlag = 0;
        return;
    }
    // A cell is 20 units wide and y is negated, so cell (10, 5, 2) gives position (200, -100, 40).
    show.Position[0] = static_cast<float>(show.Cell[0]) * 20.0f;
    show.Position[1] = static_cast<float>(show.Cell[1]) * -20.0f;
    show.Position[2] = static_cast<float>(show.Cell[2]) * 20.0f;
    show.Direction = park->Direction;
}

bool AreSimTicksHeld()
{
    return WindowOpenViaHook(kRunWindow) || WindowOpenViaHook(kTitleWindow) || WindowOpenViaHook(kAttractWindow) ||
           g_TimeSpeed.PauseFlags[kPauseFlagStart] == 1;
}

void SimTickMinute()
{
    if (AreSimTicksHeld())
        return;
    const SimTickSlots& s = g_SimTickSlots;
    const int32_t minute = GameDate.Minute;
    CallSimSlot(s.TakeFinanceSnapshot);
    // Runs at minutes 0, 10 .. 50; the argument is 1 only for the first call of the day, at 00:00.
    if (minute % 10 == 0)
        CallSimSlot(s.ChargeTrainRunningCosts, GameDate.Hour == 0 && minute == 0 ? 1 : 0);
    if (minute % 10 == 5)
        CallSimSlot(s.RecomputeAreaStats);
    // Minutes 5, 25 and 35 also satisfy the test above, so the area stats are recomputed before
    // these steps run.
    if (minute == 5)
        CallSimSlot(s.SmoothAreaPools);
    else if (minute == 25)
        CallSimSlot(s.UpdateBusinessClimate);
    else if (minute == 35)
        UpdateWeather();
    // Five times an hour, at minutes 0, 12, 24, 36 and 48. With one map row per property pass
    // call, the 256 rows take a little over 51 game hours.
    if (minute % 12 == 0) {
        CallSimSlot(s.UpdatePropertyStats);
        CallSimSlot(s.ScanNearbyProperties);
    }
    if (minute == 55)
        CallSimSlot(s.UpdateLandPriceRow);
    CallSimSlot(s.UpdateConstructionAnimations);
}

int32_t SimTickHour()
{
    if (AreSimTicksHeld())
        return 0;
    const SimTickSlots& s = g_SimTickSlots;
    const GameDateRecord& d = GameDate;
    const bool workingDay = d.DayOff == 0;
    int32_t result = 0;

    CallSimSlot(s.ChargeStationUpkeep, d.Hour == 0 && d.Minute == 0 ? 1 : 0);
    if (workingDay && d.Hour >= 10 && d.Hour <= 17)
        CallSimSlot(s.UpdateFactoryProduction);

    // Cleared first so that nights and days off leave the cranes idle. In working hours it is set
    // even when construction makes no progress in that hour.
    g_CraneWorking = 0;
    if (workingDay && d.Hour >= 8 && d.Hour <= 17) {
        // Construction advances at most twice per working day, at 12 and 16; in sandbox mode it
        // also needs the option.
        if ((d.Hour == 12 || d.Hour == 16) && (g_SandboxMode == 0 || GetOptionFlag(kOptionDevelopInConstruction) == 1))
            CallSimSlot(s.RunConstructionProgress);
        g_CraneWorking = 1;
        if (d.Hour == 17)
            CallSimSlot(s.GrowEdgeLines);
    }

    CallSimSlot(s.ChargePortUpkeep);
    UpdateNightShowHour();
    // Tested and called directly because CallSimSlot drops the return value, which is needed here
    // as the tick's result.
    if (d.Hour == 10 && g_DiagramWizardActive == 0 && s.UpdateMoneyTier)
        result = s.UpdateMoneyTier();

    if (d.Hour == 0 && d.Minute == 0 && d.Day == 1 && d.Month >= 1 && d.Month <= 11 && !AnyMusicWindowOpen()) {
        CSoundManager& sound = GetSoundManager();
        sound.PlayBgm(static_cast<uint32_t>(d.Month) + kFirstMonthMusic, 0);
        sound.RequestBgmStop();
    }
    return result;
}

int32_t SimTickDay()
{
    if (AreSimTicksHeld())
        return 0;
    const SimTickSlots& s = g_SimTickSlots;
    const GameDateRecord& d = GameDate;
    int32_t result = 0;

    CallSimSlot(s.UpdateDailyAccounts);
    if (GetOptionFlag(kOptionYearEndStop) == 1 && d.Month == 1 && d.Day == 1) {
        PostDayStopMessage(kYearEndStopMessage);
        result = 1;
    }
    // The mark is removed once it is found, so it stops the clock a single time. On 1 January this
    // and the year-end stop can both post their messages.
    if (FindCalendarMark(d.Year, d.Month, d.Day) >= 0) {
        result = 1;
        RemoveCalendarMark(d.Year, d.Month, d.Day);
        PostDayStopMessage(kStopTimerMessage);
    }
    // The stock prices draw from PlatRand too, so moving this call past the event dice would
    // change both outcomes.
    CallSimSlot(s.UpdateStockPrices);
    CallSimSlot(s.ProcessLoansDueToday);
    CallSimSlot(s.CheckLoanDueDates);
    CallSimSlot(s.UpdateInterestRate);

    // The dice are drawn whether or not the event director takes them: the
    // draws are part of the one sequence of the program.
    for (int slot = 0; slot < kEventSlotCount; ++slot) {
        const int roll = PlatRand() % 100;
        CallSimSlot(s.SetEventDailyRoll, slot, roll);
    }
    return result;
}

void SimTickYear()
{
    if (AreSimTicksHeld())
        return;
    // Copies from the oldest end down, so entry 28 reaches 29 before 27 overwrites it; counting
    // upwards would spread entry 0 over the whole history. Entries 30 and above are left alone.
    for (int k = kYearlyHistoryEntries - 2; k >= 0; --k)
        g_YearlyValue[k + 1] = g_YearlyValue[k];
    g_YearlyValue[0] = 0;
}
