/*
 * Checks how the music player pairs its two channels with the two readers it opens per track,
 * against a fake sound device and wave files in a temporary directory. OpenTracks has to come
 * first, as it fills the track slots. Play then moves to the other channel and picks a reader
 * through the slot's Toggle, while Prefill and StartPending, called by hand here, bring a channel
 * to the playing state. The tests read the outcome from the channels' snapshots.
 */
#include "Common/BgmPlayer.h"

#include "Common/FakeSoundDevice.h"
#include "Common/WaveFixtures.h"
#include "settings/AppProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Track files whose data sizes tell them apart: t1 1,000 bytes, d1 2,000,
// o1 3,000, s1 4,000 (only those listed are written).
void WriteTracks(const TempDir& dir, const std::vector<std::string>& names)
{
    const std::map<std::string, size_t> sizes = {{"t1", 1000}, {"d1", 2000}, {"o1", 3000}, {"s1", 4000}};
    for (const std::string& name : names) {
        WaveFixture f;
        // A name outside the table makes at() throw, so a mistyped track fails the test instead of
        // quietly going missing.
        f.Data = PatternData(sizes.at(name));
        dir.Write("data/sou/" + name + ".bin", f.Bytes());
    }
}

// Tells which track file a channel holds by its data size; 0 means that the channel has no source.
uint32_t SourceSize(CSoundStream& channel)
{
    CWaveFile* source = channel.GetSnapshot().Source;
    return source ? source->GetDataSize() : 0;
}

class BgmPlayerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the player goes while the fake device and the
    // directory still exist.
    TempDir Dir{true};
    ScopedFakeSound Sound;
    CBgmPlayer Player{false};
};

TEST_F(BgmPlayerTest, OpensTwoReadersPerTrackAndLeavesMissingOrUnusableFilesOut)
{
    WriteTracks(Dir, {"d1", "o1", "s1"});
    WaveFixture mono;
    mono.Channels = 1;
    mono.Data = PatternData(100);
    // Overwrites the valid o1 written above, so it must come after WriteTracks.
    Dir.Write("data/sou/o1.bin", mono.Bytes());

    ASSERT_EQ(Player.OpenTracks(), 1);
    EXPECT_EQ(Player.GetTrackCount(), 22);
    EXPECT_EQ(Player.GetStopRequest(), 0);
    for (int track = 0; track < 22; ++track) {
        BgmTrackSlot* slot = Player.GetSlot(track);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Toggle, 0);
        // Only d1 and s1 remain as usable files, yet 20 of the 22 indexes are expected to open.
        const bool usable = track != 0 && track != 4; // t1 missing, o1 mono
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(slot->Readers[r].GetHandle() != nullptr, usable) << track;
            EXPECT_EQ(slot->Handles[r] != nullptr, usable) << track;
        }
        if (usable) {
            EXPECT_NE(slot->Handles[0].get(), slot->Handles[1].get());
        }
    }
    EXPECT_EQ(Player.GetSlot(22), nullptr);
}

TEST_F(BgmPlayerTest, ChannelFlagsFallBackInTurn)
{
    struct Case {
        int LocSoftware;
        uint32_t Refused; // any flag set refuses the buffer
        std::vector<uint32_t> Tried;
        int Opened;
    };
    // The first two flag sets differ in 0x40000 and 0x8, and LocSoftware decides which is tried
    // first; 0x18180 has neither bit and comes last. Refusing the volume flag rules out all three,
    // so OpenTracks returns 0.
    const Case cases[] = {
        {0, 0, {0x58180}, 1},
        {1, 0, {0x18188}, 1},
        {0, kPlatBufferLocDefer, {0x58180, 0x18188}, 1},
        {1, kPlatBufferLocDefer | kPlatBufferLocSoftware, {0x18188, 0x58180, 0x18180}, 1},
        {0, kPlatBufferCtrlVolume, {0x58180, 0x18188, 0x18180}, 0},
    };
    // The profile is shared by the whole process, so the old value is put back after the loop.
    const int saved = GetAppProfile().LocSoftware;
    for (const Case& c : cases) {
        ScopedFakeSound sound;
        GetAppProfile().LocSoftware = c.LocSoftware;
        sound.Device->Accept = [&](uint32_t flags) { return (flags & c.Refused) == 0; };
        CBgmPlayer player(false);
        EXPECT_EQ(player.OpenTracks(), c.Opened);
        // The device may have logged more requests than the case lists, so only the leading ones
        // are compared; min keeps the range inside a shorter log.
        const std::vector<uint32_t> first(sound.Device->RequestedFlags.begin(),
                                          sound.Device->RequestedFlags.begin() +
                                              std::min(sound.Device->RequestedFlags.size(), c.Tried.size()));
        EXPECT_EQ(first, c.Tried) << c.LocSoftware << " " << c.Refused;
    }
    GetAppProfile().LocSoftware = saved;
}

