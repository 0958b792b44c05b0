#pragma once
#include <cstdint>

struct ImeFocusRecord;

// The main window's procedure hands every message here first. Keyboard
// messages reach the focused listener and go on to the window's own
// handling; the input method's messages are taken here (result 0: the
// window does nothing more with them), so the input method shows none of its
// own composition windows and the edit box draws the composition itself.
// Returns 0 when the message was consumed, 1 when the window's own handling
// goes on.
int32_t RouteImeMessage(ImeFocusRecord& record, uint32_t message, uintptr_t wParam, intptr_t lParam);
