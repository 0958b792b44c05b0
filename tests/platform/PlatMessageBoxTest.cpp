#include "platform/PlatMessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The box itself needs a display; these run in a child process, where the
// text must reach standard error and the call must return.
void ShowWithoutHandler(const char* mode)
{
    PlatSetMessageBoxHandler(nullptr);
    if (mode)
        ::setenv("DOVRIN_MESSAGEBOX", mode, 1);
    else
        ::unsetenv("DOVRIN_MESSAGEBOX");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlatShowMessageBox("ERROR-000  ", "Dovrin　ベンチマークテストプログラム error", PlatMessageBoxKind::Error);
    std::exit(0);
}

TEST(PlatMessageBoxDeathTest, GoesToStandardErrorWhenAskedOrWithoutADisplay)
{
    const char* expected = "\\[Dovrin　ベンチマークテストプログラム error\\] ERROR-000  ";
    EXPECT_EXIT(ShowWithoutHandler("stderr"), ::testing::ExitedWithCode(0), expected);
    EXPECT_EXIT(ShowWithoutHandler(nullptr), ::testing::ExitedWithCode(0), expected);
}

} // namespace
