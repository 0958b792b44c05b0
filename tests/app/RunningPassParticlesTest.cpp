// The particle step of the running pass: both particle systems advance by
// the frame's game time over 1,800,000 (game milliseconds to seconds at the
// default speed), with the weather the hook gives.
#include "SceneFixture.h"

#include "app/GameClockState.h"
#include "app/GameHooks.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/ParticleSystem.h"

#include <cmath>

namespace {

ParticleWeatherState g_RunningPassWeather;

class RunningPassParticlesTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_Clock = g_GameClock;
        g_pGLib = new GLib();
        g_pGLib->CreateParticleSystems();
    }
    void TearDown() override
    {
        g_GameHooks.GetParticleWeather = nullptr;
        SceneTest::TearDown();
        delete g_pGLib;
        g_pGLib = nullptr;
        g_GameClock = m_Clock;
    }

private:
    GameClockState m_Clock{};
};

TEST_F(RunningPassParticlesTest, BothSystemsStepByTheFramesGameTimeOver1800000)
{
    g_RunningPassWeather = ParticleWeatherState{};
    g_RunningPassWeather.Kind = ParticleWeatherState::kFine;
    g_RunningPassWeather.FountainOn = 1;
    g_GameHooks.GetParticleWeather = [] { return &g_RunningPassWeather; };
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
        weather->LiveCount = 0;
        const uint32_t lightRing = lights->RingIndex();
        const uint32_t weatherRing = weather->GetRingIndex();
        g_GameClock.FrameDelta = c.Delta;
        Scene->Update(0.016f);
        ASSERT_EQ(Scene->GetState(), CGameScene::kStateRunning);
        EXPECT_FLOAT_EQ(weather->Clock, c.Step) << c.Delta;
        // The fountain gives 400 sparks a second of that step.
        EXPECT_EQ(weather->LiveCount, static_cast<uint32_t>(std::trunc(400.0f * weather->Clock))) << c.Delta;
        // One update of each system per pass.
        EXPECT_EQ(weather->GetRingIndex(), (weatherRing + 1) % CParticleSystem::kRingSize) << c.Delta;
        EXPECT_EQ(lights->RingIndex(), (lightRing + 1) % CParticleSystem2::kRingSize) << c.Delta;
    }
}

} // namespace
