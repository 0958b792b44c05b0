#pragma once
#include <cstdint>

// Common types of the sound layer: sample formats, buffer capabilities,
// results and the streaming-buffer interface the engine's music streams use.
// Nothing here includes the audio library; the device behind it is opened by
// PlatOpenAudioDevice (PlatAudioDevice.h).

// The fields of a wave file's format chunk, in file order.
struct PlatWaveFormat {
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
};

constexpr uint16_t kPlatWaveFormatPcm = 1;

// The one format the device mixes and every buffer holds: PCM, 44,100 Hz,
// 2 channels, 16 bits (176,400 bytes a second, 4 bytes a sample frame).
constexpr PlatWaveFormat kPlatMixFormat = {kPlatWaveFormatPcm, 2, 44100, 176400, 4, 16};

// True when the format is exactly the mix format (the average byte rate is
// not looked at: it follows from the others).
bool PlatIsMixFormat(const PlatWaveFormat& format);

// Capabilities asked for when a buffer is made. The values are those the
// engine has always passed; the layer mixes everything in software, so the
// placement flags (software, deferred) are accepted and change nothing.
constexpr uint32_t kPlatBufferPrimary = 0x00000001;
constexpr uint32_t kPlatBufferLocSoftware = 0x00000008;
constexpr uint32_t kPlatBufferCtrl3D = 0x00000010;
constexpr uint32_t kPlatBufferCtrlVolume = 0x00000080;
constexpr uint32_t kPlatBufferCtrlPositionNotify = 0x00000100;
constexpr uint32_t kPlatBufferGlobalFocus = 0x00008000;
constexpr uint32_t kPlatBufferGetCurrentPosition2 = 0x00010000;
constexpr uint32_t kPlatBufferLocDefer = 0x00040000;

// Status bits of a buffer.
constexpr uint32_t kPlatBufferStatusPlaying = 0x1;
constexpr uint32_t kPlatBufferStatusLost = 0x2;
constexpr uint32_t kPlatBufferStatusLooping = 0x4;

// Play flags.
constexpr uint32_t kPlatPlayLooping = 0x1;

// Volumes are in hundredths of a decibel below full level.
constexpr int32_t kPlatVolumeMin = -10000; // silent
constexpr int32_t kPlatVolumeMax = 0;

// The linear gain of a volume: 10^(volume / 2000), 0 at the minimum.
float PlatVolumeToGain(int32_t volume);

enum class PlatAudioResult {
    Ok,
    NoDriver,           // no audio driver or no output device could be opened
    Failed,             // any other failure
    InvalidParam,       // a value out of range
    InvalidCall,        // not allowed in the buffer's present state
    ControlUnavailable, // the buffer was made without the capability
    BufferLost,         // the buffer's memory was taken away; Restore it
};

inline bool PlatSucceeded(PlatAudioResult result) { return result == PlatAudioResult::Ok; }

// A streaming buffer: a ring of sample bytes that the device plays from its
// play cursor, looping or once. Writers lock a range (one region, or two when
// it wraps past the end), fill it and unlock it. Every operation may be called
// from any thread.
class IPlatSoundBuffer {
public:
    virtual ~IPlatSoundBuffer() = default;

    virtual PlatAudioResult Play(uint32_t flags) = 0;
    virtual PlatAudioResult Stop() = 0;
    virtual PlatAudioResult GetStatus(uint32_t* status) = 0;
    virtual PlatAudioResult Restore() = 0;
    virtual PlatAudioResult Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                                 uint32_t* bytes2) = 0;
    virtual PlatAudioResult Unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2) = 0;
    virtual PlatAudioResult SetCurrentPosition(uint32_t offset) = 0;
    // Either pointer may be null.
    virtual PlatAudioResult GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    // kPlatVolumeMin to kPlatVolumeMax; needs kPlatBufferCtrlVolume.
    virtual PlatAudioResult SetVolume(int32_t volume) = 0;
    virtual PlatAudioResult GetVolume(int32_t* volume) = 0;
};
