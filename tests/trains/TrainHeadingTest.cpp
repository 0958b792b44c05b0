// The heading quadrant of running trains: a track that runs along x, turns
// through curves to -y, -x and +y and ends at dead ends both ways. A train
// laid on it runs head first through all four directions, turns at the far
// end and comes back tail first through all four again; on every straight
// stretch the quadrant that GetTrainHeadingQuadrant gives is the way its
// head moves. The cars keep facing the way they were laid: a car's heading
// turns only when the car itself is turned (a single car at a dead end).
#include "trains/TrainRunningFixture.h"

#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

class TrainHeadingTest : public TrainRunningWorld {
protected:
    // The track: toward +x along row 100, then curves to -y, to -x and to
    // +y, with a straight stretch after each turn; dead ends at both ends.
    void LayTurningTrack()
    {
        StraightX(kLevel, 100, 60, 99);
        int x = 100, y = 100;
        LayPath(kLevel, &x, &y, {8, 9, 10, 11, 12, 13});
        StraightY(kLevel, x, y - 11, y);
        y -= 12;
        LayPath(kLevel, &x, &y, {14, 15, 16, 17, 18, 19});
        StraightX(kLevel, y, x - 11, x);
        x -= 12;
        LayPath(kLevel, &x, &y, {20, 21, 22, 23, 24, 25});
        StraightY(kLevel, x, y, y + 8);
    }

    static int QuadrantOfMove(float dx, float dy)
    {
        if (dx > 0)
            return 1;
        if (dx < 0)
            return 3;
        return dy > 0 ? 0 : 2;
    }
    bool TailFirst(int i) const
    {
        return Trains->CarCount(i) == 1 ? Trains->Car(i, 0).travelDir < 0 : Trains->leadCar[i] != 0;
    }
    static bool OnStraight(float x, float y)
    {
        const int id = GetTrackCellPiece(static_cast<int>(std::floor(x / 32)), static_cast<int>(std::floor(y / 32)),
                                         kLevel);
        return id == 32 || id == 37;
    }

    static constexpr int kLevel = 5;
};

TEST_F(TrainHeadingTest, QuadrantIsTheWayTheHeadMovesHeadAndTailFirst)
{
    for (const int cars : {1, 3}) {
        SCOPED_TRACE(testing::Message() << cars << " cars");
        ClearWorld();
        LayTurningTrack();
        Lay(0, cars, 90, 100, kLevel);
        FlatProfiles(0, 100);
        std::set<std::pair<bool, int>> seen;
        int samples = 0;
        for (int frame = 0; frame < 3000 && seen.size() < 8; ++frame) {
            const float x0 = HeadX(0), y0 = HeadY(0);
            Frame(3200); // about a cell of steps
            const float x1 = HeadX(0), y1 = HeadY(0);
            const float dx = x1 - x0, dy = y1 - y0;
            // Only moves straight along one axis, on straight track.
            if ((dx == 0) == (dy == 0) || !OnStraight(x0, y0) || !OnStraight(x1, y1))
                continue;
            ++samples;
            const int q = Trains->GetTrainHeadingQuadrant(0);
            ASSERT_EQ(q, QuadrantOfMove(dx, dy))
                << "frame " << frame << (TailFirst(0) ? " tail first" : " head first") << " heading "
                << Trains->Car(0, Trains->LeadCarIndex(0)).heading;
            seen.insert({TailFirst(0), q});
        }
        EXPECT_EQ(seen.size(), 8u) << samples << " samples";
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
    }
}

// A train that leaves the map tail first comes back into it after its
// time away and runs inward, heading quadrant and all; the same from a save
// written before the cars of a train running tail first kept their
// headings the way they face (they held the way they ran).
TEST_F(TrainHeadingTest, TrainLeavingTheMapTailFirstComesBackRunningInward)
{
    for (const bool earlierSave : {false, true}) {
        for (const int cars : {1, 3}) {
            SCOPED_TRACE(testing::Message() << cars << " cars" << (earlierSave ? ", earlier save" : ""));
            ClearWorld();
            StraightX(kLevel, 100, 0, 250); // long enough for its run back in
            Lay(0, cars, 20, 100, kLevel, true); // turned round: runs toward -x
            FlatProfiles(0, 1000);
            ASSERT_TRUE(TailFirst(0));
            ASSERT_EQ(Trains->GetTrainHeadingQuadrant(0), 3);
            RunUntil([&] { return Trains->AreAllCarsFlagged(0); }, 200);
            ASSERT_TRUE(Trains->AreAllCarsFlagged(0));
            if (earlierSave) {
                for (int k = 0; k < cars; ++k)
                    Trains->Car(0, k).heading = 48;
            }
            RunUntil([&] { return !Trains->IsAnyCarFlagged(0); }, 200, 900'000);
            ASSERT_FALSE(Trains->IsAnyCarFlagged(0));
            for (int frame = 0; frame < 20; ++frame) {
                const float x = HeadX(0);
                Frame(16 * 1800);
                EXPECT_GT(HeadX(0), x) << frame;
                EXPECT_EQ(Trains->GetTrainHeadingQuadrant(0), 1) << frame;
                EXPECT_FALSE(Trains->IsAnyCarFlagged(0)) << frame;
            }
            RemoveTrainFromTrack(0);
            DeleteTrain(0);
        }
    }
}

// A save written while a tail-first train's cars that follow the trail held
// the way the train ran (their path direction turned to match) loads with
// the cars facing the way they were laid: the trails rebuilt after the load
// lay every car on the map again. The table saved now loads unchanged.
TEST_F(TrainHeadingTest, EarlierSaveOfATailFirstTrainLoadsWithTheCarsFacingTheirWay)
{
    StraightX(kLevel, 100, 20, 120);
    Lay(0, 3, 90, 100, kLevel, true);
    FlatProfiles(0, 1000);
    RunUntil([&] { return HeadX(0) < 60 * 32; }, 200, 3200);
    ASSERT_TRUE(TailFirst(0));
    TrainCar now[3];
    for (int k = 0; k < 3; ++k) {
        now[k] = Trains->Car(0, k);
        EXPECT_EQ(now[k].heading, 16) << k;
    }
    std::vector<uint8_t> current(kTrainTableSectionSize);
    SaveTrainTable(*Trains, current.data());
    // As the earlier program stored the replayed cars of this train.
    for (int k = 0; k < 3; ++k) {
        TrainCar& car = Trains->Car(0, k);
        car.pathDir = -car.pathDir;
        car.heading = (car.heading + 32) & 63;
    }
    std::vector<uint8_t> earlier(kTrainTableSectionSize);
    SaveTrainTable(*Trains, earlier.data());

    for (const auto* bytes : {&current, &earlier}) {
        SCOPED_TRACE(bytes == &earlier ? "earlier save" : "current save");
        ASSERT_TRUE(LoadTrainTable(*Trains, bytes->data(), bytes->size()));
        RebuildTrainPathsAfterLoad();
        for (int k = 0; k < 3; ++k) {
            const TrainCar& car = Trains->Car(0, k);
            EXPECT_EQ(car.heading, now[k].heading) << k;
            EXPECT_EQ(car.pathDir, now[k].pathDir) << k;
            EXPECT_EQ(car.travelDir, -1) << k;
            EXPECT_FLOAT_EQ(car.endA[0], now[k].endA[0]) << k;
        }
        EXPECT_EQ(Trains->GetTrainHeadingQuadrant(0), 3);
    }
}

} // namespace
