/*
 * Draws two quads with the sprite effect on a real OpenGL device and checks the resulting pixels.
 * The device is created from a freshly written default settings record, with the sample count
 * taken from the test parameter. The shader source is then loaded into the effect, the quads are
 * drawn between Begin and End, and the back buffer is read back before it is presented. Expected
 * colours allow for small rounding differences, and exact edge pixels are checked only without
 * multisampling. A screenshot of the result is saved as well.
 */
#include "Common/CDirectGraphics.h"
#include "Common/CEffect2D.h"

#include "core/AppError.h"
#include "platform/SdlDisplayAdapters.h"
#include "settings/AppProfileEditor.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadShaderSource(const std::string& name)
{
    // Binary mode passes the shader text on byte for byte. A file that cannot be opened gives an
    // empty string and no error here.
    std::ifstream in(std::string(DOVRIN_SOURCE_DIR) + "/render/shaders/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The device made from a settings record on OpenGL, the sprite effect on it.
class CEffect2DGLTest : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        // The earlier adapter factory is kept so that TearDown can put it back for other tests.
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
    }
    void TearDown() override
    {
        // The test may skip or fail before the effect exists. When it does exist, it has to go
        // before the device its resources belong to.
        if (m_Effect) {
            m_Effect->Unregister();
            m_Effect.reset();
        }
        CDirectGraphics::GetInstance()->Release();
        SetDisplayAdaptersFactory(m_Previous);
        *GetAppErrorCode() = 0;
    }

    DisplayAdaptersFactory m_Previous;
    std::unique_ptr<CEffect2D> m_Effect;
};

