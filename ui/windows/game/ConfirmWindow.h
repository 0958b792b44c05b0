#pragma once
#include <cstdint>

// Window 48, the confirmation: asks the player to confirm what another
// window started (selling or changing a train, a diagram change, a terrain
// edit, the high-speed line project, a train purchase, a file operation,
// resetting the options). The command handler opens it with the question in
// g_ConfirmRequest (ui/UiCommands.h): the window that asked, which of its
// questions, and the advisor message that explains it. The window shows the
// message's face and text and the buttons for that question; the command
// handler acts on the button clicked. Whoever shows the window places it.

// The expression of the message shown, written every frame (-1 while the
// question names no message).
extern int32_t g_ConfirmFace;

// A button of the question: its part, its label (item of window 48's texts)
// and its top below the window's position.
struct ConfirmButton {
    int Part;
    int LabelItem;
    int OffsetY;
};
constexpr int kConfirmMaxButtons = 3;
struct ConfirmButtons {
    ConfirmButton Buttons[kConfirmMaxButtons];
    int Count;
    // The train's sale value stands beside the message (selling a train).
    bool ShowsSaleValue;
};

// The buttons for the asking window and its question (kind); timeReturn is
// game option 59 (the diagram wizard can set the time back). A window that
// asks nothing gets none: the message only.
ConfirmButtons GetConfirmButtons(int requester, int kind, bool timeReturn);

// One frame of window 48: sizes the record, draws the message with its face
// and the buttons; on the title screen the window fades with the title.
void DrawConfirmWindow(int x, int y, int alpha);
