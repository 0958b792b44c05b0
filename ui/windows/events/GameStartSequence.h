#pragma once
#include "ui/windows/benchmark/SequenceState.h"

#include <cstdint>

// Window 58, the game start after a new game or a loaded file: the screen
// fades to black, every window closes and the scene loads the current slot;
// after the loading banner the game interface is prepared on the loaded
// map, and the opening shows the title logo (and for a new game the game's
// title) while the view swoops from far above to the map's saved camera.
// The steps are those of g_RunStep (ui/windows/benchmark/BenchmarkRun.h),
// which the benchmark run shares, on the shared sequence clock:
// 0 start, 1 fade to black, 2 load requested, 3 loading banner, 4 prepare,
// 5 200 ms of black, 6 the opening.

// 1 when this game start opens the point-schedule wizard (window 13): it
// was asked for (g_DiagramWizardRequest, ui/SessionCommands.h), or the game
// returns to the wizard's start (g_WizardTimeReturn,
// ui/DiagramWizardCommands.h), when the load began or the game was
// prepared. The opening is then left out.
extern int32_t g_GameStartWizard;

// The opening ends at this time for a new game, and at the other for a
// loaded file.
constexpr int64_t kGameStartNewGameEndMs = 7'300;
constexpr int64_t kGameStartLoadedEndMs = 5'600;

// The title logo's scale at opening time t for a map of slot kind
// `slotKind` (the built-in new games, kind 0, grow slowly from 0.7; every
// other kind from 0.5 in 1.35 s).
float GameStartLogoScale(int slotKind, int64_t t);
// The opacity 0..255 of a new game's title banner at opening time t (0
// outside 2,400..6,599 ms).
int GameStartBannerOpacity(int64_t t);
// One frame of the view's swoop: each value of `from` eased towards `goal`.
CameraPose GameStartSwoop(const CameraPose& from, const CameraPose& goal);

// One frame of window 58; always 1.
int DrawGameStartSequence(int x, int y, int alpha);

// What the scene does when a map load has ended: the benchmark run's
// resumption, and after a game's load the game start at its banner step.
void ResumeSequencesAfterMapLoad();

// What the return to the title screen clears beside the shared step and
// clock (ResetRunSequences): the wizard start and the keep-music flag of a
// game start abandoned half-way.
void ResetGameStartSequence();
