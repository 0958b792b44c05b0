// The rail-laying tool's step: starting a segment (and refusing a start),
// planning the chain towards the cursor with its turns, conversions,
// bridges and piers, stepping through the branch pieces of a start on
// track, and committing the chain into the grid.

#include "RailStepFixture.h"

#include <vector>

namespace {

TEST_F(RailStepTest, APressStartsASegmentAndADragOntoTheStartCellPlansNothing)
{
    EXPECT_EQ(Press(50, 50), kRailChainBuildable);
    EXPECT_EQ(Rail().State, 1);
    EXPECT_EQ(Rail().StartX, 50);
    EXPECT_EQ(Rail().StartY, 50);
    EXPECT_EQ(Rail().StartLevel, 2);
    EXPECT_EQ(Rail().StartPiece, -1);
    EXPECT_EQ(Rail().HeadingFixed, 0);
    EXPECT_EQ(g_RailCandidateCount, 0);
    EXPECT_EQ(Rail().EntryCount, 0);

    Drag(50, 50);
    EXPECT_EQ(Rail().EntryCount, 0);
    EXPECT_EQ(Rail().State, 1);
}

TEST_F(RailStepTest, ADragAlongAnAxisPlansStraightsUpToTheCursorCell)
{
    struct Case {
        int ToX, ToY;
        int Piece;
        int StepX, StepY;
        int Direction;
    };
    const Case cases[] = {
        {50, 58, 37, 0, 1, 0},  // adx 0 along +y
        {50, 42, 37, 0, -1, 2}, // along -y
        {58, 50, 32, 1, 0, 1},  // along +x
        {42, 50, 32, -1, 0, 3}, // along -x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.ToX << "," << c.ToY);
        ResetRailTool(World.Grid.get());
        Press(50, 50);
        EXPECT_EQ(Drag(c.ToX, c.ToY), kRailChainBuildable);
        ASSERT_EQ(Rail().EntryCount, 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(Entry(i).PieceId, c.Piece) << i;
            EXPECT_EQ(Entry(i).X, 50 + i * c.StepX) << i;
            EXPECT_EQ(Entry(i).Y, 50 + i * c.StepY) << i;
            EXPECT_EQ(Entry(i).Level, 2);
            EXPECT_EQ(Entry(i).Direction, c.Direction);
            EXPECT_EQ(Entry(i).HeightAboveGround, 0);
            EXPECT_EQ(Entry(i).BuildStatus, kTrackPieceBuildable);
            EXPECT_EQ(Entry(i).Lay, 1);
            EXPECT_EQ(Entry(i).Pier, 0);
        }
    }
}

TEST_F(RailStepTest, ADragOffTheAxisTurnsTowardsTheCursorWhenTwoCellsRemain)
{
    struct Case {
        int FromX, ToX, ToY;
        int Straight;
        int FirstCurve;   // 16 -> 8 anticlockwise, 48 -> 56 clockwise
        int StepX;
    };
    const Case cases[] = {
        {50, 60, 53, 32, 19, 1},
        {60, 50, 53, 32, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.ToX << "," << c.ToY);
        ResetRailTool(World.Grid.get());
        Press(c.FromX, 50);
        Drag(c.ToX, c.ToY);
        EXPECT_EQ(Rail().YMajor, 0);
        ASSERT_GE(Rail().EntryCount, 10);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Entry(i).PieceId, c.Straight) << i;
            EXPECT_EQ(Entry(i).X, c.FromX + i * c.StepX) << i;
            EXPECT_EQ(Entry(i).Y, 50) << i;
        }
        // Two cells short of the cursor along x the chain turns.
        EXPECT_EQ(Entry(8).PieceId, c.FirstCurve);
        EXPECT_EQ(Entry(8).X, c.FromX + 8 * c.StepX);
        EXPECT_EQ(Entry(8).Y, 50);
        // ... and ends on the cursor cell without leaving the drag.
        const RailSegmentEntry& last = Entry(Rail().EntryCount - 1);
        EXPECT_EQ(last.X, c.ToX);
        EXPECT_EQ(last.Y, c.ToY);
        for (int i = 0; i < Rail().EntryCount; ++i) {
            EXPECT_LE(std::abs(Entry(i).X - c.FromX), 10) << i;
            EXPECT_GE(Entry(i).Y, 50) << i;
            EXPECT_LE(Entry(i).Y, 53) << i;
        }
    }
}

