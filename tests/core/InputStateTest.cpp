/*
 * Tests CInputState one frame at a time against a fake window system whose cursor, keys and frame
 * time are plain fields. Mouse messages are recorded first, and the next Update folds them into
 * that frame's presses, releases, clicks and wheel, which are gone again one Update later. Drags,
 * held keys and the single-click timer carry over between frames. The environment is a global
 * pointer, so each test installs its own and puts the previous one back.
 */
#include "core/InputState.h"

#include "platform/PlatInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The window system and the game clock as the tests set them.
class FakeInputEnvironment : public IInputEnvironment {
public:
    // A failed read leaves the caller's point untouched.
    bool GetCursorPos(InputPoint* point) override
    {
        if (!CursorReadable)
            return false;
        *point = Cursor;
        return true;
    }
    InputRect GetClientRect() override { return Client; }
    // The size comes from the member array; the parameter keys is only a pointer, and its sizeof
    // would be wrong.
    void GetKeyboardState(uint8_t keys[256]) override { std::memcpy(keys, Keys, sizeof Keys); }
    // The frame counts in the click tests are worked out from these 500 ms and the 16 ms frame.
    uint32_t GetDoubleClickTime() override { return 500; }
    uint32_t GetFrameDeltaMs() override { return FrameMs; }
    bool IsKeyboardForGame() override { return KeyboardForGame; }

    // Starts inside Client, because an update with the cursor outside drops the held button bits.
    InputPoint Cursor{300, 200};
    bool CursorReadable = true;
    InputRect Client{0, 0, 1024, 720};
    uint8_t Keys[256] = {};
    uint32_t FrameMs = 16;
    bool KeyboardForGame = true;
};

class InputStateTest : public testing::Test {
protected:
    void SetUp() override { m_Previous = SetInputEnvironment(&env); }
    void TearDown() override { SetInputEnvironment(m_Previous); }

    // One mouse message as the window procedure hands it on, with the
    // window system's cursor where the message says.
    InputCapture Mouse(uint32_t message, int32_t x, int32_t y, uint32_t bits, uint16_t high = 0)
    {
        // Drag detection needs the window system's cursor, while the recorded position comes from
        // the message, so both are set to the same point.
        env.Cursor = {x, y};
        return input.RecordMouseMessage(message, PlatMakeWParam(static_cast<uint16_t>(bits), high),
                                        PlatMakeMouseLParam(x, y));
    }
    // Runs frames; returns in how many of them a single click was reported.
    int Frames(int count)
    {
        int singles = 0;
        for (int i = 0; i < count; ++i) {
            input.Update();
            // Adds one for each frame that reports a click, so the sum is the number of clicks.
            singles += input.SingleClick & 1;
        }
        return singles;
    }

    FakeInputEnvironment env;
    CInputState input;

private:
    IInputEnvironment* m_Previous = nullptr;
};

TEST_F(InputStateTest, InitClearsEverythingAndMarksButtonsUp)
{
    input.KeyState['A'] = 0x80;
    input.HoldTimer['A'] = 77;
    input.ClickTimer = 5;
    input.Init();
    EXPECT_EQ(input.KeyState['A'], 0);
    EXPECT_EQ(input.HoldTimer['A'], 0u);
    EXPECT_EQ(input.ClickTimer, 0u);
    // A press position of -1, -1 stands for no press under way.
    for (const InputPoint& p : input.PressPos) {
        EXPECT_EQ(p.X, -1);
        EXPECT_EQ(p.Y, -1);
    }
}

