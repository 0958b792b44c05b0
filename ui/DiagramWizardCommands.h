#pragma once
// The commands of the diagram wizard: the start, apply and interrupt
// buttons of the diagram window (13), the station wizard's window (34), and
// the answers of the confirmation window to the timetable questions (kind
// 13).
//
// Starting asks the pending game commands to start the wizard for the
// selected train, which must be on the track; with the time return (game
// option 59) the game is saved first and a notice says so. Applying or
// interrupting asks first; the question closes the wizard's step windows
// (33, 34) and "no" brings back those that were open. Ending with the time
// return reloads the game saved at the start: applying keeps the point
// schedules and timetables the wizard set, interrupting returns them too.
//
// In the station wizard each box opens its drop-down list; a picked row, or
// the turn-back box, writes the whole setting of the fields into the wizard
// train's stop entry at the wizard's station and platform (a locked entry
// keeps its stop kind and calendar), and the train's arrival is handled
// again with it. "Continue" closes the window and lets the train go on.
#include <cstdint>

constexpr int kDiagramConfirmKind = 13;
// The questions of kind 13.
constexpr int kDiagramConfirmApply = 0;     // end the wizard, keeping its settings
constexpr int kDiagramConfirmInterrupt = 1; // end it and return to its start
constexpr int kDiagramConfirmCopyPoint = 2; // a point's setting to every train
constexpr int kDiagramConfirmCopyStopToPlatforms = 3;
constexpr int kDiagramConfirmCopyStopToTrains = 4;

// Set with the reload of the game saved at the wizard's start: the game
// start that follows leaves out its opening and shows the diagram window
// again. The game start clears it.
extern int32_t g_WizardTimeReturn;

// Window 13's wizard buttons while it is open: 226 (start, or apply while
// the wizard runs) and 227 (interrupt while it runs, else close the
// window). True when the command was one of them.
bool HandleDiagramWizardButton(int command);

// The station wizard's commands: while window 34 is the active window (or
// window 30 is while 34 is open), and the rows of its drop-down lists while
// window 61 is open from it. True when the command acted.
bool HandleStationWizardCommand(int command);

// The answers (461 yes, 462 the third answer, 464 no) while the
// confirmation window shows a question of kind 13. True when the command
// was an answer.
bool HandleDiagramConfirmation(int command);

// Writes the wizard's edit fields into the wizard train's stop entry at the
// wizard's station and platform and handles the arrival again with it.
// `actionPicked`: the stop kind was just chosen from its list (a one-hour
// stop then books the train at the station afresh).
void WriteWizardStopSetting(bool actionPicked);
