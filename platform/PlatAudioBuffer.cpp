/*
 * Keeps a ring of sample bytes that writers fill through Lock and Unlock and that MixInto adds to
 * a running sum. Lock copies the range into a staging block, the writer changes that copy, and
 * Unlock puts it back into the ring, so m_Lock is held only for the copying and not while the
 * writer works. Play, Stop and SetCurrentPosition change the state that MixInto reads under the
 * same mutex. The volume goes by a separate path, through atomics, and needs no mutex.
 */
#include "platform/PlatAudioBuffer.h"

#include "platform/PlatAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr uint32_t kFrameBytes = 4; // 16-bit stereo
}

bool PlatIsMixFormat(const PlatWaveFormat& format)
{
    return format.FormatTag == kPlatMixFormat.FormatTag && format.Channels == kPlatMixFormat.Channels &&
           format.SamplesPerSec == kPlatMixFormat.SamplesPerSec && format.BlockAlign == kPlatMixFormat.BlockAlign &&
           format.BitsPerSample == kPlatMixFormat.BitsPerSample;
}

float PlatVolumeToGain(int32_t volume)
{
    // The minimum must be true silence; the formula would give 10^-5 there instead of 0. In
    // between, -2000 gives 0.1.
    if (volume <= kPlatVolumeMin)
        return 0.0f;
    if (volume >= kPlatVolumeMax)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(volume) / 2000.0));
}

// The shared pointer keeps the mixer alive as long as the buffer. The ring starts zeroed, which is
// silence for signed samples.
PlatAudioBuffer::PlatAudioBuffer(uint32_t flags, uint32_t bytes, std::shared_ptr<PlatAudioMixer> mixer)
    : m_Flags(flags), m_Mixer(std::move(mixer)), m_Ring(bytes, 0)
{
}

PlatAudioBuffer::~PlatAudioBuffer()
{
    // Done in the destructor body, while the ring and the mutex still exist, because members are
    // destroyed only afterwards.
    if (m_Mixer)
        m_Mixer->Remove(this);
}

