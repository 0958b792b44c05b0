#include "sim/DevelopRoadsFixture.h"

#include "sim/DevelopRoads.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace {

// A seed whose first rand() mod `m` is `value`.
uint32_t SeedForFirstDraw(int m, int value)
{
    for (uint32_t seed = 1;; ++seed) {
        PlatSrand(seed);
        if (PlatRand() % m == value)
            return seed;
    }
}

} // namespace

TEST_F(DevelopRoadsTest, RoadShapesOfTheFourNeighbours)
{
    // Bits of the road neighbours: 1 north, 2 west, 4 south, 8 east, 16 a
    // diagonal neighbour.
    struct Case {
        int Neighbours;
        bool CentreRoad;
        int Expected;
    };
    const Case cases[] = {
        {1, true, 0},  {2, true, 1},  {4, true, 2},  {8, true, 3},   {0, true, kRoadShapeIsolated},
        {16, true, kRoadShapeIsolated}, {1 | 4, true, kRoadShapeThrough}, {1 | 8, true, kRoadShapeThrough},
        {2 | 4 | 8, true, kRoadShapeThrough}, {1, false, kRoadShapeThrough},
    };
    for (const Case& c : cases) {
        for (int y = 48; y <= 52; ++y)
            for (int x = 48; x <= 52; ++x)
                Ground(x, y) = kEmptyStructCell;
        if (c.CentreRoad)
            Road(50, 50);
        if (c.Neighbours & 1)
            Road(50, 49);
        if (c.Neighbours & 2)
            Road(49, 50);
        if (c.Neighbours & 4)
            Road(50, 51);
        if (c.Neighbours & 8)
            Road(51, 50);
        if (c.Neighbours & 16)
            Road(51, 49);
        EXPECT_EQ(MatchRoadShape(50, 50), c.Expected) << c.Neighbours << " " << c.CentreRoad;
    }
}

TEST_F(DevelopRoadsTest, RoadShapeEdgesCrossingsAndHighGround)
{
    // A neighbour off the map breaks every pattern, even a dead end's.
    Road(0, 50);
    Road(1, 50);
    EXPECT_EQ(MatchRoadShape(0, 50), kRoadShapeThrough);
    Road(255, 255);
    EXPECT_EQ(MatchRoadShape(255, 255), kRoadShapeThrough);
    EXPECT_EQ(MatchRoadShape(-1, 10), kRoadShapeThrough);

    // A level crossing is road-linked, as neighbour and as centre.
    Road(80, 80);
    Crossing(79, 80, 0);
    EXPECT_EQ(MatchRoadShape(80, 80), 1);
    EXPECT_EQ(MatchRoadShape(79, 80), 3);

    // A road neighbour whose ground level is 16 or more does not count.
    Road(100, 100);
    Road(100, 99);
    EXPECT_EQ(MatchRoadShape(100, 100), 0);
    SetGroundLevel(100, 99, 16);
    EXPECT_EQ(MatchRoadShape(100, 100), kRoadShapeIsolated);
}

TEST_F(DevelopRoadsTest, ThroughRoadBesideAFootprint)
{
    // Footprint 3 x 2 with its far corner at (60, 60): the places are
    // (60, 61), (61, 60), (58, 58) and (57, 59).
    const std::pair<int, int> places[4] = {{60, 61}, {61, 60}, {58, 58}, {57, 59}};
    for (int side = 0; side < 4; ++side) {
        for (int y = 55; y <= 65; ++y)
            for (int x = 54; x <= 64; ++x)
                Ground(x, y) = kEmptyStructCell;
        const auto [px, py] = places[side];
        // A dead end at the place is no through road.
        Road(px, py);
        Road(px, py - 1);
        EXPECT_FALSE(RoadOnSide(60, 60, side, 3, 2)) << side;
        EXPECT_FALSE(RoadBeside(60, 60, 3, 2)) << side;
        // Completed to a straight through the place it is.
        Road(px, py + 1);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(RoadOnSide(60, 60, s, 3, 2), s == side) << side << " " << s;
        EXPECT_TRUE(RoadBeside(60, 60, 3, 2)) << side;
    }

    // A level crossing between two roads counts as a through road.
    Crossing(130, 131, 1);
    Road(129, 131);
    Road(131, 131);
    EXPECT_TRUE(RoadOnSide(130, 130, 0, 1, 1));

    // Places off the map hold nothing.
    EXPECT_FALSE(RoadBeside(255, 255, 1, 1));
    EXPECT_FALSE(RoadOnSide(0, 0, 3, 1, 1));
    EXPECT_FALSE(RoadOnSide(0, 0, 2, 1, 1));
}

