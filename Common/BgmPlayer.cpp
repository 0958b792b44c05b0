/*
 * Plays music on two channels that take turns, so that one track can fade out while the next fades
 * in. Play flips the current channel and hands it a reader; StartPending then fades the other
 * channel out and starts this one, so it has to follow Play. OpenTracks must have run first, since
 * without slots Play prepares nothing, and Stop brings that state back. The channels read through
 * pointers into the slots, so they have to end before the slots are freed.
 */
#include "Common/BgmPlayer.h"

#include "Common/DirectSound.h"
#include "Common/SoundTables.h"
#include "settings/AppProfile.h"

#include <cstdio>

namespace {

constexpr uint32_t kSoftwareFlags = kPlatBufferLocSoftware | kPlatBufferCtrlVolume;
constexpr uint32_t kDeferredFlags = kPlatBufferLocDefer | kPlatBufferCtrlVolume;
constexpr uint32_t kVolumeOnlyFlags = kPlatBufferCtrlVolume;

} // namespace

CBgmPlayer::CBgmPlayer(bool runChannelThreads) : m_RunChannelThreads(runChannelThreads)
{
}

// m_Slots is declared after m_Channels and is therefore destroyed before them, which is why the
// channels cannot be left to their own destructors.
CBgmPlayer::~CBgmPlayer()
{
    // The channels' threads read the slots' readers: end them first.
    for (CSoundStream& channel : m_Channels)
        channel.End();
}

int CBgmPlayer::CreateChannel(CSoundStream& channel, uint32_t flags)
{
    if (!m_RunChannelThreads)
        return channel.CreateBuffer(CDirectSound::GetInstance().GetDevice(), flags);
    return channel.Create(flags);
}

int CBgmPlayer::OpenTracks()
{
    const uint32_t first = GetAppProfile().LocSoftware != 0 ? kSoftwareFlags : kDeferredFlags;
    const uint32_t second = first == kSoftwareFlags ? kDeferredFlags : kSoftwareFlags;
    // The attempts stop at the first flags that work, and the two channels may end up with
    // different ones.
    for (CSoundStream& channel : m_Channels) {
        if (!CreateChannel(channel, first) && !CreateChannel(channel, second) &&
            !CreateChannel(channel, kVolumeOnlyFlags))
            return 0;
    }

    m_TrackCount = kTrackCount;
    m_Slots = std::make_unique<BgmTrackSlot[]>(kTrackCount);
    for (int track = 0; track < kTrackCount; ++track) {
        const char* name = nullptr;
        for (const BgmTrackFile& row : g_BgmTrackFiles) {
            if (row.TrackId == track) {
                name = row.FileName;
                break;
            }
        }
        BgmTrackSlot& slot = m_Slots[track];
        slot.Toggle = 0;
        if (!name)
            continue;
        char path[260];
        std::snprintf(path, sizeof(path), kBgmTrackFolder, name);
        for (int r = 0; r < 2; ++r) {
            slot.Handles[r] = PlatRiffFile::Open(path);
            slot.Readers[r].SetHandle(slot.Handles[r].get());
            // The reader lets go of the handle before it is freed; Play later takes the null
            // handle as a silent track.
            if (slot.Handles[r] && !slot.Readers[r].Open()) {
                slot.Readers[r].SetHandle(nullptr);
                slot.Handles[r].reset();
            }
        }
    }
    m_StopRequest = 0;
    return 1;
}

BgmTrackSlot* CBgmPlayer::GetSlot(int track)
{
    if (!m_Slots || track < 0 || track >= m_TrackCount)
        return nullptr;
    return &m_Slots[track];
}

void CBgmPlayer::Play(uint16_t track, int loop)
{
    m_StopRequest = 0;
    if (!m_Slots)
        return;
    // Flipped before the track is checked, so an unknown track still makes StartPending fade the
    // old one out.
    m_CurrentChannel ^= 1;
    BgmTrackSlot* slot = GetSlot(track);
    if (!slot)
        return;
    // Toggle starts at 0, so plays of a track use reader 1, then 0, then 1, unless the test below
    // flips it again.
    slot->Toggle ^= 1;
    // A channel that is still preparing keeps its pending source, so the
    // reader the toggle names may be the one the other channel reads: then
    // this play takes the slot's other reader. Two channel threads never
    // read through one reader.
    if (m_Channels[m_CurrentChannel ^ 1].GetSnapshot().Source == &slot->Readers[slot->Toggle])
        slot->Toggle ^= 1;
    CWaveFile& reader = slot->Readers[slot->Toggle];
    if (reader.GetHandle())
        m_Channels[m_CurrentChannel].Play(&reader, loop);
}

void CBgmPlayer::StartPending()
{
    m_Channels[m_CurrentChannel ^ 1].RequestFadeOut();
    m_Channels[m_CurrentChannel].Start();
    m_StopRequest = 0;
}

void CBgmPlayer::SetMuted(int muted)
{
    for (CSoundStream& channel : m_Channels) {
        channel.SetMuted(muted);
        channel.ApplyVolume();
    }
}

void CBgmPlayer::Stop()
{
    for (CSoundStream& channel : m_Channels)
        channel.End();
    // Readers are detached before their handles close, and resetting m_Slots makes GetSlot return
    // null.
    if (m_Slots) {
        for (int track = 0; track < m_TrackCount; ++track) {
            for (int r = 0; r < 2; ++r) {
                m_Slots[track].Readers[r].SetHandle(nullptr);
                m_Slots[track].Handles[r].reset();
            }
        }
    }
    m_Slots.reset();
}
