#pragma once
#include "render/FontTexture.h"

#include <cstdint>
#include <memory>

// A vertex of the texture font: pre-transformed screen position with
// reciprocal w, a diffuse ARGB colour and one texture coordinate pair (28
// bytes, the layout the device draws it in).
struct TgaFontVertex {
    float X;
    float Y;
    float Z;
    float Rhw;
    uint32_t Colour;
    float U;
    float V;
};
static_assert(sizeof(TgaFontVertex) == 28);

// What the texture font needs of the graphics device: its glyph sheet as a
// texture and textured quads drawn straight through the device.
class ITextureFontDevice {
public:
    virtual ~ITextureFontDevice() = default;

    // A texture of width x height A8R8G8B8 texels (one 32-bit word each, rows
    // top first) in the managed pool, one level. Null when it cannot be made
    // or filled.
    virtual std::unique_ptr<IFontTexture> CreateFontTexture(int width, int height, const uint32_t* texels) = 0;

    // One glyph: the corners top-left, top-right, bottom-left, bottom-right
    // as a strip of two triangles, with `texture` at stage 0. Blending and
    // sampling are whatever the caller's 2D pass has set.
    virtual void DrawFontQuad(IFontTexture* texture, const TgaFontVertex (&vertices)[4]) = 0;
};
