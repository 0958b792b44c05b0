#pragma once
// The jet plane of event slot 9: its landing and take-off route through the
// airport, the flight profile along that route (gear, landing speeds, the
// wait at the gate and the airport's income), and the approach corridor in
// which buildings are refused because they would stand in the jet's path.
//
// Positions are world units in the map plane (a cell is 20 units, the map
// spans 0..5120) plus a height; the route parameter t counts waypoints.
#include "sim/JetFlightPose.h"

constexpr int kJetSlot = 9;
constexpr int kJetWaypointCount = 15;
// The runway height: the jet's base altitude.
constexpr float kJetRunwayHeight = 44.8f;
constexpr float kJetCruiseSpeed = 250.0f;
// Game minutes the jet stands at the gate.
constexpr float kJetGateWait = 120.0f;
// The most visitor units one stop at the gate pays for.
constexpr int kJetIncomeCap = 300;

// One row of the route template, relative to the airport: offset along and
// across the runway, and the height, either absolute or above the runway.
struct JetRouteRow {
    float Along;
    float Across;
    float Height;
    int AboveRunway; // 1: Height is added to the runway height
};
extern const JetRouteRow kJetRouteTemplate[kJetWaypointCount];

// Places an offset relative to a structure by its direction: (outX, outY) is
// (baseX, baseY) moved `along` and `across` in the structure's frame. The
// footprint (w, d) of kind 0 is 1 x 1, of a port (28) 5 x 2 (2 x 5 for odd
// directions), otherwise GetStructureFootprint.
void AddStructureWaypoint(float baseX, float baseY, float along, float across, int kind, int direction, float* outX,
                          float* outY);

// The airport the area statistics report, with the direction of its owner
// cell on grid level 2. 0 (and the outputs untouched) when the map has none.
int GetAirportPlacement(int* x, int* y, int* direction);

// Lays the jet's route through the airport with owner cell (cellX, cellY)
// and `direction` into slot `slot` and its route, and checks it: 0 when it
// is usable, 1 when terrain or a structure stands in it. The slot and the
// route keep the new route either way.
int BuildJetRoute(int slot, int cellX, int cellY, int direction);

// The scheduler's part for the jet slot: stops the jet while the map has no
// airport or the terrain-editing window is open, else builds and starts a
// new flight when the slot is free and its route is clear.
void ScheduleJet(int slot);

// The flight profile of one frame, after the slot was advanced along its
// route by `minutes` game minutes (`roll`: the bank AdvanceEventSlot
// returned): speeds, gear, the gate wait with the airport's income, and the
// end of the flight. `pose` receives what to draw (Visible 0 once the flight
// has ended; Variant 1 with the gear down, from t = 5 until t = 8). Returns 1
// while the jet flies on.
int UpdateJetFlight(int slot, float minutes, float roll, CraftPose* pose);

// The band of cells the jets fly over before they land: a strip three
// cells wide before the airport's runway, across the whole map. False when
// the map has no airport.
struct ApproachBand {
    int X0, X1, Y0, Y1;
};
bool GetAirportApproachBand(ApproachBand* band);

// 1 when a structure of (kind, index) in `direction` at cell (x, y) on
// `level` (extent: the extra length of a station) would stand in the jet's
// path inside the approach band of the airport.
int IsInAirportApproach(int kind, int index, int direction, int x, int y, int level, int extent);

// 1 when the jet's current route passes through the box [x0, x1) x [y0, y1)
// x [z0, z1) (world units).
int BoxIntersectsJetPath(float x0, float y0, float z0, float x1, float y1, float z1);

// The grid cell (or level) of a world coordinate: (v + 10) / 20 truncated
// toward zero. False for a value no grid coordinate can hold (not finite or
// far off the map).
bool WorldToGridCell(float v, int* cell);

// The route of `slot` at parameter p, evaluated from the slot's current
// pose (so the heading is the direction from the slot to the sample); the
// slot is left as it is.
void SampleSlotRoute(int slot, float p, float* x, float* y, float* h, float* heading);

// 1 when a counted structure at the point (x, y) reaches above the probe
// height; *outTop gets the structure's top height (40 when there is none).
int StructureClearance(float x, float y, float height, float* outTop);
