// The particle step of the running pass: both particle systems advance by
// the frame's game time over 1,800,000 (game milliseconds to seconds at the
// default speed), once each per pass.
#include "SceneFixture.h"

#include "core/GameClockState.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/ModelPool.h"
#include "render/ParticleSystem.h"
#include "support/SampleRunFiles.h"

namespace {

class RunningPassParticlesTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_Clock = g_GameClock;
        m_Freeze = g_ClockFreeze;
        g_pGLib = new GLib();
        g_pGLib->CreateParticleSystems();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        delete g_pGLib;
        g_pGLib = nullptr;
        g_GameClock = m_Clock;
        g_ClockFreeze = m_Freeze;
    }

private:
    GameClockState m_Clock{};
    int32_t m_Freeze = 0;
};

TEST_F(RunningPassParticlesTest, BothSystemsStepByTheFramesGameTimeOver1800000)
{
    CopySampleRunFile("Data/xpr.bin");
    CopySampleRunFile("Data/texture.bin");
    ASSERT_TRUE(CreateModelPool());
    StartScene();
    CParticleSystem* weather = g_pGLib->GetWeatherParticles();
    CParticleSystem2* lights = g_pGLib->GetLightPoints();
    ASSERT_NE(weather, nullptr);
    ASSERT_NE(lights, nullptr);

    // Game milliseconds of one frame and the step they make.
    struct Case {
        int64_t Delta;
        float Step;
    } cases[] = {
        {0, 0.0f},           // paused: nothing moves
        {60000, 1.0f / 30.0f},
        {90000, 0.05f},
        {1800000, 1.0f},
        {7, 7.0f / 1800000.0f},
    };
    for (const Case& c : cases) {
        weather->Clock = 0.0f;
        const uint32_t lightRing = lights->RingIndex();
        const uint32_t weatherRing = weather->GetRingIndex();
        // The clock stands (frozen) but for the frame's one-shot step, so
        // the pass's tick makes exactly this frame time.
        g_ClockFreeze = 1;
        g_GameClock.OneShotStep = static_cast<int32_t>(c.Delta);
        Scene->Update(0.016f);
        ASSERT_EQ(Scene->GetState(), CGameScene::kStateRunning);
        ASSERT_EQ(g_GameClock.FrameDelta, c.Delta);
        EXPECT_FLOAT_EQ(weather->Clock, c.Step) << c.Delta;
        // One update of each system per pass.
        EXPECT_EQ(weather->GetRingIndex(), (weatherRing + 1) % CParticleSystem::kRingSize) << c.Delta;
        EXPECT_EQ(lights->RingIndex(), (lightRing + 1) % CParticleSystem2::kRingSize) << c.Delta;
    }
}

} // namespace
