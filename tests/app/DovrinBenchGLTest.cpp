// The benchmark program itself, started as a user starts it: in a copy of
// the generated run folder, closed by a signal as the desktop's quit would
// close it.
#include "app/WindowFit.h"
#include "platform/GfxPng.h"
#include "platform/PlatClock.h"
#include "platform/PlatProfileIni.h"
#include "platform/SdlDisplayAdapters.h"

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using program_process::Program;
using program_process::ProgramPath;
using program_process::ReadText;

// The desktop mode of the first display and the largest mode of its format:
// a windowed device's back buffer.
struct Display {
    DisplayMode Desktop;
    uint32_t LargestWidth = 0;
    uint32_t LargestHeight = 0;
};

Display QueryDisplay()
{
    Display d;
    std::unique_ptr<IDisplayAdapters> adapters = CreateSdlDisplayAdapters();
    if (!adapters || !adapters->GetAdapterDisplayMode(0, &d.Desktop))
        return d;
    const uint32_t count = adapters->GetAdapterModeCount(0, d.Desktop.Format);
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode m;
        if (adapters->EnumAdapterModes(0, d.Desktop.Format, i, &m)) {
            d.LargestWidth = std::max(d.LargestWidth, m.Width);
            d.LargestHeight = std::max(d.LargestHeight, m.Height);
        }
    }
    return d;
}

class DovrinBenchGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath())) << "the program is built beside the tests: " << ProgramPath();
        program_process::CopyRunFolder(Run);
        m_BaseEnvironment = program_process::ProgramTestEnvironment(m_Dir.File("lsan.supp"));
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        Driver = driver ? driver : "default";
    }

    std::vector<std::string> Environment(const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> e = m_BaseEnvironment;
        e.insert(e.end(), more.begin(), more.end());
        return e;
    }
    void SetKey(const char* section, const char* key, int value)
    {
        ASSERT_TRUE(PlatWriteProfileString(section, key, std::to_string(value), (Run / "Dovrin.ini").string()));
    }
    int Key(const char* section, const char* key)
    {
        return PlatGetProfileInt(section, key, -1, (Run / "Dovrin.ini").string());
    }
    // Waits until the program has written its screenshot (frames have been
    // drawn), or has ended. The start-up of a sanitizer build on a software
    // renderer can take minutes on a busy machine: the limit only ends a
    // program that hangs.
    bool WaitForScreenshot(Program& program, const fs::path& shot)
    {
        return test_wait::WaitUntil([&] { return fs::exists(shot) || !program.Running(); },
                                    std::chrono::milliseconds(50)) &&
               fs::exists(shot);
    }
    void KeepScreenshot(const fs::path& shot, const std::string& name)
    {
        const fs::path shots = fs::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        fs::create_directories(shots);
        fs::copy_file(shot, shots / (name + "-" + Driver + ".png"), fs::copy_options::overwrite_existing);
    }

    TempDir m_Dir;
    fs::path Run = m_Dir.Path();
    std::string Driver;

private:
    std::vector<std::string> m_BaseEnvironment;
};

TEST_F(DovrinBenchGLTest, WindowedRunDrawsFramesEndsOnACloseRequestAndWritesThePlacement)
{
    SetKey("WINDOW", "POS_X", 100);
    SetKey("WINDOW", "POS_Y", 50);
    SetKey("WINDOW", "WIDTH", 1296);
    SetKey("WINDOW", "HEIGHT", 758);
    // A picture of the benchmark flight, 5 seconds in: the run has loaded
    // the map and flies over it.
    const fs::path shot = m_Dir.File("frame-flight-5000.png");
    Program bench(Run,
                  Environment({"DOVRIN_SCREENSHOT=" + m_Dir.File("frame.png"), "DOVRIN_SCREENSHOT_FRAME=30",
                               "DOVRIN_SCREENSHOT_FLIGHT_MS=5000"}),
                  m_Dir.File("first.err"));
    ASSERT_TRUE(bench.Started());
    ASSERT_TRUE(WaitForScreenshot(bench, shot)) << ReadText(m_Dir.File("first.err"));

    // A second start in the same folder ends at once, silently, touching
    // nothing.
    const std::string settingsBefore = ReadText(Run / "Dovrin.ini");
    {
        Program second(Run, Environment(), m_Dir.File("second.err"));
        ASSERT_TRUE(second.WaitForExit());
        EXPECT_EQ(second.ExitStatus(), 0);
        EXPECT_EQ(ReadText(m_Dir.File("second.err")), "");
    }
    EXPECT_EQ(ReadText(Run / "Dovrin.ini"), settingsBefore);
    EXPECT_TRUE(bench.Running());

    bench.Signal(SIGTERM);
    ASSERT_TRUE(bench.WaitForExit()) << ReadText(m_Dir.File("first.err"));
    EXPECT_EQ(bench.ExitStatus(), 0) << ReadText(m_Dir.File("first.err"));

    // The window was placed as the settings said, then fitted: a client of
    // 1296 x 758 within the back buffer (no frame here).
    const Display display = QueryDisplay();
    const ClientSize fitted = FitClientSize(1296, 758, display.LargestWidth, display.LargestHeight);
    EXPECT_EQ(Key("WINDOW", "POS_X"), 100);
    EXPECT_EQ(Key("WINDOW", "POS_Y"), 50);
    EXPECT_EQ(Key("WINDOW", "WIDTH"), fitted.Width);
    EXPECT_EQ(Key("WINDOW", "HEIGHT"), fitted.Height);
    EXPECT_EQ(Key("WINDOW", "DEVICE_WIDTH"), 1280);

    // The frame, as large as the window shows it: the generated city under
    // the sky, its buildings grey and lit, sky blue above.
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(GfxReadPng(shot.string(), &pixels, &width, &height));
    EXPECT_EQ(width, uint32_t(fitted.Width));
    EXPECT_EQ(height, uint32_t(fitted.Height));
    int lit = 0, all = 0, grey = 0, blue = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = pixels.data() + (size_t(y) * width + size_t(x)) * 4;
            const int b = p[0], g = p[1], r = p[2];
            ++all;
            lit += (b | g | r) != 0;
            grey += r > 100 && std::abs(r - g) < 24 && std::abs(g - b) < 32;
            blue += b > r + 25 && b >= g;
        }
    EXPECT_GT(lit, all * 9 / 10);
    EXPECT_GT(grey, all / 10);
    EXPECT_GT(blue, all / 10);
    KeepScreenshot(shot, "bench-windowed");
}

