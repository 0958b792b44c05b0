/*
 * Drives the input state with SDL events to check that the translator and CInputState agree.
 * Deliver turns an event into window messages and records them, and Update then works out the
 * frame's result. The input environment, built on the same translator, supplies what the state
 * asks for during Update. Events must therefore be delivered before the Update that is meant to
 * see them.
 */
#include "core/InputEnvironment.h"
#include "core/InputState.h"
#include "platform/PlatInput.h"
#include "platform/PlatInputTranslator.h"

// Hand-made SDL events, end to end.
#include <SDL2/SDL_events.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// SDL events through the translator into the input state, as the running
// program passes them.
class InputStateFromSdlTest : public testing::Test {
protected:
    // The environment is installed globally, so the previous one is kept for TearDown. Otherwise
    // the global pointer would outlive this fixture's member.
    void SetUp() override
    {
        translator.SetClientSize(1024, 720);
        m_Previous = SetInputEnvironment(&environment);
    }
    void TearDown() override { SetInputEnvironment(m_Previous); }

    // One event may yield any number of messages, so the list is walked in order. Key messages
    // pass through here too, but RecordMouseMessage does nothing with them.
    void Deliver(const SDL_Event& e)
    {
        std::vector<PlatMessage> messages;
        translator.Translate(e, messages);
        for (const PlatMessage& m : messages)
            input.RecordMouseMessage(m.Message, m.WParam, m.LParam);
    }
    // The timestamp is set by hand so that the gap between two presses is exact and does not
    // depend on how fast the test runs.
    void Button(bool down, int32_t x, int32_t y, uint32_t time)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.timestamp = time;
        Deliver(e);
    }
    void Motion(int32_t x, int32_t y, uint32_t state)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        Deliver(e);
    }

    // Declared before environment, which refers to it: members are built in this order and
    // destroyed in reverse.
    PlatInputTranslator translator;
    uint32_t frameMs = 16;
    bool keyboardForGame = true;
    // The lambdas read the members at each call, so a test changes the frame time or the
    // keyboard's owner by plain assignment.
    CTranslatorInputEnvironment environment{translator, [this] { return frameMs; },
                                            [this] { return keyboardForGame; }};
    CInputState input;

private:
    IInputEnvironment* m_Previous = nullptr;
};

TEST_F(InputStateFromSdlTest, DoubleClickAndDrag)
{
    Button(true, 400, 300, 1000);
    Button(false, 400, 300, 1060);
    input.Update();
    // 200 ms after the first press and one pixel away, this still counts as a double click. SDL's
    // own click count stays zero in these events, so it cannot be the source.
    Button(true, 401, 300, 1200);
    Button(false, 401, 300, 1260);
    input.Update();
    EXPECT_EQ(input.DoubleClicked, kInputLeft);
    int singles = 0;
    // 60 frames of 16 ms are 960 ms, in which no delayed single click may turn up.
    for (int i = 0; i < 60; ++i) {
        input.Update();
        singles += input.SingleClick;
    }
    EXPECT_EQ(singles, 0);

    // Almost four seconds after the last click, so this is an ordinary press. The drag starts at 5
    // pixels, not at 4.
    Button(true, 500, 300, 5000);
    Motion(504, 300, SDL_BUTTON_LMASK);
    input.Update();
    EXPECT_EQ(input.Dragging, 0);
    Motion(505, 300, SDL_BUTTON_LMASK);
    input.Update();
    EXPECT_EQ(input.Dragging, kInputLeft);
    EXPECT_EQ(input.CursorX, 505);
}

TEST_F(InputStateFromSdlTest, KeysAndFocus)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_8;
    e.key.keysym.scancode = SDL_SCANCODE_KP_8;
    // Num Lock is on, so the keypad key is expected as the digit 8.
    e.key.keysym.mod = KMOD_NUM;
    Deliver(e);
    input.Update();
    EXPECT_EQ(input.HoldTimer[kVkNumpad0 + 8], 1u);
    EXPECT_EQ(input.KeyState[kVkNumpad0 + 8] & kPlatKeyDown, kPlatKeyDown);

    // No key-up event was delivered; losing the keyboard alone has to clear the key.
    keyboardForGame = false;
    input.Update();
    EXPECT_EQ(input.HoldTimer[kVkNumpad0 + 8], 0u);
    EXPECT_EQ(input.KeyState[kVkNumpad0 + 8], 0);

    // A key tapped within one frame reads as pressed for that frame, then up.
    keyboardForGame = true;
    e.type = SDL_KEYUP;
    Deliver(e);
    // This update takes in the release, so that the tap below starts from a key that is up.
    input.Update();
    EXPECT_EQ(input.KeyState[kVkNumpad0 + 8] & kPlatKeyDown, 0);
    e.type = SDL_KEYDOWN;
    Deliver(e);
    e.type = SDL_KEYUP;
    Deliver(e);
    input.Update();
    EXPECT_EQ(input.HoldTimer[kVkNumpad0 + 8], 1u);
    EXPECT_EQ(input.KeyState[kVkNumpad0 + 8] & kPlatKeyDown, kPlatKeyDown);
    input.Update();
    EXPECT_EQ(input.HoldTimer[kVkNumpad0 + 8], 0u);
    EXPECT_EQ(input.KeyState[kVkNumpad0 + 8] & kPlatKeyDown, 0);

    // The cursor left the window: the held bits go with it.
    Motion(20, 20, 0);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    Deliver(leave);
    // Set directly, so that there is a held bit for the update to drop.
    input.ButtonsHeld = kInputShift;
    input.Update();
    EXPECT_EQ(input.CursorX, -1);
    EXPECT_EQ(input.ButtonsHeld, 0);
}

} // namespace
