#include "platform/PlatAudioDevice.h"

#include "platform/PlatAudioMixer.h"
#include "platform/PlatDebug.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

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

void TraceAudioFailure(const std::string& why)
{
    const std::string text = "audio: " + why + "; running without sound\n";
    PlatDebugOutput(text.c_str());
}

// True when the sound hardware has a playback device node (/dev/snd/pcmC*p).
// Without one, ALSA cannot play, and opening its default device makes its
// library print errors of its own to standard error.
bool HasSoundCard()
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p')
            return true;
    }
    return false;
}

// Whether SDL's audio driver `name` is worth trying when no driver was
// asked for. The disk and dummy drivers play nothing audible (SDL, too,
// takes them only by name); the ALSA and sndio drivers reach the hardware
// through ALSA and are passed over without a sound card. Sound servers
// (PulseAudio, PipeWire) come first in SDL's order and fail quietly when
// none runs.
bool WorthTrying(const char* name, bool soundCard)
{
    if (std::strcmp(name, "disk") == 0 || std::strcmp(name, "dummy") == 0)
        return false;
    if (std::strcmp(name, "alsa") == 0 || std::strcmp(name, "sndio") == 0)
        return soundCard;
    return true;
}

// Starts SDL's audio with the current driver choice and opens the default
// output; 0 when either fails (SDL's error says why), with the audio
// subsystem stopped again.
SDL_AudioDeviceID OpenDefaultOutput(PlatAudioMixer* mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(kPlatMixFormat.SamplesPerSec);
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(kPlatMixFormat.Channels);
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our format to the hardware's.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id;
}

} // namespace

PlatAudioResult PlatOpenAudioDevice(std::unique_ptr<IPlatAudioDevice>* device)
{
    if (!device)
        return PlatAudioResult::InvalidParam;
    device->reset();
    auto mixer = PlatAudioMixer::Create();
    SDL_AudioDeviceID id = 0;
    std::string why;
    if (SDL_getenv("SDL_AUDIODRIVER")) {
        // The user's choice of driver, as SDL takes it.
        id = OpenDefaultOutput(mixer.get());
        if (id == 0)
            why = SDL_GetError();
    } else {
        // SDL's drivers in SDL's order, up to the first whose default output
        // opens.
        const bool soundCard = HasSoundCard();
        std::string tried;
        for (int i = 0; id == 0 && i < SDL_GetNumAudioDrivers(); ++i) {
            const char* name = SDL_GetAudioDriver(i);
            if (!name || !WorthTrying(name, soundCard))
                continue;
            SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
            id = OpenDefaultOutput(mixer.get());
            if (id == 0) {
                tried += tried.empty() ? "" : ", ";
                tried += name;
            }
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        why = soundCard ? "no output device opens" : "no sound card and no sound server";
        if (!tried.empty())
            why += " (tried " + tried + ")";
    }
    if (id == 0) {
        TraceAudioFailure(why);
        return PlatAudioResult::NoDriver;
    }
    *device = std::make_unique<SdlAudioDevice>(id, std::move(mixer));
    SDL_PauseAudioDevice(id, 0);
    return PlatAudioResult::Ok;
}
