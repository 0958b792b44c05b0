// The commands of the line project window (18) and the answer to its
// approval: the mode tabs, turning and placing a plan (locked once
// decided), the clamp of a click that leaves the map, the refusals of the
// approval with their notices, and the start of the line that books its cost
// once, also after the game was saved and loaded again.
#include "LineProjectWorld.h"
#include "trains/TrainSectionFixture.h"

#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LineProjectCommands.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test starts with the line project window open, no estimate pending and a fresh world, then
// feeds commands to HandleLineProjectCommand and answers to HandleLineProjectConfirmation and
// reads the outcome from the globals. Those globals are shared by the whole test program, so SetUp
// copies the parts and the confirm request before touching them and TearDown puts them back.
class LineProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);
        m_Request = g_ConfirmRequest;
        m_World = std::make_unique<LineProjectWorld>();
        CopyWindowDefaults();
        g_InGameUi = 1;
        g_HeldPart = 0;
        g_ConfirmRequest = {};
        ShowGameWindow(kLineProjectWindow, 1);
        // Opening the window asks for a new estimate; the tests start from
        // one already made.
        EXPECT_EQ(g_LinePlanChanged, 1);
        g_LinePlanChanged = 0;
        // The map picture's part as the window registered it last frame.
        UiPart& map = g_UiParts[kLineProjectMapPart];
        // The picture is 256 pixels square with its corner at (30, 144), one pixel to a map cell.
        // Pointer (130, 201) therefore means cell (100, 57), and the pointer tests below write
        // their positions as corner plus cell.
        map.HitLeft = 30;
        map.HitTop = 144;
        map.HitRight = 30 + 256;
        map.HitBottom = 144 + 256;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        g_InGameUi = 0;
        g_HeldPart = 0;
        g_PointerX = g_PointerY = 0;
        // The parts and the request go back last, after the window defaults and the end of the
        // world, so nothing those steps write into them outlives the test.
        m_World.reset();
        std::memcpy(g_UiParts, m_Parts, sizeof m_Parts);
        g_ConfirmRequest = m_Request;
    }

    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    // A buildable plan of the shown project, as the window leaves it after
    // drawing a frame.
    static LineProjectRecord& BuildablePlan(int project, int p, int q, int direction)
    {
        // The project has to be the shown one before the update, because UpdateShownLinePlan works
        // on the project on screen. The plan is written straight into its record, so the changed
        // flag is raised by hand as a click or a turn would do.
        g_LineProjectMode = project;
        LineProjectRecord& r = LineProjectWorld::Plan(project, p, q, direction);
        g_LinePlanChanged = 1;
        UpdateShownLinePlan();
        // A fatal ASSERT needs a function returning void, so this one only records the failure and
        // the calling test runs on.
        EXPECT_EQ(g_LinePlanBuildable, 1);
        return r;
    }

    // Held by pointer so that it is built after SetUp has copied the globals and destroyed before
    // TearDown restores them; a plain member would live outside both steps.
    std::unique_ptr<LineProjectWorld> m_World;

private:
    UiPart m_Parts[kUiPartCount];
    ConfirmRequest m_Request{};
};

TEST_F(LineProjectCommandsTest, ActOnlyWhileTheWindowIsActive)
{
    ASSERT_EQ(g_ActiveWindow, kLineProjectWindow);
    ShowGameWindow(kLineProjectWindow, 0);
    EXPECT_FALSE(HandleLineProjectCommand(kCmdLineDirection));
    EXPECT_FALSE(HandleLineProjectCommand(kCmdLineMaglevTab));
    EXPECT_EQ(g_LineProjects[0].Direction, 0);
    EXPECT_EQ(g_LineProjectMode, 0);
    EXPECT_EQ(g_LinePlanChanged, 0);
}

// The return value tells the caller whether the command was used up: tabs and the close button do
// their work and still return false. The changed flag is cleared between the two tabs so that the
// second check proves the second tab raised it.
TEST_F(LineProjectCommandsTest, TabsChooseTheProjectAndLetTheDispatchGoOn)
{
    EXPECT_FALSE(HandleLineProjectCommand(kCmdLineMaglevTab));
    EXPECT_EQ(g_LineProjectMode, 1);
    EXPECT_EQ(g_LinePlanChanged, 1);
    g_LinePlanChanged = 0;
    EXPECT_FALSE(HandleLineProjectCommand(kCmdLineHighSpeedTab));
    EXPECT_EQ(g_LineProjectMode, 0);
    EXPECT_EQ(g_LinePlanChanged, 1);
    // Closing lets the dispatch go on too.
    EXPECT_FALSE(HandleLineProjectCommand(kPartClose));
    EXPECT_FALSE(Open(kLineProjectWindow));
}

