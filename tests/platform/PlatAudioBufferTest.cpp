/*
 * Checks a sound buffer that works as a ring, then the mixer that sums several of them. Samples go
 * in through Lock and Unlock, Play starts a buffer, and MixInto or Mix yields the output that is
 * compared. A frame is a 16-bit left and a 16-bit right sample, so sizes and positions in bytes
 * are four times the frame counts.
 */
#include "platform/PlatAudioBuffer.h"
#include "platform/PlatAudioMixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Without this flag SetVolume is refused, as the buffer `fixed` shows further down.
constexpr uint32_t kFlags = kPlatBufferCtrlVolume;

// Fills the whole buffer with frames whose left sample is `value` and right
// sample -`value`.
void FillConstant(IPlatSoundBuffer& buffer, uint32_t bytes, int16_t value)
{
    void* r1 = nullptr;
    void* r2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    // `bytes` has to be the full size of the buffer. Locked from offset 0 it comes back as one
    // region, so only `r1` is filled. A failed ASSERT leaves just this helper, and the calling
    // test goes on.
    ASSERT_TRUE(PlatSucceeded(buffer.Lock(0, bytes, &r1, &n1, &r2, &n2)));
    auto* s = static_cast<int16_t*>(r1);
    for (uint32_t i = 0; i < n1 / 2; ++i)
        s[i] = (i % 2 == 0) ? value : static_cast<int16_t>(-value);
    ASSERT_TRUE(PlatSucceeded(buffer.Unlock(r1, n1, r2, n2)));
}

TEST(PlatAudioBufferTest, LockWrapsIntoTwoRegionsAndUnlockWritesBack)
{
    PlatAudioBuffer buffer(kFlags, 16);
    void* r1 = nullptr;
    void* r2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    // Eight bytes from offset 12 run past the end at 16: four lie at 12 to 15 and four wrap round
    // to 0 to 3.
    ASSERT_TRUE(PlatSucceeded(buffer.Lock(12, 8, &r1, &n1, &r2, &n2)));
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    ASSERT_NE(r2, nullptr);
    // A second lock before the unlock is refused.
    void* other = nullptr;
    uint32_t otherBytes = 0;
    EXPECT_EQ(buffer.Lock(0, 4, &other, &otherBytes, nullptr, nullptr), PlatAudioResult::InvalidCall);
    std::memset(r1, 0x11, n1);
    std::memset(r2, 0x22, n2);
    ASSERT_TRUE(PlatSucceeded(buffer.Unlock(r1, n1, r2, n2)));

    ASSERT_TRUE(PlatSucceeded(buffer.Lock(0, 16, &r1, &n1, &r2, &n2)));
    EXPECT_EQ(n1, 16u);
    EXPECT_EQ(n2, 0u);
    EXPECT_EQ(r2, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(r1);
    // The second region landed at the start of the buffer and the first at its end. The bytes
    // between were not written and are still zero.
    const uint8_t expected[16] = {0x22, 0x22, 0x22, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x11, 0x11, 0x11};
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
    ASSERT_TRUE(PlatSucceeded(buffer.Unlock(r1, n1, r2, n2)));

    // An offset equal to the size is already outside, and so is a length above the size. Neither
    // refused call leaves the buffer locked, so the Unlock after them has nothing to release.
    EXPECT_EQ(buffer.Lock(16, 4, &r1, &n1, &r2, &n2), PlatAudioResult::InvalidParam);
    EXPECT_EQ(buffer.Lock(0, 20, &r1, &n1, &r2, &n2), PlatAudioResult::InvalidParam);
    EXPECT_EQ(buffer.Unlock(r1, n1, r2, n2), PlatAudioResult::InvalidCall);
}

TEST(PlatAudioBufferTest, LoopingBufferWrapsAndAOneShotBufferStopsAtItsEnd)
{
    PlatAudioBuffer buffer(kFlags, 40); // ten frames
    FillConstant(buffer, 40, 1000);
    std::vector<int32_t> acc(2 * 25, 0);

    buffer.MixInto(acc.data(), 25); // not playing: nothing
    EXPECT_EQ(acc[0], 0);

    buffer.Play(kPlatPlayLooping);
    // Two and a half laps of ten frames: the last frame read is number 4, and the play position
    // ends at frame 5, byte 20.
    buffer.MixInto(acc.data(), 25);
    EXPECT_EQ(acc[0], 1000);
    EXPECT_EQ(acc[1], -1000);
    EXPECT_EQ(acc[2 * 24], 1000);
    uint32_t play = 0;
    buffer.GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 20u); // 25 frames into a ring of 10
    uint32_t status = 0;
    buffer.GetStatus(&status);
    EXPECT_EQ(status, kPlatBufferStatusPlaying | kPlatBufferStatusLooping);

    // The looped samples must go first, or the silence after the buffer's end could not be told
    // from them.
    std::fill(acc.begin(), acc.end(), 0);
    // Byte 8 is frame 2, so eight frames are left and fill output frames 0 to 7. Play(0) then
    // turns looping off for a buffer that is still playing.
    buffer.SetCurrentPosition(8);
    buffer.Play(0);
    buffer.MixInto(acc.data(), 25);
    EXPECT_EQ(acc[2 * 7], 1000);
    EXPECT_EQ(acc[2 * 8], 0); // stopped after the last frame
    buffer.GetStatus(&status);
    EXPECT_EQ(status, 0u);
    buffer.GetCurrentPosition(&play, nullptr);
    // Reaching the end also puts the position back to the start.
    EXPECT_EQ(play, 0u);
}

