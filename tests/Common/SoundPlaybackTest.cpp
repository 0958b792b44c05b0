// The generated music through the real device (SDL's dummy driver in the test
// environment), the real channel threads and the real mixer.
#include "Common/DirectSound.h"
#include "Common/SoundManager.h"

#include "settings/AppProfile.h"

#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        const char* old = std::getenv(name);
        m_Had = old != nullptr;
        m_Old = old ? old : "";
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_Had)
            setenv(m_Name.c_str(), m_Old.c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    std::string m_Old;
    bool m_Had = false;
};

// Runs the test in the generated run folder with the program's CDirectSound,
// released again at the end.
class SoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(DOVRIN_RUN_DIR);
        m_SavedBgm = GetAppProfile().Bgm;
        GetAppProfile().Bgm = 100;
    }
    void TearDown() override
    {
        CDirectSound::GetInstance().Release();
        CDirectSound::GetInstance().SetNoSound(false);
        GetAppProfile().Bgm = m_SavedBgm;
        std::filesystem::current_path(m_Previous);
    }

private:
    std::filesystem::path m_Previous;
    int32_t m_SavedBgm = 0;
};

TEST_F(SoundPlaybackTest, GeneratedTracksPlayThroughTheStreamThreads)
{
    // SDL's dummy driver plays at the real rate into nothing.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(CDirectSound::GetInstance().Init(), 1);
    ASSERT_FALSE(CDirectSound::GetInstance().IsNoSound());
    CSoundManager manager;
    ASSERT_EQ(manager.Init(), 1);
    CBgmPlayer* player = manager.GetPlayer();
    for (int track = 0; track < CBgmPlayer::kTrackCount; ++track)
        EXPECT_NE(player->GetSlot(track)->Readers[0].GetHandle(), nullptr) << "track " << track;

    // The benchmark's music, looping.
    manager.PlayBgm(4, 1);
    manager.RequestBgmStop();
    CSoundStream& channel = player->GetChannel(player->GetCurrentChannel());
    uint32_t lastCursor = 0;
    int cursorMoves = 0;
    bool sawSecondHalf = false;
    // It plays on until the play cursor has moved many times and passed
    // into the buffer's second half (a little over a second of real time).
    test_wait::WaitUntil(
        [&] {
            manager.SetMute(0);
            manager.UpdateListener(SoundListenerView{});
            uint32_t cursor = 0;
            channel.GetBuffer()->GetCurrentPosition(&cursor, nullptr);
            cursorMoves += cursor != lastCursor;
            sawSecondHalf |= cursor > CSoundStream::kHalfBytes;
            lastCursor = cursor;
            return cursorMoves > 20 && sawSecondHalf;
        },
        std::chrono::milliseconds(16));
    const CSoundStream::Snapshot playing = channel.GetSnapshot();
    EXPECT_EQ(playing.State, CSoundStream::kStatePlaying);
    EXPECT_EQ(playing.FadeGain, 1.0f);
    EXPECT_GT(cursorMoves, 20);
    EXPECT_TRUE(sawSecondHalf);
    int32_t volume = 1;
    channel.GetBuffer()->GetVolume(&volume);
    EXPECT_EQ(volume, 0);

    // A change of music: the title track fades in, the old one fades out
    // (about 2.5 seconds) and stops.
    manager.FadeOutBgm();
    manager.PlayBgm(0, 1);
    manager.RequestBgmStop();
    manager.UpdateListener(SoundListenerView{});
    test_wait::WaitUntil([&] { return channel.GetSnapshot().State == CSoundStream::kStateStopped; });
    EXPECT_EQ(channel.GetSnapshot().State, CSoundStream::kStateStopped);
    EXPECT_EQ(player->GetChannel(player->GetCurrentChannel()).GetSnapshot().State, CSoundStream::kStatePlaying);

    // Stopping joins both threads and drops the buffers.
    player->Stop();
    for (int c = 0; c < CBgmPlayer::kChannelCount; ++c) {
        EXPECT_FALSE(player->GetChannel(c).HasThread());
        EXPECT_EQ(player->GetChannel(c).GetBuffer(), nullptr);
    }
    manager.Shutdown();
    EXPECT_EQ(manager.GetPlayer(), nullptr);
}

TEST_F(SoundPlaybackTest, RunsSilentWhenNoAudioDriverStarts)
{
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EQ(CDirectSound::GetInstance().Init(), 0);
    }
    EXPECT_TRUE(CDirectSound::GetInstance().IsNoSound());
    EXPECT_EQ(CDirectSound::GetInstance().GetDevice(), nullptr);

    CSoundManager manager;
    EXPECT_EQ(manager.Init(), 1);
    EXPECT_EQ(manager.GetPlayer(), nullptr);
    manager.PlayBgm(4, 1);
    manager.RequestBgmStop();
    manager.UpdateListener(SoundListenerView{});
    manager.Shutdown();
}

} // namespace
