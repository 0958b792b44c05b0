#include "core/InputState.h"

#include "platform/PlatInput.h"

#include <cstdlib>
#include <cstring>

CInputState* g_pInputState = nullptr;

namespace {

// The buttons in the order of the press positions.
constexpr uint8_t kPressButtons[5] = {kInputLeft, kInputRight, kInputMiddle, kInputExtra1, kInputExtra2};

// The button bit of a press, release or double-click message; 0 for others.
uint8_t ButtonOfMessage(uint32_t message, uintptr_t wParam)
{
    switch (message) {
    case kPlatMsgLButtonDown:
    case kPlatMsgLButtonUp:
    case kPlatMsgLButtonDblClk:
        return kInputLeft;
    case kPlatMsgRButtonDown:
    case kPlatMsgRButtonUp:
    case kPlatMsgRButtonDblClk:
        return kInputRight;
    case kPlatMsgMButtonDown:
    case kPlatMsgMButtonUp:
    case kPlatMsgMButtonDblClk:
        return kInputMiddle;
    case kPlatMsgXButtonDown:
    case kPlatMsgXButtonUp:
    case kPlatMsgXButtonDblClk: {
        const uint16_t which = PlatHighWord(wParam);
        return static_cast<uint8_t>(((which & 1) ? kInputExtra1 : 0) | ((which & 2) ? kInputExtra2 : 0));
    }
    default:
        return 0;
    }
}

} // namespace

void CInputState::Init()
{
    CursorX = CursorY = 0;
    ButtonsHeld = FrameButtons = Pressed = Released = 0;
    Wheel = 0;
    PressedCollect = ReleasedCollect = 0;
    DoubleClicked = DoubleClickedCollect = 0;
    SingleClick = 0;
    ClickTimer = 0;
    DraggingCollect = DraggingLastFrame = Dragging = 0;
    WheelCollect = 0;
    for (InputPoint& p : PressPos)
        p = {kInputNoPress, kInputNoPress};
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(HoldTimer, 0, sizeof HoldTimer);
}

void CInputState::OnMouseMessage(int32_t x, int32_t y, uint8_t bits)
{
    ButtonsHeld = bits;
    CursorX = x;
    CursorY = y;

    IInputEnvironment* env = GetInputEnvironment();
    InputPoint p;
    if (!env || !env->GetCursorPos(&p))
        return;

    for (int i = 0; i < 5; ++i) {
        const uint8_t bit = kPressButtons[i];
        InputPoint& r = PressPos[i];
        if (bits & bit) {
            if (DraggingCollect & bit)
                continue;
            if (r.X == kInputNoPress)
                r = p;
            else if (std::abs(p.X - r.X) >= kInputDragDistance || std::abs(p.Y - r.Y) >= kInputDragDistance)
                DraggingCollect |= bit;
        } else {
            r.X = kInputNoPress;
            DraggingCollect &= static_cast<uint8_t>(~bit);
        }
    }
}

InputCapture CInputState::RecordMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message < kPlatMsgFirstMouse || message > kPlatMsgLastMouse)
        return InputCapture::None;

    OnMouseMessage(PlatMouseX(lParam), PlatMouseY(lParam), static_cast<uint8_t>(wParam & 0xFF));

    const uint8_t button = ButtonOfMessage(message, wParam);
    switch (message) {
    case kPlatMsgLButtonDown:
    case kPlatMsgRButtonDown:
        PressedCollect |= button;
        return InputCapture::Capture;
    case kPlatMsgMButtonDown:
    case kPlatMsgXButtonDown:
        PressedCollect |= button;
        break;
    case kPlatMsgLButtonUp:
    case kPlatMsgRButtonUp:
        ReleasedCollect |= button;
        return InputCapture::Release;
    case kPlatMsgMButtonUp:
    case kPlatMsgXButtonUp:
        ReleasedCollect |= button;
        break;
    case kPlatMsgLButtonDblClk:
    case kPlatMsgRButtonDblClk:
    case kPlatMsgMButtonDblClk:
    case kPlatMsgXButtonDblClk:
        DoubleClickedCollect |= button;
        break;
    case kPlatMsgMouseWheel:
        // The last wheel message of the frame wins.
        WheelCollect = static_cast<int16_t>(PlatHighWord(wParam));
        break;
    default:
        break;
    }
    return InputCapture::None;
}

void CInputState::Update()
{
    IInputEnvironment* env = GetInputEnvironment();
    const uint32_t frameMs = env ? env->GetFrameDeltaMs() : 0;

    // 1. What the messages collected becomes this frame's.
    Released = ReleasedCollect;
    DoubleClicked = DoubleClickedCollect;
    Pressed = PressedCollect;
    Wheel = WheelCollect;
    DraggingLastFrame = Dragging;
    Dragging = DraggingCollect;
    PressedCollect = ReleasedCollect = DoubleClickedCollect = 0;
    SingleClick = 0;
    WheelCollect = 0;

    // 2, 3. The single click: a left release starts the timer, a second one
    // within the double-click time stops it.
    if (Released & kInputLeft)
        ClickTimer = ClickTimer == 0 ? 1 : 0;
    if (ClickTimer != 0) {
        ClickTimer += frameMs;
        const uint32_t doubleClickTime = env ? env->GetDoubleClickTime() : kPlatDoubleClickTimeMs;
        if (ClickTimer > doubleClickTime) {
            SingleClick = 1;
            ClickTimer = 0;
        }
    }

    // 4. With neither main button held the cursor comes from the window
    // system; while one is held only the (captured) mouse messages move it.
    if (!(ButtonsHeld & (kInputLeft | kInputRight)) && env) {
        InputPoint p;
        if (env->GetCursorPos(&p)) {
            CursorX = p.X;
            CursorY = p.Y;
            const InputRect client = env->GetClientRect();
            if (p.X < client.Left || p.Y < client.Top || p.X > client.Right || p.Y > client.Bottom)
                ButtonsHeld = 0;
        }
    }

    // A press (or the second press of a double click) and its release both
    // since the last update: the button reads held for this frame and up on
    // the next, as if the frame had come between them.
    constexpr uint8_t kButtonBits = kInputLeft | kInputRight | kInputMiddle | kInputExtra1 | kInputExtra2;
    const uint8_t shortClicks = static_cast<uint8_t>((Pressed | DoubleClicked) & Released & kButtonBits);
    FrameButtons = static_cast<uint8_t>(ButtonsHeld | shortClicks);

    // 5. The keyboard and the hold timers, only while the keyboard is the
    // game's.
    if (env && env->IsKeyboardForGame()) {
        env->GetKeyboardState(KeyState);
        for (int key = 0; key < 256; ++key) {
            uint32_t& timer = HoldTimer[key];
            if (KeyState[key] & kPlatKeyDown) {
                timer = timer == 0 ? kInputKeyPressed : timer + frameMs;
                if (timer > kInputKeyRepeatAfter)
                    timer = kInputKeyRepeat;
            } else {
                timer = 0;
            }
        }
    } else {
        std::memset(KeyState, 0, sizeof KeyState);
        std::memset(HoldTimer, 0, sizeof HoldTimer);
    }
}

bool IsCursorInClient(InputPoint* point)
{
    IInputEnvironment* env = GetInputEnvironment();
    InputPoint p;
    if (!env || !env->GetCursorPos(&p))
        return false;
    if (point)
        *point = p;
    const InputRect client = env->GetClientRect();
    return client.Left <= p.X && p.X < client.Right && client.Top <= p.Y && p.Y < client.Bottom;
}
