/*
 * Holds the music player and the listener behind one lock and turns the program's music calls into
 * channel operations. Music calls do nothing until Init has stored a player. PlayBgm and
 * RequestBgmStop only prepare a change of track; UpdateListener carries it out, applies the music
 * options and commits the listener's deferred settings.
 */
#include "Common/SoundManager.h"

#include "Common/DirectSound.h"
#include "Common/SoundTables.h"
#include "core/AppError.h"
#include "core/GameOptions.h"
#include "settings/AppProfile.h"

#include <cmath>

namespace {

constexpr int32_t kErrorMusicPlayer = 16;
constexpr float kListenerRolloff = 2.0f;
constexpr float kListenerScale = 50.0f; // world units to the listener's units

bool NoSound()
{
    return CDirectSound::GetInstance().IsNoSound();
}

// Music plays only while options 91 and 92 are both on.
bool MusicOptionsOn()
{
    return GetOptionFlag(kOptionSound) != 0 && GetOptionFlag(kOptionMusic) != 0;
}

PlatVector3 Normalized(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero vector has no direction; returning it as it is avoids a division by zero.
    if (length == 0.0f)
        return PlatVector3{0.0f, 0.0f, 0.0f};
    return PlatVector3{x / length, y / length, z / length};
}

} // namespace

CSoundManager::~CSoundManager()
{
    // At exit the device object may already be gone: end the channels'
    // threads without asking it.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Listener.Release();
    if (m_Player)
        m_Player->Stop();
}

int CSoundManager::Init()
{
    // Checked before the player is made, so a silent run never builds one.
    if (NoSound())
        return 1;
    return Init(std::make_unique<CBgmPlayer>());
}

int CSoundManager::Init(std::unique_ptr<CBgmPlayer> player)
{
    if (NoSound())
        return 1;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Player = std::move(player);
    if (!m_Player || !m_Player->OpenTracks()) {
        *GetAppErrorCode() = kErrorMusicPlayer;
        return 0;
    }

    // The setting is a whole percentage, scaled in single precision: 73 gives
    // 0.72999996 and a volume of -1,350.
    const float volume = static_cast<float>(GetAppProfile().Bgm) * 0.01f;
    for (int c = 0; c < CBgmPlayer::kChannelCount; ++c) {
        m_Player->GetChannel(c).SetVolume(volume);
        m_Player->GetChannel(c).ApplyVolume();
    }
    for (int c = 0; c < CBgmPlayer::kChannelCount; ++c) {
        m_Player->GetChannel(c).SetMuted(0);
        m_Player->GetChannel(c).ApplyVolume();
    }

    // A failure here leaves the player stored, with its tracks open and its volume set.
    if (!m_Listener.Create())
        return 0;
    m_Listener.SetRolloffFactor(kListenerRolloff);
    // Deferred: they take effect at the first commit of UpdateListener.
    PlatAudioListener* listener = m_Listener.Get();
    listener->SetPosition(0.0f, 0.0f, 0.0f, kPlatApplyDeferred);
    m_Listener.SetOrientation(PlatVector3{0.0f, 0.0f, 1.0f}, PlatVector3{0.0f, 1.0f, 0.0f});
    listener->SetVelocity(0.0f, 0.0f, 0.0f, kPlatApplyDeferred);
    return 1;
}

void CSoundManager::UpdateListener(const SoundListenerView& view)
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    // A mute from SetMute takes priority: the options are looked at only while m_Muted is 0.
    if (m_Player) {
        // Turning either music option off silences the music from the next
        // frame.
        if (m_Muted == 0)
            m_Player->SetMuted(MusicOptionsOn() ? 0 : 1);
        if (m_Player->GetStopRequest())
            m_Player->StartPending();
    }

    // Without Follow nothing is committed, so the deferred settings from Init keep waiting too.
    PlatAudioListener* listener = m_Listener.Get();
    if (!view.Follow || !listener)
        return;
    // The factor 20 cancels out in the normalization. Yaw 0 gives (0, 0, 1), the front that Init
    // sets.
    PlatVector3 front = Normalized(20.0f * std::sin(view.ViewYaw), 0.0f, 20.0f * std::cos(view.ViewYaw));
    front.Y = 0.0f;
    // Pitch 0 gives (0, 1, 0), again the same as in Init.
    PlatVector3 top = Normalized(0.0f, 20.0f * std::cos(view.ViewPitch), 20.0f * std::sin(view.ViewPitch));
    top.X = 0.0f;
    m_Listener.SetOrientation(front, top);
    listener->SetPosition(view.EyeX / kListenerScale, view.EyeY / kListenerScale, view.EyeZ / kListenerScale,
                          kPlatApplyDeferred);
    // One commit applies orientation and position together, so the listener never has a new
    // direction at an old place.
    listener->CommitDeferredSettings();
}

void CSoundManager::PlayBgm(uint32_t soundId, int loop)
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Player)
        return;
    for (const SoundTableRow& row : g_SoundTable) {
        // Ending at the first row of another kind relies on the music rows standing first in the
        // table.
        if (row.Kind != kSoundKindMusic)
            break;
        if (row.SoundId == soundId)
            m_Player->Play(row.Track, loop);
    }
}

void CSoundManager::FadeOutBgm()
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only the current channel fades; a track already prepared on the idle one is left alone.
    if (m_Player)
        m_Player->GetChannel(m_Player->GetCurrentChannel()).RequestFadeOut();
}

void CSoundManager::RequestBgmStop()
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Player)
        m_Player->SetStopRequest(1);
}

void CSoundManager::SetMute(int mute)
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (mute == m_Muted)
        return;
    if (mute != 0) {
        if (m_Player)
            m_Player->SetMuted(1);
        m_Muted = mute;
        return;
    }
    // With an option off the player stays silent, but m_Muted is still cleared, so UpdateListener
    // can bring the music back once both options are on.
    if (m_Player && MusicOptionsOn())
        m_Player->SetMuted(0);
    m_Muted = 0;
}

void CSoundManager::Shutdown()
{
    if (NoSound())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Listener.Release();
    if (m_Player) {
        m_Player->Stop();
        // Later music calls find no player and return without effect.
        m_Player.reset();
    }
}

CSoundManager& GetSoundManager()
{
    static CSoundManager manager;
    return manager;
}

void PlaySoundEffect()
{
    CDirectSound::GetInstance();
}
