// "Data\Key.dat": the camera key track behind a 4-byte header word. Twelve
// sequences of 32 records of 128 bytes; record 0 of a sequence holds the
// start pose (target x, target y, target height, distance, yaw, pitch) and
// the first key (six increments and its unit length), and a record whose
// first float is 0.0 ends the sequence. This track is a still one: every
// sequence starts over the middle of the map and its one key moves nothing.
#include "DataGenStep.h"

#include "app/DataFiles.h"
#include "app/KeyTrack.h"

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
