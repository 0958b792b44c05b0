// Moving one car end over straight, curved, ramp and station pieces, the
// map edge and dead ends, the level limits of the ramps, the chord heading,
// and the look-ahead.

#include "trains/TrackFollowingFixture.h"

#include <limits>
#include <vector>

namespace {

class TrackFollowingTest : public TrackWorldTest {
protected:
    // Advances an end until its cell piece has changed `changes` times or a
    // step answers anything but a plain move; the cell pieces met in order.
    std::vector<int> Walk(TrackEnd& e, int changes, uint32_t* lastFlags, int maxSteps = 2000)
    {
        std::vector<int> met{e.cellPiece};
        *lastFlags = 0;
        for (int s = 0; s < maxSteps && static_cast<int>(met.size()) <= changes; ++s) {
            const uint32_t f = AdvanceOnTrack(0, e, 1, kPointBySchedule, 0);
            if ((f & ~kTrackStepStation) != 0) {
                *lastFlags = f;
                break;
            }
            if (e.cellPiece != met.back())
                met.push_back(e.cellPiece);
        }
        return met;
    }
};

TEST_F(TrackFollowingTest, StraightStepsOnePointAndCrossesIntoTheNextCell)
{
    StraightX(5, 100, 10, 20);
    TrackEnd e = EndAt(5, 12, 100);
    for (int s = 0; s < 31; ++s)
        ASSERT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepMoved);
    EXPECT_EQ(e.index, 31);
    EXPECT_FLOAT_EQ(e.pos[0], 12 * 32 + 31);
    EXPECT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepMoved);
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(e.dir, 1);
    EXPECT_EQ(e.cellPiece, 32);
    EXPECT_FLOAT_EQ(e.pos[0], 13 * 32);
    EXPECT_FLOAT_EQ(e.pos[1], 100 * 32 + 16);
    EXPECT_FLOAT_EQ(e.pos[2], 5 * 32);

    // Backward off the first point: the last point of the cell behind.
    TrackEnd b = EndAt(5, 12, 100, 0, -1);
    EXPECT_EQ(AdvanceOnTrack(0, b, 1, kPointBySchedule, 0), kTrackStepMoved);
    EXPECT_EQ(b.index, 31);
    EXPECT_FLOAT_EQ(b.pos[0], 11 * 32 + 31);
}

TEST_F(TrackFollowingTest, MapEdgeAndDeadEnds)
{
    struct Case {
        const char* what;
        int id;
        int x;
        uint32_t flags;
        int dirAfter;
    };
    const Case cases[] = {
        {"straight off the map edge", 32, 255, kTrackStepLeftMap, 1},
        {"curve off the map edge turns", 8, 255, kTrackStepDeadEnd, -1},
        {"straight into an empty cell turns", 32, 200, kTrackStepDeadEnd, -1},
    };
    for (const Case& c : cases) {
        Track(5, c.x, 60, c.id, 1);
        const int n = g_TrackPieceTable[static_cast<size_t>(ComputeNextTrackPiece(c.id, 16, 0, 0))].PointCount;
        TrackEnd e = EndAt(5, c.x, 60, n - 1, 1);
        const float x = e.pos[0];
        EXPECT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), c.flags) << c.what;
        EXPECT_EQ(e.dir, c.dirAfter) << c.what;
        EXPECT_FLOAT_EQ(e.pos[0], x) << c.what; // the end stays where it was
        World.Grid->Cell(5, c.x, 60) = kEmptyStructCell;
    }
}

// An end whose position a damaged file put far off the map (or made not a
// number) finds no track where it would cross into the next cell, either
// way along its path.
TEST_F(TrackFollowingTest, EndsFarOffTheMapFindNoTrack)
{
    StraightX(5, 60, 10, 20);
    const float far[] = {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()};
    for (const float x : far) {
        for (const int dir : {1, -1}) {
            TrackEnd e = EndAt(5, 12, 60, dir > 0 ? 31 : 0, dir);
            e.pos[0] = x;
            const uint32_t f = AdvanceOnTrack(0, e, 1, kPointBySchedule, 0);
            EXPECT_TRUE(f == kTrackStepDeadEnd || f == kTrackStepLeftMap) << x << " " << dir << " " << f;
        }
    }
}

