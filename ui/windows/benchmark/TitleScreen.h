#pragma once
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

// One frame of window 9's contents at the window's position and opacity.
void DrawTitleScreen(int x, int y, int alpha);
