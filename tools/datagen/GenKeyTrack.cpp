// "Data\Key.dat": the camera key track behind a 4-byte header word. Twelve
// sequences of 32 records of 128 bytes; record 0 of a sequence holds the
// start pose (target x, target y, target height, distance, yaw, pitch) and
// the first key (six increments and its unit length), and a record whose
// first float is 0.0 ends the sequence. The camera sequences are still ones:
// each starts over the middle of the map and its one key moves nothing.
// Records 0..39 from sequence 9 on (sequences 9 and 10) are the helicopter's
// waypoints in the benchmark: the first three floats of each record are a
// point (map x, map y, height) of a loop around the elevated railway.
#include "DataGenStep.h"

#include "app/DataFiles.h"
#include "app/KeyTrack.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kSequenceCount = 12;
constexpr size_t kSequenceSize = 4096;
constexpr size_t kRecordSize = 128;
static_assert(kSequenceCount * kSequenceSize == kKeyTrackSize);

struct StartPose {
    float TargetX, TargetY, TargetHeight, Distance, Yaw, Pitch;
};
constexpr StartPose kStart = {2560.0f, 2560.0f, 40.0f, 400.0f, 0.0f, 0.7853982f};
constexpr size_t kUnitLengthOffset = 48;

constexpr size_t kHelicopterSequence = 9;
constexpr size_t kHelicopterWaypoints = 40;
constexpr double kHelicopterCentreX = 2440.0;
constexpr double kHelicopterCentreY = 3500.0;
constexpr double kHelicopterRadiusX = 640.0;
constexpr double kHelicopterRadiusY = 420.0;
constexpr double kHelicopterHeight = 190.0;

void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    // Little-endian, as the program reads it.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

bool GenerateKeyTrack()
{
    std::vector<uint8_t> track(kKeyTrackSize, 0);
    for (size_t s = 0; s < kSequenceCount; ++s) {
        const size_t record = s * kSequenceSize;
        const float pose[6] = {kStart.TargetX, kStart.TargetY, kStart.TargetHeight,
                               kStart.Distance, kStart.Yaw, kStart.Pitch};
        for (size_t i = 0; i < 6; ++i)
            PutFloat(track, record + 4 * i, pose[i]);
        // The key's increments stay 0; its unit length must be positive.
        PutFloat(track, record + kUnitLengthOffset, 1.0f);
    }
    static_assert(kRecordSize * 32 == kSequenceSize);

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
