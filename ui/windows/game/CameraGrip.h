#pragma once
#include "ui/UiText.h"

#include <string>

// Window 3, the camera grip: it sits in the middle of the menu bar and holds
// the camera's controls (the heading ring, the tilt handle and the zoom
// knob) with three read-outs in small bars: the pitch in degrees, the view
// direction in degrees or the live frame rate, and the cursor block.

// The grip's parts; the camera commands act on the three dials.
constexpr int kGripAreaPart = 10;
constexpr int kGripHeadingPart = 11;
constexpr int kGripTiltPart = 12;
constexpr int kGripDistancePart = 13;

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
// The read-outs' text size. Their bands show 9 or 10 pixels of text: the
// small font of every language, whose digits fit them.
constexpr int kGripReadoutTextSize = kSmallFixedTextSize;

// The read-outs' places, relative to the grip's origin: the bar (three
// slices, 11 high, at (BarX, BarY)), the rectangle the texts are clipped to
// (a pixel under the bar's top) and the texts' anchors. The frame rate
// shows the figure and its unit; the others one text.
enum class GripReadout { Pitch, Rate, Heading, Cursor };
struct GripReadoutText {
    int X = 0, Y = 0;
    int Alignment = 0;
    float ScaleY = 1.0f;
};
struct GripReadoutLayout {
    int BarX = 0, BarY = 0;
    int Left = 0, Middle = 0, Right = 0;
    int ClipWidth = 0, ClipHeight = 0;
    GripReadoutText Texts[2];
    int TextCount = 0;
    int ClipX = 0, ClipY = 0;
};
// With the wide margins (option 94) each read-out moves a little.
GripReadoutLayout GetGripReadoutLayout(GripReadout which, bool wide);

// One frame of window 3 with opacity alpha; the grip places itself.
void DrawCameraGrip(int x, int y, int alpha);
