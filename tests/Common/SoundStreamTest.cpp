/*
 * Tests a two-half looping sound stream: Play prepares a source, Prefill fills half 0, Start sets
 * the buffer going, and each Service moves the fade on and, when the cursor has changed half,
 * refills the half the cursor is not in. The fixture tests run that sequence by hand on a fake
 * buffer, move its cursor and compare the ring with the bytes put into the source files.
 * GetSnapshot shows the stream's state between steps. The last test lets the stream's own thread
 * run against a mixer and compares the mixed samples with the source.
 */
#include "Common/SoundStream.h"

#include "Common/FakeSoundDevice.h"
#include "Common/WaveFile.h"
#include "Common/WaveFixtures.h"
#include "platform/PlatAudioMixer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Half of the ring, one second of sound: 44,100 frames of 4 bytes are 176,400 bytes.
constexpr uint32_t kHalf = CSoundStream::kHalfBytes;

// A stream on a fake buffer with no thread: the test plays the thread's part
// (Prefill, and Service at each 50 ms tick) and moves the play cursor.
class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // StartThread is not called here, so Prefill and Service run only when a test calls them
        // and each step can be checked on its own.
        ASSERT_EQ(Stream.CreateBuffer(&Device, kPlatBufferCtrlVolume), 1);
        Buffer = Device.Buffers.at(0);
    }

    // A source of `bytes` bytes of pattern data.
    CWaveFile* Source(size_t bytes, unsigned seed = 1)
    {
        WaveFixture f;
        f.Data = PatternData(bytes, seed);
        // The number of handles so far makes the name, s0.wav, s1.wav and so on, so a second
        // source does not overwrite the file of one still in use.
        const std::string name = "s" + std::to_string(Handles.size()) + ".wav";
        Dir.Write(name, f.Bytes());
        Datas.push_back(f.Data);
        Handles.push_back(PlatRiffFile::Open(Dir.File(name)));
        Readers.push_back(std::make_unique<CWaveFile>());
        Readers.back()->SetHandle(Handles.back().get());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_EQ(Readers.back()->Open(), 1);
        return Readers.back().get();
    }

    // Copies one half of the ring out as a string, to be compared with a piece of Datas. Half 1
    // starts at byte 176,400.
    std::string Half(int half) const
    {
        const uint8_t* p = Buffer->Ring.data() + half * kHalf;
        return std::string(reinterpret_cast<const char*>(p), kHalf);
    }

    // Play, prefill and start: the stream plays from the cursor at 0.
    void StartPlaying(CWaveFile* source, int loop)
    {
        // The order matters for the tests: with Prefill before Start the stream goes through the
        // ready state, and Start itself sets the buffer playing.
        Stream.Play(source, loop);
        Stream.Prefill();
        Stream.Start();
        ASSERT_EQ(Stream.GetSnapshot().State, CSoundStream::kStatePlaying);
    }

    // Declared first and so destroyed last, after the handles opened on its files are gone.
    TempDir Dir;
    FakeSoundDevice Device;
    CSoundStream Stream;
    FakeSoundBuffer* Buffer = nullptr;
    // Datas, Handles and Readers grow together in Source, so index 0 in each belongs to the first
    // source a test made.
    std::vector<std::string> Datas;
    std::vector<std::unique_ptr<PlatRiffFile>> Handles;
    // Held by pointer, so the CWaveFile a test or the stream has keeps its address when the vector
    // grows. Declared after Handles, so each reader goes before the raw handle it was given.
    std::vector<std::unique_ptr<CWaveFile>> Readers;
};

TEST_F(SoundStreamTest, BufferIsTwoSecondsWithTheStreamingFlags)
{
    EXPECT_EQ(Buffer->Ring.size(), 352800u);
    EXPECT_EQ(Buffer->Flags, 0x80u | 0x18100u);
    EXPECT_FALSE(Stream.HasThread());
}

