#pragma once
#include "platform/PlatAudio.h"
#include "platform/PlatAudioListener.h"

#include <memory>

// The primary buffer: the device's output. It carries the output format and,
// when made with kPlatBufferCtrl3D, the listener of positioned sound.
class PlatAudioPrimary {
public:
    // `mixFormat` is the format the device was opened with.
    PlatAudioPrimary(uint32_t flags, const PlatWaveFormat& mixFormat);

    // The device mixes in the format it was opened with and does not change
    // it: only that format is accepted.
    PlatAudioResult SetFormat(const PlatWaveFormat& format);
    const PlatWaveFormat& GetFormat() const { return m_Format; }
    uint32_t GetFlags() const { return m_Flags; }

    // The listener, or null when the buffer has no 3D control.
    PlatAudioListener* GetListener() { return m_Listener.get(); }

private:
    uint32_t m_Flags;
    PlatWaveFormat m_Format;
    std::unique_ptr<PlatAudioListener> m_Listener;
};
