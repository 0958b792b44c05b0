/*
 * Computes the splash animation's angle and pixels and carries the start and stop signals between
 * two threads. The raw-pointer renderer checks no sizes; the CDib overload checks them and then
 * calls it. Every pixel of the square is rewritten from the background, so earlier spinner
 * positions leave no trail.
 */
#include "app/SplashSpinner.h"

#include "Common/Dib32.h"
#include "platform/PlatClock.h"

#include <cmath>

double AdvanceSplashSpinner(double angle, uint32_t* t0, uint32_t now)
{
    // Unsigned subtraction gives the right interval even when the millisecond clock wraps past
    // zero. An interval of 33 ms makes two steps, 0.125 radians, and the odd millisecond is lost.
    const uint32_t steps = (now - *t0) / kSpinnerStepMs;
    if (steps == 0)
        return angle;
    *t0 = now;
    for (uint32_t i = 0; i < steps; ++i) {
        angle += kSpinnerStep;
        if (angle > kSpinnerWrap)
            angle -= kSpinnerWrap;
    }
    return angle;
}

void RenderSplashSpinner(const uint8_t* background, uint32_t backgroundPitch, const uint8_t* spinner,
                         uint32_t spinnerPitch, uint8_t* frame, uint32_t framePitch, double angle)
{
    const int32_t c = static_cast<int32_t>(std::cos(angle) * 1024.0);
    const int32_t s = static_cast<int32_t>(std::sin(angle) * 1024.0);
    constexpr int32_t half = kSpinnerSize / 2;
    for (int32_t j = 0; j < kSpinnerSize; ++j) {
        const int32_t row = kSpinnerTop + j;
        const uint8_t* back = background + size_t(row) * backgroundPitch;
        uint8_t* out = frame + size_t(row) * framePitch;
        for (int32_t i = 0; i < kSpinnerSize; ++i) {
            const int32_t column = kSpinnerLeft + i;
            const uint8_t* b = back + 4 * column;
            uint8_t* o = out + 4 * column;
            // Each output pixel looks up its source, so the turned picture has no holes. c and s
            // carry 10 fraction bits, which the shift removes. At a quarter turn c is 0 and s is
            // 1024, so i=16, j=0 gives sx=32, just outside the spinner, and the background shows.
            const int32_t sx = (((i - half) * c - (j - half) * s) >> 10) + half;
            const int32_t sy = (((j - half) * c + (i - half) * s) >> 10) + half;
            const uint8_t* sp = nullptr;
            if (sx >= 0 && sx < kSpinnerSize && sy >= 0 && sy < kSpinnerSize) {
                sp = spinner + size_t(sy) * spinnerPitch + 4 * sx;
                if (sp[0] == 0 && sp[1] == 0 && sp[2] == 0)
                    sp = nullptr;
            }
            if (!sp) {
                o[0] = b[0];
                o[1] = b[1];
                o[2] = b[2];
                o[3] = b[3];
                continue;
            }
            // Full coverage of 255 is 255/256, so a black background byte ends at 254.
            const double a = sp[0] / 256.0;
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<uint8_t>(b[k] * (1.0 - a) + 255.0 * a);
            o[3] = b[3];
        }
    }
}

bool RenderSplashSpinner(const CDib& background, const CDib& spinner, CDib& frame, double angle)
{
    const auto fits = [](const CDib& dib, int32_t width, int32_t height) {
        return dib.GetBits() && dib.GetWidth() >= width && dib.GetHeight() >= height;
    };
    if (!fits(background, kSplashWidth, kSplashHeight) || !fits(frame, kSplashWidth, kSplashHeight) ||
        !fits(spinner, kSpinnerSize, kSpinnerSize))
        return false;
    RenderSplashSpinner(background.GetBits(), background.GetPitch(), spinner.GetBits(), spinner.GetPitch(),
                        frame.GetBits(), frame.GetPitch(), angle);
    return true;
}

void SplashThreadFlags::WaitUntilCreated() const
{
    while (!Created.load() && !Stopped.load())
        PlatSleepMs(20);
}

void SplashThreadFlags::RequestStopAndWait()
{
    // Stopped stays 1 once the thread has ended, so a late request returns at once; with no thread
    // to set it, the loop would not end.
    StopRequest.store(1);
    while (!Stopped.load())
        PlatSleepMs(10);
}

bool SplashThreadFlags::TakeStopRequest()
{
    // Reading and clearing in one atomic step leaves no gap in which a new request could be lost.
    return StopRequest.exchange(0) != 0;
}
