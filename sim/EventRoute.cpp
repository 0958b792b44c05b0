/*
 * Moves event craft along spline routes through waypoints and steers them around each other.
 * AdvanceEventSlot does one time step for a slot: it probes the route ahead, sets throttle and
 * sidestep from what it finds, turns speed and minutes into a spline parameter step, and derives
 * the bank from recent turns. The waypoints live in the three g_EventRoute arrays and the craft
 * state in g_EventSlots, which the probes also write to, so the order of the steps matters.
 * Further functions choose points for events, measure obstacles along a route and supply the
 * heading arithmetic used throughout.
 */
#include "sim/EventRoute.h"

#include "core/GameHooks.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "math/ScalarMath.h"
#include "platform/PlatRand.h"
#include "sim/AreaStats.h"
#include "sim/JetFlight.h"
#include "sim/WaterCraft.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Each route owns a run of entries starting at route * kEventRouteStride, with the same index in
// all three arrays. A waypoint whose three values are all zero ends the route.
float g_EventRouteX[kEventRouteFloats] = {};
float g_EventRouteY[kEventRouteFloats] = {};
float g_EventRouteH[kEventRouteFloats] = {};
// A replaceable source for PickBusiestBlock; when it is null, all tallies count as zero.
int (*g_EventBlockTally)(int block, int tally) = GetAreaBlockTally;

namespace {

// Below this horizontal step the heading and pitch are kept.
constexpr float kRouteStillDistance = 0.003f;
// Samples are spread evenly over the spline parameter, not over distance.
constexpr int kRouteObstacleSamples = 500;

bool RouteSlotValid(int slot) { return slot >= 0 && slot < kEventSlotCount; }


// Segment count S of a route with n waypoints.
float RouteSegmentCount(int mode, int n)
{
    // A closed route (mode 1) has one more segment, back to the start: five waypoints give 5
    // closed and 4 open. The lower clamp keeps the count from being zero even for an empty route.
    const int s = mode == 1 ? n : n - 1;
    return static_cast<float>(std::clamp(s, 1, 39));
}

// One step of the pose along the route: position and t from dt1, heading
// and pitch from the chord dt2 further on.
void StepRoutePose(int slot, int mode, float dt1, float dt2, EventPose& pose)
{
    EventPose first = pose;
    EvaluateRoute(mode, slot, dt1, first.X, first.Y, first.Height, first.Heading, first.Pitch, first.T);
    // Starts from the result of the first step, so the chord runs from the new position to the
    // point dt2 beyond it. If that chord is too short, the heading and pitch of the first step
    // remain.
    EventPose second = first;
    EvaluateRoute(mode, slot, dt2, second.X, second.Y, second.Height, second.Heading, second.Pitch, second.T);
    pose.X = first.X;
    pose.Y = first.Y;
    pose.Height = first.Height;
    pose.T = first.T;
    pose.Heading = WrapAngle2Pi(second.Heading);
    pose.Pitch = WrapAngle2Pi(second.Pitch);
}

// Gives the position on the route itself, without the sidestep.
EventPose SlotPose(const EventSlot& s)
{
    EventPose p;
    p.X = s.Position[0];
    p.Y = s.Position[1];
    p.Height = s.Position[2];
    p.Heading = s.Heading;
    p.Pitch = s.Pitch;
    p.T = s.T;
    return p;
}

// The bank factor of each kind: whale 1.2, helicopter 1.0, seagull 0.5,
// jet 1.3, sleigh 1.4, UFO 4.5, the others 0.
constexpr float kBankFactor[kEventSlotCount] = {0.0f, 1.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                1.0f, 0.5f, 1.3f, 1.4f, 4.5f, 0.0f, 0.0f};

// Decides whom a craft gives way to: water craft heed water craft and aircraft heed the airborne
// range, with the unused or arrow slots included as listed. Other slots heed nobody.
bool LooksAt(int slot, int other)
{
    if (IsEventWaterCraft(slot))
        return IsEventWaterCraft(other) || other == kEventUnused || other == kEventArrows;
    if (IsEventAircraft(slot))
        return other >= kEventAirShip && other <= kEventArrows;
    return false;
}

} // namespace

