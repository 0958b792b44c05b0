#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The window system's text input and clipboard.
//
// Text input (typed text and the input method's composition) is on while a
// text field of the interface has the keyboard focus and off otherwise; the
// results arrive as character messages and the composition in progress as
// composition messages (PlatInputTranslator). The system's input method
// draws its own candidate window at the caret rectangle given here. Every
// call is safe before the video system is up (it then does nothing and
// answers "off" or "nothing there").

// Asks the video system, before it starts, to send long compositions whole
// and to leave drawing the composition to the program.
void PlatPrepareTextInput();

bool PlatIsTextInputOn();
void PlatSetTextInput(bool on);
// Drops the composition in progress.
void PlatClearComposition();
// The caret's rectangle in client pixels of the focused window.
void PlatSetTextInputRect(int32_t x, int32_t y, int32_t width, int32_t height);

bool PlatHasClipboardText();
// The clipboard's text; empty when there is none.
std::u16string PlatGetClipboardText();
// False when the clipboard did not take the text.
bool PlatSetClipboardText(std::u16string_view text);
