/*
 * Maps a top speed to a fixed step and a step to its table position by scanning one table.
 */
#include "trains/TrainCatalogueSpeeds.h"

const int32_t kTrainSpeedSteps[kTrainSpeedStepCount] = {35, 37, 39, 42, 44, 47, 50, 54, 59, 64,
                                                        70, 78, 88, 100, 117, 140, 175, 233, 350, 700};

int32_t CalcTrainSpeedStep(int32_t topSpeed)
{
    int32_t step = kTrainSpeedSteps[0];
    // Needs ascending order, as the last match wins: 100 gives 88.
    for (int32_t candidate : kTrainSpeedSteps)
        if (candidate < topSpeed)
            step = candidate;
    return step;
}

int FindTrainSpeedStep(int32_t step)
{
    for (int i = 0; i < kTrainSpeedStepCount; ++i)
        if (kTrainSpeedSteps[i] == step)
            return i;
    return -1;
}