// Fits cubics through knots at t = 0, 1, 2 and so on, with zero curvature at both ends. Segment i
// is A + B*u + C*u^2 + D*u^3, where u runs from 0 to 1.
void BuildNaturalSpline(SplineRecord& spline, const float* values, int count)
{
    if (!values || count < 1) {
        spline.N = 0;
        spline.A[0] = 0.0f;
        spline.B[0] = spline.C[0] = spline.D[0] = 0.0f;
        return;
    }
    // A single value, or more than the arrays hold, gives a constant: N = 0 makes EvalSpline
    // return A[0].
    if (count < 2 || count > kSplineKnots) {
        spline.N = 0;
        spline.A[0] = values[0];
        spline.B[0] = spline.C[0] = spline.D[0] = 0.0f;
        return;
    }
    const int n = count - 1;
    spline.N = n;
    for (int i = 0; i <= n; ++i)
        spline.A[i] = values[i];
    float m[kSplineKnots] = {};
    float z[kSplineKnots] = {};
    // Forward elimination of the equations C[i-1] + 4*C[i] + C[i+1] = r. For the values 0, 1, 0
    // this gives r = -6, l = 4 and z[1] = -1.5. The divisor l stays above 3, so it cannot reach
    // zero.
    for (int i = 1; i < n; ++i) {
        const float r = 3.0f * (spline.A[i - 1] - 2.0f * spline.A[i] + spline.A[i + 1]);
        const float l = 4.0f - m[i - 1];
        z[i] = (r - z[i - 1]) / l;
        m[i] = 1.0f / l;
    }
    spline.C[0] = 0.0f;
    spline.C[n] = 0.0f;
    // Back substitution has to run downwards, since each C needs the one after it. With 0, 1, 0 it
    // gives C[1] = -1.5, and from that D[0] = -0.5 and B[0] = 1.5, which reach 1 at u = 1.
    for (int i = n - 1; i >= 1; --i)
        spline.C[i] = z[i] - m[i] * spline.C[i + 1];
    for (int i = 0; i < n; ++i) {
        spline.D[i] = (spline.C[i + 1] - spline.C[i]) / 3.0f;
        spline.B[i] = (spline.A[i + 1] - spline.A[i]) - spline.C[i] - spline.D[i];
    }
}

float EvalSpline(const SplineRecord& spline, float t)
{
    if (spline.N < 1)
        return spline.A[0];
    // The segment index is clamped before the conversion: a parameter read
    // from a damaged save may be huge or not a number.
    const float segment = std::floor(t);
    // Segment 0 also serves a negative or not-a-number t, because both comparisons are then false.
    int i = 0;
    if (segment >= static_cast<float>(spline.N - 1))
        i = spline.N - 1;
    else if (segment > 0.0f)
        i = static_cast<int>(segment);
    // u is not limited, so a t outside the knots extends the end segment: with N = 4, t = 5.5 uses
    // segment 3 at u = 2.5.
    const float u = t - static_cast<float>(i);
    return spline.A[i] + u * (spline.B[i] + u * (spline.C[i] + u * spline.D[i]));
}

// Repeats the first two points after the last one, so the spline overlaps itself by one segment;
// hence n may be at most kSplineKnots - 2. t is expected within 0..n.
float EvalClosedSpline(const float* points, int n, float t)
{
    if (!points || n < 2 || n > kSplineKnots - 2)
        return 0.0f;
    float values[kSplineKnots];
    std::copy(points, points + n, values);
    values[n] = points[0];
    values[n + 1] = points[1];
    SplineRecord spline;
    BuildNaturalSpline(spline, values, n + 2);
    const float s1 = EvalSpline(spline, t);
    // The first segment fades from its overlapping copy at the far end into itself, which hides
    // the natural spline's free ends at the seam. With n = 4 and t = 0.25 the result is a quarter
    // of the value at 0.25 plus three quarters of the value at 4.25.
    if (t < 1.0f)
        return t * s1 + (1.0f - t) * EvalSpline(spline, static_cast<float>(n) + t);
    return s1;
}

