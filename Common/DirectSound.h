#pragma once
#include "platform/PlatAudioDevice.h"

#include <memory>

// The sound device and its primary buffer, one for the program. Every
// operation that needs it reaches it through GetInstance, so it exists even
// when Init never ran (then without a device).
class CDirectSound {
public:
    static CDirectSound& GetInstance();

    CDirectSound() = default;
    virtual ~CDirectSound() = default;
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // Opens the default output and sets up the primary buffer in the mix
    // format (PCM, 44,100 Hz, 2 channels, 16 bits). Returns 1 when the device
    // and the primary buffer are in place, else 0. When no audio driver or
    // output device can be had the no-sound flag is set and the program runs
    // silent.
    int Init();
    // The same on a device opened elsewhere (tests pass their own).
    int Init(std::unique_ptr<IPlatAudioDevice> device);

    // Drops the primary buffer, then the device (after the sound manager's
    // shutdown, which drops the streaming buffers).
    void Release();

    IPlatAudioDevice* GetDevice() const { return m_Device.get(); }
    PlatAudioPrimary* GetPrimaryBuffer() const { return m_PrimaryBuffer.get(); }
    bool IsNoSound() const { return m_NoSound != 0; }
    void SetNoSound(bool noSound) { m_NoSound = noSound ? 1 : 0; }

private:
    std::unique_ptr<IPlatAudioDevice> m_Device;
    std::unique_ptr<PlatAudioPrimary> m_PrimaryBuffer;
    uint8_t m_NoSound = 0;
};