TEST_F(InputStateTest, DragBeginsAtFivePixelsInEitherAxis)
{
    struct Case {
        int32_t Dx, Dy;
        bool Drag;
    };
    // Each axis is measured on its own, not the straight distance: -4, 4 is about 5.7 pixels away
    // and no drag, while 4, 5 is one because of Y alone.
    const Case cases[] = {
        {4, 0, false}, {0, 4, false}, {-4, 4, false}, {4, -4, false},
        {5, 0, true},  {0, 5, true},  {-5, 0, true},  {0, -5, true}, {4, 5, true},
    };
    for (const Case& c : cases) {
        for (uint8_t button : {kInputLeft, kInputRight}) {
            // No case releases its button, so the state has to be cleared before the next one.
            input.Init();
            const uint32_t down = button == kInputLeft ? kPlatMsgLButtonDown : kPlatMsgRButtonDown;
            Mouse(down, 200, 200, button);
            input.Update();
            EXPECT_EQ(input.Pressed, button);
            EXPECT_EQ(input.Dragging, 0);
            Mouse(kPlatMsgMouseMove, 200 + c.Dx, 200 + c.Dy, button);
            input.Update();
            EXPECT_EQ((input.Dragging & button) != 0, c.Drag)
                << "move " << c.Dx << "," << c.Dy << " button " << int(button);
        }
    }
}

TEST_F(InputStateTest, DragLastsUntilTheButtonIsReleased)
{
    Mouse(kPlatMsgLButtonDown, 100, 100, kInputLeft);
    Mouse(kPlatMsgMouseMove, 110, 100, kInputLeft);
    input.Update();
    // Press and move arrived before the same update, and that is enough to start a drag.
    EXPECT_EQ(input.Dragging, kInputLeft);
    EXPECT_EQ(input.DraggingLastFrame, 0);
    // Back at the press point: still dragging.
    Mouse(kPlatMsgMouseMove, 100, 100, kInputLeft);
    input.Update();
    EXPECT_EQ(input.Dragging, kInputLeft);
    // DraggingLastFrame trails Dragging by one update, so comparing the two shows a reader where a
    // drag begins.
    EXPECT_EQ(input.DraggingLastFrame, kInputLeft);

    Mouse(kPlatMsgLButtonUp, 100, 100, 0);
    input.Update();
    EXPECT_EQ(input.Dragging, 0);
    EXPECT_EQ(input.Released, kInputLeft);
    // The release clears the press point, so no later move can be measured from it.
    EXPECT_EQ(input.PressPos[0].X, -1);

    // The next press measures from its own point.
    Mouse(kPlatMsgLButtonDown, 300, 300, kInputLeft);
    Mouse(kPlatMsgMouseMove, 304, 300, kInputLeft);
    // 304 is 4 pixels from the new press at 300 but 204 from the old one at 100, so a stale point
    // would show up as a drag.
    input.Update();
    EXPECT_EQ(input.Dragging, 0);
}

TEST_F(InputStateTest, DragNeedsTheCursorFromTheWindowSystem)
{
    // The 50-pixel move would be a drag if the cursor could be read.
    env.CursorReadable = false;
    Mouse(kPlatMsgLButtonDown, 100, 100, kInputLeft);
    Mouse(kPlatMsgMouseMove, 150, 100, kInputLeft);
    input.Update();
    EXPECT_EQ(input.Dragging, 0);
    // The message's own position and bits are taken all the same.
    EXPECT_EQ(input.CursorX, 150);
    EXPECT_EQ(input.ButtonsHeld, kInputLeft);
}

TEST_F(InputStateTest, OneReleaseGivesASingleClickOnceTheDoubleClickTimeHasPassed)
{
    Mouse(kPlatMsgLButtonDown, 50, 50, kInputLeft);
    Mouse(kPlatMsgLButtonUp, 50, 50, 0);
    input.Update(); // timer 1 + 16
    EXPECT_EQ(input.SingleClick, 0);
    // 1 + 16 x 32 = 513 > 500 in the 32nd frame after the release's frame.
    EXPECT_EQ(Frames(30), 0);
    // So far the timer has reached 1 + 16 x 31 = 497, which is not above 500. This update makes it
    // 513 and reports the click.
    input.Update();
    EXPECT_EQ(input.SingleClick, 1);
    // The timer is back at 0, which means not running, so the same release cannot report a second
    // time.
    EXPECT_EQ(input.ClickTimer, 0u);
    input.Update();
    EXPECT_EQ(input.SingleClick, 0);
    EXPECT_EQ(Frames(100), 0);
}

