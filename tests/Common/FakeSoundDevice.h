/*
 * Replaces the audio device with one that runs in memory, so tests can drive a stream step by step
 * and look at what it did. The device makes buffers over plain byte vectors and keeps pointers to
 * them; the buffers count calls, log volumes and lock offsets, and fail on demand through public
 * fields. ScopedFakeSound installs the device in the CDirectSound singleton and must outlive
 * whatever still uses it.
 */
#pragma once
#include "Common/DirectSound.h"
#include "platform/PlatAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// A streaming buffer whose play cursor moves only when the test says so, and
// which records what the stream asks of it.
class FakeSoundBuffer final : public IPlatSoundBuffer {
public:
    // The ring starts as 0xAA rather than 0, so bytes the stream never wrote cannot pass for
    // silence in IsSilent.
    FakeSoundBuffer(uint32_t flags, uint32_t bytes) : Flags(flags), Ring(bytes, 0xAA) {}

    PlatAudioResult Play(uint32_t flags) override
    {
        Playing = true;
        PlayFlags = flags;
        ++PlayCalls;
        return PlatAudioResult::Ok;
    }
    PlatAudioResult Stop() override
    {
        Playing = false;
        ++StopCalls;
        return PlatAudioResult::Ok;
    }
    PlatAudioResult GetStatus(uint32_t* status) override
    {
        if (FailStatus)
            return PlatAudioResult::Failed;
        *status = (Playing ? kPlatBufferStatusPlaying : 0) | (Lost ? kPlatBufferStatusLost : 0);
        return PlatAudioResult::Ok;
    }
    PlatAudioResult Restore() override
    {
        ++RestoreCalls;
        // With RestoreFailures at 2, the first two calls report BufferLost and leave Lost set; the
        // third succeeds and clears it.
        if (RestoreFailures > 0) {
            --RestoreFailures;
            return PlatAudioResult::BufferLost;
        }
        Lost = false;
        return PlatAudioResult::Ok;
    }
    PlatAudioResult Lock(uint32_t offset, uint32_t bytes, void** r1, uint32_t* n1, void** r2, uint32_t* n2) override
    {
        // A lock may cover the whole ring but no more, so the wrapped part ends at the latest
        // where the first part begins.
        if (FailLock || offset >= Ring.size() || bytes > Ring.size())
            return PlatAudioResult::Failed;
        // A range past the end is split in two: in a ring of 1,000 bytes, 300 bytes at offset 900
        // give 100 bytes there and 200 at the start. Without a wrap the second part is null with
        // length 0.
        const uint32_t first = std::min<uint32_t>(bytes, static_cast<uint32_t>(Ring.size()) - offset);
        *r1 = Ring.data() + offset;
        *n1 = first;
        *r2 = first < bytes ? Ring.data() : nullptr;
        *n2 = bytes - first;
        LockedOffsets.push_back(offset);
        return PlatAudioResult::Ok;
    }
    // Lock hands out pointers into Ring itself, so written data is already in place and there is
    // nothing to copy back.
    PlatAudioResult Unlock(void*, uint32_t, void*, uint32_t) override { return PlatAudioResult::Ok; }
    PlatAudioResult SetCurrentPosition(uint32_t offset) override
    {
        Cursor = offset;
        return PlatAudioResult::Ok;
    }
    PlatAudioResult GetCurrentPosition(uint32_t* play, uint32_t* write) override
    {
        // Either pointer may be null, and both positions report the same Cursor.
        if (play)
            *play = Cursor;
        if (write)
            *write = Cursor;
        return PlatAudioResult::Ok;
    }
    PlatAudioResult SetVolume(int32_t volume) override
    {
        Volumes.push_back(volume);
        return PlatAudioResult::Ok;
    }
    PlatAudioResult GetVolume(int32_t* volume) override
    {
        *volume = Volumes.empty() ? 0 : Volumes.back();
        return PlatAudioResult::Ok;
    }

    int32_t LastVolume() const { return Volumes.empty() ? 0 : Volumes.back(); }
    bool IsSilent(uint32_t offset, uint32_t bytes) const
    {
        for (uint32_t i = 0; i < bytes; ++i)
            if (Ring[offset + i] != 0)
                return false;
        return true;
    }

    uint32_t Flags;
    std::vector<uint8_t> Ring;
    uint32_t Cursor = 0;
    bool Playing = false;
    uint32_t PlayFlags = 0;
    int PlayCalls = 0;
    int StopCalls = 0;
    bool Lost = false;
    int RestoreFailures = 0;
    int RestoreCalls = 0;
    bool FailStatus = false;
    bool FailLock = false;
    std::vector<uint32_t> LockedOffsets;
    std::vector<int32_t> Volumes;
};

// A device that hands out FakeSoundBuffers. `Accept` decides which buffer
// flags it agrees to make.
class FakeSoundDevice final : public IPlatAudioDevice {
public:
    PlatAudioResult CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PlatAudioPrimary>* primary) override
    {
        *primary = std::make_unique<PlatAudioPrimary>(flags, kPlatMixFormat);
        return PlatAudioResult::Ok;
    }
    PlatAudioResult CreateStreamBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                       std::unique_ptr<IPlatSoundBuffer>* buffer) override
    {
        // Recorded before the decision, so the list also holds flags that were turned down.
        RequestedFlags.push_back(flags);
        if (!PlatIsMixFormat(format) || (Accept && !Accept(flags)))
            return PlatAudioResult::Failed;
        auto made = std::make_unique<FakeSoundBuffer>(flags, bytes);
        // The pointer is noted before ownership moves to the caller, and is valid only while the
        // caller keeps the buffer.
        Buffers.push_back(made.get());
        *buffer = std::move(made);
        return PlatAudioResult::Ok;
    }

    // Left empty, it turns no flags down; the format must still be the mix format.
    std::function<bool(uint32_t)> Accept;
    std::vector<uint32_t> RequestedFlags;
    std::vector<FakeSoundBuffer*> Buffers; // in the order made; owned by the streams
};

// Puts a fake device into the program's CDirectSound for one test and takes
// it out again.
class ScopedFakeSound {
public:
    ScopedFakeSound()
    {
        auto device = std::make_unique<FakeSoundDevice>();
        Device = device.get();
        CDirectSound::GetInstance().Init(std::move(device));
    }
    ~ScopedFakeSound()
    {
        CDirectSound::GetInstance().Release();
        // The singleton outlives the test, so a no-sound mode switched on by one test would
        // otherwise carry over into the next.
        CDirectSound::GetInstance().SetNoSound(false);
    }
    ScopedFakeSound(const ScopedFakeSound&) = delete;
    ScopedFakeSound& operator=(const ScopedFakeSound&) = delete;

    FakeSoundDevice* Device;
};