// Counts up to the first all-zero waypoint, or to kEventRouteWaypoints when there is none.
int CountRouteWaypoints(int route)
{
    if (!RouteSlotValid(route))
        return 0;
    const int base = route * kEventRouteStride;
    int n = 0;
    while (n < kEventRouteWaypoints) {
        const int k = base + n;
        if (g_EventRouteX[k] == 0.0f && g_EventRouteY[k] == 0.0f && g_EventRouteH[k] == 0.0f)
            break;
        ++n;
    }
    return n;
}

void ResetEventRoute(int route)
{
    if (!RouteSlotValid(route))
        return;
    const int base = route * kEventRouteStride;
    for (int k = 0; k < kEventRouteWaypoints; ++k)
        g_EventRouteX[base + k] = g_EventRouteY[base + k] = g_EventRouteH[base + k] = 0.0f;
}

void ReverseRoute(int slot)
{
    if (!RouteSlotValid(slot))
        return;
    const int base = slot * kEventRouteStride;
    int n = 0;
    // The route ends here at the first zero height, whatever x and y hold, so waypoints need a
    // nonzero height to survive the reversal. Everything from there on is cleared below.
    while (n < kEventRouteWaypoints && g_EventRouteH[base + n] != 0.0f)
        ++n;
    std::reverse(g_EventRouteX + base, g_EventRouteX + base + n);
    std::reverse(g_EventRouteY + base, g_EventRouteY + base + n);
    std::reverse(g_EventRouteH + base, g_EventRouteH + base + n);
    for (int k = n; k < kEventRouteWaypoints; ++k)
        g_EventRouteX[base + k] = g_EventRouteY[base + k] = g_EventRouteH[base + k] = 0.0f;
}

// Moves the point by dt in the spline parameter and returns the horizontal distance covered. The
// references are both input and output: the old position is the start of the chord. With fewer
// than two waypoints they stay untouched and the result is 0. WaypointCount and S of the slot are
// refreshed either way.
float EvaluateRoute(int mode, int slot, float dt, float& x, float& y, float& height, float& heading, float& pitch,
                    float& t)
{
    if (!RouteSlotValid(slot))
        return 0.0f;
    EventSlot& s = g_EventSlots[slot];
    const int n = CountRouteWaypoints(slot);
    s.WaypointCount = n;
    const float segments = RouteSegmentCount(mode, n);
    s.S = segments;
    if (n < 2)
        return 0.0f;

    const int base = slot * kEventRouteStride;
    float t1 = t + dt;
    float nx, ny, nh;
    if (mode == 1) {
        // Wraps by a single lap, so dt must be shorter than the route: with 5 segments, t = 4.9
        // and dt = 0.3 give 0.2. The upper test comes second because a tiny negative t1 can round
        // up to exactly segments.
        if (t1 < 0.0f)
            t1 += segments;
        if (t1 >= segments)
            t1 -= segments;
        nx = EvalClosedSpline(g_EventRouteX + base, n, t1);
        ny = EvalClosedSpline(g_EventRouteY + base, n, t1);
        nh = EvalClosedSpline(g_EventRouteH + base, n, t1);
    } else {
        // An open route is neither wrapped nor clamped; past its last waypoint EvalSpline carries
        // on the last segment. One record serves the three axes in turn.
        SplineRecord spline;
        BuildNaturalSpline(spline, g_EventRouteX + base, n);
        nx = EvalSpline(spline, t1);
        BuildNaturalSpline(spline, g_EventRouteY + base, n);
        ny = EvalSpline(spline, t1);
        BuildNaturalSpline(spline, g_EventRouteH + base, n);
        nh = EvalSpline(spline, t1);
    }
    const float dx = nx - x;
    const float dy = ny - y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= kRouteStillDistance) {
        d = 0.0f;
    } else {
        heading = HeadingOf(d, dx, dy);
        // Positive when climbing: a rise of 10 over a distance of 100 gives about 0.1 radians.
        pitch = std::atan((nh - height) / d);
    }
    x = nx;
    y = ny;
    height = nh;
    t = t1;
    return d;
}