TEST_F(SoundStreamTest, PlayPreparesThenStartPlaysFromTheStart)
{
    CWaveFile* source = Source(kHalf * 3);
    Stream.Play(source, 0);
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.State, CSoundStream::kStatePreparing);
    EXPECT_EQ(s.Source, source);
    EXPECT_FALSE(Buffer->Playing);

    Stream.Prefill();
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStateReady);
    EXPECT_EQ(Half(0), Datas[0].substr(0, kHalf));
    EXPECT_FALSE(Buffer->Playing);

    // A cursor left somewhere in the ring: Start has to move it back to 0, or playback would begin
    // in the middle of the prefilled half.
    Buffer->Cursor = 1234;
    Stream.Start();
    s = Stream.GetSnapshot();
    EXPECT_EQ(s.State, CSoundStream::kStatePlaying);
    EXPECT_EQ(s.FadeMode, CSoundStream::kFadeIn);
    EXPECT_EQ(s.FadeGain, 0.0f);
    // 0xFF stands for no half seen yet. It differs from both 0 and 1, so the first Service sees a
    // change of half and fills half 1.
    EXPECT_EQ(s.LastHalf, 0xFF);
    EXPECT_TRUE(Buffer->Playing);
    EXPECT_EQ(Buffer->PlayFlags, kPlatPlayLooping);
    EXPECT_EQ(Buffer->Cursor, 0u);
    EXPECT_EQ(Buffer->LastVolume(), -5000); // gain 0

    // The first service fills the other half, one half ahead of the cursor.
    Stream.Service();
    EXPECT_EQ(Half(1), Datas[0].substr(kHalf, kHalf));
    // LastHalf records the half the cursor is in, not the one just filled.
    EXPECT_EQ(Stream.GetSnapshot().LastHalf, 0);
}

// Start may come before the prefill is done. It then only sets StartRequested, since half 0 holds
// no sound yet, and Prefill starts the buffer once the half is filled.
TEST_F(SoundStreamTest, StartWhilePreparingLetsThePrefillStartTheBuffer)
{
    Stream.Play(Source(1000), 1);
    Stream.Start();
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.State, CSoundStream::kStatePreparing);
    EXPECT_EQ(s.StartRequested, 1);
    EXPECT_FALSE(Buffer->Playing);
    Stream.Prefill();
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStatePlaying);
    EXPECT_TRUE(Buffer->Playing);
}

// With no source prepared there is nothing to play, so Start must leave the fade alone as well as
// the buffer.
TEST_F(SoundStreamTest, StartOutsidePreparingOrReadyDoesNothing)
{
    Stream.Start();
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStateStopped);
    EXPECT_EQ(Stream.GetSnapshot().FadeMode, CSoundStream::kFadeNone);
    EXPECT_FALSE(Buffer->Playing);
}

// The second source is dropped while the first is still being prepared, but its loop flag is taken
// over. Compare the next test, where a Play on a playing stream does take the new source.
TEST_F(SoundStreamTest, PlayWhilePreparingOnlyChangesTheLoopFlag)
{
    CWaveFile* first = Source(1000, 1);
    CWaveFile* second = Source(1000, 2);
    Stream.Play(first, 0);
    Stream.Play(second, 1);
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.Source, first);
    EXPECT_EQ(s.Loop, 1);
    EXPECT_EQ(s.State, CSoundStream::kStatePreparing);
}

TEST_F(SoundStreamTest, PlayWhilePlayingStopsTheBufferAndPreparesAgain)
{
    StartPlaying(Source(kHalf * 2, 1), 1);
    CWaveFile* next = Source(kHalf * 2, 2);
    Stream.Play(next, 0);
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.State, CSoundStream::kStatePreparing);
    EXPECT_EQ(s.Source, next);
    // The start of the old source does not carry over: the new one stays silent until Start is
    // called again.
    EXPECT_EQ(s.StartRequested, 0);
    EXPECT_FALSE(Buffer->Playing);
}

TEST_F(SoundStreamTest, NonLoopingSourcePadsWithSilenceAndStopsAtTheNextHalfChange)
{
    // One half and 1,000 bytes: half 0 full, half 1 holds the last 1,000.
    StartPlaying(Source(kHalf + 1000), 0);
    Stream.Service(); // cursor in half 0: fills half 1
    EXPECT_EQ(Half(1).substr(0, 1000), Datas[0].substr(kHalf, 1000));
    EXPECT_TRUE(Buffer->IsSilent(kHalf + 1000, kHalf - 1000));
    // The source is used up, but its last 1,000 bytes in half 1 have not been heard. The stop
    // becomes due only when a fill gets no bytes at all.
    EXPECT_EQ(Stream.GetSnapshot().StopPending, 0);

    // The cursor enters half 1: half 0 gets only silence, the stop is due.
    Buffer->Cursor = kHalf + 4;
    // A change from half 0 to half 1 makes half 0 the one to refill. It gets no source bytes, so
    // it is silenced and StopPending is set.
    Stream.Service();
    EXPECT_TRUE(Buffer->IsSilent(0, kHalf));
    EXPECT_EQ(Stream.GetSnapshot().StopPending, 1);

    // Still in half 1: playing on.
    Buffer->Cursor = kHalf + 40000;
    // No change of half since the last service, so the pending stop has to wait; stopping now
    // could cut off sound not yet played.
    Stream.Service();
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStatePlaying);
    EXPECT_TRUE(Buffer->Playing);

    // Into the silent half: the first service stops the buffer.
    Buffer->Cursor = 8;
    Stream.Service();
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.State, CSoundStream::kStateStopped);
    // The stopped stream lets go of its source, so it no longer points at the caller's reader.
    EXPECT_EQ(s.Source, nullptr);
    EXPECT_FALSE(Buffer->Playing);
}

