#pragma once
// Filled rectangles, outlines and lines at window coordinates (the current
// draw offset is added) or screen coordinates, a little plane geometry, the
// clock dial and the framed box with its crosshair. Colours are 24-bit RGB
// with a separate alpha 0..255.
#include <cstdint>

// alpha in the top byte over the colour's RGB.
uint32_t MakeUiColour(uint32_t rgb, int alpha);

// Inclusive screen corners in any order.
void FillScreenRect(float x1, float y1, float x2, float y2, int alpha, uint32_t colour);
void FillUiRect(float x1, float y1, float x2, float y2, uint32_t colour, int alpha);
void FillUiRectInt(int x1, int y1, int x2, int y2, uint32_t colour, int alpha);
void DrawUiFrameRect(int x1, int y1, int x2, int y2, int alpha, uint32_t colour);
void DrawUiLine(int x1, int y1, int x2, int y2, int alpha, uint32_t colour);

void RotatePoint2D(float centreX, float centreY, float angle, float x, float y, float* outX, float* outY);
float GetDirectionAngle2D(float x1, float y1, float x2, float y2);

// The unit vector of minute mark i (0..59) clockwise from twelve, y down.
float GetClockDirectionX(int i);
float GetClockDirectionY(int i);

void DrawClockPanel(int x, int y, int hour, int minute, int clickable, int alpha);
void DrawFramedBox(int x, int y, int width, int height, int fillAlpha, int alpha, uint32_t colour, int flags,
                   int crossOffset);
