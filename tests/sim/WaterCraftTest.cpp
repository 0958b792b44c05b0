// Water craft: the scheduler's harbour states, the trip's waits and
// reversals, the freighter's cargo, the piers cleared along a route and the
// check for land under a route.
#include "WaterCraftFixture.h"

#include "sim/WaterCraft.h"
#include "sim/WaterRoute.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

class WaterCraftTest : public CraftWorldTest {
protected:
    static constexpr int kLevel = 2;

    // A straight route of three waypoints along x at the freighters' water
    // level, arrived at its end (t = S = 2) heading inbound.
    void ArriveAtPort(int slot)
    {
        SetWaypoint(slot, 0, 0.0f, 2100.0f, 40.0f);
        SetWaypoint(slot, 1, 500.0f, 2100.0f, 40.0f);
        SetWaypoint(slot, 2, 1000.0f, 2100.0f, 40.0f);
        EventSlot& s = g_EventSlots[slot];
        s.Active = 1;
        s.HarbourState = kHarbourSailing;
        s.S = 2.0f;
        s.T = 2.0f;
        s.SegmentCounter = 3;
        s.Direction = 1;
        s.WaitState = 0;
        s.Speed = 80.0f;
        s.Position[0] = 1000.0f;
        s.Position[1] = 2100.0f;
        s.Position[2] = 40.0f;
        s.Heading = 1.5707964f;
        s.BaseCell[0] = 120;
        s.BaseCell[1] = 120;
    }
    CraftPose Frame(int slot, float minutes, int due = 0)
    {
        CraftPose pose;
        UpdateWaterCraft(slot, minutes, 0.0f, due, &pose);
        return pose;
    }
    // A port owner cell at (120, 120) and one yard cell holding `units`.
    void PlacePortWithYard(int units)
    {
        PlaceOwner(kLevel, 120, 120, kKindPort, 0, 0);
        UpdateColumnLevelRange(Grid.get(), 120, 120);
        PutYard(kLevel, 121, 122, kKindPort, 1 + units, 0x01, 0x02);
    }
    void PutPier(int x, int y, int level, int index)
    {
        PlaceOwner(level, x, y, kKindTrack, index, 0);
        UpdateColumnLevelRange(Grid.get(), x, y);
    }
    int KindAt(int level, int x, int y) const { return Grid->Cell(level, x, y).Kind; }
};

TEST_F(WaterCraftTest, FreighterWaitsAtThePortThenLeavesAndWaitsAtTheEdgeUntilDue)
{
    ArriveAtPort(2);
    EventSlot& s = g_EventSlots[2];
    s.ReversalHeading = 3.1415927f; // port direction 1
    s.SoundCue = 0;

    CraftPose pose = Frame(2, 1.0f);
    EXPECT_EQ(s.WaitState, 1);
    EXPECT_FLOAT_EQ(s.WaitTimer, 30.0f);
    EXPECT_FLOAT_EQ(s.Speed, 0.0f);
    EXPECT_EQ(pose.Visible, 1); // at the port the craft stays in sight

    Frame(2, 30.0f);
    EXPECT_EQ(s.WaitState, 1); // exactly 0 is not over
    Frame(2, 1.0f);
    EXPECT_EQ(s.WaitState, 2);
    EXPECT_FLOAT_EQ(s.WaitTimer, 30.0f);

    pose = Frame(2, 31.0f);
    EXPECT_EQ(s.Direction, 0);
    EXPECT_EQ(s.WaitState, 0);
    EXPECT_FLOAT_EQ(s.T, 0.0f);
    EXPECT_FLOAT_EQ(s.Speed, 80.0f);
    EXPECT_FLOAT_EQ(s.Throttle, 0.0f);
    EXPECT_EQ(s.SoundCue, 1);
    EXPECT_EQ(s.SegmentCounter, 1); // waypoint 0 counts as passed
    EXPECT_EQ(s.TurnState, 2);
    EXPECT_FLOAT_EQ(WaypointX(2, 0), 1000.0f); // the route runs the other way
    EXPECT_FLOAT_EQ(WaypointX(2, 2), 0.0f);
    EXPECT_FLOAT_EQ(s.ReversalHeading, 3.1415927f); // a freighter keeps its port's
    EXPECT_NEAR(pose.Heading, 3.1415927f, 1e-5);     // turned toward it at t = 0

    // Out at the edge: hidden, two waits of 240 minutes, then only when due.
    s.SoundCue = 0;
    s.T = 2.0f;
    pose = Frame(2, 1.0f);
    EXPECT_EQ(pose.Visible, 0);
    EXPECT_FLOAT_EQ(s.WaitTimer, 240.0f);
    Frame(2, 241.0f);
    EXPECT_EQ(s.WaitState, 2);
    Frame(2, 241.0f, 0);
    EXPECT_EQ(s.WaitState, 2);
    EXPECT_EQ(s.Direction, 0);
    Frame(2, 1.0f, 1);
    EXPECT_EQ(s.Direction, 1);
    EXPECT_FLOAT_EQ(s.Throttle, 1.0f);
    EXPECT_EQ(s.SoundCue, 0); // a freighter makes no cue coming in
    EXPECT_EQ(s.Active, 1);
}

