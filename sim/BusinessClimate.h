#pragma once
#include <cstdint>

// The business climate: a slow index of the economy from three sine waves
// of random periods over game hours plus bonuses for the city's big
// facilities. Section 2 carries the record (20 bytes).
struct BusinessClimateState {
    int32_t Phase;    // 0..359 degrees
    int32_t Period1;  // 150..249 hours
    int32_t Period2;  // 1,400..2,099 hours
    int32_t Period3;  // 8,000..11,999 hours
    int32_t Index;    // about -100..100, at most 100
};
static_assert(sizeof(BusinessClimateState) == 20, "saved raw");

extern BusinessClimateState g_BusinessClimate;

// The facility bonuses of the wave (counts of the area statistics); null
// until the area statistics install it (null: no bonus).
extern int32_t (*g_ClimateBonusSource)();

// Seeds the random sequence from the real-time counter, draws the phase and
// the periods and sets the index; returns it.
int32_t SeedBusinessClimate();
// The wave at game time `timeMs` (phases in degrees), bonuses included,
// at most 100.
int32_t CalcBusinessClimateWave(int64_t timeMs, int32_t phaseA, int32_t phaseB, int32_t phaseC);
// Hourly at minute 25.
void UpdateBusinessClimate();
int32_t GetBusinessClimate();
