/*
 * Writes debug text to standard error behind an atomic switch, and detects or stops in a debugger
 * by Linux means.
 */
#include "platform/PlatDebug.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Relaxed access is enough, as no other data depends on this flag.
std::atomic<bool> g_DebugOutputEnabled{true};
} // namespace

void PlatSetDebugOutputEnabled(bool enabled)
{
    g_DebugOutputEnabled.store(enabled, std::memory_order_relaxed);
}

void PlatDebugOutput(const char* text)
{
    if (!text || !g_DebugOutputEnabled.load(std::memory_order_relaxed))
        return;
    const size_t len = std::strlen(text);
    // One write call so that lines of several threads do not interleave.
    ssize_t ignored = ::write(STDERR_FILENO, text, len);
    (void)ignored;
}

bool PlatIsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number after the 10-character label is the tracer's process id, 0 when there is
        // none.
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

void PlatDebugBreak()
{
    // With no debugger or handler, SIGTRAP ends the process.
    std::raise(SIGTRAP);
}