// Finds the parameter step that covers the distance of a given speed and time, since equal steps
// in t cover unequal distances. The pose is only read; trial steps run on copies.
float ParamStepForDistance(int slot, int mode, float speed, float minutes, const EventPose& pose)
{
    // Speed is per 60 minutes, so speed 120 over 6 minutes asks for 12 units.
    float wanted = speed / 60.0f * minutes;
    float dt = 0.02f;
    if (wanted < 0.0f) {
        dt = -0.02f;
        wanted = -wanted;
    }
    for (int pass = 0; pass < 3; ++pass) {
        float x = pose.X, y = pose.Y, h = pose.Height, heading = 0.0f, pitch = 0.0f, t = pose.T;
        const float d = EvaluateRoute(mode, slot, dt, x, y, h, heading, pitch, t);
        // Scales the step by wanted over measured distance: if 0.02 covers 3 units and 12 are
        // wanted, the next try is 0.08. The sign lives in dt because d is a length. Once a pass
        // measures 0, dt stays 0.
        dt = d > 0.0f ? dt * wanted / d : 0.0f;
    }
    return dt;
}

void AdvanceAlongRoute(int slot, int mode, float speed, float minutes, EventPose& pose)
{
    float dt1 = ParamStepForDistance(slot, mode, speed, minutes, pose);
    // The heading looks six minutes ahead whatever the frame length, so it does not jitter with
    // short frames.
    float dt2 = ParamStepForDistance(slot, mode, speed, 6.0f, pose);
    if (slot == kEventUfo) {
        constexpr float k = 0.1f;
        // The UFO takes a tenth of its step directly in the parameter, so its pace varies with the
        // waypoint spacing. Speed 250 over 10 minutes adds 0.01.
        const float q = k * speed * minutes / 100.0f / 250.0f;
        dt1 = (1.0f - k) * dt1 + q;
        dt2 = (1.0f - k) * dt2 + q;
    }
    StepRoutePose(slot, mode, dt1, dt2, pose);
}

void ApplySidestep(int slot, float heading, float& x, float& y)
{
    if (!RouteSlotValid(slot))
        return;
    // Caps the shift at 14 units; a positive offset goes to the right of the heading.
    const float d = std::min(g_EventSlots[slot].SidestepOffset, 14.0f);
    LateralPoint(x, y, heading, d, x, y);
}

// Returns the first slot in index order that is in the way, not the nearest, or -1. The obstacle
// distance and bearings are written for each slot compared, so after a miss they describe the last
// one. The height is only recorded; the test itself is horizontal.
int FindSlotInWay(int slot, float x, float y, float height, float heading, float margin)
{
    if (!RouteSlotValid(slot))
        return -1;
    EventSlot& s = g_EventSlots[slot];
    if (!s.Active || slot == kEventWhale || s.WaitState || s.TurnState)
        return -1;
    // Both craft are compared where their sidesteps put them, not on their bare routes. x and y
    // are copies, so the caller's point is unchanged.
    ApplySidestep(slot, heading, x, y);
    for (int j = 0; j < kEventSlotCount; ++j) {
        if (j == slot || !LooksAt(slot, j))
            continue;
        const EventSlot& other = g_EventSlots[j];
        if (!other.Active || j == kEventWhale || other.WaitState || other.TurnState)
            continue;
        float ox = other.Position[0], oy = other.Position[1];
        ApplySidestep(j, other.Heading, ox, oy);
        const float d = PlanarDistance(x, y, ox, oy);
        const float bearing = WrapAngle2Pi(HeadingOf(d, ox - x, oy - y));
        const float relative = WrapPlusMinusPi(WrapAngle2Pi(heading) - bearing);
        s.ObstacleDistance = d;
        s.ObstacleBearing = bearing;
        s.RelativeBearing = relative;
        // The relative bearing is negative for a craft to the right, so the window reaches far to
        // the right and only a little to the left. At heading 0, a craft due right gives -1.57 and
        // counts, while one due left gives 1.57 and does not.
        if (d < kEventKinds[j].Length / 2.0f + margin && relative > -2.0f && relative < 0.5f) {
            s.ObstacleProbe[0] = x;
            s.ObstacleProbe[1] = y;
            s.ObstacleProbe[2] = height;
            s.ObstacleSlot = j;
            return j;
        }
    }
    return -1;
}

