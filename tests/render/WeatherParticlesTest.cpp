// The weather particles follow the simulation's weather: the running
// frame's update takes the kind, the accumulators and the plan flag from
// it, and gives back what the particles reset.
#include "render/GLibFixture.h"

#include "core/GameHooks.h"
#include "render/GLib.h"
#include "render/ParticleSystem.h"
#include "core/Weather.h"

#include <gtest/gtest.h>

namespace {

class WeatherParticlesTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        m_Weather = g_Weather;
        m_Hooks = g_GameHooks;
        g_Weather = WeatherState{};
    }
    void TearDown() override
    {
        g_Weather = m_Weather;
        g_GameHooks = m_Hooks;
        GLibFixture::TearDown();
    }

private:
    WeatherState m_Weather;
    GameHooks m_Hooks;
};

TEST_F(WeatherParticlesTest, ANewWeatherSetsTheAccumulatorsAtOnceAndClearsTheFlag)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    const struct {
        int32_t Kind;
        int64_t Cloud, SnowCover;
    } cases[] = {{kWeatherClear, 0, 0},
                 {kWeatherCloudy, kWeatherFullMs, 0},
                 {kWeatherRain, kWeatherFullMs, 0},
                 {kWeatherSnow, kWeatherFullMs, kWeatherFullMs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        g_Weather.Kind = c.Kind;
        g_Weather.CloudMs = 1234;
        g_Weather.SnowCoverMs = 5678;
        g_Weather.PlanFlag = 1;
        glib->UpdateWeatherParticles(0.1f);
        EXPECT_EQ(g_Weather.CloudMs, c.Cloud);
        EXPECT_EQ(g_Weather.SnowCoverMs, c.SnowCover);
        EXPECT_EQ(g_Weather.PlanFlag, 0);
        // Without the flag the accumulators are the weather's own.
        g_Weather.CloudMs = 99;
        glib->UpdateWeatherParticles(0.1f);
        EXPECT_EQ(g_Weather.CloudMs, 99);
    }
}

TEST_F(WeatherParticlesTest, RainAndSnowFallOnlyWhileTheWeatherBringsThem)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    CParticleSystem* system = glib->GetWeatherParticles();
    ASSERT_NE(system, nullptr);
    g_Weather.Kind = kWeatherClear;
    for (int i = 0; i < 5; ++i)
        glib->UpdateWeatherParticles(0.1f);
    EXPECT_EQ(system->LiveCount, 0u);
    for (int32_t kind : {kWeatherRain, kWeatherSnow}) {
        g_Weather.Kind = kind;
        g_Weather.PlanFlag = 1; // a new weather starts the pool afresh
        for (int i = 0; i < 5; ++i)
            glib->UpdateWeatherParticles(0.1f);
        EXPECT_GT(system->LiveCount, 0u) << kind;
    }
}

} // namespace
