/*
 * Routes the port, marina and ski slope placement code through the shared g_GameHooks table.
 * Installing overwrites the three entries unconditionally; removal passes each entry to
 * ReleaseHook with the function expected there.
 */
#include "construction/WaterAndSlopePlacementHooks.h"

#include "core/GameHooks.h"
#include "world/MarinaPlacement.h"
#include "world/PortPlacement.h"
#include "construction/SkiSlopePlacement.h"

void InstallWaterAndSlopePlacementHooks()
{
    g_GameHooks.PlacePort = PlacePort;
    g_GameHooks.CheckMarinaPlacement = CheckMarinaPlacement;
    g_GameHooks.CheckSkiSlope = CheckSkiSlope;
}

void RemoveWaterAndSlopePlacementHooks()
{
    ReleaseHook(g_GameHooks.PlacePort, &PlacePort);
    ReleaseHook(g_GameHooks.CheckMarinaPlacement, &CheckMarinaPlacement);
    ReleaseHook(g_GameHooks.CheckSkiSlope, &CheckSkiSlope);
}