TEST_F(TrackFollowingTest, CurveRunsThroughEveryCellAndOutAlongTheNewAxis)
{
    StraightX(5, 100, 5, 9);
    int x = 10, y = 100;
    LayPath(5, &x, &y, {8, 9, 10, 11, 12, 13});
    StraightY(5, x, y - 5, y);
    TrackEnd e = EndAt(5, 8, 100);
    uint32_t flags = 0;
    const std::vector<int> met = Walk(e, 7, &flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(met, (std::vector<int>{32, 8, 9, 10, 11, 12, 13, 37}));
    // On the straight after the curve the end runs toward -y, against the
    // straight's path order.
    EXPECT_EQ(e.dir, -1);
    EXPECT_EQ(e.cellPiece, 37);
    EXPECT_EQ(static_cast<int>(e.pos[0]) / 32, x);
    EXPECT_EQ(static_cast<int>(e.pos[1]) / 32, y);
}

TEST_F(TrackFollowingTest, RampClimbsOneLevelOverFourCells)
{
    StraightY(3, 50, 40, 45);
    Track(3, 50, 46, 1, 2); // rising toward +y
    StraightY(4, 50, 50, 55);
    TrackEnd e = EndAt(3, 50, 44);
    float lastZ = e.pos[2];
    bool rising = true;
    std::vector<int> met{e.cellPiece};
    for (int s = 0; s < 32 * 8; ++s) {
        ASSERT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepMoved) << s;
        rising = rising && e.pos[2] >= lastZ - 1e-3f;
        lastZ = e.pos[2];
        if (e.cellPiece != met.back())
            met.push_back(e.cellPiece);
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(met, (std::vector<int>{37, 1, 37}));
    EXPECT_EQ(static_cast<int>(e.pos[1]) / 32, 52);
    EXPECT_FLOAT_EQ(e.pos[2], 4 * 32);
}

// From above: the ramp's upper part stands for the ramp one level below,
// whose falling path brings the end down to the lower straight.
TEST_F(TrackFollowingTest, RampDescendsFromItsUpperPart)
{
    StraightY(4, 70, 40, 45);
    Track(4, 70, 46, 215);
    Track(3, 70, 46, 1, 0); // falling toward +y
    StraightY(3, 70, 50, 55);
    TrackEnd e = EndAt(4, 70, 44);
    float lastZ = e.pos[2];
    bool falling = true;
    std::vector<int> met{e.cellPiece};
    for (int s = 0; s < 32 * 8; ++s) {
        ASSERT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepMoved) << s;
        falling = falling && e.pos[2] <= lastZ + 1e-3f;
        lastZ = e.pos[2];
        if (e.cellPiece != met.back())
            met.push_back(e.cellPiece);
    }
    EXPECT_TRUE(falling);
    EXPECT_EQ(met, (std::vector<int>{37, 1, 37}));
    EXPECT_EQ(static_cast<int>(e.pos[1]) / 32, 52);
    EXPECT_FLOAT_EQ(e.pos[2], 3 * 32);
}

TEST_F(TrackFollowingTest, RampEnteredFromTheWrongSideIsADeadEnd)
{
    StraightY(3, 50, 40, 45);
    Track(3, 50, 46, 1, 0); // falls toward +y: its front is one level up
    TrackEnd e = EndAt(3, 50, 45, 31);
    EXPECT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepDeadEnd);
    EXPECT_EQ(e.cellPiece, 37);
}

// The ramp's level offset and the ramp's upper part may point past the top
// or the bottom level of the grid: the track ends there.
TEST_F(TrackFollowingTest, RampsAtTheGridsLevelLimitsEndTheTrack)
{
    StraightY(15, 50, 40, 45);
    Track(15, 50, 46, 1, 2);
    TrackEnd top = EndAt(15, 50, 45, 31);
    uint32_t flags = 0;
    Walk(top, 3, &flags);
    EXPECT_EQ(flags, kTrackStepDeadEnd);
    EXPECT_EQ(top.cellPiece, 1);

    StraightY(0, 60, 35, 40);
    Track(0, 60, 41, 215);
    TrackEnd bottom = EndAt(0, 60, 40, 31);
    EXPECT_EQ(AdvanceOnTrack(0, bottom, 1, kPointBySchedule, 0), kTrackStepDeadEnd);
}