// The cursor must be past the middle to count as half 1. At 176,400 the service still sees half 0
// and fills nothing; at 176,404 it sees half 1 and refills from offset 0.
TEST_F(SoundStreamTest, CursorExactlyAtTheMiddleCountsAsTheFirstHalf)
{
    StartPlaying(Source(kHalf * 4), 0);
    Stream.Service();
    // The prefill and the first service have already locked the buffer, so later fills are counted
    // from here.
    const size_t fills = Buffer->LockedOffsets.size();
    Buffer->Cursor = kHalf;
    Stream.Service();
    EXPECT_EQ(Buffer->LockedOffsets.size(), fills);
    Buffer->Cursor = kHalf + 4;
    Stream.Service();
    EXPECT_EQ(Buffer->LockedOffsets.size(), fills + 1);
    EXPECT_EQ(Buffer->LockedOffsets.back(), 0u);
}

// A half is not a whole number of passes: 176,400 bytes are 176 passes of 1,000 and 400 more. Half
// 1 must therefore go on at source byte 400, and the comparison by i % 1000 across both halves
// fails if a fill starts the source over.
TEST_F(SoundStreamTest, ShortLoopingSourceRepeatsToFillEachHalf)
{
    StartPlaying(Source(1000), 1);
    Stream.Service(); // fills half 1 where half 0 left off
    const std::string& data = Datas[0];
    const std::string ring = Half(0) + Half(1);
    size_t wrong = 0;
    // Differences are added up and checked once, so a fault gives one failure and not one for each
    // of 352,800 bytes.
    for (size_t i = 0; i < ring.size(); ++i)
        wrong += ring[i] != data[i % 1000];
    EXPECT_EQ(wrong, 0u);

    // A looping source never runs out: the stream keeps playing.
    for (int i = 0; i < 6; ++i) {
        // The cursor goes to the other half on each turn, starting with half 1 after the service
        // in half 0, so all six services see a change and refill.
        Buffer->Cursor = (i % 2 == 0) ? kHalf + 4 : 0;
        Stream.Service();
    }
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStatePlaying);
    EXPECT_EQ(Stream.GetSnapshot().StopPending, 0);
}

// The cursor stays at 0 throughout, so after the first fill the services only move the fade on.
// Seven services at 50 ms make a fade of about 0.35 seconds.
TEST_F(SoundStreamTest, FadeInReachesFullGainAtTheSeventhService)
{
    StartPlaying(Source(kHalf * 4), 1);
    for (int service = 1; service <= 6; ++service) {
        Stream.Service();
        auto s = Stream.GetSnapshot();
        EXPECT_LT(s.FadeGain, 1.0f) << service;
        EXPECT_EQ(s.FadeMode, CSoundStream::kFadeIn) << service;
    }
    // Six services bring the gain to 0.9, which is (1 - 0.9) * -5000, or -500. The seventh ends at
    // exactly 1.0 and volume 0.
    EXPECT_EQ(Buffer->LastVolume(), static_cast<int32_t>((1.0 - static_cast<float>(0.9)) * -5000.0));
    Stream.Service();
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.FadeGain, 1.0f);
    EXPECT_EQ(s.FadeMode, CSoundStream::kFadeNone);
    EXPECT_EQ(Buffer->LastVolume(), 0);
}

