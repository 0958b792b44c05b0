#pragma once
#include <cstdint>

// Window 59, the benchmark run: covers the screen in black, has the scene
// load the benchmark map, places the camera and two trains, then flies key
// sequence 0 for 47 seconds with captions and the title logo while the scene
// counts the frames, and hands over to the title screen.

// The step 0, 1, 2, 3, 4, 5, 7 or 8; 0 at program start and after each run.
extern int32_t g_RunStep;
// Opacity of the run's pictures: 255 in flight, falling to 0 in the closing
// fade.
extern int32_t g_SequenceAlpha;

// How a picture of the flight looks at a flight time: whether it shows, its
// own opacity 0..255 (before the run's closing fade) and its scale.
struct RunPictureLook {
    bool Shown = false;
    int Alpha = 0;
    float Scale = 1.0f;
};
// The flight's four caption pictures (parts 643 to 646), in order.
constexpr int kRunCaptionCount = 4;
// Caption `caption` (0..3) at flight time t on a screen `screenWidth` wide
// (pictures laid out for 1280 pixels grow with wider screens).
RunPictureLook RunCaptionLook(int caption, int64_t t, int screenWidth);
// The black that the flight fades in from: 255 to 1,900 ms, then down to 0
// at 2,900 ms.
int RunFlightBlackOpacity(int64_t t);
// The zooming title logo's own opacity at flight time t (0 outside
// 33,400..48,999 ms).
int RunLogoOpacity(int64_t t);

// One frame of window 59. 0 when the run has ended the frame's drawing
// (error 22, or the return to the title after a failed load), else 1.
int DrawBenchmarkRun(int x, int y, int alpha);
// What the scene does when a map load has ended: the title camera from the
// loaded one, the sequence clock 0, and after the benchmark map's load the
// run at its banner step.
void ResumeBenchmarkRunAfterLoad();

// What the return to the title screen clears (g_UiFrameHooks.ResetSequences):
// the run's step, the sequence clock and fade start, the attract run's state
// and clock and the music hand-over, so that a run abandoned half-way (a
// failed map load) does not block the next one.
void ResetRunSequences();
// g_RunStep, for g_UiFrameHooks.RunSequenceStep.
int GetRunStep();
