#pragma once
#include <atomic>
#include <cstdint>

class CDib;

// The windowed start's splash picture: a 512 x 137 frame made of the splash
// background with a 32 x 32 spinner turning in the square at columns 473 to
// 504, rows 6 to 37. The spinner picture's blue channel is its coverage.
constexpr int32_t kSplashWidth = 512;
constexpr int32_t kSplashHeight = 137;
constexpr int32_t kSpinnerSize = 32;
constexpr int32_t kSpinnerLeft = 473;
constexpr int32_t kSpinnerTop = 6;
// The spinner turns kSpinnerStep radians for every whole kSpinnerStepMs.
constexpr uint32_t kSpinnerStepMs = 16;
constexpr double kSpinnerStep = 0.0625;
constexpr double kSpinnerWrap = 6.28;

// Turns the angle by one step for every whole step time since *t0; when any
// step was taken, *t0 becomes `now` (what remains of a step is dropped, so the
// spinner turns at the same pace however long a frame took). Above
// kSpinnerWrap the angle falls back by kSpinnerWrap.
double AdvanceSplashSpinner(double angle, uint32_t* t0, uint32_t now);

// Draws the spinner turned by `angle` over the background into the frame's
// spinner square; the rest of the frame is left alone. Each pixel of the
// square is sampled from the spinner with a fixed-point rotation about its
// centre; a sample that is not black lifts the background toward white by its
// blue value / 256; elsewhere the frame shows the background. Rows are 32-bit
// pixels (blue, green, red, unused), top row first, `pitch` bytes apart.
void RenderSplashSpinner(const uint8_t* background, uint32_t backgroundPitch, const uint8_t* spinner,
                         uint32_t spinnerPitch, uint8_t* frame, uint32_t framePitch, double angle);
// The same on the three pictures; false, drawing nothing, unless the
// background and frame are at least kSplashWidth x kSplashHeight and the
// spinner kSpinnerSize square.
bool RenderSplashSpinner(const CDib& background, const CDib& spinner, CDib& frame, double angle);

// The handshake between the start-up and the thread that shows the splash:
// single words, each written by one side and polled by the other.
struct SplashThreadFlags {
    std::atomic<int32_t> Created{0};     // the splash is shown
    std::atomic<int32_t> StopRequest{0}; // the start-up wants it gone
    std::atomic<int32_t> Stopped{0};     // the splash thread's last act

    // The start-up: waits in 20 ms steps until the splash is shown (or its
    // thread has already ended).
    void WaitUntilCreated() const;
    // The start-up: asks the splash to end and waits in 10 ms steps until its
    // thread says it has.
    void RequestStopAndWait();
    // The splash thread: true once when a stop was asked for (the request is
    // taken).
    bool TakeStopRequest();
};
