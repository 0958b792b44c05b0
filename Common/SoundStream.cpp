/*
 * Streams music from a wave source into a looping buffer of two halves, with the refills done on
 * the channel's own thread. Play stores the source and wakes the thread, Prefill loads half 0, and
 * Start begins playback or, if the prefill is still pending, leaves a request for it. From then on
 * Service runs at each time-out, steps the fade and refills the half that is not playing, until a
 * pending stop ends the stream. Playback state is shared under m_Lock, the thread's wake flags
 * under m_SignalLock.
 */
#include "Common/SoundStream.h"

#include "Common/DirectSound.h"
#include "Common/WaveFile.h"
#include "platform/PlatClock.h"

#include <chrono>
#include <cstring>
#include <system_error>

namespace {

// Flags every stream buffer carries besides the caller's: an exact play
// cursor, play without focus, position notification.
constexpr uint32_t kStreamBufferFlags =
    kPlatBufferGetCurrentPosition2 | kPlatBufferGlobalFocus | kPlatBufferCtrlPositionNotify;

constexpr int kRestoreAttempts = 10;
constexpr uint32_t kRestoreWaitMs = 10;

uint8_t SilenceFor(const CWaveFile* source)
{
    // 8-bit PCM is unsigned with its midpoint at 0x80; wider PCM is signed and rests at 0. No
    // source is treated like the wider case.
    return source && source->GetFormat().BitsPerSample == 8 ? 0x80 : 0x00;
}

} // namespace

CSoundStream::~CSoundStream()
{
    End();
}

int CSoundStream::Create(uint32_t flags)
{
    if (!CreateBuffer(CDirectSound::GetInstance().GetDevice(), flags))
        return 0;
    return StartThread();
}

int CSoundStream::CreateBuffer(IPlatAudioDevice* device, uint32_t flags)
{
    // An existing buffer is never replaced; End has to drop it first.
    if (!device || m_Buffer)
        return 0;
    std::unique_ptr<IPlatSoundBuffer> buffer;
    if (!PlatSucceeded(device->CreateStreamBuffer(flags | kStreamBufferFlags, kBufferBytes, kPlatMixFormat, &buffer)) ||
        !buffer)
        return 0;
    m_Buffer = std::move(buffer);
    return 1;
}

int CSoundStream::StartThread()
{
    if (m_Thread.joinable())
        return 1;
    {
        // A leftover quit flag would make the new thread return at its first wait.
        std::lock_guard<std::mutex> lock(m_SignalLock);
        m_QuitSignalled = false;
    }
    try {
        m_Thread = std::thread(&CSoundStream::ThreadMain, this);
    } catch (const std::system_error&) {
        return 0;
    }
    return 1;
}

void CSoundStream::Signal(bool quit)
{
    {
        // The flag is set under the lock and kept until consumed, so a signal sent while the
        // thread is busy is not lost.
        std::lock_guard<std::mutex> lock(m_SignalLock);
        (quit ? m_QuitSignalled : m_PrefillSignalled) = true;
    }
    m_SignalChanged.notify_one();
}

CSoundStream::Wake CSoundStream::WaitForWork()
{
    std::unique_lock<std::mutex> lock(m_SignalLock);
    // The predicate filters out spurious wakes, so false means that the interval passed with
    // neither flag set.
    const bool woken = m_SignalChanged.wait_for(lock, std::chrono::milliseconds(kServiceIntervalMs),
                                                [this] { return m_QuitSignalled || m_PrefillSignalled; });
    if (!woken)
        return Wake::TimeOut;
    // Quit wins when both are set; each signal is consumed by one wake.
    if (m_QuitSignalled) {
        m_QuitSignalled = false;
        return Wake::Quit;
    }
    m_PrefillSignalled = false;
    return Wake::Prefill;
}

void CSoundStream::ThreadMain()
{
    for (;;) {
        switch (WaitForWork()) {
        case Wake::Quit:
            return;
        case Wake::Prefill:
            Prefill();
            break;
        case Wake::TimeOut:
            Service();
            break;
        }
    }
}

void CSoundStream::End()
{
    if (m_Buffer)
        m_Buffer->Stop();
    // The thread may still be using the buffer, so it is joined before the buffer is dropped.
    // m_Lock must not be held here: Prefill and Service take it, and the join would then wait
    // forever.
    if (m_Thread.joinable()) {
        Signal(true);
        m_Thread.join();
    }
    m_Buffer.reset();
}

