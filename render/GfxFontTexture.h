#pragma once
#include "platform/GfxResources.h"
#include "render/FontTexture.h"

// A font texture of the graphics device: a glyph page of a bitmap font or the
// texture font's glyph sheet. Holds one reference, given back when the font
// lets the texture go.
class GfxFontTexture : public IFontTexture {
public:
    // Takes over the reference to `texture`.
    explicit GfxFontTexture(GfxTexture* texture) : m_Texture(texture) {}
    ~GfxFontTexture() override { GfxSafeRelease(m_Texture); }
    GfxFontTexture(const GfxFontTexture&) = delete;
    GfxFontTexture& operator=(const GfxFontTexture&) = delete;

    GfxTexture* Get() const { return m_Texture; }

    // The device texture of a font texture made by the graphics layer (null
    // for none).
    static GfxTexture* Of(IFontTexture* texture)
    {
        auto* gfx = dynamic_cast<GfxFontTexture*>(texture);
        return gfx ? gfx->Get() : nullptr;
    }

private:
    GfxTexture* m_Texture;
};