// Either a decided project or a complete one is locked. A locked project still takes the command
// and returns true, but neither its direction nor the changed flag moves.
TEST_F(LineProjectCommandsTest, TurningFlipsTheDirectionUnlessLocked)
{
    struct Case {
        const char* Name;
        int Command;
        uint8_t Decided;
        int32_t State;
        int32_t WantDirection;
    } const cases[] = {
        {"button", kCmdLineDirection, 0, 0, 1},
        {"Tab key", kCmdTabKey, 0, 0, 1},
        {"decided", kCmdLineDirection, 1, 0, 0},
        {"complete", kCmdTabKey, 0, kLineProjectComplete, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LineProjectRecord& r = LineProjectWorld::Plan(0, 50, 60, 0);
        r.Decided = c.Decided;
        r.State = c.State;
        g_LinePlanChanged = 0;
        EXPECT_TRUE(HandleLineProjectCommand(c.Command));
        EXPECT_EQ(r.Direction, c.WantDirection);
        // Every case starts from direction 0, so a wanted direction of 1 means the plan was turned
        // and needs a new estimate.
        EXPECT_EQ(g_LinePlanChanged, c.WantDirection == 1 ? 1 : 0);
        EXPECT_EQ(r.P, 50);
    }
    // The bit flips back.
    ResetLineProjects();
    LineProjectRecord& r = LineProjectWorld::Plan(0, 50, 60, 1);
    HandleLineProjectCommand(kCmdLineDirection);
    EXPECT_EQ(r.Direction, 0);
}

// Each axis is clamped on its own to 16..237. Pointer x 430 is cell 400 and becomes 237, while x
// -50 is cell -80 and becomes 16; the other coordinate keeps its value when it is in range.
TEST_F(LineProjectCommandsTest, MapTakesThePointerCellClampedEvenOffThePicture)
{
    g_LineProjectMode = 1;
    struct Case {
        const char* Name;
        int PointerX, PointerY;
        int32_t WantP, WantQ;
    } const cases[] = {
        {"inside", 30 + 100, 144 + 57, 100, 57},
        {"low corner", 30 + 16, 144 + 16, 16, 16},
        {"near the top left edge", 30 + 3, 144 + 15, 16, 16},
        {"beyond the right", 30 + 400, 144 + 200, 237, 200},
        {"beyond the bottom", 30 + 238, 144 + 300, 237, 237},
        {"left of the window", -50, 144 + 100, 16, 100},
        {"above the screen", 30 + 120, -400, 120, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // While the map part is held, the plan follows the pointer even with command 0, which is
        // how a drag keeps placing after it has left the picture.
        g_HeldPart = kLineProjectMapPart;
        g_PointerX = c.PointerX;
        g_PointerY = c.PointerY;
        g_LinePlanChanged = 0;
        EXPECT_TRUE(HandleLineProjectCommand(0));
        EXPECT_EQ(g_LineProjects[1].P, c.WantP);
        EXPECT_EQ(g_LineProjects[1].Q, c.WantQ);
        EXPECT_EQ(g_LinePlanChanged, 1);
    }
    // The press itself places too.
    g_HeldPart = 0;
    g_PointerX = 30 + 70;
    g_PointerY = 144 + 80;
    EXPECT_TRUE(HandleLineProjectCommand(kLineProjectMapPart));
    EXPECT_EQ(g_LineProjects[1].P, 70);
    EXPECT_EQ(g_LineProjects[1].Q, 80);
    // A decided project keeps its place.
    g_LineProjects[1].Decided = 1;
    g_HeldPart = kLineProjectMapPart;
    g_PointerX = 30 + 200;
    g_LinePlanChanged = 0;
    // The pointer is now over column 200, yet P stays 70: the command is taken but the locked plan
    // asks for no new estimate.
    EXPECT_TRUE(HandleLineProjectCommand(0));
    EXPECT_EQ(g_LineProjects[1].P, 70);
    EXPECT_EQ(g_LinePlanChanged, 0);
}

TEST_F(LineProjectCommandsTest, ApprovalIsRefusedOrAskedFor)
{
    struct Case {
        const char* Name;
        int GameOver, Buildable, Construction;
        int64_t Cash;
        int WantGroup, WantId; // the notice; 0: none
        bool WantConfirm;
    } const cases[] = {
        {"game over", 1, 1, 0, 1'000'000'000'000'000, 2, 1, false},
        {"unsuitable place", 0, 0, 0, 1'000'000'000'000'000, 3, 31, false},
        {"map construction", 0, 1, 1, 1'000'000'000'000'000, 1, 34, false},
        {"not affordable", 0, 1, 0, 1'000, 1, 6, false},
        {"affordable", 0, 1, 0, 1'000'000'000'000'000, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case may have left a notice queued or the question open, and either would
        // falsify the checks of this one.
        ClearGameMessages();
        ShowGameWindow(kConfirmWindow, 0);
        g_ConfirmRequest = {};
        ResetLineProjects();
        if (c.Buildable)
            BuildablePlan(0, 80, 40, 0);
        else {
            // Row 5 is written directly into the record because a click could not produce it: the
            // map would clamp it to 16.
            LineProjectWorld::Plan(0, 80, 5, 1);
            g_LinePlanChanged = 1;
            UpdateShownLinePlan();
        }
        g_MoneyTier.GameOver = c.GameOver;
        g_MapConstructionMode = c.Construction;
        SetStartingCash(c.Cash);
        const int64_t cash = GetCash();

        // Approval returns true whether it is refused or leads to the question; only the notice
        // and the confirm window tell the outcomes apart.
        EXPECT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
        if (c.WantId != 0)
            EXPECT_TRUE(LineProjectWorld::MessageQueued(c.WantGroup, c.WantId));
        else
            EXPECT_FALSE(LineProjectWorld::AnyMessage());
        EXPECT_EQ(Open(kConfirmWindow), c.WantConfirm);
        if (c.WantConfirm) {
            EXPECT_EQ(g_ConfirmRequest.kind, kLineProjectConfirmKind);
            EXPECT_EQ(g_ConfirmRequest.variant, 0);
            EXPECT_EQ(g_ConfirmRequest.messageGroup, 1);
            EXPECT_EQ(g_ConfirmRequest.messageId, 8);
        }
        // Asking books nothing and decides nothing.
        EXPECT_EQ(GetCash(), cash);
        EXPECT_EQ(g_LineProjects[0].Decided, 0);
        EXPECT_EQ(g_pEdgeLines->lines[0].growth, 0);
        g_MoneyTier.GameOver = 0;
        g_MapConstructionMode = 0;
    }
}

// A decided project ends the approval whatever the buildable flag says: with 1 no question opens,
// and with 0 the unsuitable place notice (3, 31) stays away.
TEST_F(LineProjectCommandsTest, ApprovalOfAStartedProjectDoesNothing)
{
    LineProjectRecord& r = BuildablePlan(0, 80, 40, 0);
    r.Decided = 1;
    g_LinePlanBuildable = 1; // as a stale flag would say
    EXPECT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_FALSE(LineProjectWorld::AnyMessage());
    // An unsuitable flag on a decided project posts no notice either.
    g_LinePlanBuildable = 0;
    EXPECT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
    EXPECT_FALSE(LineProjectWorld::AnyMessage());
}

TEST_F(LineProjectCommandsTest, YesStartsTheLineAndBooksItsCostOnce)
{
    const LineProjectRecord& r = BuildablePlan(1, 90, 33, 1);
    ASSERT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
    ASSERT_TRUE(Open(kConfirmWindow));
    // Read after the question has opened and before the answer, so the difference below is exactly
    // what the answer booked.
    const int64_t cash = GetCash();

    EXPECT_TRUE(HandleLineProjectConfirmation(kPartAction));
    EXPECT_FALSE(Open(kConfirmWindow));
    const EdgeLine& line = g_pEdgeLines->lines[1];
    EXPECT_EQ(line.growth, 1);
    // Direction 1 stores Q, here 33, as the line's position; direction 0 stores P, as the save
    // test shows with 96.
    EXPECT_EQ(line.position, 33); // the row, for a line along x
    EXPECT_EQ(line.orientation, 1);
    EXPECT_EQ(r.Decided, 1);
    EXPECT_TRUE(LineProjectWorld::MessageQueued(3, 30));
    const int64_t total = LineProjectWorld::Total(1, 1, 90, 33);
    EXPECT_EQ(GetCash(), cash - total);

    // The same answer again (the question asked once more) books nothing.
    ShowGameWindow(kConfirmWindow, 1);
    g_ConfirmRequest = {kLineProjectConfirmKind, 0, 1, 8};
    EXPECT_TRUE(HandleLineProjectConfirmation(kPartAction));
    EXPECT_EQ(GetCash(), cash - total);
    EXPECT_EQ(line.growth, 1);
}

// The project record is still undecided here, so the line itself has to stop the booking. Its
// position stays 70 instead of taking the plan's column 120, and the question closes without a
// notice.
TEST_F(LineProjectCommandsTest, YesForALineAlreadyUnderWayBooksNothing)
{
    // A line loaded under way whose project was never rebuilt.
    BuildablePlan(0, 120, 50, 0);
    SetEdgeLine(0, 70, 1);
    ShowGameWindow(kConfirmWindow, 1);
    g_ConfirmRequest = {kLineProjectConfirmKind, 0, 1, 8};
    const int64_t cash = GetCash();
    EXPECT_TRUE(HandleLineProjectConfirmation(kPartAction));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_EQ(GetCash(), cash);
    EXPECT_EQ(g_pEdgeLines->lines[0].position, 70);
    EXPECT_FALSE(LineProjectWorld::AnyMessage());
}

// Cancel is taken and closes the question. The second action, or a request of another kind such as
// 17, returns false and leaves the window open; no line starts in any of these cases.
TEST_F(LineProjectCommandsTest, NoClosesAndOtherKindsAreNotTaken)
{
    BuildablePlan(0, 120, 50, 0);
    ShowGameWindow(kConfirmWindow, 1);
    g_ConfirmRequest = {kLineProjectConfirmKind, 0, 1, 8};
    EXPECT_FALSE(HandleLineProjectConfirmation(kPartSecondAction));
    EXPECT_TRUE(Open(kConfirmWindow));
    EXPECT_TRUE(HandleLineProjectConfirmation(kPartCancel));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_EQ(g_pEdgeLines->lines[0].growth, 0);

    ShowGameWindow(kConfirmWindow, 1);
    g_ConfirmRequest = {17, 0, 2, 23};
    EXPECT_FALSE(HandleLineProjectConfirmation(kPartAction));
    EXPECT_TRUE(Open(kConfirmWindow));
    EXPECT_EQ(g_pEdgeLines->lines[0].growth, 0);
}

// The records are not saved; section 13 carries the edge lines, from which
// a load rebuilds them: the approved line stays approved and is not offered
// (or booked) again, and it still completes.
TEST_F(LineProjectCommandsTest, ApprovedLineSurvivesASaveAndALoad)
{
    InstallLineProjectServices();
    BuildablePlan(0, 96, 40, 0);
    ASSERT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
    ASSERT_TRUE(HandleLineProjectConfirmation(kPartAction));
    for (int hour = 0; hour < 10; ++hour)
        GrowEdgeLines();
    // Ten steps leave 118 and the 118 steps at the end bring the counter to 0, so the whole
    // construction takes 128.
    ASSERT_EQ(g_LineProjects[0].Counter, 118);
    CTrainOperation table;
    const std::vector<uint8_t> saved = TrainSectionTesting::SaveState(table, *g_pEdgeLines);

    // Another session: nothing planned, the lines read from the save.
    ResetLineProjects();
    // With records and lines both emptied, whatever is found below can only have come from the
    // saved bytes.
    InitEdgeLines();
    ASSERT_TRUE(LoadTrainState(table, *g_pEdgeLines, saved.data(), saved.size()));
    // This must follow the load, since it derives the records from the lines just read.
    RebuildLineProjectsFromEdgeLines();
    const LineProjectRecord& r = g_LineProjects[0];
    EXPECT_EQ(r.Decided, 1);
    EXPECT_EQ(r.P, 96);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(r.Counter, 118);
    EXPECT_EQ(r.State, 0);
    // The expected total is taken with row 0 although the plan had row 40: a line of direction 0
    // is placed by its column, 96.
    EXPECT_EQ(GetLineProjectValue(0), LineProjectWorld::Total(0, 0, 96, 0));

    // The approval before the save queued its own start notice, which would make the AnyMessage
    // check below fail.
    ClearGameMessages();
    const int64_t cash = GetCash();
    g_LineProjectMode = 0;
    UpdateShownLinePlan();
    EXPECT_EQ(g_LinePlanBuildable, 0);
    EXPECT_TRUE(HandleLineProjectCommand(kCmdLineApprove));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_FALSE(LineProjectWorld::AnyMessage());
    EXPECT_TRUE(HandleLineProjectCommand(kCmdLineDirection));
    EXPECT_EQ(r.Direction, 0);
    // Approval no longer opens the question, so it is opened by hand to show that even a yes
    // leaves the cash alone.
    ShowGameWindow(kConfirmWindow, 1);
    g_ConfirmRequest = {kLineProjectConfirmKind, 0, 1, 8};
    EXPECT_TRUE(HandleLineProjectConfirmation(kPartAction));
    EXPECT_EQ(GetCash(), cash);

    // The date is set before the last steps because completion stamps the current year into the
    // record.
    LineProjectWorld::Today(2010, 9, 12);
    for (int hour = 0; hour < 118; ++hour)
        GrowEdgeLines();
    EXPECT_EQ(r.State, kLineProjectComplete);
    EXPECT_EQ(r.Counter, 0);
    EXPECT_EQ(r.Year, 2010);
    EXPECT_EQ(IsLineProjectReady(0), 1);
}

} // namespace
