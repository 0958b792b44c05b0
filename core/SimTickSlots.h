#pragma once
#include <cstdint>

// The periodic simulation steps (sim/SimTicks.h) run the bodies of the
// steps that belong to other subsystems (economy, trains, events,
// development, interface, construction) through these slots. Each is null
// until its owner installs it; a null entry is skipped. The steps call them in this order:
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