TEST_F(DevelopRoadsTest, FollowRoadTurnsAtCorners)
{
    // The corner's own direction c turns the direction in force; a T junction
    // one step on ends the walk at once, without a random draw.
    const int turns[4][4] = {{0, 0, 1, 3}, {0, 1, 1, 2}, {3, 1, 2, 2}, {3, 0, 2, 3}};
    for (int from = 0; from < 4; ++from) {
        for (int c = 0; c < 4; ++c) {
            for (int y = 95; y <= 105; ++y)
                for (int x = 95; x <= 105; ++x)
                    Ground(x, y) = kEmptyStructCell;
            const int cx = 100 + kDevelopFollowSteps[from].Dx;
            const int cy = 100 + kDevelopFollowSteps[from].Dy;
            const int expected = turns[from][c];
            Road(cx, cy, 1, c);
            Road(cx + kDevelopFollowSteps[expected].Dx, cy + kDevelopFollowSteps[expected].Dy, 2, 0);
            PlatSrand(5);
            const int first = PlatRand();
            PlatSrand(5);
            EXPECT_EQ(FollowRoad(from, 100, 100, 2), expected) << from << " " << c;
            EXPECT_EQ(PlatRand(), first) << from << " " << c;
        }
    }
}

TEST_F(DevelopRoadsTest, FollowRoadSamplesOneNotedStep)
{
    // North twice, the corner turns east, then two more cells: the noted
    // directions are 0, 0, 3, 3 and one rand() picks among them.
    Road(100, 99);
    Road(100, 98, 1, 3);
    Road(101, 98);
    Road(102, 98);
    const int noted[4] = {0, 0, 3, 3};
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        PlatSrand(seed);
        const int draw = PlatRand();
        const int second = PlatRand();
        PlatSrand(seed);
        const int result = FollowRoad(0, 100, 100, 2);
        EXPECT_EQ(result, noted[draw % 4]) << seed;
        EXPECT_EQ(PlatRand(), second) << seed;
        seen.insert(result);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 3}));

    // No road ahead, or a road on another level: the start direction, no draw.
    PlatSrand(9);
    const int first = PlatRand();
    PlatSrand(9);
    EXPECT_EQ(FollowRoad(2, 100, 100, 2), 2);
    EXPECT_EQ(FollowRoad(0, 100, 100, 3), 0);
    EXPECT_EQ(PlatRand(), first);
}

TEST_F(DevelopRoadsTest, WalkerStepTablesAndEdge)
{
    int x = 0;
    int y = 0;
    int level = -1;
    EXPECT_FALSE(StepWalker(&x, &y, 2, &level));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    const std::pair<int, int> expected[4] = {{10, 11}, {11, 10}, {10, 9}, {9, 10}};
    for (int d = 0; d < 4; ++d) {
        x = 10;
        y = 10;
        EXPECT_TRUE(StepWalker(&x, &y, d, &level));
        EXPECT_EQ(std::make_pair(x, y), expected[d]) << d;
        EXPECT_EQ(level, 2);
    }
}

