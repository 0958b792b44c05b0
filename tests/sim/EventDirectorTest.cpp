// The event director: start rules, the aircraft scheduler, the benchmark
// events and the per-frame update.
#include "EventTestSupport.h"

#include "core/GameHooks.h"
#include "core/KeyTrack.h"
#include "math/RotationMath.h"
#include "platform/PlatRand.h"
#include "sim/EventDirector.h"

#include <cmath>
#include <cstring>

class EventDirectorTest : public EventWorldTest {
protected:
    void SetUp() override
    {
        EventWorldTest::SetUp();
        std::memcpy(m_SavedKeyTrack.data(), g_KeyTrack, kKeyTrackSize);
        m_SavedConstruction = g_GameHooks.IsMapConstructionMode;
        g_GameHooks.IsMapConstructionMode = nullptr;
    }
    void TearDown() override
    {
        std::memcpy(g_KeyTrack, m_SavedKeyTrack.data(), kKeyTrackSize);
        g_GameHooks.IsMapConstructionMode = m_SavedConstruction;
        EventWorldTest::TearDown();
    }
    static void SetDate(int month, int day, int hour, int weekday, int dayOff)
    {
        GameDate.Month = month;
        GameDate.Day = day;
        GameDate.Hour = hour;
        GameDate.Weekday = weekday;
        GameDate.DayOff = dayOff;
    }
    // A key track whose record k (from sequence 9 on) holds (1000 + k, 2000 + k, 100 + k).
    static void WriteKeyTrack()
    {
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        for (int k = 0; k < 40; ++k) {
            const float xyz[3] = {1000.0f + static_cast<float>(k), 2000.0f + static_cast<float>(k),
                                  100.0f + static_cast<float>(k)};
            std::memcpy(g_KeyTrack + 9 * 4096 + k * 128, xyz, sizeof(xyz));
        }
    }

private:
    std::array<uint8_t, kKeyTrackSize> m_SavedKeyTrack{};
    int (*m_SavedConstruction)() = nullptr;
};