// A slope laid as the structure placement lays it: the owner cell at (x, y)
// with three continuation cells toward lower x or y on its level, and the
// upper cells one level up, the top part (215) over the slope's high end.
// Directions 0 and 1 rise toward -y and -x, so that their top stands over
// the last continuation cell; 2 and 3 rise toward +y and +x, their top over
// the owner. Straights lead on from both ends, eight cells each.
struct SlopeLayout {
    int direction;
    bool alongX;
    bool risesTowardMinus; // directions 0 and 1
};
constexpr SlopeLayout kSlopes[] = {{0, false, true}, {1, true, true}, {2, false, false}, {3, true, false}};

class SlopeFollowingTest : public TrackFollowingTest {
protected:
    static constexpr int kX = 100, kY = 100, kLevel = 3;

    // The cell `along` cells from the owner along the slope's axis.
    static void CellAt(const SlopeLayout& s, int along, int* x, int* y)
    {
        *x = s.alongX ? kX + along : kX;
        *y = s.alongX ? kY : kY + along;
    }
    void Straight(const SlopeLayout& s, int level, int from, int to)
    {
        for (int a = from; a <= to; ++a) {
            int x = 0, y = 0;
            CellAt(s, a, &x, &y);
            Track(level, x, y, s.alongX ? 32 : 37, s.alongX ? 1 : 0);
        }
    }
    void LaySlope(const SlopeLayout& s)
    {
        World.PlaceOwner(kLevel, kX, kY, kKindTrack, 1, s.direction, s.alongX ? 4 : 1, s.alongX ? 1 : 4);
        // Top, the two holes, the last hole: 215, 216, 218, 217 from the
        // high end down.
        const int parts[4] = {215, 216, 218, 217};
        for (int k = 0; k < 4; ++k) {
            int x = 0, y = 0;
            CellAt(s, s.risesTowardMinus ? -3 + k : -k, &x, &y);
            World.PlaceOwner(kLevel + 1, x, y, kKindTrack, parts[k], s.direction);
        }
        // The high side one level up, the low side on the slope's level.
        Straight(s, s.risesTowardMinus ? kLevel + 1 : kLevel, -11, -4);
        Straight(s, s.risesTowardMinus ? kLevel : kLevel + 1, 1, 8);
    }
    // An end on the straight `along` cells from the owner, moving toward +
    // along the axis (dir 1, from the cell's first point) or toward -.
    TrackEnd EndOnStraight(const SlopeLayout& s, int level, int along, bool towardPlus)
    {
        int x = 0, y = 0;
        CellAt(s, along, &x, &y);
        return EndAt(level, x, y, towardPlus ? 0 : 31, towardPlus ? 1 : -1);
    }
    static float Along(const SlopeLayout& s, const float pos[3])
    {
        return (s.alongX ? pos[0] : pos[1]) / 32.0f - static_cast<float>(s.alongX ? kX : kY);
    }
};

