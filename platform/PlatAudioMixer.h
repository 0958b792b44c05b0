#pragma once
#include "platform/PlatAudio.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class PlatAudioBuffer;

// Sums the playing streaming buffers into the device's output. The device
// calls Mix on its own thread; buffers are made and dropped on others.
class PlatAudioMixer : public std::enable_shared_from_this<PlatAudioMixer> {
public:
    static std::shared_ptr<PlatAudioMixer> Create();

    // Makes a streaming buffer in the mix format that this mixer plays.
    PlatAudioResult CreateBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                 std::unique_ptr<IPlatSoundBuffer>* buffer);

    // Writes `frames` interleaved stereo frames: the sum of every playing
    // buffer, clipped to 16 bits; silence when nothing plays.
    void Mix(int16_t* output, uint32_t frames);

    size_t GetBufferCount();

private:
    friend class PlatAudioBuffer;
    PlatAudioMixer() = default;
    void Add(PlatAudioBuffer* buffer);
    void Remove(PlatAudioBuffer* buffer);

    std::mutex m_Lock; // guards the list; held while mixing, so a removed buffer is never touched again
    std::vector<PlatAudioBuffer*> m_Buffers;
    std::vector<int32_t> m_Accumulator;
};
