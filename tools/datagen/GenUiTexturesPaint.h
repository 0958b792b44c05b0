#pragma once
// Painting of the interface pictures: shapes with soft (anti-aliased)
// edges blended over a GenImage, and text set with an installed font.
#include "GenTga.h"

#include <cstdint>
#include <string>

struct UiPaintColour {
    int R, G, B, A;
};

// Blends the colour over the pixel with `cover` (0..1) of its alpha.
void UiBlend(GenImage& image, int x, int y, const UiPaintColour& colour, float cover);
// A rounded rectangle [x0, x1) x [y0, y1) filled with a vertical gradient
// from `top` to `bottom`.
void UiRoundRect(GenImage& image, float x0, float y0, float x1, float y1, float radius, const UiPaintColour& top,
                 const UiPaintColour& bottom);
// Its outline, `width` pixels wide.
void UiRoundFrame(GenImage& image, float x0, float y0, float x1, float y1, float radius, float width,
                  const UiPaintColour& colour);
void UiDisc(GenImage& image, float cx, float cy, float radius, const UiPaintColour& colour);
void UiRing(GenImage& image, float cx, float cy, float radius, float width, const UiPaintColour& colour);
void UiLine(GenImage& image, float x0, float y0, float x1, float y1, float width, const UiPaintColour& colour);
// Text (UTF-8) with its box centred on (cx, cy), in a font of `height`
// pixels; nothing when no font is installed. Returns the text's width.
int UiText(GenImage& image, const std::string& text, float cx, float cy, int height, int weight,
           const UiPaintColour& colour);
