#pragma once
#include <cstdint>

// The 20 speed steps of the trains (km/h, ascending). A type's top speed is
// rounded down to one of them; the train timing and the speed ranks of the
// purchase list go by the step.
constexpr int kTrainSpeedStepCount = 20;
extern const int32_t kTrainSpeedSteps[kTrainSpeedStepCount];

// The largest step strictly below `topSpeed`; 35 when none is (top speeds of
// 37 and below).
int32_t CalcTrainSpeedStep(int32_t topSpeed);

// Position of `step` in the table (0 = 35 km/h), or -1 when it is not a step.
int FindTrainSpeedStep(int32_t step);
