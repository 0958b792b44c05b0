// The water route field: marking, waves, the freighter's early end, the
// descent and centring rules and the route traced from the edge.
#include "WaterCraftFixture.h"

#include "sim/WaterRoute.h"

#include <gtest/gtest.h>

class WaterRouteTest : public CraftWorldTest {
protected:
    // Land at level 2 everywhere, water (level 1) in rows 100..110 from the
    // west edge to x = 200.
    void PaintChannel()
    {
        Terrain.Fill(0, 0, 255, 255, 2);
        Terrain.Fill(0, 100, 200, 110, 1);
    }
    void StartAt(int slot, int x, int y)
    {
        g_EventSlots[slot].HarbourStart[0] = x;
        g_EventSlots[slot].HarbourStart[1] = y;
        g_WaterFieldSearch[slot] = WaterFieldSearch{};
    }
};

TEST_F(WaterRouteTest, MarkingTakesWaterAndTheShipNeedsRoomAround)
{
    PaintChannel();
    Terrain.Level(150, 105) = 3; // an island in the channel
    StartAt(0, 50, 105);
    StartAt(2, 50, 105);
    for (int n = 0; n < kWaterMarkingBatches; ++n) {
        WaterFieldStep(0);
        WaterFieldStep(2);
    }
    struct Case {
        int X, Y;
        int Ship, Freighter;
    } cases[] = {
        {50, 105, 2, 2},   // the start cell
        {10, 100, 0, 1},   // the channel's first row: land above it
        {10, 101, 1, 1},
        {10, 110, 0, 1},   // the last row: land below it
        {0, 105, 1, 1},    // on the west edge: no neighbour off the map counts
        {200, 105, 0, 1},  // land to the right
        {149, 105, 0, 1},  // next to the island
        {150, 104, 0, 1},  // above the island
        {150, 106, 0, 1},  // below the island: its upper neighbour is land
        {150, 105, 0, 0},  // the island
        {201, 105, 0, 0},  // land
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaterFieldAt(0, c.X, c.Y), c.Ship) << c.X << "," << c.Y;
        EXPECT_EQ(WaterFieldAt(2, c.X, c.Y), c.Freighter) << c.X << "," << c.Y;
    }
    EXPECT_EQ(g_EventSlots[2].HarbourState, kHarbourPreparing);
    EXPECT_EQ(g_WaterFieldSearch[2].Wave, 2);
}

TEST_F(WaterRouteTest, FreighterFieldEndsEighteenWavesAfterReachingTheEdge)
{
    PaintChannel();
    StartAt(2, 50, 105);
    const int steps = RunFieldToEnd(2);
    // The edge cell (0, 105) is 50 cells away: wave 52 reaches the edge,
    // waves 53..70 follow, and the field is done after wave 70.
    EXPECT_EQ(steps, kWaterMarkingBatches + (70 - 2 + 1) * 256);
    EXPECT_EQ(g_EventSlots[2].HarbourState, kHarbourFieldReady);
    EXPECT_EQ(g_WaterFieldSearch[2].Step, 0);
    EXPECT_EQ(WaterFieldAt(2, 0, 105), 52);
    EXPECT_EQ(WaterFieldAt(2, 49, 105), 3);
    EXPECT_EQ(WaterFieldAt(2, 50 + 69, 105), 71); // reached by the last wave
    EXPECT_EQ(WaterFieldAt(2, 50 + 70, 105), 1);  // never reached
}

TEST_F(WaterRouteTest, WhaleFieldCoversAllReachableWater)
{
    PaintChannel();
    Terrain.Fill(230, 10, 240, 20, 1); // a lake not connected to the channel
    StartAt(1, 50, 105);
    RunFieldToEnd(1);
    EXPECT_EQ(g_EventSlots[1].HarbourState, kHarbourFieldReady);
    EXPECT_EQ(WaterFieldAt(1, 200, 105), 2 + 150);
    EXPECT_EQ(WaterFieldAt(1, 200, 110), 2 + 155);
    EXPECT_EQ(WaterFieldAt(1, 235, 15), 1);
}

