#pragma once
#include <cstdint>

// The periodic simulation steps the game clock runs when a minute, hour,
// day or year begins. Each returns at once while the benchmark run window
// (59), the title screen (9) or the attract window (57) is open, or while
// pause flag 2 (a pending game command) is 1.
void SimTickMinute();
// Non-zero asks the clock to stop at the current minute.
int32_t SimTickHour();
int32_t SimTickDay();
void SimTickYear();

// Whether the periodic steps stand still (the gate above).
bool AreSimTicksHeld();

// The hour's part of the night show (g_NightShow, core/Weather.h): the
// holiday flag is 1 on days off from 18:00 to 23:59 except 31 December and
// on 1 January from 00:00 to 04:59, the working-day flag on working days
// from 18:00 to 23:59. While a flag is set the show cell must hold the
// large amusement park (kind 35, index 2) of the structure grid, else both
// fall to 0; otherwise the show's position and direction are taken from it.
void UpdateNightShowHour();

// The bodies of the steps that belong to other subsystems (economy, trains,
// events, development, interface). Each is null until its owner installs
// it; a null entry is skipped. The steps call them in this order:
//
// minute: TakeFinanceSnapshot; every 10 minutes ChargeTrainRunningCosts
// (minute 0 of hour 0: the day's train revenue and cost cleared after);
// minutes 5, 15, .., 55 RecomputeAreaStats; minute 5 SmoothAreaPools, 25
// UpdateBusinessClimate, 35 UpdateWeather (core/Weather.h); minutes 0, 12, 24, 36, 48
// UpdatePropertyStats then ScanNearbyProperties; minute 55
// UpdateLandPriceRow; every minute UpdateConstructionAnimations.
//
// hour: ChargeStationUpkeep; UpdateFactoryProduction (working days
// 10:00-17:59); the crane flag with RunConstructionProgress (12:00, 16:00)
// and GrowEdgeLines (17:00); ChargePortUpkeep; the night show
// (UpdateNightShowHour);
// UpdateMoneyTier at 10:00 unless the diagram wizard is active; the monthly
// music (through the sound manager).
//
// day: UpdateDailyAccounts; the year-end stop (option 41); the stop-timer
// mark (the notices through g_GameHooks.PostGameMessage); UpdateStockPrices, ProcessLoansDueToday, CheckLoanDueDates,
// UpdateInterestRate; the daily dice of the 14 event slots.
struct SimTickSlots {
    // Minute.
    void (*TakeFinanceSnapshot)() = nullptr;
    // Every 10 minutes: the trains' distance counters turned into running
    // cost; `midnight` non-zero at 00:00, where the day's revenue and cost
    // are cleared after the cost was added.
    void (*ChargeTrainRunningCosts)(int midnight) = nullptr;
    void (*RecomputeAreaStats)() = nullptr;
    void (*SmoothAreaPools)() = nullptr;
    void (*UpdateBusinessClimate)() = nullptr;
    void (*UpdatePropertyStats)() = nullptr;
    void (*ScanNearbyProperties)() = nullptr;
    void (*UpdateLandPriceRow)() = nullptr;
    void (*UpdateConstructionAnimations)() = nullptr;

    // Hour.
    // Every station's upkeep; `midnight` non-zero at 00:00, where the
    // station counters move into their histories.
    void (*ChargeStationUpkeep)(int midnight) = nullptr;
    void (*UpdateFactoryProduction)() = nullptr;
    void (*RunConstructionProgress)() = nullptr;
    void (*GrowEdgeLines)() = nullptr;
    void (*ChargePortUpkeep)() = nullptr; // the ports and the airport
    int32_t (*UpdateMoneyTier)() = nullptr;

    // Day.
    void (*UpdateDailyAccounts)() = nullptr;
    void (*UpdateStockPrices)() = nullptr;
    void (*ProcessLoansDueToday)() = nullptr;
    void (*CheckLoanDueDates)() = nullptr;
    void (*UpdateInterestRate)() = nullptr;
    // Event slot `slot`'s daily roll (rand() % 100, drawn whether or not
    // the event director is there).
    void (*SetEventDailyRoll)(int slot, int roll) = nullptr;

    // Called by the clock, not by these steps: the June dividend of the
    // stock market, on the first minute of June under the same gate.
    void (*PayStockDividends)() = nullptr;
};

extern SimTickSlots g_SimTickSlots;

// 1 on working days from 08:00 to 17:59, else 0; set by the hour step.
extern int32_t g_CraneWorking;

// The yearly history: entry 0 the current population, entries 1..29 the
// previous years, newest first; 30 and 31 the charts' maximum and minimum;
// saved whole with the property section.
constexpr int kYearlyValueCount = 62;
extern int64_t g_YearlyValue[kYearlyValueCount];