// Up the slope and down again in all four directions, whichever of its
// cells (owner or continuation) the track enters.
TEST_F(SlopeFollowingTest, TrainsClimbAndDescendSlopesOfEveryDirection)
{
    for (const SlopeLayout& s : kSlopes) {
        SCOPED_TRACE(testing::Message() << "direction " << s.direction);
        std::fill(World.Grid->Cells.get(), World.Grid->Cells.get() + kStructCellCount, kEmptyStructCell);
        LaySlope(s);
        // Climbing: from the low side toward the high side.
        const bool climbTowardPlus = !s.risesTowardMinus;
        TrackEnd up = EndOnStraight(s, kLevel, climbTowardPlus ? -7 : 4, climbTowardPlus);
        // Descending: from the high side toward the low side.
        TrackEnd down = EndOnStraight(s, kLevel + 1, climbTowardPlus ? 4 : -7, !climbTowardPlus);
        std::vector<int> upMet{up.cellPiece}, downMet{down.cellPiece};
        for (int step = 0; step < 32 * 9; ++step) {
            ASSERT_EQ(AdvanceOnTrack(0, up, 1, kPointBySchedule, 0), kTrackStepMoved) << "up " << step;
            ASSERT_EQ(AdvanceOnTrack(0, down, 1, kPointBySchedule, 0), kTrackStepMoved) << "down " << step;
            if (up.cellPiece != upMet.back())
                upMet.push_back(up.cellPiece);
            if (down.cellPiece != downMet.back())
                downMet.push_back(down.cellPiece);
        }
        const int straight = s.alongX ? 32 : 37;
        EXPECT_EQ(upMet, (std::vector<int>{straight, 1, straight}));
        EXPECT_EQ(downMet, (std::vector<int>{straight, 1, straight}));
        EXPECT_FLOAT_EQ(up.pos[2], (kLevel + 1) * 32.0f);
        EXPECT_FLOAT_EQ(down.pos[2], kLevel * 32.0f);
        // Both came out beyond the slope's four cells (-3 .. 0).
        EXPECT_TRUE(climbTowardPlus ? Along(s, up.pos) > 1.0f : Along(s, up.pos) < -4.0f) << Along(s, up.pos);
        EXPECT_TRUE(climbTowardPlus ? Along(s, down.pos) < -4.0f : Along(s, down.pos) > 1.0f) << Along(s, down.pos);
    }
}

// The look-ahead sees the track go on over a slope, from the straight before
// it and from a car standing on it, both ways.
TEST_F(SlopeFollowingTest, LookAheadRunsOverSlopes)
{
    UseSlot(0, 1);
    TrainCar& car = Trains->Car(0, 0);
    for (const SlopeLayout& s : kSlopes) {
        for (const bool climbing : {true, false}) {
            SCOPED_TRACE(testing::Message() << "direction " << s.direction << (climbing ? " climbing" : " descending"));
            std::fill(World.Grid->Cells.get(), World.Grid->Cells.get() + kStructCellCount, kEmptyStructCell);
            LaySlope(s);
            const bool towardPlus = climbing != s.risesTowardMinus;
            const int level = climbing ? kLevel : kLevel + 1;
            int x = 0, y = 0;
            CellAt(s, towardPlus ? -6 : 3, &x, &y);
            const int heading = s.alongX ? (towardPlus ? 16 : 48) : (towardPlus ? 0 : 32);
            PlaceCarAtCell(car, x * 32, y * 32, level * 32, heading);
            RebuildTrainTrail(car, 0);
            TrackScanResult r;
            ScanTrackAhead(car, 0, 4, &r);
            EXPECT_EQ(r.kind, kScanClear) << "before the slope, distance " << r.distance;
            // On the slope, half way along it.
            for (int step = 0; step < 32 * 4 && car.cellPieceA != 1; ++step)
                ASSERT_EQ(StepLeadCar(car, 0, 0), kTrackStepMoved) << step;
            for (int step = 0; step < 64; ++step)
                ASSERT_EQ(StepLeadCar(car, 0, 0), kTrackStepMoved) << step;
            ASSERT_EQ(car.cellPieceA, 1);
            ScanTrackAhead(car, 0, 4, &r);
            EXPECT_EQ(r.kind, kScanClear) << "on the slope, distance " << r.distance;
        }
    }
}

TEST_F(TrackFollowingTest, StationTrackRowCountsAsAStraight)
{
    // A one-track station along x; its track row is the row below the
    // platform row of the owner.
    World.PlaceStation(0, 0, 1, 5, 0, 120, 60, 5);
    StraightX(5, 59, 110, 115);
    TrackEnd e = EndAt(5, 115, 59, 31);
    EXPECT_EQ(AdvanceOnTrack(0, e, 1, kPointBySchedule, 0), kTrackStepStation);
    EXPECT_EQ(e.cellPiece, 32);
    EXPECT_FLOAT_EQ(e.pos[0], 116 * 32);
}

