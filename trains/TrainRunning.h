#pragma once
// The trains' run through game time: once a frame the running scene calls
// UpdateTrains, which turns the game time that passed into movement steps
// of one path unit each, drives every placed train's operation state
// (idle, accelerate, cruise, brake, slow before a turnaround, halt behind
// another train, dwell at a station), hands station stops to
// trains/StationStops and takes trains off the map at map-edge exits and
// brings them back eight game hours later.
//
// The work of a frame is cut into sub-steps of at most 10,000 game ms; in
// each sub-step the trains move in index order and then the halt check
// runs over those that moved. A pause that begins inside a frame keeps the
// unfinished part (g_TrainPausedClock / g_TrainPausedOffset and each
// train's budget in g_TrainTimeCarry) and the next unpaused frame goes on
// from there.
//
// Everything works on g_pTrainOperation and the structure grid; nothing
// happens while there is no train table. Train indices are 0..59.
#include <cstdint>

// The longest sub-step in game ms.
constexpr int64_t kTrainSubstepMs = 10'000;
// How long a train stays away after it left the map (8 game hours).
constexpr int64_t kTrainOffMapAwayMs = 28'800'000;
// Steps a halted train waits before it turns idle.
constexpr int kTrainHaltSteps = 10;

// Answers of UpdateOffMapTrain.
constexpr int kOffMapWaiting = 0;
constexpr int kOffMapStepped = 1;
constexpr int kOffMapReturned = 2;

// The game counts as paused for the trains when any of the pause flags 4
// to 8 of g_TimeSpeed is 1.
bool IsTrainPaused();

// One tick of all trains (the scene's running pass, after the clock), then
// the foreign vehicles of the edge lines.
void UpdateTrains();

// Game ms one movement step of train i takes in its current state: 0 for
// the states that do not move (idle, dwelling, stopped on a point), the
// cruise step, the acceleration or braking profile entry of the current
// profile step, 1 for any other state.
int64_t GetStepDuration(int train);

// The state transition after a completed step of duration d at sub-step
// clock `clock`.
void AdvanceTrainState(int train, int64_t d, int64_t clock);

// Distance between the front ends of trains i and j in track units (x and
// y only; each difference plus 1, single precision, truncated).
int GetHeadDistance(int i, int j);

// One step of the return of a train whose cars have all left the map;
// *budget is the train's time budget of the sub-step. kOffMapStepped when
// it used a step and wants to be called again, kOffMapWaiting while it
// waits, kOffMapReturned when every car is back on the map.
int UpdateOffMapTrain(int train, int64_t* budget);
