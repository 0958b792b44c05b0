#pragma once
#include <cstdint>

// Command codes of a frame besides part ids (1..669).
constexpr int kUiKeyCommandBase = 0x1000; // + virtual-key code
constexpr int kUiCmdPageUp = 0x1021;
constexpr int kUiCmdPageDown = 0x1022;
constexpr int kUiCmdLeft = 0x1025;
constexpr int kUiCmdUp = 0x1026;
constexpr int kUiCmdRight = 0x1027;
constexpr int kUiCmdDown = 0x1028;
constexpr int kUiCmdSoundKey = 0x104D;
constexpr int kUiWheelUp = 502;
constexpr int kUiWheelDown = 503;
constexpr int kUiCmdCommaHeld = 504;
constexpr int kUiCmdPeriodHeld = 505;

// The command of this frame (0 none).
extern int g_UiCommand;
// The part under the pointer (0 none, 1 the map view).
extern int g_UiHoverPart;
// Pointer position in client pixels.
extern int g_PointerX;
extern int g_PointerY;
// 502 wheel step up, 503 down, 0 none.
extern int g_WheelCode;
// 0 normal, 1 space bar held, 2 space bar and right button held.
extern int g_PointerMode;
// The part held by the left button (press types 3 and 4), 0 none.
extern int g_HeldPart;
extern int g_PrevHeldPart;
// 1 while the pointer does interface work.
extern int g_PointerBusy;
// The pending click sound, -1 none.
extern int g_PendingUiSound;

// Drag state of the pointer state machine.
struct UiDragState {
    int OriginX = 0;
    int OriginY = 0;
    int DeltaX = 0;
    int DeltaY = 0;
    int RightDragPart = 0;
    int LeftWasDown = 0;
    int RightWasDown = 0;
    int RepeatTimerMs = 0;
};
extern UiDragState g_UiDrag;

// What the input mapping reads each frame: the pointer, the buttons, the wheel
// and the keys. FillUiInputFrame takes them from the program's input state.
struct UiInputFrame {
    int PointerX = 0;
    int PointerY = 0;
    bool Left = false;
    bool Right = false;
    int Wheel = 0;
    // The key-state bytes (0x80: down) and hold timers, indexed by
    // virtual-key code; null reads as no key.
    const uint8_t* KeyState = nullptr;
    const uint32_t* HoldTimer = nullptr;
    // Frame time in milliseconds for the auto-repeat timer.
    int FrameMs = 0;
};
// The frame that MapInputToPart and UpdatePointerState read.
extern UiInputFrame g_UiInputFrame;
// Fills g_UiInputFrame from the program's input state (nothing pressed when
// there is none).
void FillUiInputFrame();

// Computes g_UiCommand for the frame and queues its click sound; returns
// whether the pointer is busy.
bool MapInputToPart();
// For parts of kind 2 or 4: the hit rectangle at (x, y) plus the draw offset,
// hit enabled by IsPartEnabled.
void RegisterPartRect(int x, int part, int windowId, int y, int width, int height);
// The same without the kind test; hit enabled.
void RegisterPartRectAlways(int part, int x, int y, int width, int height);
bool IsPartEnabled(int part, int windowId);
bool IsWindowBlocked(int windowId);
// Finds the part under the pointer; true when one was found.
bool HitTestUiParts();
// The pointer state machine.
bool UpdatePointerState();
// The command for a wheel step; 0 when the pointer is over nothing that
// scrolls.
int WheelToPart();
bool IsCameraInputBlocked();
bool IsPointerOverMapView();
void ResetUiInput();
bool HasUiInput();
// List scrolling: true when the selection changed.
bool ComputeScrollBar(int barPart, int* selection, int* firstRow, int count, int visibleRows,
                      int keepSelectionVisible);

void QueueUiSound(int windowId, int soundId);
void PlayPendingUiSound();
void PlayUiClickSound();

// The satellite map's centre on screen and its rotation angle (radians), for
// the hit test of the rotated part 71; set by the window that draws it.
struct UiSatelliteMapPose {
    float CenterX = 0.0f;
    float CenterY = 0.0f;
    float Angle = 0.0f;
};
extern UiSatelliteMapPose g_SatelliteMapPose;

// Puts every pointer, command and sound state back to its start value.
void ResetUiInputState();

// Whether the selected train is in use and not yet placed (placing a train
// keeps the camera usable while the train window is open); installed by the
// train windows, null: no train is being placed.
extern bool (*g_pfnIsSelectedTrainBeingPlaced)();