TEST(TrackChordHeading, HeadingsOfTheChordAndNoneWithoutOne)
{
    struct Case {
        float a[3];
        float b[3];
        int heading;
    };
    const Case cases[] = {
        {{32, 0, 0}, {0, 0, 0}, 16}, {{0, 0, 0}, {0, 32, 0}, 32}, {{0, 32, 0}, {0, 0, 0}, 0},
        {{0, 0, 0}, {32, 0, 0}, 48}, {{32, 32, 0}, {0, 0, 0}, 8}, {{5, 5, 0}, {5, 5, 9}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChordHeading(c.a, c.b), c.heading) << c.a[0] << "," << c.a[1];
}

// A car on a curve cell whose trail entries coincide (a trail laid straight
// off the map) keeps its path heading rather than dividing by a zero chord.
TEST_F(TrackFollowingTest, ReplayOnACurveWithCoincidingEndsKeepsThePathHeading)
{
    UseSlot(0, 1);
    TrainTrailEntry entry{};
    entry.x = 100.0f;
    entry.y = 200.0f;
    entry.cellPiece = 9;
    entry.piece = static_cast<int16_t>(FindTrackPieceRecord(9));
    entry.index = 3;
    entry.dir = 1;
    for (TrainTrailEntry& t : g_TrainTrail[0])
        t = entry;
    TrainCar& car = Trains->Car(0, 0);
    car.travelDir = 1;
    ReplayCarFromTrail(car, 0, 0);
    EXPECT_EQ(car.heading, g_TrackPieceTable[static_cast<size_t>(entry.piece)].Points[3].Heading);
    EXPECT_EQ(car.centrePiece, 9);
}

TEST_F(TrackFollowingTest, LookAheadFindsTrainsDeadEndsAndMapExits)
{
    StraightX(5, 100, 10, 40);
    StraightX(5, 120, 240, 255);
    UseSlot(0, 1);
    TrainCar& car = Trains->Car(0, 0);

    struct Case {
        const char* what;
        int row;
        int cellX;
        int cells;
        int kind;
        int distance;
        int occupant;
    };
    World.Grid->Cell(5, 18, 100).State = 3; // train 2
    World.Grid->Cell(5, 16, 100).State = 1; // the scanning train itself
    const Case cases[] = {
        {"another train", 100, 15, 5, kScanTrain, 3, 3},
        {"its own mark is no obstacle", 100, 14, 3, kScanClear, 3, 0},
        {"dead end", 100, 38, 5, kScanDeadEnd, 3, 0},
        {"map exit", 120, 253, 5, kScanMapExit, 3, 0},
        {"backward from the rear", 100, 22, -5, kScanTrain, 4, 3},
        {"clear run", 100, 20, 4, kScanClear, 4, 0},
    };
    for (const Case& c : cases) {
        PlaceCarAtCell(car, c.cellX * 32, c.row * 32, 5 * 32, 16);
        TrackScanResult r;
        ScanTrackAhead(car, 0, c.cells, &r);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.distance, c.distance) << c.what;
        EXPECT_EQ(r.occupant, c.occupant) << c.what;
    }
}

TEST_F(TrackFollowingTest, LookAheadThroughLinkedCurveCellsScansFurther)
{
    StraightX(5, 100, 5, 9);
    int x = 10, y = 100;
    LayPath(5, &x, &y, {8, 9, 10, 11, 12, 13});
    StraightY(5, x, y - 8, y);
    int linked = 0;
    for (int id : {8, 9, 10, 11, 12, 13})
        linked += IsTrackPieceLinkedCell(id);
    ASSERT_GT(linked, 0);
    // Six steps reach the last curve cell; a train stands 2 cells beyond.
    World.Grid->Cell(5, x, y - 1).State = 9;
    UseSlot(0, 1);
    TrainCar& car = Trains->Car(0, 0);
    PlaceCarAtCell(car, 9 * 32, 100 * 32, 5 * 32, 16);
    TrackScanResult r;
    ScanTrackAhead(car, 0, 6, &r);
    EXPECT_EQ(r.kind, kScanTrain);
    EXPECT_EQ(r.distance, 8);
    EXPECT_EQ(r.occupant, 9);
}

} // namespace
