// The graphics library object on OpenGL: start-up on the sample data, and
// the 2D drawing read back from the screen (text in the seven fonts, frames,
// images, mirrored sprites), saved as a screenshot.
#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"
#include "ui/TextureFontManager.h"
#include "ui/GfxTextureFontDevice.h"

#include "GLibGLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kBackground = 0xFF102040u;

class GLibGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(kWidth, kHeight, true));
        Lib = g_pGLib;
    }
    void TearDown() override
    {
        m_Session.Stop();
    }

    // The 2D states of the scene's interface pass.
    static void Begin2D()
    {
        GfxDevice* d = g_pD3DDevice;
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kBackground, 1.0f, 0);
        d->SetRenderState(kRsAlphaBlendEnable, 1);
        d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
        d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
        d->SetRenderState(kRsAlphaTestEnable, 1);
        d->SetRenderState(kRsAlphaRef, 0);
        d->SetRenderState(kRsZEnable, 0);
        d->SetRenderState(kRsZWriteEnable, 0);
    }

    void ReadBack()
    {
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(g_pD3DDevice->ReadBackBuffer(&m_Pixels, &w, &h));
        // (A window of the X server may be larger than asked for.)
        ASSERT_GE(w, kWidth);
        ASSERT_GE(h, kHeight);
        m_Stride = w;
    }
    uint32_t Pixel(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Stride + x) * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    static bool Near(uint32_t a, uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 3)
                return false;
        return true;
    }
    // The box of the pixels in [x0, x1) x [y0, y1) that differ from the
    // background; false when there are none.
    bool InkBox(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t box[4]) const
    {
        bool any = false;
        box[0] = x1, box[1] = y1, box[2] = 0, box[3] = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                if (!Near(Pixel(x, y), kBackground & 0xFFFFFF)) {
                    any = true;
                    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x + 1), box[3] = std::max(box[3], y + 1);
                }
        return any;
    }
    void SaveScreenshot(const char* name)
    {
        const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const std::string file = std::string(name) + "-" + (driver ? driver : "default") + ".png";
        EXPECT_TRUE(g_pD3DDevice->SaveScreenshot((shots / file).string()));
    }

    GLib* Lib = nullptr;

private:
    GLibGLSession m_Session;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_Stride = kWidth;
};

// A 2 x 2 picture: red, green / blue, white.
struct TextureRelease {
    void operator()(GfxTexture* texture) const { texture->Release(); }
};
using TexturePtr = std::unique_ptr<GfxTexture, TextureRelease>;

TexturePtr QuadrantTexture()
{
    GfxTexture* texture = nullptr;
    if (GfxFailed(g_pD3DDevice->CreateTexture(2, 2, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture)))
        return nullptr;
    GfxLockedRect locked;
    texture->LockRect(0, &locked, nullptr, 0);
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::memcpy(locked.Bits, texels, 8);
    std::memcpy(static_cast<uint8_t*>(locked.Bits) + locked.Pitch, texels + 2, 8);
    texture->UnlockRect(0);
    return TexturePtr(texture);
}

