// The 2D drawing of the graphics library object on a recording device: what
// each primitive hands the sprite effect and the device.
#include "GLibFixture.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Runs the library object's 2D calls on a recording device and compares what was recorded with
// numbers worked out by hand. The fixture starts the object, keeps its sprite effect and empties
// the log, so the list from Draws() begins with the test's own first call. VerticesOf turns a
// record back into corners, and CoveredPixels turns a triangle list into pixels. State that
// outlives a draw, such as the technique, the text colour and the device's registers, is read from
// the effect or device itself after the call.
struct DrawnVertex {
    float X, Y, U, V;
};

// The sprite vertices of a recorded draw.
std::vector<DrawnVertex> VerticesOf(const GfxDrawRecord& record)
{
    // The record holds a pointer to the buffer, not a copy of its vertices: what is read is what
    // the buffer contains at the time of this call.
    const GfxVertexBuffer* buffer = record.State.Streams[0].Buffer;
    std::vector<DrawnVertex> out;
    if (!buffer)
        return out;
    // Call.A is the primitive type and Call.C the number of primitives, so a strip of 2 triangles
    // gives 4 vertices and a single line gives 2.
    const uint32_t count = GfxVertexCount(record.Call.A, record.Call.C);
    // Call.B is the first vertex. It is added after the cast, so it counts whole vertices and not
    // bytes.
    const auto* v = reinterpret_cast<const SpriteVertex*>(buffer->GetData()) + record.Call.B;
    for (uint32_t i = 0; i < count; ++i)
        out.push_back({v[i].X, v[i].Y, v[i].U, v[i].V});
    return out;
}

// Tests compare the result exactly with a shader register, so the register must hold the very
// floats that ColourToFloat4 gives.
std::array<float, 4> Colour(uint32_t argb)
{
    std::array<float, 4> c{};
    ColourToFloat4(argb, c.data());
    return c;
}

class GLibDrawTest : public GLibFixture {
protected:
    void SetUp() override
    {
        // The base makes the device, which must exist before the library object is initialised on
        // it.
        GLibFixture::SetUp();
        Lib = MakeInitialised();
        // A fatal failure here keeps the test body from running, so the tests use Lib and Effect
        // without a check.
        ASSERT_NE(Lib, nullptr);
        Effect = Lib->GetSpriteEffect();
        // Start-up may have left entries in the log; the tests count draws from zero.
        g_pD3DDevice->ClearCallLog();
    }
    const std::vector<GfxDrawRecord>& Draws() const { return g_pD3DDevice->DrawRecords(); }
    // The effect is closed after every primitive.
    void ExpectClosed() const { EXPECT_EQ(Effect->m_BeginDepth, 0); }

    // The same object as g_pGLib. The base fixture deletes it in TearDown, so a test must not.
    GLib* Lib = nullptr;
    CEffect2D* Effect = nullptr;
};

TEST(FastSinCosTest, SeriesOverTheReducedAngle)
{
    EXPECT_NEAR(FastSin(kPi / 2.0f), 1.0f, 1e-6f);
    // More than one full turn: 7π/2 is 2π + 3π/2, whose sine is -1, so the angle has to be reduced
    // first.
    EXPECT_NEAR(FastSin(7.0f * kPi / 2.0f), -1.0f, 1e-6f);
    EXPECT_EQ(FastSin(0.0f), 0.0f);
    EXPECT_EQ(FastCos(0.0f), 1.0f);
    EXPECT_NEAR(FastCos(kPi), -1.0f, 1e-6f);
    // Over six turns either way. The step does not divide a turn, so the samples fall on different
    // phases.
    for (float a = -40.0f; a <= 40.0f; a += 0.37f) {
        // The reference is computed in double, so its own rounding takes up none of the tolerance.
        EXPECT_NEAR(FastSin(a), std::sin(static_cast<double>(a)), 2e-5) << a;
        EXPECT_NEAR(FastCos(a), std::cos(static_cast<double>(a)), 2e-5) << a;
    }
}

// The pixels a recorded triangle list of axis-aligned bands covers (pixel
// centres on whole numbers; left and top edges inside, right and bottom
// outside), with how often each is covered.
std::map<std::pair<int, int>, int> CoveredPixels(const GfxDrawRecord& draw)
{
    std::map<std::pair<int, int>, int> covered;
    const std::vector<DrawnVertex> v = VerticesOf(draw);
    // Six vertices are the two triangles of one band; their bounding box is the band only because
    // its edges follow the axes.
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
        float l = v[i].X, r = v[i].X, t = v[i].Y, b = v[i].Y;
        for (size_t k = i; k < i + 6; ++k) {
            l = std::min(l, v[k].X), r = std::max(r, v[k].X);
            t = std::min(t, v[k].Y), b = std::max(b, v[k].Y);
        }
        // A band from 10 to 11 covers row 10 alone: ceil(10) is 10, and 11 < 11 fails. Bands that
        // overlap raise a count to 2.
        for (int y = static_cast<int>(std::ceil(t)); y < b; ++y)
            for (int x = static_cast<int>(std::ceil(l)); x < r; ++x)
                ++covered[{x, y}];
    }
    return covered;
}