TEST_F(BgmPlayerTest, ThreePlaysBeforeThePrefillKeepTheFirstTrack)
{
    WriteTracks(Dir, {"t1", "d1", "o1", "s1"});
    ASSERT_EQ(Player.OpenTracks(), 1);
    Player.Play(0, 0); // channel 1: t1
    EXPECT_EQ(Player.GetCurrentChannel(), 1);
    Player.Play(1, 0); // channel 0: d1
    EXPECT_EQ(Player.GetCurrentChannel(), 0);
    Player.Play(2, 1); // channel 1 is still preparing t1: only its loop flag changes
    EXPECT_EQ(Player.GetCurrentChannel(), 1);
    // 1,000 bytes is t1; had the third play replaced the source, s1 would show 4,000.
    EXPECT_EQ(SourceSize(Player.GetChannel(1)), 1000u);
    EXPECT_EQ(Player.GetChannel(1).GetSnapshot().Loop, 1);
    EXPECT_EQ(SourceSize(Player.GetChannel(0)), 2000u);
}

TEST_F(BgmPlayerTest, ReplayingATrackUsesItsOtherReader)
{
    WriteTracks(Dir, {"o1"});
    ASSERT_EQ(Player.OpenTracks(), 1);
    BgmTrackSlot* slot = Player.GetSlot(4);
    Player.Play(4, 0);
    // The toggle flips before the reader is taken, so from 0 the first play uses reader 1.
    EXPECT_EQ(slot->Toggle, 1);
    EXPECT_EQ(Player.GetChannel(1).GetSnapshot().Source, &slot->Readers[1]);
    Player.Play(4, 0);
    EXPECT_EQ(slot->Toggle, 0);
    EXPECT_EQ(Player.GetChannel(0).GetSnapshot().Source, &slot->Readers[0]);
}

TEST_F(BgmPlayerTest, ChannelsNeverShareAReader)
{
    // The third play lands on channel 1 while it still prepares o1 with
    // reader 1: it keeps that reader, and the toggle moves on to reader 0.
    // The fourth play of o1 goes to channel 0 and must not take reader 1,
    // which channel 1's thread reads.
    WriteTracks(Dir, {"o1", "s1"});
    ASSERT_EQ(Player.OpenTracks(), 1);
    BgmTrackSlot* slot = Player.GetSlot(4);
    Player.Play(4, 1);
    Player.Play(2, 1);
    Player.Play(4, 1);
    Player.GetChannel(0).Prefill();
    Player.GetChannel(1).Prefill();
    ASSERT_EQ(Player.GetChannel(1).GetSnapshot().Source, &slot->Readers[1]);
    Player.Play(4, 1);
    EXPECT_EQ(Player.GetCurrentChannel(), 0);
    EXPECT_EQ(Player.GetChannel(0).GetSnapshot().Source, &slot->Readers[0]);
    EXPECT_EQ(Player.GetChannel(1).GetSnapshot().Source, &slot->Readers[1]);
    // A plain flip from 0 would have given 1, the reader channel 1 holds, so the toggle stays at
    // 0.
    EXPECT_EQ(slot->Toggle, 0);

    // The next play of o1 on channel 1 takes reader 1 again: channel 0 holds
    // reader 0.
    Player.Play(4, 1);
    EXPECT_EQ(Player.GetChannel(1).GetSnapshot().Source, &slot->Readers[1]);
    EXPECT_EQ(Player.GetChannel(0).GetSnapshot().Source, &slot->Readers[0]);
}

TEST_F(BgmPlayerTest, MissingTrackStillSwitchesChannelAndStartsNothing)
{
    WriteTracks(Dir, {"s1"});
    ASSERT_EQ(Player.OpenTracks(), 1);
    Player.Play(2, 1);
    CSoundStream& old = Player.GetChannel(1);
    // A channel has to be prefilled before StartPending can set it playing.
    old.Prefill();
    Player.StartPending();
    ASSERT_EQ(old.GetSnapshot().State, CSoundStream::kStatePlaying);

    Player.SetStopRequest(1);
    Player.Play(0, 0); // t1 is missing
    EXPECT_EQ(Player.GetStopRequest(), 0);
    EXPECT_EQ(Player.GetCurrentChannel(), 0);
    EXPECT_EQ(Player.GetChannel(0).GetSnapshot().State, CSoundStream::kStateStopped);
    Player.StartPending();
    // The old track fades out although nothing replaces it, so asking for a missing track ends in
    // silence.
    EXPECT_EQ(old.GetSnapshot().FadeMode, CSoundStream::kFadeOut);
    EXPECT_EQ(Player.GetChannel(0).GetSnapshot().State, CSoundStream::kStateStopped);
}

TEST_F(BgmPlayerTest, PlayBeforeOpenTracksDoesNothing)
{
    Player.Play(0, 0);
    // With tracks opened, the first play would have moved to channel 1.
    EXPECT_EQ(Player.GetCurrentChannel(), 0);
    Player.Stop();
}

TEST_F(BgmPlayerTest, StopEndsBothChannelsAndClosesEveryFile)
{
    WriteTracks(Dir, {"t1", "d1", "o1", "s1"});
    ASSERT_EQ(Player.OpenTracks(), 1);
    Player.Play(0, 1);
    Player.Stop();
    EXPECT_EQ(Player.GetChannel(0).GetBuffer(), nullptr);
    EXPECT_EQ(Player.GetChannel(1).GetBuffer(), nullptr);
    EXPECT_EQ(Player.GetSlot(0), nullptr);
}

} // namespace
