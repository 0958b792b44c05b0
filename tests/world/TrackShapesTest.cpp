// The track piece table after the path build: the computed paths, how the
// paths of neighbouring pieces meet, the next-piece lookup against the
// record walk, and the id classes against the records they describe.

#include "core/WorldPointers.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TrackShapesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Table = std::make_unique<NextTrackPieceTable>();
        g_pNextTrackPieceTable = Table.get();
        ASSERT_TRUE(BuildTrackPiecePaths());
    }
    void TearDown() override { g_pNextTrackPieceTable = nullptr; }

    static const TrackPieceRecord& Record(int id)
    {
        const int r = FindTrackPieceRecord(id);
        EXPECT_GE(r, 0) << "id " << id;
        return g_TrackPieceTable[static_cast<size_t>(r < 0 ? 0 : r)];
    }

    std::unique_ptr<NextTrackPieceTable> Table;
};

// The ids with a simple path through one cell (not the ramps over four).
std::vector<int> TrackTestCellPathIds()
{
    std::vector<int> ids = {0, 2};
    for (int r = 0; r < kTrackPieceRecordCount; ++r) {
        const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
        if ((rec.Flags & kTrackCompound) == 0 && rec.Id >= 8 && rec.Id <= 250)
            ids.push_back(rec.Id);
    }
    return ids;
}

int TrackTestReverse(int heading)
{
    return (heading + 32) % 64;
}

TEST_F(TrackShapesTest, RecordOrderAndIdsWithoutRecord)
{
    EXPECT_EQ(FindTrackPieceRecord(0), 0);
    EXPECT_EQ(FindTrackPieceRecord(2), 1);
    EXPECT_EQ(FindTrackPieceRecord(8), 2);
    EXPECT_EQ(FindTrackPieceRecord(1), 237);
    EXPECT_EQ(FindTrackPieceRecord(254), 242);
    EXPECT_EQ(g_TrackPieceTable[kTrackPieceRecordCount].Id, -1);

    std::set<int> ids;
    for (int r = 0; r < kTrackPieceRecordCount; ++r)
        ids.insert(g_TrackPieceTable[static_cast<size_t>(r)].Id);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kTrackPieceRecordCount)) << "every id has one record";

    for (const int id : {3, 5, 7, 55, 56, 57, 63, 120, 122, 216, 217, 218}) {
        EXPECT_EQ(FindTrackPieceRecord(id), -1) << id;
        EXPECT_EQ(ComputeNextTrackPiece(id, 0, 0, 0), -1) << id;
        EXPECT_EQ(FindConnectingTrackPiece(id, 0), -1) << id;
        for (const int h : {0, 16, 32, 48}) {
            EXPECT_EQ(GetNextTrackPiece(id, h, h, 0), -1) << id;
        }
    }
    for (const int id : {-1, 255, 256, 100000})
        EXPECT_EQ(GetNextTrackPiece(id, 0, 0, 0), -1) << id;
    for (int id = 0; id < kTrackPieceIdCount; ++id)
        EXPECT_EQ(Table->RecordIndex[id], FindTrackPieceRecord(id)) << id;
}