TEST(PlatAudioBufferTest, VolumeIsHundredthsOfADecibel)
{
    // The gain is 10 to the power of volume / 2000, so -2000 gives 0.1. The lowest volume is an
    // exact zero, where the formula would give 0.00001.
    EXPECT_EQ(PlatVolumeToGain(0), 1.0f);
    EXPECT_EQ(PlatVolumeToGain(-10000), 0.0f);
    EXPECT_NEAR(PlatVolumeToGain(-2000), 0.1f, 1e-6f);
    EXPECT_NEAR(PlatVolumeToGain(-600), 0.501187f, 1e-5f);

    PlatAudioBuffer buffer(kFlags, 8);
    FillConstant(buffer, 8, 10000);
    // The buffer holds only two frames; looping keeps it playing through the three mixes below.
    buffer.Play(kPlatPlayLooping);
    struct Case {
        int32_t Volume;
        int32_t Left;
    };
    for (const Case c : {Case{0, 10000}, Case{-2000, 1000}, Case{-10000, 0}}) {
        ASSERT_TRUE(PlatSucceeded(buffer.SetVolume(c.Volume)));
        // 1 is no valid volume, so a GetVolume that wrote nothing would show.
        int32_t got = 1;
        buffer.GetVolume(&got);
        EXPECT_EQ(got, c.Volume);
        int32_t acc[2] = {0, 0};
        buffer.MixInto(acc, 1);
        EXPECT_NEAR(acc[0], c.Left, 1) << c.Volume;
        EXPECT_NEAR(acc[1], -c.Left, 1) << c.Volume;
    }
    EXPECT_EQ(buffer.SetVolume(1), PlatAudioResult::InvalidParam);
    EXPECT_EQ(buffer.SetVolume(-10001), PlatAudioResult::InvalidParam);

    PlatAudioBuffer fixed(0, 8);
    EXPECT_EQ(fixed.SetVolume(-100), PlatAudioResult::ControlUnavailable);
}

TEST(PlatAudioMixerTest, SumsPlayingBuffersClipsAndForgetsDroppedOnes)
{
    auto mixer = PlatAudioMixer::Create();
    std::unique_ptr<IPlatSoundBuffer> a;
    std::unique_ptr<IPlatSoundBuffer> b;
    ASSERT_TRUE(PlatSucceeded(mixer->CreateBuffer(kFlags, 16, kPlatMixFormat, &a)));
    ASSERT_TRUE(PlatSucceeded(mixer->CreateBuffer(kFlags, 16, kPlatMixFormat, &b)));
    EXPECT_EQ(mixer->GetBufferCount(), 2u);
    FillConstant(*a, 16, 20000);
    FillConstant(*b, 16, 1000);

    // Filled with ones, so the test sees that Mix writes silence and does not leave the output
    // alone.
    int16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer->Mix(out, 4);
    EXPECT_EQ(out[0], 0); // nothing plays: silence

    a->Play(kPlatPlayLooping);
    b->Play(kPlatPlayLooping);
    mixer->Mix(out, 4);
    EXPECT_EQ(out[0], 21000);
    EXPECT_EQ(out[1], -21000);

    FillConstant(*b, 16, 20000);
    mixer->Mix(out, 4);
    // The sum of 40000 is held at the 16-bit limit; without that it would wrap round to -25536.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);

    // The test owns the buffers, and destroying one must also take it out of the mixer, which
    // would otherwise go on to read a dead buffer.
    a.reset();
    EXPECT_EQ(mixer->GetBufferCount(), 1u);
    mixer->Mix(out, 4);
    EXPECT_EQ(out[0], 20000);

    // Only the mix format, in whole frames, and no primary buffers.
    std::unique_ptr<IPlatSoundBuffer> c;
    // Channels and BlockAlign agree with each other, so the format is refused for not being the
    // mix format. The 18 bytes below are four and a half frames.
    PlatWaveFormat mono = kPlatMixFormat;
    mono.Channels = 1;
    mono.BlockAlign = 2;
    EXPECT_EQ(mixer->CreateBuffer(kFlags, 16, mono, &c), PlatAudioResult::InvalidParam);
    EXPECT_EQ(mixer->CreateBuffer(kFlags, 18, kPlatMixFormat, &c), PlatAudioResult::InvalidParam);
    EXPECT_EQ(mixer->CreateBuffer(kPlatBufferPrimary, 16, kPlatMixFormat, &c), PlatAudioResult::InvalidParam);
    EXPECT_EQ(c, nullptr);
}

} // namespace