TEST_F(RailStepTest, TheHeadingAndTheMainAxisStayOnceTwoEntriesArePlanned)
{
    Press(50, 60);
    Drag(55, 61);
    ASSERT_GE(Rail().EntryCount, 2);
    EXPECT_EQ(Rail().Heading, 16);
    EXPECT_EQ(Rail().YMajor, 0);

    // Now mainly along y: a fresh drag would start along +y with a straight.
    Drag(51, 65);
    EXPECT_EQ(Rail().Heading, 16);
    EXPECT_EQ(Rail().YMajor, 0);
    EXPECT_EQ(Rail().DeltaX, 1);
    EXPECT_EQ(Rail().DeltaY, 5);
    ASSERT_GE(Rail().EntryCount, 1);
    EXPECT_NE(Entry(0).PieceId, 37);

    ResetRailTool(World.Grid.get());
    Press(50, 60);
    Drag(51, 65);
    EXPECT_EQ(Rail().Heading, 0);
    EXPECT_EQ(Rail().YMajor, 1);
    ASSERT_GE(Rail().EntryCount, 1);
    EXPECT_EQ(Entry(0).PieceId, 37);
}

TEST_F(RailStepTest, TheChainStopsAtThirtyEntries)
{
    Press(50, 50);
    Drag(90, 50);
    ASSERT_EQ(Rail().EntryCount, kRailChainCapacity);
    EXPECT_EQ(Entry(kRailChainCapacity - 1).X, 50 + kRailChainCapacity - 1);
}

TEST_F(RailStepTest, TheChainStopsAtTheMapEdge)
{
    Press(250, 50);
    Drag(255, 50);
    EXPECT_EQ(Rail().EntryCount, 6);
    EXPECT_EQ(Entry(5).X, 255);
}

TEST_F(RailStepTest, AStartUnderATrainIsRefusedAndTheToolStaysIdle)
{
    TrainAt(50, 50, 2);
    EXPECT_EQ(Press(50, 50), kRailChainRefused);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(Rail().EntryCount, 0);
    Drag(55, 50);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(Rail().EntryCount, 0);
    // Beside the train a segment starts.
    EXPECT_EQ(Press(51, 50), kRailChainBuildable);
    EXPECT_EQ(Rail().State, 1);
}

TEST_F(RailStepTest, AStartOnAStationCellWithoutRecordIsRefused)
{
    // A station track cell whose owner has no station record.
    World.PlaceOwner(2, 60, 50, kKindStation, 0, 0, 5, 2);
    EXPECT_EQ(Press(58, 49), kRailChainRefused);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(g_RailCandidateCount, 0);
    Drag(50, 49);
    EXPECT_EQ(Rail().EntryCount, 0);
}

TEST_F(RailStepTest, ASecondPressCommitsAndTheLaidTrackCanBeFollowed)
{
    Press(50, 60);
    Drag(57, 60);
    ASSERT_EQ(Rail().EntryCount, 8);
    EXPECT_EQ(Press(57, 60), kRailChainBuildable);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(g_RailCandidateCount, 0);
    for (int x = 50; x <= 57; ++x) {
        EXPECT_EQ(Cell(2, x, 60).Kind, kKindTrack) << x;
        EXPECT_EQ(Cell(2, x, 60).Index, 32) << x;
    }
    EXPECT_EQ(Cell(2, 49, 60).Kind, kKindEmpty);
    EXPECT_EQ(Cell(2, 58, 60).Kind, kKindEmpty);

    RailStepCells expected;
    for (int x = 50; x <= 57; ++x)
        expected.emplace_back(x, 60);
    EXPECT_EQ(FollowTrack(50, 60, 2, 16, 20), expected);

    // After the commit the next press starts a new segment.
    Drag(40, 60);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(Press(40, 60), kRailChainBuildable);
    EXPECT_EQ(Rail().State, 1);
}

