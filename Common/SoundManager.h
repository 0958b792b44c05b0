#pragma once
#include "Common/BgmPlayer.h"
#include "Common/DirectSound3DListener.h"

#include <cstdint>
#include <memory>
#include <mutex>

// What the listener follows, gathered by the scene in its running state.
struct SoundListenerView {
    // Non-zero when the in-game interface is on, the game clock is not paused
    // and its frame delta is non-zero; otherwise the listener stays put.
    int32_t Follow = 0;
    float ViewYaw = 0.0f;   // the interface's view yaw angle, radians
    float ViewPitch = 0.0f; // the interface's view pitch angle, radians
    float EyeX = 0.0f;      // the scene camera's eye position
    float EyeY = 0.0f;
    float EyeZ = 0.0f;
};

// The program's sound: the listener on the primary buffer and the music
// player. Every operation first looks at CDirectSound: without a sound driver
// it returns at once (Init then succeeds) and the program runs silent.
//
// The usual change of music is FadeOutBgm, PlayBgm (id), RequestBgmStop. The
// operations may be called from the loading thread as well as the main
// thread: they take the manager's lock (never while holding a channel's).
class CSoundManager {
public:
    CSoundManager() = default;
    // Shuts down what is still running.
    virtual ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Makes the music player, opens the tracks, sets the volume from the
    // music setting and places the listener. Returns 1 on success; 0 with
    // error code 16 when the player's channels cannot be made, and 0 without
    // a code when there is no listener.
    int Init();
    // The same with a given player (tests pass one whose channels they drive).
    int Init(std::unique_ptr<CBgmPlayer> player);

    // Once a frame in the scene's running state: follows the music options,
    // starts music asked for by RequestBgmStop and moves the listener.
    void UpdateListener(const SoundListenerView& view);
    // Prepares the track of a music sound id (0 to 21) on the idle channel;
    // any other id does nothing.
    void PlayBgm(uint32_t soundId, int loop);
    // The current channel fades out.
    void FadeOutBgm();
    // At the next UpdateListener the previous channel fades out and the one
    // PlayBgm prepared starts with a fade-in.
    void RequestBgmStop();
    // 1 silences the music; 0 lets it play again when options 91 and 92 are
    // both on.
    void SetMute(int mute);
    // Ends the music and drops the listener.
    void Shutdown();

    CBgmPlayer* GetPlayer() const { return m_Player.get(); }
    CDirectSound3DListener& GetListener() { return m_Listener; }
    int32_t GetMuted() const { return m_Muted; }

private:
    std::mutex m_Lock;
    CDirectSound3DListener m_Listener;
    std::unique_ptr<CBgmPlayer> m_Player;
    int32_t m_Muted = 0;
};

// The program's one sound manager, built on first use.
CSoundManager& GetSoundManager();

// The interface's sound-effect entry point. No effect sound exists: it only
// makes sure the sound device object exists.
void PlaySoundEffect();