TEST_F(WaterCraftTest, ShipAndWhaleMayStayAwayWhenTheyTurnInbound)
{
    // Seed 1 gives 41, 18467, 6334, 26500, ...: 41 mod 5 = 1 and
    // 26500 mod 5 = 0; 41 mod 4 = 1 and 26500 mod 4 = 0.
    struct Case {
        int Slot;
        int SkippedDraws;
        int StaysAway;
    } cases[] = {{0, 0, 0}, {0, 3, 1}, {1, 0, 0}, {1, 3, 1}};
    for (const Case& c : cases) {
        ArriveAtPort(c.Slot);
        EventSlot& s = g_EventSlots[c.Slot];
        s.Direction = 0; // at the edge
        s.WaitState = 2;
        s.WaitTimer = 0.5f;
        s.Heading = -1.0f;
        s.Roll = 0.25f;
        s.SoundCue = 0;
        PlatSrand(1);
        for (int n = 0; n < c.SkippedDraws; ++n)
            PlatRand();
        Frame(c.Slot, 1.0f, 1);
        EXPECT_EQ(s.Direction, 1);
        EXPECT_EQ(s.Active, c.StaysAway ? 0 : 1) << c.Slot << " " << c.SkippedDraws;
        EXPECT_EQ(s.SoundCue, c.StaysAway ? 0 : 1);
        EXPECT_EQ(s.HarbourState, c.StaysAway ? kHarbourPreparing : kHarbourSailing);
        EXPECT_NEAR(s.ReversalHeading, 6.2831853f - 1.0f, 1e-5);
        if (c.Slot == 1) {
            EXPECT_FLOAT_EQ(s.ReversalRoll, 0.25f);
        }
    }
}

TEST_F(WaterCraftTest, CargoStepFillsAndEmptiesContainers)
{
    struct Case {
        const char* What;
        int Direction;
        int Before[4];
        int YardUnits;
        int After[4];
        int YardAfter;
    } cases[] = {
        {"edge, empty: fully loaded", 0, {0, 0, 0, 0}, 3, {1, 1, 1, 1}, 3},
        {"edge, loaded: emptied", 0, {1, 0, 1, 0}, 3, {0, 0, 0, 0}, 3},
        {"port without materials", 1, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, 0},
        {"port with 3 units", 1, {0, 0, 0, 0}, 3, {1, 1, 0, 0}, 0},
        {"port with 5 units", 1, {0, 0, 0, 0}, 5, {1, 1, 1, 0}, 0},
        {"port with 8 units takes 8", 1, {0, 0, 0, 0}, 8, {1, 1, 1, 1}, 0},
        {"unload 8 into an empty yard", 1, {1, 1, 1, 1}, 0, {0, 0, 0, 0}, 8},
        {"unload into a yard with room for 1", 1, {1, 1, 1, 1}, 7, {0, 1, 1, 1}, 8},
        {"unload 2 containers", 1, {0, 1, 0, 1}, 0, {0, 0, 0, 0}, 4},
        {"full yard takes nothing", 1, {1, 1, 1, 1}, 8, {1, 1, 1, 1}, 8},
    };
    for (const Case& c : cases) {
        PlacePortWithYard(c.YardUnits);
        EventSlot& s = g_EventSlots[3];
        s.BaseCell[0] = 120;
        s.BaseCell[1] = 120;
        s.Direction = c.Direction;
        std::memcpy(s.Containers, c.Before, sizeof(c.Before));
        const int changed = RunCargoStep(3);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(s.Containers[k], c.After[k]) << c.What << " container " << k;
        EXPECT_EQ(UnitsAt(kLevel, 121, 122), c.YardAfter) << c.What;
        EXPECT_EQ(changed, std::memcmp(c.Before, c.After, sizeof(c.Before)) != 0 ? 1 : 0) << c.What;
    }
    EXPECT_EQ(RunCargoStep(0), 0); // the ship carries nothing
}

