/*
 * Averages frames over the whole seconds since the last restart. Restart sets the start time, and
 * each Tick recomputes the results from it.
 */
#include "core/FrameRateCounter.h"

#include "platform/PlatClock.h"

void CFrameRateCounter::Restart() { Restart(PlatTimeMs()); }

void CFrameRateCounter::Restart(uint32_t now)
{
    Frames = 0;
    StartTime = now;
}

void CFrameRateCounter::Tick() { Tick(PlatTimeMs()); }

void CFrameRateCounter::Tick(uint32_t now)
{
    ++Frames;
    LastTime = now;
    // Unsigned: right across the wrap of the millisecond clock.
    ElapsedSeconds = (now - StartTime) / 1000;
    if (ElapsedSeconds == 0) {
        FramesPerSecond = 0;
        return;
    }
    // 100 frames after 3,999 ms count as 3 seconds and give 33.
    FramesPerSecond = static_cast<int32_t>(static_cast<float>(Frames) / static_cast<float>(ElapsedSeconds));
}
