#pragma once
#include "core/InputEnvironment.h"

#include <cstdint>

// The map view is interface part 1. The commands of a click on the map: the
// interface maps the buttons to them, and the tools that work on the map
// read them; a left click gives the map view's own number.
constexpr int kMapViewPart = 1;
constexpr int kCmdMapClick = kMapViewPart;
constexpr int kCmdMapRightClick = 501;

// Button bits of the input state. The held byte also carries Shift (0x04) and
// Ctrl (0x08) as the mouse messages report them.
constexpr uint8_t kInputLeft = 0x01;
constexpr uint8_t kInputRight = 0x02;
constexpr uint8_t kInputShift = 0x04;
constexpr uint8_t kInputCtrl = 0x08;
constexpr uint8_t kInputMiddle = 0x10;
constexpr uint8_t kInputExtra1 = 0x20;
constexpr uint8_t kInputExtra2 = 0x40;

// A press position of a button that is up.
constexpr int32_t kInputNoPress = -1;
// How far the cursor must move from the press for a drag to begin.
constexpr int32_t kInputDragDistance = 5;
// Key hold timers: above this many milliseconds a held key's timer falls back
// to kInputKeyRepeat, the value a consumer reads as an automatic repeat. 1 is
// the frame the key went down.
constexpr uint32_t kInputKeyRepeatAfter = 400;
constexpr uint32_t kInputKeyRepeat = 360;
constexpr uint32_t kInputKeyPressed = 1;

// What the window procedure must do with the mouse capture after a mouse
// message.
enum class InputCapture { None, Capture, Release };

// Mouse and keyboard as the interface and the camera controller read them,
// updated once a frame. The window procedure feeds the mouse messages
// (RecordMouseMessage) between updates; Update moves what they collected into
// "this frame" and reads the cursor and the keyboard.
class CInputState {
public:
    CInputState() { Init(); }

    // All fields 0; press positions kInputNoPress.
    void Init();
    // Once a frame, before the scene update.
    void Update();
    // Every mouse message: the held bits and cursor of the message, and the
    // drag detection against the press positions.
    void OnMouseMessage(int32_t x, int32_t y, uint8_t bits);
    // The window procedure's handling of a mouse message (kPlatMsgMouseMove
    // to kPlatMsgXButtonDblClk; others are ignored): OnMouseMessage with the
    // message's coordinates and key-state bits, then the press, release,
    // double-click and wheel collection. The result says whether the window
    // takes the mouse capture (left or right press) or releases it (left or
    // right release); taking it is only done when not captured yet.
    InputCapture RecordMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    int32_t CursorX;
    int32_t CursorY;
    uint8_t ButtonsHeld;
    // The held bits as this frame's readers see them: a button that went down
    // and came back up between two updates counts as held for this one frame,
    // so a click shorter than a slow frame is not lost. Set by Update.
    uint8_t FrameButtons;
    uint8_t Pressed;
    uint8_t Released;
    int16_t Wheel;
    uint8_t PressedCollect;
    uint8_t ReleasedCollect;
    uint8_t DoubleClicked;
    uint8_t DoubleClickedCollect;
    // Bit 0: the left button was released once and no second release
    // followed within the double-click time. Set for one frame.
    uint8_t SingleClick;
    uint32_t ClickTimer;
    uint8_t DraggingCollect;
    uint8_t DraggingLastFrame;
    uint8_t Dragging;
    int16_t WheelCollect;
    // Where left, right, middle, extra 1 and extra 2 went down; X is
    // kInputNoPress while the button is up.
    InputPoint PressPos[5];
    uint8_t KeyState[256];
    uint32_t HoldTimer[256];
};

// The program's input state: made by the scene, deleted by its world release.
extern CInputState* g_pInputState;

// The cursor in client coordinates into `point`; true when it lies in the
// client rectangle (left <= x < right, top <= y < bottom). False, with the
// point untouched, when the cursor cannot be read.
bool IsCursorInClient(InputPoint* point);
