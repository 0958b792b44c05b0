// The benchmark program itself, started as a user starts it: in a copy of
// the generated run folder, closed by a signal as the desktop's quit would
// close it.
#include "app/WindowFit.h"
#include "platform/GfxPng.h"
#include "platform/PlatClock.h"
#include "platform/PlatProfileIni.h"
#include "platform/SdlDisplayAdapters.h"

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

fs::path ProgramPath()
{
    return fs::path(DOVRIN_RUN_DIR).parent_path() / "DovrinBench";
}

// A running copy of the program.
class Program {
public:
    // Starts the program in `folder` with the extra environment entries;
    // its standard error goes to `errors`.
    Program(const fs::path& folder, const std::vector<std::string>& extraEnvironment, const fs::path& errors)
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
            environment.emplace_back(*e);
        for (const std::string& extra : extraEnvironment) {
            const std::string key = extra.substr(0, extra.find('=') + 1);
            std::erase_if(environment, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
            environment.push_back(extra);
        }
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string program = ProgramPath().string();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const std::string folderText = folder.string();
        const std::string errorText = errors.string();

        m_Pid = ::fork();
        if (m_Pid == 0) {
            const int fd = ::open(errorText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 2);
                ::close(fd);
            }
            if (::chdir(folderText.c_str()) != 0)
                ::_exit(126);
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    ~Program()
    {
        if (m_Pid > 0 && !m_Done) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &m_Status, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_Pid > 0; }
    bool Running()
    {
        if (m_Done)
            return false;
        if (::waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid)
            m_Done = true;
        return !m_Done;
    }
    // Waits up to `seconds` for the end; true when it ended.
    bool WaitForExit(int seconds)
    {
        for (int i = 0; i < seconds * 20 && Running(); ++i)
            PlatSleepMs(50);
        return !Running();
    }
    void Signal(int signal) { ::kill(m_Pid, signal); }
    // The exit status, or -1 when it did not exit by itself.
    int ExitStatus() const { return m_Done && WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : -1; }

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
    bool m_Done = false;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
        // A copy of the run folder: the data by link, the settings file of
        // its own.
        for (const fs::directory_entry& entry : fs::directory_iterator(DOVRIN_RUN_DIR))
            if (entry.path().filename() != "Dovrin.ini")
                fs::create_directory_symlink(entry.path(), Run / entry.path().filename());
        fs::copy_file(fs::path(DOVRIN_RUN_DIR) / "Dovrin.ini", Run / "Dovrin.ini");
        // Libraries of the system keep a few allocations to the end.
        m_Suppressions = (m_Dir.Path() + "/lsan.supp");
        std::ofstream(m_Suppressions) << "leak:libGLX_mesa\nleak:libgallium\nleak:libEGL_mesa\nleak:libdbus\n"
                                         "leak:libfontconfig\nleak:libX11\nleak:libSDL2\n";
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        Driver = driver ? driver : "default";
    }

    std::vector<std::string> Environment(const std::vector<std::string>& more = {}) const
    {
        // Without the dynamic-TLS tracking of the leak checker: at exit it
        // reads a stale thread-local block of a driver library, and its own
        // scan then crashes the program instead of reporting anything.
        std::vector<std::string> e{"LSAN_OPTIONS=suppressions=" + m_Suppressions +
                                       ":print_suppressions=0:intercept_tls_get_addr=0",
                                   "DOVRIN_MESSAGEBOX=stderr"};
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
        for (int i = 0; i < 12000 && !fs::exists(shot) && program.Running(); ++i)
            PlatSleepMs(50);
        return fs::exists(shot);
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
    std::string m_Suppressions;
};

TEST_F(DovrinBenchGLTest, WindowedRunDrawsFramesEndsOnACloseRequestAndWritesThePlacement)
{
    SetKey("WINDOW", "POS_X", 100);
    SetKey("WINDOW", "POS_Y", 50);
    SetKey("WINDOW", "WIDTH", 1296);
    SetKey("WINDOW", "HEIGHT", 758);
    const fs::path shot = m_Dir.File("frame.png");
    Program bench(Run, Environment({"DOVRIN_SCREENSHOT=" + shot.string(), "DOVRIN_SCREENSHOT_FRAME=30"}),
                  m_Dir.File("first.err"));
    ASSERT_TRUE(bench.Started());
    ASSERT_TRUE(WaitForScreenshot(bench, shot)) << ReadText(m_Dir.File("first.err"));

    // A second start in the same folder ends at once, silently, touching
    // nothing.
    const std::string settingsBefore = ReadText(Run / "Dovrin.ini");
    {
        Program second(Run, Environment(), m_Dir.File("second.err"));
        ASSERT_TRUE(second.WaitForExit(30));
        EXPECT_EQ(second.ExitStatus(), 0);
        EXPECT_EQ(ReadText(m_Dir.File("second.err")), "");
    }
    EXPECT_EQ(ReadText(Run / "Dovrin.ini"), settingsBefore);
    EXPECT_TRUE(bench.Running());

    bench.Signal(SIGTERM);
    ASSERT_TRUE(bench.WaitForExit(60)) << ReadText(m_Dir.File("first.err"));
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
    const fs::path shot = m_Dir.File("frame.png");
    Program bench(Run, Environment({"DOVRIN_SCREENSHOT=" + shot.string(), "DOVRIN_SCREENSHOT_FRAME=10"}),
                  m_Dir.File("bench.err"));
    ASSERT_TRUE(WaitForScreenshot(bench, shot)) << ReadText(m_Dir.File("bench.err"));
    bench.Signal(SIGINT);
    ASSERT_TRUE(bench.WaitForExit(60));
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
    ASSERT_TRUE(bench.WaitForExit(60));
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
    ASSERT_TRUE(bench.WaitForExit(60));
    EXPECT_EQ(bench.ExitStatus(), 2);
    const std::string errors = ReadText(m_Dir.File("bench.err"));
    EXPECT_NE(errors.find("ERROR-001"), std::string::npos) << errors;
    EXPECT_EQ(ReadText(Run / "Dovrin.ini"), settingsBefore);
}

} // namespace
