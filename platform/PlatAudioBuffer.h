#pragma once
#include "platform/PlatAudio.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class PlatAudioMixer;

// A streaming buffer mixed in software: a ring of 16-bit stereo frames in the
// mix format, a play cursor, a playing/looping state and a volume.
//
// Writers never touch the ring itself: Lock hands out a private copy of the
// range and Unlock copies it back under the buffer's lock, so the mixing
// thread and a writer never share bytes.
class PlatAudioBuffer final : public IPlatSoundBuffer {
public:
    // A buffer of `bytes` bytes (a whole number of frames) in the mix format.
    // Made by a mixer (which then plays it) or on its own (played only by
    // explicit MixInto calls).
    PlatAudioBuffer(uint32_t flags, uint32_t bytes, std::shared_ptr<PlatAudioMixer> mixer = nullptr);
    ~PlatAudioBuffer() override;
    PlatAudioBuffer(const PlatAudioBuffer&) = delete;
    PlatAudioBuffer& operator=(const PlatAudioBuffer&) = delete;

    PlatAudioResult Play(uint32_t flags) override;
    PlatAudioResult Stop() override;
    PlatAudioResult GetStatus(uint32_t* status) override;
    // The ring lives in our own memory and is never taken away: nothing to
    // restore.
    PlatAudioResult Restore() override;
    PlatAudioResult Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                         uint32_t* bytes2) override;
    PlatAudioResult Unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2) override;
    PlatAudioResult SetCurrentPosition(uint32_t offset) override;
    // The play cursor is the next byte the mixer takes; the write cursor is
    // the same (the mixer takes whole blocks as the device asks for them).
    PlatAudioResult GetCurrentPosition(uint32_t* play, uint32_t* write) override;
    PlatAudioResult SetVolume(int32_t volume) override;
    PlatAudioResult GetVolume(int32_t* volume) override;

    uint32_t GetSize() const { return static_cast<uint32_t>(m_Ring.size()); }

    // Adds the next `frames` frames from the play cursor, scaled by the
    // volume, to `accumulator` (interleaved left/right) and moves the cursor
    // on. A buffer that plays once stops at its end (cursor back to 0).
    void MixInto(int32_t* accumulator, uint32_t frames);

private:
    const uint32_t m_Flags;
    std::shared_ptr<PlatAudioMixer> m_Mixer;

    std::mutex m_Lock; // guards everything below but the volume
    std::vector<uint8_t> m_Ring;
    uint32_t m_PlayCursor = 0;
    bool m_Playing = false;
    bool m_Looping = false;
    std::vector<uint8_t> m_Staging;
    bool m_Locked = false;
    uint32_t m_LockOffset = 0;
    uint32_t m_LockBytes = 0;

    std::atomic<int32_t> m_Volume{kPlatVolumeMax};
    std::atomic<int32_t> m_GainQ16{65536}; // linear gain in 1/65,536
};
