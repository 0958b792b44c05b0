// The texture font "Data\fm.bin" (ui/TgaFont), loaded as the texture font
// manager loads it (ui/TextureFontManager) with a device that keeps the
// texels, then text measured and drawn.
#include "fuzz/FuzzSupport.h"

#include "ui/TextureFontManager.h"

namespace {

class Texture : public IFontTexture {
public:
    Texture(int width, int height, const uint32_t* texels)
        : Texels(texels, texels + static_cast<size_t>(width) * static_cast<size_t>(height))
    {
    }
    std::vector<uint32_t> Texels;
};

class Device : public ITextureFontDevice {
public:
    std::unique_ptr<IFontTexture> CreateFontTexture(int width, int height, const uint32_t* texels) override
    {
        return std::make_unique<Texture>(width, height, texels);
    }
    void DrawFontQuad(IFontTexture*, const TgaFontVertex (&vertices)[4]) override { Last = vertices[3]; }
    TgaFontVertex Last{};
};

} // namespace

DOVRIN_FUZZ_TARGET(TextureFont)
{
    FuzzSetUp();
    FuzzWriteFile("Data/fm.bin", data, size);
    Device device;
    CTgaFont font(&device);
    {
        FuzzInWorkDir inWorkDir;
        if (!LoadTgaFont("Data\\fm.bin", &font))
            return 0;
    }
    const char16_t text[] = u"Dovrin 0.5 \u3042\t~";
    (void)font.GetTextExtent(text);
    font.DrawText(text, 10.0f, 20.0f, 0xFFFFFFFFu, 1.0f, 2.0f);
    return 0;
}

DOVRIN_FUZZ_SEEDS(TextureFont)
{
    AddRunFileSeed(context, "Data/fm.bin", seeds);
}
