#pragma once
// The placement tests of the structures that need a particular shape of
// terrain, as the build cursor's evaluation reaches them through
// g_GameHooks: the port's test and placement (PortPlacement.h), the marina
// (MarinaPlacement.h) and the ski resort (SkiSlopePlacement.h).

// Puts PlacePort, CheckMarinaPlacement and CheckSkiSlope into their
// g_GameHooks entries, and takes out again those that are still these.
void InstallWaterAndSlopePlacementHooks();
void RemoveWaterAndSlopePlacementHooks();
