/*
 * Drives CSoundManager through track choice, music changes, muting, listener placement and
 * start-up failures, with a fake sound device in place of a real one. The fixture writes small
 * track files and sets the global options and volume. Because the player runs no threads, a test
 * calls Prefill itself between PlayBgm and the update that starts the channel. Results are read
 * from the volumes sent to the fake buffers, the channel snapshots and the listener settings.
 */
#include "Common/SoundManager.h"

#include "Common/FakeSoundDevice.h"
#include "Common/SoundTables.h"
#include "Common/WaveFixtures.h"
#include "core/AppError.h"
#include "core/GameOptions.h"
#include "settings/AppProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A manager on a fake device whose player runs no threads: the test plays
// the channels' part. Track files t1 (1,000 data bytes), d1 (2,000),
// o1 (3,000) and s1 (4,000).
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each track has its own length, so SourceSize alone tells which file a channel has open.
        const std::pair<const char*, size_t> tracks[] = {{"t1", 1000}, {"d1", 2000}, {"o1", 3000}, {"s1", 4000}};
        for (const auto& [name, bytes] : tracks) {
            WaveFixture f;
            f.Data = PatternData(bytes);
            Dir.Write(std::string("data/sou/") + name + ".bin", f.Bytes());
        }
        // The profile and the option table are global, so their values are kept here and put back
        // in TearDown.
        SavedBgm = GetAppProfile().Bgm;
        SavedOptions[0] = g_OptionTable[kOptionSound].flag;
        SavedOptions[1] = g_OptionTable[kOptionMusic].flag;
        g_OptionTable[kOptionSound].flag = 1;
        g_OptionTable[kOptionMusic].flag = 1;
        GetAppProfile().Bgm = 73;
    }
    void TearDown() override
    {
        // The manager lets go of its sound objects while the fake device is still installed; Sound
        // is destroyed only after TearDown.
        Manager.Shutdown();
        GetAppProfile().Bgm = SavedBgm;
        g_OptionTable[kOptionSound].flag = SavedOptions[0];
        g_OptionTable[kOptionMusic].flag = SavedOptions[1];
        *GetAppErrorCode() = 0;
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void InitManager() { ASSERT_EQ(Manager.Init(std::make_unique<CBgmPlayer>(false)), 1); }
    CSoundStream& Channel(int c) { return Manager.GetPlayer()->GetChannel(c); }
    // The device's list only grows, so index c stands for channel c after the first Init only;
    // buffers of a later Init are added behind the old ones.
    FakeSoundBuffer& Buffer(int c) { return *Sound.Device->Buffers.at(c); }
    uint32_t SourceSize(int c)
    {
        CWaveFile* source = Channel(c).GetSnapshot().Source;
        return source ? source->GetDataSize() : 0;
    }

    // Members are destroyed in reverse order: the manager first, then the fake device, then the
    // folder with the track files.
    TempDir Dir{true};
    ScopedFakeSound Sound;
    CSoundManager Manager;
    int32_t SavedBgm = 0;
    int8_t SavedOptions[2] = {0, 0};
};

TEST_F(SoundManagerTest, InitSetsTheMusicVolumeAndPlacesTheListener)
{
    InitManager();
    EXPECT_EQ(*GetAppErrorCode(), 0);
    for (int c = 0; c < 2; ++c) {
        // EXPECT_EQ compares floats exactly, so the expected value is written as a product instead
        // of 0.73f, which may round differently.
        EXPECT_EQ(Channel(c).GetVolume(), static_cast<float>(73) * 0.01f);
        EXPECT_EQ(Channel(c).GetMuted(), 0);
        EXPECT_EQ(Buffer(c).LastVolume(), -1350) << c; // not -1,349
    }
    PlatAudioListener* listener = Manager.GetListener().Get();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetSettings().RolloffFactor, 2.0f);
    // Front and top are looked up among the deferred settings, which wait for a commit, while the
    // rolloff factor above is already in force.
    const auto& pending = listener->GetDeferredSettings();
    EXPECT_EQ(pending.Front.Z, 1.0f);
    EXPECT_EQ(pending.Top.Y, 1.0f);
}

TEST_F(SoundManagerTest, InitWithoutChannelsSetsErrorSixteen)
{
    // Refusing all flags leaves the player without a single buffer, however many flag sets it
    // tries.
    Sound.Device->Accept = [](uint32_t) { return false; };
    EXPECT_EQ(Manager.Init(std::make_unique<CBgmPlayer>(false)), 0);
    EXPECT_EQ(*GetAppErrorCode(), 16);
}