// The colour is half transparent, so a corner shared by two bands would be blended twice; each
// count must be exactly 1.
TEST_F(GLibDrawTest, FrameRectCoversTheOutermostPixelsOnce)
{
    struct Case {
        int X, Y, W, H;
    };
    // Sizes where the sides meet: a single pixel, one column, one row, 2 x 2 with no inside, and 3
    // x 3 with one pixel left free.
    for (const Case& c : {Case{10, 10, 1, 1}, Case{10, 20, 20, 5}, Case{3, 4, 1, 6}, Case{3, 4, 6, 1},
                          Case{7, 7, 2, 2}, Case{0, 0, 3, 3}}) {
        g_pD3DDevice->ClearCallLog();
        Lib->FrameRect(c.X, c.Y, c.W, c.H, 0x80FF0000);
        ASSERT_EQ(Draws().size(), 1u);
        ExpectClosed();
        EXPECT_EQ(Draws()[0].Call.A, kPrimTriangleList);
        std::map<std::pair<int, int>, int> expected;
        for (int y = c.Y; y < c.Y + c.H; ++y)
            for (int x = c.X; x < c.X + c.W; ++x)
                if (x == c.X || y == c.Y || x == c.X + c.W - 1 || y == c.Y + c.H - 1)
                    expected[{x, y}] = 1;
        // Comparing whole maps also catches stray pixels, since an uncovered pixel has no entry.
        // For 20 x 5 the outline is 100 - 18 * 3 = 46 pixels.
        EXPECT_EQ(CoveredPixels(Draws()[0]), expected) << c.X << "," << c.Y << " " << c.W << "x" << c.H;
        // Technique 1: the constant colour in pixel register 0.
        EXPECT_EQ(Effect->m_TechniqueIndex, CEffect2D::kConstantColor);
        EXPECT_EQ(Draws()[0].State.PixelConstants[0], Colour(0x80FF0000));
    }
    // An empty rectangle has no outline.
    g_pD3DDevice->ClearCallLog();
    // Unlike FillRect, which still issues a draw at width 0, this must issue none.
    Lib->FrameRect(10, 10, 0, 5, 0xFFFFFFFF);
    EXPECT_TRUE(Draws().empty());
    ExpectClosed();
}

TEST_F(GLibDrawTest, FillRectLineAndQuads)
{
    Lib->FillRect(5, 6, 30, 40, 0xFF112233);
    Lib->FillRect(5, 6, 0, 40, 0xFF112233);
    Lib->DrawLine(1, 2, 300, 400, 0xFFFFFFFF);
    ASSERT_EQ(Draws().size(), 3u);
    ExpectClosed();
    const std::vector<DrawnVertex> quad = VerticesOf(Draws()[0]);
    ASSERT_EQ(quad.size(), 4u);
    // X, Y, U, V in strip order: top-left, top-right, bottom-left, bottom-right. The far corner is
    // 5 + 30 = 35 and 6 + 40 = 46.
    const float corners[4][4] = {{5, 6, 0, 0}, {35, 6, 1, 0}, {5, 46, 0, 1}, {35, 46, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[i].X, corners[i][0]) << i;
        EXPECT_EQ(quad[i].Y, corners[i][1]) << i;
        EXPECT_EQ(quad[i].U, corners[i][2]) << i;
        EXPECT_EQ(quad[i].V, corners[i][3]) << i;
    }
    EXPECT_EQ(Draws()[0].Call.A, kPrimTriangleStrip);
    // Width 0: a quad with no area.
    const std::vector<DrawnVertex> empty = VerticesOf(Draws()[1]);
    EXPECT_EQ(empty[0].X, empty[1].X);
    // One line.
    EXPECT_EQ(Draws()[2].Call.A, kPrimLineList);
    EXPECT_EQ(Draws()[2].Call.C, 1u);
    const std::vector<DrawnVertex> line = VerticesOf(Draws()[2]);
    EXPECT_EQ(line[0].X, 1.0f);
    EXPECT_EQ(line[1].Y, 400.0f);
}

