#pragma once
// The development's place in the world: the world load creates the manager
// (g_pDevelopManager) with its save section and the hooks through which the
// structure grid, the stations and the trains reach it; the world release
// deletes it; the post-load setup and the running pass call it.

// Creates g_pDevelopManager (when there is none) and installs section 21 and
// the hooks.
void CreateDevelopWorld();
// Removes the hooks and section 21's handler and deletes the manager.
void FreeDevelopWorld();
// The post-load setup's development step: Init, agent resets, registration
// of every structure, the influence rebuild and, for a new game or a file
// without a level grid, the level grid rebuild. Nothing without a manager.
void DevelopAfterLoad(bool newGame);
// The running pass: CDevelopManager::Update, except in map construction
// mode while option 104 is off.
void UpdateDevelopment();

// The hooks' targets (installed by CreateDevelopWorld). Stations are named
// by any of their cells; a cell that is no station's gives even shares and
// takes no passengers.
void DevelopStructurePlacedAt(int x, int y, int level, int index);
void DevelopStructureRemovedAt(int x, int y, int level);
void DevelopPassengersAlight(int x, int y, int level, int passengers, const float mix[7]);
void DevelopBoardingShares(int x, int y, int level, float mix[7]);
