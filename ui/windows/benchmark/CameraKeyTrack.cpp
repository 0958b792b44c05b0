#include "ui/windows/benchmark/CameraKeyTrack.h"

#include "core/KeyTrack.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>

static_assert(kKeyTrackSequences * kKeyTrackSequenceSize == static_cast<int>(kKeyTrackSize));

int32_t g_KeyTrackSequence = 0;
int32_t g_KeyTrackKey = 0;
int32_t g_KeyTrackNextKey = 1;
float g_KeyTrackProgress = 0.0f;
float g_KeyTrackStep = 0.0f;
float g_CameraHistory[6][kCameraHistoryLength] = {};
int32_t g_CameraAverageWindow = 0;
int32_t g_CameraAverageCount = 0;

namespace {

// Record layout: six start floats (record 0 only; in later records the first
// one marks a used key), six increments, the unit length.
constexpr int kKeyTrackIncrementOffset = 24;
constexpr int kKeyTrackUnitLengthOffset = 48;

// A float of record `record` of `sequence`, little-endian. Anything outside
// the track reads as 0.0.
float KeyTrackFloat(int sequence, int record, int offset)
{
    if (sequence < 0 || sequence >= kKeyTrackSequences || record < 0 || record >= kKeyTrackRecords)
        return 0.0f;
    const size_t at = static_cast<size_t>(sequence) * kKeyTrackSequenceSize +
                      static_cast<size_t>(record) * kKeyTrackRecordSize + static_cast<size_t>(offset);
    const uint32_t bits = static_cast<uint32_t>(g_KeyTrack[at]) | static_cast<uint32_t>(g_KeyTrack[at + 1]) << 8 |
                          static_cast<uint32_t>(g_KeyTrack[at + 2]) << 16 |
                          static_cast<uint32_t>(g_KeyTrack[at + 3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Record 0 is always key 0; a later record is a key when its first float is
// not 0.0.
bool KeyTrackKeyUsed(int sequence, int key)
{
    return key == 0 || KeyTrackFloat(sequence, key, 0) != 0.0f;
}

struct KeyTrackKeyValues {
    float Increment[6];
    float UnitLength;
};

// A key as the flight applies it. A damaged key (an increment that is not a
// finite number) moves nothing, so that it cannot poison the camera.
// Camera values far beyond the map (a damaged file) would overflow the
// camera's conversions to map cells: such a value counts as damaged, like
// one that is not a number.
constexpr float kKeyTrackValueLimit = 1.0e6f;
// More than this many keys a frame is no flight but a damaged unit length.
constexpr double kKeyTrackStepLimit = 1.0e3;

bool KeyTrackInRange(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kKeyTrackValueLimit;
}

KeyTrackKeyValues KeyTrackReadKey(int sequence, int key)
{
    KeyTrackKeyValues values{};
    bool finite = true;
    for (int i = 0; i < 6; ++i) {
        values.Increment[i] = KeyTrackFloat(sequence, key, kKeyTrackIncrementOffset + 4 * i);
        finite = finite && KeyTrackInRange(values.Increment[i]);
    }
    if (!finite)
        std::fill(std::begin(values.Increment), std::end(values.Increment), 0.0f);
    values.UnitLength = KeyTrackFloat(sequence, key, kKeyTrackUnitLengthOffset);
    return values;
}

float KeyTrackFinite(float value)
{
    return KeyTrackInRange(value) ? value : 0.0f;
}

// The benchmark run's schedule: the base speeds are double constants, the
// slopes and the divisor single-precision values used in double-precision
// arithmetic; the result is kept as a float.
float KeyTrackBenchmarkSpeed(int32_t nextKey, float progress)
{
    const double p = progress;
    const double scheduleDivisor = static_cast<double>(23.3f);
    double base;
    double slope;
    switch (nextKey) {
    case 1: base = 0.072961378, slope = -static_cast<double>(0.1f); break;
    case 2: base = 0.068669531, slope = -static_cast<double>(0.2f); break;
    case 3: base = 0.055793991, slope = -static_cast<double>(0.15f); break;
    case 4: base = 0.03862661, slope = static_cast<double>(0.9f); break;
    case 5: base = 0.077253219, slope = -static_cast<double>(0.5f); break;
    case 6: base = 0.055793991, slope = -static_cast<double>(0.5f); break;
    case 7: base = 0.034334766, slope = -static_cast<double>(0.5f); break;
    case 8: base = 0.012875537, slope = -static_cast<double>(0.2f); break;
    default: return static_cast<float>(0.072961375);
    }
    return static_cast<float>(base + p * slope / scheduleDivisor);
}

float KeyTrackAttractSpeed(int32_t nextKey, float progress)
{
    const double p = progress;
    const double scheduleDivisor = static_cast<double>(25.0f);
    switch (nextKey) {
    case 8: return static_cast<float>(0.04 - p * static_cast<double>(0.2f) / scheduleDivisor);
    case 9: return static_cast<float>(0.032 - p * static_cast<double>(0.8f) / scheduleDivisor);
    default: return 0.04f;
    }
}

} // namespace

CameraPose KeyTrackStartPose(int sequence)
{
    // A value that is not a finite number (a damaged file) starts at 0.0.
    CameraPose pose;
    pose.TargetX = KeyTrackFinite(KeyTrackFloat(sequence, 0, 0));
    pose.TargetY = KeyTrackFinite(KeyTrackFloat(sequence, 0, 4));
    pose.TargetHeight = KeyTrackFinite(KeyTrackFloat(sequence, 0, 8));
    pose.Distance = KeyTrackFinite(KeyTrackFloat(sequence, 0, 12));
    pose.Yaw = KeyTrackFinite(KeyTrackFloat(sequence, 0, 16));
    pose.Pitch = KeyTrackFinite(KeyTrackFloat(sequence, 0, 20));
    return pose;
}

void StartKeyTrack(int sequence, const CameraPose* fill)
{
    g_KeyTrackSequence = sequence;
    g_KeyTrackKey = 0;
    g_KeyTrackNextKey = 1;
    g_KeyTrackProgress = 0.0f;
    const CameraPose empty;
    const CameraPose& from = fill ? *fill : empty;
    const float fillValues[6] = {from.TargetX, from.TargetY, from.TargetHeight, from.Distance, from.Yaw, from.Pitch};
    const CameraPose start = KeyTrackStartPose(sequence);
    const float startValues[6] = {start.TargetX, start.TargetY, start.TargetHeight,
                                  start.Distance, start.Yaw, start.Pitch};
    for (int v = 0; v < 6; ++v) {
        std::fill(std::begin(g_CameraHistory[v]), std::end(g_CameraHistory[v]), fillValues[v]);
        g_CameraHistory[v][0] = startValues[v];
    }
}

CameraPose StepKeyTrack(KeyTrackRun run, int32_t dtMs)
{
    const int sequence = g_KeyTrackSequence;

    // Key change. The next key only moves on to a used record and never past
    // the sequence's last record; a next key that is not a used record (only
    // record 1 of a one-key sequence) leaves the current key in place, so the
    // last used key keeps applying.
    if (g_KeyTrackProgress >= 1.0f) {
        if (KeyTrackKeyUsed(sequence, g_KeyTrackNextKey))
            g_KeyTrackKey = std::clamp(g_KeyTrackNextKey, 0, kKeyTrackRecords - 1);
        if (g_KeyTrackNextKey + 1 < kKeyTrackRecords && KeyTrackKeyUsed(sequence, g_KeyTrackNextKey + 1))
            g_KeyTrackNextKey += 1;
        g_KeyTrackProgress = run == KeyTrackRun::Benchmark ? 0.0f : g_KeyTrackProgress - 1.0f;
    }

    // Shift.
    for (auto& history : g_CameraHistory)
        std::memmove(&history[1], &history[0], sizeof(float) * (kCameraHistoryLength - 1));

    // Advance. A value that would leave the camera's range holds where it is.
    const KeyTrackKeyValues key = KeyTrackReadKey(sequence, g_KeyTrackKey);
    for (int v = 0; v < 6; ++v) {
        const float moved = g_CameraHistory[v][1] + g_KeyTrackStep * key.Increment[v];
        g_CameraHistory[v][0] = KeyTrackInRange(moved) ? moved : g_CameraHistory[v][1];
    }

    // Average the newest entries up to the first whose target x is 0.0. The
    // sums are kept in double so that no number of finite floats overflows.
    const int window = std::clamp(g_CameraAverageWindow, 0, kCameraHistoryLength);
    double sums[6] = {};
    int count = 0;
    while (count < window && g_CameraHistory[0][count] != 0.0f) {
        for (int v = 0; v < 6; ++v)
            sums[v] += g_CameraHistory[v][count];
        ++count;
    }
    g_CameraAverageCount = count;
    float averaged[6];
    for (int v = 0; v < 6; ++v) {
        // Nothing to average (a zeroed track, or no window yet): the camera
        // takes the newest entry as it is.
        averaged[v] = count > 0 ? static_cast<float>(sums[v] / count) : g_CameraHistory[v][0];
    }

    // Speed and step. A unit length that is not a positive number (a missing
    // or damaged file) and a step too large for a float keep the key still.
    const float speed = KeyTrackSpeed(run, g_KeyTrackNextKey, g_KeyTrackProgress);
    double step = 0.0;
    if (std::isfinite(key.UnitLength) && key.UnitLength > 0.0f) {
        step = static_cast<double>(dtMs) * speed / key.UnitLength;
        if (!std::isfinite(step) || std::fabs(step) > kKeyTrackStepLimit)
            step = 0.0;
    }
    g_KeyTrackStep = static_cast<float>(step);
    const float progress = g_KeyTrackProgress + g_KeyTrackStep;
    if (std::isfinite(progress))
        g_KeyTrackProgress = progress;

    CameraPose pose;
    pose.TargetX = averaged[0];
    pose.TargetY = averaged[1];
    pose.TargetHeight = averaged[2];
    pose.Distance = averaged[3];
    pose.Yaw = averaged[4];
    pose.Pitch = averaged[5];
    return pose;
}

float KeyTrackSpeed(KeyTrackRun run, int32_t nextKey, float progress)
{
    return run == KeyTrackRun::Benchmark ? KeyTrackBenchmarkSpeed(nextKey, progress)
                                         : KeyTrackAttractSpeed(nextKey, progress);
}

int32_t KeyTrackAverageWindow(int32_t dtMs, int32_t numerator, int32_t fallback)
{
    if (dtMs <= 1)
        return fallback;
    return std::clamp(numerator / dtMs, 50, 118);
}
