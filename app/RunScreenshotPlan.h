#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the benchmark run and the title screen stand after a frame, as the
// screenshot plan reads them.
struct RunScreenshotClocks {
    bool RunOpen = false;       // window 59
    bool MeasuringOpen = false; // window 57 or 59
    bool TitleOpen = false;     // window 9
    int32_t RunStep = 0;
    int64_t SequenceClock = 0; // ms of the run's current step
    int64_t TitleClock = 0;    // ms since the title screen's timeline began
};

// Screenshots keyed to the run's own clocks rather than to frame numbers, so
// that they show the same moments on a fast and on a slow machine: one at
// each given time of the flight (the run's step 8), named
// <base>-flight-<ms>.png, and one of the title screen the given time after
// it opened at the end of the first flight, named <base>-title.png.
class CRunScreenshotPlan {
public:
    CRunScreenshotPlan() = default;
    // `flightMs` in any order (duplicates count once); `titleMs` empty: no
    // title picture.
    CRunScreenshotPlan(std::string base, std::vector<int64_t> flightMs, std::optional<int64_t> titleMs);

    // The picture due after this frame, or empty. One picture a frame: a
    // time passed in the same frame as another is taken in the next.
    std::string Due(const RunScreenshotClocks& clocks);
    // Nothing more to take.
    bool Done() const;

private:
    std::string m_Base;
    std::vector<int64_t> m_FlightMs; // ascending, still to take
    std::optional<int64_t> m_TitleMs;
    bool m_SawFlight = false;
};

// "5000,20000,40000": whole milliseconds, 0 or more, separated by commas
// (blanks around them allowed). Empty on any other text.
std::optional<std::vector<int64_t>> ParseMillisecondList(const std::string& text);
// A whole number of milliseconds, 0 or more; empty on any other text.
std::optional<int64_t> ParseMilliseconds(const std::string& text);
// The screenshot path without its ".png" ending: the base the planned
// pictures are named from.
std::string ScreenshotBaseName(const std::string& path);
