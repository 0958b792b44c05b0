// The build tool's track modes: removal over a rectangle (paid cell by
// cell, never under a train), removal at the cursor cell, and the slope
// piece with its gates and its booking.
#include "render/ConstructionPreviews.h"
#include "construction/BuildModeFixture.h"
#include "world/StructPlacement.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

// Runs single frames of the build tool and checks what each leaves behind: grid cells, cash,
// railway cost, posted messages, clicks, selector and preview. A test picks the rail window
// choice, settles the matching mode, points the cursor, sets Command and then calls
// ExecuteBuildTool. The state is global and outlives a call, so tests that loop over cases put
// back by hand what the previous case changed. The first fixture covers removal and the slope
// piece; the second builds on it to lay track by dragging.
constexpr int kBuildTrackStraight = 37;
constexpr int kBuildTrackGround = 2;
constexpr int kBuildTrackRow = 60;
constexpr int kBuildTrackFirstX = 30;
// Every build price is 1,000; a removal costs a fifth of it.
constexpr int64_t kBuildTrackCellRemoval = 200;
constexpr int kBuildTrackSlopeItem = 56;

class BuildTrackModeTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        Ui.Top(kRailLayingWindow);
    }
    // Straights from (first x, row) along x, `count` cells, on the ground.
    void LayRow(int count)
    {
        // The cells are placed directly in the grid, which books nothing, so the railway cost
        // checked later comes from the tool alone.
        for (int i = 0; i < count; ++i)
            World.PlaceOwner(kBuildTrackGround, kBuildTrackFirstX + i, kBuildTrackRow, kKindTrack,
                             kBuildTrackStraight, 1);
    }
    bool IsTrack(int x, int y) { return At(kBuildTrackGround, x, y).Kind == kKindTrack; }
    // The removal tool with the area selector's first corner at the row's
    // start and its second `count` cells along: the next press completes
    // the rectangle.
    void SelectRow(int count)
    {
        g_RailWindowChoice = {1, 0, 0};
        SettleMode(kBuildModeRailRemoval);
        // The selector fields are filled in directly instead of being reached through two presses,
        // so one call with Command 1 is enough to remove the row.
        Options.Flags.insert(78);
        Selector.Mode = 1;
        Selector.Stage = 1;
        Selector.CornerX[0] = kBuildTrackFirstX;
        // Both corners belong to the rectangle: with 10 cells the row runs from x = 30 to x = 39.
        Selector.CornerX[1] = kBuildTrackFirstX + count - 1;
        Selector.CornerY[0] = Selector.CornerY[1] = kBuildTrackRow;
        // The cursor rests on the first cell, yet the whole row is expected to go: the extent
        // comes from the corners.
        PointAt(kBuildTrackFirstX, kBuildTrackRow);
    }
    static int64_t RailwayCost() { return g_Finance.Years[0].Cost[kCostRailway]; }
};

TEST_F(BuildTrackModeTest, AnAreaRemovalStopsAtTheFirstCellItCannotPay)
{
    LayRow(10);
    SelectRow(10);
    // 9 * 200 = 1,800 pays for x = 30 to 38 and leaves 0, so the removal at x = 39 fails.
    SetCash(9 * kBuildTrackCellRemoval);
    Command = 1;

    ExecuteBuildTool();

    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(IsTrack(kBuildTrackFirstX + i, kBuildTrackRow)) << "cell " << i;
    EXPECT_TRUE(IsTrack(kBuildTrackFirstX + 9, kBuildTrackRow)) << "the tenth cell could not be paid";
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(RailwayCost(), 9 * kBuildTrackCellRemoval);
    // The pair {7, 8} is what a lack of money posts, here once for the whole area; the slope piece
    // test expects the same pair.
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{7, 8}}));
    EXPECT_EQ(Clicks(), 1) << "the last cell handled was removed";
    EXPECT_EQ(Selector.Stage, 0) << "the rectangle was taken";
    const TrackPieceClass piece = ClassifyTrackPiece(kBuildTrackStraight);
    // The tool's target is left describing the kind of piece removed, with the group shifted up by
    // 45.
    EXPECT_EQ(g_BuildTool.TargetCategory, 45 + piece.Group);
    EXPECT_EQ(g_BuildTool.TargetIndex, piece.Variant);
}