TEST_F(GLibDrawTest, ImagesAndThePreviewImage)
{
    Lib->DrawImage(nullptr, 0, 0, 64, 32, 0xFF808080);
    ASSERT_EQ(Draws().size(), 1u);
    // No texture: the white one, modulated by the constant colour.
    EXPECT_EQ(Draws()[0].State.Textures[0], Effect->GetWhiteTexture());
    EXPECT_EQ(Effect->m_TechniqueIndex, CEffect2D::kTextureConstantColor);
    EXPECT_EQ(Draws()[0].State.PixelConstants[0], Colour(0xFF808080));

    GfxTexture* preview = Lib->GetPreviewTarget()->GetTexture();
    Lib->DrawPreviewImage(preview, 100, 50);
    ASSERT_EQ(Draws().size(), 2u);
    ExpectClosed();
    EXPECT_EQ(Draws()[1].State.Textures[0], preview);
    EXPECT_EQ(Effect->m_TechniqueIndex, CEffect2D::kTextured);
    const std::vector<DrawnVertex> quad = VerticesOf(Draws()[1]);
    EXPECT_EQ(quad[0].X, 100.0f);
    // The call passes only a position; the size is fixed at 320 x 320, hence 100 + 320 = 420 and
    // 50 + 320 = 370.
    EXPECT_EQ(quad[3].X, 420.0f);
    EXPECT_EQ(quad[3].Y, 370.0f);
}

TEST_F(GLibDrawTest, RotatedSprites)
{
    // Scale 0 or below: nothing.
    Lib->DrawRotatedSprite(0, 0, 10, 10, 5, 5, 1.0f, 0.0f, nullptr, 0xFFFFFFFF);
    Lib->DrawRotatedSprite(0, 0, 10, 10, 5, 5, 1.0f, -2.0f, nullptr, 0xFFFFFFFF);
    // The mirrored form takes one scale per axis; a zero on one of them is enough to draw nothing.
    Lib->DrawRotatedSpriteMirrored(0, 0, 10, 10, 5, 5, 1.0f, 1.0f, 0.0f, 0, nullptr, 0xFFFFFFFF, 0);
    EXPECT_TRUE(Draws().empty());

    // Angle 0, scale 1: the rectangle as it is, wherever the pivot.
    for (int pivot : {0, 7, -300}) {
        SpriteQuad quad;
        ASSERT_TRUE(MakeRotatedSpriteQuad(20, 30, 40, 50, pivot, pivot * 2, 0.0f, 1.0f, 1.0f, 0, 0, &quad));
        EXPECT_EQ(quad.X[0], 20.0f);
        EXPECT_EQ(quad.Y[0], 30.0f);
        EXPECT_EQ(quad.X[3], 60.0f);
        EXPECT_EQ(quad.Y[3], 80.0f);
    }
    // A quarter turn about the pivot (100, 100): the top-left corner
    // (90, 80) goes to (120, 90).
    SpriteQuad turned;
    // The corner's offset from the pivot is (-10, -20). The turn maps (x, y) to (-y, x), giving
    // (20, -10) and so (120, 90).
    ASSERT_TRUE(MakeRotatedSpriteQuad(90, 80, 20, 20, 100, 100, kPi / 2.0f, 1.0f, 1.0f, 0, 0, &turned));
    EXPECT_NEAR(turned.X[0], 120.0f, 1e-4f);
    EXPECT_NEAR(turned.Y[0], 90.0f, 1e-4f);
    // Scales per axis about the pivot.
    SpriteQuad scaled;
    // The pivot is the top-left corner, so the opposite corner moves from (10, 10) to (20, 30).
    ASSERT_TRUE(MakeRotatedSpriteQuad(0, 0, 10, 10, 0, 0, 0.0f, 2.0f, 3.0f, 0, 0, &scaled));
    EXPECT_EQ(scaled.X[3], 20.0f);
    EXPECT_EQ(scaled.Y[3], 30.0f);

    // The same turn through the drawing call, to show that the computed corners reach the vertex
    // buffer.
    Lib->DrawRotatedSprite(90, 80, 20, 20, 100, 100, kPi / 2.0f, 1.0f, nullptr, 0xFF00FFFF);
    ASSERT_EQ(Draws().size(), 1u);
    ExpectClosed();
    EXPECT_EQ(Effect->m_TechniqueIndex, CEffect2D::kTextureConstantColor);
    EXPECT_NEAR(VerticesOf(Draws()[0])[0].X, 120.0f, 1e-4f);
}

