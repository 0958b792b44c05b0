#pragma once
#include "ui/TextureFontDevice.h"

// The texture font on the graphics device: its glyph sheet is a texture of
// the device and every glyph a pre-transformed quad drawn from memory.
class CGfxTextureFontDevice : public ITextureFontDevice {
public:
    // The vertex format of the quads: screen position with reciprocal w, one
    // diffuse colour, one texture coordinate pair.
    static constexpr uint32_t kFvf = 0x004 | 0x040 | 0x100;

    std::unique_ptr<IFontTexture> CreateFontTexture(int width, int height, const uint32_t* texels) override;
    void DrawFontQuad(IFontTexture* texture, const TgaFontVertex (&vertices)[4]) override;
};

// The program's one instance (the texture font lives to the end of the
// process, so its device does too).
CGfxTextureFontDevice* GetGfxTextureFontDevice();