void CSoundStream::Play(CWaveFile* source, int loop)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Loop = loop;
    if (m_State == kStatePreparing)
        return; // the pending source stays
    if (m_Buffer)
        m_Buffer->Stop();
    // Only the pointer is kept, so the source must stay alive while the channel uses it.
    m_Source = source;
    if (m_Source)
        m_Source->Rewind();
    // Clears an earlier request, so the new source waits for its own Start.
    m_StartRequested = 0;
    m_State = kStatePreparing;
    // Signal takes m_SignalLock while m_Lock is held. The thread lets go of m_SignalLock before it
    // takes m_Lock, so the two cannot deadlock.
    Signal(false);
}

void CSoundStream::Prefill()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only half 0 is loaded here; the first Service after the start fills half 1.
    if (m_Source)
        Fill(0);
    if (m_StartRequested) {
        if (m_Buffer) {
            m_Buffer->SetCurrentPosition(0);
            m_Buffer->Play(kPlatPlayLooping);
        }
        m_State = kStatePlaying;
    } else {
        m_State = kStateReady;
    }
}

void CSoundStream::Start()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_State != kStatePreparing && m_State != kStateReady)
        return;
    // The gain is zeroed and applied before the buffer plays, so the fade-in begins at its lowest
    // level.
    m_FadeGain.store(0.0f, std::memory_order_relaxed);
    m_StopPending = 0;
    // kNoHalf equals neither 0 nor 1, so the first Service sees a change of half and fills the one
    // Prefill left out.
    m_LastHalf = kNoHalf;
    m_FadeMode = kFadeIn;
    ApplyVolume();
    if (m_State == kStatePreparing) {
        m_StartRequested = 1; // the prefill starts the buffer
        return;
    }
    if (m_Buffer) {
        m_Buffer->SetCurrentPosition(0);
        m_Buffer->Play(kPlatPlayLooping);
    }
    m_State = kStatePlaying;
}

void CSoundStream::RequestFadeOut()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only the mode changes here. Service lowers the gain, and only while playing; a later Start
    // overrides the request with a fade-in.
    m_FadeMode = kFadeOut;
}

void CSoundStream::Service()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_State != kStatePlaying)
        return;

    // The gain is kept as a float after every step: a fade-in from 0 takes 7
    // services, a fade-out from full gain 51.
    if (m_FadeMode == kFadeIn) {
        float gain = static_cast<float>(m_FadeGain.load(std::memory_order_relaxed) + 0.15);
        if (gain >= 1.0f) {
            gain = 1.0f;
            m_FadeMode = kFadeNone;
        }
        m_FadeGain.store(gain, std::memory_order_relaxed);
        ApplyVolume();
    } else if (m_FadeMode == kFadeOut) {
        float gain = static_cast<float>(m_FadeGain.load(std::memory_order_relaxed) - 0.02);
        if (gain <= 0.0f) {
            gain = 0.0f;
            m_FadeMode = kFadeNone;
            // The buffer is not stopped yet: that waits for the cursor's next change of half, up
            // to about a second later.
            m_StopPending = 1;
        }
        m_FadeGain.store(gain, std::memory_order_relaxed);
        ApplyVolume();
    }

    uint32_t play = 0;
    if (m_Buffer)
        m_Buffer->GetCurrentPosition(&play, nullptr);
    const uint8_t half = play > kHalfBytes ? 1 : 0;
    // Each half is refilled once per crossing, although Service runs about twenty times a second.
    if (half == m_LastHalf)
        return;
    if (m_StopPending) {
        m_State = kStateStopped;
        if (m_Buffer)
            m_Buffer->Stop();
        m_Source = nullptr;
        return;
    }
    // With the cursor at 200,000, in half 1, half 0 is rewritten: bytes 0 to 176,399.
    const uint32_t written = Fill(half == 0 ? 1 : 0);
    m_LastHalf = half;
    // The half just written is pure silence, while the other may still hold the last data.
    // Stopping at the next crossing lets that data play out.
    if (written == 0 && !m_Loop)
        m_StopPending = 1;
}