TEST_F(GLibGLTest, TextFramesImagesAndSpritesOnTheScreen)
{
    Begin2D();
    const char16_t* japanese = u"終了 再計測 環境設定 駅 日月火水木金土";
    const char16_t* latin = u"Benchmark 1,234 fps Quit Retry éà";
    // Two lines in each font: Japanese, then Latin.
    int32_t y = 8;
    int32_t rowTop[kBitmapFontCount][2] = {};
    for (int i = 0; i < kBitmapFontCount; ++i) {
        CBitmapFont* font = Lib->GetBitmapFont(i);
        ASSERT_NE(font, nullptr);
        // As the interface makes a font current: its slot chooses its
        // advances.
        font->SetFontSlot(i);
        Lib->SetCurrentBitmapFont(font);
        const int32_t line = static_cast<int32_t>(font->GetCellHeight()) + 4;
        rowTop[i][0] = y;
        Lib->DrawText(8, y, japanese, 0xFFFFFFFF);
        rowTop[i][1] = y + line;
        Lib->DrawText(8, y + line, latin, 0xFFFFE080);
        y += 2 * line + 4;
    }
    Lib->SetCurrentBitmapFont(Lib->GetBitmapFont(0));
    // Word-wrapped, centred in a framed box.
    const TextRect box{620, 420, 1000, 520};
    Lib->FrameRect(box.Left - 4, box.Top - 4, box.Right - box.Left + 8, box.Bottom - box.Top + 8, 0xFFFFFF00);
    const char16_t* wrapped = u"計測が終わりました。 The benchmark has ended; the average frame rate is shown.";
    Lib->DrawTextInRect(box, wrapped, kTextAlignCentre, 0xFFC0FFC0);

    // Frames, a filled rectangle, lines.
    Lib->FrameRect(10, 600, 1, 1, 0xFFFF0000);
    Lib->FrameRect(40, 600, 100, 60, 0xFF00FF00);
    Lib->FillRect(160, 600, 80, 60, 0x80FF8000);
    Lib->DrawLine(260, 600, 340, 660, 0xFFFFFFFF);

    // Images from the packages, and one without a texture.
    GfxTexture* keikoku = Lib->GetWarningLightTexture();
    ASSERT_NE(keikoku, nullptr);
    Lib->DrawImage(keikoku, 360, 590, 64, 64, 0xFFFFFFFF);
    Lib->DrawImage(CTextureTable::Find(Lib->GetPackageTextureTable(kTexturePackageIndex), "DK_TTL.tga"), 440, 590,
                   96, 96, 0xFFFFFFFF);
    Lib->DrawImage(nullptr, 550, 600, 40, 40, 0xFF8080FF);

    // Mirrored sprites of a picture with four coloured quadrants, point
    // sampled.
    TexturePtr quadrants = QuadrantTexture();
    ASSERT_NE(quadrants, nullptr);
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterPoint);
    const int flips[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        Lib->DrawRotatedSpriteMirrored(620 + 70 * i, 600, 64, 64, 652 + 70 * i, 632, 0.0f, 1.0f, 1.0f, flips[i][1],
                                       quadrants.get(), 0xFFFFFFFF, flips[i][0]);
    // A rotated one: a quarter turn.
    Lib->DrawRotatedSprite(920, 600, 64, 64, 952, 632, 1.5707964f, 1.0f, quadrants.get(), 0xFFFFFFFF);
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterLinear);
    g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterLinear);

    // The texture font beside them.
    CTgaFont tga(GetGfxTextureFontDevice());
    ASSERT_TRUE(LoadTgaFont((std::string(DOVRIN_RUN_DIR) + "/Data/fm.bin").c_str(), &tga));
    EXPECT_TRUE(tga.DrawText(u"59.9 fps", 620.0f, 540.0f, 0xFFFFFFFF, 2.0f, 2.0f));
    const char16_t* digits = u"0123456789";
    const float digitsX = 8.0f, digitsY = 560.0f;
    EXPECT_TRUE(tga.DrawText(digits, digitsX, digitsY, 0xFFFFFFFF, 1.0f, 1.0f));
    g_pD3DDevice->EndScene();
    ReadBack();
    SaveScreenshot("glib-2d");

    // A 1 x 1 frame lands on its one pixel and no other.
    EXPECT_PRED2(Near, Pixel(10, 600), 0xFF0000u);
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_PRED2(Near, Pixel(10 + dx, 600 + dy), kBackground & 0xFFFFFF) << dx << "," << dy;
    // The frame is on the outermost pixels of its rectangle.
    for (auto [x, y] : {std::pair{40u, 600u}, {139u, 600u}, {139u, 659u}, {40u, 659u}, {90u, 600u}, {40u, 630u}})
        EXPECT_PRED2(Near, Pixel(x, y), 0x00FF00u) << x << "," << y;
    for (auto [x, y] : {std::pair{41u, 601u}, {140u, 600u}, {40u, 660u}, {39u, 600u}})
        EXPECT_PRED2(Near, Pixel(x, y), kBackground & 0xFFFFFF) << x << "," << y;
    // No texture: the constant colour fills the rectangle.
    EXPECT_PRED2(Near, Pixel(570, 620), 0x8080FFu);
    // Mirrored sprites: the top-left quadrant follows the flip table.
    const uint32_t topLeft[4] = {0xFF0000u, 0x0000FFu, 0x00FF00u, 0xFFFFFFu};
    const uint32_t bottomRight[4] = {0xFFFFFFu, 0x00FF00u, 0x0000FFu, 0xFF0000u};
    for (int i = 0; i < 4; ++i) {
        EXPECT_PRED2(Near, Pixel(620 + 70 * i + 16, 616), topLeft[i]) << i;
        EXPECT_PRED2(Near, Pixel(620 + 70 * i + 48, 648), bottomRight[i]) << i;
    }
    // The quarter turn about the centre brings the bottom-left quadrant to
    // the top left.
    EXPECT_PRED2(Near, Pixel(920 + 16, 616), 0x0000FFu);

    // The texture font at scale 1 shows its sheet texel for texel: each
    // pixel is the background under the cells' texels in drawing order, none
    // blurred between two texels.
    {
        std::vector<uint8_t> file;
        {
            std::ifstream in(std::string(DOVRIN_RUN_DIR) + "/Data/fm.bin", std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ScrambleTextureFont(file.data(), file.size());
        TgaFontPicture sheet;
        ASSERT_TRUE(DecodeTgaFontPicture(file.data(), file.size(), sheet));
        const int32_t x0 = static_cast<int32_t>(digitsX), y0 = static_cast<int32_t>(digitsY);
        const int32_t width = tga.GetTextExtent(digits).Width + 16;
        // Share of the text colour over the background, pixel by pixel.
        std::vector<float> expected(static_cast<size_t>(width) * 16, 0.0f);
        int32_t pen = 0;
        for (const char16_t* p = digits; *p; ++p) {
            const TgaGlyphRect cell = tga.GetGlyphRect(*p);
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x) {
                    const float a = static_cast<float>(
                                        sheet.Texels[static_cast<size_t>(cell.Top + y) * 256 + cell.Left + x] >> 24) /
                                    255.0f;
                    float& v = expected[static_cast<size_t>(y) * width + pen + x];
                    v = v * (1.0f - a) + a;
                }
            pen += tga.GetCharSize(*p).Width;
        }
        int inked = 0, wrong = 0;
        std::string firstWrong;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const float share = expected[static_cast<size_t>(y) * width + x];
                inked += share > 0.5f;
                uint32_t want = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const float bg = static_cast<float>((kBackground >> shift) & 255);
                    want |= static_cast<uint32_t>(bg + (255.0f - bg) * share + 0.5f) << shift;
                }
                const uint32_t got = Pixel(static_cast<uint32_t>(x0 + x), static_cast<uint32_t>(y0 + y));
                if (!Near(got, want) && wrong++ == 0)
                    firstWrong = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got) +
                                 " for " + std::to_string(want);
            }
        EXPECT_GT(inked, 100);
        EXPECT_EQ(wrong, 0) << "first at " << firstWrong;
    }

    // Every font's text lies where it was drawn: from the pen, within the
    // font's line.
    for (int i = 0; i < kBitmapFontCount; ++i) {
        const CBitmapFont* font = Lib->GetBitmapFont(i);
        for (int row = 0; row < 2; ++row) {
            const uint32_t top = static_cast<uint32_t>(rowTop[i][row]);
            const uint32_t bottom = top + static_cast<uint32_t>(font->GetCellHeight());
            uint32_t ink[4];
            ASSERT_TRUE(InkBox(0, top, kWidth, bottom, ink)) << i << " " << row;
            EXPECT_GE(ink[0], 8u) << i << " " << row;
            EXPECT_LE(ink[0], 8u + static_cast<uint32_t>(font->GetCellWidth())) << i << " " << row;
            // Nothing above the line's top or below the next line.
            EXPECT_FALSE(InkBox(0, top - 2, kWidth, top, ink)) << i << " " << row;
        }
    }
    // Crisp glyphs: the font without grey levels gives only full text colour
    // or background, no pixel smeared between two texels.
    const uint32_t top = static_cast<uint32_t>(rowTop[1][0]);
    const uint32_t bottom = top + static_cast<uint32_t>(Lib->GetBitmapFont(1)->GetCellHeight());
    int ink = 0, smeared = 0;
    for (uint32_t yy = top; yy < bottom; ++yy)
        for (uint32_t x = 8; x < kWidth; ++x) {
            const uint32_t p = Pixel(x, yy);
            if (Near(p, 0xFFFFFFu))
                ++ink;
            else if (!Near(p, kBackground & 0xFFFFFF))
                ++smeared;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(smeared, 0);

    EXPECT_EQ(g_pD3DDevice->Present(nullptr, nullptr), kGfxOk);
}