TEST_F(WaterRouteTest, FieldEndsWhenNoWaterIsLeftOrAfterItsLastStep)
{
    // An enclosed pond: waves stop changing after the far corner.
    Terrain.Fill(0, 0, 255, 255, 2);
    Terrain.Fill(100, 100, 104, 104, 1);
    StartAt(3, 100, 100);
    const int steps = RunFieldToEnd(3);
    // Waves 2..10 reach new cells (the far corner gets 10); wave 10 changes nothing.
    EXPECT_EQ(steps, kWaterMarkingBatches + 9 * 256);
    EXPECT_EQ(WaterFieldAt(3, 104, 104), 10);

    // A winding channel long enough that the step limit ends the field first.
    Terrain.Fill(0, 0, 255, 255, 1);
    for (int y = 2; y < 254; y += 4) {
        Terrain.Fill(0, y, 253, y, 2);
        Terrain.Fill(2, y + 2, 255, y + 2, 2);
    }
    StartAt(1, 128, 127); // the whale's field runs until nothing changes
    const int longSteps = RunFieldToEnd(1);
    EXPECT_EQ(longSteps, kWaterMarkingBatches + (kWaterLastFieldStep + 1 - kWaterMarkingBatches) * 256);
}

TEST_F(WaterRouteTest, DescendStepTakesTheFirstStrictlySmallestNeighbour)
{
    struct Case {
        // Values of the neighbours in the examined order: (x-1, y-1), (x-1, y),
        // (x-1, y+1), (x+1, y-1), (x+1, y), (x+1, y+1), (x, y-1), (x, y+1).
        int Values[8];
        int Centre;
        int Dx, Dy;
    } cases[] = {
        {{9, 0, 0, 0, 0, 8, 0, 8}, 10, 1, 1},     // the first 8 wins over the later one
        {{0, 1, 0, 0, 0, 0, 0, 0}, 10, 0, 0},     // 1 is not reached water
        {{11, 12, 10, 13, 0, 0, 0, 0}, 10, 0, 0}, // nothing smaller
        {{0, 0, 0, 0, 0, 0, 7, 7}, 10, 0, -1},
        {{5, 5, 5, 5, 5, 5, 5, 4}, 10, 0, 1},
    };
    static constexpr int dx[8] = {-1, -1, -1, 1, 1, 1, 0, 0};
    static constexpr int dy[8] = {-1, 0, 1, -1, 0, 1, -1, 1};
    for (const Case& c : cases) {
        std::memset(g_WaterRouteField, 0, sizeof(g_WaterRouteField));
        const int base = (2 * 256 + 50) * 256;
        g_WaterRouteField[base + 50] = static_cast<int16_t>(c.Centre);
        for (int n = 0; n < 8; ++n)
            g_WaterRouteField[base + dy[n] * 256 + 50 + dx[n]] = static_cast<int16_t>(c.Values[n]);
        int x = 50, y = 50;
        DescendStep(2, &x, &y);
        EXPECT_EQ(x, 50 + c.Dx);
        EXPECT_EQ(y, 50 + c.Dy);
    }
    // At the map corner the missing neighbours count as blocked.
    std::memset(g_WaterRouteField, 0, sizeof(g_WaterRouteField));
    g_WaterRouteField[(2 * 256 + 0) * 256 + 0] = 5;
    int x = 0, y = 0;
    DescendStep(2, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(WaterRouteTest, CentreInChannelMovesHalfTheCappedDifference)
{
    struct Case {
        int Slot;
        int X0, X1, Y0, Y1; // the reached rectangle around (50, 50)
        int Dx, Dy;
    } cases[] = {
        {2, 48, 50, 50, 50, -1, 0},  // left 3, right 1
        {2, 50, 60, 50, 50, 2, 0},   // right 11 capped at 5, left 1
        {0, 50, 60, 50, 50, 3, 0},   // the ship's cap is 7
        {2, 50, 50, 40, 50, 0, -2},  // up 5 (capped), down 1
        {2, 45, 55, 45, 55, 0, 0},   // centred already
    };
    for (const Case& c : cases) {
        std::memset(g_WaterRouteField, 0, sizeof(g_WaterRouteField));
        for (int y = c.Y0; y <= c.Y1; ++y)
            for (int x = c.X0; x <= c.X1; ++x)
                g_WaterRouteField[(c.Slot * 256 + y) * 256 + x] = 5;
        int x = 50, y = 50;
        CentreInChannel(c.Slot, &x, &y);
        EXPECT_EQ(x, 50 + c.Dx) << c.Slot << " " << c.X0 << " " << c.X1;
        EXPECT_EQ(y, 50 + c.Dy) << c.Slot << " " << c.Y0 << " " << c.Y1;
    }
}

TEST_F(WaterRouteTest, RouteRunsFromTheLaneOnTheEdgeIntoThePort)
{
    struct Case {
        int Slot;
        int EntryY; // rows 100..110 reached on the west edge: 100 + 10 x lane / 8
    } cases[] = {{2, 102}, {3, 103}, {4, 106}, {5, 107}};
    for (const Case& c : cases) {
        PaintChannel();
        StartAt(c.Slot, 50, 105);
        RunFieldToEnd(c.Slot);
        ResetWaterField(c.Slot);
        BuildWaterRoute(c.Slot);
        const EventSlot& s = g_EventSlots[c.Slot];
        ASSERT_EQ(s.HarbourState, kHarbourSailing) << c.Slot;
        EXPECT_EQ(s.Active, 1);
        EXPECT_EQ(s.Direction, 1);
        EXPECT_EQ(s.FadingIn, 1);
        EXPECT_FLOAT_EQ(s.Speed, 80.0f);
        EXPECT_FLOAT_EQ(WaypointX(c.Slot, 0), 0.0f);
        EXPECT_FLOAT_EQ(WaypointY(c.Slot, 0), 20.0f * static_cast<float>(c.EntryY));
        const int n = CountRouteWaypoints(c.Slot);
        ASSERT_GE(n, 3);
        EXPECT_FLOAT_EQ(WaypointX(c.Slot, n - 1), 1000.0f);
        EXPECT_FLOAT_EQ(WaypointY(c.Slot, n - 1), 2100.0f);
        for (int k = 0; k < n; ++k) {
            EXPECT_FLOAT_EQ(WaypointH(c.Slot, k), 40.0f);
            if (k > 0) { // always closer to the port
                EXPECT_GT(WaypointX(c.Slot, k), WaypointX(c.Slot, k - 1));
            }
            // Centred in the channel: never on its banks.
            EXPECT_GE(WaypointY(c.Slot, k), 2000.0f);
            EXPECT_LE(WaypointY(c.Slot, k), 2200.0f);
        }
    }
}

TEST_F(WaterRouteTest, FreighterTakesTheFirstSideTheFieldReached)
{
    // A bay in the map's corner: the west edge (side 2) is 10 cells from the
    // port, the top edge (side 0) 20; the field reaches both before it ends,
    // and the freighter looks at side 0 first.
    Terrain.Fill(0, 0, 255, 255, 2);
    Terrain.Fill(0, 0, 40, 40, 1);
    StartAt(2, 10, 20);
    RunFieldToEnd(2);
    ASSERT_EQ(WaterFieldAt(2, 0, 20), 12);
    ASSERT_EQ(WaterFieldAt(2, 10, 0), 22);
    ResetWaterField(2);
    BuildWaterRoute(2);
    EXPECT_EQ(g_EventSlots[2].HarbourState, kHarbourSailing);
    // The field ended with wave 30 (18 after wave 12 reached the west edge),
    // so the top edge is reached for x 1..19 (values up to 31); lane 2/8 of
    // that run puts the entry at x 1 + 18 x 2 / 8 = 5.
    EXPECT_EQ(WaterFieldAt(2, 0, 0), 1);
    EXPECT_EQ(WaterFieldAt(2, 19, 0), 31);
    EXPECT_FLOAT_EQ(WaypointX(2, 0), 100.0f);
    EXPECT_FLOAT_EQ(WaypointY(2, 0), 0.0f);
    const int n = CountRouteWaypoints(2);
    EXPECT_FLOAT_EQ(WaypointX(2, n - 1), 200.0f);
    EXPECT_FLOAT_EQ(WaypointY(2, n - 1), 400.0f);
}

TEST_F(WaterRouteTest, EnclosedWaterGivesNoRoute)
{
    Terrain.Fill(0, 0, 255, 255, 2);
    Terrain.Fill(100, 100, 110, 110, 1);
    StartAt(2, 105, 105);
    g_EventSlots[2].Active = 1;
    g_EventSlots[2].SoundCue = 1;
    RunFieldToEnd(2);
    ResetWaterField(2);
    BuildWaterRoute(2);
    EXPECT_EQ(g_EventSlots[2].HarbourState, kHarbourNoPort);
    EXPECT_EQ(g_EventSlots[2].Active, 0);
    EXPECT_EQ(g_EventSlots[2].SoundCue, 0);
}
