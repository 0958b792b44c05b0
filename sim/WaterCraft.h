#pragma once
// The water craft of event slots 0..5: the ship (0), the whale (1) and four
// container freighters (2..5, freighter i = slot - 2). Each is bound to one
// of up to four ports; it shuttles between the map edge and its port along a
// route found on the map (sim/WaterRoute.h): in from the edge, a wait at the
// port, out to the edge, a wait out of sight, and in again when due.
// Freighters carry construction materials between the port and the world
// outside. Water craft clear elevated-track piers in their way.
#include "sim/JetFlightPose.h"

constexpr int kWaterSlotCount = 6;
constexpr int kShipSlot = 0;
constexpr int kWhaleSlot = 1;
constexpr int kFirstFreighterSlot = 2;
constexpr int kWaterPortCount = 4;
// Game minutes a craft waits at the edge of the map.
constexpr float kWaterEdgeWait = 240.0f;

// Per-slot constants of the water craft.
struct WaterCraftKind {
    float Along;        // start point offset from the port cell
    float Across;
    int StepsPerFrame;  // route field steps per frame
    int ChannelCap;     // half-width cap when centring in a channel
    int LaneEighths;    // where on the edge run the route enters
    float PortWait;     // game minutes at the port
    int StayAwayOdds;   // 1 in n to stay away when inbound again; 0 never
};
extern const WaterCraftKind kWaterCraftKinds[kWaterSlotCount];

// One entry of the area statistics' port list: the port's owner cell and
// its direction; X of 0 or below marks an empty entry.
struct PortEntry {
    int X = -1;
    int Y = -1;
    int Direction = -1;
};
// Reads the port list (kWaterPortCount entries) and returns the port count;
// an empty list with count 0 while the area statistics are absent.
int GetPortList(PortEntry ports[kWaterPortCount]);

// Port list entry `entry` (0..3) was cleared: the freighter bound to it
// stops at once (harbour state 0, inactive, no sound cue).
void StopPortFreighter(int entry);

// The scheduler's harbour state machine for water slot `slot`; `due` is the
// slot kind's start rule this frame (IsEventDue).
void ScheduleWaterCraft(int slot, int due);

// The trip of one frame, after the slot was advanced along its route by
// `minutes` game minutes (`roll`: the bank AdvanceEventSlot returned):
// arrival waits, cargo, reversal, the turns out of and into the port, and
// the pose to draw (Visible 0 while the craft waits out of sight or was taken
// off). `due` is IsEventDue(slot).
void UpdateWaterCraft(int slot, float minutes, float roll, int due, CraftPose* pose);

// Moves construction materials between a craft and the port's yard at the
// port cell (level 2). Both return the units moved.
int LoadMaterials(int cellX, int cellY, int wanted);
int UnloadMaterials(int cellX, int cellY, int units);

// The freighter's load at the end of its first wait: fills or empties its
// containers at the edge, or as the port's yard allows. 1 when the
// containers changed.
int RunCargoStep(int slot);

// Piers: removes the elevated-track pier cells of the 3 x 3 columns around
// the point (x, y) when the point's column holds a structure on `level`
// other than a port. Water slots only.
void ClearPiersAt(int slot, float x, float y, int level);
// Clears the piers along the slot's whole route (level 2).
void ClearRoutePiers(int slot);
// In map construction mode: takes the craft off when land rose under its
// route (terrain height 40 or more at a sample).
void CheckRouteOverLand(int slot);
