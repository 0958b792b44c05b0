#pragma once
// The commands of the train window (12) while it is the active window, and
// the answers to its questions in the confirmation window (kind 12).
//
// The window's list selects a train (its rows and its scroll bar); the
// level slider, the level keys and a wheel step with the space bar held set
// the level at which a train is placed; a click on the map places the
// selected train when it has been bought and not yet placed, paying
// 500,000 per car only when the placement succeeds. The buttons open the
// purchase window, or ask before selling, reversing or removing. The
// answers act on every marked train (g_TrainMarks), not only the selected
// one: selling credits 60 % of the car prices and frees the slot, reversing
// turns a placed train round (not while a car of it is off the map),
// removing takes it off the track for 500,000 per car
// and empties the diagram wizard's stop list. Refusals post their
// notice and change nothing else; every amount goes through the accounts.

// The confirmation's kind and the three questions of the train window.
constexpr int kTrainConfirmKind = 12;
constexpr int kTrainConfirmSell = 1;
constexpr int kTrainConfirmReverse = 2;
constexpr int kTrainConfirmRemove = 3;

// Commands of the window besides its parts.
constexpr int kTrainWindowLevelUp = 94;
constexpr int kTrainWindowLevelDown = 95;

// Window 12's commands; nothing unless it is the active window. True when
// the command acted and the frame's dispatch ends there.
bool HandleTrainWindowCommand(int command);

// The answers while the confirmation window shows a question of kind 12:
// yes (461) acts and closes it, no (464) only closes it. True when the
// command was an answer to such a question.
bool HandleTrainConfirmation(int command);