TEST_F(TrackShapesTest, PointCountsAfterTheBuild)
{
    const struct {
        int Id, Count;
    } cases[] = {{0, 32}, {2, 32}, {8, 33}, {9, 18}, {10, 11}, {13, 33}, {33, 11}, {51, 11}, {219, 22},
                 {226, 22}, {227, 11}, {242, 11}, {243, 19}, {250, 19}, {251, 128}, {254, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(Record(c.Id).PointCount, c.Count) << c.Id;
    for (int r = 0; r <= kTrackPieceRecordCount; ++r) {
        const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
        EXPECT_LE(rec.PointCount, kTrackPathMaxPoints) << rec.Id;
        if (rec.Flags & kTrackCompound) {
            EXPECT_EQ(rec.PointCount, 0) << rec.Id;
        }
    }
}

TEST_F(TrackShapesTest, CurveCellEndsLieOnTheCellEdges)
{
    const TrackPieceRecord& c8 = Record(8);
    EXPECT_NEAR(c8.Points[0].X, 0.5f, 0.02f);
    EXPECT_NEAR(c8.Points[0].Y, 16.06f, 0.02f);
    EXPECT_GT(c8.Points[c8.PointCount - 1].X, 31.0f);
    const TrackPieceRecord& c13 = Record(13);
    EXPECT_NEAR(c13.Points[c13.PointCount - 1].X, 16.0f, 0.1f);
    EXPECT_NEAR(c13.Points[c13.PointCount - 1].Y, 0.5f, 0.02f);

    // Every curve point lies in its cell and the headings turn in steps of
    // one from the start heading to the end heading.
    for (int id = 8; id <= 31; ++id) {
        const TrackPieceRecord& rec = Record(id);
        int turned = 0;
        for (int j = 0; j < rec.PointCount; ++j) {
            const TrackPathPoint& p = rec.Points[j];
            EXPECT_TRUE(p.X >= 0.0f && p.X < 32.0f && p.Y >= 0.0f && p.Y < 32.0f) << id << " point " << j;
            if (j > 0) {
                const int step = (p.Heading - rec.Points[j - 1].Heading + 64) % 64;
                EXPECT_LE(step, 1) << id << " point " << j;
                turned += step;
            }
        }
        EXPECT_EQ(rec.Points[0].Heading, rec.Links[0]) << id;
        EXPECT_EQ(rec.Points[rec.PointCount - 1].Heading, rec.Links[1]) << id;
        EXPECT_EQ(turned, (rec.Links[1] - rec.Links[0] + 64) % 64) << id;
    }
}

TEST_F(TrackShapesTest, DiagonalCutJoinsItsTwoHalfCells)
{
    const TrackPieceRecord& cut = Record(219);
    ASSERT_EQ(cut.PointCount, 22);
    for (int j = 0; j < cut.PointCount; ++j)
        EXPECT_EQ(cut.Points[j].Heading, 24) << j;
    EXPECT_NEAR(cut.Points[0].X, 0.36f, 0.01f);
    EXPECT_NEAR(cut.Points[0].Y, 15.64f, 0.01f);
    EXPECT_NEAR(cut.Points[21].X, 15.64f, 0.01f);
    EXPECT_NEAR(cut.Points[21].Y, 0.36f, 0.01f);
    // A copy carries its source's path.
    const TrackPieceRecord& copy = Record(227);
    const TrackPieceRecord& source = Record(35);
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(copy.Points[j].X, source.Points[j].X);
        EXPECT_EQ(copy.Points[j].Y, source.Points[j].Y);
    }
}

// Every point heading of a cell path agrees with the record's end headings
// and with the direction the path actually runs in.
TEST_F(TrackShapesTest, PointHeadingsFollowThePath)
{
    for (const int id : TrackTestCellPathIds()) {
        const TrackPieceRecord& rec = Record(id);
        const int n = rec.PointCount;
        ASSERT_GE(n, 2) << id;
        if (id < 243) {
            EXPECT_EQ(rec.Points[0].Heading, rec.Links[0]) << id;
            EXPECT_EQ(rec.Points[n - 1].Heading, rec.Links[1]) << id;
        } else {
            // The chords' end words are the headings of the paths they
            // join; their points carry the chord's own, a few steps off.
            EXPECT_LE(std::abs((rec.Points[0].Heading - rec.Links[0] + 96) % 64 - 32), 4) << id;
            EXPECT_LE(std::abs((rec.Points[n - 1].Heading - rec.Links[1] + 96) % 64 - 32), 4) << id;
        }
        EXPECT_EQ(rec.Links[2], TrackTestReverse(rec.Links[1])) << id;
        EXPECT_EQ(rec.Links[3], TrackTestReverse(rec.Links[0])) << id;
        for (int j = 0; j + 1 < n; ++j) {
            const float dx = rec.Points[j + 1].X - rec.Points[j].X;
            const float dy = rec.Points[j + 1].Y - rec.Points[j].Y;
            const float h = rec.Points[j].Heading * 2.0f * 3.14159265f / 64.0f;
            // Within a quarter turn of the stated heading.
            EXPECT_GT(dx * std::sin(h) + dy * std::cos(h), 0.5f * std::hypot(dx, dy)) << id << " point " << j;
        }
    }
}

// Where a path runs off its cell (or into the other half of its cell),
// some other path starts with the same heading right there: the curves,
// diagonals, cuts and chords fit together and with the straights.
TEST_F(TrackShapesTest, PathsMeetWhereTheExitOffsetsSay)
{
    struct End {
        float X, Y;
        int Heading; // of travel
    };
    const std::vector<int> ids = TrackTestCellPathIds();
    // The entries of every path: forwards at its first point, backwards at
    // its last.
    std::vector<End> entries;
    for (const int id : ids) {
        const TrackPieceRecord& rec = Record(id);
        const TrackPathPoint& first = rec.Points[0];
        const TrackPathPoint& last = rec.Points[rec.PointCount - 1];
        entries.push_back({first.X, first.Y, rec.Links[0]});
        entries.push_back({last.X, last.Y, TrackTestReverse(rec.Links[1])});
    }
    const auto joined = [&](const End& leave) {
        for (const End& e : entries)
            if (e.Heading == leave.Heading && std::hypot(e.X - leave.X, e.Y - leave.Y) < 1.6f)
                return true;
        return false;
    };
    for (const int id : ids) {
        const TrackPieceRecord& rec = Record(id);
        const TrackPathPoint& first = rec.Points[0];
        const TrackPathPoint& last = rec.Points[rec.PointCount - 1];
        // Left forwards at the last point, in the coordinates of the cell
        // it runs into.
        const End forward = {last.X - 32.0f * rec.ForwardExit[0], last.Y - 32.0f * rec.ForwardExit[1], rec.Links[1]};
        const End backward = {first.X - 32.0f * rec.BackwardExit[0], first.Y - 32.0f * rec.BackwardExit[1],
                              TrackTestReverse(rec.Links[0])};
        EXPECT_TRUE(joined(forward)) << "nothing follows " << id << " forwards";
        EXPECT_TRUE(joined(backward)) << "nothing follows " << id << " backwards";
        EXPECT_EQ(rec.ForwardExit[2], 0) << id;
        EXPECT_EQ(rec.BackwardExit[2], 0) << id;
    }
}

TEST_F(TrackShapesTest, RampsRiseOneLevelOverFourCells)
{
    for (const int id : {251, 252, 253, 254}) {
        const TrackPieceRecord& rec = Record(id);
        const bool rising = id >= 253;
        ASSERT_EQ(rec.PointCount, 128);
        EXPECT_EQ(rec.ForwardExit[2], rising ? 1 : -1) << id;
        EXPECT_EQ(std::abs(rec.ForwardExit[0] + rec.ForwardExit[1]), 4) << id;
        EXPECT_FLOAT_EQ(rec.Points[rising ? 0 : 127].Height, 0.0f) << id;
        EXPECT_FLOAT_EQ(rec.Points[rising ? 127 : 0].Height, kTrackLevelHeight) << id;
        for (int j = 1; j < 128; ++j) {
            const float rise = rec.Points[j].Height - rec.Points[j - 1].Height;
            EXPECT_TRUE(rising ? rise >= 0.0f && rise < 0.42f : rise <= 0.0f && rise > -0.42f) << id << " " << j;
        }
    }
    const TrackPieceRecord& up = Record(253);
    const float anchors[] = {0.0f, 0.622f, 3.029f, 7.437f, 12.433f, 18.809f, 25.185f, 30.102f};
    for (int a = 0; a < 8; ++a)
        EXPECT_NEAR(up.Points[16 * a].Height, anchors[a], 0.001f) << a;
    // A second build leaves everything as it was, the ramp rise included.
    const std::vector<TrackPieceRecord> before(g_TrackPieceTable.begin(), g_TrackPieceTable.end());
    const NextTrackPieceTable lookup = *Table;
    ASSERT_TRUE(BuildTrackPiecePaths());
    EXPECT_EQ(std::memcmp(before.data(), g_TrackPieceTable.data(), sizeof(TrackPieceRecord) * before.size()), 0);
    EXPECT_EQ(std::memcmp(&lookup, Table.get(), sizeof(lookup)), 0);
}

TEST_F(TrackShapesTest, RampAndCrossingAndPointChoices)
{
    const int ramps[4] = {251, 252, 253, 254};
    for (const int id : {1, 215})
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(GetNextTrackPiece(id, 16 * q, 0, 0), FindTrackPieceRecord(ramps[q])) << id << " " << q;
    // Bridge and level-crossing cells follow the entry axis.
    for (const int id : {4, 6, 52, 53, 54, 121}) {
        EXPECT_EQ(GetNextTrackPiece(id, 32, 0, 0), 0) << id;
        EXPECT_EQ(GetNextTrackPiece(id, 48, 0, 0), 1) << id;
    }
    EXPECT_EQ(GetNextTrackPiece(58, 0, 0, 0), 0);
    EXPECT_EQ(GetNextTrackPiece(58, 0, 32, 0), 0);
    EXPECT_EQ(GetNextTrackPiece(58, 0, 16, 0), 1);
    EXPECT_EQ(GetNextTrackPiece(58, 0, 48, 0), 1);
    EXPECT_EQ(GetNextTrackPiece(59, 0, 56, 0), FindTrackPieceRecord(33));
    EXPECT_EQ(GetNextTrackPiece(59, 0, 8, 0), FindTrackPieceRecord(40));
    EXPECT_EQ(GetNextTrackPiece(64, 0, 0, 0), 1);
    EXPECT_EQ(GetNextTrackPiece(64, 0, 0, 1), FindTrackPieceRecord(8));
    EXPECT_EQ(GetNextTrackPiece(172, 0, 0, 1), FindTrackPieceRecord(248));
    // A single-path piece ignores the point setting: the straight 32 along
    // x never turns into the straight along y.
    EXPECT_EQ(GetNextTrackPiece(66, 16, 0, 1), FindTrackPieceRecord(10));
    EXPECT_EQ(ComputeNextTrackPiece(66, 16, 0, 1), FindTrackPieceRecord(10));
    EXPECT_EQ(ComputeNextTrackPiece(32, 16, 0, 1), 1);
    EXPECT_EQ(GetNextTrackPiece(32, 16, 0, 1), 1);
    // A simple piece answers its own record whatever the heading.
    EXPECT_EQ(GetNextTrackPiece(9, 48, 0, 1), FindTrackPieceRecord(9));
    EXPECT_EQ(GetNextTrackPiece(9, -20, 0, 1), FindTrackPieceRecord(9));
}

// The constant-time lookup answers what the record walk answers, for every
// id, heading and point setting; and every answer is one simple path.
TEST_F(TrackShapesTest, LookupAgreesWithTheRecordWalk)
{
    for (int id = 0; id < kTrackPieceIdCount; ++id) {
        for (int h = 0; h < 64; ++h) {
            for (int s = 0; s < 2; ++s) {
                const int walked = ComputeNextTrackPiece(id, h, h, s);
                ASSERT_EQ(GetNextTrackPiece(id, h, h, s), walked) << id << " heading " << h << " setting " << s;
                if (walked >= 0) {
                    EXPECT_EQ(g_TrackPieceTable[static_cast<size_t>(walked)].Flags & kTrackCompound, 0u) << id;
                }
            }
        }
    }
}

TEST_F(TrackShapesTest, ConnectingPathOfAPoint)
{
    // Point 64: the straight along x and curve cell 8 (16 -> 20).
    EXPECT_EQ(FindConnectingTrackPiece(64, 16), 1);
    EXPECT_EQ(FindConnectingTrackPiece(64, 48), 1);
    EXPECT_EQ(FindConnectingTrackPiece(64, 52), FindTrackPieceRecord(8));
    EXPECT_EQ(FindConnectingTrackPiece(64, 0), -1);
    // A double crossover's centre cell: the chord 248 ends at heading 12,
    // the third path, chord 243, starts at 20.
    EXPECT_EQ(FindConnectingTrackPiece(172, 44), FindTrackPieceRecord(248));
    EXPECT_EQ(FindConnectingTrackPiece(172, 20), FindTrackPieceRecord(243));
    // Pieces that are no points.
    EXPECT_EQ(FindConnectingTrackPiece(58, 0), -1);
    EXPECT_EQ(FindConnectingTrackPiece(66, 22), -1);
    EXPECT_EQ(FindConnectingTrackPiece(2, 16), -1);
}

TEST_F(TrackShapesTest, PointPredicateMatchesThePointRecords)
{
    for (int id = 0; id < kTrackPieceIdCount; ++id) {
        const int r = FindTrackPieceRecord(id);
        const bool point = r >= 0 && (g_TrackPieceTable[static_cast<size_t>(r)].Flags & kTrackPoint) != 0;
        EXPECT_EQ(IsPointTrackPiece(id), point ? 1 : 0) << id;
    }
}

TEST(TrackPieceClasses, ClassesAndBaseIds)
{
    EXPECT_EQ(ClassifyTrackPiece(63).Group, -1);
    EXPECT_EQ(ClassifyTrackPiece(63).Variant, 0);
    EXPECT_EQ(TrackPieceIdFromClass(4, 2), 61);
    EXPECT_EQ(TrackPieceIdFromClass(1, 7), 29);
    EXPECT_EQ(TrackPieceIdFromClass(4, 3), -1);
    EXPECT_EQ(TrackPieceIdFromClass(11, 0), -1);
    EXPECT_EQ(TrackPieceIdFromClass(0, -1), -1);

    for (int id = -5; id < 260; ++id) {
        const TrackPieceClass c = ClassifyTrackPiece(id);
        EXPECT_EQ(c.Group >= 0, IsTrackPieceId(id) == 1) << id;
        if (c.Group < 0)
            continue;
        // The class names the piece the id is a cell of (the curves count
        // their variants in steps of three cells).
        const int base = GetTrackPieceBaseId(id) >= 0 ? GetTrackPieceBaseId(id) : id;
        if (c.Group != 1) {
            EXPECT_EQ(TrackPieceIdFromClass(c.Group, c.Variant), base) << id;
        } else {
            EXPECT_EQ(TrackPieceIdFromClass(c.Group, c.Variant), 8 + 3 * ((id - 8) / 3)) << id;
        }
    }
}

// The cell counts, base ids and end cells describe the same pieces.
TEST(TrackPieceClasses, PiecesAndTheirCells)
{
    for (int id = 9; id <= 214; ++id) {
        const int base = GetTrackPieceBaseId(id);
        if (base < 0)
            continue;
        const int count = GetTrackPieceCellCount(base);
        const int k = GetTrackPartSign(base) < 0 ? base - id : id - base;
        EXPECT_TRUE(k > 0 && k < count) << id << " in " << base;
        EXPECT_EQ(GetTrackPieceCellCount(id), count) << id;
        EXPECT_EQ(GetTrackPieceEndCell(id), id) << id;
        EXPECT_EQ(GetTrackPieceBaseId(base), -1) << base;
    }
    for (const int id : {8, 13, 31, 33, 59, 64, 67, 92, 117}) {
        const int end = GetTrackPieceEndCell(id);
        EXPECT_EQ(GetTrackPieceBaseId(end), id) << id;
    }
    EXPECT_EQ(GetTrackPieceBaseId(8), -1);
    EXPECT_EQ(GetTrackPieceBaseId(121), -1);
    EXPECT_EQ(GetTrackPieceBaseId(215), -1);
    EXPECT_EQ(GetTrackPieceEndCell(123), -1);
    EXPECT_EQ(GetTrackPieceCellCount(3), 1);
    EXPECT_EQ(GetTrackPieceCellCount(121), 1);
    EXPECT_EQ(GetTrackPieceCellCount(175), 6);
}

// The cells of every multi-cell piece: none is missing, no two coincide, and
// along the curves and diagonal pairs each cell's path runs into the next.
TEST(TrackPieceClasses, CellOffsetsOfThePieces)
{
    for (int head = 8; head <= 214; ++head) {
        if (GetTrackPieceBaseId(head) >= 0)
            continue;
        const int count = GetTrackPieceCellCount(head);
        std::set<std::pair<int, int>> cells;
        for (int k = 0; k < count; ++k) {
            int dx = 0;
            int dy = 0;
            GetTrackPieceCellOffset(head, k, &dx, &dy);
            EXPECT_TRUE(std::abs(dx) <= 2 && std::abs(dy) <= 2) << head << " cell " << k;
            EXPECT_TRUE(cells.insert({dx, dy}).second) << head << " cell " << k;
        }
    }
    int dx = 5;
    int dy = 5;
    GetTrackPieceCellOffset(31, 2, &dx, &dy);
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, -1);
    GetTrackPieceCellOffset(37, 1, &dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    GetTrackPieceCellOffset(64, 3, &dx, &dy);
    EXPECT_EQ(dx, 99);
    EXPECT_EQ(dy, 99);
    GetTrackPieceCellOffset(211, 1000, &dx, &dy);
    EXPECT_EQ(dx, 99);

    const int heads[] = {8, 13, 14, 19, 20, 25, 26, 31, 33, 35, 38, 40, 43, 45, 48, 50};
    for (const int head : heads) {
        const int sign = GetTrackPartSign(head);
        for (int k = 0; k + 1 < GetTrackPieceCellCount(head); ++k) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            GetTrackPieceCellOffset(head, k, &x0, &y0);
            GetTrackPieceCellOffset(head, k + 1, &x1, &y1);
            const int r = FindTrackPieceRecord(head + k * sign);
            ASSERT_GE(r, 0);
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
            const bool forward = rec.ForwardExit[0] == x1 - x0 && rec.ForwardExit[1] == y1 - y0;
            const bool backward = rec.BackwardExit[0] == x1 - x0 && rec.BackwardExit[1] == y1 - y0;
            EXPECT_TRUE(forward || backward) << head << " cell " << k;
        }
    }
}