TEST_F(GLibGLTest, ShrinkTextureMakesAThumbnailOfThePicture)
{
    TexturePtr quadrants = QuadrantTexture();
    ASSERT_NE(quadrants, nullptr);
    g_pD3DDevice->BeginScene();
    GfxTexture* thumbnail = nullptr;
    Lib->ShrinkTexture(&thumbnail, quadrants.get());
    g_pD3DDevice->EndScene();
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_EQ(thumbnail->GetWidth(), 128u);
    // Level 0 holds the picture, rows from the top: red at the top left,
    // white at the bottom right (linear filtering blends the middle).
    GfxLockedRect locked;
    ASSERT_EQ(thumbnail->LockRect(0, &locked, nullptr, kLockReadOnly), kGfxOk);
    auto texel = [&](int x, int y) {
        uint32_t v = 0;
        std::memcpy(&v, static_cast<uint8_t*>(locked.Bits) + y * locked.Pitch + x * 4, 4);
        return v & 0xFFFFFFu;
    };
    EXPECT_PRED2(Near, texel(4, 4), 0xFF0000u);
    EXPECT_PRED2(Near, texel(123, 4), 0x00FF00u);
    EXPECT_PRED2(Near, texel(4, 123), 0x0000FFu);
    EXPECT_PRED2(Near, texel(123, 123), 0xFFFFFFu);
    thumbnail->UnlockRect(0);
    thumbnail->Release();
}

} // namespace
