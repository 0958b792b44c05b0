/*
 * Holds the shared table of OpenGL function pointers and fills it through SDL; both functions do
 * their work once per process and hand the remembered result to later callers.
 */
#include "platform/GfxGL.h"

#include <SDL.h>

#include <mutex>

GfxGLFunctions gl;

bool GfxLoadGL()
{
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] {
        // A missing entry point clears the flag without ending the run, so the rows after it are
        // still looked up and stored.
        bool ok = true;
#define GFX_GL_LOAD(type, name)                                                                              \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                     \
    if (!gl.name)                                                                                            \
        ok = false;
        GFX_GL_FUNCTIONS(GFX_GL_LOAD)
#undef GFX_GL_LOAD
        loaded = ok;
    });
    return loaded;
}

bool GfxKeepDriverLoaded()
{
    static std::once_flag once;
    static bool loaded = false;
    // Both SDL calls return 0 on success, and the && skips the driver load when video did not
    // start. The null path leaves the choice of library to SDL.
    std::call_once(once, [] { loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0; });
    return loaded;
}
