#pragma once
// The last three train steps of the post-load setup, in the order the program runs
// them on a loaded map: the trains' paths, the track occupancy, then the
// trains stamped at their stations; each through its hook, when installed.
#include "core/GameHooks.h"

inline void RunTrainPostLoadSteps()
{
    if (g_GameHooks.RebuildTrainPathsAfterLoad)
        g_GameHooks.RebuildTrainPathsAfterLoad();
    if (g_GameHooks.RebuildTrackOccupancy)
        g_GameHooks.RebuildTrackOccupancy();
    if (g_GameHooks.StampTrainsAfterLoad)
        g_GameHooks.StampTrainsAfterLoad();
}
