#pragma once
// The water route field: per water slot a distance field over the water
// cells of the map, grown from the craft's port a little each frame, from
// which the route from the map edge into the port is traced.
//
// Field values: 0 blocked, 1 navigable and not yet reached, v >= 2 reached
// by wave v (the start cell has 2). Not saved; rebuilt after a load.
#include <cstdint>

constexpr int kWaterFieldSide = 256;
constexpr int kWaterFieldSlots = 6;

// Slots 0..5 are the water craft's.
inline bool IsWaterSlot(int slot)
{
    return slot >= 0 && slot < kWaterFieldSlots;
}
constexpr int kWaterMarkingBatches = 32;   // steps of 8 rows each
constexpr int kWaterLastFieldStep = 279;   // beyond it the field is finished

// Harbour states of a water slot.
constexpr int kHarbourPreparing = 0;
constexpr int kHarbourFieldReady = 1;
constexpr int kHarbourSailing = 2;
constexpr int kHarbourNoPort = 3;

// The fields, index (slot x 256 + y) x 256 + x.
extern int16_t g_WaterRouteField[kWaterFieldSlots * kWaterFieldSide * kWaterFieldSide];

// Search state per water slot.
struct WaterFieldSearch {
    int Step = 0;        // 0: start a new field
    int Wave = 0;        // the wave value being spread
    int Changed = 0;     // the current wave reached a cell
    int Row = 0;         // the row the next wave step handles
    int EdgeCountdown = 0;
};
extern WaterFieldSearch g_WaterFieldSearch[kWaterFieldSlots];

// The field value of (x, y) of slot `slot`; 0 off the map.
int WaterFieldAt(int slot, int x, int y);

// Starts a new field when the step counter is 0 (choosing the port), then
// runs the kind's number of field steps.
void PrepareWaterRoute(int slot);
// One step of the field computation: a batch of 8 marking rows, or one row
// of a wave.
void WaterFieldStep(int slot);
// Step counter 0 and harbour state 0.
void ResetWaterField(int slot);
// Turns the finished field into the slot's route and starts the craft;
// harbour state 3 (the slot inactive) when no route reaches the edge.
void BuildWaterRoute(int slot);
// One step down the field from (x, y).
void DescendStep(int slot, int* x, int* y);
// Moves (x, y) toward the middle of its channel.
void CentreInChannel(int slot, int* x, int* y);