TEST_F(WaterCraftTest, FreighterArrivingEmptyAtABarePortLeavesEmptyAndReturnsLoaded)
{
    PlacePortWithYard(0);
    ArriveAtPort(4);
    EventSlot& s = g_EventSlots[4];
    Frame(4, 1.0f);
    CraftPose pose = Frame(4, 31.0f);
    EXPECT_EQ(s.WaitState, 2);
    EXPECT_EQ(pose.LoadChanged, 0);
    Frame(4, 31.0f);
    ASSERT_EQ(s.Direction, 0);
    s.T = s.S;
    Frame(4, 1.0f);
    pose = Frame(4, 241.0f);
    EXPECT_EQ(pose.LoadChanged, 1);
    Frame(4, 241.0f, 1);
    ASSERT_EQ(s.Direction, 1);
    s.T = s.S;
    Frame(4, 1.0f);
    pose = Frame(4, 31.0f);
    EXPECT_EQ(pose.LoadChanged, 1);
    EXPECT_EQ(UnitsAt(kLevel, 121, 122), 8);
    for (int c : s.Containers)
        EXPECT_EQ(c, 0);
}

TEST_F(WaterCraftTest, ClearPiersAtRemovesPiersAroundAStructureInTheWay)
{
    struct Case {
        const char* What;
        int Slot;
        int Level;
        int DeckKind; // at (50, 50) on level 2
        int Cleared;
    } cases[] = {
        {"ship under an elevated track", 0, 2, kKindTrack, 1},
        {"freighter", 5, 2, kKindTrack, 1},
        {"aircraft slot", 7, 2, kKindTrack, 0},
        {"nothing at that level", 0, 3, kKindTrack, 0},
        {"port", 0, 2, kKindPort, 0},
        {"empty column", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        for (int level = 0; level < 4; ++level)
            for (int y = 48; y <= 53; ++y)
                for (int x = 48; x <= 53; ++x)
                    Grid->Cell(level, x, y) = kEmptyStructCell;
        for (int y = 48; y <= 53; ++y)
            for (int x = 48; x <= 53; ++x)
                UpdateColumnLevelRange(Grid.get(), x, y);
        if (c.DeckKind != 0) {
            PlaceOwner(2, 50, 50, c.DeckKind, 0, 0);
            UpdateColumnLevelRange(Grid.get(), 50, 50);
        }
        PutPier(49, 49, 0, 3);
        PutPier(49, 49, 1, 63);
        PutPier(51, 51, 0, 120);
        PutPier(49, 50, 1, 3);
        PutPier(52, 50, 0, 3); // outside the 3 x 3 block
        ClearPiersAt(c.Slot, 1000.0f, 1000.0f, c.Level);
        const int gone = c.Cleared ? 0 : kKindTrack;
        EXPECT_EQ(KindAt(0, 49, 49), gone) << c.What;
        EXPECT_EQ(KindAt(1, 49, 49), gone) << c.What;
        EXPECT_EQ(KindAt(0, 51, 51), gone) << c.What;
        EXPECT_EQ(KindAt(1, 49, 50), gone) << c.What;
        EXPECT_EQ(KindAt(0, 52, 50), kKindTrack) << c.What;
        EXPECT_EQ(KindAt(2, 50, 50), c.DeckKind) << c.What;
    }
}

TEST_F(WaterCraftTest, ClearRoutePiersFollowsTheRouteAndItsSides)
{
    SetWaypoint(0, 0, 1000.0f, 600.0f, 35.5f);
    SetWaypoint(0, 1, 1000.0f, 1400.0f, 35.5f);
    EventSlot& s = g_EventSlots[0];
    s.S = 1.0f;
    s.Position[0] = 1000.0f;
    s.Position[1] = 580.0f;
    s.Position[2] = 35.5f;
    PlaceOwner(2, 50, 50, kKindTrack, 0, 0);
    UpdateColumnLevelRange(Grid.get(), 50, 50);
    PutPier(49, 49, 0, 3);
    // A deck 20 units to the side of a sample (y 1160) clears around itself
    // too.
    PlaceOwner(2, 51, 58, kKindTrack, 0, 0);
    UpdateColumnLevelRange(Grid.get(), 51, 58);
    PutPier(52, 59, 0, 3);
    // A pier far from the route stays.
    PutPier(60, 50, 0, 3);
    ClearRoutePiers(0);
    EXPECT_EQ(KindAt(0, 49, 49), 0);
    EXPECT_EQ(KindAt(0, 52, 59), 0);
    EXPECT_EQ(KindAt(0, 60, 50), kKindTrack);
}

TEST_F(WaterCraftTest, LandUnderTheRouteTakesTheCraftOffInConstructionMode)
{
    struct Case {
        const char* What;
        int Mode;
        int RaisedX, RaisedY;
        int TakenOff;
    } cases[] = {
        {"open water", 1, -1, -1, 0},
        {"land on the route", 1, 50, 60, 1},
        {"land 15 units to the side", 1, 49, 40, 1},
        {"land further away", 1, 48, 40, 0},
        {"outside construction mode", 0, 50, 60, 0},
    };
    for (const Case& c : cases) {
        Terrain.Fill(0, 0, 255, 255, 1);
        if (c.RaisedX >= 0)
            Terrain.Level(c.RaisedX, c.RaisedY) = 2;
        Hooks().ConstructionMode = c.Mode;
        SetWaypoint(1, 0, 1000.0f, 600.0f, 32.0f);
        SetWaypoint(1, 1, 1000.0f, 1400.0f, 32.0f);
        EventSlot& s = g_EventSlots[1];
        s.Active = 1;
        s.SoundCue = 1;
        s.HarbourState = kHarbourSailing;
        s.S = 1.0f;
        s.Position[0] = 1000.0f;
        s.Position[1] = 580.0f;
        CheckRouteOverLand(1);
        EXPECT_EQ(s.Active, c.TakenOff ? 0 : 1) << c.What;
        EXPECT_EQ(s.HarbourState, c.TakenOff ? kHarbourPreparing : kHarbourSailing) << c.What;
    }
}

TEST_F(WaterCraftTest, SchedulerBuildsTheFieldThenStartsTheFreighterWhenDue)
{
    Terrain.Fill(0, 0, 255, 255, 2);
    Terrain.Fill(0, 100, 200, 110, 1);
    EventSlot& s = g_EventSlots[3];

    ScheduleWaterCraft(3, 1);
    EXPECT_EQ(s.Active, 0); // no port
    EXPECT_EQ(s.HarbourState, kHarbourPreparing);

    // The scheduler looks at the port of the slot's harbour index (0 before
    // any field) and the field then takes freighter 1's own port, entry 1.
    SetPort(0, 60, 100, 0);
    SetPort(1, 60, 100, 0); // start point (1180, 2020): cell (59, 101)
    int frames = 0;
    while (s.HarbourState != kHarbourFieldReady && frames < 5000) {
        ScheduleWaterCraft(3, 0);
        ++frames;
    }
    ASSERT_EQ(s.HarbourState, kHarbourFieldReady);
    // Marking in the first frame, then 8 frames a wave: the edge is 59
    // cells away (wave 61), and the field ends after wave 79.
    EXPECT_EQ(frames, 1 + (79 - 2 + 1) * 8);
    EXPECT_EQ(s.HarbourIndex, 1);
    EXPECT_EQ(s.HarbourStart[0], 59);
    EXPECT_EQ(s.HarbourStart[1], 101);
    EXPECT_NEAR(s.ReversalHeading, 1.5707964f, 1e-6);

    ScheduleWaterCraft(3, 0);
    EXPECT_EQ(s.Active, 0); // ready, not due
    ScheduleWaterCraft(3, 1);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.HarbourState, kHarbourSailing);

    SetPort(1, 61, 100, 0); // the port moved
    ScheduleWaterCraft(3, 0);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.HarbourState, kHarbourPreparing);

    s.Active = 1;
    s.HarbourState = kHarbourSailing;
    SetPort(1, -1, -1, -1); // the port removed
    ScheduleWaterCraft(3, 0);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.HarbourState, kHarbourSailing);

    // The area statistics clearing entry 1 stop freighter 1 (slot 3) only.
    s.Active = 1;
    s.SoundCue = 1;
    g_EventSlots[2].Active = 1;
    StopPortFreighter(1);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.SoundCue, 0);
    EXPECT_EQ(s.HarbourState, kHarbourPreparing);
    EXPECT_EQ(g_EventSlots[2].Active, 1);
    StopPortFreighter(4); // no such entry
}