TEST_F(InputStateTest, TwoReleasesWithinTheDoubleClickTimeGiveNoSingleClick)
{
    Mouse(kPlatMsgLButtonDown, 50, 50, kInputLeft);
    Mouse(kPlatMsgLButtonUp, 50, 50, 0);
    input.Update();
    // Leaves the timer at 1 + 16 x 11 = 177, well inside the 500 ms.
    Frames(10);
    // The window system reports the second press as a double click.
    EXPECT_EQ(Mouse(kPlatMsgLButtonDblClk, 50, 50, kInputLeft), InputCapture::None);
    Mouse(kPlatMsgLButtonUp, 50, 50, 0);
    input.Update();
    EXPECT_EQ(input.DoubleClicked, kInputLeft);
    // The second press counts as a double click only, not as a press as well.
    EXPECT_EQ(input.Pressed, 0);
    // The second release stops the timer instead of starting it again, so neither click is
    // reported as single.
    EXPECT_EQ(input.ClickTimer, 0u);
    EXPECT_EQ(Frames(100), 0);
}

TEST_F(InputStateTest, ReleasesFurtherApartGiveTwoSingleClicks)
{
    int singles = 0;
    for (int click = 0; click < 2; ++click) {
        Mouse(kPlatMsgLButtonDown, 50, 50, kInputLeft);
        Mouse(kPlatMsgLButtonUp, 50, 50, 0);
        // The timer passes 500 in the 32nd of these frames, so the first click is reported before
        // the second one begins.
        singles += Frames(40);
    }
    EXPECT_EQ(singles, 2);
}

