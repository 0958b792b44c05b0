/*
 * Checks the list of places and headings a new track may start from, given a grid cell. The
 * fixture tests write track or station cells into the grid, call Build, and read back its return
 * value, the entries of List and three globals that the call sets beside it. The return value is
 * either a number of entries or a special code such as kRailStartRefused. A plain continuation
 * gives only a cell and a heading, while a branch also names the piece to lay and its step.
 * Heading 0 is +y, 16 is +x, 32 is -y and 48 is -x.
 */
#include "world/RailStartCandidates.h"

#include "world/RailLayingTable.h"
#include "world/StructMap.h"
#include "world/StructureWorldFixture.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class RailStartCandidatesTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        // Cleared entries read X -1 and PieceId -1, which the tests take as the mark of an unused
        // place in the list.
        ClearRailStartCandidates(List);
    }

    // A track cell holding `parts` (main piece first).
    void PutTrack(int x, int y, std::vector<int> parts, int level = 2)
    {
        StructCell& c = At(level, x, y);
        // The cell is emptied first because tests put several tracks on one cell in turn, and a
        // second or third part of the previous one would otherwise remain. `parts` must hold at
        // least one id, since parts[0] is read without a check.
        c = kEmptyStructCell;
        c.Kind = kKindTrack;
        c.Index = static_cast<uint8_t>(parts[0]);
        if (parts.size() > 1)
            c.SecondPart = static_cast<uint8_t>(parts[1]);
        if (parts.size() > 2)
            c.ThirdPart = static_cast<uint8_t>(parts[2]);
    }

    int Build(int x, int y, int level = 2) { return BuildRailStartCandidates(Grid.get(), List, x, y, level); }

    // Expects List[i] to be a plain continuation from (x, y, level).
    void ExpectContinuation(int i, int x, int y, int level, int heading)
    {
        EXPECT_EQ(List[i].X, x);
        EXPECT_EQ(List[i].Y, y);
        EXPECT_EQ(List[i].Level, level);
        EXPECT_EQ(List[i].ContinueHeading, heading);
        EXPECT_EQ(List[i].PieceId, -1);
    }

    // Walks the whole capacity in list order and skips entries without a piece, so a comparison
    // with the result checks order, duplicates and stray pieces behind the expected ones.
    std::vector<int> Pieces() const
    {
        std::vector<int> ids;
        for (const RailStartCandidate& c : List)
            if (c.PieceId != -1)
                ids.push_back(c.PieceId);
        return ids;
    }

    RailStartCandidate List[kRailCandidateCapacity];
};

TEST(RailStartRows, ExpandingTurnsRowsIntoCandidatesUpToTheEndRow)
{
    RailStartCandidate out[kRailCandidateCapacity];
    ClearRailStartCandidates(out);
    ASSERT_EQ(ExpandRailOffsetList(out, kRailBranchRowsAlongX, 100, 50, 3), 15);
    // (2, -1, 0, 3, -1, 16, 187): start two cells along x, one step on.
    const RailStartCandidate& c = out[4];
    // The first three numbers of the row are added to the origin (100, 50, 3): 100 + 2, 50 - 1 and
    // 3 + 0. The step is the second point less the first, 3 - 2 = 1 along x and -1 - (-1) = 0
    // along y, and the heading 16 fills both heading fields.
    EXPECT_EQ(c.X, 102);
    EXPECT_EQ(c.Y, 49);
    EXPECT_EQ(c.Level, 3);
    EXPECT_EQ(c.StepX, 1);
    EXPECT_EQ(c.StepY, 0);
    EXPECT_EQ(c.Heading, 16);
    EXPECT_EQ(c.ContinueHeading, 16);
    EXPECT_EQ(c.PieceId, 187);
    // What lies beyond the end row is untouched.
    EXPECT_EQ(out[15].PieceId, -1);
    EXPECT_EQ(out[15].X, -1);
    EXPECT_EQ(out[15].StepX, 0);

    // The Dx of 1000 ends the list, so the row with piece 99 behind it must not be expanded. From
    // (5, 6, 7) the first row gives Y 6 + 1 = 7, Level 7 - 1 = 6 and steps of 2 - 0 and 3 - 1, so
    // a step can be longer than one cell.
    const RailBranchRow rows[] = {{0, 1, -1, 2, 3, 8, 71}, {1000, 0, 0, 0, 0, 0, 64}, {0, 0, 0, 0, 0, 0, 99}};
    ASSERT_EQ(ExpandRailOffsetList(out, rows, 5, 6, 7), 1);
    EXPECT_EQ(out[0].Y, 7);
    EXPECT_EQ(out[0].Level, 6);
    EXPECT_EQ(out[0].StepX, 2);
    EXPECT_EQ(out[0].StepY, 2);

    // Every branch piece has its laying record.
    for (const RailBranchRow* list : {kRailBranchRowsAlongX, kRailBranchRowsAlongY})
        for (int i = 0; list[i].Dx < kRailBranchRowsEnd; ++i)
            EXPECT_NE(FindRailLayingRecord(list[i].PieceId), nullptr) << list[i].PieceId;
    for (const RailDiagonalBranchRows& d : kRailDiagonalBranchRows)
        for (int i = 0; d.Rows[i].Dx < kRailBranchRowsEnd; ++i)
            EXPECT_NE(FindRailLayingRecord(d.Rows[i].PieceId), nullptr) << d.Rows[i].PieceId;
}

