// The trunk-line project records: the count-down of the growing line, the
// world reset, the rebuild from the edge lines after a load, the plan's
// buildable test with the gap to the other line, the window's estimate
// after a change, and the services the economy reads.
#include "LineProjectWorld.h"

#include "core/GameHooks.h"
#include "ui/LineProjects.h"

#include <gtest/gtest.h>

namespace {

// Runs the trunk-line project functions against global state and checks the records they leave.
// Each test gets a fresh LineProjectWorld, writes a plan into g_LineProjects or a line into
// g_pEdgeLines, makes the call and compares the record's fields. Direction decides which
// coordinate places a route: P, a column, for direction 0, and Q, a row, for direction 1. The
// world resets the records but does not install the services, so tests that reach a record through
// the hooks or service tables call InstallLineProjectServices first.
class LineProjectsTest : public ::testing::Test {
protected:
    void SetUp() override { m_World = std::make_unique<LineProjectWorld>(); }
    // Destroying the world puts the saved globals back, so it has to go before the next test's
    // world takes its own copies.
    void TearDown() override { m_World.reset(); }

    static void ExpectStartValues(const LineProjectRecord& r)
    {
        EXPECT_EQ(r.Decided, 0);
        EXPECT_EQ(r.P, 0);
        EXPECT_EQ(r.Q, 0);
        EXPECT_EQ(r.Direction, 0);
        EXPECT_EQ(r.Year, 0);
        EXPECT_EQ(r.State, 0);
        // The counter runs downwards, so its start value is the full number of steps, unlike the
        // zeros around it.
        EXPECT_EQ(r.Counter, kLineProjectSteps);
        for (int64_t amount : r.Budget)
            EXPECT_EQ(amount, 0);
    }