TEST_F(GLibDrawTest, MirroredSpriteCornersFollowTheFlipTable)
{
    // (horizontal, vertical) -> u, v of top-left, top-right, bottom-left,
    // bottom-right.
    struct Case {
        int Horizontal, Vertical;
        float UV[4][2];
    };
    const Case cases[] = {
        {0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {0, 1, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        {1, 0, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
        {1, 1, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        g_pD3DDevice->ClearCallLog();
        // The vertical flag comes before the texture and the horizontal one is the last argument,
        // the reverse of the table's order.
        Lib->DrawRotatedSpriteMirrored(10, 10, 40, 20, 30, 20, 0.0f, 1.0f, 1.0f, c.Vertical, nullptr, 0xFFFFFFFF,
                                       c.Horizontal);
        ASSERT_EQ(Draws().size(), 1u);
        const std::vector<DrawnVertex> v = VerticesOf(Draws()[0]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].U, c.UV[i][0]) << c.Horizontal << c.Vertical << " corner " << i;
            EXPECT_EQ(v[i].V, c.UV[i][1]) << c.Horizontal << c.Vertical << " corner " << i;
        }
        // The corners themselves do not move with the flip.
        EXPECT_EQ(v[0].X, 10.0f);
        EXPECT_EQ(v[3].Y, 30.0f);
    }
}

TEST_F(GLibDrawTest, TextWithoutAFontDrawsNothing)
{
    Lib->SetCurrentBitmapFont(nullptr);
    Lib->DrawText(10, 10, u"終了", 0xFFFF0000);
    Lib->DrawTextInRect(TextRect{0, 0, 100, 100}, u"text", kTextAlignCentre, 0xFFFF0000);
    EXPECT_TRUE(Draws().empty());
    // The colour passed to DrawText is not taken over when there is no font.
    EXPECT_EQ(Lib->GetTextColor(), 0xFFFFFFFFu);
}

TEST_F(GLibDrawTest, TextDrawsGlyphQuadsInTheTextColour)
{
    CBitmapFont* font = Lib->GetCurrentBitmapFont();
    Lib->DrawText(100, 50, u"AB", 0xFF20C040);
    EXPECT_EQ(Lib->GetTextColor(), 0xFF20C040u);
    // Each glyph is a draw of its own.
    ASSERT_EQ(Draws().size(), 2u);
    ExpectClosed();
    const GfxDrawRecord& first = Draws()[0];
    // Text takes its colour from pixel register 1; the constant colour of the other primitives is
    // in register 0.
    EXPECT_EQ(first.State.PixelConstants[1], Colour(0xFF20C040));
    // The glyph page, on a quad half a pixel up and left of the pen.
    ASSERT_NE(first.State.Textures[0], nullptr);
    EXPECT_EQ(first.State.Textures[0]->GetWidth(), 512u);
    const std::vector<DrawnVertex> quad = VerticesOf(first);
    EXPECT_EQ(quad[0].X, 99.5f);
    EXPECT_EQ(quad[0].Y, 49.5f);
    // The quad is as wide as the font's cell, whatever the letter.
    EXPECT_EQ(quad[3].X - quad[0].X, font->GetCellWidth());
    // Afterwards the effect has its white texture back.
    EXPECT_EQ(Effect->GetTexture(), Effect->GetWhiteTexture());

    // Inside an open batch the colour reaches the register at once.
    font->BeginBatch();
    // An empty string records no draw, so the register is read from the live device state instead.
    Lib->DrawText(0, 0, u"", 0xFF0000FF);
    EXPECT_EQ(g_pD3DDevice->State().PixelConstants[1], Colour(0xFF0000FF));
    font->EndBatch();
}

TEST_F(GLibDrawTest, TextInARectangleLeavesTheTextColourAsItWas)
{
    CBitmapFont* font = Lib->GetCurrentBitmapFont();
    Lib->DrawText(0, 0, u"a", 0xFF102030);
    const std::array<float, 4> before = Colour(0xFF102030);
    Lib->DrawTextInRect(TextRect{0, 0, 200, 100}, u"red", kTextAlignLeft, 0xFFFF0000);
    Lib->DrawTextInRect(TextRect{0, 0, 200, 100}, u"blue", kTextAlignRight, 0xFF0000FF);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array<float, 4>{Effect->m_TextColor[0], Effect->m_TextColor[1], Effect->m_TextColor[2],
                                    Effect->m_TextColor[3]}),
              before);
    EXPECT_EQ(Lib->GetTextColor(), 0xFF102030u);
    // The glyphs of each were drawn in their own colour.
    const auto& draws = Draws();
    // One glyph for "a", three for "red", four for "blue": index 1 is the first of "red" and index
    // 4 the first of "blue".
    ASSERT_EQ(draws.size(), 1u + 3u + 4u);
    EXPECT_EQ(draws[1].State.PixelConstants[1], Colour(0xFFFF0000));
    EXPECT_EQ(draws[4].State.PixelConstants[1], Colour(0xFF0000FF));

    // In an open batch the register follows both changes.
    font->BeginBatch();
    Lib->DrawTextInRect(TextRect{0, 0, 200, 100}, u"x", kTextAlignLeft, 0xFF00FF00);
    // Checked before EndBatch: the old colour must be back in the register while the batch is
    // still open.
    EXPECT_EQ(g_pD3DDevice->State().PixelConstants[1], before);
    font->EndBatch();
}

