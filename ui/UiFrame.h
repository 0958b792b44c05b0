#pragma once
#include <cstdint>

// The per-frame interface driver: once per rendered frame, after the 3D
// scene, UpdateUiFrame keeps the live frame-rate meter, hit-tests the
// interface parts, and walks the window stack, animating and drawing every
// window. Beside it: the easing helpers the window animations use, the
// full-screen loading banner, the return to the title screen and the
// countdown of the timetable stamps.

// Offset that the widgets and text functions add to every window-relative
// position; set per window by UpdateWindow.
extern int32_t g_UiDrawOffsetX;
extern int32_t g_UiDrawOffsetY;

// Mean of the last 30 per-frame rates, refreshed every 500 ms of real time
// (0 until the first 500 ms have passed).
extern float g_LiveFrameRate;

constexpr int kLiveFrameRateSamples = 30;
constexpr int kLiveFrameRatePeriodMs = 500;
struct LiveFrameRateMeter {
    float Samples[kLiveFrameRateSamples] = {}; // newest first
    int32_t AccumulatedMs = 0;
};
extern LiveFrameRateMeter g_LiveFrameRateMeter;

// When 1, the next UpdateUiFrame only clears the screen (the interface step
// raises it together with g_BlankFrameFollowUp).
extern int32_t g_BlankFrameRequest;
extern int32_t g_BlankFrameFollowUp;

// The loading banner.
struct NoticeBannerState {
    float Time = 0.0f;      // seconds since the load began (the scene sets 0)
    float Progress = 0.0f;  // what DrawNoticeBanner returns; callers go on below 0.01
    int32_t Opacity = 0;    // 0..255
    int32_t LineLength = 550;
};
extern NoticeBannerState g_NoticeBanner;

// Timetable stamps: trains passing the shown point and trains stopping at the
// shown station. A new stamp lives 1,000 ms; it counts down while its train
// is not in the stamp's cell.
constexpr int kTimetableStampCount = 40;
constexpr int32_t kTimetableStampLifetimeMs = 1000;
struct TimetableStamp {
    int32_t LifetimeMs = 0;
    int8_t Train = 0;
    uint8_t Hour = 0;   // game time of the pass or the arrival
    uint8_t Minute = 0;
    uint8_t CellX = 0;
    uint8_t CellY = 0;
    uint8_t Level = 0;
};
extern TimetableStamp g_PointStamps[kTimetableStampCount];
extern TimetableStamp g_StationStamps[kTimetableStampCount];

// The last running clock reading, for the timetable time bar.
struct RunningClockReading {
    int64_t Day = 0; // game time in ms / 86,400,000
    int32_t Hour = 0;
    int32_t Minute = 0;
};
extern RunningClockReading g_LastRunningClock;

// The display settings as they stood while no title, benchmark or run
// window was open (the camera of that moment goes into g_SequenceCamera,
// ui/windows/benchmark/SequenceState.h).
struct UiCameraSnapshot {
    int32_t Taken = 0;
    int32_t DigitGrouping = 4;
};
extern UiCameraSnapshot g_UiCameraSnapshot;

// The frame clock's last frame time in seconds (the scene sets it every
// frame); the loading banner advances by it.
extern float g_UiFrameSeconds;
void SetUiFrameSeconds(float seconds);

// The run sequences of the window contents (installed with them; what the
// windows draw comes from DrawWindowContents and DrawEventWindowContents,
// ui/windows/WindowContents.h). RunSequenceStep: the run sequence's step (0
// while absent). ResetSequences clears the step numbers, flags and step
// clocks of the event and run sequences. While an entry is null no sequence
// runs.
struct UiFrameHooks {
    int (*RunSequenceStep)() = nullptr;
    void (*ResetSequences)() = nullptr;
};
extern UiFrameHooks g_UiFrameHooks;

// The per-frame entry.
void UpdateUiFrame();
// Animates and draws one window; 0 when its contents asked to stop drawing
// the rest of the stack this frame.
int UpdateWindow(int id);
// value scaled by a rate given per millisecond (permille), over the frame time.
float ScaleByFrameTime(float value, int ratePermille);
// Moves value towards target, one step per millisecond of the frame time;
// a frame of 500 ms or more lands on the target.
float EaseTowards(float value, float target, float rate, float minStep);
// Opaque black over the screen; clears the blank-frame request.
void DrawBlankFrame();
// Draws the centred loading banner; returns its progress.
float DrawNoticeBanner();
// Closes every window and shows the title screen.
void ReturnToTitleScreen();
// Per-frame countdown of the stamp lists.
void UpdateMarkerTimers();

// The frame-rate meter's step for one frame of `rawFrameMs` real
// milliseconds (0 while the clock is frozen).
void UpdateLiveFrameRate(LiveFrameRateMeter& meter, float& rate, int32_t rawFrameMs);
// The banner curve for banner time t: progress and opacity (the opacity is
// kept, clamped, for negative times) and the line length.
void ComputeNoticeBanner(float t, NoticeBannerState& state);