TEST_F(DovrinBenchGLTest, FullScreenRunEndsOnAnInterruptAndWritesNoPlacement)
{
    const Display display = QueryDisplay();
    ASSERT_GE(display.Desktop.Width, 1024u);
    SetKey("WINDOW", "WINDOW", 0);
    SetKey("WINDOW", "DEVICE_WIDTH", static_cast<int>(display.Desktop.Width));
    SetKey("WINDOW", "DEVICE_HEIGHT", static_cast<int>(display.Desktop.Height));
    const std::string settingsBefore = ReadText(Run / "Dovrin.ini");
    // The interrupt comes during the benchmark flight, which a close request
    // ends at once (one during the map load would wait for the load and
    // then ask for the quit confirmation).
    const fs::path shot = m_Dir.File("frame-flight-1000.png");
    Program bench(Run,
                  Environment({"DOVRIN_SCREENSHOT=" + m_Dir.File("frame.png"), "DOVRIN_SCREENSHOT_FRAME=10",
                               "DOVRIN_SCREENSHOT_FLIGHT_MS=1000"}),
                  m_Dir.File("bench.err"));
    ASSERT_TRUE(WaitForScreenshot(bench, shot)) << ReadText(m_Dir.File("bench.err"));
    bench.Signal(SIGINT);
    ASSERT_TRUE(bench.WaitForExit());
    EXPECT_EQ(bench.ExitStatus(), 0) << ReadText(m_Dir.File("bench.err"));
    EXPECT_EQ(ReadText(Run / "Dovrin.ini"), settingsBefore);

    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(GfxReadPng(shot.string(), &pixels, &width, &height));
    EXPECT_EQ(width, display.Desktop.Width);
    EXPECT_EQ(height, display.Desktop.Height);
    KeepScreenshot(shot, "bench-fullscreen");
}

TEST_F(DovrinBenchGLTest, WithoutSettingsFileShowsError1AndEnds)
{
    fs::remove(Run / "Dovrin.ini");
    Program bench(Run, Environment(), m_Dir.File("bench.err"));
    ASSERT_TRUE(bench.WaitForExit());
    EXPECT_EQ(bench.ExitStatus(), 1);
    const std::string errors = ReadText(m_Dir.File("bench.err"));
    EXPECT_NE(errors.find("ERROR-000"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Dovrin　ベンチマークテストプログラム"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(Run / "Dovrin.ini"));
}

TEST_F(DovrinBenchGLTest, WindowThatCannotBeMadeEndsTheStartWithTheErrorBox)
{
    // Settings that need no display; a video driver that does not exist.
    const std::string settingsBefore = ReadText(Run / "Dovrin.ini");
    Program bench(Run, Environment({"SDL_VIDEODRIVER=no-such-driver"}), m_Dir.File("bench.err"));
    ASSERT_TRUE(bench.WaitForExit());
    EXPECT_EQ(bench.ExitStatus(), 2);
    const std::string errors = ReadText(m_Dir.File("bench.err"));
    EXPECT_NE(errors.find("ERROR-001"), std::string::npos) << errors;
    EXPECT_EQ(ReadText(Run / "Dovrin.ini"), settingsBefore);
}

} // namespace