TEST_F(EventDirectorTest, StartRules)
{
    struct Case {
        const char* name;
        int slot, month, day, hour, weekday, dayOff;
        int activeOther; // another slot made active first, -1 none
        int roll;        // slot 11's daily roll
        int due;
    };
    const Case cases[] = {
        {"ship on a day off at midnight", 0, 5, 3, 0, 6, 1, -1, 0, 1},
        {"ship on a working day", 0, 5, 3, 0, 3, 0, -1, 0, 0},
        {"whale in an odd month at 4", 1, 7, 3, 4, 3, 0, -1, 0, 1},
        {"whale in an even month", 1, 8, 3, 4, 3, 0, -1, 0, 0},
        {"freighter 0 at 3", 2, 8, 3, 3, 3, 0, -1, 0, 1},
        {"freighter 3 at 21", 5, 8, 3, 21, 3, 0, -1, 0, 1},
        {"freighter 3 at 20", 5, 8, 3, 20, 3, 0, -1, 0, 0},
        {"airship on a Tuesday", 6, 5, 3, 11, 2, 0, -1, 0, 1},
        {"airship on a Monday", 6, 5, 3, 11, 1, 0, -1, 0, 0},
        {"airship on a day off", 6, 5, 3, 11, 1, 1, -1, 0, 1},
        {"airship in December", 6, 12, 3, 11, 2, 0, -1, 0, 0},
        {"airship while the helicopter flies", 6, 5, 3, 11, 2, 0, 7, 0, 0},
        {"helicopter on a Wednesday", 7, 5, 3, 11, 3, 0, -1, 0, 1},
        {"helicopter while the UFO flies", 7, 5, 3, 11, 3, 0, 11, 0, 0},
        {"seagull in March at midnight", 8, 3, 3, 0, 3, 0, -1, 0, 1},
        {"seagull in April", 8, 4, 3, 0, 3, 0, -1, 0, 0},
        {"jet always", 9, 4, 3, 0, 3, 0, -1, 0, 1},
        {"sleigh on the 24th at 18", 10, 12, 24, 18, 3, 0, -1, 0, 1},
        {"sleigh on the 24th at 17", 10, 12, 24, 17, 3, 0, -1, 0, 0},
        {"sleigh on the 25th", 10, 12, 25, 20, 3, 0, -1, 0, 0},
        {"UFO roll 0..9 on the 10th", 11, 5, 10, 11, 3, 0, -1, 7, 1},
        {"UFO roll 0..9 on the 30th", 11, 5, 30, 11, 3, 0, -1, 7, 1},
        {"UFO roll 0..9 on the 11th", 11, 5, 11, 11, 3, 0, -1, 7, 0},
        {"UFO roll 95 on the 19th", 11, 5, 19, 11, 3, 0, -1, 95, 1},
        {"UFO while the airship flies", 11, 5, 19, 11, 3, 0, 6, 95, 0},
        {"slot 12 never", 12, 5, 19, 11, 3, 0, -1, 0, 0},
        {"slot 13 never", 13, 5, 19, 11, 3, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        for (EventSlot& s : g_EventSlots)
            s.Active = 0;
        if (c.activeOther >= 0)
            g_EventSlots[c.activeOther].Active = 1;
        g_EventSlots[11].DailyRoll = c.roll;
        SetDate(c.month, c.day, c.hour, c.weekday, c.dayOff);
        EXPECT_EQ(IsEventDue(c.slot), c.due) << c.name;
    }
    // In map construction mode no air event is due.
    for (EventSlot& s : g_EventSlots)
        s.Active = 0;
    g_GameHooks.IsMapConstructionMode = [] { return 1; };
    SetDate(5, 3, 11, 2, 0);
    EXPECT_EQ(IsEventDue(6), 0);
    EXPECT_EQ(IsEventDue(2), 0);
    SetDate(5, 3, 3, 2, 0);
    EXPECT_EQ(IsEventDue(2), 1);
}

TEST_F(EventDirectorTest, ResetKeepsThrottlesAndFades)
{
    EventSlot& s = g_EventSlots[6];
    s.Active = 1;
    s.Throttle = 0.5f;
    s.TargetThrottle = 0.7f;
    s.FadeLevel = 0.4f;
    s.SidestepOffset = 3.0f;
    s.WaitTimer = 12.0f;
    s.TurnHistory[5] = 1.0f;
    s.T = 2.0f;
    ResetEventSlot(6);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.Position[0], -1.0f);
    EXPECT_EQ(s.Position[2], -1.0f);
    EXPECT_EQ(s.S, 1.0f);
    EXPECT_EQ(s.T, 0.0f);
    EXPECT_EQ(s.TurnHistory[5], 0.0f);
    EXPECT_EQ(s.CruiseAltitude, 180.0f);
    EXPECT_EQ(s.Throttle, 0.5f);
    EXPECT_EQ(s.TargetThrottle, 0.7f);
    EXPECT_EQ(s.FadeLevel, 0.4f);
    EXPECT_EQ(s.SidestepOffset, 3.0f);
    EXPECT_EQ(s.WaitTimer, 12.0f);
}