TEST_F(InputStateTest, KeyHoldTimerCountsAPressThenRepeatsAt360)
{
    env.Keys['A'] = kPlatKeyDown;
    std::vector<uint32_t> timers;
    // A little over one second at 16 ms a frame.
    for (int frame = 0; frame < 63; ++frame) {
        input.Update();
        timers.push_back(input.HoldTimer['A']);
    }
    // The first frame of a press reads exactly 1, and each later frame adds the frame time: 1 + 16
    // x 24 = 385.
    EXPECT_EQ(timers[0], 1u);
    EXPECT_EQ(timers[1], 17u);
    EXPECT_EQ(timers[24], 385u);
    // 401 is above 400: the first repeat, 400 ms after the press.
    EXPECT_EQ(timers[25], 360u);
    EXPECT_EQ(timers[26], 376u);
    EXPECT_EQ(timers[27], 392u);
    // 392 + 16 = 408 is above 400 again, so the timer returns to 360 every third frame, which is
    // every 48 ms.
    EXPECT_EQ(timers[28], 360u);
    int presses = 0, repeats = 0;
    // Counting by 1 and 360 is exact here: the first run goes from 353 to 369 and skips 360, so
    // only a repeat gives that value.
    for (uint32_t t : timers) {
        presses += t == 1;
        repeats += t == 360;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(repeats, 13); // frames 25, 28, ..., 61
    EXPECT_EQ(input.KeyState['A'], kPlatKeyDown);

    env.Keys['A'] = 0;
    // One frame with the key up ends the hold, and the next press starts at 1 again.
    input.Update();
    EXPECT_EQ(input.HoldTimer['A'], 0u);
    env.Keys['A'] = kPlatKeyDown;
    input.Update();
    EXPECT_EQ(input.HoldTimer['A'], 1u);
}

TEST_F(InputStateTest, KeyboardNotTheGamesClearsStateAndTimers)
{
    env.Keys['W'] = kPlatKeyDown;
    env.Keys[kVkSpace] = kPlatKeyDown;
    Frames(5);
    // 1 + 4 x 16: the first of the five frames sets 1 and the others add 16 each.
    ASSERT_EQ(input.HoldTimer['W'], 65u);

    env.KeyboardForGame = false; // another program is active, or the IME box has the focus
    // The fake still reports both keys as down, so the zeros below come from the keyboard check
    // alone.
    input.Update();
    for (int key = 0; key < 256; ++key) {
        EXPECT_EQ(input.KeyState[key], 0) << key;
        EXPECT_EQ(input.HoldTimer[key], 0u) << key;
    }

    // Back: a key still held counts as a fresh press.
    env.KeyboardForGame = true;
    input.Update();
    EXPECT_EQ(input.HoldTimer['W'], 1u);
}

TEST_F(InputStateTest, CursorComesFromTheWindowSystemOnlyWithNoMainButtonHeld)
{
    env.Cursor = {640, 360};
    input.Update();
    EXPECT_EQ(input.CursorX, 640);
    EXPECT_EQ(input.CursorY, 360);

    Mouse(kPlatMsgRButtonDown, 100, 120, kInputRight);
    env.Cursor = {900, 900};
    // The right button is held, so the position from its message stays although the window
    // system's cursor has moved on.
    input.Update();
    EXPECT_EQ(input.CursorX, 100);
    EXPECT_EQ(input.CursorY, 120);

    // A held middle button does not keep the cursor.
    Mouse(kPlatMsgRButtonUp, 100, 120, kInputMiddle | kInputShift);
    env.Cursor = {500, 400};
    input.Update();
    EXPECT_EQ(input.CursorX, 500);
    EXPECT_EQ(input.ButtonsHeld, kInputMiddle | kInputShift);

    // Outside the client area the held bits are dropped.
    env.Cursor = {1025, 100};
    input.Update();
    // The client area is 1024 wide, so 1025 lies outside, and the middle and shift bits both go.
    EXPECT_EQ(input.ButtonsHeld, 0);
}

TEST_F(InputStateTest, ButtonMessagesCollectIntoTheFrameAndSayWhatToDoWithTheCapture)
{
    EXPECT_EQ(Mouse(kPlatMsgLButtonDown, 1, 1, kInputLeft), InputCapture::Capture);
    EXPECT_EQ(Mouse(kPlatMsgRButtonDown, 1, 1, kInputLeft | kInputRight), InputCapture::Capture);
    EXPECT_EQ(Mouse(kPlatMsgMButtonDown, 1, 1, 0x13), InputCapture::None);
    // The high word tells the extra buttons apart: 1 is kInputExtra1 and 2 is kInputExtra2.
    EXPECT_EQ(Mouse(kPlatMsgXButtonDown, 1, 1, 0x33, 1), InputCapture::None);
    EXPECT_EQ(Mouse(kPlatMsgXButtonDown, 1, 1, 0x73, 2), InputCapture::None);
    // Letting go of the left button asks for the capture's release even though the right one has
    // not been let go.
    EXPECT_EQ(Mouse(kPlatMsgLButtonUp, 1, 1, 0x72), InputCapture::Release);
    EXPECT_EQ(Mouse(kPlatMsgXButtonUp, 1, 1, 0x52, 1), InputCapture::None);
    EXPECT_EQ(Mouse(kPlatMsgMButtonDblClk, 1, 1, 0x52), InputCapture::None);
    input.Update();
    // Presses add up over the frame: the left button is in here although it was released again
    // before the update.
    EXPECT_EQ(input.Pressed, kInputLeft | kInputRight | kInputMiddle | kInputExtra1 | kInputExtra2);
    EXPECT_EQ(input.Released, kInputLeft | kInputExtra1);
    EXPECT_EQ(input.DoubleClicked, kInputMiddle);
    input.Update();
    EXPECT_EQ(input.Pressed, 0);
    EXPECT_EQ(input.Released, 0);
    EXPECT_EQ(input.DoubleClicked, 0);

    // Not a mouse message: nothing.
    EXPECT_EQ(input.RecordMouseMessage(kPlatMsgKeyDown, 'A', 0), InputCapture::None);
    // The key message came with a zero position; the cursor still reads 1, so nothing was taken
    // from it.
    EXPECT_EQ(input.CursorX, 1);
}

// A slow frame can hold a whole click: the frame's readers see the button
// held for that frame and up on the next, so the click is not lost. A button
// held across the update, or a release alone, reads as it is.
TEST_F(InputStateTest, ClickWithinOneFrameReadsHeldForThatFrame)
{
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> messages; // message, held bits after it
        uint8_t frame;                                       // FrameButtons after the update
    };
    const Case cases[] = {
        {"left click", {{kPlatMsgLButtonDown, kInputLeft}, {kPlatMsgLButtonUp, 0}}, kInputLeft},
        {"right click", {{kPlatMsgRButtonDown, kInputRight}, {kPlatMsgRButtonUp, 0}}, kInputRight},
        {"second press of a double click",
         {{kPlatMsgLButtonDblClk, kInputLeft}, {kPlatMsgLButtonUp, 0}},
         kInputLeft},
        {"press still held", {{kPlatMsgLButtonDown, kInputLeft}}, kInputLeft},
        {"release alone", {{kPlatMsgLButtonUp, 0}}, 0},
        {"left click with shift held", {{kPlatMsgLButtonDown, kInputLeft | kInputShift}, {kPlatMsgLButtonUp, kInputShift}},
         kInputLeft | kInputShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.Init();
        // The whole list is recorded before the single update, as if it had all arrived in one
        // slow frame.
        for (const auto& [message, bits] : c.messages)
            Mouse(message, 40, 50, bits);
        input.Update();
        EXPECT_EQ(input.FrameButtons, c.frame);
        // A second update without messages must drop the extra bit, leaving only what is really
        // held.
        input.Update();
        EXPECT_EQ(input.FrameButtons, input.ButtonsHeld);
    }
}

TEST_F(InputStateTest, LastWheelMessageOfTheFrameWins)
{
    // The wheel step travels in the high word as 16 unsigned bits and is read back as signed: -240
    // is passed as 65296.
    Mouse(kPlatMsgMouseWheel, 10, 10, 0, static_cast<uint16_t>(120));
    Mouse(kPlatMsgMouseWheel, 10, 10, 0, static_cast<uint16_t>(-240));
    input.Update();
    // The steps are not added up; a sum would read -120.
    EXPECT_EQ(input.Wheel, -240);
    input.Update();
    EXPECT_EQ(input.Wheel, 0);
}

TEST_F(InputStateTest, IsCursorInClientIncludesLeftTopAndExcludesRightBottom)
{
    struct Case {
        int32_t X, Y;
        bool Inside;
    };
    // For a 1024 x 720 client the inside runs from 0 to 1023 and from 0 to 719.
    const Case cases[] = {{0, 0, true}, {1023, 719, true}, {1024, 0, false}, {0, 720, false}, {-1, 5, false}};
    for (const Case& c : cases) {
        env.Cursor = {c.X, c.Y};
        InputPoint p;
        EXPECT_EQ(IsCursorInClient(&p), c.Inside) << c.X << "," << c.Y;
        // The point is filled in even when the answer is false.
        EXPECT_EQ(p.X, c.X);
    }
}

TEST(InputStateWithoutEnvironmentTest, UpdateRunsWithNothingInstalled)
{
    // The previous environment goes back in at the end; the checks between are EXPECT, which do
    // not leave the test early and skip that.
    IInputEnvironment* previous = SetInputEnvironment(nullptr);
    CInputState input;
    input.KeyState['A'] = kPlatKeyDown;
    input.Update();
    // With no environment there is no keyboard to read, so the key set above must be cleared, not
    // kept.
    EXPECT_EQ(input.KeyState['A'], 0);
    InputPoint p;
    EXPECT_FALSE(IsCursorInClient(&p));
    SetInputEnvironment(previous);
}

} // namespace