TEST_P(CEffect2DGLTest, TexturedQuadFromTheSettingsRecord)
{
    TempDir dir(true);
    CDVNAppProfileEditor editor;
    editor.CreateDefaultFile();
    CDVNAppProfile profile;
    ASSERT_TRUE(profile.Read());
    // The support check below asks about windowed multisampling, so the default record has to be
    // windowed.
    ASSERT_NE(profile.Window, 0);
    profile.MultiSampleType = GetParam();
    auto adapters = CreateDisplayAdapters();
    if (profile.MultiSampleType != 0 &&
        !adapters->CheckDeviceMultiSampleType(0, profile.Format, true, profile.MultiSampleType))
        GTEST_SKIP() << "no multisampling of this count here";

    ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
    CDirectGraphics* graphics = CDirectGraphics::GetInstance();
    graphics->CreateDevice(nullptr, static_cast<uint32_t>(profile.DeviceWidth),
                           static_cast<uint32_t>(profile.DeviceHeight), profile.Format, profile.MultiSampleType,
                           static_cast<uint32_t>(profile.Adapter), profile.Window != 0);
    ASSERT_EQ(*GetAppErrorCode(), 0);
    ASSERT_NE(g_pD3DDevice, nullptr);
    EXPECT_EQ(graphics->GetPresentParameters().MultiSampleType, profile.MultiSampleType);

    m_Effect = std::make_unique<CEffect2D>();
    m_Effect->Register();
    const std::string text = ReadShaderSource("SpriteShaders.fx");
    std::string errors;
    ASSERT_TRUE(m_Effect->CreateEffect(text.data(), text.size(), &errors)) << errors;
    ASSERT_TRUE(m_Effect->Create());

    // A 2 x 2 texture: red, green / blue, white.
    GfxTexture* texture = nullptr;
    ASSERT_EQ(g_pD3DDevice->CreateTexture(2, 2, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture), kGfxOk);
    GfxLockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), kGfxOk);
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Copied row by row, 2 texels of 4 bytes each, because the pitch may be larger than the 8
    // bytes of a row.
    std::memcpy(locked.Bits, texels, 8);
    std::memcpy(static_cast<uint8_t*>(locked.Bits) + locked.Pitch, texels + 2, 8);
    texture->UnlockRect(0);

    // Point sampling keeps the four texels as flat areas; linear filtering would blend them and
    // spoil the expected colours.
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterPoint);
    g_pD3DDevice->BeginScene();
    g_pD3DDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);

    // The textured quad, the texture's colours halved by the constant colour.
    auto quad = [&](float l, float t, float r, float b, uint32_t colour) {
        // A failed ASSERT leaves only this lambda, not the test. The corners run top left, top
        // right, bottom left, bottom right, so the strip's two triangles cover the rectangle.
        SpriteVertex* v = m_Effect->LockVertices(4);
        ASSERT_NE(v, nullptr);
        v[0] = {l, t, colour, 0.0f, 0.0f};
        v[1] = {r, t, colour, 1.0f, 0.0f};
        v[2] = {l, b, colour, 0.0f, 1.0f};
        v[3] = {r, b, colour, 1.0f, 1.0f};
        m_Effect->UnlockVertices();
        m_Effect->DrawVertices(kPrimTriangleStrip, 2);
    };
    m_Effect->SetTexture(texture);
    m_Effect->SetConstantColor(0xFF808080);
    m_Effect->SetTechnique(CEffect2D::kTextureConstantColor);
    m_Effect->Begin();
    // The quad is 64 pixels square, so a texel covers 32 and the four colours meet at (132, 82),
    // exactly where the second quad starts.
    quad(100, 50, 164, 114, 0xFFFFFFFF);
    // A filled rectangle in the constant colour, half transparent over it.
    m_Effect->SetConstantColor(0x80FFFF00);
    m_Effect->SetTechnique(CEffect2D::kConstantColor);
    quad(132, 82, 200, 150, 0xFFFFFFFF);
    m_Effect->End();
    g_pD3DDevice->EndScene();

    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    // Read before Present, after which the back buffer's contents are no longer guaranteed.
    ASSERT_TRUE(g_pD3DDevice->ReadBackBuffer(&pixels, &w, &h));
    EXPECT_EQ(w, graphics->GetBackBufferWidth());
    auto pixel = [&](uint32_t x, uint32_t y) {
        // The bytes lie in the order blue, green, red, so they are reassembled to 0xRRGGBB; the
        // fourth byte is left out.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    // Accepts a difference of up to 2 per channel, as blending and the halving by 128 / 255 may
    // round differently between drivers.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 2)
                return false;
        return true;
    };
    EXPECT_PRED2(near, pixel(110, 60), 0x800000u);  // red, top left
    EXPECT_PRED2(near, pixel(150, 60), 0x008000u);  // green, top right
    EXPECT_PRED2(near, pixel(110, 100), 0x000080u); // blue, bottom left
    // Right of 132 but above 82, so the second quad must not have touched it.
    EXPECT_PRED2(near, pixel(140, 76), 0x008000u);
    // Red is about 128 x 0.5 + 255 x 0.5 = 191, or 0xBF; blue keeps only half of its 128, or 0x40.
    EXPECT_PRED2(near, pixel(150, 100), 0xBFBF40u); // white x 0.5, then half yellow over it
    EXPECT_PRED2(near, pixel(190, 140), 0x808000u); // half yellow over black
    // These points lie at least two pixels outside the quads, far enough to hold with
    // multisampling too.
    EXPECT_EQ(pixel(98, 60), 0u);
    EXPECT_EQ(pixel(110, 48), 0u);
    EXPECT_EQ(pixel(202, 140), 0u);
    if (GetParam() == 0) {
        // Edges through pixel centres: the top and left ones are drawn, the
        // bottom and right ones not.
        EXPECT_EQ(pixel(99, 60), 0u);
        EXPECT_EQ(pixel(110, 49), 0u);
        EXPECT_NE(pixel(100, 50), 0u); // (which texel an edge samples is left to rounding)
        EXPECT_PRED2(near, pixel(199, 149), 0x808000u);
        EXPECT_EQ(pixel(200, 140), 0u);
        EXPECT_EQ(pixel(190, 150), 0u);
    }

    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Driver and sample count are part of the name, so different runs do not overwrite each
    // other's picture.
    const std::string name = std::string("effect2d-") + (driver ? driver : "default") + "-ms" +
                             std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(g_pD3DDevice->SaveScreenshot((shots / name).string()));
    EXPECT_EQ(g_pD3DDevice->Present(nullptr, nullptr), kGfxOk);
    texture->Release();
}

INSTANTIATE_TEST_SUITE_P(MultiSample, CEffect2DGLTest, ::testing::Values(0, 4));

} // namespace
