// "Data\Key.dat": the camera key track behind a 4-byte header word. Twelve
// sequences of 32 records of 128 bytes; record 0 of a sequence holds the
// start pose (target x, target y, target height, distance, yaw, pitch) and
// the first key (six increments and its unit length), and a record whose
// first float is 0.0 ends the sequence.
//
// Sequence 0 is the benchmark run's flight: low over the harbour and up the
// river, climbing at the bridge over the ground line, round above the towers
// of the centre, down over the elevated loop, then up and away. It
// is written as eye positions with the direction the camera looks, and each
// key's unit length is worked out from the run's speed schedule so that the
// keys before the last one last 49.5 seconds (the run flies 47 s after its
// start plus the closing fade). Sequence 2 is the attract run's flight: it
// starts exactly on the title camera and tours the centre, the harbour, the
// east side and the loop for 34 seconds before its slow last key.
// The other camera sequences are still ones: each starts over the middle of
// the map and its one key moves nothing.
// Records 0..39 from sequence 9 on (sequences 9 and 10) are the helicopter's
// waypoints in the benchmark: the first three floats of each record are a
// point (map x, map y, height) of a loop around the elevated railway.
#include "DataGenStep.h"

#include "core/DataFiles.h"
#include "core/KeyTrack.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kSequenceCount = 12;
constexpr size_t kSequenceSize = 4096;
constexpr size_t kRecordSize = 128;
static_assert(kSequenceCount * kSequenceSize == kKeyTrackSize);
static_assert(kRecordSize * 32 == kSequenceSize);

struct StartPose {
    float TargetX, TargetY, TargetHeight, Distance, Yaw, Pitch;
};
constexpr StartPose kStillStart = {2560.0f, 2560.0f, 40.0f, 400.0f, 0.0f, 0.7853982f};
constexpr size_t kIncrementOffset = 24;
constexpr size_t kUnitLengthOffset = 48;

constexpr size_t kHelicopterSequence = 9;
constexpr size_t kHelicopterWaypoints = 40;
constexpr double kHelicopterCentreX = 2440.0;
constexpr double kHelicopterCentreY = 3500.0;
constexpr double kHelicopterRadiusX = 640.0;
constexpr double kHelicopterRadiusY = 420.0;
constexpr double kHelicopterHeight = 190.0;

// A point of a flight: the six camera values (map x, map y, height of the
// look-at point, distance, yaw, pitch) and how long the key that leads to the
// next point lasts.
struct FlightPoint {
    double Pose[6];
    double Seconds;
};

// Where the camera stands and looks: the eye (map x, map y, height), the
// yaw (0 looks towards decreasing map y, pi/2 towards increasing x), the
// pitch (positive looks down) and the distance to the look-at point.
struct EyePoint {
    double EyeX, EyeY, EyeHeight, Yaw, Pitch, Distance, Seconds;
};

FlightPoint FromEye(const EyePoint& e)
{
    const double across = e.Distance * std::cos(e.Pitch);
    return FlightPoint{{e.EyeX + across * std::sin(e.Yaw), e.EyeY - across * std::cos(e.Yaw),
                        e.EyeHeight - e.Distance * std::sin(e.Pitch), e.Distance, e.Yaw, e.Pitch},
                       e.Seconds};
}