TEST_F(RailStartCandidatesTest, StraightWithTrackOnBothSidesOffersTheFifteenBranchPieces)
{
    const std::vector<int> alongX = {64, 78, 103, 117, 187, 195, 203, 211, 155, 163, 171, 123, 151, 135, 139};
    const std::vector<int> alongY = {71, 85, 96, 110, 183, 191, 199, 207, 159, 167, 177, 127, 131, 143, 147};
    // Pieces 32 and 42 run along x, 37 and 47 along y. The neighbours stay the same while the
    // middle piece changes, so both pieces of a pair must give the same list.
    for (const int straight : {32, 42}) {
        PutTrack(49, 50, {32});
        PutTrack(50, 50, {straight});
        PutTrack(51, 50, {32});
        ASSERT_EQ(Build(50, 50), 15) << straight;
        EXPECT_EQ(Pieces(), alongX);
        EXPECT_EQ(CountPendingRailCandidates(List), 15);
        EXPECT_EQ(g_RailCandidateResult, 15);
        EXPECT_EQ(g_RailStartMoved, 1);
    }
    for (const int straight : {37, 47}) {
        PutTrack(80, 79, {37});
        PutTrack(80, 80, {straight});
        PutTrack(80, 81, {37});
        ASSERT_EQ(Build(80, 80), 15) << straight;
        EXPECT_EQ(Pieces(), alongY);
    }
    // A station on one side and the map edge on the other count as well.
    PlaceStation(0, 0, 1, 3, 0, 118, 120, 2);
    // The station's owner cell (118, 120) is the left neighbour here and plain track the right
    // one, so neither side is free to continue into.
    PutTrack(119, 120, {32});
    PutTrack(120, 120, {32});
    ASSERT_EQ(Build(119, 120), 15);
    // The left neighbour would be x -1. Being off the map it counts as taken, so the branches are
    // offered instead of a continuation.
    PutTrack(0, 10, {32});
    PutTrack(1, 10, {32});
    ASSERT_EQ(Build(0, 10), 15);
}

TEST_F(RailStartCandidatesTest, StraightWithAFreeSideContinuesThere)
{
    struct Case {
        int Straight;
        std::vector<std::pair<int, int>> Blocked; // offsets holding track
        int Dx, Dy, Heading;
    };
    // With both sides free the lower coordinate wins: 32 goes to x - 1 and 37 to y - 1. The higher
    // side is chosen only when the lower one holds track.
    const Case cases[] = {
        {32, {}, -1, 0, 48},        {32, {{-1, 0}}, 1, 0, 16}, {42, {{1, 0}}, -1, 0, 48},
        {37, {}, 0, -1, 32},        {37, {{0, -1}}, 0, 1, 0},  {47, {{0, 1}}, 0, -1, 32},
        // Track across the straight's axis does not count.
        {32, {{0, -1}, {0, 1}}, -1, 0, 48},
    };
    for (const Case& c : cases) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                At(2, 60 + dx, 60 + dy) = kEmptyStructCell;
        PutTrack(60, 60, {c.Straight});
        // The blocking piece is 32 even next to 37, which runs the other way. What counts is that
        // the neighbour on the straight's own axis holds track, not how that track runs.
        for (const auto& [bx, by] : c.Blocked)
            PutTrack(60 + bx, 60 + by, {32});
        ASSERT_EQ(Build(60, 60), 1) << c.Straight;
        ExpectContinuation(0, 60 + c.Dx, 60 + c.Dy, 2, c.Heading);
        // A continuation names no piece, so it is not pending although the list holds one entry.
        EXPECT_EQ(CountPendingRailCandidates(List), 0);
        EXPECT_EQ(List[1].X, -1);
    }
}