TEST(TrackPieceClasses, JoinCells)
{
    EXPECT_EQ(GetJoinTrackHeading(94, 1), 51);
    EXPECT_EQ(GetJoinTrackHeading(96, 1), 59);
    EXPECT_EQ(GetJoinTrackHeading(64, 0), 16);
    EXPECT_EQ(GetJoinTrackHeading(65, 1), 0);
    EXPECT_EQ(GetTrackJoinHeading(65, -7), -7);
    EXPECT_EQ(GetTrackJoinHeading(214, -7), 16);
    // Join ids are absolute piece ids: the removal of a point asks with the
    // cell's own id.
    EXPECT_EQ(IsTrackJoinPiece(64), 1);
    EXPECT_EQ(IsTrackJoinPiece(0), 0);
    EXPECT_EQ(IsTrackJoinPiece(5), 0);
    int joins = 0;
    for (int id = 0; id < 256; ++id) {
        if (!IsTrackJoinPiece(id))
            continue;
        ++joins;
        // Every join cell is a point cell whose through track runs along
        // one of the join headings, and its branch turns 5 steps off it.
        EXPECT_EQ(IsPointTrackPiece(id), 1) << id;
        const int through = GetTrackJoinHeading(id, -1);
        const int turn = (GetJoinTrackHeading(id, 1) - through + 64) % 64;
        EXPECT_TRUE(turn == 5 || turn == 59) << id;
    }
    EXPECT_EQ(joins, 40);
}