TEST_F(SoundStreamTest, FadeOutReachesSilenceAtTheFiftyFirstServiceThenStops)
{
    StartPlaying(Source(kHalf * 4), 1);
    // Completes the fade-in, so the fade-out below starts from full gain and its count of services
    // is exact.
    for (int i = 0; i < 7; ++i)
        Stream.Service();
    ASSERT_EQ(Stream.GetSnapshot().FadeGain, 1.0f);

    Stream.RequestFadeOut();
    for (int service = 1; service <= 50; ++service) {
        Stream.Service();
        auto s = Stream.GetSnapshot();
        EXPECT_GT(s.FadeGain, 0.0f) << service;
        EXPECT_EQ(s.FadeMode, CSoundStream::kFadeOut) << service;
        EXPECT_EQ(s.StopPending, 0) << service;
    }
    Stream.Service();
    auto s = Stream.GetSnapshot();
    EXPECT_EQ(s.FadeGain, 0.0f);
    EXPECT_EQ(s.FadeMode, CSoundStream::kFadeNone);
    // Reaching gain 0 does not stop the buffer by itself. It sets the same StopPending that an
    // exhausted source sets, and the state stays playing until the cursor changes half.
    EXPECT_EQ(s.StopPending, 1);
    EXPECT_EQ(Buffer->LastVolume(), -5000);
    EXPECT_EQ(s.State, CSoundStream::kStatePlaying);

    // Silent now; the buffer stops when the cursor changes half.
    Buffer->Cursor = kHalf + 4;
    Stream.Service();
    EXPECT_EQ(Stream.GetSnapshot().State, CSoundStream::kStateStopped);
    EXPECT_FALSE(Buffer->Playing);
}

// Full volume is 0 and the volume v gives (1 - v) * -5000, so 0.5 gives -2500. Muting overrides
// the volume with -10000. The product 73 * 0.01f falls just below 0.73 in single precision, so the
// result is slightly beyond -1350 and truncates to -1350; the literal 0.73f lies just above and
// would give -1349.
TEST_F(SoundStreamTest, VolumeInHundredthsOfADecibel)
{
    struct Case {
        float Volume;
        int Muted;
        int32_t Expected;
    };
    const Case cases[] = {
        {static_cast<float>(73) * 0.01f, 0, -1350}, // the music setting 73, in single precision
        {0.5f, 0, -2500},
        {1.0f, 0, 0},
        {static_cast<float>(50) * 0.01f, 0, -2500},
        {0.73f, 1, -10000},
        {1.0f, 1, -10000},
    };
    for (const Case& c : cases) {
        Stream.SetVolume(c.Volume);
        Stream.SetMuted(c.Muted);
        Stream.ApplyVolume();
        EXPECT_EQ(Buffer->LastVolume(), c.Expected) << c.Volume << " muted " << c.Muted;
    }
}

TEST_F(SoundStreamTest, LostBufferIsRestoredAndSilencedBeforeTheFill)
{
    Stream.Play(Source(kHalf * 2), 0);
    Buffer->Lost = true;
    Buffer->RestoreFailures = 2;
    Stream.Prefill();
    // The number of calls is fixed at ten even with RestoreFailures at 2, so a change to the retry
    // loop shows up here.
    EXPECT_EQ(Buffer->RestoreCalls, 10);
    // Two locks in a fixed order: the whole buffer is silenced first and half 0 filled after it.
    // The other way round the silence would wipe out the new sound.
    ASSERT_EQ(Buffer->LockedOffsets.size(), 2u);
    EXPECT_EQ(Buffer->LockedOffsets[0], 0u); // the whole buffer, silenced
    EXPECT_TRUE(Buffer->IsSilent(kHalf, kHalf));
    EXPECT_EQ(Half(0), Datas[0].substr(0, kHalf));
    EXPECT_FALSE(Buffer->Playing); // not played again by the fill
}

// A fill that cannot lock the buffer returns 0 bytes, just as one whose source is used up. The
// stream then has a stop pending although most of its four halves of data are unread. A failed
// status query gives 0 in the same way.
TEST_F(SoundStreamTest, FailedFillStopsANonLoopingStreamAtTheNextHalfChange)
{
    StartPlaying(Source(kHalf * 4), 0);
    Buffer->FailLock = true;
    EXPECT_EQ(Stream.Fill(1), 0u);
    Stream.Service();
    EXPECT_EQ(Stream.GetSnapshot().StopPending, 1);
    Buffer->FailLock = false;
    Buffer->FailStatus = true;
    EXPECT_EQ(Stream.Fill(1), 0u);
}

