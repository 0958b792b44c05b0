// The benchmark as a user sees it, end to end: the real program, started in
// a copy of the generated run folder without a display (SDL offscreen, 1280
// x 720), runs the benchmark by itself - black screen, map load, banner,
// set-up, one second of black, the flight with its captions, the fade - and
// shows the title screen with the average frame rate. Its development trace
// and screenshots are the witnesses; a close request then ends it.
#include "platform/GfxPng.h"
#include "platform/PlatClock.h"
#include "platform/PlatProfileIni.h"

#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of the trace, as name=value words.
using BenchTraceLine = std::map<std::string, std::string>;

struct BenchTrace {
    std::vector<BenchTraceLine> Frames;
    std::vector<BenchTraceLine> Measurements;
};

BenchTrace ReadBenchTrace(const fs::path& path)
{
    BenchTrace trace;
    std::istringstream in(program_process::ReadText(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        BenchTraceLine fields;
        std::string first;
        words >> first;
        for (std::string word; words >> word;) {
            const size_t eq = word.find('=');
            if (eq != std::string::npos)
                fields[word.substr(0, eq)] = word.substr(eq + 1);
        }
        if (first.rfind("frame=", 0) == 0) {
            fields["frame"] = first.substr(6);
            trace.Frames.push_back(fields);
        } else if (first == "measured") {
            trace.Measurements.push_back(fields);
        }
    }
    return trace;
}

int64_t BenchField(const BenchTraceLine& line, const std::string& name)
{
    const auto it = line.find(name);
    return it == line.end() ? -1 : std::stoll(it->second);
}

// Mean luminance and its standard deviation over a picture (0..255).
struct BenchPictureStats {
    uint32_t Width = 0;
    uint32_t Height = 0;
    double Mean = 0.0;
    double Deviation = 0.0;
};

bool ReadBenchPicture(const fs::path& path, BenchPictureStats* stats)
{
    std::vector<uint8_t> pixels;
    if (!GfxReadPng(path.string(), &pixels, &stats->Width, &stats->Height))
        return false;
    double sum = 0.0, squares = 0.0;
    const size_t count = size_t(stats->Width) * stats->Height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels.data() + i * 4;
        const double y = 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
        sum += y;
        squares += y * y;
    }
    stats->Mean = count ? sum / double(count) : 0.0;
    stats->Deviation = count ? std::sqrt(std::max(0.0, squares / double(count) - stats->Mean * stats->Mean)) : 0.0;
    return true;
}

// The rate of the program's clock in the benchmark run.
constexpr int kClockRate = 2;

} // namespace

class BenchmarkRunProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(program_process::ProgramPath()))
            << "the program is built beside the tests: " << program_process::ProgramPath();
        program_process::CopyRunFolder(Run);
        const std::string ini = (Run / "Dovrin.ini").string();
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", "DEVICE_WIDTH", "1280", ini));
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", "DEVICE_HEIGHT", "720", ini));
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", "WIDTH", "1280", ini));
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", "HEIGHT", "720", ini));
        Environment = program_process::ProgramTestEnvironment(m_Dir.File("lsan.supp"));
        Environment.push_back("SDL_VIDEODRIVER=offscreen");
    }

    // Keeps a picture beside the other tests' screenshots.
    void KeepPicture(const fs::path& picture, const std::string& name)
    {
        const fs::path shots = fs::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        fs::create_directories(shots);
        fs::copy_file(picture, shots / name, fs::copy_options::overwrite_existing);
    }

    TempDir m_Dir;
    fs::path Run = m_Dir.Path();
    std::vector<std::string> Environment;
};

