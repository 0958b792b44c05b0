#pragma once
#include <string>

// Window 3, the camera grip: it sits in the middle of the menu bar and holds
// the camera's controls (the heading ring, the tilt handle and the zoom
// knob) with three read-outs in small bars: the pitch in degrees, the view
// direction in degrees or the live frame rate, and the cursor block.

// The centre of the grip's dials in screen pixels (without the draw
// offset), written every frame the grip is drawn; the dial commands turn
// about it.
extern float g_GripCentreX;
extern float g_GripCentreY;

// The read-outs' texts. The pitch shows whole degrees with the sign of the
// angle ("E=-5"); the direction is 0..359 for yaws down to two turns back;
// the rate has no decimals.
std::u16string FormatGripPitch(float pitch);
std::u16string FormatGripHeading(float yaw);
std::u16string FormatGripFrameRate(float rate);
std::u16string FormatGripCursorBlock(int x, int y, int level);

// One frame of window 3 with opacity alpha; the grip places itself.
void DrawCameraGrip(int x, int y, int alpha);
