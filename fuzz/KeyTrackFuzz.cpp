// The camera key track "Data\Key.dat", read as the loading thread reads it
// into g_KeyTrack, then flown by both runs: every camera value of every
// frame must be a finite number, whatever the file holds.
#include "fuzz/FuzzSupport.h"

#include "core/DataFiles.h"
#include "core/KeyTrack.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The flight state the target changes, put back after each input.
struct KeyTrackFuzzSaved {
    uint8_t Track[kKeyTrackSize];
    int32_t Sequence, Key, NextKey, Window, Count;
    float Progress, Step;
    float History[6][kCameraHistoryLength];
};

void KeyTrackFuzzFly(KeyTrackRun run, int sequence, const CameraPose* fill)
{
    // Ordinary frames, long ones, the message pause and a stall.
    const int32_t frameTimes[] = {16, 16, 33, 500, 0, 1, 40, 16, 2000, 10};
    StartKeyTrack(sequence, fill);
    g_CameraAverageWindow = KeyTrackAverageWindow(16, run == KeyTrackRun::Benchmark ? 2048 : 1750,
                                                  run == KeyTrackRun::Benchmark ? 64 : 50);
    for (int frame = 0; frame < 300; ++frame) {
        const CameraPose camera = StepKeyTrack(run, frameTimes[frame % std::size(frameTimes)]);
        const float values[6] = {camera.TargetX, camera.TargetY, camera.TargetHeight,
                                 camera.Distance, camera.Yaw, camera.Pitch};
        for (const float value : values) {
            // Finite, and within the range the camera turns into map cells.
            if (!std::isfinite(value) || std::fabs(value) > 1.0e6f) {
                std::fprintf(stderr, "KeyTrack: camera value out of range at frame %d of sequence %d\n", frame,
                             sequence);
                std::abort();
            }
        }
    }
}

} // namespace

DOVRIN_FUZZ_TARGET(KeyTrack)
{
    FuzzSetUp();
    static KeyTrackFuzzSaved saved;
    std::memcpy(saved.Track, g_KeyTrack, sizeof(saved.Track));
    saved.Sequence = g_KeyTrackSequence;
    saved.Key = g_KeyTrackKey;
    saved.NextKey = g_KeyTrackNextKey;
    saved.Window = g_CameraAverageWindow;
    saved.Count = g_CameraAverageCount;
    saved.Progress = g_KeyTrackProgress;
    saved.Step = g_KeyTrackStep;
    std::memcpy(saved.History, g_CameraHistory, sizeof(saved.History));

    FuzzWriteFile("Data/Key.dat", data, size);
    std::memset(g_KeyTrack, 0, sizeof(g_KeyTrack));
    {
        FuzzInWorkDir inWorkDir;
        (void)ReadDataFile(kKeyTrackFile, g_KeyTrack, kKeyTrackSize);
    }
    g_KeyTrackStep = 0.0f;
    KeyTrackFuzzFly(KeyTrackRun::Benchmark, kKeyTrackSequenceBenchmark, nullptr);
    const CameraPose title{2468.4949f, 2650.082f, 77.0f, 110.33f, 6.1835613f, 0.0021191337f};
    KeyTrackFuzzFly(KeyTrackRun::Attract, kKeyTrackSequenceAttract, &title);

    std::memcpy(g_KeyTrack, saved.Track, sizeof(saved.Track));
    g_KeyTrackSequence = saved.Sequence;
    g_KeyTrackKey = saved.Key;
    g_KeyTrackNextKey = saved.NextKey;
    g_CameraAverageWindow = saved.Window;
    g_CameraAverageCount = saved.Count;
    g_KeyTrackProgress = saved.Progress;
    g_KeyTrackStep = saved.Step;
    std::memcpy(g_CameraHistory, saved.History, sizeof(saved.History));
    return 0;
}

DOVRIN_FUZZ_SEEDS(KeyTrack)
{
    AddRunFileSeed(context, "Data/Key.dat", seeds);
}