// Returns 0 when the way is clear, otherwise the distance from the probe point, not from the craft
// itself, to the other craft.
float ProbeAhead(int slot, float distance, float margin)
{
    if (!RouteSlotValid(slot))
        return 0.0f;
    EventSlot& s = g_EventSlots[slot];
    const EventKindProperties& kind = kEventKinds[slot];
    EventPose probe = SlotPose(s);
    // Sixty minutes at a speed equal to the distance covers that distance. The probe is a copy, so
    // the slot does not move.
    AdvanceAlongRoute(slot, s.RouteMode, distance, 60.0f, probe);
    const float probeHeight = probe.Height - kind.Keel + kind.Height / 2.0f;
    if (FindSlotInWay(slot, probe.X, probe.Y, probeHeight, probe.Heading, margin) >= 0)
        return s.ObstacleDistance;
    AdvanceAlongRoute(slot, s.RouteMode, 2.0f * margin / 3.0f, 60.0f, probe);
    if (IsEventWaterCraft(slot))
        ClearPiersAt(slot, probe.X, probe.Y, 2);
    return 0.0f;
}

// Advances one slot by the given minutes and writes the pose to show into the references. An
// invalid slot leaves them untouched.
void AdvanceEventSlot(int slot, int mode, float minutes, float& x, float& y, float& height, float& heading,
                      float& pitch, float& roll)
{
    if (!RouteSlotValid(slot))
        return;
    EventSlot& s = g_EventSlots[slot];
    const EventKindProperties& kind = kEventKinds[slot];
    const float m = minutes;
    // Kept from before the move, because the turn in step 10 includes the heading change of this
    // step.
    const float startHeading = s.Heading;

    // 1. The frame's starting state.
    std::copy(std::begin(s.Position), std::end(s.Position), s.PrevPosition);
    s.Blocked = 0;
    std::fill(std::begin(s.ObstacleProbe), std::end(s.ObstacleProbe), 0.0f);
    s.ObstacleDistance = 0.0f;
    s.ProbeReserved[0] = s.ProbeReserved[1] = 0;
    s.ObstacleSlot = -1;

    // 2. Water craft look just ahead and halt behind a craft.
    bool skipSlowing = false;
    if (IsEventWaterCraft(slot)) {
        if (ProbeAhead(slot, kind.Length / 2.0f - 3.0f, 6.0f) > 0.0f)
            s.Blocked = 1;
        if (s.Blocked == 1) {
            // Halts at once, bypassing the gradual throttle of step 7, but only for a craft ahead
            // or to the left. For one further right, it just sidesteps.
            if (s.RelativeBearing >= -0.2f) {
                s.TargetThrottle = 0.0f;
                s.Throttle = 0.0f;
                s.StuckMinutes += m;
            }
            s.SidestepOn = 1.0f;
            // Step 3 would raise the target throttle again and overwrite the bearing that step 4
            // reads.
            skipSlowing = true;
        } else {
            s.StuckMinutes = 0.0f;
        }
    }

    // 3. Slowing for a craft further ahead.
    float throttleRate = 100.0f;
    if (!skipSlowing) {
        const float d = ProbeAhead(slot, kind.Length / 2.0f, kind.LookAhead);
        if (d > 0.0f)
            s.Blocked = 2;
        if (s.Blocked == 0) {
            s.TargetThrottle = 1.0f;
        } else {
            // The target grows with distance: 85 gives 0.5 and 120 or more gives 1. A craft ahead
            // or to the left raises the floor to 0.6, otherwise it is 0.3.
            float target = (d - 50.0f) / 70.0f;
            target = std::max(target, s.RelativeBearing >= 0.0f ? 0.6f : 0.3f);
            s.TargetThrottle = std::min(target, 1.0f);
            // Minutes for a full throttle change, so a nearer craft brakes harder: at distance 80
            // it takes 40 minutes instead of 100.
            throttleRate = d / 2.0f;
            s.SidestepOn = 1.0f;
        }
    }

    // 4. The sidestep.
    if (s.WaitState || s.TurnState)
        s.SidestepOn = 0.0f;
    if (s.SidestepOn != 0.0f) {
        // Grows by 2 units in 7 minutes up to the kind's limit, then the flag drops and the offset
        // shrinks at 2 units in 12 minutes until another craft sets it again.
        if (s.RelativeBearing >= -0.1f)
            s.SidestepOffset += m / 3.5f;
        if (s.SidestepOffset > kind.Sidestep) {
            s.SidestepOffset = kind.Sidestep;
            s.SidestepOn = 0.0f;
        }
    } else {
        s.SidestepOffset = std::max(s.SidestepOffset - m / 6.0f, 0.0f);
    }

    // 5. Stuck too long: the water craft start over, this one fades out.
    if (s.Blocked && s.StuckMinutes > 720.0f && !s.FadingOut) {
        static constexpr int kWaterSlots[] = {0, 2, 3, 4, 5};
        // Clearing all of the counters makes the others wait out the full time again, so a whole
        // queue does not vanish together.
        for (int w : kWaterSlots)
            g_EventSlots[w].StuckMinutes = 0.0f;
        if (IsEventWaterCraft(slot)) {
            s.FadingOut = 1;
            s.FadeLevel = 1.0f;
        }
    }

    // 6. Fades.
    if (s.FadingIn) {
        s.FadeLevel += m / 10.0f;
        if (s.FadeLevel >= 1.0f) {
            s.FadeLevel = 1.0f;
            s.FadingIn = 0;
        }
    }
    if (s.FadingOut) {
        s.FadeLevel -= m / 10.0f;
        if (s.FadeLevel <= 0.0f) {
            s.FadingOut = 0;
            s.FadeLevel = 0.0f;
            // The slot goes inactive here, yet the remaining steps still run and fill the outputs
            // for this call.
            s.Active = 0;
        }
    }

    // 7. The throttle follows its target.
    if (throttleRate > 0.0f) {
        const float step = m / throttleRate;
        if (s.Throttle < s.TargetThrottle)
            s.Throttle = std::min(s.Throttle + step, s.TargetThrottle);
        else if (s.Throttle > s.TargetThrottle)
            s.Throttle = std::max(s.Throttle - step, s.TargetThrottle);
    }

    // 8. Banked craft slow down.
    const float turnDivisor = slot == kEventJet ? 4.0f : 2.0f;
    // Uses the roll of the previous call, before the kind's bank factor. A roll of 1 leaves 0.5 of
    // the speed, or 0.75 for the jet, and the factor does not drop below 0.4.
    s.TurnFactor = std::max(1.0f - std::fabs(s.Roll) / turnDivisor, 0.4f);
    const float v = s.TurnFactor * s.Throttle * s.Speed;

    // 9. Along the route.
    EventPose pose = SlotPose(s);
    AdvanceAlongRoute(slot, mode, v, m, pose);
    s.Position[0] = pose.X;
    s.Position[1] = pose.Y;
    s.Position[2] = pose.Height;
    s.Heading = pose.Heading;
    s.Pitch = pose.Pitch;
    s.T = pose.T;

    // 10. The turn over the next eight minutes.
    EventPose ahead = pose;
    AdvanceAlongRoute(slot, mode, v, 8.0f, ahead);
    // Takes the short way round: 0.1 - 6.2 = -6.1 becomes about 0.18, a slight right turn.
    const float turn = WrapPlusMinusPi(ahead.Heading - startHeading);

    // 11. The turn history.
    if (m > 0.0f) {
        // A call with zero minutes adds no sample, so the bank holds while time stands still. The
        // ranges overlap upwards, hence copy_backward; the oldest sample drops off.
        std::copy_backward(s.TurnHistory, s.TurnHistory + kEventTurnHistory - 1, s.TurnHistory + kEventTurnHistory);
        s.TurnHistory[0] = 6.0f * turn;
    }

    // 12. The bank.
    float sum = 0.0f;
    // Recent turns weigh most: the newest counts 63/64 and the tenth 54/64. The sum is negated, so
    // a right turn gives a negative roll.
    for (int k = 0; k < kEventTurnHistory; ++k)
        sum += s.TurnHistory[k] * (1.0f - static_cast<float>(k + 1) / 64.0f);
    const float bank = -(1.0f / 64.0f) * sum;
    // Stores the bank without factor or limit, since step 8 of the next call needs it in that
    // form. Only the returned roll is scaled, and all but the UFO are held within -1..1.
    s.Roll = bank;
    float shown = bank * kBankFactor[slot];
    if (slot != kEventUfo)
        shown = std::clamp(shown, -1.0f, 1.0f);

    // This is the point on the route; the sidestep is not included and has to be added through
    // ApplySidestep.
    x = s.Position[0];
    y = s.Position[1];
    height = s.Position[2];
    heading = s.Heading;
    pitch = s.Pitch;
    roll = shown;
}

