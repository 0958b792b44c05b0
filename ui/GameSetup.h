#pragma once
#include <cstdint>

// The game-wide bookkeeping around a game: the defaults of a fresh world, the
// set-up of a new game on the loaded map, the header fields of a save, the
// fixes after a load, and the backup of the window state. The steps of the
// other subsystems and the game windows' table are called directly; the
// camera view, which the program owns, comes through GameHooks.h.

// Interface and clock defaults of a fresh world; returns 1.
int SetNewGameDefaults();

// Resets the simulation state for a new game on the loaded map (slot
// g_CurrentSlot).
void InitNewGame();

// Fills the header fields of a save; the caller sets g_ScenarioId.
void PrepareSaveState();

// The fixes and rebuilds after a slot file has been read.
void OnGameLoaded();

// Copies the window stack, the window records and the two topmost-window ids
// into a backup area, and back.
void BackupWindowState();
void RestoreWindowState();

// The milestone that a new game aims at first, from its starting funds.
int64_t MilestoneTargetForFunds(int64_t funds);
// The structure-count milestone; `current` below 380 structures.
int32_t StructureMilestone(int32_t structures, int32_t current);
// The area milestone from the area total; `current` below 75,000.
int64_t AreaMilestone(int64_t areaTotal, int64_t current);
// The goal grade from the three goal counters: a sum of at most 1 gives 0,
// 2 gives 1, more gives 2.
int32_t GoalGradeFromCounters(const int32_t counters[3]);

// The time-speed factor a loaded speed setting stands for: setting x 180,
// and 180 x 180 for the top setting with the fast-speed option on.
int32_t SpeedFactorForSetting(int32_t setting);