TEST(TrackPieceClasses, CrossingCells)
{
    int h1 = -9;
    int h2 = -9;
    EXPECT_EQ(GetCrossingHeadings(58, &h1, &h2), 0);
    EXPECT_EQ(h1, -9);
    EXPECT_EQ(GetCrossingHeadings(61, &h1, &h2), 1);
    EXPECT_EQ(h1, 56);
    EXPECT_EQ(h2, 40);
    EXPECT_EQ(GetCrossingCellForHeading(58, 0), -1);
    EXPECT_EQ(GetCrossingCellForHeading(155, 0), -1);
    EXPECT_EQ(GetCrossingCellForHeading(59, 40), 60);
    EXPECT_EQ(GetCrossingCellForHeading(62, 0), 62);
    // Within a slip every heading leads to a cell of the same slip.
    for (int id = 123; id <= 154; ++id)
        for (int h = 0; h < 64; ++h) {
            const int cell = GetCrossingCellForHeading(id, h);
            EXPECT_EQ((cell - 123) / 4, (id - 123) / 4) << id << " " << h;
        }
}

TEST(TrackPieceClasses, SmallPredicates)
{
    const struct {
        int Id;
        int Straight, K, CurveEnd, Classed, Below55, Below63, Linked;
    } cases[] = {
        {0, 0, 0, 0, 0, 1, 1, 0},    {8, 0, 0, 1, 1, 1, 1, 0},
        {10, 0, 0, 0, 1, 1, 1, 1},  {32, 1, 0, 0, 1, 1, 1, 0},   {42, 1, 1, 0, 1, 1, 1, 0},
        {54, 0, 0, 0, 0, 1, 1, 0},  {55, 0, 0, 0, 0, 0, 1, 0},   {59, 0, 0, 0, 1, 0, 1, 1},
        {63, 0, 0, 0, 0, 0, 0, 0},  {120, 0, 0, 0, 0, 0, 0, 0},  {154, 0, 0, 0, 1, 0, 0, 1},
        {214, 0, 0, 0, 1, 0, 0, 0}, {215, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBasicStraightTrack(c.Id), c.Straight) << c.Id;
        EXPECT_EQ(IsStraightPieceK(c.Id), c.K) << c.Id;
        EXPECT_EQ(IsCurvePieceEnd(c.Id), c.CurveEnd) << c.Id;
        EXPECT_EQ(IsTrackPieceId(c.Id), c.Classed) << c.Id;
        EXPECT_EQ(IsPieceIdBelow55(c.Id), c.Below55) << c.Id;
        EXPECT_EQ(IsPieceIdBelow63(c.Id), c.Below63) << c.Id;
        EXPECT_EQ(IsTrackPieceLinkedCell(c.Id), c.Linked) << c.Id;
    }
}

TEST(TrackPieceLookup, NothingWithoutTheLookupTable)
{
    g_pNextTrackPieceTable = nullptr;
    EXPECT_FALSE(BuildTrackPiecePaths());
    EXPECT_EQ(GetNextTrackPiece(0, 0, 0, 0), -1);
    // The record walk needs no table.
    EXPECT_EQ(ComputeNextTrackPiece(2, 16, 0, 0), 1);
}

} // namespace