TEST_F(RailStepTest, AStraightAcrossTrackOrARoadBecomesACrossing)
{
    struct Case {
        const char* Name;
        int Kind;      // what stands at (54, 60)
        int Index;
        int Direction;
        int Piece;     // what the entry there becomes
        int PieceDirection;
    };
    const Case cases[] = {
        {"straight track along y", kKindTrack, 37, 0, 58, 0},
        {"straight road along y", kKindRoad, 0, 0, 52, 1},
        {"straight road along x", kKindRoad, 0, 1, 32, 1},
        {"road junction", kKindRoad, 3, 0, 32, 1},
        {"straight track along x", kKindTrack, 32, 0, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        World.Grid->Cell(2, 54, 60) = kEmptyStructCell;
        World.PlaceOwner(2, 54, 60, c.Kind, c.Index, c.Direction);
        ResetRailTool(World.Grid.get());
        Press(50, 60);
        Drag(57, 60);
        ASSERT_EQ(Rail().EntryCount, 8);
        EXPECT_EQ(Entry(4).X, 54);
        EXPECT_EQ(Entry(4).PieceId, c.Piece);
        EXPECT_EQ(Entry(4).Direction, c.PieceDirection);
        EXPECT_EQ(Entry(3).PieceId, 32);
        EXPECT_EQ(Entry(5).PieceId, 32);
    }
}

TEST_F(RailStepTest, CrossingsAreLaidAndTheTrackRunsThroughThem)
{
    // Track along y through (54, 60), a straight road along y at (52, 60).
    for (int y = 57; y <= 63; ++y)
        PlaceTrackPiece(World.Grid.get(), 37, 0, 54, y, 2);
    World.PlaceOwner(2, 52, 60, kKindRoad, 0, 0);

    Press(50, 60);
    Drag(57, 60);
    EXPECT_EQ(Rail().ChainStatus, kRailChainBuildable);
    Press(57, 60);
    EXPECT_EQ(Cell(2, 54, 60).Kind, kKindTrack);
    EXPECT_EQ(Cell(2, 54, 60).Index, 58);
    EXPECT_EQ(Cell(2, 52, 60).Kind, kKindTrack);
    EXPECT_EQ(Cell(2, 52, 60).Index, 52);

    RailStepCells alongX;
    for (int x = 50; x <= 57; ++x)
        alongX.emplace_back(x, 60);
    EXPECT_EQ(FollowTrack(50, 60, 2, 16, 20), alongX);
    RailStepCells alongY;
    for (int y = 57; y <= 63; ++y)
        alongY.emplace_back(54, y);
    EXPECT_EQ(FollowTrack(54, 57, 2, 0, 20), alongY);
}

// A row of track along x at y = 50, from which a diagonal runs along
// heading 8 (from the third branch piece, a point) to (57, 57), laid.
class RailStepDiagonalTest : public RailStepTest {
protected:
    void SetUp() override
    {
        RailStepTest::SetUp();
        for (int x = 40; x <= 60; ++x)
            PlaceTrackPiece(World.Grid.get(), 32, 0, x, 50, 2);
        Press(50, 50);
        Press(50, 50);
        Press(50, 50);
        ASSERT_EQ(Entry(0).PieceId, 103);
        Drag(57, 57);
        ASSERT_EQ(Rail().ChainStatus, kRailChainBuildable);
        Press(57, 57);
        ASSERT_EQ(Cell(2, 54, 54).Index, 40);
        ResetRailTool(World.Grid.get());
    }
    // The other diagonal, along heading 24 from the first branch piece of
    // a second row at y = 58: the index of its entry at (54, 54), -1 for
    // none.
    int PlanAcross()
    {
        for (int x = 40; x <= 60; ++x)
            PlaceTrackPiece(World.Grid.get(), 32, 0, x, 58, 2);
        Press(50, 58);
        EXPECT_EQ(Entry(0).PieceId, 64);
        Drag(57, 51);
        for (int i = 0; i < Rail().EntryCount; ++i)
            if (Entry(i).X == 54 && Entry(i).Y == 54)
                return i;
        return -1;
    }
};

TEST_F(RailStepDiagonalTest, ADiagonalAcrossTheOtherBecomesADiagonalCrossing)
{
    const int i = PlanAcross();
    ASSERT_GE(i, 0);
    EXPECT_EQ(Entry(i).PieceId, 61);
    EXPECT_EQ(Entry(i).Direction, 0);
    EXPECT_EQ(Entry(i).BuildStatus, kTrackPieceBuildable);
    EXPECT_EQ(Rail().ChainStatus, kRailChainBuildable);

    Press(57, 51);
    // The crossing is the main piece of its two cells, over the diagonal.
    EXPECT_EQ(Cell(2, 54, 54).Index, 61);
    EXPECT_EQ(Cell(2, 55, 54).Index, 62);
    const StructCell& c = Cell(2, 54, 54);
    EXPECT_TRUE(c.SecondPart == 40 || c.ThirdPart == 40);
}

TEST_F(RailStepDiagonalTest, NoDiagonalCrossingBesideAnotherOne)
{
    Cell(2, 55, 54).ThirdPart = 62;
    const int i = PlanAcross();
    ASSERT_GE(i, 0);
    EXPECT_EQ(Entry(i).PieceId, 61);
    EXPECT_EQ(Entry(i).BuildStatus, kTrackPieceRefused);
    EXPECT_EQ(Entry(i).Lay, 0);
    EXPECT_EQ(Rail().ChainStatus, kRailChainRefused);
}

TEST_F(RailStepDiagonalTest, APressOnALoneDiagonalHalfContinuesTheDiagonal)
{
    ASSERT_EQ(Cell(2, 58, 57).Index, 38);
    ASSERT_EQ(Cell(2, 58, 57).SecondPart, kNoTrackPart);
    EXPECT_EQ(Press(58, 57), kRailChainBuildable);
    EXPECT_EQ(Rail().State, 1);
    EXPECT_EQ(Rail().StartPiece, 38);
    EXPECT_EQ(Rail().Heading, 8);
    EXPECT_EQ(Rail().HeadingFixed, 1);
    EXPECT_EQ(g_RailCandidateCount, 0);

    Drag(63, 62);
    ASSERT_GE(Rail().EntryCount, 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entry(i).PieceId, i % 2 == 0 ? 40 : 38);
        EXPECT_EQ(Entry(i).X, 58 + (i + 1) / 2);
        EXPECT_EQ(Entry(i).Y, 58 + i / 2);
    }
    EXPECT_EQ(Rail().ChainStatus, kRailChainBuildable);
    Press(63, 62);
    EXPECT_EQ(Cell(2, 58, 58).Index, 40);
    EXPECT_EQ(Cell(2, 59, 58).Index, 38);
}

