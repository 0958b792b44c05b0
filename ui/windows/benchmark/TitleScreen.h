#pragma once
#include "ui/UiNumbers.h"
#include "ui/windows/benchmark/SequenceState.h"

#include <cstdint>

// Window 9, the title screen: the benchmark's home and result screen. It
// shows the real date and time, the title logo, the average frame rate of
// the last measurement with re-measure and exit, over the city under a
// slowly drifting camera; after 34.6 s without a run it fades into the
// attract run.

extern int32_t g_TitlePhase;    // the timeline step 0..5; 0 whenever a run hands back
extern int64_t g_TitleClock;    // ms since phase 0
extern int64_t g_TitleIdleClock; // ms of title time without a run
extern float g_TitleFade;       // opacity factor of the whole screen
extern float g_TitleDriftSpeed;

// Past this idle time the title screen fades into the attract run.
constexpr int64_t kTitleIdleLimitMs = 34'600;
// The fade into the attract run lasts this long.
constexpr int64_t kTitleFadeMs = 200;
// The goal that phase 0 gives the drifting camera.
constexpr CameraPose kTitleCameraStart = {2468.4949f, 2650.082f, 77.0f, 110.32558f, 6.1835613f, 0.0021191337f};
// From this goal yaw on the drift slows ten times faster.
constexpr float kTitleFastDecayYaw = 0.85f;

// The real local date and time the clock panel shows (weekday 0 Sunday).
struct TitleLocalTime {
    int32_t Year = 2000;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Weekday = 6;
    int32_t Hour = 0;
    int32_t Minute = 0;
};
// Where the title screen reads the local time: the operating system's clock
// unless set; null puts it back. Tests put a fixed date in.
using TitleClockSource = TitleLocalTime (*)();
void SetTitleClockSource(TitleClockSource source);
TitleClockSource GetTitleClockSource();

// The music changes of the title timeline: the sound manager's unless a
// test puts its own in.
struct TitleMusicHooks {
    void (*FadeOut)() = nullptr;                        // the playing music fades out
    void (*Play)(uint32_t track, int loop) = nullptr;   // prepares a track
    void (*StopPrevious)() = nullptr;                   // the previous channel fades, the prepared one starts
};
extern TitleMusicHooks g_TitleMusic;
// The sound manager's operations.
TitleMusicHooks MakeSoundManagerTitleMusic();

// The result line: "平均フレームレートは" centred at (centreX - 35, y), then by
// the truncated frames per second the figure (frames / seconds, rounded),
// "fps" and "です。" at the row's places; boxLeftX is the box's left edge on
// the screen. 0 elapsed seconds show 0.
UiTextPieces LayoutTitleResult(int boxLeftX, int centreX, int y, uint32_t frames, uint32_t elapsedSeconds, int alpha);

// One frame of window 9's contents at the window's position and opacity.
void DrawTitleScreen(int x, int y, int alpha);
