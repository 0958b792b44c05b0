/*
 * Measures total assets, land count and population against fixed minimums, and stores the three
 * shortfall flags and their packed code in the game header. GetGoalGrade adds up the stored flags,
 * so EvaluateGoals must run first.
 */
#include "sim/AccountsGoals.h"

#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "sim/SimTicks.h"

namespace {
constexpr int64_t kGoalAssets = 100'000'000'000;
constexpr int64_t kGoalLandCells = 26'214;
constexpr int64_t kGoalPopulation = 15'000;
} // namespace

void EvaluateGoals()
{
    UpdateTotals();
    const int64_t land = g_AccountsServices.GetLandCount ? g_AccountsServices.GetLandCount() : 0;
    const int32_t a = g_Finance.Years[0].TotalAssets < kGoalAssets ? 1 : 0;
    const int32_t b = land < kGoalLandCells ? 1 : 0;
    const int32_t c = g_YearlyValue[0] < kGoalPopulation ? 1 : 0;
    g_GameHeader.GoalCounters[0] = a;
    g_GameHeader.GoalCounters[1] = b;
    g_GameHeader.GoalCounters[2] = c;
    // Short on land and population alone gives 0 * 4 + 1 * 2 + 1 = 3.
    g_GameHeader.GoalState = a * 4 + b * 2 + c;
}

int32_t GetGoalGrade()
{
    const int32_t n = g_GameHeader.GoalCounters[0] + g_GameHeader.GoalCounters[1] + g_GameHeader.GoalCounters[2];
    return n <= 1 ? 0 : (n == 2 ? 1 : 2);
}
