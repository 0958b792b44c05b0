#pragma once
#include "platform/PlatAudio.h"
#include "platform/PlatAudioPrimary.h"

#include <memory>

// An output device: its primary buffer and the streaming buffers it plays.
class IPlatAudioDevice {
public:
    virtual ~IPlatAudioDevice() = default;

    // `flags` must hold kPlatBufferPrimary.
    virtual PlatAudioResult CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PlatAudioPrimary>* primary) = 0;
    // A streaming buffer of `bytes` bytes in `format` (only the mix format is
    // played). The buffer must be dropped before the device.
    virtual PlatAudioResult CreateStreamBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                               std::unique_ptr<IPlatSoundBuffer>* buffer) = 0;
};

// Opens the default output device of the audio library, mixing in
// kPlatMixFormat (the library converts to what the hardware takes). Returns
// NoDriver when no audio driver starts or no output device can be opened:
// the program then runs silent.
PlatAudioResult PlatOpenAudioDevice(std::unique_ptr<IPlatAudioDevice>* device);
