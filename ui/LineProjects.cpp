/*
 * Keeps the two project records and the rules that move a plan from placement to completion.
 * UpdateShownLinePlan evaluates the shown plan and refreshes its estimate on request; once a line
 * is under way, CountDownLineProject lowers the counter until the project is complete. After a
 * load, RebuildLineProjectsFromEdgeLines derives the records from g_pEdgeLines. The economy reads
 * state, readiness and value through the hooks that InstallLineProjectServices sets, so the
 * install has to come before those calls can reach this code.
 */
#include "ui/LineProjects.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/Prices.h"
#include "trains/EdgeLines.h"

#include <algorithm>
#include <cstdlib>

LineProjectRecord g_LineProjects[kLineProjectCount] = {};
int32_t g_LineProjectMode = 0;
int32_t g_LinePlanBuildable = 0;
int32_t g_LinePlanChanged = 0;

namespace {

// The part bits of the estimate, in the order of the budget rows.
constexpr int kLineBudgetBits[kLineBudgetRows] = {1, 2, 4, 8, 15};
// A parallel plan must keep this many cells from the other decided line.
constexpr int kLineParallelGap = 2;

bool IsLineIndex(int line)
{
    return line >= 0 && line < kLineProjectCount;
}

// Only this coordinate fixes where the line runs; the other is the start cell along it and plays
// no part in the range and gap tests.
int32_t PlanPosition(const LineProjectRecord& record)
{
    return record.Direction == 1 ? record.Q : record.P;
}

bool InPlanRange(int32_t v)
{
    return v >= kLinePlanLow && v <= kLinePlanHigh;
}

} // namespace

int ShownLineProject()
{
    return g_LineProjectMode == 1 ? 1 : 0;
}

void ResetLineProjects()
{
    for (LineProjectRecord& record : g_LineProjects)
        record = LineProjectRecord{};
}

// From the start value 128 the project completes on the 128th call, the one that takes the counter
// from 1 to 0.
void CountDownLineProject(int line)
{
    if (!IsLineIndex(line))
        return;
    LineProjectRecord& record = g_LineProjects[line];
    record.Counter -= 1;
    if (record.Counter <= 0) {
        record.Year = GameDate.Year;
        record.Month = GameDate.Month;
        record.Day = GameDate.Day;
        record.Counter = 0;
        record.State = kLineProjectComplete;
    }
}

void RebuildLineProjectsFromEdgeLines()
{
    ResetLineProjects();
    if (g_pEdgeLines == nullptr)
        return;
    for (int k = 0; k < kLineProjectCount; ++k) {
        const EdgeLine& line = g_pEdgeLines->lines[k];
        if (line.growth == 0)
            continue;
        LineProjectRecord& record = g_LineProjects[k];
        record.Decided = 1;
        record.Direction = line.orientation & 1;
        // The plan's start cell along the line is not kept with the line;
        // the estimate then runs from the map's edge.
        if (record.Direction == 1)
            record.Q = line.position;
        else
            record.P = line.position;
        if (line.growth == kEdgeLineComplete) {
            record.Counter = 0;
            record.State = kLineProjectComplete;
        } else {
            // Growth g is the next slice: g - 1 steps are built.
            const int32_t built = std::clamp(line.growth - 1, 0, kLineProjectSteps);
            // Growth 29 means 28 steps built and 100 left; the clamp keeps the counter within
            // 0..128.
            record.Counter = kLineProjectSteps - built;
        }
        EstimateLinePlanBudget(k, record);
    }
}

bool IsLinePlanPositionValid(const LineProjectRecord& record)
{
    return InPlanRange(PlanPosition(record));
}

bool IsLinePlanBandShown(const LineProjectRecord& record)
{
    return InPlanRange(record.P) || InPlanRange(record.Q);
}

int EvaluateLinePlan(int project)
{
    if (!IsLineIndex(project))
        return 0;
    const LineProjectRecord& record = g_LineProjects[project];
    if (record.Decided != 0 || !IsLinePlanPositionValid(record))
        return 0;
    const int32_t position = PlanPosition(record);
    if (CanBuildEdgeLine(position, project, record.Direction) != 1)
        return 0;
    // Only a parallel line conflicts: with the other at 100, position 101 is refused and 102
    // passes; a crossing line is not tested here.
    const LineProjectRecord& other = g_LineProjects[1 - project];
    if (other.Decided != 0 && other.Direction == record.Direction &&
        std::abs(PlanPosition(other) - position) < kLineParallelGap)
        return 0;
    return 1;
}

// The total comes from its own call with all four part bits, not from adding the rows; the leading
// 0 asks for the amount without booking it.
void EstimateLinePlanBudget(int project, LineProjectRecord& record)
{
    for (int row = 0; row < kLineBudgetRows; ++row)
        record.Budget[row] =
            CalcEdgeLineCost(0, project, kLineBudgetBits[row], record.Direction, record.P, record.Q);
}

int UpdateShownLinePlan()
{
    const int project = ShownLineProject();
    g_LinePlanBuildable = EvaluateLinePlan(project);
    if (g_LinePlanChanged == 1) {
        // Cleared even when the plan cannot be built; the record then keeps its earlier date,
        // counter and budget until another change is requested.
        g_LinePlanChanged = 0;
        if (g_LinePlanBuildable == 1) {
            LineProjectRecord& record = g_LineProjects[project];
            record.Year = GameDate.Year;
            record.Month = GameDate.Month;
            record.Day = GameDate.Day;
            record.Counter = kLineProjectSteps;
            record.State = 0;
            EstimateLinePlanBudget(project, record);
        }
    }
    return g_LinePlanBuildable;
}

int32_t IsLineProjectReady(int line)
{
    if (!IsLineIndex(line) || g_LineProjects[line].Decided != 1 || g_pEdgeLines == nullptr)
        return 0;
    return g_pEdgeLines->lines[line].growth == kEdgeLineComplete ? 1 : 0;
}

int32_t GetLineProjectState(int line)
{
    return IsLineIndex(line) ? g_LineProjects[line].State : 0;
}

// An undecided plan also returns its latest estimate, so a nonzero value does not mean the line
// was built.
int64_t GetLineProjectValue(int line)
{
    return IsLineIndex(line) ? g_LineProjects[line].Budget[kLineBudgetTotal] : 0;
}

void InstallLineProjectServices()
{
    g_GameHooks.CountDownLineProject = CountDownLineProject;
    g_GameHooks.ResetLineProjects = ResetLineProjects;
    g_AccountsServices.IsProjectReady = IsLineProjectReady;
    g_AccountsServices.GetLineProjectState = GetLineProjectState;
    g_AreaStatsServices.GetLineProjectState = GetLineProjectState;
    g_AreaStatsServices.GetLineProjectValue = GetLineProjectValue;
}

// Each hook is released by naming the function installed in it, so this list must match the one in
// InstallLineProjectServices.
void RemoveLineProjectServices()
{
    ReleaseHook(g_GameHooks.CountDownLineProject, &CountDownLineProject);
    ReleaseHook(g_GameHooks.ResetLineProjects, &ResetLineProjects);
    ReleaseHook(g_AccountsServices.IsProjectReady, &IsLineProjectReady);
    ReleaseHook(g_AccountsServices.GetLineProjectState, &GetLineProjectState);
    ReleaseHook(g_AreaStatsServices.GetLineProjectState, &GetLineProjectState);
    ReleaseHook(g_AreaStatsServices.GetLineProjectValue, &GetLineProjectValue);
}
