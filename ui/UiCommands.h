#pragma once
#include "core/InputState.h"

#include <cstdint>

// The interface's command dispatch: once a frame the command that the input
// mapping produced goes to its action, and the request records that the
// confirmation, guide-list, warning and text-input windows show.

// Commands and parts the dispatcher itself acts on.
constexpr int kCmdRemeasure = 150;
constexpr int kCmdExit = 151;
constexpr int kCmdQuitYes = 510;
constexpr int kCmdQuitCancel = 511;
constexpr int kCmdGuideRowBase = 512;
constexpr int kCmdSoundKey = 4096 + 'M';

// The parts that many windows share, with the commands of the same number.
constexpr int kPartAction = 461;       // the first button of a window's foot: yes, buy, start, open, save
constexpr int kPartSecondAction = 462; // the second: the third answer, delete, reset
constexpr int kPartCancel = 464;       // no, cancel, back
constexpr int kPartClose = 465;        // the close cross; Escape and a wheel click give it too
constexpr int kCmdTabKey = 466;        // the Tab key over a window
constexpr int kPartScrollTrack = 467;  // a list's scroll bar, then its two arrows
constexpr int kPartScrollUp = 468;     // also a wheel step up over a slider
constexpr int kPartScrollDown = 469;   // also a wheel step down over a slider
constexpr int kPartFirstRow = 471;     // a list's first visible row; row k is 471 + k

// The question of the confirmation window (48).
struct ConfirmRequest {
    int32_t kind;         // usually the id of the window that asked
    int32_t variant;      // which of that family's questions (0..4)
    int32_t messageGroup; // the message whose text the window shows
    int32_t messageId;
};

// The pick list of the guide window (61); row k is command 512 + k.
struct GuideListRequest {
    int32_t sourceWindow;
    int32_t sourcePart;
    int32_t current;
    int32_t rowCount;
};

// The message of the warning window (63).
struct WarningRequest {
    int32_t messageGroup;
    int32_t style;
    int32_t messageId;
};

extern ConfirmRequest g_ConfirmRequest;
extern GuideListRequest g_GuideList;
extern WarningRequest g_WarningRequest;

// Which action the next press of the re-measure button takes: 0 the attract
// run, 1 a full benchmark run.
extern uint8_t g_RemeasureToggle;

// The buffer that the text-input window (52) edits, and its limit in
// characters.
extern char16_t* g_TextInputTarget;
extern int32_t g_TextInputMaxChars;

// The quit window's cancel request (its contents fade it out and close it).
extern int32_t g_QuitCancel;
// Set for one frame when the application's interruption flag was raised
// during the previous frame.
extern int32_t g_InterruptLatch;

// Where a quit request goes: a close request posted to the program's main
// window, which decides what a close means. Null while there is no window.
extern void (*g_pfnRequestAppClose)();
// Fades the music out: the sound manager's fade unless a test puts its own
// in.
extern void (*g_pfnFadeOutMusic)();

// Runs once a frame from the interface step: maps the frame's input to its
// command and dispatches it. 1 when a command was examined.
int HandleUICommand();
// The dispatch of `command` (anyInput: input arrived this frame).
int DispatchUiCommand(int command, bool anyInput);
