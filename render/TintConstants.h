#pragma once
// Colour constants of the draw-item passes: the tint premultiplied by its
// alpha, and a packed colour as four floats.
#include <cstdint>

// Pixel and vertex registers of the tint.
constexpr uint32_t kTintPixelRegister = 15;
constexpr uint32_t kTintVertexRegister = 42;

// (red, green, blue, alpha) of an ARGB colour, each channel / 255.
void ColorToFloat4(uint32_t color, float out[4]);

// The tint constant: with w = alpha / 255, (red / 255 x w, green / 255 x w,
// blue / 255 x w, w). A tint of 0 gives (0, 0, 0, 0).
void TintToFloat4(uint32_t tint, float out[4]);

// Loads the tint constant into pixel c15 and vertex c42 of the current
// device. The passes call it with an item's non-zero tint before drawing the
// item and with 0 after it.
void SetTintConstants(uint32_t tint);
