// A train whose front end has just entered a scheduled point takes the
// point again when its schedule changes: the diverging or the normal branch
// as the schedule now says for the train's time, and only while the front
// end still stands on the point.
#include "trains/TrackFollowingFixture.h"

#include "core/GameClockState.h"
#include "trains/PointSchedule.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "world/TrackShapes.h"

#include <memory>
#include <vector>

namespace {

constexpr int kRefreshLevel = 3;
constexpr int kRefreshRow = 50;
constexpr int kRefreshPointX = 60;
constexpr int kRefreshPoint = 64; // a point whose through track runs along +x

// The point's schedule lives in a pool of the test's own; the point starts
// with a schedule that sends no train down the diverging branch.
class PointRefreshTest : public TrackWorldTest {
protected:
    PointRefreshTest() : m_Selected(g_SelectedTrain), m_Clock(g_GameClock), m_Pool(g_pDiagramRecords)
    {
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
        ScheduleThePoint();
        StraightX(kRefreshLevel, kRefreshRow, 40, kRefreshPointX - 1);
        Track(kRefreshLevel, kRefreshPointX, kRefreshRow, kRefreshPoint);
        StraightX(kRefreshLevel, kRefreshRow, kRefreshPointX + 1, 80);
    }
    ~PointRefreshTest() override
    {
        g_pDiagramRecords = m_Pool;
        g_SelectedTrain = m_Selected;
        g_GameClock = m_Clock;
    }

    // The point's schedule, made afresh with every minute on the normal
    // branch.
    static DiagramRecord& ScheduleThePoint()
    {
        FreeDiagram(kRefreshPointX, kRefreshRow, kRefreshLevel, kRefreshPoint);
        AllocDiagram(kRefreshPointX, kRefreshRow, kRefreshLevel, kRefreshPoint);
        return *GetDiagramRecord(kRefreshPointX, kRefreshRow, kRefreshLevel, 0);
    }
    // `train` takes the diverging branch all day.
    static void DivergeAllDay(int train) { SetDiagramMinutes(train, 24 * 60, 0, 0, ScheduleThePoint()); }

    // A train of `cars` cars laid on the straight and run until its front
    // end has entered the point.
    void RunOntoThePoint(int train, int cars)
    {
        ASSERT_TRUE(CreateTrainOfType(train, 3, cars));
        ASSERT_EQ(PlaceTrainOnTrack(train, 55, kRefreshRow, kRefreshLevel), kTrainPlacementFits);
        TrainCar& lead = Lead(train);
        for (int s = 0; s < 400 && lead.cellPieceA != kRefreshPoint; ++s)
            StepLeadCar(lead, train, Trains->LeadCarIndex(train));
        ASSERT_EQ(lead.cellPieceA, kRefreshPoint);
    }
    TrainCar& Lead(int train) { return Trains->Car(train, Trains->LeadCarIndex(train)); }
    static int Branch(int diverging) { return GetNextTrackPiece(kRefreshPoint, 16, 16, diverging); }

    std::unique_ptr<DiagramRecord[]> Pool;

private:
    int32_t m_Selected;
    GameClockState m_Clock;
    DiagramRecord* m_Pool;
};

TEST_F(PointRefreshTest, AChangedScheduleSendsTheFrontEndDownTheOtherBranch)
{
    ASSERT_NE(Branch(0), Branch(1));
    g_GameClock.Time = 10 * 3'600'000 + 15 * 60'000;
    RunOntoThePoint(4, 2);
    TrainCar& lead = Lead(4);
    ASSERT_EQ(lead.pieceA, Branch(0));
    const int entryIndex = lead.indexA;

    Trains->stepTimeMs[4] = 5 * 60'000;
    g_SelectedTrain = 4;
    // The schedule is read at the train's own time, the clock less its
    // unspent step time: diverging at 10:15 only, the point stays.
    SetDiagramMinutes(4, 1, 10, 15, ScheduleThePoint());
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, Branch(0));
    // Diverging at 10:10 only, it is taken.
    SetDiagramMinutes(4, 1, 10, 10, ScheduleThePoint());
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, Branch(1));
    EXPECT_EQ(lead.cellPieceA, kRefreshPoint);
    EXPECT_EQ(lead.indexA, entryIndex);
    const TrackPathPoint& p = g_TrackPieceTable[static_cast<size_t>(Branch(1))].Points[entryIndex];
    EXPECT_FLOAT_EQ(lead.endA[0], kRefreshPointX * 32 + p.X);
    EXPECT_FLOAT_EQ(lead.endA[1], kRefreshRow * 32 + p.Y);
    // The newest trail entry, which the cars behind replay, took it too.
    EXPECT_EQ(g_TrainTrail[4][0].piece, Branch(1));
    EXPECT_EQ(g_TrainTrail[4][0].flags, kTrackStepDiverging);
    EXPECT_FLOAT_EQ(g_TrainTrail[4][0].x, lead.endA[0]);
    // The next steps run on along the diverging branch.
    StepLeadCar(lead, 4, Trains->LeadCarIndex(4));
    EXPECT_EQ(lead.pieceA, Branch(1));
    EXPECT_EQ(lead.indexA, entryIndex + 1);

    // Set back to the normal branch, the end takes it again.
    ScheduleThePoint();
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, Branch(0));
    EXPECT_EQ(lead.indexA, entryIndex);
}