TEST_F(WaterCraftTest, PortsWithoutAWayOutGiveStateThreeAndARetry)
{
    Terrain.Fill(0, 0, 255, 255, 2);
    // A port whose start point lies outside the water area: the ship's
    // start (port x 3 - 80 units) is off the map.
    for (int k = 0; k < 4; ++k)
        SetPort(k, 3, 100, 0);
    EventSlot& ship = g_EventSlots[0];
    ship.Active = 1;
    ScheduleWaterCraft(0, 1);
    EXPECT_EQ(ship.HarbourState, kHarbourPreparing); // 3, then back to 0 at once
    EXPECT_EQ(ship.Active, 0);

    // The whale goes back to 0 from 3 only while the map has a port.
    EventSlot& whale = g_EventSlots[1];
    whale.HarbourState = kHarbourNoPort;
    whale.Active = 1;
    ScheduleWaterCraft(1, 0);
    EXPECT_EQ(whale.HarbourState, kHarbourPreparing);
    EXPECT_EQ(whale.Active, 0);
    for (int k = 0; k < 4; ++k)
        SetPort(k, -1, -1, -1);
    whale.HarbourState = kHarbourNoPort;
    ScheduleWaterCraft(1, 0);
    EXPECT_EQ(whale.HarbourState, kHarbourNoPort);
}
