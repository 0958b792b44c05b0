#include "platform/PlatAudioDevice.h"

#include "platform/PlatAudioMixer.h"
#include "platform/PlatDebug.h"

#include <SDL.h>

#include <string>

namespace {

// The default output of SDL's audio, fed by a mixer from SDL's audio thread.
class SdlAudioDevice final : public IPlatAudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::shared_ptr<PlatAudioMixer> mixer)
        : m_Id(id), m_Mixer(std::move(mixer))
    {
    }
    ~SdlAudioDevice() override
    {
        // Closing waits for the audio thread; the mixer outlives it.
        SDL_CloseAudioDevice(m_Id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    PlatAudioResult CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PlatAudioPrimary>* primary) override
    {
        if (!primary || !(flags & kPlatBufferPrimary))
            return PlatAudioResult::InvalidParam;
        *primary = std::make_unique<PlatAudioPrimary>(flags, kPlatMixFormat);
        return PlatAudioResult::Ok;
    }

    PlatAudioResult CreateStreamBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                       std::unique_ptr<IPlatSoundBuffer>* buffer) override
    {
        return m_Mixer->CreateBuffer(flags, bytes, format, buffer);
    }

    static void SDLCALL Callback(void* userdata, Uint8* stream, int len)
    {
        auto* mixer = static_cast<PlatAudioMixer*>(userdata);
        mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
    }

private:
    SDL_AudioDeviceID m_Id;
    std::shared_ptr<PlatAudioMixer> m_Mixer;
};

void TraceAudioFailure(const char* step)
{
    const std::string text = std::string("audio: ") + step + ": " + SDL_GetError() + "; running without sound\n";
    PlatDebugOutput(text.c_str());
}

} // namespace

PlatAudioResult PlatOpenAudioDevice(std::unique_ptr<IPlatAudioDevice>* device)
{
    if (!device)
        return PlatAudioResult::InvalidParam;
    device->reset();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TraceAudioFailure("no audio driver");
        return PlatAudioResult::NoDriver;
    }
    auto mixer = PlatAudioMixer::Create();
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(kPlatMixFormat.SamplesPerSec);
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(kPlatMixFormat.Channels);
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = mixer.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our format to the hardware's.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        TraceAudioFailure("no output device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return PlatAudioResult::NoDriver;
    }
    *device = std::make_unique<SdlAudioDevice>(id, std::move(mixer));
    SDL_PauseAudioDevice(id, 0);
    return PlatAudioResult::Ok;
}
