// The test program's entry: the environment every test expects, unless the
// caller set it already (the Xvfb run picks the X11 video driver), what the
// program installs first (the game's save sections and the interface's window
// table services), the guard over the build's folders and the guard over
// the state a save writes.
#include "app/GameSections.h"
#include "ui/WindowTableServices.h"

#include "support/BuildFolderGuard.h"
#include "support/SavedStateGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

extern "C" {
// The address sanitizer's runtime misreads the dynamic thread-local blocks
// that the OpenGL driver's libraries keep, and its leak check at exit can
// crash on them: it does not follow those blocks.
const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// System libraries keep some allocations for the life of the process.
const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n"
           "leak:libX11\n";
}
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DOVRIN_MESSAGEBOX", "stderr", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // As the program does at its start: the section table holds the game's
    // sections; the world and the simulation reach the window table and the
    // message queue through the service hooks.
    InstallGameSections();
    InstallWindowTableServices();
    // The run folder and the generator's folder it is copied from belong to
    // the build: no test writes into them.
    const std::filesystem::path run(DOVRIN_RUN_DIR);
    auto* guard = new BuildFolderGuard({run, run.parent_path() / "datagen-output"});
    ::testing::UnitTest::GetInstance()->listeners().Append(guard);
    ::testing::AddGlobalTestEnvironment(new BuildFolderCheck(guard));
    // Every test puts back the globals it changes: a save after it writes
    // what a save before it wrote.
    auto* state = new SavedStateGuard();
    ::testing::UnitTest::GetInstance()->listeners().Append(state);
    ::testing::AddGlobalTestEnvironment(new SavedStateCheck(state));
    return RUN_ALL_TESTS();
}
