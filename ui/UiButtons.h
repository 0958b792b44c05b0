#pragma once
// The clickable controls of the windows: part buttons in three looks (flat
// list button, framed plate, sprite), command buttons with a label or an
// amount, text buttons on stretched plates, list rows, option buttons,
// on/off switches and labelled icon buttons. Each draws itself in the
// current frame and registers its clickable rectangle for the next frame's
// hit test. Coordinates are window coordinates; alpha 0..255.
#include <cstdint>

constexpr uint8_t kButtonStyleFramed = 6;
constexpr uint8_t kButtonStyleFlat = 9;

void DrawPartButtonCore(int part, int x, int y, int dx, int dy, int alpha);
void DrawPartButton(int part, int alpha);
void DrawPartButtonOffset(int part, int dx, int dy, int alpha);
void DrawPartButtonInWindow(int part, int window, int dx, int dy, int alpha);
void DrawPartButtonSelectable(int part, int dx, int dy, int alpha, int selected);
// An empty or null label shows the amount 0 instead.
void DrawCommandButton(int part, int window, int layoutX, int layoutY, int width, const char16_t* label, int size,
                       int alpha, bool enabled);
void DrawTextButton(int hitPart, int window, int x, int y, int width, const char16_t* text, int alpha,
                    int platePart);
void DrawRowBar(int window, int part, int x, int y, int width, int alpha, bool selected);
void DrawOptionButton(int window, int part, int x, int y, int width, const char16_t* text, int alpha);
void DrawOptionButtonText(int window, int part, int x, int y, int width, int item, int alpha);
void DrawToggleSwitch(int part, int window, int x, int y, int alpha, bool on);
void DrawLabeledIconButton(int window, int hitPart, int leftPart, int rightPart, int x, int y, int width,
                           const char16_t* text, int alpha, int platePart);
