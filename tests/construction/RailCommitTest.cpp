// Laying a planned chain: the pieces marked for laying go into the grid in
// order, with their piers; a tunnel portal first shapes its ground, and one
// that cannot be dug stops the commit with a message.

#include "RailStepFixture.h"

namespace {

class RailCommitTest : public RailStepTest {
protected:
    // Appends an entry to the rail tool's chain, marked for laying.
    RailSegmentEntry& Plan(int piece, int direction, int x, int y, int level, int pier = 0)
    {
        RailToolState& tool = Rail();
        RailSegmentEntry& e = tool.Chain[tool.EntryCount++];
        e = RailSegmentEntry{};
        e.X = static_cast<int16_t>(x);
        e.Y = static_cast<int16_t>(y);
        e.Level = static_cast<int16_t>(level);
        e.PieceId = static_cast<int16_t>(piece);
        e.HeightAboveGround = static_cast<int16_t>(level - 2);
        e.BuildStatus = kTrackPieceBuildable;
        e.Direction = static_cast<uint8_t>(direction);
        e.Lay = 1;
        e.Pier = static_cast<uint8_t>(pier);
        return e;
    }
    void Dragging()
    {
        Rail().State = 1;
        g_RailCandidateCount = 3;
    }
};

TEST_F(RailCommitTest, AnUndiggableTunnelStopsTheCommitWithAMessage)
{
    Dragging();
    Plan(32, 1, 50, 60, 2);
    Plan(32, 1, 51, 60, 2);
    Plan(kRailTunnelPortal, 1, 52, 60, 2); // flat ground: no ramp can be shaped
    Plan(32, 1, 53, 60, 2);
    const std::vector<uint8_t> heights = Map.Grid.Heights;

    CommitRailSegment(World.Grid.get());
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(g_RailCandidateCount, 0);
    EXPECT_EQ(Cell(2, 50, 60).Index, 32);
    EXPECT_EQ(Cell(2, 51, 60).Kind, kKindTrack);
    EXPECT_EQ(Cell(2, 52, 60).Kind, kKindEmpty);
    EXPECT_EQ(Cell(2, 53, 60).Kind, kKindEmpty);
    EXPECT_EQ(Messages(), (std::vector<RailStepMessage>{{3, 15, 7000}}));
    EXPECT_EQ(Map.Grid.Heights, heights);
}

TEST_F(RailCommitTest, ATunnelPortalShapesItsRampAndIsLaid)
{
    // Ground rising towards +x across cell (52, 60).
    for (int vy = 59; vy <= 62; ++vy) {
        Map.Grid.Height(52, vy) = 8;
        Map.Grid.Height(53, vy) = 11;
        for (int vx = 54; vx <= 60; ++vx)
            Map.Grid.Height(vx, vy) = 16;
    }
    CMapData::RecalcAllCells(Map.Grid);
    Dragging();
    Plan(32, 1, 50, 60, 2);
    Plan(32, 1, 51, 60, 2);
    Plan(kRailTunnelPortal, 3, 52, 60, 2);

    CommitRailSegment(World.Grid.get());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Cell(2, 52, 60).Kind, kKindTrack);
    EXPECT_EQ(Cell(2, 52, 60).Index, kRailTunnelPortal);
    // A one-level ramp rising towards +x.
    EXPECT_EQ(Map.Grid.CornerHeight(52, 60, 0), 8);
    EXPECT_EQ(Map.Grid.CornerHeight(52, 60, 1), 12);
    EXPECT_EQ(Map.Grid.CornerHeight(52, 60, 2), 12);
    EXPECT_EQ(Map.Grid.CornerHeight(52, 60, 3), 8);
}

TEST_F(RailCommitTest, OnlyEntriesMarkedForLayingAreLaidAndPiersStandUnderTheirs)
{
    Dragging();
    Plan(32, 1, 50, 60, 5, 1);
    Plan(32, 1, 51, 60, 5).Lay = 0;
    Plan(32, 1, 52, 60, 5);
    Plan(32, 1, 53, 60, 3, 1).HeightAboveGround = 7; // the commit measures again

    CommitRailSegment(World.Grid.get());
    EXPECT_EQ(Cell(5, 50, 60).Index, 32);
    EXPECT_EQ(Cell(5, 51, 60).Kind, kKindEmpty);
    EXPECT_EQ(Cell(5, 52, 60).Index, 32);
    // The pier under (50, 60): the foot on the ground, the shaft up to the
    // level below the track.
    EXPECT_EQ(Cell(2, 50, 60).Kind, kKindTrack);
    EXPECT_EQ(Cell(2, 50, 60).Index, kRailPierFoot);
    EXPECT_EQ(Cell(3, 50, 60).Index, kRailPierShaft);
    EXPECT_EQ(Cell(4, 50, 60).Index, kRailPierShaft);
    EXPECT_EQ(Cell(2, 52, 60).Kind, kKindEmpty);
    // One level up, the foot alone.
    EXPECT_EQ(Rail().Chain[3].HeightAboveGround, 1);
    EXPECT_EQ(Cell(2, 53, 60).Index, kRailPierFoot);
    EXPECT_EQ(Cell(3, 53, 60).Index, 32);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RailCommitTest, ADraggedElevatedChainIsLaidWithItsPiers)
{
    g_BuildLevelSetting = 4;
    Press(40, 60);
    Drag(50, 60);
    ASSERT_EQ(Rail().ChainStatus, kRailChainBuildable);
    Press(50, 60);
    for (int x = 40; x <= 50; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Cell(4, x, 60).Index, 32);
        const bool pier = x == 40 || x == 45 || x == 50;
        EXPECT_EQ(Cell(2, x, 60).Kind, pier ? kKindTrack : kKindEmpty);
        EXPECT_EQ(Cell(3, x, 60).Kind, pier ? kKindTrack : kKindEmpty);
    }
    RailStepCells expected;
    for (int x = 40; x <= 50; ++x)
        expected.emplace_back(x, 60);
    EXPECT_EQ(FollowTrack(40, 60, 4, 16, 20), expected);
}

} // namespace
