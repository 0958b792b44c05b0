#pragma once

// Installs the economy where the folders below reach it: the trains' fares
// and fees (g_GameHooks) and the periodic steps (g_SimTickSlots). Called by
// the world load.
void InstallEconomy();

// The periodic steps that walk the trains and the stations.
// Every 10 minutes: each train's movement counter turned into running cost
// (units of 32 steps, remainder kept), added to its day cost (capped); at
// 00:00 (`midnight`) the day's income and cost cleared after.
void ChargeTrainRunningCosts(int midnight);
// Every hour: each station's upkeep; at 00:00 (`midnight`) its two daily
// counters move into their three-day histories.
void ChargeAllStationUpkeep(int midnight);
// The stock and loan pages of a new game.
void ResetTradePages();
