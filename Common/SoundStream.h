#pragma once
#include "platform/PlatAudioDevice.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CWaveFile;

// One channel of music: a looping streaming buffer of two seconds, played as
// two halves of one second each, refilled one half ahead of the play cursor
// from a CWaveFile by a thread of its own, with a fade-in, a fade-out and a
// volume.
//
// The channel's lock guards its state, source, loop flag, fade mode, fade
// gain, last half, stop-pending and start-requested flags: Play, Start, the
// fade-out request, Prefill and Service run under it. The volume and the
// muted flag are written by the main thread without it; ApplyVolume reads
// them on either thread.
class CSoundStream {
public:
    enum : int32_t {
        kStateStopped = 0,
        kStatePlaying = 1,
        kStatePreparing = 2, // a prefill is pending
        kStateReady = 3,     // prefilled, waiting for Start
    };
    enum : int32_t {
        kFadeNone = 0,
        kFadeIn = 1,
        kFadeOut = 2,
    };
    static constexpr uint32_t kHalfBytes = 176400;
    static constexpr uint32_t kBufferBytes = 2 * kHalfBytes;
    static constexpr uint32_t kServiceIntervalMs = 50;
    static constexpr uint8_t kNoHalf = 0xFF;

    CSoundStream() = default;
    // Ends the stream (its thread is joined).
    virtual ~CSoundStream();
    CSoundStream(const CSoundStream&) = delete;
    CSoundStream& operator=(const CSoundStream&) = delete;

    // Makes the buffer on the device of CDirectSound with `flags` (the
    // placement and volume flags; the streaming flags are added) and starts
    // the channel's thread. Returns 1 when both exist, else 0.
    int Create(uint32_t flags);
    // The two halves of Create: the buffer on a given device, and the thread.
    // Tests make only the buffer and run Prefill and Service themselves.
    int CreateBuffer(IPlatAudioDevice* device, uint32_t flags);
    int StartThread();

    // Prepares a source; the buffer starts only after Start. While a prefill
    // is still pending only the loop flag changes.
    void Play(CWaveFile* source, int loop);
    // Starts a preparing or ready stream with a fade-in.
    void Start();
    // The current music fades out and the buffer stops when it is silent.
    void RequestFadeOut();
    // Sets the buffer's volume from the volume, the fade gain and the muted
    // flag (after any of them changed).
    void ApplyVolume();
    // Stops the buffer, ends the thread (waiting for it) and drops the buffer.
    void End();

    // 0.0 to 1.0 (the music volume setting / 100).
    void SetVolume(float volume) { m_Volume.store(volume, std::memory_order_relaxed); }
    float GetVolume() const { return m_Volume.load(std::memory_order_relaxed); }
    void SetMuted(int muted) { m_Muted.store(muted, std::memory_order_relaxed); }
    int GetMuted() const { return m_Muted.load(std::memory_order_relaxed); }

    // The work of the channel's thread: the prefill after a Play, and the
    // service at each 50 ms time-out. Fill writes one half from the source
    // and returns the bytes written from it (silence after the data
    // included), 0 when no data was left.
    void Prefill();
    void Service();
    uint32_t Fill(int half);

    // A consistent copy of the playback fields.
    struct Snapshot {
        int32_t State;
        int32_t FadeMode;
        float FadeGain;
        int32_t StartRequested;
        int32_t Loop;
        int32_t StopPending;
        uint8_t LastHalf;
        CWaveFile* Source;
    };
    Snapshot GetSnapshot();
    bool HasThread() const { return m_Thread.joinable(); }
    IPlatSoundBuffer* GetBuffer() const { return m_Buffer.get(); }

private:
    enum class Wake { Quit, Prefill, TimeOut };
    void ThreadMain();
    Wake WaitForWork();
    void Signal(bool quit);
    void FillLooping(uint8_t* region, uint32_t bytes, uint8_t silence);

    std::mutex m_Lock; // the channel's lock
    CWaveFile* m_Source = nullptr;
    std::unique_ptr<IPlatSoundBuffer> m_Buffer;
    int32_t m_State = kStateStopped;
    int32_t m_FadeMode = kFadeNone;
    int32_t m_StartRequested = 0;
    int32_t m_Loop = 0;
    uint8_t m_LastHalf = 0;
    int32_t m_StopPending = 0;
    std::atomic<float> m_Volume{1.0f};
    std::atomic<float> m_FadeGain{1.0f}; // written under the lock, read by ApplyVolume on either thread
    std::atomic<int32_t> m_Muted{0};

    // The thread's two auto-reset events.
    std::mutex m_SignalLock;
    std::condition_variable m_SignalChanged;
    bool m_QuitSignalled = false;
    bool m_PrefillSignalled = false;
    std::thread m_Thread;
};
