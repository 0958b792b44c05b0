// Bitmap font files "Data\bmf\*.bin" (render/BitmapFontFile, render/BitmapFont): load
// with a sink that makes page textures, then measure, fit and lay out text of
// the font's own glyphs in a proportional and a table slot.
#include "fuzz/FuzzSupport.h"

#include "render/BitmapFont.h"

namespace {

class PageTexture : public IFontTexture {
public:
    explicit PageTexture(int size, const uint8_t* coverage)
    {
        // The coverage of a whole page is read, as a texture upload would.
        const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(size);
        for (size_t i = 0; i < bytes; ++i)
            Sum += coverage[i];
    }
    uint32_t Sum = 0;
};

class Sink : public IBitmapFontSink {
public:
    std::unique_ptr<IFontTexture> CreatePageTexture(int size, const uint8_t* coverage) override
    {
        return std::make_unique<PageTexture>(size, coverage);
    }
    void BeginGlyphBatch() override {}
    void EndGlyphBatch() override {}
    void PushTextSamplerStates() override {}
    void PopTextSamplerStates() override {}
    void SetGlyphTexture(IFontTexture*) override {}
    void DrawGlyphQuad(const BitmapGlyphQuad& quad) override { Last = quad; }
    BitmapGlyphQuad Last{};
};

} // namespace

DOVRIN_FUZZ_TARGET(BitmapFont)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("Data/bmf/fg01.bin", data, size);
    Sink sink;
    CBitmapFont font;
    if (!font.LoadFont(path.c_str(), &sink))
        return 0;

    // Text of the file's first glyphs, the stand-ins and line ends.
    std::u16string text = u"Ab. 1\u3000\u3001\u3002\uFF01\n\u300C";
    const int32_t glyphs = std::min<int32_t>(font.GetGlyphCount(), 24);
    const uint8_t* records = data + kBitmapFontHeaderSize;
    for (int32_t i = 0; i < glyphs; ++i)
        text += static_cast<char16_t>(records[i * kBitmapGlyphRecordSize] | records[i * kBitmapGlyphRecordSize + 1] << 8);
    text += u" end";
    for (int32_t slot : {0, 3}) {
        font.SetFontSlot(slot);
        font.SetScale(slot == 0 ? 1.0f : 0.75f, 1.0f);
        float width = 0, height = 0;
        font.MeasureText(text.c_str(), 120.0f, &width, &height, 0);
        (void)font.MeasureString(text.c_str(), 5);
        (void)font.FitChars(text.c_str(), -1, 40.0f);
        (void)font.FitChars(text.c_str(), 2, 60.0f);
        font.DrawText(3, 4, text.c_str());
        font.DrawTextAligned(TextRect{0, 0, 100, 60}, text.c_str(), kTextAlignCentre);
        font.DrawTextAligned(TextRect{10, 0, 12, 60}, text.c_str(), kTextAlignRight);
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(BitmapFont)
{
    AddRunFileSeed(context, "Data/bmf/un01.bin", seeds);
    AddRunFileSeed(context, "Data/bmf/un02.bin", seeds);
}
