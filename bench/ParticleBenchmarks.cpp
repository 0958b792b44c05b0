// One update of the weather particles with a full pool: 6,000 rain drops
// (streaks, one frame of 16 ms), and 6,000 bursting shell sparks (points,
// held still so the pool stays full). The vertices go to memory, as they
// would to a locked ring buffer.
//
// Then the frame as the program runs it on OpenGL (an offscreen context;
// the run's SDL_VIDEODRIVER, offscreen when unset): the update into the
// ring buffer, the particle pass and the light points, ended by Present.

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/ParticleSystem.h"
#include "render/ShaderArchive.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void BM_WeatherParticlesFullRain(benchmark::State& state)
{
    CParticleSystem system(0.03f);
    ParticleWeatherState weather;
    weather.Kind = ParticleWeatherState::kRain;
    weather.ResetFlag = 1;
    ParticleFrameInput input;
    input.Eye = {2000.0f, 200.0f, -2000.0f};
    input.Weather = &weather;
    std::vector<ParticleVertex> vertices(CParticleSystem::kCapacity + 1);
    system.UpdateInto(0.016f, input, vertices.data());
    for (auto _ : state) {
        system.UpdateInto(0.016f, input, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["particles"] = system.LiveCount;
    state.counters["lineVertices"] = system.GetLineVertexCount();
}
BENCHMARK(BM_WeatherParticlesFullRain)->Unit(benchmark::kMicrosecond);

void BM_WeatherParticlesSixThousandSparks(benchmark::State& state)
{
    CParticleSystem system(0.03f);
    ParticleWeatherState weather; // fine, no fireworks launched
    ParticleFrameInput input;
    input.Eye = {1000.0f, 150.0f, -1200.0f};
    input.Weather = &weather;
    for (uint32_t i = 0; i < CParticleSystem::kSpawnLimit; ++i) {
        WeatherParticle& p = system.Particles[i];
        p = WeatherParticle{};
        p.Kind = kParticleShell;
        p.Start = {1000.0f, 60.0f, -1000.0f, 0.0f};
        p.Velocity = {0.5f, 30.0f, -0.5f, 0.0f};
        p.BurstVelocity = {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f, 1.0f, 0.0f};
        p.ColourA[0] = p.ColourA[3] = 1.0f;
        p.ColourB[0] = p.ColourB[3] = 0.5f;
        p.ColourMix = p.AlphaFactor = p.Visibility = p.DistanceFade = 1.0f;
        p.BirthTime = -2.9f; // just past the burst
    }
    system.LiveCount = CParticleSystem::kSpawnLimit;
    std::vector<ParticleVertex> vertices(CParticleSystem::kCapacity + 1);
    for (auto _ : state) {
        // A still clock keeps every spark alive: the full cost of each step.
        system.UpdateInto(0.0f, input, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["particles"] = system.LiveCount;
    state.counters["pointVertices"] = system.GetPointVertexCount();
}
BENCHMARK(BM_WeatherParticlesSixThousandSparks)->Unit(benchmark::kMicrosecond);

// The program's graphics library on an OpenGL device of 1280 x 720 in the
// run folder; everything goes again at the end.
class ParticleBenchGraphics {
public:
    bool Start()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::error_code error;
        m_Previous = std::filesystem::current_path(error);
        std::filesystem::current_path(DOVRIN_RUN_DIR, error);
        if (error)
            return false;
        *GetAppErrorCode() = 0;
        if (LoadShaderArchive(GetShaderArchive()) != 1)
            return false;
        SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        if (!CreateGraphicsSystem(GfxBackendKind::OpenGL))
            return false;
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, 22, 0, 0, true);
        if (*GetAppErrorCode() != 0 || !g_pD3DDevice)
            return false;
        g_pGLib = new GLib();
        return g_pGLib->Init() == 1 && g_pGLib->LoadResourcePackages() == 1 && *GetAppErrorCode() == 0;
    }
    ~ParticleBenchGraphics()
    {
        delete g_pGLib;
        g_pGLib = nullptr;
        CDirectGraphics::GetInstance()->Release();
        FreeShaderArchive();
        *GetAppErrorCode() = 0;
        std::error_code error;
        std::filesystem::current_path(m_Previous, error);
    }

private:
    std::filesystem::path m_Previous;
};

// One running frame of particles: rain (range 0 = 1) or fountain and shell
// sparks (0), the given number of warning lights, drawn over a 1280 x 720 frame.
void BM_ParticleFrameOpenGL(benchmark::State& state)
{
    ParticleBenchGraphics graphics;
    if (!graphics.Start()) {
        state.SkipWithError("no OpenGL device or run folder");
        return;
    }
    const bool rain = state.range(0) != 0;
    CCamera camera;
    camera.View = MatrixLookAtLH({1000.0f, 120.0f, -1200.0f}, {1000.0f, 60.0f, -1000.0f}, {0.0f, 1.0f, 0.0f});
    camera.Projection = MatrixPerspectiveFovLH(kCameraFieldOfView, 16.0f / 9.0f, 3.0f, 900.0f);
    ParticleWeatherState weather;
    weather.Kind = rain ? ParticleWeatherState::kRain : ParticleWeatherState::kFine;
    weather.ResetFlag = 1;
    weather.FountainOn = rain ? 0 : 1;
    weather.ShellsOn = rain ? 0 : 1;
    weather.SiteX = 1000.0f;
    weather.SiteZ = -1000.0f;
    weather.SiteHeight = 40.0f;
    ParticleFrameInput input;
    input.Eye = {1000.0f, 120.0f, -1200.0f};
    input.Weather = &weather;
    CParticleSystem2& lights = GetLightPointSystem();
    lights.ClearStaticLights();
    for (int i = 0; i < state.range(1); ++i)
        lights.AddStaticLight({1000.0f + static_cast<float>(i % 40) * 5.0f, 80.0f,
                               -1000.0f + static_cast<float>(i / 40) * 5.0f, 1.0f, i % 5, 1});
    // Fill the pool first: rain at once, sparks over a few seconds.
    for (int i = 0; i < 200; ++i)
        g_pGLib->UpdateWeatherParticles(0.016f, input);
    GfxDevice* d = g_pD3DDevice;
    for (auto _ : state) {
        g_pGLib->UpdateWeatherParticles(0.016f, input);
        lights.UpdateAtMinute(30);
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
        g_pGLib->DrawWeatherParticles(camera);
        g_pGLib->DrawLightPoints(camera);
        d->EndScene();
        d->Present(nullptr, nullptr);
    }
    CParticleSystem* system = g_pGLib->GetWeatherParticles();
    state.counters["particles"] = system->LiveCount;
    state.counters["pointVertices"] = system->GetPointVertexCount();
    state.counters["lineVertices"] = system->GetLineVertexCount();
    state.counters["lights"] = lights.VertexCount();
    lights.ClearStaticLights();
}
BENCHMARK(BM_ParticleFrameOpenGL)->Args({1, 0})->Args({0, 0})->Args({0, 3072})->Unit(benchmark::kMicrosecond);

} // namespace
