/*
 * Drives a PlatWindow through SDL's event queue and checks what comes out as PlatMessages. The
 * fixture creates a 1280 x 720 window for each test; a test then pushes hand-made SDL events or
 * moves the window, and TakeMessages drains the translated result. Creating or moving a window may
 * queue events of its own, so a test that counts messages or looks at the first one empties the
 * queue before it starts.
 */
#include "platform/PlatWindow.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PlatWindowGLTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a window
    // that was not created.
    void SetUp() override { ASSERT_TRUE(window.Create("Dovrin　テスト", 1280, 720)) << SDL_GetError(); }

    void PushWindowEvent(uint8_t what, int32_t a = 0, int32_t b = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.GetSdlWindow());
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it. A
        // failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    std::vector<PlatMessage> TakeMessages()
    {
        std::vector<PlatMessage> out;
        PlatMessage m;
        // Reads until PeekMessage reports nothing left, keeping the order of arrival, so the next
        // call sees only newer messages.
        while (window.PeekMessage(&m))
            out.push_back(m);
        return out;
    }

    PlatWindow window;
};

TEST_F(PlatWindowGLTest, MadeHiddenWithTheClientSizeAsked)
{
    EXPECT_FALSE(window.IsVisible());
    int32_t w = 0, h = 0;
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    window.Input().GetClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    window.Show();
    EXPECT_TRUE(window.IsVisible());
    window.Hide();
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(PlatWindowGLTest, PlacementIsTheWholeWindow)
{
    // The arguments are position and size, while PlatRect holds edges: x 100 and width 1296 give a
    // right edge of 1396.
    window.SetWindowRect(100, 50, 1296, 758);
    const PlatRect b = window.GetFrameBorders();
    const PlatRect r = window.GetWindowRect();
    EXPECT_EQ(r, (PlatRect{100, 50, 100 + 1296, 50 + 758}));
    int32_t w = 0, h = 0;
    window.GetClientSize(&w, &h);
    // Border widths depend on the window system, so they are asked for. With borders of 8 at the
    // sides and bottom and 30 on top, the client area would be 1280 x 720.
    EXPECT_EQ(w, 1296 - b.Left - b.Right);
    EXPECT_EQ(h, 758 - b.Top - b.Bottom);
    window.SetClientSize(1024, 720);
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 720);
}

TEST_F(PlatWindowGLTest, MinimisedWindowKeepsItsRestoredPlacement)
{
    window.SetWindowRect(100, 50, 1296, 758);
    TakeMessages();
    const PlatRect before = window.GetRestoredWindowRect();

    // Minimised, the window system moves it far away.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED, -32000, -32000);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 160, 28);
    std::vector<PlatMessage> messages = TakeMessages();
    ASSERT_FALSE(messages.empty());
    // Only the first message is pinned down; the move and the size change may add more after it.
    EXPECT_EQ(messages[0].Message, kPlatMsgSize);
    EXPECT_EQ(messages[0].WParam, kPlatSizeMinimized);
    EXPECT_TRUE(window.IsMinimized());
    EXPECT_EQ(window.GetRestoredWindowRect(), before);

    // Restored: where it is now counts again.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].WParam, kPlatSizeRestored);
    EXPECT_FALSE(window.IsMinimized());
    // Compares the two getters with each other, so the test holds wherever the window system
    // really placed the window.
    EXPECT_EQ(window.GetRestoredWindowRect(), window.GetWindowRect());
}

TEST_F(PlatWindowGLTest, QuitIsACloseRequestAndPostedMessagesComeInOrder)
{
    TakeMessages();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<PlatMessage> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, kPlatMsgClose);

    window.PostMessage(kPlatMsgClose);
    window.PostQuitMessage(3);
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Message, kPlatMsgClose);
    EXPECT_EQ(messages[1].Message, kPlatMsgQuit);
    // The value given to PostQuitMessage travels in WParam.
    EXPECT_EQ(messages[1].WParam, 3u);
}

TEST_F(PlatWindowGLTest, MouseEventsOfTheWindowBecomeMessages)
{
    TakeMessages();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window.GetSdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 30;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Another window's events are not this window's messages.
    e.button.windowID = SDL_GetWindowID(window.GetSdlWindow()) + 1000;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    const std::vector<PlatMessage> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, kPlatMsgLButtonDown);
    EXPECT_EQ(PlatMouseX(messages[0].LParam), 40);
    EXPECT_EQ(PlatMouseY(messages[0].LParam), 30);
}

} // namespace