// Returns the highest terrain or structure along the route, at least 40. countAbove, if given,
// receives how many tested points rise above the craft's underside; a sample can add up to three.
float MaxRouteObstacleHeight(int slot, int* countAbove)
{
    if (countAbove)
        *countAbove = 0;
    if (!RouteSlotValid(slot))
        return 40.0f;
    EventSlot& s = g_EventSlots[slot];
    const EventKindProperties& kind = kEventKinds[slot];
    const int mode = s.RouteMode;
    const float segments = RouteSegmentCount(mode, CountRouteWaypoints(slot));
    float highest = 40.0f;
    int above = 0;
    for (int i = 0; i < kRouteObstacleSamples; ++i) {
        const float sampleT = segments * static_cast<float>(i) / static_cast<float>(kRouteObstacleSamples);
        if (!(sampleT < segments))
            break;
        // t starts at 0 for each sample, so sampleT acts as an absolute parameter. With 4 segments
        // the samples lie 0.008 apart.
        float x = s.Position[0], y = s.Position[1], h = s.Position[2], heading = 0.0f, pitch = 0.0f, t = 0.0f;
        EvaluateRoute(mode, slot, sampleT, x, y, h, heading, pitch, t);
        float px[3] = {x, 0.0f, 0.0f}, py[3] = {y, 0.0f, 0.0f};
        LateralPoint(x, y, heading, 20.0f, px[1], py[1]);
        LateralPoint(x, y, heading, -20.0f, px[2], py[2]);
        for (int p = 0; p < 3; ++p) {
            const float terrain = px[p] < 0.0f ? 0.0f : GetTerrainHeightAt(px[p], py[p]);
            float top = 40.0f;
            StructureClearance(px[p], py[p], h, &top);
            highest = std::max({highest, terrain, top});
            // The underside is the route height minus Keel: at height 100 with a Keel of 12,
            // anything above 88 counts.
            if (terrain > h - kind.Keel || top > h - kind.Keel)
                ++above;
        }
    }
    if (countAbove)
        *countAbove = above;
    return highest;
}

