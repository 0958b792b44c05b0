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

// One frame of window 59. 0 when the run has ended the frame's drawing
// (error 22, or the return to the title after a failed load), else 1.
int DrawBenchmarkRun(int x, int y, int alpha);
// What the scene does when the map load for the run has ended: the title
// camera from the loaded one, the run at its banner step.
void ResumeBenchmarkRunAfterLoad();

// What the return to the title screen clears (g_UiFrameHooks.ResetSequences):
// the run's step, the sequence clock and fade start, the attract run's state
// and clock and the music hand-over, so that a run abandoned half-way (a
// failed map load) does not block the next one.
void ResetRunSequences();
// g_RunStep, for g_UiFrameHooks.RunSequenceStep.
int GetRunStep();
