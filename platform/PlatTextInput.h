#pragma once

// The window system's text input (typed text and input-method composition):
// on while a text field of the interface has the keyboard focus, off
// otherwise. Safe to call before the video system is up (it then does
// nothing).
void PlatSetTextInput(bool on);