void CSoundStream::FillLooping(uint8_t* region, uint32_t bytes, uint8_t silence)
{
    uint32_t done = 0;
    bool afterRewind = false;
    while (done < bytes) {
        // A first read of 0 is normal when the previous fill ended exactly at the end of the data.
        // With 100 bytes per pass, a 250-byte region takes 100, 100 and 50, with two rewinds.
        const uint32_t got = m_Source ? m_Source->Read(region + done, bytes - done) : 0;
        done += got;
        if (done >= bytes)
            break;
        // The data ran out: start it again, unless it gives nothing even
        // right after a rewind.
        if (!m_Source || (got == 0 && afterRewind) || !m_Source->Rewind()) {
            std::memset(region + done, silence, bytes - done);
            break;
        }
        afterRewind = true;
    }
}

uint32_t CSoundStream::Fill(int half)
{
    if (!m_Buffer)
        return 0;
    const uint8_t silence = SilenceFor(m_Source);

    uint32_t status = 0;
    if (!PlatSucceeded(m_Buffer->GetStatus(&status)))
        return 0;
    if (status & kPlatBufferStatusLost) {
        for (int i = 0; i < kRestoreAttempts; ++i) {
            if (m_Buffer->Restore() == PlatAudioResult::BufferLost)
                PlatSleepMs(kRestoreWaitMs);
        }
        // Restoring does not bring back the samples, and only one half is rewritten below, so the
        // whole buffer is silenced first.
        void* whole1 = nullptr;
        void* whole2 = nullptr;
        uint32_t wholeBytes1 = 0;
        uint32_t wholeBytes2 = 0;
        if (PlatSucceeded(m_Buffer->Lock(0, kBufferBytes, &whole1, &wholeBytes1, &whole2, &wholeBytes2))) {
            std::memset(whole1, silence, wholeBytes1);
            if (whole2)
                std::memset(whole2, silence, wholeBytes2);
            m_Buffer->Unlock(whole1, wholeBytes1, whole2, wholeBytes2);
        }
    }

    // A lock can return its range in two pieces when it wraps around the buffer's end, so both are
    // handled.
    void* regions[2] = {nullptr, nullptr};
    uint32_t sizes[2] = {0, 0};
    if (!PlatSucceeded(m_Buffer->Lock(static_cast<uint32_t>(half) * kHalfBytes, kHalfBytes, &regions[0], &sizes[0],
                                      &regions[1], &sizes[1])))
        return 0;

    // The data is copied unchanged: the readers accept only sources in the
    // buffer's own format.
    uint32_t written = 0;
    for (int r = 0; r < 2; ++r) {
        auto* region = static_cast<uint8_t*>(regions[r]);
        const uint32_t size = sizes[r];
        if (!region || size == 0)
            continue;
        if (m_Loop) {
            FillLooping(region, size, silence);
            // A looping region counts as full even if it got silence, so the source's end does not
            // stop a loop.
            written += size;
            continue;
        }
        const uint32_t got = m_Source ? m_Source->Read(region, size) : 0;
        // With 1,000 bytes left, a region of 176,400 gets 175,400 bytes of silence and still
        // counts in full. Only the next fill returns 0.
        std::memset(region + got, silence, size - got);
        if (got != 0)
            written += size;
    }
    m_Buffer->Unlock(regions[0], sizes[0], regions[1], sizes[1]);
    return written;
}

void CSoundStream::ApplyVolume()
{
    // Fade and volume multiply: 0.5 times 0.5 is 0.25, which gives -3,750. A gain of 0 gives
    // -5,000.
    const float gain = m_FadeGain.load(std::memory_order_relaxed) * m_Volume.load(std::memory_order_relaxed);
    if (!m_Buffer)
        return;
    // Muting leaves the fade gain alone, so a fade goes on unheard and unmuting picks up at its
    // present level.
    if (m_Muted.load(std::memory_order_relaxed)) {
        m_Buffer->SetVolume(kPlatVolumeMin);
        return;
    }
    // Hundredths of a decibel, truncated toward zero: 0.73 gives -1,350.
    m_Buffer->SetVolume(static_cast<int32_t>((1.0 - gain) * -5000.0));
}

CSoundStream::Snapshot CSoundStream::GetSnapshot()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return Snapshot{m_State,
                    m_FadeMode,
                    m_FadeGain.load(std::memory_order_relaxed),
                    m_StartRequested,
                    m_Loop,
                    m_StopPending,
                    m_LastHalf,
                    m_Source};
}