TEST_F(GLibDrawTest, ShrinkTextureMakesAThumbnailAndPutsTheStatesBack)
{
    GfxSurface* backBuffer = g_pD3DDevice->State().RenderTarget;
    // These states are given recognisable values beforehand, so that a missing restore shows up
    // below.
    g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 1);
    g_pD3DDevice->SetRenderState(kRsAlphaRef, 77);
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    g_pD3DDevice->SetSamplerState(0, kSampAddressU, kAddressWrap);
    // Render targets live in the default pool, so a temporary one left behind would raise this
    // count.
    const size_t before = g_pD3DDevice->DefaultPoolResourceCount();
    GfxTexture* const effectTexture = Lib->GetSpriteEffect()->GetTexture();

    GfxTexture* thumbnail = nullptr;
    Lib->ShrinkTexture(&thumbnail, Lib->GetPreviewTarget()->GetTexture());
    ASSERT_NE(thumbnail, nullptr);
    // The source is the caller's, which may release it at once: the effect
    // keeps no pointer to it.
    EXPECT_EQ(Lib->GetSpriteEffect()->GetTexture(), effectTexture);
    EXPECT_EQ(thumbnail->GetWidth(), 128u);
    EXPECT_EQ(thumbnail->GetHeight(), 128u);
    EXPECT_EQ(thumbnail->GetLevelCount(), 1u);
    EXPECT_EQ(thumbnail->GetFormat(), kFmtA8R8G8B8);
    EXPECT_EQ(thumbnail->GetPool(), kPoolManaged);
    ASSERT_EQ(Draws().size(), 1u);
    // The viewport and target stored with the draw show that it went to a small surface, not to
    // the back buffer.
    EXPECT_EQ(Draws()[0].State.Viewport.Width, 128u);
    EXPECT_NE(Draws()[0].State.RenderTarget, backBuffer);
    EXPECT_EQ(Draws()[0].State.Textures[0], Lib->GetPreviewTarget()->GetTexture());
    ExpectClosed();

    uint32_t value = 0;
    g_pD3DDevice->GetRenderState(kRsAlphaRef, &value);
    EXPECT_EQ(value, 77u);
    g_pD3DDevice->GetSamplerState(0, kSampMinFilter, &value);
    EXPECT_EQ(value, kFilterPoint);
    g_pD3DDevice->GetSamplerState(0, kSampAddressU, &value);
    EXPECT_EQ(value, kAddressWrap);
    EXPECT_EQ(g_pD3DDevice->State().RenderTarget, backBuffer);
    // The temporary target is gone again.
    EXPECT_EQ(g_pD3DDevice->DefaultPoolResourceCount(), before);
    // The thumbnail belongs to the caller, which has to release it.
    thumbnail->Release();
}

TEST_F(GLibDrawTest, ShrinkTextureWithoutTargetOrTextureGivesNone)
{
    // A marker that is never dereferenced: the call must overwrite it with null on failure, not
    // leave it as it was.
    GfxTexture* thumbnail = reinterpret_cast<GfxTexture*>(0x1);
    // No render target of 128 x 128.
    g_pD3DDevice->SetSurfaceFilter([](const GfxSurfaceDesc& d) { return d.Width != 128; });
    Lib->ShrinkTexture(&thumbnail, nullptr);
    EXPECT_EQ(thumbnail, nullptr);
    g_pD3DDevice->SetSurfaceFilter(nullptr);

    // The target, but no texture of 128 x 128 to copy it into.
    Hw.Adapters[0].Caps.MaxTextureWidth = 64;
    thumbnail = reinterpret_cast<GfxTexture*>(0x1);
    Lib->ShrinkTexture(&thumbnail, nullptr);
    EXPECT_EQ(thumbnail, nullptr);
    // The log was not cleared in between, so this covers both failures.
    EXPECT_TRUE(Draws().empty());
    Hw.Adapters[0].Caps.MaxTextureWidth = 4096;
}

} // namespace
