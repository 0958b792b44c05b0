#pragma once
// The benchmark program as the tests start it: a separate process in a run
// folder, with extra environment entries and its standard error in a file.
#include "platform/PlatClock.h"
#include "support/GeneratedBitmapFonts.h"
#include "support/WaitFor.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace program_process {

namespace fs = std::filesystem;

inline fs::path ProgramPath()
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
            // The close request the tests send is an interrupt: a shell that
            // started the tests in the background leaves it ignored, and an
            // ignored signal stays so across exec.
            ::signal(SIGINT, SIG_DFL);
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
    // Waits for the end (a sanitized program's exit checks take a while
    // on a busy machine); true when it ended, false only when it hangs.
    bool WaitForExit()
    {
        return test_wait::WaitUntil([this] { return !Running(); }, std::chrono::milliseconds(50));
    }
    void Signal(int signal) { ::kill(m_Pid, signal); }
    // The exit status, or -1 when it did not exit by itself.
    int ExitStatus() const { return m_Done && WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : -1; }

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
    bool m_Done = false;
};

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the generated run folder in `run` that takes everything the
// program writes in its run folder: the settings file and the saved games
// copied, the data linked entry by entry but for the bitmap fonts' folder,
// which holds the character lists and the fonts as the program's first
// start renders them. Nothing a program started there writes reaches the
// build's folders.
inline void CopyRunFolder(const fs::path& run)
{
    const fs::path source(DOVRIN_RUN_DIR);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path name = entry.path().filename();
        if (name == "Data")
            continue;
        if (entry.is_directory())
            fs::copy(entry.path(), run / name, fs::copy_options::recursive);
        else
            fs::copy_file(entry.path(), run / name);
    }
    fs::create_directories(run / "Data/bmf");
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Data"))
        if (entry.path().filename() != "bmf")
            fs::create_symlink(entry.path(), run / "Data" / entry.path().filename());
    const fs::path& fonts = GeneratedBitmapFontFolder() / "Data/bmf";
    for (const fs::directory_entry& entry : fs::directory_iterator(fonts))
        fs::copy_file(entry.path(), run / "Data/bmf" / entry.path().filename());
}

// The environment every started program gets: the leak checker told about
// the system libraries that keep a few allocations to the end (the list is
// written to `suppressions`), message boxes on standard error.
inline std::vector<std::string> ProgramTestEnvironment(const fs::path& suppressions)
{
    std::ofstream(suppressions) << "leak:libGLX_mesa\nleak:libgallium\nleak:libEGL_mesa\nleak:libdbus\n"
                                   "leak:libfontconfig\nleak:libX11\nleak:libSDL2\n";
    // Without the dynamic-TLS tracking of the leak checker: at exit it
    // reads a stale thread-local block of a driver library, and its own
    // scan then crashes the program instead of reporting anything.
    return {"LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0:intercept_tls_get_addr=0",
            "DOVRIN_MESSAGEBOX=stderr"};
}

} // namespace program_process
