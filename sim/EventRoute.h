#pragma once
// Event routes: up to 40 waypoints per slot through which a cubic spline is
// laid, open (first to last waypoint) or closed (a loop), and the motion of a
// slot along its route.
#include "sim/EventSlot.h"

constexpr int kEventRouteStride = 41; // 40 waypoints and a zero end word
constexpr int kEventRouteWaypoints = 40;
constexpr int kEventRouteFloats = kEventSlotCount * kEventRouteStride;

// Waypoint k of route r is element r x 41 + k. A route ends at the first
// waypoint whose x, y and height are all exactly 0 (or after 40). Saved in
// section 1 (three arrays of 2,296 bytes).
extern float g_EventRouteX[kEventRouteFloats];
extern float g_EventRouteY[kEventRouteFloats];
extern float g_EventRouteH[kEventRouteFloats];
static_assert(sizeof(g_EventRouteX) == 2'296);

// Most knots a spline takes: a closed route of 100 points needs 102.
constexpr int kSplineKnots = 102;

// A natural cubic spline with unit knot spacing: segment i runs over
// [i, i + 1] with value a + u (b + u (c + u d)).
struct SplineRecord {
    int N = 0; // segment count (knots - 1)
    float A[kSplineKnots] = {};
    float B[kSplineKnots] = {};
    float C[kSplineKnots] = {};
    float D[kSplineKnots] = {};
};

// Builds the spline through values[0..count-1] (2 <= count <= 102; otherwise
// the record gets N = 0 and evaluates to values[0], or 0 without values).
void BuildNaturalSpline(SplineRecord& spline, const float* values, int count);
// The value at t; outside [0, N] the first or last segment is extended.
float EvalSpline(const SplineRecord& spline, float t);
// The closed spline through n points (2..100; else 0) evaluated at t.
float EvalClosedSpline(const float* points, int n, float t);

// The number of waypoints of a route (first all-zero waypoint, at most 40).
int CountRouteWaypoints(int route);
// Zeros waypoints 0..39 of the route in all three arrays.
void ResetEventRoute(int route);
// Reverses the route's waypoints; the count is the index of the first
// waypoint of height 0 (at most 40); the entries from that count on become 0.
void ReverseRoute(int slot);

// Moves along the slot's route from (x, y, height) at t by dt (mode 1
// closed, 0 open); writes the new position, heading, pitch and t and returns
// the horizontal distance moved. Stores the waypoint count and S in the slot.
float EvaluateRoute(int mode, int slot, float dt, float& x, float& y, float& height, float& heading, float& pitch,
                    float& t);

// The pose a slot moves with along its route.
struct EventPose {
    float X = 0.0f, Y = 0.0f, Height = 0.0f;
    float Heading = 0.0f, Pitch = 0.0f;
    float T = 0.0f;
};

// The parameter step that covers speed / 60 x minutes along the route from
// the pose (three secant passes from 0.02).
float ParamStepForDistance(int slot, int mode, float speed, float minutes, const EventPose& pose);
// Moves the pose along the route by `minutes` at `speed`; heading and pitch
// are the chord over the next six minutes of travel.
void AdvanceAlongRoute(int slot, int mode, float speed, float minutes, EventPose& pose);

// The per-frame motion of a slot: throttle, sidestep, fades, route advance
// and bank. Returns the new pose in the outputs.
void AdvanceEventSlot(int slot, int mode, float minutes, float& x, float& y, float& height, float& heading,
                      float& pitch, float& roll);
// Looks along the route by `distance`; the distance to a craft in the way,
// or 0 when none.
float ProbeAhead(int slot, float distance, float margin);
// The slot found in the way at the probe point, or -1.
int FindSlotInWay(int slot, float x, float y, float height, float heading, float margin);
// Moves (x, y) right of the heading by min(slot's sidestep offset, 14).
void ApplySidestep(int slot, float heading, float& x, float& y);
// The highest obstacle along the slot's route (never below 40).
float MaxRouteObstacleHeight(int slot, int* countAbove = nullptr);

// The busiest block for a destination type 0..3: returns the score and a
// point near the block (two rand() draws).
int PickBusiestBlock(int type, float& x, float& y);
// The point between the camera and its target the sleigh and the UFO fly to.
void ViewFocusPoint(float& x, float& y, float& height);
// The map edge point nearest a point's side, at height 260.
void PickEdgeEntryPoint(float x, float y, float& outX, float& outY, float& outHeight);
// (x + d cos h, y - d sin h).
void LateralPoint(float x, float y, float heading, float d, float& outX, float& outY);
// 0 when length <= 0; the heading of (dx, dy) from +y toward +x.
float HeadingOf(float length, float dx, float dy);
float PlanarDistance(float x0, float y0, float x1, float y1);
// fmod by 2 pi, plus 2 pi when negative.
float WrapAngle2Pi(float angle);
// An angle difference brought once into -pi..pi.
float WrapPlusMinusPi(float a);
// Whether the map is being built (the construction mode of the interface).
bool IsMapConstructionModeOn();

// The seven per-block tallies of block b (bx x 16 + by) that the busiest
// block is picked from: the area statistics' (GetAreaBlockTally); tests put
// a source of their own here.
extern int (*g_EventBlockTally)(int block, int tally);
