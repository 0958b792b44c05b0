#pragma once
// The event director: starts the ambient events when they are due, moves
// every active event slot along its route and poses and draws its object.
#include "sim/EventSlot.h"

// The per-frame entry: the scheduler (outside map construction mode), then
// every active slot advanced and drawn. Slot 13 is kept active.
void UpdateEventDirector();
// Starts due events (idle on the benchmark map).
void ScheduleEvents();
// 1 when the kind of slot 0..11 is due to start now, else 0.
int IsEventDue(int slot);
// On the benchmark map only: resets every slot and route and starts the
// airship loop, the helicopter along the key track and the parked ship.
void StartBenchmarkEvents();
// Minutes of game time in a frame's game-time delta in milliseconds.
float EventFrameMinutes(int64_t frameDeltaMs);

// The world's event objects and the services the rest of the program takes
// from the events (the new-game and after-load slot resets, the day step's
// rolls, the sleigh's sparkle trail): made by the world load, released by
// the world release.
void CreateEventWorld();
void FreeEventWorld();