    std::unique_ptr<LineProjectWorld> m_World;
};

TEST_F(LineProjectsTest, GrowingLineCountsItsProjectDownToCompletion)
{
    // The count-down below is driven by GrowEdgeLines alone, so the hook has to be in place before
    // the first step.
    InstallLineProjectServices();
    LineProjectRecord& r = LineProjectWorld::Plan(1, 40, 100, 1);
    r.Decided = 1;
    // The line gets the plan's Q, 100, as its position because direction 1 is placed by its row;
    // P, 40, plays no part.
    SetEdgeLine(1, 100, 1);
    // Stops one step short, so the completing step can run on a date of its own.
    for (int hour = 0; hour < kLineProjectSteps - 1; ++hour)
        GrowEdgeLines();
    EXPECT_EQ(r.Counter, 1);
    EXPECT_EQ(r.State, 0);
    EXPECT_EQ(IsLineProjectReady(1), 0);

    // Moved on from the world's 1 April 2010, so the date in the record can only be the day of the
    // last step.
    LineProjectWorld::Today(2011, 2, 28);
    GrowEdgeLines();
    EXPECT_EQ(g_pEdgeLines->lines[1].growth, kEdgeLineComplete);
    EXPECT_EQ(r.Counter, 0);
    EXPECT_EQ(r.State, kLineProjectComplete);
    EXPECT_EQ(r.Year, 2011);
    EXPECT_EQ(r.Month, 2);
    EXPECT_EQ(r.Day, 28);
    EXPECT_EQ(IsLineProjectReady(1), 1);
    EXPECT_EQ(GetLineProjectState(1), kLineProjectComplete);
    // The other project is untouched.
    EXPECT_EQ(g_LineProjects[0].Counter, kLineProjectSteps);

    // A count-down past 0 stays at 0; line numbers out of range do nothing.
    CountDownLineProject(1);
    EXPECT_EQ(r.Counter, 0);
    CountDownLineProject(-1);
    CountDownLineProject(2);
    EXPECT_EQ(g_LineProjects[0].Counter, kLineProjectSteps);
}

TEST_F(LineProjectsTest, WorldResetPutsBothProjectsBack)
{
    InstallLineProjectServices();
    for (int k = 0; k < kLineProjectCount; ++k) {
        // Both plans agree with the line set below: project 0 has direction 0 and P 50, project 1
        // has direction 1 and Q 60.
        LineProjectRecord& r = LineProjectWorld::Plan(k, 50 + 10 * k, 60, k);
        r.Decided = 1;
        r.State = kLineProjectComplete;
        r.Counter = 0;
        r.Year = 2005;
        r.Budget[kLineBudgetTotal] = 99;
        SetEdgeLine(k, 50 + 10 * k, k);
    }
    ResetEdgeLines();
    for (const LineProjectRecord& r : g_LineProjects)
        ExpectStartValues(r);
}

TEST_F(LineProjectsTest, LoadRebuildsEachProjectFromItsEdgeLine)
{
    // Position comes back as P for orientation 0 and as Q for orientation 1, with the other
    // coordinate 0. Once a line has started, the counter is 129 less the growth: 65 leaves 64, 128
    // leaves 1.
    struct Case {
        const char* Name;
        int32_t Position, Orientation, Growth;
        uint8_t Decided;
        int32_t P, Q, Counter, State;
    } const cases[] = {
        {"not started", 0, 0, 0, 0, 0, 0, kLineProjectSteps, 0},
        {"just started, along y", 96, 0, 1, 1, 96, 0, 128, 0},
        {"half built, along x", 120, 1, 65, 1, 0, 120, 64, 0},
        {"last slice to come", 30, 0, 128, 1, 30, 0, 1, 0},
        {"complete", 200, 1, kEdgeLineComplete, 1, 0, 200, 0, kLineProjectComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // What the session had in memory before the load: another plan.
        LineProjectRecord& r = LineProjectWorld::Plan(0, 70, 70, 1);
        r.Budget[kLineBudgetTotal] = 5;
        r.Counter = 7;
        // The fields are written directly, which allows any stage of growth without stepping the
        // line there.
        EdgeLine& line = g_pEdgeLines->lines[0];
        line.position = c.Position;
        line.orientation = c.Orientation;
        line.growth = c.Growth;

        RebuildLineProjectsFromEdgeLines();
        EXPECT_EQ(r.Decided, c.Decided);
        EXPECT_EQ(r.P, c.P);
        EXPECT_EQ(r.Q, c.Q);
        EXPECT_EQ(r.Direction, c.Decided ? c.Orientation : 0);
        EXPECT_EQ(r.Counter, c.Counter);
        EXPECT_EQ(r.State, c.State);
        // The completion date is not kept with the line.
        EXPECT_EQ(r.Year, 0);
        // The budget is worked out again from the line. For the half-built case this is
        // 59,136,000,000 + 2,656,000,000 + 2,000,120 for the land + 1,215,400,000 =
        // 63,009,400,120.
        const int64_t total = c.Decided ? LineProjectWorld::Total(0, c.Orientation, c.P, c.Q) : 0;
        EXPECT_EQ(r.Budget[kLineBudgetTotal], total);
        EXPECT_EQ(GetLineProjectValue(0), total);
        EXPECT_EQ(IsLineProjectReady(0), c.Growth == kEdgeLineComplete ? 1 : 0);
        ExpectStartValues(g_LineProjects[1]);
    }
}

TEST_F(LineProjectsTest, RebuildBooksNothing)
{
    EdgeLine& line = g_pEdgeLines->lines[1];
    line.position = 50;
    line.growth = kEdgeLineComplete;
    // A rebuild fills in the budget of a project under way or finished, but loading a game must
    // not charge for it, so cash is compared across the call.
    const int64_t cash = GetCash();
    RebuildLineProjectsFromEdgeLines();
    EXPECT_EQ(GetCash(), cash);
    EXPECT_EQ(g_LineProjects[1].State, kLineProjectComplete);
}

TEST_F(LineProjectsTest, RebuildWithoutEdgeLinesLeavesStartValues)
{
    // A decided plan is left in memory to show that the rebuild clears old records even when there
    // is no line to read.
    LineProjectWorld::Plan(0, 40, 40, 0).Decided = 1;
    EdgeLineBlock* lines = g_pEdgeLines;
    g_pEdgeLines = nullptr;
    RebuildLineProjectsFromEdgeLines();
    // The block goes back before the checks, because the world's teardown frees the edge lines
    // through this pointer.
    g_pEdgeLines = lines;
    ExpectStartValues(g_LineProjects[0]);
    EXPECT_EQ(IsLineProjectReady(0), 0);
}

TEST_F(LineProjectsTest, PlanBuildableTest)
{
    // The coordinate that places the route must lie in 16..238. A decided parallel line must be at
    // least 2 cells away, so 61 beside 60 fails and 62 passes; a crossing line or an undecided
    // plan does not block.
    struct Case {
        const char* Name;
        int P, Q, Direction;
        int OtherDecided, OtherP, OtherQ, OtherDirection;
        int Track; // 1: a track across the plan's route
        int Want;
    } const cases[] = {
        {"no position chosen", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"lowest column", 16, 0, 0, 0, 0, 0, 0, 0, 1},
        {"column 15", 15, 100, 0, 0, 0, 0, 0, 0, 0},
        {"highest column", 238, 0, 0, 0, 0, 0, 0, 0, 1},
        {"column 239", 239, 100, 0, 0, 0, 0, 0, 0, 0},
        {"row checked along x", 0, 50, 1, 0, 0, 0, 0, 0, 1},
        {"column does not count along x", 50, 5, 1, 0, 0, 0, 0, 0, 0},
        {"track on the route", 60, 0, 0, 0, 0, 0, 0, 1, 0},
        {"parallel at distance 1", 61, 0, 0, 1, 60, 0, 0, 0, 0},
        {"parallel on the same column", 60, 0, 0, 1, 60, 0, 0, 0, 0},
        {"parallel at distance 1 below", 59, 0, 0, 1, 60, 0, 0, 0, 0},
        {"parallel at distance 2", 62, 0, 0, 1, 60, 0, 0, 0, 1},
        {"parallel rows at distance 1", 0, 81, 1, 1, 0, 80, 1, 0, 0},
        {"crossing the other line", 60, 0, 0, 1, 0, 60, 1, 0, 1},
        {"other plan not decided", 61, 0, 0, 0, 60, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Plan leaves Decided alone, so without this reset a flag from the previous case would
        // carry over.
        ResetLineProjects();
        LineProjectWorld::Plan(1, c.P, c.Q, c.Direction);
        LineProjectWorld::Plan(0, c.OtherP, c.OtherQ, c.OtherDirection).Decided = static_cast<uint8_t>(c.OtherDecided);
        // The track lies one column beside P, at 61 for a plan on 60, and still blocks: the route
        // takes in more than column P.
        if (c.Track)
            LineProjectWorld::LayTrack(1, c.P + 1, 200);
        EXPECT_EQ(EvaluateLinePlan(1), c.Want);
        g_pStructMap->Cell(6, c.P + 1, 200) = kEmptyStructCell;
    }
    // A decided project is no plan to approve.
    ResetLineProjects();
    // Column 100 is within range and unobstructed, so only the Decided flag can cause the refusal.
    LineProjectWorld::Plan(0, 100, 0, 0).Decided = 1;
    EXPECT_EQ(EvaluateLinePlan(0), 0);
    EXPECT_EQ(EvaluateLinePlan(2), 0);
}

TEST_F(LineProjectsTest, ChangeEstimatesABuildablePlanOnly)
{
    // The mode selects the record that the update works on, here project 1.
    g_LineProjectMode = 1;
    LineProjectRecord& r = LineProjectWorld::Plan(1, 100, 30, 1);
    // Leftover progress, which a new estimate must replace with the start values and today's date.
    r.Counter = 3;
    r.State = 5;
    g_LinePlanChanged = 1;
    EXPECT_EQ(UpdateShownLinePlan(), 1);
    EXPECT_EQ(g_LinePlanChanged, 0);
    EXPECT_EQ(r.Counter, kLineProjectSteps);
    EXPECT_EQ(r.State, 0);
    EXPECT_EQ(r.Year, 2010);
    EXPECT_EQ(r.Month, 4);
    EXPECT_EQ(r.Day, 1);
    EXPECT_EQ(r.Budget[kLineBudgetTrack], LineProjectWorld::kOpening[1]);
    EXPECT_EQ(r.Budget[kLineBudgetElevated], LineProjectWorld::kStations[1]);
    EXPECT_EQ(r.Budget[kLineBudgetLand], LineProjectWorld::LandEstimate(1, 100, 30));
    EXPECT_EQ(r.Budget[kLineBudgetOther], LineProjectWorld::kSignals[1]);
    // 991,488,000,000 + 3,872,000,000 + 2,100,030 for the land + 2,365,700,000 = 997,727,800,030.
    EXPECT_EQ(r.Budget[kLineBudgetTotal], LineProjectWorld::Total(1, 1, 100, 30));

    // Without a change nothing is estimated again.
    r.P = 120;
    // A marker that a new estimate would overwrite. Moving P to 120 would also add 20,000 to the
    // land price, while the plan stays buildable because its row is still 30.
    r.Counter = 9;
    EXPECT_EQ(UpdateShownLinePlan(), 1);
    EXPECT_EQ(r.Counter, 9);
    EXPECT_EQ(r.Budget[kLineBudgetTotal], LineProjectWorld::Total(1, 1, 100, 30));

    // A change to a plan that cannot be built clears the request but keeps
    // the last buildable plan's figures.
    r.Q = 8;
    // Row 8 is below the lowest allowed row, 16, so this plan fails the buildable test.
    g_LinePlanChanged = 1;
    EXPECT_EQ(UpdateShownLinePlan(), 0);
    EXPECT_EQ(g_LinePlanBuildable, 0);
    EXPECT_EQ(g_LinePlanChanged, 0);
    EXPECT_EQ(r.Counter, 9);
    EXPECT_EQ(r.Budget[kLineBudgetTotal], LineProjectWorld::Total(1, 1, 100, 30));
}

TEST_F(LineProjectsTest, DecidedProjectIsNeverEstimatedAgain)
{
    LineProjectRecord& r = LineProjectWorld::Plan(0, 100, 30, 0);
    r.Decided = 1;
    r.Counter = 40;
    r.Budget[kLineBudgetTotal] = 77;
    // Set to 1 beforehand, so the 0 returned below must come from a new evaluation and not from
    // the old flag.
    g_LinePlanBuildable = 1;
    g_LinePlanChanged = 1;
    EXPECT_EQ(UpdateShownLinePlan(), 0);
    EXPECT_EQ(r.Counter, 40);
    EXPECT_EQ(r.Budget[kLineBudgetTotal], 77);
}

TEST_F(LineProjectsTest, InstalledServicesAnswerForTheRecords)
{
    InstallLineProjectServices();
    EXPECT_EQ(g_GameHooks.CountDownLineProject, &CountDownLineProject);
    EXPECT_EQ(g_GameHooks.ResetLineProjects, &ResetLineProjects);
    // Fatal checks, because the calls below go through these pointers.
    ASSERT_NE(g_AccountsServices.IsProjectReady, nullptr);
    ASSERT_NE(g_AccountsServices.GetLineProjectState, nullptr);
    ASSERT_NE(g_AreaStatsServices.GetLineProjectState, nullptr);
    ASSERT_NE(g_AreaStatsServices.GetLineProjectValue, nullptr);

    LineProjectRecord& r = g_LineProjects[1];
    r.Decided = 1;
    r.State = kLineProjectComplete;
    // Differs from the total, so the value service cannot pass by returning a single budget row.
    r.Budget[kLineBudgetTrack] = 1;
    r.Budget[kLineBudgetTotal] = 123'456;
    // State already says complete, yet readiness also depends on the line's own growth and on
    // Decided; each is withheld in turn.
    g_pEdgeLines->lines[1].growth = 20;
    EXPECT_EQ(g_AccountsServices.IsProjectReady(1), 0); // the line still grows
    g_pEdgeLines->lines[1].growth = kEdgeLineComplete;
    EXPECT_EQ(g_AccountsServices.IsProjectReady(1), 1);
    EXPECT_EQ(g_AccountsServices.IsProjectReady(0), 0);
    r.Decided = 0;
    EXPECT_EQ(g_AccountsServices.IsProjectReady(1), 0); // never approved
    // Unlike readiness, the state is reported even with Decided cleared.
    EXPECT_EQ(g_AccountsServices.GetLineProjectState(1), kLineProjectComplete);
    EXPECT_EQ(g_AreaStatsServices.GetLineProjectState(1), kLineProjectComplete);
    EXPECT_EQ(g_AreaStatsServices.GetLineProjectState(0), 0);
    // The recorded value is the total budget.
    EXPECT_EQ(g_AreaStatsServices.GetLineProjectValue(1), 123'456);
    for (int line : {-1, 2}) {
        EXPECT_EQ(IsLineProjectReady(line), 0);
        EXPECT_EQ(GetLineProjectState(line), 0);
        EXPECT_EQ(GetLineProjectValue(line), 0);
    }
}

} // namespace