// The benchmark run's flight, eye by eye. The last point's key is the one
// that keeps applying once the flight has passed all the others.
const EyePoint kBenchmarkFlight[] = {
    {3500, 2200, 80, -1.75, 0.10, 250, 5.0},     // low over the harbour basin, the port ahead
    {3350, 2000, 75, -1.35, 0.08, 250, 5.0},     // over the river mouth, turning up the river
    {2720, 1935, 62, -1.5708, 0.05, 300, 4.0},   // low over the water towards the bridge
    {2280, 1975, 140, -2.70, 0.20, 260, 4.5},    // climbing by the bridge, turning south
    {2060, 2330, 330, -3.75, 0.45, 340, 4.5},    // up beside the ground line, the towers ahead
    {2080, 3090, 340, -5.35, 0.42, 360, 4.5},    // past the centre's corner, looking over it
    {2990, 3090, 340, -7.10, 0.42, 360, 4.5},    // round to its other corner
    {2930, 3220, 165, -8.64, 0.18, 260, 4.5},    // down towards the elevated loop
    {2700, 3530, 128, -7.85, 0.10, 260, 4.5},    // inside the loop, looking along it
    {2300, 3530, 122, -7.20, 0.08, 260, 4.5},    // past the north station
    {2050, 3300, 165, -5.60, 0.15, 280, 4.0},    // out of the loop, turning back to the centre
    {2000, 2960, 260, -5.30, 0.30, 300, 5.0},    // rising over the west of the centre
    {1990, 2760, 300, -5.20, 0.36, 320, 0.0},    // the last key: drifting on and up
};

// The attract run's flight: it starts on the title camera, rises straight
// up out of the centre's streets, looks over the towers, drops to the
// harbour and the bay, and turns over the east side to the elevated loop.
constexpr FlightPoint kAttractStart = {{2468.4949, 2650.082, 77.0, 110.33, 6.1835613, 0.0021191337}, 4.25};
const EyePoint kAttractFlight[] = {
    {2479, 2760, 300, 6.30, 0.45, 260, 4.25},  // straight up from the title view
    {2479, 2700, 430, 6.60, 0.60, 350, 4.25},  // over the towers
    {2900, 2250, 250, 7.50, 0.35, 300, 4.25},  // down towards the harbour
    {3300, 1990, 100, 8.90, 0.12, 260, 4.25},  // low over the bay, the port and the basin
    {3560, 2600, 240, 10.00, 0.35, 300, 4.25}, // up over the factories
    {3300, 3300, 220, 10.99, 0.30, 300, 4.25}, // round to the loop
    {2950, 3530, 150, 10.99, 0.12, 260, 4.25}, // into the loop, looking along it
    {2600, 3530, 140, 10.70, 0.12, 260, 0.0},  // the last key starts here
};
// The attract run's last key creeps towards its end and never reaches it:
// a slow drift away from the loop.
constexpr double kAttractLastKey[6] = {-100.0, 0.0, 0.0, 40.0, 0.1, 0.02};
constexpr double kAttractLastKeySeconds = 8.0;
// Each flight and the record that ends it fit in a sequence's 32 records.
static_assert(std::size(kBenchmarkFlight) < 32 && std::size(kAttractFlight) + 1 < 32);
constexpr double kBenchmarkLastKeySeconds = 5.0;

void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    // Little-endian, as the program reads it.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The unit length that makes a key last `seconds` when the run's speed is
// v(p) = a + c p: progress grows by v / U per ms, so the key lasts
// U ln((a + c) / a) / c ms (U / a when c is 0).
double UnitLengthFor(KeyTrackRun run, int nextKey, double seconds)
{
    const double a = KeyTrackSpeed(run, nextKey, 0.0f);
    const double c = KeyTrackSpeed(run, nextKey, 1.0f) - a;
    const double ms = seconds * 1000.0;
    if (std::fabs(c) < 1e-9)
        return ms * a;
    return ms * c / std::log((a + c) / a);
}