TEST_F(DevelopRoadsTest, WalkerLaysOneCellAndStops)
{
    Manager->Walker = {0, 1, 1, 50, 50, 0};
    Manager->WalkerStep();
    EXPECT_EQ(Ground(50, 50).Kind, kKindRoad);
    EXPECT_EQ(CountRoadCells(40, 40, 60, 60), 1);
    EXPECT_GE(Manager->Walker.StepsTaken, Manager->Walker.StepLimit);
    // A stopped walker lays nothing more.
    Manager->Walker.X = 52;
    Manager->WalkerStep();
    EXPECT_EQ(CountRoadCells(40, 40, 60, 60), 1);

    // A cell outside the ground levels 2..11 gets no road.
    SetGroundLevel(70, 70, 12);
    Manager->Walker = {0, 1, 0, 70, 70, 0};
    Manager->WalkerStep();
    EXPECT_EQ(GetRoadLinkClass(World.Grid->Cell(12, 70, 70)), kRoadLinkNone);
}

TEST_F(DevelopRoadsTest, ExtendingADeadEndLaysAtMostOneCellStraightOn)
{
    MakeCurrentStation(kStationElevated, 1, 0, 20, 20, 5);
    int extended = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Ground(50, 51) = kEmptyStructCell;
        Road(50, 50);
        Road(50, 49);
        PlatSrand(seed);
        Manager->ExtendRoad(2, 50, 50);
        const int roads = CountRoadCells(40, 40, 60, 60);
        ASSERT_LE(roads, 3) << seed;
        if (roads == 3) {
            EXPECT_EQ(GetRoadLinkClass(Ground(50, 51)), kRoadLinkRoad) << seed;
            ++extended;
        }
    }
    // Half the attempts pass the first coin.
    EXPECT_GT(extended, 5);
    EXPECT_LT(extended, 25);
}

TEST_F(DevelopRoadsTest, RoadCrossesStraightTrackOnlyAtRightAngles)
{
    MakeCurrentStation(kStationElevated, 1, 0, 20, 20, 5);
    // A dead end running north meets track south of it: the new road runs
    // north-south (walker direction 0), so only piece 32 or 42 (orientation
    // 1) is crossed.
    struct Case {
        int Piece;
        bool Crossed;
    };
    for (const Case& c : {Case{32, true}, Case{42, true}, Case{37, false}, Case{47, false}, Case{8, false}}) {
        int crossings = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Road(90, 90);
            Road(90, 89);
            Track(90, 91, c.Piece);
            PlatSrand(seed);
            Manager->ExtendRoad(2, 90, 90);
            const StructCell& cell = Ground(90, 91);
            if (GetRoadLinkClass(cell) == kRoadLinkCrossing)
                ++crossings;
            else
                EXPECT_EQ(cell.Index, c.Piece) << seed;
            EXPECT_NE(cell.Kind, kKindRoad);
        }
        EXPECT_EQ(crossings > 0, c.Crossed) << c.Piece;
    }

    // Beside an isolated road cell the track neighbour is a place only when
    // the new road would cross it: piece orientation + walker direction odd.
    struct PlaceCase {
        int Dx;
        int Dy;
        int Piece;
        bool Crossed;
    };
    const PlaceCase places[] = {
        {0, 1, 32, true}, {0, 1, 37, false}, {1, 0, 37, true}, {1, 0, 32, false}, {0, -1, 42, true}, {-1, 0, 42, false},
    };
    for (const PlaceCase& c : places) {
        int crossings = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            for (int y = 118; y <= 122; ++y)
                for (int x = 118; x <= 122; ++x)
                    Ground(x, y) = kEmptyStructCell;
            Road(120, 120);
            Track(120 + c.Dx, 120 + c.Dy, c.Piece);
            PlatSrand(seed);
            Manager->ExtendRoad(2, 120, 120);
            crossings += GetRoadLinkClass(Ground(120 + c.Dx, 120 + c.Dy)) == kRoadLinkCrossing ? 1 : 0;
        }
        EXPECT_EQ(crossings > 0, c.Crossed) << c.Dx << " " << c.Dy << " " << c.Piece;
    }
}

