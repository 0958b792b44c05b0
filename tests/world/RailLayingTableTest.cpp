/*
 * Checks the table of rail pieces used to lay track, and the lookups built on it. The first tests
 * establish that the records are unique, can be found by piece id and agree with themselves when a
 * piece is run from either end. The later ones check which way a chain goes on: the next cell for
 * an entry heading, a heading from a cell delta, and the partner heading and path corner of a
 * piece. The tests share only constant id lists and read the table without changing it, so they
 * can run in any order.
 */
#include "world/RailLayingTable.h"

#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Ids up to 31 are curves and the rest straights; the heading test relies on that split.
constexpr int kRailStartPlannerIds[] = {32, 37, 8, 13, 14, 19, 20, 25, 26, 31, 33, 35, 38, 40, 43, 45, 48, 50};
constexpr int kRailStartBranchIds[] = {155, 159, 163, 167, 171, 177, 64,  67,  71,  74,  78,  81,  85,
                                       88,  92,  96,  99,  103, 106, 110, 113, 117, 123, 127, 131, 135,
                                       139, 143, 147, 151, 183, 187, 191, 195, 199, 203, 207, 211};

// Headings divide the circle into 64 steps, so half a turn is 32: 56 becomes (56 + 32) % 64 = 24.
int RailStartReverse(int heading) { return (heading + 32) % 64; }

TEST(RailStartLayingTable, HoldsEveryPieceOnceAndEndsWithTheEndRecord)
{
    std::set<int> ids;
    for (int i = 0; i < kRailLayingRecordCount; ++i) {
        EXPECT_NE(g_RailLayingTable[i].PieceId, -1) << i;
        ids.insert(g_RailLayingTable[i].PieceId);
    }
    // A repeated id would leave the set smaller than the record count.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kRailLayingRecordCount));
    EXPECT_EQ(g_RailLayingTable[kRailLayingRecordCount].PieceId, -1);

    for (const int id : kRailStartPlannerIds) {
        const RailLayingRecord* r = FindRailLayingRecord(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->PieceId, id);
    }
    for (const int id : kRailStartBranchIds) {
        const RailLayingRecord* r = FindRailLayingRecord(id);
        ASSERT_NE(r, nullptr) << id;
        // Only the candidate gives a branch piece its place and heading.
        EXPECT_EQ(r->EntryHeading[0], -1) << id;
        EXPECT_EQ(r->EntryHeading[1], -1) << id;
    }
    // The end record carries -1 itself, so a search for -1 must stop before returning it.
    for (const int id : {-1, 0, 9, 34, 36, 42, 47, 58, 121, 254, 999})
        EXPECT_EQ(FindRailLayingRecord(id), nullptr) << id;
}

// Each planner record is one piece run both ways, and no next cell lies
// against the way the piece runs.
TEST(RailStartLayingTable, PlannerRecordsRunBothWaysAlongTheirHeadings)
{
    for (const int id : kRailStartPlannerIds) {
        const RailLayingRecord& r = *FindRailLayingRecord(id);
        // Running a piece backwards enters against its forward exit and leaves against its forward
        // entry. Piece 8 goes from 16 to 24 one way, hence from 56 to 48 the other.
        EXPECT_EQ(r.ExitHeading[1], RailStartReverse(r.EntryHeading[0])) << id;
        EXPECT_EQ(r.EntryHeading[1], RailStartReverse(r.ExitHeading[0])) << id;
        const bool curve = id <= 31;
        for (int end = 0; end < 2; ++end) {
            // Adding 64 keeps the remainder non-negative, so an eighth turn back shows as 56: (48
            // - 56 + 64) % 64 = 56.
            const int turn = (r.ExitHeading[end] - r.EntryHeading[end] + 64) % 64;
            EXPECT_TRUE(curve ? (turn == 8 || turn == 56) : turn == 0) << id << " end " << end;
            // The middle heading of the piece.
            const double mid = (r.EntryHeading[end] + (turn == 56 ? -4.0 : turn / 2.0)) * 2.0 * M_PI / 64.0;
            // Heading 0 points along +y and 16 along +x, hence sine for x and cosine for y. The
            // small tolerance absorbs rounding where either should be exactly zero.
            EXPECT_GE(r.NextOffset[end][0] * std::sin(mid), -1e-9) << id << " end " << end;
            EXPECT_GE(r.NextOffset[end][1] * std::cos(mid), -1e-9) << id << " end " << end;
            // A zero offset would leave the chain on the same cell.
            EXPECT_NE(std::abs(r.NextOffset[end][0]) + std::abs(r.NextOffset[end][1]), 0) << id;
        }
        for (int end = 2; end < 4; ++end)
            EXPECT_EQ(r.EntryHeading[end], -1) << id;
    }
}