// Scores the 16 by 16 blocks with a pair of tallies chosen by type and returns the best score,
// with a random point near that block in x and y.
int PickBusiestBlock(int type, float& x, float& y)
{
    int best = 0;
    int bestBlock = 0;
    for (int bx = 0; bx < 16; ++bx) {
        for (int by = 0; by < 16; ++by) {
            const int block = bx * 16 + by;
            int t[7] = {};
            if (g_EventBlockTally)
                for (int k = 0; k < 7; ++k)
                    t[k] = g_EventBlockTally(block, k);
            int score = 0;
            switch (type) {
            // Integer arithmetic rounds the weight of 1.5 down: a tally of 5 counts as 7.
            case 0: score = 3 * t[2] / 2 + t[5]; break;
            case 1: score = 3 * t[3] / 2 + t[2]; break;
            case 2: score = 3 * t[6] / 2 + t[4]; break;
            default: score = 3 * t[1] / 2 + t[0]; break;
            }
            // On a tie the lower block index wins. If nothing scores, block 0 is used and the
            // result is 0.
            if (score > best) {
                best = score;
                bestBlock = block;
            }
        }
    }
    // Block 37 is column 2, row 5, so its corner is cell (32, 80). The random shift of -10 to 9
    // cells, at 20 units each, gives x from 440 to 820 and y from 1400 to 1780.
    const int cellX = std::clamp(bestBlock / 16 * 16, 20, 236);
    const int cellY = std::clamp(bestBlock % 16 * 16, 20, 236);
    const int rx = PlatRand() % 20;
    x = static_cast<float>((rx - 10 + cellX) * 20);
    const int ry = PlatRand() % 20;
    y = static_cast<float>((cellY - 10 + ry) * 20);
    return best;
}