TEST_F(DevelopRoadsTest, ThroughRoadBranchesOnlyAtTheSpacing)
{
    // A straight through road with free land on both sides offers two
    // places: a branch needs g >= 8 and the spacing rule.
    MakeCurrentStation(kStationElevated, 1, 0, 100, 100, 5);
    Manager->Closeness = 25; // spacing (33 - 25) / 8 + 5 = 6
    Manager->LocalInfluence = 0;
    Manager->TerrainVariant = 0;
    struct Case {
        int X; // the road runs north-south on this column; y = 60
        bool Aligned;
    };
    // (x - 0 - 0 + 60 + 10) mod 6: x = 62 gives 0, x = 63 gives 1.
    for (const Case& c : {Case{62, true}, Case{63, false}}) {
        int branched = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            for (int y = 55; y <= 65; ++y)
                for (int x = 58; x <= 67; ++x)
                    Ground(x, y) = kEmptyStructCell;
            for (int y = 57; y <= 63; ++y)
                Road(c.X, y);
            PlatSrand(seed);
            Manager->ExtendRoad(2, c.X, 60);
            branched += CountRoadCells(58, 55, 67, 65) - 7;
        }
        EXPECT_EQ(branched > 0, c.Aligned) << c.X;
    }
    // Too little influence: never.
    Manager->Closeness = 7; // g = 7 < 8; spacing (33 - 7) / 8 + 5 = 8
    int branched = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (int y = 55; y <= 65; ++y)
            for (int x = 58; x <= 67; ++x)
                Ground(x, y) = kEmptyStructCell;
        for (int y = 57; y <= 63; ++y)
            Road(58, y); // (58 + 70) mod 8 = 0
        PlatSrand(seed);
        Manager->ExtendRoad(2, 58, 60);
        branched += CountRoadCells(58, 55, 67, 65) - 7;
    }
    EXPECT_EQ(branched, 0);
}

TEST_F(DevelopRoadsTest, DeadEndWithoutBuildingsIsRemoved)
{
    // A house within radius 2 keeps a dead end; farther away it does not.
    struct Case {
        int HouseDx; // 0: no house
        bool Kept;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}, Case{3, false}}) {
        for (int x = 60; x <= 80; ++x)
            Ground(x, 70) = kEmptyStructCell;
        Road(70, 70);
        Road(70, 69);
        if (c.HouseDx)
            House(70 + c.HouseDx, 70);
        Manager->RoadDecay(&Ground(70, 70), 70, 70, 2);
        EXPECT_EQ(Ground(70, 70).Kind == kKindRoad, c.Kept) << c.HouseDx;
        Ground(70, 69) = kEmptyStructCell;
    }
}

TEST_F(DevelopRoadsTest, LoneLevelCrossingBecomesPlainStraightTrack)
{
    // Dead end (one road neighbour, no building): always. Isolated: when
    // rand() mod 10 is 0 and nothing else is near.
    struct Case {
        int Direction;
        bool DeadEnd;
        int Piece;
    };
    for (const Case& c : {Case{1, true, 32}, Case{0, true, 37}, Case{1, false, 32}, Case{0, false, 37}}) {
        Ground(80, 81) = kEmptyStructCell;
        Crossing(80, 80, c.Direction);
        if (c.DeadEnd)
            Road(80, 81);
        PlatSrand(SeedForFirstDraw(10, 0));
        Manager->RoadDecay(&Ground(80, 80), 80, 80, 2);
        EXPECT_EQ(Ground(80, 80).Kind, kKindTrack);
        EXPECT_EQ(Ground(80, 80).Index, c.Piece) << c.Direction << " " << c.DeadEnd;
    }
    // The other draws leave an isolated crossing as it is.
    Crossing(90, 90, 1);
    PlatSrand(SeedForFirstDraw(10, 3));
    Manager->RoadDecay(&Ground(90, 90), 90, 90, 2);
    EXPECT_EQ(Ground(90, 90).Index, 52);
}