TEST_F(BuildTrackModeTest, TrackUnderATrainIsSkippedAndTheAreaRemovalGoesOn)
{
    LayRow(4);
    At(kBuildTrackGround, kBuildTrackFirstX + 1, kBuildTrackRow).State = 3; // train 2 stands there
    SelectRow(4);
    Command = 1;

    ExecuteBuildTool();

    EXPECT_FALSE(IsTrack(kBuildTrackFirstX, kBuildTrackRow));
    EXPECT_TRUE(IsTrack(kBuildTrackFirstX + 1, kBuildTrackRow));
    EXPECT_FALSE(IsTrack(kBuildTrackFirstX + 2, kBuildTrackRow));
    EXPECT_FALSE(IsTrack(kBuildTrackFirstX + 3, kBuildTrackRow));
    // One blocked cell gives one message, and unlike missing money it does not end the removal.
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{7, 13}}));
    // Cells 30, 32 and 33 are paid for, 3 * 200 = 600; the skipped cell costs nothing.
    EXPECT_EQ(RailwayCost(), 3 * kBuildTrackCellRemoval);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(BuildTrackModeTest, AnAreaRemovalWaitsForItsRectangleAndStepsBackOnCancel)
{
    LayRow(3);
    struct Case {
        int Command;
        int Stage;      // the selector's stage before the frame
        int StageAfter; // and after it
    } cases[] = {
        {0, 1, 1},   // no press: nothing
        {1, 0, 1},   // the first press fixes a corner only
        {501, 1, 0}, // cancel steps back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.Command << ", stage " << c.Stage);
        SelectRow(3);
        // This has to follow SelectRow, which sets the stage to 1 each time.
        Selector.Stage = c.Stage;
        Command = c.Command;
        ExecuteBuildTool();
        EXPECT_EQ(Selector.Stage, c.StageAfter);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(IsTrack(kBuildTrackFirstX + i, kBuildTrackRow));
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(BuildTrackModeTest, TheCellRemovalTakesTheTrackAtTheCursorUnlessATrainStandsThere)
{
    struct Case {
        bool Train;
        bool Removed;
        std::vector<std::pair<int, int>> Posted;
    } cases[] = {
        {false, true, {}},
        {true, false, {{7, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "train " << c.Train);
        // The recorder and the cost keep their values between calls, so without these resets the
        // second case would also see the first one's click and cost.
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        g_Finance.Years[0].Cost[kCostRailway] = 0;
        // Puts back the track that the first case removed.
        LayRow(1);
        // State 0 leaves the cell free to be removed; a nonzero value, 1 here and 3 in the area
        // test, blocks it.
        At(kBuildTrackGround, kBuildTrackFirstX, kBuildTrackRow).State = c.Train ? 1 : 0;
        g_RailWindowChoice = {1, 0, 0};
        SettleMode(kBuildModeRailRemoval);
        Selector.Mode = 0;
        PointAt(kBuildTrackFirstX, kBuildTrackRow);
        g_BuildCostTotal = kBuildTrackCellRemoval;
        Command = 1;

        ExecuteBuildTool();

        EXPECT_EQ(IsTrack(kBuildTrackFirstX, kBuildTrackRow), !c.Removed);
        EXPECT_EQ(Messages(), c.Posted);
        EXPECT_EQ(Clicks(), c.Removed ? 1 : 0);
        EXPECT_EQ(RailwayCost(), c.Removed ? kBuildTrackCellRemoval : 0);
    }

    // Without the money nothing goes.
    BuildModeRecorder::Messages().clear();
    LayRow(1);
    // The second case left a train on this cell; it has to go, or the train could be the reason
    // for the refusal instead of the money.
    At(kBuildTrackGround, kBuildTrackFirstX, kBuildTrackRow).State = 0;
    // 199 against a price of 200: one short is already too little.
    SetCash(kBuildTrackCellRemoval - 1);
    // Command, mode and cursor are not set again, so this call relies on the loop's last case
    // leaving the press in place.
    ExecuteBuildTool();
    EXPECT_TRUE(IsTrack(kBuildTrackFirstX, kBuildTrackRow));
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{7, 8}}));
}

TEST_F(BuildTrackModeTest, TheSlopePieceIsPlacedAndBooked)
{
    g_RailWindowChoice = {0, 0, 3};
    SettleMode(kBuildModeSlopePiece);
    g_BuildTool.ItemCategory = kBuildTrackSlopeItem;
    g_BuildTool.ItemIndex = 0;
    g_BuildTool.ItemDirection = 0;
    PointAt(100, 100);
    // The clearing the previous frame's breakdown priced.
    g_CostEstimate.Last.Total = 250;
    // 1,000 for the piece plus 250 for the clearing; both parts are booked as railway cost below.
    g_BuildCostTotal = 1'250;
    const int64_t cash = Cash();
    Command = 1;

    ExecuteBuildTool();

    EXPECT_EQ(At(kBuildTrackGround, 100, 100).Kind, kKindTrack);
    EXPECT_EQ(At(kBuildTrackGround, 100, 100).Index, 1);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewNone) << "the preview goes once the piece stands";
    EXPECT_EQ(g_BuildPreview.Kind, kKindTrack);
    EXPECT_EQ(g_BuildPreview.Index, 1);
    EXPECT_EQ(g_BuildPreview.State, 0);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Cash(), cash - 1'000 - 250);
    EXPECT_EQ(RailwayCost(), 1'000 + 250);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BuildTrackModeTest, TheSlopePieceRefusals)
{
    struct Case {
        const char* Name;
        int AirportMet;
        int64_t Cash;
        std::vector<std::pair<int, int>> Posted;
    } cases[] = {
        {"airport met", 1, 1'000'000, {{1, 20}}},
        {"no money", 0, 10, {{7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildModeRecorder::Messages().clear();
        g_RailWindowChoice = {0, 0, 3};
        SettleMode(kBuildModeSlopePiece);
        g_BuildTool.ItemCategory = kBuildTrackSlopeItem;
        PointAt(100, 100);
        // Written in both cases, so the 1 from the airport case cannot carry over into the money
        // case.
        g_CostEstimate.Last.AirportMet = c.AirportMet;
        g_BuildCostTotal = 1'000;
        SetCash(c.Cash);
        Command = 1;

        ExecuteBuildTool();

        EXPECT_EQ(At(kBuildTrackGround, 100, 100).Kind, 0);
        EXPECT_EQ(Messages(), c.Posted);
        EXPECT_EQ(Clicks(), 0);
        EXPECT_EQ(Cash(), c.Cash);
        EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewStructure) << "the preview stays";
    }
}

} // namespace

namespace {

// Starts each test in rail laying mode and drives the tool frame by frame, so a drag is a series
// of Frame calls: command 0 moves the cursor, command 1 presses.
class BuildTrackLayingTest : public BuildTrackModeTest {
protected:
    void SetUp() override
    {
        BuildTrackModeTest::SetUp();
        g_RailWindowChoice = {0, 0, 0};
        SettleMode(kBuildModeRailLaying);
    }
    void Frame(int x, int y, int command)
    {
        PointAt(x, y);
        Command = command;
        ExecuteBuildTool();
    }
    // Counts track on the ground level only, with both x0 and x1 included.
    int TrackCells(int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += IsTrack(x, y) ? 1 : 0;
        return n;
    }
};

TEST_F(BuildTrackLayingTest, APressLaysTheDraggedSegmentAndBooksIt)
{
    Frame(100, 100, 0);
    Frame(100, 100, 1);
    ASSERT_EQ(Rail().State, 1) << "the press fixed the start";
    Frame(104, 100, 0);
    Frame(106, 100, 0);
    // Read after the last frame without a press, when the estimate covers the drag as far as x =
    // 106.
    const int64_t laying = g_CostEstimate.TrackLayingCost;
    EXPECT_GT(laying, 0);
    EXPECT_GE(g_CostEstimate.FirstLaidKind, 45);
    const int64_t cash = Cash();
    // The test sets the total itself, as laying plus clearing, before the press that has to pay
    // it.
    g_BuildCostTotal = laying + g_CostEstimate.Last.Total;
    Frame(106, 100, 1);
    EXPECT_EQ(Rail().State, 0) << "the press finished the segment";
    EXPECT_GT(TrackCells(100, 100, 106), 0);
    // The clearing total is read again after the press, so the finishing frame must leave it equal
    // to the sum it booked.
    EXPECT_EQ(Cash(), cash - laying - g_CostEstimate.Last.Total);
    EXPECT_EQ(RailwayCost(), laying + g_CostEstimate.Last.Total);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BuildTrackLayingTest, APressOverAnAirportOrItsApproachLaysNothing)
{
    struct Case {
        const char* Name;
        int AirportMet;
        int ApproachMet;
        std::pair<int, int> Posted;
        int CommandAfter;
    } cases[] = {
        {"airport", 1, 0, {1, 20}, 1},
        {"approach", 0, 1, {1, 42}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildModeRecorder::Messages().clear();
        // Brings the tool back to idle, so that a state of 0 after the press means this case fixed
        // no start.
        Rail().State = 0;
        Frame(100, 100, 0);
        // The flags are set between the plain frame and the press, so the press is judged by the
        // estimate it finds on entry.
        g_CostEstimate.Last.AirportMet = c.AirportMet;
        g_CostEstimate.ApproachMet = c.ApproachMet;
        Frame(100, 100, 1);
        EXPECT_EQ(Rail().State, 0) << "no start was fixed";
        EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{c.Posted}));
        EXPECT_EQ(Command, c.CommandAfter) << "only the approach refusal swallows the press";
        EXPECT_EQ(TrackCells(100, 95, 105), 0);
    }
}

} // namespace