TEST(RailStartLayingTable, NextCellOffsetFollowsTheEntryHeading)
{
    struct Case {
        int Id, Heading, Dx, Dy;
    };
    const Case cases[] = {
        {32, 16, 1, 0}, {32, 48, -1, 0}, {37, 32, 0, -1}, {37, 0, 0, 1},  {8, 16, 1, -1},
        {8, 56, -2, 1}, {14, 8, 1, 2},   {45, 24, 1, 0},  {50, 40, 0, -1}, {13, 0, -1, 1},
    };
    for (const Case& c : cases) {
        // No case expects 99, so an output left unwritten fails the comparison.
        int dx = 99;
        int dy = 99;
        GetRailNextCellOffset(*FindRailLayingRecord(c.Id), c.Heading, &dx, &dy);
        EXPECT_EQ(dx, c.Dx) << c.Id << " " << c.Heading;
        EXPECT_EQ(dy, c.Dy) << c.Id << " " << c.Heading;
        EXPECT_EQ(GetRailRecordEnd(*FindRailLayingRecord(c.Id), c.Heading),
                  FindRailLayingRecord(c.Id)->EntryHeading[0] == c.Heading ? 0 : 1);
    }
}

TEST(RailStartLayingTable, HeadingFromDelta)
{
    struct Case {
        int Dx, Dy, Heading;
    };
    // The longer axis decides and a tie goes to y: (5, -4) gives 16, but (3, -3) gives 32. No
    // movement gives 0.
    const Case cases[] = {
        {0, 0, 0},  {0, 5, 0},    {3, 3, 0},    {-3, 3, 0},   {3, -3, 32},  {0, -1, 32},
        {-2, -2, 32}, {5, 2, 16}, {1, 0, 16},   {5, -4, 16},  {-5, 2, 48},  {-1, 0, 48}, {-5, -4, 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRailHeadingFromDelta(c.Dx, c.Dy), c.Heading) << c.Dx << ", " << c.Dy;
}

TEST(RailStartLayingTable, PartnerHeadings)
{
    int withPartner = 0;
    // The range starts at -1 so that an invalid id is looked up too.
    for (int id = -1; id < 256; ++id) {
        const int h = GetPartnerCellHeading(id);
        if (h == -1)
            continue;
        ++withPartner;
        EXPECT_TRUE(h == 8 || h == 24 || h == 40 || h == 56) << id;
    }
    EXPECT_EQ(withPartner, 64);
    // The two halves of a diagonal straight lead to each other.
    for (const int base : {33, 35, 38, 40, 43, 45, 48, 50}) {
        const int end = GetTrackPieceEndCell(base);
        // The end cell becomes the next lookup's id, so a negative one stops the test here.
        ASSERT_GE(end, 0);
        EXPECT_EQ(GetPartnerCellHeading(end), RailStartReverse(GetPartnerCellHeading(base))) << base;
    }
    // A curve's far-end cell leads on with the heading the curve leaves with.
    for (const int curve : {8, 13, 14, 19, 20, 25, 26, 31})
        EXPECT_EQ(GetPartnerCellHeading(GetTrackPieceEndCell(curve)), FindRailLayingRecord(curve)->ExitHeading[0])
            << curve;
    EXPECT_EQ(GetPartnerCellHeading(32), -1);
    EXPECT_EQ(GetPartnerCellHeading(59), -1);
}

TEST(RailStartLayingTable, PathCorners)
{
    // Two diagonal pieces with the same heading can lie in different corners, here 1 and 8; 0
    // means no corner.
    EXPECT_EQ(GetRailPathCorner(33, 24), 1);
    EXPECT_EQ(GetRailPathCorner(35, 24), 8);
    EXPECT_EQ(GetRailPathCorner(10, 24), 8);
    EXPECT_EQ(GetRailPathCorner(32, 16), 0);
    EXPECT_EQ(GetRailPathCorner(1, 16), 0);
    EXPECT_EQ(GetRailPathCorner(-1, 16), 0);
    // A crossing resolves the path by heading.
    EXPECT_NE(GetRailPathCorner(59, 56), 0);
}

} // namespace