TEST_F(EventDirectorTest, BenchmarkEvents)
{
    WriteKeyTrack();
    // Not the benchmark map: nothing starts.
    g_CurrentSlot = 3;
    StartBenchmarkEvents();
    EXPECT_EQ(g_EventSlots[6].Active, 0);

    g_CurrentSlot = kBenchmarkSlot;
    g_EventSlots[9].Active = 1; // every slot starts over
    StartBenchmarkEvents();
    EXPECT_EQ(g_EventSlots[9].Active, 0);

    const EventSlot& airship = g_EventSlots[6];
    EXPECT_EQ(airship.Active, 1);
    EXPECT_EQ(airship.RouteMode, 1);
    EXPECT_EQ(airship.T, -0.4f);
    EXPECT_EQ(airship.Speed, 20.0f);
    EXPECT_EQ(CountRouteWaypoints(6), 4);
    EXPECT_EQ(g_EventRouteX[6 * kEventRouteStride + 2], 3420.0f);

    const EventSlot& heli = g_EventSlots[7];
    EXPECT_EQ(heli.Active, 1);
    EXPECT_EQ(heli.RouteMode, 1);
    EXPECT_EQ(heli.T, 2.5f);
    EXPECT_EQ(heli.Speed, 44.0f);
    EXPECT_EQ(CountRouteWaypoints(7), 40);
    // Records 32..39 come from sequence 10.
    for (int k : {0, 31, 32, 39}) {
        EXPECT_EQ(g_EventRouteX[7 * kEventRouteStride + k], 1000.0f + static_cast<float>(k));
        EXPECT_EQ(g_EventRouteY[7 * kEventRouteStride + k], 2000.0f + static_cast<float>(k));
        EXPECT_EQ(g_EventRouteH[7 * kEventRouteStride + k], 100.0f + static_cast<float>(k));
    }

    const EventSlot& ship = g_EventSlots[0];
    EXPECT_EQ(ship.Active, 1);
    EXPECT_EQ(ship.RouteMode, 0);
    EXPECT_EQ(ship.Position[0], 2960.0f); // cell (148, 173)
    EXPECT_EQ(ship.Position[1], 3460.0f);
    EXPECT_EQ(ship.Position[2], 35.5f);
    EXPECT_EQ(ship.Heading, 0.0f);
    EXPECT_EQ(ship.Speed, 0.0f);

    // The first frame with the clock standing: the airship's loop wraps its
    // start to 3.6; the three are drawn, the ship at its fixed heading.
    g_GameClock.FrameDelta = 0;
    UpdateEventDirector();
    EXPECT_NEAR(airship.T, 3.6f, 1e-6f);
    EXPECT_EQ(g_EventSlots[13].Active, 1);
    const auto items = Items();
    // Ship (1 item), airship (3), helicopter (2), in slot order.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(RowOf(items[0]), 8);
    EXPECT_EQ(RowOf(items[1]), 0);
    EXPECT_EQ(RowOf(items[4]), 2);
    Matrix4 r;
    MatrixFromAngles(&r, 0.0f, -1.3707963f, 0.0f);
    EXPECT_NEAR(items[0]->World[0], r.m[0][0], 1e-6f);
    EXPECT_NEAR(items[0]->World[2], r.m[0][2], 1e-6f);
    EXPECT_FLOAT_EQ(items[0]->World[12], 2960.0f);
    EXPECT_FLOAT_EQ(items[0]->World[13], 35.5f);
    EXPECT_FLOAT_EQ(items[0]->World[14], -3460.0f);
    EXPECT_EQ(items[4]->Opacity, 1.0f);
    // The helicopter's body is drawn at its own position, (x, height, -y).
    ASSERT_NE(items[4]->Model, nullptr);
    EXPECT_FLOAT_EQ(items[4]->World[12], heli.Position[0]);
    EXPECT_FLOAT_EQ(items[4]->World[13], heli.Position[2]);
    EXPECT_FLOAT_EQ(items[4]->World[14], -heli.Position[1]);

    // The craft move by the game time of the frame, not by the short real
    // frame time: one frame of 33 ms carrying a game minute moves them.
    const float heliT = heli.T;
    g_FrameDeltaMs = 33;
    g_GameClock.FrameDelta = 60'000;
    UpdateEventDirector();
    EXPECT_NEAR(heli.Throttle, 0.01f, 1e-5f); // a minute of the 100-minute run-up
    EXPECT_GT(heli.T, heliT);

    // Running frames: the loop goes on and none of them ends; the ship stays.
    g_GameClock.FrameDelta = 60'000;
    for (int frame = 0; frame < 300; ++frame)
        UpdateEventDirector();
    EXPECT_EQ(airship.Active, 1);
    EXPECT_EQ(heli.Active, 1);
    EXPECT_EQ(ship.Active, 1);
    EXPECT_GE(airship.T, 0.0f);
    EXPECT_LT(airship.T, 4.0f);
    EXPECT_GT(airship.Throttle, 0.0f);
    EXPECT_NEAR(ship.Position[0], 2960.0f, 1e-3f);
    EXPECT_NEAR(ship.Position[1], 3460.0f, 1e-3f);
}