TEST_F(SoundManagerTest, PlayBgmMapsSoundIdsToTrackFiles)
{
    InitManager();
    // Each id plays on a fresh manager state: channel 1 after the first play.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1000}, {1, 2000}, {2, 4000}, {3, 4000}, {4, 3000},
                                                   {5, 4000}, {13, 4000}, {21, 4000}};
    for (const auto& [id, size] : cases) {
        // Starting over puts the player back in its first state; otherwise successive plays would
        // alternate between the channels and the check for channel 1 would fail.
        Manager.Shutdown();
        InitManager();
        Manager.PlayBgm(id, 0);
        EXPECT_EQ(Manager.GetPlayer()->GetCurrentChannel(), 1) << id;
        EXPECT_EQ(SourceSize(1), size) << id;
    }
    // Ids past the last row, 21, are ignored: a play that went through would have moved on to
    // channel 0. The last id would be -1 if read as signed.
    for (const uint32_t id : {22u, 1000u, 0xFFFFFFFFu}) {
        Manager.PlayBgm(id, 0);
        EXPECT_EQ(Manager.GetPlayer()->GetCurrentChannel(), 1) << id;
    }
}

TEST_F(SoundManagerTest, PlayBgmPreparesAndRequestBgmStopStartsAtTheNextUpdate)
{
    InitManager();
    const SoundListenerView still;
    Manager.PlayBgm(0, 1);
    // Does the channel thread's work by hand; the stream has to be filled before the update can
    // start it.
    Channel(1).Prefill();
    Manager.RequestBgmStop();
    Manager.UpdateListener(still);
    ASSERT_EQ(Channel(1).GetSnapshot().State, CSoundStream::kStatePlaying);

    // The usual change: fade out, prepare, ask for the stop.
    Manager.FadeOutBgm();
    EXPECT_EQ(Channel(1).GetSnapshot().FadeMode, CSoundStream::kFadeOut);
    Manager.PlayBgm(4, 0);
    Channel(0).Prefill();
    EXPECT_EQ(Channel(0).GetSnapshot().State, CSoundStream::kStateReady);
    Manager.RequestBgmStop();
    EXPECT_EQ(Channel(0).GetSnapshot().State, CSoundStream::kStateReady); // not before the update
    Manager.UpdateListener(still);
    EXPECT_EQ(Channel(0).GetSnapshot().State, CSoundStream::kStatePlaying);
    EXPECT_EQ(Channel(0).GetSnapshot().FadeMode, CSoundStream::kFadeIn);
    EXPECT_EQ(Channel(1).GetSnapshot().FadeMode, CSoundStream::kFadeOut);
    // The update that carried out the change also used up the request, so the next frame does not
    // switch again.
    EXPECT_EQ(Manager.GetPlayer()->GetStopRequest(), 0);
    EXPECT_EQ(SourceSize(0), 3000u);
}

TEST_F(SoundManagerTest, MuteComesBackOnlyWithBothMusicOptions)
{
    InitManager();
    Manager.SetMute(1);
    EXPECT_EQ(Buffer(0).LastVolume(), -10000);
    EXPECT_EQ(Buffer(1).LastVolume(), -10000);
    // The count of volume calls shows whether a repeated SetMute reached the buffer, which the
    // last volume alone could not.
    const size_t calls = Buffer(0).Volumes.size();
    Manager.SetMute(1); // same value: nothing
    EXPECT_EQ(Buffer(0).Volumes.size(), calls);

    g_OptionTable[kOptionMusic].flag = 0;
    // The mute state itself goes to 0 even though the music option keeps the buffers silent, so
    // the two must not be taken for one another.
    Manager.SetMute(0);
    EXPECT_EQ(Manager.GetMuted(), 0);
    EXPECT_EQ(Buffer(0).LastVolume(), -10000); // still silent

    // SetMute ignores an unchanged value, so mute has to go on and off again before the option
    // switched back on is taken into account.
    Manager.SetMute(1);
    g_OptionTable[kOptionMusic].flag = 1;
    Manager.SetMute(0);
    EXPECT_EQ(Buffer(0).LastVolume(), -1350);
    EXPECT_EQ(Buffer(1).LastVolume(), -1350);
}

