// Splines, route evaluation and the motion of event slots along their routes.
#include "EventTestSupport.h"

#include "platform/PlatRand.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kRoutePi = std::numbers::pi_v<float>;

} // namespace

TEST(EventSplineTest, CoefficientsMatchHandSolvedSplines)
{
    // Solved by hand from the tridiagonal system c[i-1] + 4 c[i] + c[i+1] =
    // 3 (a[i-1] - 2 a[i] + a[i+1]) with natural ends.
    struct Case {
        std::vector<float> values;
        std::vector<float> b, c, d;
    };
    const Case cases[] = {
        {{0, 1, 0}, {1.5f, 0.0f}, {0.0f, -1.5f, 0.0f}, {-0.5f, 0.5f}},
        {{0, 1, 0, 1}, {5.0f / 3, -1.0f / 3, -1.0f / 3}, {0.0f, -2.0f, 2.0f, 0.0f}, {-2.0f / 3, 4.0f / 3, -2.0f / 3}},
        {{2, 5}, {3.0f}, {0.0f, 0.0f}, {0.0f}},
    };
    for (const Case& c : cases) {
        SplineRecord s;
        BuildNaturalSpline(s, c.values.data(), static_cast<int>(c.values.size()));
        ASSERT_EQ(s.N, static_cast<int>(c.values.size()) - 1);
        for (int i = 0; i <= s.N; ++i) {
            EXPECT_FLOAT_EQ(s.A[i], c.values[i]);
            EXPECT_NEAR(s.C[i], c.c[i], 1e-5f) << i;
            // The spline passes through every knot.
            EXPECT_NEAR(EvalSpline(s, static_cast<float>(i)), c.values[i], 1e-5f) << i;
        }
        for (int i = 0; i < s.N; ++i) {
            EXPECT_NEAR(s.B[i], c.b[i], 1e-5f) << i;
            EXPECT_NEAR(s.D[i], c.d[i], 1e-5f) << i;
        }
    }
    // Outside [0, N] the end segments are extended: 1 + 1.5 (1.5 (-1.5 + 1.5 x 0.5)).
    SplineRecord s;
    const float v[] = {0, 1, 0};
    BuildNaturalSpline(s, v, 3);
    EXPECT_NEAR(EvalSpline(s, 2.5f), -0.6875f, 1e-5f);
    EXPECT_NEAR(EvalSpline(s, -0.5f), -0.5f * (1.5f + -0.5f * (0.0f + -0.5f * -0.5f)), 1e-5f);
}