TEST_F(RailStepTest, FiveStraightsOverWaterAtLevelThreeBecomeABridge)
{
    struct Case {
        int WaterFrom, WaterTo;            // water cells along x
        std::vector<int> Pieces;           // entries 0..10
    };
    const std::vector<Case> cases = {
        {43, 47, {32, 32, 32, 4, 6, 6, 6, 4, 32, 32, 32}},
        {43, 46, {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}},
        {43, 48, {32, 32, 32, 4, 6, 6, 6, 6, 4, 32, 32}},
        {46, 50, {32, 32, 32, 32, 32, 32, 4, 6, 6, 6, 4}}, // still open at the end
    };
    g_BuildLevelSetting = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "water " << c.WaterFrom << ".." << c.WaterTo);
        Map.Register();
        for (int x = c.WaterFrom; x <= c.WaterTo; ++x)
            Water(x, 60);
        ResetRailTool(World.Grid.get());
        Press(40, 60);
        Drag(50, 60);
        EXPECT_EQ(PlannedPieces(), c.Pieces);
        // The bridge ends face each other.
        for (int i = 0; i < Rail().EntryCount; ++i) {
            if (Entry(i).PieceId != 4)
                continue;
            const bool first = i == 0 || Entry(i - 1).PieceId == 32;
            EXPECT_EQ(Entry(i).Direction, first ? 3 : 1) << i;
        }
    }
}

