/*
 * Holds the state that the title screen and the runs share, with small helpers that read the
 * message pause, place the scene camera and turn a clock value into an opacity; none of them
 * advances a clock.
 */
#include "core/GameClockState.h"
#include "ui/windows/benchmark/SequenceState.h"

#include "core/GameWindowIds.h"
#include "math/MapView.h"
#include "sim/GameClock.h"
#include "ui/GameWindows.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"

CameraPose g_SequenceCamera;
CameraPose g_TitleCamera;
CameraPose g_AttractStartCamera;
int64_t g_EventSequenceClock = 0;
int64_t g_SequenceFadeStart = 0;
int32_t g_SequenceMusicState = 0;
float g_LogoZoomScale = 5.0f;
int32_t g_StartKeepsMusic = 0;

int StartSequenceKeepsMusic()
{
    return g_StartKeepsMusic != 0 ? 1 : 0;
}

int IsEventSequenceRunning()
{
    return g_RunStep != 0 || IsGameWindowOpen(kAttractWindow) != 0 ? 1 : 0;
}

void PutSceneCameraOn(const CameraPose& pose)
{
    SetCameraLookAtPoint(pose.TargetX, pose.TargetY, pose.TargetHeight);
    SetCameraDistance(pose.Distance);
    SetCameraYaw(pose.Yaw);
    SetCameraPitch(pose.Pitch);
}

bool IsMessagePauseSet()
{
    return g_TimeSpeed.PauseFlags[kPauseFlagMessage] != 0;
}

// With times 0, 300, 1000 and 1500, t = 100 gives 85 and t = 1250 gives 127. A rise or fall of
// zero length is passed over, so neither division meets a zero span.
int RiseHoldFallOpacity(int64_t t, int64_t first, int64_t riseEnd, int64_t holdEnd, int64_t end)
{
    if (t < first || t >= end)
        return 0;
    if (t < riseEnd)
        return static_cast<int>((t - first) * 255 / (riseEnd - first));
    if (t < holdEnd)
        return 255;
    return static_cast<int>((end - t) * 255 / (end - holdEnd));
}
