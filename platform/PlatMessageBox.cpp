/*
 * Passes a message to the first outlet that applies: an installed handler, standard error when the
 * environment asks for it, or SDL's own box. Standard error also takes the message when SDL cannot
 * show the box. The handler is the only shared state and is guarded by a mutex.
 */
#include "platform/PlatMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_HandlerLock;
PlatMessageBoxHandler g_Handler;

void WriteToStderr(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace

void PlatSetMessageBoxHandler(PlatMessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_HandlerLock);
    g_Handler = std::move(handler);
}

void PlatShowMessageBox(const std::string& text, const std::string& caption, PlatMessageBoxKind kind)
{
    PlatMessageBoxHandler handler;
    {
        // The handler is copied under the lock and called after it is let go, since a handler that
        // itself shows a box or sets a handler would otherwise deadlock on this non-recursive
        // mutex.
        std::lock_guard<std::mutex> lock(g_HandlerLock);
        handler = g_Handler;
    }
    if (handler) {
        handler(text, caption, kind);
        return;
    }
    const char* mode = std::getenv("DOVRIN_MESSAGEBOX");
    if (mode && std::strcmp(mode, "stderr") == 0) {
        WriteToStderr(text, caption);
        return;
    }
    Uint32 flags = SDL_MESSAGEBOX_ERROR;
    if (kind == PlatMessageBoxKind::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    else if (kind == PlatMessageBoxKind::Information)
        flags = SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
        WriteToStderr(text, caption);
}
