#pragma once
#include "platform/PlatAudio.h"

// How a listener setting takes effect: at once, or at the next commit.
constexpr uint32_t kPlatApplyImmediate = 0;
constexpr uint32_t kPlatApplyDeferred = 1;

struct PlatVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

// The listener of positioned sound: position, velocity, orientation and the
// rolloff factor. The engine positions no sound (music is played flat), so
// the settings are only kept; they have no audible effect. Deferred settings
// wait for CommitDeferredSettings; the getters report the settings in effect.
class PlatAudioListener {
public:
    static constexpr float kMinRolloffFactor = 0.0f;
    static constexpr float kMaxRolloffFactor = 10.0f;

    PlatAudioResult SetPosition(float x, float y, float z, uint32_t apply);
    PlatAudioResult SetVelocity(float x, float y, float z, uint32_t apply);
    PlatAudioResult SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY, float topZ,
                                   uint32_t apply);
    // kMinRolloffFactor to kMaxRolloffFactor.
    PlatAudioResult SetRolloffFactor(float factor, uint32_t apply);
    PlatAudioResult GetRolloffFactor(float* factor) const;
    PlatAudioResult CommitDeferredSettings();

    struct Settings {
        PlatVector3 Position;
        PlatVector3 Velocity;
        PlatVector3 Front{0.0f, 0.0f, 1.0f};
        PlatVector3 Top{0.0f, 1.0f, 0.0f};
        float RolloffFactor = 1.0f;
    };
    const Settings& GetSettings() const { return m_Current; }
    const Settings& GetDeferredSettings() const { return m_Deferred; }

private:
    Settings m_Current;
    Settings m_Deferred;
};