TEST_F(PointRefreshTest, NothingChangesForAnotherTrainAPointBehindOrNoSchedule)
{
    RunOntoThePoint(4, 1);
    ASSERT_TRUE(CreateTrainOfType(9, 3, 1));
    TrainCar& lead = Lead(4);
    const TrainCar before = lead;
    DivergeAllDay(4);

    struct Case {
        const char* What;
        int Selected;
    };
    // The selected train is another one, a free slot or past the table.
    for (const Case c : {Case{"a train not placed", 9}, Case{"a free slot", 20}, Case{"past the table", 60},
                         Case{"before the table", -1}}) {
        g_SelectedTrain = c.Selected;
        RefreshSelectedTrainPath();
        EXPECT_EQ(lead.pieceA, before.pieceA) << c.What;
    }

    // The point lost its schedule.
    g_SelectedTrain = 4;
    FreeDiagram(kRefreshPointX, kRefreshRow, kRefreshLevel, kRefreshPoint);
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, before.pieceA);
    EXPECT_EQ(lead.indexA, before.indexA);

    // The front end has run on past the point.
    ScheduleThePoint();
    for (int s = 0; s < 400 && lead.cellPieceA == kRefreshPoint; ++s)
        StepLeadCar(lead, 4, 0);
    ASSERT_NE(lead.cellPieceA, kRefreshPoint);
    const int piece = lead.pieceA, index = lead.indexA;
    DivergeAllDay(4);
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, piece);
    EXPECT_EQ(lead.indexA, index);
}

TEST_F(PointRefreshTest, ALookAheadOverThePointIsNotRemembered)
{
    ASSERT_TRUE(CreateTrainOfType(2, 3, 1));
    ASSERT_EQ(PlaceTrainOnTrack(2, 55, kRefreshRow, kRefreshLevel), kTrainPlacementFits);
    TrackScanResult scan;
    ScanTrackAhead(Lead(2), 2, 8, &scan);
    // Walk the end onto the point with look-ahead steps, which ask the
    // schedule but remember nothing, so a refresh leaves it.
    TrainCar& lead = Lead(2);
    TrackEnd front;
    front.cellPiece = lead.cellPieceA;
    std::copy(std::begin(lead.endA), std::end(lead.endA), front.pos);
    front.piece = lead.pieceA;
    front.dir = lead.dirA;
    front.index = lead.indexA;
    uint32_t flags = 0;
    for (int s = 0; s < 400 && front.cellPiece != kRefreshPoint; ++s)
        flags |= AdvanceOnTrack(2, front, 1, kPointBySchedule, 1);
    ASSERT_EQ(front.cellPiece, kRefreshPoint);
    ASSERT_EQ(flags & kTrackStepPoint, kTrackStepPoint) << "the look-ahead met the scheduled point";
    lead.cellPieceA = front.cellPiece;
    std::copy(std::begin(front.pos), std::end(front.pos), lead.endA);
    lead.pieceA = front.piece;
    lead.indexA = front.index;
    DivergeAllDay(2);
    g_SelectedTrain = 2;
    RefreshSelectedTrainPath();
    EXPECT_EQ(lead.pieceA, front.piece);
}

} // namespace
