#pragma once
#include <cstdint>

// The state that the title screen, the benchmark run and the attract run
// share: the camera poses they ease between, the one clock of the running
// sequence step, the one fade start and the music hand-over.
//
// The run request, the fade choice and the skip flags that the interface
// step reads live with it: g_BenchmarkRunRequest (ui/SessionCommands.h),
// g_RunWithFade, g_SequenceSkip and g_SkipNextUiCommand (ui/GameUi.h).

// Six camera values: the look-at point (x, y, height), the distance and the
// two angles in radians.
struct CameraPose {
    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float TargetHeight = 0.0f;
    float Distance = 0.0f;
    float Yaw = 0.0f;
    float Pitch = 0.0f;
};

// What the sequences drive. While none of windows 9, 57, 58 and 59 is open
// the interface driver copies the live camera into it every frame (the
// camera controller's target and the scene camera's distance, yaw and
// pitch), so a sequence always starts from where the camera stands. A
// loaded game's clock section sets it to the saved camera.
extern CameraPose g_SequenceCamera;
// The goal of the title screen's drifting camera; the scene sets it from
// g_SequenceCamera when a map load ends.
extern CameraPose g_TitleCamera;
// g_SequenceCamera as the title screen's idle fade left it: where the
// attract run starts its camera histories.
extern CameraPose g_AttractStartCamera;

// Milliseconds since the running step of the benchmark run or of an event
// window began (only one of them runs at a time).
extern int64_t g_EventSequenceClock;
// The clock value at which the current closing fade began; 0 while none
// runs. The title screen and the two runs share it.
extern int64_t g_SequenceFadeStart;
// 0 nothing done yet, 1 or 2 the previous music asked to fade, 3 done.
extern int32_t g_SequenceMusicState;
// The title logo's zoom scale during the runs (5.0 when a run starts).
extern float g_LogoZoomScale;

// The game-start sequence's keep-music flag: while it is set a game load
// starts no music of its own and the sequence's music plays on. 0 at start;
// the game-start sequence sets it.
extern int32_t g_StartKeepsMusic;
int StartSequenceKeepsMusic();

// Whether a full-screen event sequence runs: the benchmark run or the game
// start while their step is not 0, or the attract run while its window is
// open (its state stays 1 after it has ended). The weather keeps its kind
// meanwhile.
int IsEventSequenceRunning();

// Whether the game clock's message pause holds (a message waits for its
// click): the sequences' clocks stand while it does.
bool IsMessagePauseSet();

// Puts the scene camera on a pose: the look-at point, then distance, yaw
// and pitch.
void PutSceneCameraOn(const CameraPose& pose);

// The opacity of a picture that fades in, holds and fades out on a sequence
// clock: 0 before `first` and from `end` on, rising to 255 at `riseEnd`,
// 255 until `holdEnd`, falling to 0 at `end` (integer steps, truncated).
int RiseHoldFallOpacity(int64_t t, int64_t first, int64_t riseEnd, int64_t holdEnd, int64_t end);
