// One update of the weather particles with a full pool: 6,000 rain drops
// (streaks, one frame of 16 ms), and 6,000 bursting shell sparks (points,
// held still so the pool stays full). The vertices go to memory, as they
// would to a locked ring buffer.

#include "render/ParticleSystem.h"

#include <benchmark/benchmark.h>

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

} // namespace
