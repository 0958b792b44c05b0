#pragma once
#include <cstdint>

// The benchmark measurement: frames counted since the measurement began and
// the average over whole elapsed seconds. The interface restarts it whenever
// the benchmark run window or the attract window opens; the scene's render
// counts one frame for each of the two that is open; the result screen reads
// frames, elapsed seconds and frames per second.
class CFrameRateCounter {
public:
    // Frames 0 and the start at the time now.
    void Restart();
    void Restart(uint32_t now);

    // Counts one frame at the time now.
    void Tick();
    // Counts one frame at `now` (milliseconds of PlatTimeMs): the elapsed
    // time in whole seconds, truncated, and the frames per second truncated
    // toward zero; 0 frames per second while no whole second has passed.
    void Tick(uint32_t now);

    uint32_t StartTime = 0;
    uint32_t LastTime = 0;
    uint32_t ElapsedSeconds = 0;
    uint32_t Frames = 0;
    int32_t FramesPerSecond = 0;
};
