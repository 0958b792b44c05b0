/*
 * Adds up the registered buffers in a 32-bit accumulator and writes the clipped result as 16-bit
 * stereo. CreateBuffer registers each new buffer by plain pointer, without owning it, so a buffer
 * has to be removed before it is destroyed.
 */
#include "platform/PlatAudioMixer.h"

#include "platform/PlatAudioBuffer.h"

#include <algorithm>

std::shared_ptr<PlatAudioMixer> PlatAudioMixer::Create()
{
    // The constructor is private, which std::make_shared cannot reach. CreateBuffer's
    // shared_from_this needs this shared ownership.
    return std::shared_ptr<PlatAudioMixer>(new PlatAudioMixer());
}

PlatAudioResult PlatAudioMixer::CreateBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                             std::unique_ptr<IPlatSoundBuffer>* buffer)
{
    if (!buffer)
        return PlatAudioResult::InvalidParam;
    buffer->reset();
    // The size must be whole frames: with a BlockAlign of 4, 4096 bytes pass and 4098 are refused.
    if ((flags & kPlatBufferPrimary) || !PlatIsMixFormat(format) || bytes == 0 || bytes % format.BlockAlign != 0)
        return PlatAudioResult::InvalidParam;
    auto made = std::make_unique<PlatAudioBuffer>(flags, bytes, shared_from_this());
    // Registered only once fully constructed, since the mixing thread may use it immediately.
    Add(made.get());
    *buffer = std::move(made);
    return PlatAudioResult::Ok;
}

void PlatAudioMixer::Add(PlatAudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Buffers.push_back(buffer);
}

void PlatAudioMixer::Remove(PlatAudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Buffers.erase(std::remove(m_Buffers.begin(), m_Buffers.end(), buffer), m_Buffers.end());
}

size_t PlatAudioMixer::GetBufferCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Buffers.size();
}

void PlatAudioMixer::Mix(int16_t* output, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const size_t samples = static_cast<size_t>(frames) * 2;
    if (m_Accumulator.size() < samples)
        m_Accumulator.resize(samples);
    std::fill(m_Accumulator.begin(), m_Accumulator.begin() + samples, 0);
    // The lock is held and is not recursive: MixInto must not call Add, Remove or GetBufferCount.
    for (PlatAudioBuffer* buffer : m_Buffers)
        buffer->MixInto(m_Accumulator.data(), frames);
    // Clipping waits for the full sum: 30000 + 10000 - 15000 gives 25000, where clipping after
    // each buffer would give 17767.
    for (size_t i = 0; i < samples; ++i)
        output[i] = static_cast<int16_t>(std::clamp(m_Accumulator[i], -32768, 32767));
}
