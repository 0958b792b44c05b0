/*
 * Checks a target, then starts another program on it and returns without waiting for that
 * program's end. A target has to pass PlatIsShellOpenTarget first; posix_spawnp then receives it
 * as one element of an argument vector, and a detached thread collects the child.
 * PlatFileBesideProgram stands apart from this path: it builds a path in the running program's own
 * folder, in the absolute form the target check asks for.
 */
#include "platform/PlatShellOpen.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kOpenerProgram[] = "xdg-open";
constexpr char kWebPrefix[] = "https://";

bool HasControlCharacter(const std::string& text)
{
    for (const char c : text) {
        // A plain char may be signed: without the cast the bytes of a UTF-8 name above 0x7F would
        // be negative and count as below 0x20.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder or a device
    // does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The opener hands the target on and ends; its end is collected on a thread
// of its own so that no finished child is left behind and the caller never
// waits.
void CollectWhenDone(pid_t child)
{
    std::thread([child] {
        int status = 0;
        // Repeated when a signal interrupts the wait; another failure ends the loop.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

bool PlatIsShellOpenTarget(const std::string& target)
{
    if (target.empty() || HasControlCharacter(target))
        return false;
    // sizeof counts the closing zero, so the length compared is 9 - 1 = 8. The prefix with nothing
    // after it is refused.
    if (target.compare(0, sizeof kWebPrefix - 1, kWebPrefix) == 0)
        return target.size() > sizeof kWebPrefix - 1;
    return target.front() == '/' && IsRegularFile(target);
}

bool PlatShellOpen(const std::string& target)
{
    return PlatShellOpenWith(kOpenerProgram, target);
}

bool PlatShellOpenWith(const char* opener, const std::string& target)
{
    if (!opener || !*opener || !PlatIsShellOpenTarget(target))
        return false;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // The opener reads nothing from the program's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The child starts with no signal blocked, whatever the calling thread
    // blocks.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The mask set above takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    // argv wants writable pointers, so it gets copies that live until posix_spawnp has returned.
    std::string program = opener;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;
    CollectWhenDone(child);
    return true;
}

std::string PlatFileBesideProgram(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no closing zero and cuts a long path silently, so a result that fills the
    // buffer is taken as cut.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return {};
    buffer.resize(static_cast<size_t>(length));
    const size_t slash = buffer.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The slash is kept: "/opt/app/run" and the name "help.pdf" give "/opt/app/help.pdf".
    std::string path = buffer.substr(0, slash + 1) + name;
    return IsRegularFile(path) ? path : std::string{};
}
