/*
 * Opens the program's sound output and prepares its primary buffer. Init without arguments opens
 * the default device and passes it to the other Init, which takes ownership.
 */
#include "Common/DirectSound.h"

CDirectSound& CDirectSound::GetInstance()
{
    static CDirectSound instance;
    return instance;
}

int CDirectSound::Init()
{
    std::unique_ptr<IPlatAudioDevice> device;
    const PlatAudioResult result = PlatOpenAudioDevice(&device);
    if (!PlatSucceeded(result)) {
        // Other failures return 0 without setting the flag.
        if (result == PlatAudioResult::NoDriver)
            m_NoSound = 1;
        return 0;
    }
    return Init(std::move(device));
}

int CDirectSound::Init(std::unique_ptr<IPlatAudioDevice> device)
{
    m_Device = std::move(device);
    if (!m_Device)
        return 0;
    // The output is not shared with other programs by window focus here, so
    // there is no cooperative level to set.
    std::unique_ptr<PlatAudioPrimary> primary;
    if (!PlatSucceeded(m_Device->CreatePrimaryBuffer(kPlatBufferPrimary | kPlatBufferCtrl3D | kPlatBufferCtrlVolume,
                                                     &primary)))
        return 0;
    m_PrimaryBuffer = std::move(primary);
    // If the format is refused, the result is 0 but the device and buffer stay held until Release.
    return PlatSucceeded(m_PrimaryBuffer->SetFormat(kPlatMixFormat)) ? 1 : 0;
}

void CDirectSound::Release()
{
    // The buffer was made by the device, so it goes first.
    m_PrimaryBuffer.reset();
    m_Device.reset();
}
