#include "world/RailSegmentChoice.h"

#include "world/StructMap.h"
#include "world/StructureWorldFixture.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

int RailChoiceId(const RailLayingRecord* r) { return r != nullptr ? r->PieceId : -1; }

// The cell a record is entered in when laid with `heading`.
int RailChoiceEnteredCell(const RailLayingRecord& r, int heading)
{
    return GetRailRecordEnd(r, heading) == 0 ? r.PieceId : GetTrackPieceEndCell(r.PieceId);
}

// The half of `previous` a chain going on with `heading` leaves from: the
// far-end cell, or the piece's own cell when it was entered at its far end.
int RailChoiceLeftCell(int previous, int heading)
{
    const int far = GetTrackPieceEndCell(previous);
    return GetPartnerCellHeading(far) == heading ? far : previous;
}

TEST(RailChoiceStraight, AxisHeadingsTakeTheBasicStraights)
{
    struct Case {
        int Previous, Heading, Expected;
    };
    const Case cases[] = {
        {-1, 16, 32}, {-1, 48, 32}, {-1, 0, 37}, {-1, 32, 37}, {32, 16, 32}, {37, 0, 37},
        {37, 16, 32}, {8, 24, 35},  {19, 16, 32}, {13, 32, 37}, {32, 24, -1}, {37, 40, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RailChoiceId(ChooseRailStraight(c.Previous, c.Heading)), c.Expected)
            << c.Previous << " " << c.Heading;
}

// From each curve that ends on a diagonal, a run of diagonal straights
// alternates between the two pairs of that heading and every piece starts
// in the corner where the one before ended.
TEST(RailChoiceStraight, DiagonalStraightsKeepTheCorner)
{
    for (const int curve : {8, 13, 14, 19, 20, 25, 26, 31}) {
        const int heading = FindRailLayingRecord(curve)->ExitHeading[0];
        int previous = curve;
        std::set<int> used;
        for (int i = 0; i < 6; ++i) {
            const RailLayingRecord* r = ChooseRailStraight(previous, heading);
            ASSERT_NE(r, nullptr) << curve << " step " << i;
            EXPECT_NE(r->PieceId, previous) << curve << " step " << i;
            EXPECT_EQ(GetRailPathCorner(RailChoiceEnteredCell(*r, heading), heading),
                      GetRailPathCorner(RailChoiceLeftCell(previous, heading), heading))
                << curve << " step " << i;
            used.insert(r->PieceId);
            previous = r->PieceId;
        }
        EXPECT_EQ(used.size(), 2u) << curve;
    }
    // Nothing to take a corner from.
    EXPECT_EQ(ChooseRailStraight(-1, 24), nullptr);
    EXPECT_EQ(ChooseRailStraight(33, 16), nullptr);
}

// Laid out on the grid, a diagonal run from a curve is a staircase: every
// cell it passes holds the two halves of one corner, the last half of each
// piece and the first of the next, and only the run's open end holds one.
// A curve turning off the run starts in that open half.
TEST(RailChoiceStraight, DiagonalRunsPairTheHalvesOfOneCornerInEachCell)
{
    for (const int curve : {8, 13, 14, 19, 20, 25, 26, 31}) {
        const RailLayingRecord& first = *FindRailLayingRecord(curve);
        const int heading = first.ExitHeading[0];
        std::map<std::pair<int, int>, std::vector<int>> corners;
        int fx = 0;
        int fy = 0;
        GetTrackPieceCellOffset(curve, 2, &fx, &fy);
        corners[{100 + fx, 100 + fy}].push_back(GetRailPathCorner(GetTrackPieceEndCell(curve), heading));
        int px = 100 + first.NextOffset[0][0];
        int py = 100 + first.NextOffset[0][1];
        int previous = curve;
        for (int i = 0; i < 6; ++i) {
            const RailLayingRecord* r = ChooseRailStraight(previous, heading);
            ASSERT_NE(r, nullptr) << curve << " step " << i;
            const int end = GetRailRecordEnd(*r, heading);
            const int bx = px + r->BaseOffset[end][0];
            const int by = py + r->BaseOffset[end][1];
            int dx = 0;
            int dy = 0;
            GetTrackPieceCellOffset(r->PieceId, 1, &dx, &dy);
            corners[{bx, by}].push_back(GetRailPathCorner(r->PieceId, heading));
            corners[{bx + dx, by + dy}].push_back(GetRailPathCorner(GetTrackPieceEndCell(r->PieceId), heading));
            px += r->NextOffset[end][0];
            py += r->NextOffset[end][1];
            previous = r->PieceId;
        }
        int open = 0;
        for (const auto& [cell, list] : corners) {
            ASSERT_LE(list.size(), 2u) << curve << " at " << cell.first << ", " << cell.second;
            if (list.size() == 1) {
                ++open;
                EXPECT_EQ(cell, std::make_pair(px, py)) << curve;
            } else {
                EXPECT_EQ(list[0], list[1]) << curve << " at " << cell.first << ", " << cell.second;
            }
        }
        EXPECT_EQ(open, 1) << curve;

        // The curve that turns off here takes the open half's corner in the
        // open cell.
        const int openCorner = corners[{px, py}][0];
        int turns = 0;
        for (const int clockwise : {0, 1}) {
            const RailLayingRecord* c = ChooseRailCurve(heading, previous, clockwise);
            if (c == nullptr)
                continue;
            ++turns;
            const int end = GetRailRecordEnd(*c, heading);
            ASSERT_EQ(end, 1);
            int cx = 0;
            int cy = 0;
            GetTrackPieceCellOffset(c->PieceId, 2, &cx, &cy);
            EXPECT_EQ(px + c->BaseOffset[end][0] + cx, px) << curve;
            EXPECT_EQ(py + c->BaseOffset[end][1] + cy, py) << curve;
            EXPECT_EQ(GetRailPathCorner(GetTrackPieceEndCell(c->PieceId), heading), openCorner) << curve;
        }
        EXPECT_EQ(turns, 1) << curve;
    }
}

TEST(RailChoiceCurve, AxisHeadingsBothWays)
{
    struct Case {
        int Heading, Clockwise, Expected;
    };
    const Case cases[] = {
        {0, 0, 13},  {0, 1, 26},  {16, 0, 19}, {16, 1, 8},
        {32, 0, 25}, {32, 1, 14}, {48, 0, 31}, {48, 1, 20},
    };
    for (const Case& c : cases) {
        for (const int previous : {-1, 32, 37}) {
            const RailLayingRecord* r = ChooseRailCurve(c.Heading, previous, c.Clockwise);
            ASSERT_NE(r, nullptr) << c.Heading << " " << c.Clockwise;
            EXPECT_EQ(r->PieceId, c.Expected) << c.Heading << " " << c.Clockwise;
            const int end = GetRailRecordEnd(*r, c.Heading);
            EXPECT_EQ(r->EntryHeading[end], c.Heading);
            EXPECT_EQ(r->ExitHeading[end], (c.Heading + (c.Clockwise ? 8 : 56)) % 64);
        }
    }
}

// On a diagonal a curve must start in the corner the previous piece ended
// in: of the two alternating straights of a run one lets the chain turn
// each way, and the curve's far end lies in that corner.
TEST(RailChoiceCurve, DiagonalHeadingsFollowTheCorner)
{
    for (const int heading : {8, 24, 40, 56}) {
        int curveStart = -1;
        for (const int curve : {8, 13, 14, 19, 20, 25, 26, 31})
            if (FindRailLayingRecord(curve)->ExitHeading[0] == heading)
                curveStart = curve;
        ASSERT_GE(curveStart, 0);
        const RailLayingRecord* a = ChooseRailStraight(curveStart, heading);
        ASSERT_NE(a, nullptr);
        const RailLayingRecord* b = ChooseRailStraight(a->PieceId, heading);
        ASSERT_NE(b, nullptr);
        for (const int clockwise : {0, 1}) {
            int found = 0;
            for (const int previous : {a->PieceId, b->PieceId}) {
                const RailLayingRecord* r = ChooseRailCurve(heading, previous, clockwise);
                if (r == nullptr)
                    continue;
                ++found;
                const int end = GetRailRecordEnd(*r, heading);
                EXPECT_EQ(r->EntryHeading[end], heading);
                EXPECT_EQ(r->ExitHeading[end], (heading + (clockwise ? 8 : 56)) % 64);
                EXPECT_EQ(GetRailPathCorner(GetTrackPieceEndCell(r->PieceId), heading),
                          GetRailPathCorner(RailChoiceLeftCell(previous, heading), heading));
            }
            EXPECT_EQ(found, 1) << heading << " " << clockwise;
        }
        EXPECT_EQ(ChooseRailCurve(heading, -1, 0), nullptr);
        EXPECT_EQ(ChooseRailCurve(heading, -1, 1), nullptr);
    }
}

class RailChoiceCellTest : public StructureWorldTest {
protected:
    // A track cell holding `parts` (main piece first).
    void PutTrack(int x, int y, std::initializer_list<int> parts, int level = 2)
    {
        StructCell& c = At(level, x, y);
        c = kEmptyStructCell;
        c.Kind = kKindTrack;
        auto it = parts.begin();
        c.Index = static_cast<uint8_t>(*it++);
        if (it != parts.end())
            c.SecondPart = static_cast<uint8_t>(*it++);
        if (it != parts.end())
            c.ThirdPart = static_cast<uint8_t>(*it++);
    }
};

TEST_F(RailChoiceCellTest, CornerConflictByPartnerAxisAndCorner)
{
    struct Case {
        std::vector<int> Parts;
        int Piece, Heading, Expected;
    };
    // 35 laid with heading 24 lies in corner 8 of its cell; an existing 33
    // counts at its far end (34, corner 8), an existing 35 at its far end
    // (36, corner 1).
    const Case cases[] = {
        {{}, 35, 24, 1},       {{34}, 35, 24, 1},     {{33}, 35, 24, 1},  {{36}, 35, 24, 0},
        {{35}, 35, 24, 0},     {{38}, 35, 24, 1},     {{32}, 35, 24, 1},  {{38, 36}, 35, 24, 0},
        {{36}, 123, 24, 1},    {{36}, 151, 24, 1},    {{39}, 40, 40, 1},  {{41}, 40, 40, 0},
    };
    for (const Case& c : cases) {
        At(2, 20, 20) = kEmptyStructCell;
        if (c.Parts.size() == 1)
            PutTrack(20, 20, {c.Parts[0]});
        else if (c.Parts.size() == 2)
            PutTrack(20, 20, {c.Parts[0], c.Parts[1]});
        EXPECT_EQ(CheckCellCornerConflict(Grid.get(), c.Piece, c.Heading, 20, 20, 2), c.Expected)
            << c.Piece << " over " << (c.Parts.empty() ? -1 : c.Parts[0]);
        // Another level is another cell.
        EXPECT_EQ(CheckCellCornerConflict(Grid.get(), c.Piece, c.Heading, 20, 20, 3), 1);
    }
}

// Pressing on the open half of a diagonal and going on along it: the first
// piece is laid into that half's cell and must pass both cell tests.
TEST_F(RailChoiceCellTest, GoingOnFromTheOpenHalfOfADiagonalPasses)
{
    int tested = 0;
    for (int half = 33; half <= 51; ++half) {
        const int heading = GetPartnerCellHeading(half);
        if (heading < 0)
            continue;
        const RailLayingRecord* r = ChooseRailStraight(half, heading);
        ASSERT_NE(r, nullptr) << half;
        if (GetRailRecordEnd(*r, heading) != 0 || r->BaseOffset[0][0] != 0 || r->BaseOffset[0][1] != 0)
            continue;
        ++tested;
        PutTrack(50, 50, {half});
        EXPECT_EQ(CheckCellCornerConflict(Grid.get(), r->PieceId, heading, 50, 50, 2), 1) << half;
        EXPECT_EQ(CheckDiagonalCornerClash(Grid.get(), r->PieceId, heading, 50, 50, 2), 0) << half;
    }
    EXPECT_GE(tested, 4);
}

TEST_F(RailChoiceCellTest, DiagonalClashOnlyForTheSameHalfInTheSameCorner)
{
    struct Case {
        int Existing, Piece, Heading, Expected;
    };
    const Case cases[] = {
        {-1, 35, 24, 0}, {35, 35, 24, 1}, {33, 35, 24, 0}, {45, 35, 24, 0}, {36, 35, 24, 0},
        {38, 38, 40, 1}, {48, 38, 40, 0}, {35, 37, 0, 0},  {35, 8, 16, 0},
    };
    for (const Case& c : cases) {
        At(2, 30, 30) = kEmptyStructCell;
        if (c.Existing >= 0)
            PutTrack(30, 30, {37, c.Existing});
        EXPECT_EQ(CheckDiagonalCornerClash(Grid.get(), c.Piece, c.Heading, 30, 30, 2), c.Expected)
            << c.Piece << " over " << c.Existing;
    }
    EXPECT_EQ(CheckDiagonalCornerClash(Grid.get(), 35, 24, 300, 30, 2), 0);
}

TEST_F(RailChoiceCellTest, SlipNeighboursMustNotHoldTheDiagonalInAnotherCorner)
{
    // 123 at (40, 40): its neighbours are (40, 41) towards 56 and (41, 39)
    // towards 24.
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 40, 2), 1);
    const int towards56 = GetRailPathCorner(GetCrossingCellForHeading(123, 56), 56);
    ASSERT_NE(towards56, 0);
    // The half of the 24/56 diagonal in the same corner joins, the other
    // corner clashes; halves of the other diagonal do not matter.
    const int sameCorner = towards56 == 1 ? 36 : 34;
    const int otherCorner = towards56 == 1 ? 34 : 36;
    PutTrack(40, 41, {sameCorner});
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 40, 2), 1);
    PutTrack(40, 41, {38});
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 40, 2), 1);
    PutTrack(40, 41, {otherCorner});
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 40, 2), 0);
    // Only the same level counts.
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 40, 3), 1);
    // Pieces other than the slips are not tested.
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 124, 40, 40, 2), 1);
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 32, 40, 40, 2), 1);
    // A neighbour off the map.
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 40, 0, 2), 0);
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 123, 255, 40, 2), 0);
    EXPECT_EQ(CheckCrossingNeighbourCorners(Grid.get(), 147, 0, 40, 2), 0);
}

} // namespace
