#pragma once
#include <cstddef>
#include <cstdint>

// The text-input request: a window that offers a name field points the
// text-input target at the field's buffer, opens the text-input window
// (which loads the edit box from the buffer and gives it the focus) and
// places the edit box on the field. When the box gives the focus up (Enter,
// or a press outside it), the interface step writes the text back into the
// buffer and closes the window.

// `capacityUnits` is the buffer's size in UTF-16 units, terminator included:
// the text is held to one unit less whatever `maxChars` asks. The box takes
// the field part's hit rectangle and the bitmap font of interface text size
// 4 in the current language; `multiLine` wraps the text over four lines.
void OpenTextInputOnPart(char16_t* target, size_t capacityUnits, int32_t maxChars, int32_t fieldPart,
                         bool multiLine);

// While the text-input window is open and the edit box has given up the
// focus: the box's text goes into the target (when there is one) and the
// window closes. True when it closed the window.
bool FinishTextInputWhenFocusLost();