TEST_F(SoundManagerTest, UpdateFollowsTheMusicOptionsEveryFrame)
{
    InitManager();
    const SoundListenerView still;
    // The sound option silences the music too, even with the music option still on.
    g_OptionTable[kOptionSound].flag = 0;
    Manager.UpdateListener(still);
    EXPECT_EQ(Buffer(0).LastVolume(), -10000);
    g_OptionTable[kOptionSound].flag = 1;
    Manager.UpdateListener(still);
    EXPECT_EQ(Buffer(0).LastVolume(), -1350);

    // While muted (minimised) the update leaves the music silent.
    Manager.SetMute(1);
    Manager.UpdateListener(still);
    EXPECT_EQ(Buffer(0).LastVolume(), -10000);
}

TEST_F(SoundManagerTest, ListenerFollowsTheViewOnlyWhenAsked)
{
    InitManager();
    PlatAudioListener* listener = Manager.GetListener().Get();
    SoundListenerView view;
    view.ViewYaw = 1.5707964f; // looking along +x
    view.ViewPitch = 0.5f;
    view.EyeX = 100.0f;
    view.EyeY = 50.0f;
    view.EyeZ = -250.0f;
    Manager.UpdateListener(view); // not following: nothing committed
    EXPECT_EQ(listener->GetSettings().Position.X, 0.0f);
    EXPECT_EQ(listener->GetSettings().Front.Z, 1.0f);

    // With yaw at a quarter turn the front is (sin, 0, cos) = (1, 0, 0). Pitch does not tilt the
    // front; it shows only in the top vector, (0, cos 0.5, sin 0.5).
    view.Follow = 1;
    Manager.UpdateListener(view);
    const auto& now = listener->GetSettings();
    EXPECT_NEAR(now.Front.X, 1.0f, 1e-6f);
    EXPECT_EQ(now.Front.Y, 0.0f);
    EXPECT_NEAR(now.Front.Z, 0.0f, 1e-6f);
    EXPECT_EQ(now.Top.X, 0.0f);
    EXPECT_NEAR(now.Top.Y, std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(now.Top.Z, std::sin(0.5f), 1e-6f);
    // Eye coordinates are scaled down by 50: 100, 50 and -250 become 2, 1 and -5.
    EXPECT_EQ(now.Position.X, 2.0f);
    EXPECT_EQ(now.Position.Y, 1.0f);
    EXPECT_EQ(now.Position.Z, -5.0f);
}

TEST_F(SoundManagerTest, WithoutASoundDriverEverythingIsSilentAndSucceeds)
{
    // The fake device stays installed, so the empty buffer list at the end shows that no-sound
    // mode made nothing on it.
    CDirectSound::GetInstance().SetNoSound(true);
    EXPECT_EQ(Manager.Init(), 1);
    EXPECT_EQ(Manager.GetPlayer(), nullptr);
    Manager.PlayBgm(0, 1);
    Manager.RequestBgmStop();
    Manager.FadeOutBgm();
    Manager.SetMute(1);
    // Without a player the mute request is dropped, not remembered.
    EXPECT_EQ(Manager.GetMuted(), 0);
    Manager.UpdateListener(SoundListenerView{});
    Manager.Shutdown();
    PlaySoundEffect();
    EXPECT_TRUE(Sound.Device->Buffers.empty());
    EXPECT_EQ(*GetAppErrorCode(), 0);
}

TEST_F(SoundManagerTest, WithoutADeviceInitFailsWithErrorSixteen)
{
    // Here the device is gone but the test does not switch on no-sound mode, so Init reports a
    // failure instead of running silent.
    CDirectSound::GetInstance().Release();
    EXPECT_EQ(Manager.Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), 16);
}

TEST(SoundTablesTest, MusicRowsAndTrackFiles)
{
    for (int n = 0; n < kSoundTableSize; ++n) {
        EXPECT_EQ(g_SoundTable[n].SoundId, static_cast<uint32_t>(n));
        EXPECT_EQ(g_SoundTable[n].Kind, kSoundKindMusic);
        // Row n names track n, and the file table is in the same order, so a sound id can serve as
        // an index into both.
        EXPECT_EQ(g_SoundTable[n].Track, n);
        EXPECT_EQ(g_BgmTrackFiles[n].TrackId, n);
    }
    EXPECT_STREQ(g_BgmTrackFiles[0].FileName, "t1.bin");
    EXPECT_STREQ(g_BgmTrackFiles[1].FileName, "d1.bin");
    EXPECT_STREQ(g_BgmTrackFiles[4].FileName, "o1.bin");
    EXPECT_STREQ(g_BgmTrackFiles[2].FileName, "s1.bin");
    EXPECT_STREQ(g_BgmTrackFiles[21].FileName, "s1.bin");
}

} // namespace