TEST_F(DevelopRoadsTest, SeedPointsByStationType)
{
    struct Case {
        int Kind;
        int Count;
    };
    for (const Case& c : {Case{kStationGround, 3}, Case{kStationElevated, 6}, Case{kStationUnderground, 0},
                          Case{kStationRailYard, 0}}) {
        StationRecord& s = World.PlaceStation(0, c.Kind, 2, 5, 0, 128, 128, 2);
        RoadSeedPoint points[kMaxRoadSeedPoints];
        EXPECT_EQ(GetSeedPoints(s, points), c.Count) << c.Kind;
    }
    // A ground station's first point is the unjittered base point by the
    // station's direction; all points lie within a few cells of it.
    const std::pair<int, int> bases[4] = {{128, 129}, {129, 124}, {124, 125}, {125, 128}};
    for (int d = 0; d < 4; ++d) {
        StationRecord& s = World.PlaceStation(0, kStationGround, 2, 5, d, 128, 128, 2);
        RoadSeedPoint points[kMaxRoadSeedPoints];
        ASSERT_EQ(GetSeedPoints(s, points), 3);
        EXPECT_EQ(std::make_pair(points[0].X, points[0].Y), bases[d]) << d;
        for (int i = 1; i < 3; ++i) {
            EXPECT_LE(std::abs(points[i].X - bases[d].first), 8) << d;
            EXPECT_LE(std::abs(points[i].Y - bases[d].second), 8) << d;
        }
    }
}

TEST_F(DevelopRoadsTest, SeedRoadsLayRoadsOnlyOnSeedPoints)
{
    for (int32_t& v : Manager->Influence[Manager->InfluenceIndex & 1])
        v = 100;
    struct Case {
        int Kind;
        bool Seeds;
    };
    for (const Case& c : {Case{kStationElevated, true}, Case{kStationGround, true}, Case{kStationUnderground, false},
                          Case{kStationRailYard, false}}) {
        for (int y = 100; y <= 156; ++y)
            for (int x = 100; x <= 156; ++x)
                Ground(x, y) = kEmptyStructCell;
        StationRecord& s = MakeCurrentStation(c.Kind, 1, 1, 128, 128, 2);
        RoadSeedPoint points[kMaxRoadSeedPoints];
        const int n = GetSeedPoints(s, points);
        std::set<std::pair<int, int>> allowed;
        for (int i = 0; i < n; ++i)
            allowed.insert({points[i].X, points[i].Y});
        PlatSrand(3);
        Manager->SeedRoads();
        int laid = 0;
        for (int y = 100; y <= 156; ++y)
            for (int x = 100; x <= 156; ++x)
                if (GetRoadLinkClass(Ground(x, y)) != kRoadLinkNone) {
                    EXPECT_TRUE(allowed.count({x, y})) << c.Kind << " " << x << "," << y;
                    ++laid;
                }
        EXPECT_EQ(laid > 0, c.Seeds) << c.Kind;
        EXPECT_LE(laid, n);
    }
}

TEST_F(DevelopRoadsTest, OneMapPassRemovesTheDeadEndOutsideStationAreas)
{
    // Two roads run east from a station area (x <= 65) into open land; the
    // second one ends beside a house.
    for (int y = 60; y <= 80; ++y)
        for (int x = 40; x <= 65; ++x)
            Manager->StationAreaGrid[CDevelopManager::GridIndex(x, y)] = 1;
    for (int x = 60; x <= 70; ++x) {
        Road(x, 70);
        Road(x, 76);
    }
    House(72, 76);
    Manager->SetLevel(72, 76, 4'000);
    PlatSrand(1);
    for (int i = 0; i < kStructMapSide * kStructMapSide; ++i)
        Manager->MapPassStep();
    EXPECT_EQ(Ground(70, 70).Kind, kKindEmpty);
    EXPECT_EQ(Ground(70, 76).Kind, kKindRoad);
    EXPECT_EQ(Ground(72, 76).Kind, 11);
    // Inside the station area nothing is touched.
    for (int x = 60; x <= 65; ++x) {
        EXPECT_EQ(Ground(x, 70).Kind, kKindRoad) << x;
        EXPECT_EQ(Ground(x, 76).Kind, kKindRoad) << x;
    }
}
