#pragma once
#include "ui/windows/benchmark/BenchmarkRun.h"

#include <cstdint>

// Window 57, the attract run: after the title screen's idle fade (or the
// first re-measure) it flies key sequence 2 for 33 seconds over the loaded
// city from where the title camera stands, with the title logo fading in at
// the start and zooming near the end, while the scene counts the frames:
// a second, shorter measurement.

extern int32_t g_AttractState; // 0 not started, 1 running
extern int64_t g_AttractClock; // ms since the start
extern float g_AttractFade;    // 1.0, falling to 0.0 in the closing fade

// The title logo fading in at the start: shown from 400 to 7,199 ms of the
// run, its own opacity (before the closing fade) and scale.
RunPictureLook AttractLogoFadeIn(int64_t t);
// The zooming logo near the end: its own opacity (0 outside 25,500..34,999
// ms).
int AttractLogoZoomOpacity(int64_t t);

// One frame of window 57; always 1.
int DrawAttractRun(int x, int y, int alpha);
