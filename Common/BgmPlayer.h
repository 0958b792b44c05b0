#pragma once
#include "Common/SoundStream.h"
#include "Common/WaveFile.h"
#include "platform/PlatRiffFile.h"

#include <cstdint>
#include <memory>

// One music track: two readers over two handles of the same file, and the
// reader the last play of the track used. Each play takes the other reader,
// so a track can start again on one channel while its previous play still
// fades out on the other.
struct BgmTrackSlot {
    CWaveFile Readers[2];
    std::unique_ptr<PlatRiffFile> Handles[2]; // null when the file is missing or unusable
    uint8_t Toggle = 0;
};

// The music player: two channels and the 22 track slots. A new track is
// prepared on the channel that is not playing; StartPending fades the old
// channel out and the new one in.
class CBgmPlayer {
public:
    static constexpr int kChannelCount = 2;
    static constexpr int kTrackCount = 22;

    // The channels' threads run unless `runChannelThreads` is false (tests
    // then drive the channels themselves).
    explicit CBgmPlayer(bool runChannelThreads = true);
    virtual ~CBgmPlayer();
    CBgmPlayer(const CBgmPlayer&) = delete;
    CBgmPlayer& operator=(const CBgmPlayer&) = delete;

    // Makes both channels and opens every track file. Returns 0 when a
    // channel cannot be made; a missing or unusable track file is not a
    // failure (that track stays silent).
    int OpenTracks();
    // Prepares the track on the other channel, which becomes current.
    void Play(uint16_t track, int loop);
    // The previous channel fades out and the current one starts with a
    // fade-in.
    void StartPending();
    void SetMuted(int muted);
    // Ends both channels and closes every track file.
    void Stop();

    CSoundStream& GetChannel(int channel) { return m_Channels[channel & 1]; }
    int GetCurrentChannel() const { return m_CurrentChannel; }
    int32_t GetStopRequest() const { return m_StopRequest; }
    void SetStopRequest(int32_t request) { m_StopRequest = request; }
    int GetTrackCount() const { return m_TrackCount; }
    // Null before OpenTracks and for a track out of range.
    BgmTrackSlot* GetSlot(int track);

private:
    int CreateChannel(CSoundStream& channel, uint32_t flags);

    int m_TrackCount = 0;
    CSoundStream m_Channels[kChannelCount];
    uint8_t m_CurrentChannel = 0;
    int32_t m_StopRequest = 0;
    std::unique_ptr<BgmTrackSlot[]> m_Slots;
    bool m_RunChannelThreads;
};
