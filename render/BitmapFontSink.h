#pragma once
#include "render/FontTexture.h"

#include <cstdint>
#include <memory>

// One glyph of a bitmap font as a screen-space quad: the corners top-left,
// top-right, bottom-left, bottom-right, drawn as a strip of two triangles.
// Positions are pixels, texture coordinates are 0 to 1 on the glyph's page.
struct BitmapGlyphQuad {
    float X[4];
    float Y[4];
    float U[4];
    float V[4];
};

// Where a bitmap font's pages and glyphs go: the 2D sprite effect of the
// graphics library object, seen from the font. The font decides what to draw
// and where (batching, page changes, line breaking, positions); the effect
// makes the page textures and draws.
class IBitmapFontSink {
public:
    virtual ~IBitmapFontSink() = default;

    // A page texture of size x size texels, white, with each texel's alpha
    // the coverage byte (rows top first). Tried in 4-bit alpha first, then
    // 8-bit; null when neither format can be made. A page whose texels cannot
    // be written stays blank and still counts as made.
    virtual std::unique_ptr<IFontTexture> CreatePageTexture(int size, const uint8_t* coverage) = 0;

    // The outermost draw batch of a font begins: keep the effect's texture,
    // select the pre-transformed, texture-modulated-by-constant-alpha
    // technique and begin the effect.
    virtual void BeginGlyphBatch() = 0;
    // The outermost batch ends: end the effect and give it back the texture
    // it had, or its white texture when it had none.
    virtual void EndGlyphBatch() = 0;

    // Sampler 0 to linear filtering and clamp addressing, keeping the four
    // states it had; and back to them.
    virtual void PushTextSamplerStates() = 0;
    virtual void PopTextSamplerStates() = 0;

    // Binds a page as the effect's texture; called only when the page changes.
    virtual void SetGlyphTexture(IFontTexture* page) = 0;

    // Reserves the quad's four vertices in the effect's buffer and draws them.
    virtual void DrawGlyphQuad(const BitmapGlyphQuad& quad) = 0;
};