TEST_F(EventDirectorTest, AircraftStartOnlyOverABusyCity)
{
    g_CurrentSlot = 3;
    SetDate(5, 6, 11, 2, 0); // a Tuesday in May: the airship is due
    // No busy block: nothing starts, the slot stays free.
    ScheduleEvents();
    EXPECT_EQ(g_EventSlots[6].Active, 0);
    EXPECT_EQ(g_EventSlots[13].Active, 1);
    EXPECT_EQ(g_EventSlots[12].Active, 0);

    // Offices in block (5, 3) and homes in block (12, 10).
    g_EventBlockTally = [](int block, int tally) {
        if (block == 5 * 16 + 3 && tally == 2)
            return 2000;
        if (block == 12 * 16 + 10 && tally == 6)
            return 2000;
        return 0;
    };
    PlatSrand(7);
    ScheduleEvents();
    const EventSlot& s = g_EventSlots[6];
    ASSERT_EQ(s.Active, 1);
    EXPECT_EQ(s.RouteMode, 0);
    EXPECT_EQ(s.SoundCue, 1);
    EXPECT_EQ(s.Speed, 60.0f);
    EXPECT_EQ(s.T, 0.0f);
    ASSERT_EQ(CountRouteWaypoints(6), 4);
    // Every waypoint at the cruise altitude (nothing stands on this map: 40 + 20).
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g_EventRouteH[6 * kEventRouteStride + k], 60.0f) << k;
    EXPECT_EQ(s.CruiseAltitude, 60.0f);
    // One end is at the map's edge, the middle two over the two blocks.
    const float* x = g_EventRouteX + 6 * kEventRouteStride;
    const float* y = g_EventRouteY + 6 * kEventRouteStride;
    EXPECT_TRUE(x[0] == -60.0f || y[0] == -60.0f);
    EXPECT_TRUE(x[3] == -60.0f || y[3] == -60.0f);
    EXPECT_EQ(x[1], x[0] == -60.0f ? x[1] : x[0]);
    EXPECT_GE(std::fabs(x[1] - x[2]), 100.0f);

    // The helicopter may not start while the airship flies (a Wednesday).
    SetDate(5, 7, 11, 3, 0);
    ScheduleEvents();
    EXPECT_EQ(g_EventSlots[7].Active, 0);

    // The flight is drawn on its way, runs to the end of its route and ends
    // there (the slot is reset).
    g_GameClock.FrameDelta = 600'000;
    size_t drawn = 0;
    for (int frame = 0; frame < 5000 && g_EventSlots[6].Active; ++frame) {
        ClearItems();
        UpdateEventDirector();
        drawn += Items().size();
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(g_EventSlots[6].Active, 0);
    EXPECT_EQ(g_EventSlots[6].Position[0], -1.0f);
}

TEST_F(EventDirectorTest, SleighAndUfoFlyFromTheEdgeThroughTheView)
{
    g_CurrentSlot = 3;
    // Homes (T6) and fields (T1) in block (5, 3).
    g_EventBlockTally = [](int block, int tally) {
        return block == 5 * 16 + 3 && (tally == 6 || tally == 1) ? 2000 : 0;
    };
    struct Case {
        int slot;
        int month, day, hour, roll;
    };
    const Case cases[] = {{10, 12, 24, 19, 0}, {11, 5, 13, 11, 30}};
    for (const Case& c : cases) {
        for (EventSlot& s : g_EventSlots)
            s.Active = 0;
        SetDate(c.month, c.day, c.hour, 3, 0);
        g_EventSlots[11].DailyRoll = c.roll;
        PlatSrand(3);
        ScheduleEvents();
        const EventSlot& s = g_EventSlots[c.slot];
        ASSERT_EQ(s.Active, 1) << c.slot;
        EXPECT_EQ(s.FadingIn, 1);
        EXPECT_EQ(s.FadeLevel, 0.0f);
        EXPECT_EQ(s.Speed, c.slot == 10 ? 80.0f : 140.0f);
        ASSERT_EQ(CountRouteWaypoints(c.slot), 5) << c.slot;
        // Both ends lie on the map's edge.
        const float* x = g_EventRouteX + c.slot * kEventRouteStride;
        const float* y = g_EventRouteY + c.slot * kEventRouteStride;
        for (int k : {0, 4})
            EXPECT_TRUE(x[k] == -60.0f || x[k] == 5180.0f || y[k] == -60.0f || y[k] == 5180.0f) << c.slot << " " << k;
        // The corner shares one axis with each of its neighbours.
        EXPECT_TRUE((x[2] == x[1] && y[2] == y[3]) || (x[2] == x[3] && y[2] == y[1])) << c.slot;
    }
}

TEST_F(EventDirectorTest, PausedClockPosesWithoutMoving)
{
    g_CurrentSlot = 3;
    SetDate(6, 3, 11, 1, 0);
    EventSlot& s = g_EventSlots[7];
    s.Active = 1;
    s.Speed = 100.0f;
    s.Throttle = 1.0f;
    s.T = 0.5f;
    SetWaypoint(7, 0, 1000, 1000, 100);
    SetWaypoint(7, 1, 1000, 2000, 100);
    s.Position[0] = 1000, s.Position[1] = 1500, s.Position[2] = 100;
    g_GameClock.FrameDelta = 0;
    UpdateEventDirector();
    EXPECT_EQ(s.T, 0.5f);
    EXPECT_EQ(Items().size(), 2u);
    // Not drawn at t <= 0.001.
    ClearItems();
    s.T = 0.001f;
    UpdateEventDirector();
    EXPECT_EQ(Items().size(), 0u);
    // At the end of its route the flight is over.
    s.T = 1.0f;
    UpdateEventDirector();
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.Position[0], -1.0f);
}
