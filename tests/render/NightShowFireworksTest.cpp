// The night show's fireworks in the program's weather particles: the
// particles take the show's state from it directly, the fountain burns on
// working-day evenings and the shells rise on holiday evenings, from the
// show's park.
#include "core/GameHooks.h"
#include "render/NightShowFireworks.h"
#include "render/ParticleSystem.h"
#include "core/Weather.h"

#include "GLibFixture.h"

#include <gtest/gtest.h>

namespace {

// The world state the show and the particles read, put back afterwards; the
// countdown between two shells starts run out, as in a program just started.
class SavedShowAndWeather {
public:
    SavedShowAndWeather()
        : m_Show(g_NightShow), m_Weather(g_Weather), m_Hooks(g_GameHooks),
          m_Countdown(GetNightShowFireworks()->ShellCountdown)
    {
        GetNightShowFireworks()->ShellCountdown = 0.0f;
    }
    ~SavedShowAndWeather()
    {
        g_NightShow = m_Show;
        g_Weather = m_Weather;
        g_GameHooks = m_Hooks;
        GetNightShowFireworks()->ShellCountdown = m_Countdown;
    }

private:
    NightShowState m_Show;
    WeatherState m_Weather;
    GameHooks m_Hooks;
    float m_Countdown = 0.0f;
};

TEST(NightShowFireworks, TheShowBecomesTheFireworksState)
{
    SavedShowAndWeather saved;
    const struct {
        int32_t WorkingDay, Holiday;
        int32_t Fountain, Shells;
    } cases[] = {
        {1, 0, 1, 0}, // a working-day evening: the fountain
        {0, 1, 0, 1}, // a holiday evening: the shells
        {0, 0, 0, 0}, // no show
    };
    for (const auto& c : cases) {
        g_NightShow.WorkingDayFlag = c.WorkingDay;
        g_NightShow.HolidayFlag = c.Holiday;
        g_NightShow.Position[0] = 2300.0f;
        g_NightShow.Position[1] = -3800.0f;
        g_NightShow.Position[2] = 40.0f;
        g_NightShow.Direction = 3;
        const ParticleWeatherState* state = GetNightShowFireworks();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->FountainOn, c.Fountain) << c.WorkingDay << c.Holiday;
        EXPECT_EQ(state->ShellsOn, c.Shells) << c.WorkingDay << c.Holiday;
        EXPECT_EQ(state->SiteX, 2300.0f);
        EXPECT_EQ(state->SiteZ, -3800.0f);
        EXPECT_EQ(state->SiteHeight, 40.0f);
        EXPECT_EQ(state->SiteOrientation, 3);
    }
    // The countdown between two shells is the particles' and stays.
    GetNightShowFireworks()->ShellCountdown = 0.15f;
    EXPECT_EQ(GetNightShowFireworks()->ShellCountdown, 0.15f);
    GetNightShowFireworks()->ShellCountdown = 0.0f;
}

using NightShowFireworksTest = GLibFixture;

TEST_F(NightShowFireworksTest, TheProgramsFireworksRiseFromTheShowsPark)
{
    SavedShowAndWeather saved;
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);

    g_Weather.Kind = kWeatherClear;
    g_Weather.PlanFlag = 0;
    g_NightShow.Position[0] = 2300.0f;
    g_NightShow.Position[1] = -3800.0f;
    g_NightShow.Position[2] = 40.0f;
    g_NightShow.Direction = 1;
    CParticleSystem* particles = glib->GetWeatherParticles();
    ASSERT_NE(particles, nullptr);
    auto count = [particles](int kind) {
        int n = 0;
        for (uint32_t i = 0; i < particles->LiveCount; ++i)
            n += particles->Particles[i].Kind == kind ? 1 : 0;
        return n;
    };

    // No show: nothing rises.
    glib->UpdateWeatherParticles(0.1f);
    EXPECT_EQ(particles->LiveCount, 0u);

    // A working-day evening: the fountain sparks leave the park's fountains
    // (orientation 1: 38 and 31 units west, 44.5 and 40 units south of the
    // show's cell, 10 units up).
    g_NightShow.WorkingDayFlag = 1;
    glib->UpdateWeatherParticles(0.1f);
    ASSERT_GT(count(kParticleFountain), 0);
    EXPECT_EQ(count(kParticleShell), 0);
    for (uint32_t i = 0; i < particles->LiveCount; ++i) {
        const WeatherParticle& p = particles->Particles[i];
        EXPECT_TRUE(p.Start.x == 2300.0f - 38.0f || p.Start.x == 2300.0f - 31.0f) << p.Start.x;
        EXPECT_TRUE(p.Start.z == -3800.0f + 44.5f || p.Start.z == -3800.0f + 40.0f) << p.Start.z;
        EXPECT_EQ(p.Start.y, 50.0f);
    }

    // A holiday evening: a shell goes up at once, and the next only when
    // the countdown it set has run out.
    g_NightShow.WorkingDayFlag = 0;
    g_NightShow.HolidayFlag = 1;
    glib->UpdateWeatherParticles(0.1f);
    const int shells = count(kParticleShell);
    EXPECT_GE(shells, 1200);
    EXPECT_GT(GetNightShowFireworks()->ShellCountdown, 0.0f);
    DeleteGLib();
}

} // namespace