TEST_F(BenchmarkRunProgramTest, RunsTheBenchmarkUnattendedAndShowsTheAverageOnTheTitleScreen)
{
    const fs::path trace = m_Dir.File("trace.txt");
    const fs::path title = m_Dir.File("run-title.png");
    std::vector<std::string> environment = Environment;
    environment.push_back("DOVRIN_SCREENSHOT=" + m_Dir.File("run.png"));
    environment.push_back("DOVRIN_SCREENSHOT_FLIGHT_MS=5000,20000,40000");
    environment.push_back("DOVRIN_SCREENSHOT_TITLE_MS=2500");
    environment.push_back("DOVRIN_TRACE=" + trace.string());
    // The program's clock runs at twice real time: the run steps, the
    // figures and the trace all go by that clock, and the flight needs half
    // the frames.
    environment.push_back("DOVRIN_CLOCK_RATE=" + std::to_string(kClockRate));
    program_process::Program bench(Run, environment, m_Dir.File("bench.err"));
    ASSERT_TRUE(bench.Started());

    // The flight lasts 47 s of the program's clock; the load and the black
    // steps add a few more, and a busy machine many more. The wait goes on
    // while the program writes frames to its trace and ends only when it
    // stands still for two minutes (the slowest step, the world load before
    // the first frame, takes a few seconds) or ends by itself.
    BenchTrace seen;
    const auto titleShown = [&] {
        if (!fs::exists(title))
            return false;
        seen = ReadBenchTrace(trace);
        return !seen.Measurements.empty();
    };
    const auto traceSize = [&] {
        std::error_code error;
        const auto size = fs::file_size(trace, error);
        return error ? uintmax_t(0) : size;
    };
    const bool titleReached = test_wait::WaitWhileProgressing(titleShown, traceSize, [&] { return bench.Running(); },
                                                       std::chrono::seconds(120));
    ASSERT_TRUE(bench.Running()) << "the program ended by itself: "
                                 << program_process::ReadText(m_Dir.File("bench.err"));
    ASSERT_TRUE(titleReached) << "no title screen: the program drew no frame for two minutes; the trace ends with "
                       << (seen.Frames.empty() ? "nothing" : "frame " + seen.Frames.back()["frame"]);

    // A close request on the title screen ends the program at once.
    bench.Signal(SIGINT);
    ASSERT_TRUE(bench.WaitForExit());
    EXPECT_EQ(bench.ExitStatus(), 0) << program_process::ReadText(m_Dir.File("bench.err"));

    seen = ReadBenchTrace(trace);
    ASSERT_FALSE(seen.Frames.empty());
    ASSERT_EQ(seen.Measurements.size(), 1u) << "one measurement, the run's (no attract run yet)";

    // The run's steps, as each frame's drawing found them and left them,
    // from the first frame the run window was open: 2 (step 0 goes straight
    // to the map load), the banner, the set-up, one frame, the black second,
    // the flight, and 0 again.
    std::vector<int64_t> steps;
    bool runSeen = false;
    for (const BenchTraceLine& line : seen.Frames) {
        runSeen = runSeen || BenchField(line, "run") == 1;
        if (!runSeen)
            continue;
        for (const int64_t step : {BenchField(line, "from"), BenchField(line, "step")})
            if (steps.empty() || steps.back() != step)
                steps.push_back(step);
    }
    if (!steps.empty() && steps.front() == 0)
        steps.erase(steps.begin()); // the first frame's drawing starts the run at step 0
    EXPECT_EQ(steps, (std::vector<int64_t>{2, 3, 4, 5, 7, 8, 0}));

    // The frames the trace shows while window 59 was open, counted from the
    // set-up (which restarts the counter in its frame) to the frame in which
    // the window closed (counted: the scene counts before the window draws).
    size_t setUp = 0;
    while (setUp < seen.Frames.size() && BenchField(seen.Frames[setUp], "step") != 5)
        ++setUp;
    ASSERT_LT(setUp, seen.Frames.size());
    size_t closed = setUp + 1;
    while (closed < seen.Frames.size() && BenchField(seen.Frames[closed], "run") == 1)
        ++closed;
    ASSERT_LT(closed, seen.Frames.size());
    const int64_t countedFrames = int64_t(closed - setUp);
    const BenchTraceLine& measured = seen.Measurements.front();
    EXPECT_EQ(BenchField(measured, "frames"), countedFrames);
    EXPECT_EQ(BenchField(seen.Frames[closed], "frames"), countedFrames);

    // The measured time: one frame, 1 s of black, 47 s of flight and the
    // 200 ms fade, in whole seconds, as the program's clock in the trace saw
    // it. The trace stamps a frame after its drawing; the counter starts
    // within the set-up frame and counts its last within the closing one,
    // so its span lies between the stamps of the frames before those two:
    // within the set-up frame's time above the stamps' span and the closing
    // frame's below it (a few hundred milliseconds here, seconds on a
    // machine under load).
    ASSERT_GT(setUp, 0u);
    const auto stamp = [&](size_t i) { return BenchField(seen.Frames[i], "ms"); };
    const int64_t seconds = BenchField(measured, "seconds");
    const int64_t realMs = stamp(closed) - stamp(setUp);
    const int64_t setUpFrameMs = stamp(setUp) - stamp(setUp - 1);
    const int64_t closingFrameMs = stamp(closed) - stamp(closed - 1);
    EXPECT_GE(seconds, 48);
    EXPECT_GE(seconds, (realMs - closingFrameMs) / 1000) << realMs << " ms, closing frame " << closingFrameMs << " ms";
    EXPECT_LE(seconds, (realMs + setUpFrameMs) / 1000) << realMs << " ms, set-up frame " << setUpFrameMs << " ms";

    // The title's figure: frames over whole seconds, printed to the nearest
    // whole number; the counter's own value truncated.
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(BenchField(measured, "fps"), countedFrames / seconds);
    char shown[32];
    std::snprintf(shown, sizeof(shown), "%.0f", double(float(countedFrames) / float(seconds)));
    EXPECT_EQ(measured.at("shown"), shown);
    // After the run the title screen stands, window 59 closed.
    EXPECT_EQ(BenchField(seen.Frames.back(), "title"), 1);
    EXPECT_EQ(BenchField(seen.Frames.back(), "run"), 0);
    std::printf("measured %lld frames in %lld s: %s fps\n", static_cast<long long>(countedFrames),
                static_cast<long long>(seconds), shown);

    // The pictures: the flight over the lit city and the title screen, none
    // black or of one colour.
    for (const char* name : {"run-flight-5000.png", "run-flight-20000.png", "run-flight-40000.png", "run-title.png"}) {
        SCOPED_TRACE(name);
        BenchPictureStats stats;
        ASSERT_TRUE(ReadBenchPicture(m_Dir.File(name), &stats));
        // The 1280 x 720 window as the display lets it stand: the offscreen
        // driver's one display of 1024 x 768 fits its client to 1024 x 720.
        EXPECT_GE(stats.Width, 1024u);
        EXPECT_LE(stats.Width, 1280u);
        EXPECT_EQ(stats.Height, 720u);
        EXPECT_GT(stats.Mean, 25.0);
        EXPECT_GT(stats.Deviation, 12.0);
        KeepPicture(m_Dir.File(name), std::string("benchmark-") + name);
    }
}

// A clock rate that is not a whole number from 1 to 16 ends the start with a
// usage error, before any window.
TEST_F(BenchmarkRunProgramTest, AnUnreadableClockRateEndsTheStart)
{
    for (const char* rate : {"0", "17", "2x", "-1", "1.5"}) {
        SCOPED_TRACE(rate);
        std::vector<std::string> environment = Environment;
        environment.push_back(std::string("DOVRIN_CLOCK_RATE=") + rate);
        program_process::Program bench(Run, environment, m_Dir.File("bench.err"));
        ASSERT_TRUE(bench.WaitForExit());
        EXPECT_EQ(bench.ExitStatus(), 64);
        EXPECT_NE(program_process::ReadText(m_Dir.File("bench.err")).find("DOVRIN_CLOCK_RATE"), std::string::npos);
    }
}
