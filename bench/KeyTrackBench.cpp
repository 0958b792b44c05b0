// One frame of the camera key track's flight: key change, shift of the six
// 120-entry histories, advance, the average over the window, speed and step.

#include "core/KeyTrack.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void KeyTrackBenchPut(int record, int offset, float value)
{
    std::memcpy(g_KeyTrack + static_cast<size_t>(record) * kKeyTrackRecordSize + static_cast<size_t>(offset), &value,
                sizeof value);
}

// Sequence 0: a start over the city and twelve keys that all move.
void KeyTrackBenchFlight()
{
    std::memset(g_KeyTrack, 0, kKeyTrackSize);
    const float start[6] = {2400.0f, 2600.0f, 80.0f, 150.0f, 0.5f, 0.25f};
    for (int i = 0; i < 6; ++i)
        KeyTrackBenchPut(0, 4 * i, start[i]);
    for (int k = 0; k < 12; ++k) {
        if (k > 0)
            KeyTrackBenchPut(k, 0, 1.0f);
        const float increments[6] = {100.0f, -60.0f, 20.0f, 40.0f, 0.8f, 0.1f};
        for (int i = 0; i < 6; ++i)
            KeyTrackBenchPut(k, 24 + 4 * i, increments[i]);
        KeyTrackBenchPut(k, 48, 300.0f);
    }
}

void BM_KeyTrackStep(benchmark::State& state)
{
    KeyTrackBenchFlight();
    StartKeyTrack(kKeyTrackSequenceBenchmark, nullptr);
    g_CameraAverageWindow = 118;
    // Fill the window so that every frame averages 118 entries.
    for (int i = 0; i < 200; ++i)
        StepKeyTrack(KeyTrackRun::Benchmark, 16);
    for (auto _ : state) {
        const CameraPose camera = StepKeyTrack(KeyTrackRun::Benchmark, 16);
        benchmark::DoNotOptimize(camera);
    }
    std::memset(g_KeyTrack, 0, kKeyTrackSize);
}
BENCHMARK(BM_KeyTrackStep);

} // namespace