void ViewFocusPoint(float& x, float& y, float& height)
{
    float cx = 0.0f, cy = 0.0f, cz = 0.0f;
    GetCameraPosition(&cx, &cy, &cz);
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;
    if (g_pCameraControl) {
        tx = g_pCameraControl->TargetX;
        ty = g_pCameraControl->TargetY;
        tz = g_pCameraControl->TargetHeight;
    }
    // Two parts camera to one part target, with the target cut to a multiple of 20: camera 1000
    // and target 1310 give (2000 + 1300) / 3 = 1100. Without a camera control the target counts as
    // 0.
    x = (2.0f * cx + 20.0f * std::trunc(tx / 20.0f)) / 3.0f;
    y = (2.0f * -cz + 20.0f * std::trunc(ty / 20.0f)) / 3.0f;
    height = (2.0f * cy + 20.0f * std::trunc((tz - 20.0f) / 20.0f)) / 3.0f;
    x = std::clamp(x, 400.0f, 4700.0f);
    y = std::clamp(y, 400.0f, 4700.0f);
}

// Moves a point to the nearby map edge, 60 units outside the range 0..5120. The outer quarters in
// x enter from the side, the middle from the nearer y edge: (2000, 3000) gives (2000, 5180).
void PickEdgeEntryPoint(float x, float y, float& outX, float& outY, float& outHeight)
{
    if (x < 1280.0f) {
        outX = -60.0f;
        outY = y;
    } else if (x > 3840.0f) {
        outX = 5180.0f;
        outY = y;
    } else {
        outX = x;
        outY = y < 2560.0f ? -60.0f : 5180.0f;
    }
    outHeight = 260.0f;
}

// Shifts a point by d at right angles to the heading, to the right for positive d. At heading 0,
// which points along positive y, it moves towards positive x.
void LateralPoint(float x, float y, float heading, float d, float& outX, float& outY)
{
    const float nx = x + d * std::cos(heading);
    const float ny = y - d * std::sin(heading);
    outX = nx;
    outY = ny;
}

float HeadingOf(float length, float dx, float dy)
{
    if (length <= 0.0f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives not-a-number. The result is 0
    // along positive y and positive towards positive x, within -pi..pi: dx = 1, dy = 0 gives pi/2.
    const float c = std::clamp(dy / length, -1.0f, 1.0f);
    return dx >= 0.0f ? std::acos(c) : -std::acos(c);
}

float PlanarDistance(float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

// Corrects by one turn at most, so the input must lie within three times pi either way, as the
// difference of two wrapped angles does.
float WrapPlusMinusPi(float a)
{
    if (a > kPi)
        a -= kTwoPi;
    if (a < -kPi)
        a += kTwoPi;
    return a;
}

bool IsMapConstructionModeOn()
{
    // Without a hook the mode counts as off.
    return g_GameHooks.IsMapConstructionMode && g_GameHooks.IsMapConstructionMode() != 0;
}

float WrapAngle2Pi(float angle)
{
    // fmod handles any number of turns but keeps the sign, so -0.5 still needs a turn added and
    // becomes about 5.78.
    float a = std::fmod(angle, kTwoPi);
    if (a < 0.0f)
        a += kTwoPi;
    return a;
}
