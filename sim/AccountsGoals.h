#pragma once
#include <cstdint>

// The three goals the title and result screens grade a game by, kept in the
// game header (core/GameSections.h): the shortfall flags in GoalCounters,
// the code A x 4 + B x 2 + C in GoalState.
//   A: total assets below 100,000,000,000;
//   B: fewer than 26,214 land cells (AccountsServices::GetLandCount);
//   C: a population (entry 0 of the yearly history) below 15,000.
void EvaluateGoals();
// 0 when at most one flag is set, 1 for two, 2 for three.
int32_t GetGoalGrade();
