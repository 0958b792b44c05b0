// Device losses in the real program: DovrinBench started in a copy of the
// generated run folder (SDL offscreen, 1280 x 720) with DOVRIN_DEVICE_LOSS
// loses its graphics device a hundred times at random frames of the
// benchmark. After each loss every device object releases its resources,
// the device is reset and they are restored, and the frame drawn then is the
// picture drawn before the loss. The program goes on to the end of the
// measurement, ends on a close request on the title screen with status 0,
// and the leak checker finds nothing.
#include "platform/PlatProfileIni.h"

#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Losses in the run: enough to meet the loading banner, the black steps and
// the city flight; cheap enough for every CI run.
constexpr uint32_t kLosses = 100;

struct DeviceResetLine {
    std::map<std::string, std::string> Fields;
    int64_t Field(const std::string& name) const
    {
        const auto it = Fields.find(name);
        return it == Fields.end() ? -1 : std::stoll(it->second);
    }
};

// The device-reset lines of the trace; `measured` tells whether the
// measurement has ended (the title screen then stands).
std::vector<DeviceResetLine> ReadDeviceResets(const fs::path& trace, bool* measured = nullptr)
{
    std::vector<DeviceResetLine> resets;
    std::istringstream in(program_process::ReadText(trace));
    if (measured)
        *measured = false;
    for (std::string line; std::getline(in, line);) {
        if (measured && line.rfind("measured ", 0) == 0)
            *measured = true;
        if (line.rfind("device-reset ", 0) != 0)
            continue;
        std::istringstream words(line.substr(13));
        DeviceResetLine reset;
        for (std::string word; words >> word;)
            if (const size_t eq = word.find('='); eq != std::string::npos)
                reset.Fields[word.substr(0, eq)] = word.substr(eq + 1);
        resets.push_back(reset);
    }
    return resets;
}

} // namespace

TEST(DeviceLossProgramTest, AHundredLossesAreEachResetAndRedrawnTheSame)
{
    ASSERT_TRUE(fs::exists(program_process::ProgramPath()))
        << "the program is built beside the tests: " << program_process::ProgramPath();
    TempDir dir;
    const fs::path run = dir.Path();
    program_process::CopyRunFolder(run);
    const std::string ini = (run / "Dovrin.ini").string();
    for (const char* key : {"DEVICE_WIDTH", "WIDTH"})
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", key, "1280", ini));
    for (const char* key : {"DEVICE_HEIGHT", "HEIGHT"})
        ASSERT_TRUE(PlatWriteProfileString("WINDOW", key, "720", ini));

    const fs::path trace = dir.File("trace.txt");
    const fs::path errors = dir.File("bench.err");
    std::vector<std::string> environment = program_process::ProgramTestEnvironment(dir.File("lsan.supp"));
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("DOVRIN_TRACE=" + trace.string());
    environment.push_back("DOVRIN_DEVICE_LOSS=" + std::to_string(kLosses));
    program_process::Program bench(run, environment, errors);
    ASSERT_TRUE(bench.Started());

    // The losses come in the first few hundred frames; the close request
    // waits for the title screen after the measurement (during the run it
    // would open the quit confirmation). The wait goes on while the program
    // writes its trace.
    std::vector<DeviceResetLine> resets;
    bool measured = false;
    const auto allTaken = [&] {
        resets = ReadDeviceResets(trace, &measured);
        return resets.size() >= kLosses && measured;
    };
    const auto traceSize = [&] {
        std::error_code error;
        const auto size = fs::file_size(trace, error);
        return error ? uintmax_t(0) : size;
    };
    const bool taken = test_wait::WaitWhileProgressing(allTaken, traceSize, [&] { return bench.Running(); },
                                                       std::chrono::seconds(120));
    ASSERT_TRUE(bench.Running()) << "the program ended by itself: " << program_process::ReadText(errors);
    ASSERT_TRUE(taken) << "the program drew nothing for two minutes after " << resets.size() << " resets"
                       << (measured ? "" : ", before the measurement ended");

    bench.Signal(SIGTERM);
    ASSERT_TRUE(bench.WaitForExit());
    const std::string stderrText = program_process::ReadText(errors);
    EXPECT_EQ(bench.ExitStatus(), 0) << stderrText;
    EXPECT_EQ(stderrText.find("LeakSanitizer"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("device losses: 100 of 100, pictures differing: 0\n"), std::string::npos)
        << stderrText;

    resets = ReadDeviceResets(trace);
    ASSERT_EQ(resets.size(), kLosses);
    int64_t previousFrame = 0;
    for (size_t i = 0; i < resets.size(); ++i) {
        SCOPED_TRACE("reset " + std::to_string(i + 1));
        const DeviceResetLine& reset = resets[i];
        EXPECT_EQ(reset.Field("n"), int64_t(i + 1));
        EXPECT_EQ(reset.Field("same"), 1);
        EXPECT_EQ(reset.Field("differing"), 0);
        // A few frames apart, in the order drawn.
        EXPECT_GT(reset.Field("frame"), previousFrame);
        previousFrame = reset.Field("frame");
    }
}