PlatAudioResult PlatAudioBuffer::Play(uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The cursor is left alone, so playing resumes where Stop left it. On a buffer already
    // playing, this only updates the looping choice.
    m_Playing = true;
    m_Looping = (flags & kPlatPlayLooping) != 0;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Playing = false;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::GetStatus(uint32_t* status)
{
    if (!status)
        return PlatAudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    *status = 0;
    if (m_Playing) {
        *status |= kPlatBufferStatusPlaying;
        // Looping is reported only while playing, although m_Looping keeps its value after a stop.
        if (m_Looping)
            *status |= kPlatBufferStatusLooping;
    }
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::Restore()
{
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                                      void** region2, uint32_t* bytes2)
{
    if (!region1 || !bytes1)
        return PlatAudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    const uint32_t size = static_cast<uint32_t>(m_Ring.size());
    if (offset >= size || bytes == 0 || bytes > size)
        return PlatAudioResult::InvalidParam;
    // A range past the end continues at the ring's start: with a ring of 16, offset 12 and 8 bytes
    // give regions of 4 and 4.
    const uint32_t first = std::min(bytes, size - offset);
    const uint32_t second = bytes - first;
    // A wrapped range needs somewhere to report its second part. This is checked before any state
    // changes, so a refused call leaves nothing locked.
    if (second != 0 && (!region2 || !bytes2))
        return PlatAudioResult::InvalidParam;
    // Only one lock at a time: resizing the staging block for a second could move the memory the
    // first writer still holds.
    if (m_Locked)
        return PlatAudioResult::InvalidCall;

    // Filled with the present ring contents, so bytes the writer leaves alone go back unchanged.
    // Both regions lie end to end in this one block.
    m_Staging.resize(bytes);
    std::memcpy(m_Staging.data(), m_Ring.data() + offset, first);
    if (second != 0)
        std::memcpy(m_Staging.data() + first, m_Ring.data(), second);
    m_Locked = true;
    m_LockOffset = offset;
    m_LockBytes = bytes;

    *region1 = m_Staging.data();
    *bytes1 = first;
    if (region2)
        *region2 = second != 0 ? m_Staging.data() + first : nullptr;
    if (bytes2)
        *bytes2 = second;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::Unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The first region's pointer identifies the lock, so it must be the one Lock returned.
    if (!m_Locked || region1 != m_Staging.data())
        return PlatAudioResult::InvalidCall;
    const uint32_t size = static_cast<uint32_t>(m_Ring.size());
    const uint32_t first = std::min(m_LockBytes, size - m_LockOffset);
    const uint32_t second = m_LockBytes - first;
    // Counts may be smaller than what was locked, but not larger. A refusal here leaves the lock
    // held, so the writer can call again with correct values.
    if (bytes1 > first || (bytes2 != 0 && (region2 != m_Staging.data() + first || bytes2 > second)))
        return PlatAudioResult::InvalidParam;
    // Only the bytes the writer says it wrote go back.
    std::memcpy(m_Ring.data() + m_LockOffset, m_Staging.data(), bytes1);
    if (bytes2 != 0)
        std::memcpy(m_Ring.data(), m_Staging.data() + first, bytes2);
    m_Locked = false;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::SetCurrentPosition(uint32_t offset)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (offset >= m_Ring.size())
        return PlatAudioResult::InvalidParam;
    // Rounded down to a whole frame, 10 to 8, so the mixer never starts in the middle of a sample
    // or with left and right swapped.
    m_PlayCursor = offset - offset % kFrameBytes;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (play)
        *play = m_PlayCursor;
    if (write)
        *write = m_PlayCursor;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::SetVolume(int32_t volume)
{
    if (!(m_Flags & kPlatBufferCtrlVolume))
        return PlatAudioResult::ControlUnavailable;
    if (volume < kPlatVolumeMin || volume > kPlatVolumeMax)
        return PlatAudioResult::InvalidParam;
    m_Volume.store(volume, std::memory_order_relaxed);
    const float gain = PlatVolumeToGain(volume);
    // Fixed point, with 65,536 as full level: -2000 gives 0.1 * 65,536, rounded to 6,554.
    m_GainQ16.store(static_cast<int32_t>(std::lround(gain * 65536.0f)), std::memory_order_relaxed);
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioBuffer::GetVolume(int32_t* volume)
{
    if (!(m_Flags & kPlatBufferCtrlVolume))
        return PlatAudioResult::ControlUnavailable;
    if (!volume)
        return PlatAudioResult::InvalidParam;
    *volume = m_Volume.load(std::memory_order_relaxed);
    return PlatAudioResult::Ok;
}

void PlatAudioBuffer::MixInto(int32_t* accumulator, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const uint32_t size = static_cast<uint32_t>(m_Ring.size());
    // Read once, so one call uses one gain throughout; a volume change is heard from the next
    // call.
    const int64_t gain = m_GainQ16.load(std::memory_order_relaxed);
    uint32_t done = 0;
    // The size test matters for an empty looping buffer, which would otherwise go round for ever
    // without mixing a frame.
    while (m_Playing && done < frames && size != 0) {
        // Stops at the ring's end or the end of the request, whichever comes first, so the inner
        // loop needs no wrap check.
        const uint32_t run = std::min((size - m_PlayCursor) / kFrameBytes, frames - done);
        const uint8_t* source = m_Ring.data() + m_PlayCursor;
        int32_t* target = accumulator + done * 2;
        // A silent buffer skips the sums, but its cursor still moves on, so it keeps its place in
        // time.
        if (gain != 0) {
            for (uint32_t i = 0; i < run * 2; ++i) {
                // Samples are little-endian, as in the wave files.
                const int16_t sample = static_cast<int16_t>(source[i * 2] | (source[i * 2 + 1] << 8));
                // Added, not stored, so several buffers can share the accumulator. Its 32 bits
                // leave room for sums beyond 16 bits, and nothing is clamped here.
                target[i] += static_cast<int32_t>((sample * gain) >> 16);
            }
        }
        m_PlayCursor += run * kFrameBytes;
        done += run;
        if (m_PlayCursor >= size) {
            m_PlayCursor = 0;
            // Playing once ends the outer loop here; the remaining frames of the accumulator stay
            // as they were.
            if (!m_Looping)
                m_Playing = false;
        }
    }
}