TEST_F(RailStepTest, ARunEndingAtAPieceOverOpenWaterNeedsSixStraightsForItsEndMark)
{
    // The drag turns two cells short of the cursor along x: the curve lies
    // at x = 58 on water, after five (or six) water straights.
    g_BuildLevelSetting = 3;
    for (int run : {5, 6}) {
        SCOPED_TRACE(testing::Message() << run << " straights");
        Map.Register();
        for (int x = 58 - run; x <= 59; ++x) {
            Water(x, 50);
            Water(x, 51);
        }
        ResetRailTool(World.Grid.get());
        Press(50, 50);
        Drag(60, 53);
        ASSERT_GE(Rail().EntryCount, 9);
        ASSERT_FALSE(IsBasicStraightTrack(Entry(8).PieceId));
        ASSERT_NE(Entry(8).PieceId, 4);
        const int first = 8 - run;
        EXPECT_EQ(Entry(first).LongBridge & kRailBridgeStartMark, kRailBridgeStartMark);
        EXPECT_EQ((Entry(7).LongBridge & kRailBridgeEndMark) != 0, run == 6);
        // Either way the entry before the curve closes the bridge.
        EXPECT_EQ(Entry(first).PieceId, 4);
        for (int i = first + 1; i < 7; ++i)
            EXPECT_EQ(Entry(i).PieceId, 6) << i;
        EXPECT_EQ(Entry(7).PieceId, 4);
    }
}

TEST_F(RailStepTest, AnElevatedRunGetsAPierUnderEveryFifthStraight)
{
    g_BuildLevelSetting = 4;
    Press(40, 60);
    Drag(50, 60);
    ASSERT_EQ(Rail().EntryCount, 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Entry(i).HeightAboveGround, 2) << i;
        EXPECT_EQ(Entry(i).Pier, i == 0 || i == 5 || i == 10 ? 1 : 0) << i;
    }

    // Track under the sixth straight drops its pier; the count goes on.
    PlaceTrackPiece(World.Grid.get(), 37, 0, 45, 60, 2);
    Drag(50, 60);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Entry(i).Pier, i == 0 || i == 10 ? 1 : 0) << i;

    // On the ground no pier.
    g_BuildLevelSetting = 2;
    ResetRailTool(World.Grid.get());
    Press(40, 70);
    Drag(50, 70);
    for (int i = 0; i < Rail().EntryCount; ++i)
        EXPECT_EQ(Entry(i).Pier, 0) << i;
}

TEST_F(RailStepTest, AStraightRunningIntoRisingGroundBecomesATunnelPortal)
{
    HillAlongX(54, 58, 62);
    Press(51, 60);
    Drag(54, 60);
    ASSERT_EQ(Rail().EntryCount, 4);
    EXPECT_EQ(Entry(2).PieceId, 32);
    EXPECT_EQ(Entry(3).PieceId, kRailTunnelPortal);
    EXPECT_EQ(Entry(3).X, 54);
    EXPECT_EQ(Entry(3).Direction, 3);
    EXPECT_EQ(Entry(3).Pier, 0);
    EXPECT_EQ(Entry(3).BuildStatus, kTrackPieceBuildable);

    // The portal as the first entry has nothing to face: it cannot be built.
    ResetRailTool(World.Grid.get());
    Press(54, 60);
    Drag(56, 60);
    ASSERT_GE(Rail().EntryCount, 1);
    EXPECT_EQ(Entry(0).BuildStatus, kTrackPieceRefused);
    EXPECT_EQ(Rail().ChainStatus, kRailChainRefused);
    for (int i = 0; i < Rail().EntryCount; ++i)
        EXPECT_EQ(Entry(i).Lay, 0) << i;
}

