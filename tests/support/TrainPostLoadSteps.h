#pragma once
// The last three train steps of the post-load setup, in the order the program runs
// them on a loaded map (ui/GameSetup): the trains' paths, the track occupancy, then
// the trains stamped at their stations.
#include "trains/TrainPostLoad.h"

inline void RunTrainPostLoadSteps()
{
    RebuildTrainPathsAfterLoad();
    RebuildTrackOccupancy();
    StampTrainsAfterLoad();
}
