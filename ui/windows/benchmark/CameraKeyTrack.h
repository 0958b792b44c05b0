#pragma once
#include "ui/windows/benchmark/SequenceState.h"

#include <cstdint>

// The camera key track's flight: the measuring runs fly one sequence of the
// track that the loading thread read into g_KeyTrack (core/KeyTrack.h). A
// sequence is a start pose and up to 32 keys; each key moves the six camera
// values by its increments while its progress runs from 0 to 1. The raw
// poses go into six 120-entry histories whose newest entries are averaged,
// so the flight has no corners.

constexpr int kKeyTrackSequenceBenchmark = 0;
constexpr int kKeyTrackSequenceAttract = 2;
constexpr int kKeyTrackSequences = 12;
constexpr int kKeyTrackRecords = 32;
constexpr int kKeyTrackRecordSize = 128;
constexpr int kKeyTrackSequenceSize = kKeyTrackRecords * kKeyTrackRecordSize;
constexpr int kCameraHistoryLength = 120;

// Which run flies: the two differ in speed schedule, progress carry-over and
// averaging window.
enum class KeyTrackRun { Benchmark, Attract };

extern int32_t g_KeyTrackSequence;
extern int32_t g_KeyTrackKey;     // the key whose increments apply now
extern int32_t g_KeyTrackNextKey; // becomes current when the progress reaches 1
extern float g_KeyTrackProgress;
// Progress added per frame; computed at the end of a step and used by the
// next. Never reset: a run's first flying frame applies the previous run's.
extern float g_KeyTrackStep;
// Six histories (target x, target y, target height, distance, yaw, pitch),
// entry 0 the newest.
extern float g_CameraHistory[6][kCameraHistoryLength];
// How many of the newest entries are averaged, and how many the last average
// used.
extern int32_t g_CameraAverageWindow;
// The most entries a benchmark flight averages.
constexpr int32_t kFlightAverageWindow = 64;
extern int32_t g_CameraAverageCount;

// The start pose of a sequence (record 0, offsets 0..20).
CameraPose KeyTrackStartPose(int sequence);
// Starts flying `sequence`: key 0, next key 1, progress 0; every history
// entry takes `fill` (all zero when null), then entry 0 the start pose. The
// averaging window is the caller's.
void StartKeyTrack(int sequence, const CameraPose* fill);
// One frame of the flight with dt real milliseconds (0 while the message
// pause holds): key change, shift, advance, average, speed. Returns the
// averaged camera.
//
// The key change moves the current key on only to a used record (so a
// sequence whose record 1 is unused keeps key 0) and the next key never
// past record 31. Whatever the loaded track holds, the camera stays finite:
// a key whose unit length is not a positive number (a missing, zeroed or
// damaged file) keeps the step at 0, a key with an increment that is not a
// finite number moves nothing, a start value that is not finite starts at
// 0.0, a value that would overflow holds, and with nothing to average (a
// zero target x in entry 0, or a window of 0) the camera is entry 0.
CameraPose StepKeyTrack(KeyTrackRun run, int32_t dtMs);
// The run's speed (progress units x unit length per ms) for the next key
// and the progress.
float KeyTrackSpeed(KeyTrackRun run, int32_t nextKey, float progress);
// numerator / dt clamped to 50..118 when dt > 1 ms, else `fallback`.
int32_t KeyTrackAverageWindow(int32_t dtMs, int32_t numerator, int32_t fallback);
