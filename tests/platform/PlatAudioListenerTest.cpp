/*
 * Checks when the settings of a listener take effect, which rolloff factors it accepts and which
 * primary buffers have a listener at all. Deferred values stay out of GetSettings until
 * CommitDeferredSettings, while immediate ones show at once.
 */
#include "platform/PlatAudioListener.h"
#include "platform/PlatAudioPrimary.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatAudioListenerTest, DeferredSettingsWaitForTheCommit)
{
    PlatAudioListener listener;
    ASSERT_TRUE(PlatSucceeded(listener.SetPosition(1.0f, 2.0f, 3.0f, kPlatApplyDeferred)));
    // The first three numbers are the front vector, the last three the top.
    ASSERT_TRUE(PlatSucceeded(listener.SetOrientation(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, kPlatApplyDeferred)));
    // Still the starting values: the origin, facing along positive Z.
    EXPECT_EQ(listener.GetSettings().Position.X, 0.0f);
    EXPECT_EQ(listener.GetSettings().Front.Z, 1.0f);

    // An immediate setting does not carry the deferred ones with it.
    ASSERT_TRUE(PlatSucceeded(listener.SetVelocity(5.0f, 0.0f, 0.0f, kPlatApplyImmediate)));
    EXPECT_EQ(listener.GetSettings().Velocity.X, 5.0f);
    EXPECT_EQ(listener.GetSettings().Position.X, 0.0f);

    listener.CommitDeferredSettings();
    EXPECT_EQ(listener.GetSettings().Position.Z, 3.0f);
    EXPECT_EQ(listener.GetSettings().Front.X, 1.0f);
    EXPECT_EQ(listener.GetSettings().Top.Z, 1.0f);
    // The commit applies only what was deferred, so the velocity set in between is kept. The 7
    // below is neither of the two ways to apply a setting.
    EXPECT_EQ(listener.GetSettings().Velocity.X, 5.0f);
    EXPECT_EQ(listener.SetPosition(0.0f, 0.0f, 0.0f, 7), PlatAudioResult::InvalidParam);
}

TEST(PlatAudioListenerTest, RolloffFactorRange)
{
    PlatAudioListener listener;
    float factor = 0.0f;
    listener.GetRolloffFactor(&factor);
    EXPECT_EQ(factor, 1.0f);
    EXPECT_TRUE(PlatSucceeded(listener.SetRolloffFactor(2.0f, kPlatApplyImmediate)));
    EXPECT_EQ(listener.SetRolloffFactor(10.5f, kPlatApplyImmediate), PlatAudioResult::InvalidParam);
    EXPECT_EQ(listener.SetRolloffFactor(-1.0f, kPlatApplyImmediate), PlatAudioResult::InvalidParam);
    listener.GetRolloffFactor(&factor);
    // Both refused values, above and below the range, left the last good factor in place.
    EXPECT_EQ(factor, 2.0f);
}

TEST(PlatAudioPrimaryTest, KeepsTheMixFormatAndHasAListenerOnlyWith3D)
{
    PlatAudioPrimary primary(kPlatBufferPrimary | kPlatBufferCtrl3D, kPlatMixFormat);
    EXPECT_NE(primary.GetListener(), nullptr);
    EXPECT_TRUE(PlatSucceeded(primary.SetFormat(kPlatMixFormat)));
    PlatWaveFormat other = kPlatMixFormat;
    other.SamplesPerSec = 48000;
    EXPECT_FALSE(PlatSucceeded(primary.SetFormat(other)));

    PlatAudioPrimary flat(kPlatBufferPrimary, kPlatMixFormat);
    EXPECT_EQ(flat.GetListener(), nullptr);
}

} // namespace