TEST(EventSplineTest, ClosedSplineLoopsThroughItsPoints)
{
    const float points[] = {10, 20, 30, 20};
    for (int k = 1; k < 4; ++k)
        EXPECT_NEAR(EvalClosedSpline(points, 4, static_cast<float>(k)), points[k], 1e-4f) << k;
    // At t = 0 and at t = n the loop is at its first point.
    EXPECT_NEAR(EvalClosedSpline(points, 4, 0.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(EvalClosedSpline(points, 4, 4.0f), 10.0f, 1e-4f);
    // Between the first two points both ends of the loop are blended.
    const float a = EvalClosedSpline(points, 4, 0.5f);
    EXPECT_GT(a, 10.0f);
    EXPECT_LT(a, 20.0f);

    // Counts outside 2..100 give 0; a loop of 100 points fits its record.
    EXPECT_EQ(EvalClosedSpline(points, 1, 0.5f), 0.0f);
    EXPECT_EQ(EvalClosedSpline(points, 101, 0.5f), 0.0f);
    std::vector<float> many(100);
    for (int i = 0; i < 100; ++i)
        many[i] = static_cast<float>(i % 7);
    EXPECT_NEAR(EvalClosedSpline(many.data(), 100, 50.0f), many[50], 1e-3f);
}

class EventRouteTest : public EventWorldTest {};

TEST_F(EventRouteTest, OpenRouteEvaluation)
{
    struct Case {
        const char* name;
        std::vector<std::array<float, 3>> waypoints;
        float t, dt;
        float x, y, h;           // expected position
        float heading, pitch, d; // expected heading, pitch and distance
        int count;
        float s;
    };
    const float keep = 0.7f; // the heading and pitch going in
    const Case cases[] = {
        {"north", {{{100, 100, 50}}, {{100, 200, 50}}}, 0.0f, 0.5f, 100, 150, 50, 0.0f, 0.0f, 50.0f, 2, 1.0f},
        {"east", {{{100, 100, 50}}, {{300, 100, 50}}}, 0.0f, 0.25f, 150, 100, 50, kRoutePi / 2, 0.0f, 50.0f, 2, 1.0f},
        {"west", {{{300, 100, 50}}, {{100, 100, 50}}}, 0.0f, 0.25f, 250, 100, 50, -kRoutePi / 2, 0.0f, 50.0f, 2, 1.0f},
        {"climb", {{{100, 100, 50}}, {{100, 200, 150}}}, 0.0f, 0.5f, 100, 150, 100, 0.0f, std::atan(1.0f), 50.0f, 2,
         1.0f},
        {"past the end", {{{100, 100, 50}}, {{100, 200, 50}}}, 1.0f, 0.5f, 100, 250, 50, 0.0f, 0.0f, 50.0f, 2, 1.0f},
        {"backwards", {{{100, 100, 50}}, {{100, 200, 50}}}, 1.0f, -0.5f, 100, 150, 50, kRoutePi, 0.0f, 50.0f, 2, 1.0f},
        {"same point twice", {{{100, 100, 50}}, {{100, 100, 50}}}, 0.0f, 0.5f, 100, 100, 50, keep, keep, 0.0f, 2, 1.0f},
        {"one waypoint", {{{100, 100, 50}}}, 0.0f, 0.5f, 100, 100, 50, keep, keep, 0.0f, 1, 1.0f},
        {"zero waypoint ends it", {{{100, 100, 50}}, {{0, 0, 0}}, {{300, 300, 50}}}, 0.0f, 0.5f, 100, 100, 50, keep,
         keep, 0.0f, 1, 1.0f},
    };
    for (const Case& c : cases) {
        ResetEventRoute(0);
        for (size_t k = 0; k < c.waypoints.size(); ++k)
            SetWaypoint(0, static_cast<int>(k), c.waypoints[k][0], c.waypoints[k][1], c.waypoints[k][2]);
        // The slot stands where the route is at t.
        float x = c.waypoints[0][0], y = c.waypoints[0][1], h = c.waypoints[0][2];
        if (c.t == 1.0f)
            x = c.waypoints[1][0], y = c.waypoints[1][1], h = c.waypoints[1][2];
        float heading = keep, pitch = keep, t = c.t;
        const float d = EvaluateRoute(0, 0, c.dt, x, y, h, heading, pitch, t);
        EXPECT_NEAR(x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(h, c.h, 1e-3f) << c.name;
        EXPECT_NEAR(std::remainder(heading - c.heading, 2 * kRoutePi), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(pitch, c.pitch, 1e-4f) << c.name;
        EXPECT_NEAR(d, c.d, 1e-3f) << c.name;
        EXPECT_EQ(g_EventSlots[0].WaypointCount, c.count) << c.name;
        EXPECT_EQ(g_EventSlots[0].S, c.s) << c.name;
        if (c.count < 2)
            EXPECT_EQ(t, c.t) << c.name;
        else
            EXPECT_FLOAT_EQ(t, c.t + c.dt) << c.name;
    }
}

TEST_F(EventRouteTest, ClosedRouteWrapsItsParameterOncePerStep)
{
    const float square[4][2] = {{1000, 1000}, {1000, 1200}, {1200, 1200}, {1200, 1000}};
    for (int k = 0; k < 4; ++k)
        SetWaypoint(3, k, square[k][0], square[k][1], 100);
    struct Case {
        float t, dt, expected;
    };
    const Case cases[] = {
        {3.9f, 0.2f, 0.1f},  // past the end: back to the start
        {0.1f, -0.3f, 3.8f}, // before the start: to the end
        {-0.4f, 0.0f, 3.6f}, // a start before the loop
        {0.0f, 9.0f, 5.0f},  // a step larger than S stays outside [0, S)
        {1.0f, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        float x = 1000, y = 1000, h = 100, heading = 0, pitch = 0, t = c.t;
        EvaluateRoute(1, 3, c.dt, x, y, h, heading, pitch, t);
        EXPECT_NEAR(t, c.expected, 1e-5f) << c.t << " " << c.dt;
        EXPECT_EQ(g_EventSlots[3].S, 4.0f);
    }
    // At the second waypoint.
    float x = 0, y = 0, h = 0, heading = 0, pitch = 0, t = 0.0f;
    EvaluateRoute(1, 3, 1.0f, x, y, h, heading, pitch, t);
    EXPECT_NEAR(x, 1000.0f, 1e-2f);
    EXPECT_NEAR(y, 1200.0f, 1e-2f);

    // 40 waypoints: S is 39, so the closing segment is never run.
    for (int k = 0; k < 40; ++k)
        SetWaypoint(4, k, 100.0f + 10.0f * static_cast<float>(k), 500.0f, 100.0f);
    t = 38.9f;
    EvaluateRoute(1, 4, 0.2f, x, y, h, heading, pitch, t);
    EXPECT_EQ(g_EventSlots[4].S, 39.0f);
    EXPECT_EQ(g_EventSlots[4].WaypointCount, 40);
    EXPECT_NEAR(t, 0.1f, 1e-4f);
}

TEST_F(EventRouteTest, ParameterStepCoversTheDistanceAtSpeed)
{
    // Segments 200 units long: 600 units an hour for a minute is 10 units,
    // 0.05 of a segment; a negative speed steps backwards.
    SetWaypoint(0, 0, 100, 100, 50);
    SetWaypoint(0, 1, 100, 300, 50);
    SetWaypoint(0, 2, 100, 500, 50);
    EventPose pose;
    pose.X = 100, pose.Y = 100, pose.Height = 50;
    EXPECT_NEAR(ParamStepForDistance(0, 0, 600.0f, 1.0f, pose), 0.05f, 1e-3f);
    EXPECT_NEAR(ParamStepForDistance(0, 0, -600.0f, 1.0f, pose), -0.05f, 1e-3f);
    EXPECT_EQ(ParamStepForDistance(0, 0, 0.0f, 1.0f, pose), 0.0f);

    // Advancing: position after the minute, heading from the six-minute chord.
    AdvanceAlongRoute(0, 0, 600.0f, 1.0f, pose);
    EXPECT_NEAR(pose.Y, 110.0f, 0.5f);
    EXPECT_NEAR(pose.X, 100.0f, 1e-3f);
    EXPECT_NEAR(pose.Heading, 0.0f, 1e-3f);
    EXPECT_NEAR(pose.T, 0.05f, 1e-3f);
}

TEST_F(EventRouteTest, SlotMotionThrottleFadesAndBank)
{
    // A helicopter on a straight route, throttle 0: it speeds up by m / 100.
    for (int k = 0; k < 3; ++k)
        SetWaypoint(7, k, 1000, 1000.0f + 500.0f * static_cast<float>(k), 200);
    EventSlot& s = g_EventSlots[7];
    s.Active = 1;
    s.Speed = 100.0f;
    s.Position[0] = 1000, s.Position[1] = 1000, s.Position[2] = 200;
    s.FadingIn = 1;
    float x, y, h, heading, pitch, roll;
    AdvanceEventSlot(7, 0, 10.0f, x, y, h, heading, pitch, roll);
    EXPECT_FLOAT_EQ(s.TargetThrottle, 1.0f);
    EXPECT_NEAR(s.Throttle, 0.1f, 1e-6f);
    EXPECT_NEAR(s.FadeLevel, 1.0f, 1e-6f);
    EXPECT_EQ(s.FadingIn, 0);
    // Moved 0.1 x 100 / 60 x 10 units along +y; the previous position kept.
    EXPECT_NEAR(y - 1000.0f, 100.0f / 6.0f * 0.1f * 10.0f / 10.0f * 1.0f, 0.2f);
    EXPECT_EQ(s.PrevPosition[1], 1000.0f);
    EXPECT_EQ(s.ObstacleSlot, -1);
    EXPECT_EQ(roll, 0.0f);

    // With the clock standing (m = 0) nothing moves and the bank stays.
    s.TurnHistory[0] = 0.64f;
    const float before = s.Position[1];
    AdvanceEventSlot(7, 0, 0.0f, x, y, h, heading, pitch, roll);
    EXPECT_EQ(s.Position[1], before);
    EXPECT_FLOAT_EQ(s.TurnHistory[0], 0.64f);
    EXPECT_NEAR(s.Roll, -(1.0f / 64.0f) * 0.64f * (63.0f / 64.0f), 1e-7f);
    EXPECT_NEAR(roll, s.Roll * 1.0f, 1e-7f);

    // Fading out ends the event.
    s.FadingOut = 1;
    s.FadeLevel = 0.05f;
    AdvanceEventSlot(7, 0, 1.0f, x, y, h, heading, pitch, roll);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.FadeLevel, 0.0f);
}

TEST_F(EventRouteTest, BankFactorsAndClamp)
{
    struct Case {
        int slot;
        float expected; // bank 0.5 scaled by the kind, clamped but for the UFO
    };
    const Case cases[] = {{1, 0.6f}, {7, 0.5f}, {8, 0.25f}, {9, 0.65f}, {10, 0.7f}, {11, 2.25f}, {6, 0.0f}};
    for (const Case& c : cases) {
        EventSlot& s = g_EventSlots[c.slot];
        // An entry h0 whose weight is 63/64 gives bank -h0 x 63 / 4096.
        s.TurnHistory[0] = -0.5f * 4096.0f / 63.0f;
        float x, y, h, heading, pitch, roll;
        AdvanceEventSlot(c.slot, 0, 0.0f, x, y, h, heading, pitch, roll);
        EXPECT_NEAR(roll, c.expected, 1e-4f) << c.slot;
    }
    // Large banks are clamped to 1 except for the UFO.
    g_EventSlots[10].TurnHistory[0] = -4.0f * 4096.0f / 63.0f;
    g_EventSlots[11].TurnHistory[0] = -4.0f * 4096.0f / 63.0f;
    float x, y, h, heading, pitch, roll;
    AdvanceEventSlot(10, 0, 0.0f, x, y, h, heading, pitch, roll);
    EXPECT_NEAR(roll, 1.0f, 1e-6f);
    AdvanceEventSlot(11, 0, 0.0f, x, y, h, heading, pitch, roll);
    EXPECT_NEAR(roll, 18.0f, 1e-3f);
}

TEST_F(EventRouteTest, CraftInTheWay)
{
    // The airship heads north, looking 100 units ahead (helicopter length 20:
    // in the way within 110); in the way means ahead or to the right.
    EventSlot& a = g_EventSlots[6];
    EventSlot& b = g_EventSlots[7];
    a.Active = b.Active = 1;
    b.Position[0] = 1000, b.Position[1] = 1060, b.Position[2] = 200;
    struct Case {
        const char* name;
        float bx, by;
        int expected;
    };
    const Case cases[] = {
        {"ahead", 1000, 1060, 7},
        {"behind", 1000, 940, -1},
        {"too far", 1000, 1300, -1},
        {"ahead on the right", 1030, 1060, 7},
        {"abeam on the left", 920, 1000, -1},
    };
    for (const Case& c : cases) {
        b.Position[0] = c.bx, b.Position[1] = c.by;
        EXPECT_EQ(FindSlotInWay(6, 1000, 1000, 200, 0.0f, 100.0f), c.expected) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(a.ObstacleSlot, 7) << c.name;
            EXPECT_EQ(a.ObstacleProbe[1], 1000.0f) << c.name;
        }
    }
    // Water craft do not look at aircraft; the whale is never in the way.
    g_EventSlots[0].Active = 1;
    b.Position[0] = 1000, b.Position[1] = 1060;
    EXPECT_EQ(FindSlotInWay(0, 1000, 1000, 40, 0.0f, 100.0f), -1);
    g_EventSlots[1].Active = 1;
    g_EventSlots[1].Position[0] = 1000, g_EventSlots[1].Position[1] = 1040;
    EXPECT_EQ(FindSlotInWay(0, 1000, 1000, 40, 0.0f, 100.0f), -1);
    // The arrow slot counts for both.
    g_EventSlots[13].Active = 1;
    g_EventSlots[13].Position[0] = 1000, g_EventSlots[13].Position[1] = 1040;
    EXPECT_EQ(FindSlotInWay(0, 1000, 1000, 40, 0.0f, 100.0f), 13);
    // A waiting craft looks at nothing.
    a.WaitState = 1;
    EXPECT_EQ(FindSlotInWay(6, 1000, 1000, 200, 0.0f, 100.0f), -1);
}

TEST_F(EventRouteTest, BusiestBlockAndDestinations)
{
    // Block 5 x 16 + 3 has the most offices for type 0 (3 T2 / 2 + T5).
    g_EventBlockTally = [](int block, int tally) {
        if (block == 5 * 16 + 3)
            return tally == 2 ? 1000 : (tally == 5 ? 7 : 0);
        if (block == 9 * 16 + 9)
            return tally == 2 ? 1000 : (tally == 5 ? 6 : 0);
        return 0;
    };
    PlatSrand(1); // 41, 18467: x offset 41 % 20 = 1, y offset 18467 % 20 = 7
    float x = 0, y = 0;
    EXPECT_EQ(PickBusiestBlock(0, x, y), 1507);
    EXPECT_EQ(x, (1.0f - 10.0f + 80.0f) * 20.0f);
    EXPECT_EQ(y, (48.0f - 10.0f + 7.0f) * 20.0f);
    // No score: block 0, its cell clamped to 20.
    PlatSrand(1);
    EXPECT_EQ(PickBusiestBlock(2, x, y), 0);
    EXPECT_EQ(x, (1.0f - 10.0f + 20.0f) * 20.0f);
    EXPECT_EQ(y, (20.0f - 10.0f + 7.0f) * 20.0f);

    struct Edge {
        float x, y, ex, ey;
    };
    const Edge edges[] = {{100, 900, -60, 900}, {4000, 900, 5180, 900}, {2000, 1000, 2000, -60}, {2000, 3000, 2000, 5180}};
    for (const Edge& e : edges) {
        float ox, oy, oh;
        PickEdgeEntryPoint(e.x, e.y, ox, oy, oh);
        EXPECT_EQ(ox, e.ex);
        EXPECT_EQ(oy, e.ey);
        EXPECT_EQ(oh, 260.0f);
    }

    struct Heading {
        float dx, dy, expected;
    };
    const Heading headings[] = {{0, 1, 0}, {1, 0, kRoutePi / 2}, {-1, 0, -kRoutePi / 2}, {0, -1, kRoutePi}, {1, 1, kRoutePi / 4}};
    for (const Heading& h : headings)
        EXPECT_NEAR(HeadingOf(std::hypot(h.dx, h.dy), h.dx, h.dy), h.expected, 1e-6f);
    EXPECT_EQ(HeadingOf(0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_NEAR(WrapAngle2Pi(-0.5f), 2 * kRoutePi - 0.5f, 1e-6f);
    EXPECT_NEAR(WrapAngle2Pi(7.0f), 7.0f - 2 * kRoutePi, 1e-6f);
    float lx, ly;
    LateralPoint(100, 100, 0.0f, 14, lx, ly); // right of north is +x
    EXPECT_NEAR(lx, 114.0f, 1e-5f);
    EXPECT_NEAR(ly, 100.0f, 1e-5f);
}

TEST_F(EventRouteTest, ResetAndReverse)
{
    SetWaypoint(2, 0, 1, 2, 3);
    SetWaypoint(2, 1, 4, 5, 6);
    SetWaypoint(2, 2, 7, 8, 9);
    ReverseRoute(2);
    EXPECT_EQ(g_EventRouteX[2 * kEventRouteStride + 0], 7.0f);
    EXPECT_EQ(g_EventRouteH[2 * kEventRouteStride + 2], 3.0f);
    EXPECT_EQ(CountRouteWaypoints(2), 3);
    ResetEventRoute(2);
    EXPECT_EQ(CountRouteWaypoints(2), 0);
    // Routes outside 0..13 are ignored.
    ResetEventRoute(14);
    ResetEventRoute(-1);
    EXPECT_EQ(CountRouteWaypoints(14), 0);
}
