#pragma once
#include "platform/GfxResources.h"
#include "render/BitmapFontSink.h"

#include <cstdint>
#include <vector>

class CEffect2D;

// The bitmap fonts' way to the screen: their pages become textures of the
// graphics device and their glyphs quads of the 2D sprite effect, drawn with
// the effect's glyph technique (page coverage times the text colour).
class CSpriteFontSink : public IBitmapFontSink {
public:
    // Glyph page formats: 4-bit alpha first, 8-bit when that cannot be made.
    static constexpr int32_t kPageFormats[2] = {kFmtA4R4G4B4, kFmtA8R8G8B8};
    // Technique of the glyphs: coverage modulated by the text colour.
    static constexpr int kGlyphTechnique = 8;
    // The pixel register the glyph technique reads the text colour from.
    static constexpr uint32_t kTextColourRegister = 1;

    explicit CSpriteFontSink(CEffect2D* effect = nullptr) : m_Effect(effect) {}

    // The effect the glyphs are drawn with; null draws nothing.
    void SetEffect(CEffect2D* effect) { m_Effect = effect; }
    CEffect2D* GetEffect() const { return m_Effect; }

    // The effect's text colour; `inBatch` (a font's batch is open, the effect
    // begun) writes it into the pixel register at once as well.
    void SetTextColour(uint32_t argb, bool inBatch);

    std::unique_ptr<IFontTexture> CreatePageTexture(int size, const uint8_t* coverage) override;
    void BeginGlyphBatch() override;
    void EndGlyphBatch() override;
    void PushTextSamplerStates() override;
    void PopTextSamplerStates() override;
    void SetGlyphTexture(IFontTexture* page) override;
    // The quad is drawn half a pixel up and to the left, so that every pixel
    // centre samples a texel centre of the page and the glyphs stay sharp
    // under linear filtering.
    void DrawGlyphQuad(const BitmapGlyphQuad& quad) override;

private:
    CEffect2D* m_Effect = nullptr;
    GfxTexture* m_SavedTexture = nullptr;
    struct SamplerStates {
        uint32_t MinFilter, MagFilter, AddressU, AddressV;
    };
    std::vector<SamplerStates> m_SavedSamplers;
};