TEST_F(RailStepTest, APressOnTrackWithTrackOnBothSidesStepsThroughItsBranchPieces)
{
    for (int x = 49; x <= 51; ++x)
        PlaceTrackPiece(World.Grid.get(), 32, 0, x, 50, 2);
    const std::vector<uint8_t> before = World.SaveCells();

    const int branches[15] = {64, 78, 103, 117, 187, 195, 203, 211, 155, 163, 171, 123, 151, 135, 139};
    Press(50, 50);
    EXPECT_EQ(g_RailCandidateCount, 15);
    EXPECT_EQ(Rail().HeadingFixed, 1);
    for (int n = 0; n <= 15; ++n) {
        SCOPED_TRACE(testing::Message() << "press " << n);
        if (n > 0)
            Press(50, 50);
        EXPECT_EQ(Rail().State, 1);
        EXPECT_EQ(Rail().CandidateIndex, n % 15);
        ASSERT_EQ(Rail().EntryCount, 1);
        EXPECT_EQ(Entry(0).PieceId, branches[n % 15]);
        EXPECT_EQ(Entry(0).X, g_RailCandidates[n % 15].X);
        EXPECT_EQ(Entry(0).Y, g_RailCandidates[n % 15].Y);
    }
    // A press the build tool held back (for lack of funds) still steps on
    // the start cell, and lays nothing elsewhere.
    PointAt(50, 50);
    RailToolStep(0, 1);
    EXPECT_EQ(Rail().CandidateIndex, 1);
    PointAt(53, 50);
    RailToolStep(0, 1);
    EXPECT_EQ(Rail().State, 1);
    EXPECT_EQ(Rail().CandidateIndex, 1);
    // Nothing was laid so far.
    EXPECT_EQ(World.SaveCells(), before);

    // A press elsewhere lays the piece shown.
    Press(53, 50);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(g_RailCandidateCount, 0);
    EXPECT_EQ(Cell(2, 50, 50).Index, 78);
}

TEST_F(RailStepTest, APressAtTheEndOfTrackContinuesItAlongItsAxis)
{
    for (int x = 50; x <= 52; ++x)
        PlaceTrackPiece(World.Grid.get(), 32, 0, x, 50, 2);
    Press(52, 50);
    EXPECT_EQ(g_RailCandidateCount, 0);
    EXPECT_EQ(Rail().StartX, 53);
    EXPECT_EQ(Rail().Heading, 16);
    EXPECT_EQ(Rail().HeadingFixed, 1);
    Drag(58, 50);
    ASSERT_EQ(Rail().EntryCount, 6);
    EXPECT_EQ(Entry(0).X, 53);
    EXPECT_EQ(Entry(5).X, 58);

    // Behind a fixed heading only the first piece is planned.
    Drag(45, 50);
    EXPECT_EQ(Rail().EntryCount, 1);
    EXPECT_EQ(Entry(0).X, 53);
}

TEST_F(RailStepTest, TheResetDropsTheSegmentAndItsPendingCandidates)
{
    for (int x = 49; x <= 51; ++x)
        PlaceTrackPiece(World.Grid.get(), 32, 0, x, 50, 2);
    Press(50, 50);
    ASSERT_EQ(g_RailCandidateCount, 15);
    ResetRailTool(World.Grid.get());
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(Rail().EntryCount, 0);
    EXPECT_EQ(Rail().StartPiece, -1);
    EXPECT_EQ(Rail().HeadingFixed, 0);
    EXPECT_EQ(Rail().LevelSetting, kRailLevelFollowsGround);
    EXPECT_EQ(g_RailCandidateCount, 0);
    // The start level follows the build level again.
    g_BuildLevelSetting = 4;
    Drag(60, 60);
    EXPECT_EQ(Rail().StartLevel, 4);
}

} // namespace
