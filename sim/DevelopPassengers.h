#pragma once
// Passenger mixes of the station-area development: the seven mixes that
// boarding passengers carry, the rows that choose a mix from a station's
// dominant area share, and the weekly divisors.
#include <cstdint>

constexpr int kPassengerMixCount = 7;
constexpr int kMixChoiceCount = 5;

// Seven mixes of seven category percentages.
extern const int32_t g_PassengerMixes[kPassengerMixCount][kPassengerMixCount];
// By dominant share index 0..5: five candidate mixes, -1 = any (rand() % 7).
// Row 6 is never read (index 6 always draws any mix).
extern const int32_t g_MixChoiceRows[kPassengerMixCount][kMixChoiceCount];
// By dominant share index: the divisor of the weekly re-entry of the
// sampled total weight.
extern const int32_t g_WeeklyDivisors[kPassengerMixCount];

// Index of the largest of n values, the first of equals; 0 when none
// exceeds -1.
int LargestShareIndex(const float* values, int n);
// The mix drawn for a dominant share index 0..6 (draws rand()).
int DrawMixForShareIndex(int shareIndex);