// Writes a flight into `sequence`: the first point is the start, key k
// moves from point k to point k + 1, the last key by `lastKey`; the record
// after the last key ends the sequence.
void PutFlight(std::vector<uint8_t>& track, size_t sequence, KeyTrackRun run, const std::vector<FlightPoint>& points,
               const double* lastKey, double lastKeySeconds)
{
    const size_t first = sequence * kSequenceSize;
    for (int i = 0; i < 6; ++i)
        PutFloat(track, first + 4 * i, static_cast<float>(points[0].Pose[i]));
    const int keys = static_cast<int>(points.size());
    for (int k = 0; k < keys; ++k) {
        const size_t record = first + static_cast<size_t>(k) * kRecordSize;
        const bool last = k + 1 == keys;
        for (int i = 0; i < 6; ++i) {
            const double increment = last ? lastKey[i] : points[k + 1].Pose[i] - points[k].Pose[i];
            PutFloat(track, record + kIncrementOffset + 4 * i, static_cast<float>(increment));
        }
        // While key k flies the next key is k + 1; the last key keeps itself
        // as the next one.
        const int nextKey = last ? k : k + 1;
        const double seconds = last ? lastKeySeconds : points[k].Seconds;
        PutFloat(track, record + kUnitLengthOffset, static_cast<float>(UnitLengthFor(run, nextKey, seconds)));
        // A used key's record starts with a number that is not 0.0 (record 0
        // holds the start there): the point the key starts from.
        if (k > 0)
            PutFloat(track, record, static_cast<float>(points[k].Pose[0]));
    }
}

std::vector<uint8_t> BuildKeyTrack()
{
    std::vector<uint8_t> track(kKeyTrackSize, 0);
    for (size_t s = 0; s < kSequenceCount; ++s) {
        const size_t record = s * kSequenceSize;
        const float pose[6] = {kStillStart.TargetX, kStillStart.TargetY, kStillStart.TargetHeight,
                               kStillStart.Distance, kStillStart.Yaw, kStillStart.Pitch};
        for (size_t i = 0; i < 6; ++i)
            PutFloat(track, record + 4 * i, pose[i]);
        // The key's increments stay 0; its unit length must be positive.
        PutFloat(track, record + kUnitLengthOffset, 1.0f);
    }

    std::vector<FlightPoint> benchmark;
    for (const EyePoint& e : kBenchmarkFlight)
        benchmark.push_back(FromEye(e));
    const FlightPoint& end = benchmark.back();
    const FlightPoint& before = benchmark[benchmark.size() - 2];
    double drift[6];
    for (int i = 0; i < 6; ++i)
        drift[i] = end.Pose[i] - before.Pose[i];
    benchmark.pop_back();
    PutFlight(track, kKeyTrackSequenceBenchmark, KeyTrackRun::Benchmark, benchmark, drift, kBenchmarkLastKeySeconds);

    std::vector<FlightPoint> attract = {kAttractStart};
    for (const EyePoint& e : kAttractFlight)
        attract.push_back(FromEye(e));
    PutFlight(track, kKeyTrackSequenceAttract, KeyTrackRun::Attract, attract, kAttractLastKey,
              kAttractLastKeySeconds);

    // The helicopter's loop: an ellipse over the railway loop and the
    // towers beside it, rising and falling a little as it goes round.
    const size_t first = kHelicopterSequence * kSequenceSize;
    for (size_t k = 0; k < kHelicopterWaypoints; ++k) {
        const double a = 2.0 * 3.141592653589793 * static_cast<double>(k) / kHelicopterWaypoints;
        const size_t record = first + k * kRecordSize;
        PutFloat(track, record + 0, static_cast<float>(kHelicopterCentreX + kHelicopterRadiusX * std::cos(a)));
        PutFloat(track, record + 4, static_cast<float>(kHelicopterCentreY + kHelicopterRadiusY * std::sin(a)));
        PutFloat(track, record + 8, static_cast<float>(kHelicopterHeight + 30.0 * std::sin(3.0 * a)));
        PutFloat(track, record + kUnitLengthOffset, 1.0f);
    }
    return track;
}

bool GenerateKeyTrack()
{
    const std::vector<uint8_t> track = BuildKeyTrack();
    const bool ok = WriteFileReplacing(kKeyTrackFile, [&track](FILE* file) {
        const uint8_t headerWord[4] = {0, 0, 0, 0};
        return std::fwrite(headerWord, 1, sizeof(headerWord), file) == sizeof(headerWord) &&
               std::fwrite(track.data(), 1, track.size(), file) == track.size();
    });
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", kKeyTrackFile);
    return ok;
}

} // namespace

DOVRIN_DATAGEN_STEP(220, "camera key track", GenerateKeyTrack);
