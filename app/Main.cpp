// DovrinBench: the benchmark program. It reads Dovrin.ini in the current
// directory and its data below it, so it is started in its run folder.
//
// Options: none runs the benchmark; --game starts on the title screen with
// the new-game page open, --construct with the new-creation page of map
// construction. Any other argument ends the program with status 2.
//
// Development switches (environment variables; nothing of them runs unless
// they are set):
//   DOVRIN_SCREENSHOT=<file.png>  writes the back buffer of frame
//       DOVRIN_SCREENSHOT_FRAME (60 unless set) to that file.
//   DOVRIN_SCREENSHOT_FLIGHT_MS=5000,20000,40000  with DOVRIN_SCREENSHOT:
//       pictures at those milliseconds of the benchmark flight,
//       <file>-flight-<ms>.png, and one of the title screen
//       DOVRIN_SCREENSHOT_TITLE_MS (2500 unless set) after it opened,
//       <file>-title.png.
//   DOVRIN_TRACE=<file>  one line per frame: the run's step and clock, the
//       windows open and the frame counter; one more when a measurement ends.
//   DOVRIN_DEVICE_LOSS=<count>[,<seed>]  the graphics device is lost and
//       reset <count> times, at random frames a few apart (the seed picks
//       them; a fixed one unless set). Each time the frame is drawn still
//       before the loss and again after the reset, and the two pictures are
//       compared: DOVRIN_TRACE gets "device-reset n=<k> frame=<f> same=<0|1>
//       differing=<pixels>", and the end of the program one line on standard
//       error, "device losses: <k> of <count>, pictures differing: <d>",
//       with the frame cost of a reset on the next.
//   DOVRIN_CLOCK_RATE=<rate>  the program's clock runs <rate> times as fast
//       as real time (a whole number, 1 to 16): the benchmark's flight and
//       every other timed step take their full course in less real time
//       and fewer frames; the trace and the measured figures are in the
//       program's own time.
#include "app/DovrinApp.h"
#include "platform/PlatClock.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int64_t kDefaultTitleShotMs = 2500;
constexpr unsigned kMostClockRate = 16;

std::string Switch(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// False (with a line on standard error) when a switch is set but unreadable.
bool ReadSwitches(CDovrinApp& app)
{
    const std::string screenshot = Switch("DOVRIN_SCREENSHOT");
    if (!screenshot.empty()) {
        unsigned long frame = 60;
        if (const std::string text = Switch("DOVRIN_SCREENSHOT_FRAME"); !text.empty())
            frame = std::strtoul(text.c_str(), nullptr, 10);
        app.RequestScreenshot(screenshot, static_cast<uint32_t>(frame == 0 ? 1 : frame));

        if (const std::string text = Switch("DOVRIN_SCREENSHOT_FLIGHT_MS"); !text.empty()) {
            const std::optional<std::vector<int64_t>> flight = ParseMillisecondList(text);
            std::optional<int64_t> title = kDefaultTitleShotMs;
            if (const std::string titleText = Switch("DOVRIN_SCREENSHOT_TITLE_MS"); !titleText.empty())
                title = ParseMilliseconds(titleText);
            if (!flight || !title) {
                std::fprintf(stderr, "DOVRIN_SCREENSHOT_FLIGHT_MS and DOVRIN_SCREENSHOT_TITLE_MS take whole "
                                     "milliseconds, such as 5000,20000,40000\n");
                return false;
            }
            app.RequestRunScreenshots(CRunScreenshotPlan(ScreenshotBaseName(screenshot), *flight, title));
        }
    }
    if (const std::string trace = Switch("DOVRIN_TRACE"); !trace.empty() && !app.RequestRunTrace(trace)) {
        std::fprintf(stderr, "DOVRIN_TRACE: cannot write %s\n", trace.c_str());
        return false;
    }
    if (const std::string rate = Switch("DOVRIN_CLOCK_RATE"); !rate.empty()) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(rate.c_str(), &end, 10);
        if (*end != '\0' || value < 1 || value > kMostClockRate) {
            std::fprintf(stderr, "DOVRIN_CLOCK_RATE takes a whole number from 1 to %u, such as 2\n", kMostClockRate);
            return false;
        }
        PlatSetClockRate(static_cast<uint32_t>(value));
    }
    if (const std::string loss = Switch("DOVRIN_DEVICE_LOSS"); !loss.empty()) {
        const std::optional<DeviceLossRequest> request = ParseDeviceLossRequest(loss);
        if (!request) {
            std::fprintf(stderr, "DOVRIN_DEVICE_LOSS takes a count above 0 and an optional seed, such as 1000 "
                                 "or 1000,7\n");
            return false;
        }
        app.RequestDeviceLossCheck(*request);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<StartMode> mode = ParseStartOptions(argc, argv, &error);
    if (!mode) {
        std::fprintf(stderr, "DovrinBench: %s\n%s\n", error.c_str(), kStartUsage);
        return 2;
    }
    CDovrinApp app;
    app.SetStartMode(*mode);
    if (!ReadSwitches(app))
        return 64; // a usage error, apart from the error box codes
    return app.Main();
}
