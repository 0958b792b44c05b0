#pragma once
// The interface's clip rectangle: the device scissor with a stack for nested
// clipping. The callers' protocol is SetClipRect, PushClip(1), drawing,
// PushClip(0); a nested clip replaces the outer rectangle, which comes back
// when the inner one is popped.

// Sets the scissor rectangle at window coordinates (the draw offset is
// added), clamped to the screen; a rectangle wholly off the screen gives the
// whole screen.
void SetClipRect(int x, int y, int width, int height);
// 1: switches the scissor test on and pushes the current rectangle. 0: pops;
// the test stays on with the previous rectangle while the stack is not
// empty.
void PushClip(int on);
// Entries on the clip stack (tests and frame checks).
int GetClipDepth();
// Empties the stack and switches the test off (a new device, the tests).
void ResetClipStack();