TEST_F(SoundStreamTest, EndDropsTheBuffer)
{
    StartPlaying(Source(1000), 1);
    // The fixture's own Buffer pointer is not reset by End, so the test does not use it from here
    // on.
    Stream.End();
    EXPECT_EQ(Stream.GetBuffer(), nullptr);
    Stream.ApplyVolume(); // harmless without a buffer
    Stream.Service();
}

// A device whose buffers are mixed by the test itself, standing in for the
// audio thread.
class MixerDevice final : public IPlatAudioDevice {
public:
    PlatAudioResult CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PlatAudioPrimary>* primary) override
    {
        *primary = std::make_unique<PlatAudioPrimary>(flags, kPlatMixFormat);
        return PlatAudioResult::Ok;
    }
    PlatAudioResult CreateStreamBuffer(uint32_t flags, uint32_t bytes, const PlatWaveFormat& format,
                                       std::unique_ptr<IPlatSoundBuffer>* buffer) override
    {
        // The mixer creates the buffer, so the test can pull the stream's sound through Mix and
        // see with GetBufferCount when the buffer is gone.
        return Mixer->CreateBuffer(flags, bytes, format, buffer);
    }
    std::shared_ptr<PlatAudioMixer> Mixer = PlatAudioMixer::Create();
};

TEST(SoundStreamThreadTest, ThreadKeepsTheMixedOutputContinuousAndEndsOnRequest)
{
    TempDir dir;
    WaveFixture f;
    f.Data = PatternData(4000);
    dir.Write("a.wav", f.Bytes());
    auto handle = PlatRiffFile::Open(dir.File("a.wav"));
    // Declared before the stream, which keeps a raw pointer to it and reads it from its thread, so
    // the reader outlives the stream.
    CWaveFile reader;
    reader.SetHandle(handle.get());
    ASSERT_EQ(reader.Open(), 1);

    MixerDevice device;
    CSoundStream stream;
    ASSERT_EQ(stream.Create(kPlatBufferCtrlVolume), 0); // no device in CDirectSound
    ASSERT_EQ(stream.CreateBuffer(&device, kPlatBufferCtrlVolume), 1);
    ASSERT_EQ(stream.StartThread(), 1);
    EXPECT_TRUE(stream.HasThread());
    stream.Play(&reader, 1);
    // The thread may or may not have finished the prefill by now. Either order ends in playing,
    // because an early Start is remembered in StartRequested.
    stream.Start();
    // The prefill runs at once, then a service every 50 ms: the fade-in is
    // done in about 0.35 seconds.
    test_wait::WaitUntil([&] { return stream.GetSnapshot().FadeMode == CSoundStream::kFadeNone; });
    ASSERT_EQ(stream.GetSnapshot().State, CSoundStream::kStatePlaying);
    ASSERT_EQ(stream.GetSnapshot().FadeGain, 1.0f);

    // Play 2.5 seconds at about the real rate, across four changes of half:
    // at full volume the output is the looping source, byte for byte.
    constexpr uint32_t kFrames = 1024;
    std::vector<int16_t> out(kFrames * 2);
    size_t mismatches = 0;
    // Counts frames from the first one mixed. Mix was not called during the fade-in, so the buffer
    // is still at its beginning and the first sample expected is source byte 0.
    size_t played = 0;
    while (played < 44100 * 5 / 2) {
        device.Mixer->Mix(out.data(), kFrames);
        for (uint32_t i = 0; i < kFrames * 2; ++i) {
            // A frame has 4 bytes and a sample 2, and the source repeats after 4,000 bytes. At
            // played = 1,024 and i = 0 this is 4,096 % 4,000 = 96. The result is even, so at + 1
            // stays inside the data.
            const size_t at = (played * 4 + i * 2) % 4000;
            // Puts the little-endian sample together. Without the casts to uint8_t a byte of 0x80
            // or more could be negative and spoil the high byte.
            const auto expected = static_cast<int16_t>(static_cast<uint8_t>(f.Data[at]) |
                                                       (static_cast<uint8_t>(f.Data[at + 1]) << 8));
            mismatches += out[i] != expected;
        }
        played += kFrames;
        // A block of 1,024 frames lasts about 23 ms. Mixing without a pause would run through the
        // ring before the thread's next 50 ms service could refill it, and old sound would be
        // compared.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(mismatches, 0u);

    stream.End();
    EXPECT_FALSE(stream.HasThread());
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(device.Mixer->GetBufferCount(), 0u);
}

} // namespace
