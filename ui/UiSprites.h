#pragma once
// Drawing of interface parts from their textures: the one routine that draws
// a part, its placement variants, composite sprites (three-slice bars, the
// title logo) and the pulsing alpha that draws attention. Drawing a clickable
// part registers its hit rectangle for the next frame's hit test.
#include <cstdint>

// x, y window coordinates; dx, dy added; negative scales mirror; tint RGB.
void DrawUiPart(int part, float x, float y, int dx, int dy, int alpha, float scaleX, float scaleY, uint32_t tint,
                int registerHit);
void DrawWindowPart(int part, int window, int dx, int dy, int alpha, float scaleX, float scaleY);
void DrawWindowPartHit(int part, int window, int dx, int dy, int alpha, float scaleX, float scaleY,
                       int registerHit);
void DrawBoxFramePart(int window, int dx, int dy, int alpha, float scaleX, float scaleY, uint32_t tint);
void DrawWindowPartRotated(int part, int alpha, float x, float y, float pivotX, float pivotY, float scaleX,
                           float scaleY, float angle);
void DrawScreenPartSmooth(int part, int alpha, float x, float y, float pivotX, float pivotY, float scaleX,
                          float scaleY, float angle);
void DrawCommandPlate(int x, int y, int alpha, float scaleX, float scaleY);
void DrawPartScaledByValue(int window, int dx, int dy, int value, int signedAlpha, int part);
void DrawThreeSliceBar(int window, int x, int y, int leftWidth, int middleWidth, int rightWidth, int height,
                       int style, int alpha);
void DrawThreeSliceBarPlain(int window, int x, int y, int leftWidth, int middleWidth, int rightWidth, int height,
                            int alpha);
void DrawPartStretched17(int window, int dx, int dy, int part, int width, int height, int alpha);
void DrawTitleLogo(float centreX, float centreY, float scale, float angle, float stretch, float slide, int alpha);

// 30..255, a triangle wave of 800 ms at its brightest right after an input.
int GetPulseAlpha();
// The pulse phase back to 0 (tests, a new session).
void ResetPulsePhase();
