// The fonts on the graphics device: the bitmap fonts' pages and batches on
// the sprite effect, and the texture font's sheet and quads.
#include "Common/CDirectGraphics.h"
#include "Common/CEffect2D.h"
#include "core/AppError.h"
#include "render/GfxFontTexture.h"
#include "ui/GfxTextureFontDevice.h"
#include "render/SpriteFontSink.h"
#include "ui/TgaFont.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Runs the font code against a recording device: the real sprite effect is built from its shader
// source, the sink is pointed at it, and the tests read the recorded draws back through
// g_pD3DDevice. A fatal failure in SetUp skips the test body, but TearDown still runs.
class FontDeviceSeamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        ASSERT_TRUE(m_Device.Create());
        std::ifstream in(std::string(DOVRIN_SOURCE_DIR) + "/render/shaders/SpriteShaders.fx", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Effect.Register();
        // Both str() calls return temporaries that live until the end of this statement, so the
        // pointer is valid during the call but not after it.
        ASSERT_TRUE(Effect.CreateEffect(text.str().data(), text.str().size()));
        ASSERT_TRUE(Effect.Create());
        Sink.SetEffect(&Effect);
        // Clearing comes last so that calls recorded while the effect was built do not count among
        // a test's draws.
        g_pD3DDevice->ClearCallLog();
    }
    void TearDown() override
    {
        // The effect is unregistered while the device still exists. Leaving this to the
        // destructors would reverse the order, since m_Device is declared last and so is destroyed
        // first.
        Effect.Unregister();
        m_Device.Release();
    }

    CEffect2D Effect;
    CSpriteFontSink Sink;

private:
    RecordingDevice m_Device;
};

// Each coverage byte of the 2 by 2 page becomes one 16-bit texel: its upper four bits are the
// alpha and the three colour nibbles are F. The low bits are cut, not rounded: 0x1F gives alpha 1
// although it lies nearer to 2 on the 4-bit scale.
TEST_F(FontDeviceSeamsTest, GlyphPagesAreWhiteWithTheCoverageAsAlpha)
{
    const uint8_t coverage[4] = {0x00, 0x1F, 0xFF, 0x80};
    std::unique_ptr<IFontTexture> page = Sink.CreatePageTexture(2, coverage);
    GfxTexture* texture = GfxFontTexture::Of(page.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFormat(), kFmtA4R4G4B4);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    EXPECT_EQ(texture->GetPool(), kPoolManaged);
    uint16_t texels[4];
    std::memcpy(texels, texture->LevelData(0).data(), sizeof texels);
    EXPECT_EQ(texels[0], 0x0FFF);
    EXPECT_EQ(texels[1], 0x1FFF);
    EXPECT_EQ(texels[2], 0xFFFF);
    EXPECT_EQ(texels[3], 0x8FFF);
    // The texture goes with the font's page.
    texture->AddRef();
    // The reference just taken keeps the object valid after the page is gone. Release returns the
    // count that is left, so 0 shows that the page held the only other reference.
    page.reset();
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(FontDeviceSeamsTest, BatchesDrawGlyphsWithTheGlyphTechnique)
{
    GfxTexture* picture = Effect.GetWhiteTexture();
    Effect.SetTexture(nullptr);
    const uint8_t coverage[16] = {};
    std::unique_ptr<IFontTexture> page = Sink.CreatePageTexture(4, coverage);

    Sink.BeginGlyphBatch();
    EXPECT_EQ(Effect.m_TechniqueIndex, CSpriteFontSink::kGlyphTechnique);
    EXPECT_EQ(Effect.m_BeginDepth, 1);
    Sink.SetGlyphTexture(page.get());
    // The colour is packed as ARGB and reaches pixel constant 1 as RGBA floats: FF, 80, 00 with
    // alpha FF become 1, 128/255, 0 and 1.
    Sink.SetTextColour(0xFFFF8000, true);
    // The four lists are x, y, u and v, with the corners in strip order: top left, top right,
    // bottom left, bottom right. The sink moves positions by half a pixel, as Direct3D 9 needs to
    // line texels up with pixels, so 10 becomes 9.5 and 26 becomes 25.5. The texture coordinates
    // stay as given.
    const BitmapGlyphQuad quad{{10, 26, 10, 26}, {20, 20, 36, 36}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.25f, 0.25f}};
    Sink.DrawGlyphQuad(quad);
    Sink.EndGlyphBatch();

    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 1u);
    const GfxDrawRecord& draw = g_pD3DDevice->DrawRecords()[0];
    EXPECT_EQ(draw.Call.A, kPrimTriangleStrip);
    EXPECT_EQ(draw.Call.C, 2u);
    EXPECT_EQ(draw.State.Textures[0], GfxFontTexture::Of(page.get()));
    EXPECT_EQ(draw.State.PixelConstants[1], (std::array<float, 4>{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Call.B is the first vertex of the draw, so the quad is found wherever the sink placed it in
    // the buffer.
    const auto* v = reinterpret_cast<const SpriteVertex*>(draw.State.Streams[0].Buffer->GetData()) + draw.Call.B;
    EXPECT_EQ(v[0].X, 9.5f);
    EXPECT_EQ(v[0].Y, 19.5f);
    EXPECT_EQ(v[3].X, 25.5f);
    EXPECT_EQ(v[3].U, 0.5f);
    EXPECT_EQ(v[3].V, 0.25f);
    // Closed again, with its white texture since it had none.
    EXPECT_EQ(Effect.m_BeginDepth, 0);
    EXPECT_EQ(Effect.GetTexture(), picture);

    // A texture it had comes back.
    std::unique_ptr<IFontTexture> other = Sink.CreatePageTexture(4, coverage);
    Effect.SetTexture(GfxFontTexture::Of(other.get()));
    Sink.BeginGlyphBatch();
    Sink.SetGlyphTexture(page.get());
    Sink.EndGlyphBatch();
    EXPECT_EQ(Effect.GetTexture(), GfxFontTexture::Of(other.get()));
}

// The first push finds point and wrap and sets linear and clamp. The inner pop must leave those in
// force for the outer user; only the pop that matches the first push puts the found values back.
TEST_F(FontDeviceSeamsTest, TextSamplerStatesNestAndComeBack)
{
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    g_pD3DDevice->SetSamplerState(0, kSampAddressV, kAddressWrap);
    Sink.PushTextSamplerStates();
    Sink.PushTextSamplerStates();
    uint32_t value = 0;
    g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &value);
    EXPECT_EQ(value, kFilterLinear);
    g_pD3DDevice->GetSamplerState(0, kSampAddressV, &value);
    EXPECT_EQ(value, kAddressClamp);
    Sink.PopTextSamplerStates();
    g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &value);
    EXPECT_EQ(value, kFilterLinear);
    Sink.PopTextSamplerStates();
    g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &value);
    EXPECT_EQ(value, kFilterPoint);
    g_pD3DDevice->GetSamplerState(0, kSampAddressV, &value);
    EXPECT_EQ(value, kAddressWrap);
    // One pop too many leaves the states alone.
    Sink.PopTextSamplerStates();
    g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &value);
    EXPECT_EQ(value, kFilterPoint);
}