TEST_F(RailStartCandidatesTest, StationTrackEndsContinueBeyondThePlatform)
{
    // Along x: owner (30, 40), platform row y 40, tracks at y 39 and 38,
    // cells x 27..30.
    PlaceStation(0, 0, 2, 4, 0, 30, 40, 3);
    // Along y: owner (70, 40), platform column x 70, tracks at x 69, 68.
    PlaceStation(1, 0, 2, 4, 1, 70, 40, 3);
    struct Case {
        int X, Y, Count, Nx, Ny, Heading;
    };
    // Only the two end cells of a track row lead on. A cell between them, such as (28, 39), and
    // the platform cells, even at the platform's ends, give 0.
    const Case cases[] = {
        {27, 39, 1, 26, 39, 48}, {30, 39, 1, 31, 39, 16}, {27, 38, 1, 26, 38, 48}, {30, 38, 1, 31, 38, 16},
        {28, 39, 0, 0, 0, 0},    {30, 40, 0, 0, 0, 0},    {27, 40, 0, 0, 0, 0},
        {69, 37, 1, 69, 36, 32}, {69, 40, 1, 69, 41, 0},  {68, 40, 1, 68, 41, 0},  {69, 38, 0, 0, 0, 0},
        {70, 40, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClearRailStartCandidates(List);
        ASSERT_EQ(Build(c.X, c.Y, 3), c.Count) << c.X << ", " << c.Y;
        if (c.Count == 1)
            ExpectContinuation(0, c.Nx, c.Ny, 3, c.Heading);
        else
            EXPECT_EQ(List[0].X, -1);
    }
}

TEST_F(RailStartCandidatesTest, StationStartIsRefusedWithoutRecordOrOffTheMap)
{
    // Station cells in the grid without a station record.
    PlaceOwner(2, 30, 40, kKindStation, 1, 0, 4, 3);
    EXPECT_EQ(Build(27, 39), kRailStartRefused);
    EXPECT_EQ(g_RailCandidateResult, kRailStartRefused);
    EXPECT_EQ(List[0].X, -1);
    // A track end at the map edge leads off the map.
    PlaceStation(0, 0, 1, 3, 0, 255, 100, 2);
    // The cells span x 253 to 255 and the track row is y 99. Going on from x 255 would need x 256,
    // so the start is refused, while the other end still leads to 252.
    EXPECT_EQ(Build(255, 99), kRailStartRefused);
    EXPECT_EQ(Build(253, 99), 1);
    ExpectContinuation(0, 252, 99, 2, 48);
}

TEST_F(RailStartCandidatesTest, LoneCornerHalfContinuesWithItsPartnerHeading)
{
    for (const int id : {36, 34, 39, 10, 22}) {
        PutTrack(90, 90, {id});
        ASSERT_EQ(Build(90, 90), kRailStartCornerHalf) << id;
        // The start stays in the half's own cell and the entry carries the half's id, unlike a
        // plain continuation, which moves to the next cell and has PieceId -1.
        EXPECT_EQ(List[0].X, 90);
        EXPECT_EQ(List[0].Y, 90);
        EXPECT_EQ(List[0].ContinueHeading, GetPartnerCellHeading(id)) << id;
        EXPECT_EQ(List[0].PieceId, id);
        EXPECT_EQ(g_RailStartCornerMask, GetRailPathCorner(id, GetPartnerCellHeading(id)));
        EXPECT_NE(g_RailStartCornerMask, 0) << id;
        EXPECT_EQ(List[1].PieceId, -1);
    }
}

TEST_F(RailStartCandidatesTest, CellOfTwoDiagonalHalvesOffersTheirBranchRows)
{
    PutTrack(90, 90, {35, 36});
    ASSERT_EQ(Build(90, 90), 4);
    // Piece 123 appears twice because equal pieces from different rows are kept as separate
    // candidates.
    EXPECT_EQ(Pieces(), (std::vector<int>{67, 123, 81, 123}));
    EXPECT_EQ(g_RailStartMoved, 0);
    // (1, -1, 0, 1, -2, 32, 67)
    EXPECT_EQ(List[0].X, 91);
    EXPECT_EQ(List[0].Y, 89);
    // The second point (1, -2) less the first (1, -1) gives the step (0, -1).
    EXPECT_EQ(List[0].StepX, 0);
    EXPECT_EQ(List[0].StepY, -1);
    // Ids held in a stacked slot count in the fixed order of ids.
    PutTrack(90, 90, {33, 41, 40});
    ASSERT_EQ(Build(90, 90), 6);
    EXPECT_EQ(Pieces(), (std::vector<int>{74, 131, 106, 127, 88, 131}));
    // Halves without branch rows: no candidate, and the start stays.
    PutTrack(90, 90, {43, 44});
    EXPECT_EQ(Build(90, 90), 0);
    EXPECT_EQ(g_RailStartMoved, 1);
}

TEST_F(RailStartCandidatesTest, DiagonalCrossingContinuesFromItsCell)
{
    for (const int crossing : {59, 60, 61, 62}) {
        int h1 = 0;
        int h2 = 0;
        ASSERT_EQ(GetCrossingHeadings(crossing, &h1, &h2), 1);
        PutTrack(100, 100, {crossing});
        ASSERT_EQ(Build(100, 100), kRailStartCrossing) << crossing;
        EXPECT_EQ(List[0].ContinueHeading, h1);
        EXPECT_EQ(List[1].ContinueHeading, h2);
        // Both diagonals share one piece id, so only the heading tells the two entries apart.
        EXPECT_EQ(List[0].PieceId, List[1].PieceId);
        // The piece is the half the chain leaves the crossing's cell by.
        EXPECT_NE(GetPartnerCellHeading(List[0].PieceId), -1) << List[0].PieceId;
        EXPECT_EQ(List[0].X, 100);
        EXPECT_EQ(List[0].Y, 100);
        EXPECT_EQ(List[2].X, -1);
    }
    // With one more half in the cell only the diagonal that does not run
    // back into that half is offered.
    PutTrack(100, 100, {59, 36});
    ASSERT_EQ(Build(100, 100), kRailStartCrossing);
    // Adding 32 modulo 64 turns a heading round, for example 48 to 16. The diagonal with the
    // reversed heading of half 36 must be the one left out.
    EXPECT_NE(List[0].ContinueHeading, (GetPartnerCellHeading(36) + 32) % 64);
    EXPECT_NE(List[0].PieceId, -1);
    EXPECT_EQ(List[1].X, -1);
}

TEST_F(RailStartCandidatesTest, OpenEndsOfLongerPiecesContinueBeyondThem)
{
    struct Case {
        int Id, Dx, Dy, Heading;
    };
    const Case cases[] = {
        {20, 1, 0, 16}, {211, 1, 0, 16}, {8, -1, 0, 48}, {155, -1, 0, 48},
        {13, 0, -1, 32}, {207, 0, -1, 32}, {14, 0, 1, 0}, {183, 0, 1, 0},
    };
    for (const Case& c : cases) {
        PutTrack(120, 120, {c.Id});
        ASSERT_EQ(Build(120, 120), 1) << c.Id;
        ExpectContinuation(0, 120 + c.Dx, 120 + c.Dy, 2, c.Heading);
    }
    // At the map edge nothing lies beyond.
    PutTrack(255, 10, {20});
    // Unlike a station track at the edge, which is refused, an open piece end there just yields an
    // empty list.
    EXPECT_EQ(Build(255, 10), 0);
    EXPECT_EQ(List[0].X, -1);
}

TEST_F(RailStartCandidatesTest, OtherCellsAndBadPositionsGiveNoCandidate)
{
    PutTrack(10, 10, {9});
    PlaceOwner(2, 20, 20, 11, 0, 0);
    for (const auto& [x, y, level] : std::vector<std::tuple<int, int, int>>{
             {10, 10, 2}, {20, 20, 2}, {5, 5, 2}, {-1, 5, 2}, {5, 256, 2}, {5, 5, 16}, {5, 5, -1}}) {
        // Stale values are planted in the list and the globals, so the checks below prove that
        // even a call that finds nothing, or gets a position off the map, resets them.
        List[3].PieceId = 77;
        g_RailStartCornerMask = 4;
        g_RailStartMoved = 0;
        EXPECT_EQ(Build(x, y, level), 0) << x << ", " << y << ", " << level;
        EXPECT_EQ(List[3].PieceId, -1);
        EXPECT_EQ(g_RailStartCornerMask, 0);
        EXPECT_EQ(g_RailStartMoved, 1);
    }
    EXPECT_EQ(BuildRailStartCandidates(nullptr, List, 5, 5, 2), 0);
}

} // namespace