TEST_F(FontDeviceSeamsTest, TheTextureFontDrawsOneQuadACharacterFromMemory)
{
    CTgaFont font(GetGfxTextureFontDevice());
    ASSERT_TRUE(LoadTgaFont((std::string(DOVRIN_RUN_DIR) + "/Data/fm.bin").c_str(), &font));
    GfxTexture* sheet = GfxFontTexture::Of(font.GetTexture());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetWidth(), 256u);
    EXPECT_EQ(sheet->GetHeight(), 96u);
    EXPECT_EQ(sheet->GetFormat(), kFmtA8R8G8B8);
    EXPECT_EQ(sheet->GetLevelCount(), 1u);

    // Calls recorded while the sheet was loaded must not count, because the test expects exactly
    // three draws for three characters.
    g_pD3DDevice->ClearCallLog();
    EXPECT_TRUE(font.DrawText(u"fps", 10.0f, 20.0f, 0xFFFFFFFF, 2.0f, 2.0f));
    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 3u);
    for (const GfxDrawRecord& draw : g_pD3DDevice->DrawRecords()) {
        EXPECT_EQ(draw.Call.Kind, GfxCallKind::DrawPrimitiveUP);
        EXPECT_EQ(draw.Call.A, kPrimTriangleStrip);
        // For DrawPrimitiveUP, B is the number of primitives and C the vertex stride, unlike the
        // buffered draw of the glyph batch, where B is the first vertex and C the count.
        EXPECT_EQ(draw.Call.B, 2u);
        EXPECT_EQ(draw.Call.C, sizeof(TgaFontVertex));
        EXPECT_EQ(draw.State.Fvf, kFvfXyzRhw | kFvfDiffuse | kFvfTex1);
        EXPECT_EQ(draw.State.Textures[0], sheet);
    }
    // Without a sheet nothing is drawn.
    g_pD3DDevice->ClearCallLog();
    font.ReleaseTexture();
    EXPECT_FALSE(font.DrawText(u"1", 0.0f, 0.0f, 0xFFFFFFFF, 1.0f, 1.0f));
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
}

} // namespace
