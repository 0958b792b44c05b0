// The rail-wall pass on OpenGL with our programs: the walls appear where
// their world x view x projection puts them, and the batched draw gives the
// same picture as one draw per triangle.
#include "Common/CDirectGraphics.h"
#include "math/MatrixMath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"
#include "render/RailWallTriangle.h"
#include "render/ShaderDevice.h"

#include "GLibGLSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kRwWidth = 320;
constexpr uint32_t kRwHeight = 240;
constexpr uint32_t kRwBackground = 0xFF102040u;

class RailWallGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(kRwWidth, kRwHeight, false));
    }
    void TearDown() override
    {
        m_Session.Stop();
    }

    // One frame of the walls, read back.
    std::vector<uint8_t> Render(Renderer& r)
    {
        GfxDevice* d = g_pD3DDevice;
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kRwBackground, 1.0f, 0);
        d->SetRenderState(kRsAlphaBlendEnable, 0);
        d->SetRenderState(kRsAlphaTestEnable, 0);
        const float noFog[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        SetVertexShaderConstant4(31, noFog);
        const float farFade[4] = {900.0f, 100.0f, 0.0f, 0.0f};
        SetVertexShaderConstant4(35, farFade);
        const float light[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        for (uint32_t reg = 21; reg <= 23; ++reg) {
            SetVertexShaderConstant4(reg, light);
            SetPixelShaderConstant4(reg - 10, light);
        }
        EXPECT_EQ(r.DrawRailWalls({0.0f, 500.0f, 200.0f}, {0.0f, 0.0f, 0.0f}, 0), 3);
        d->EndScene();
        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(d->ReadBackBuffer(&pixels, &w, &h));
        m_Stride = w;
        return pixels;
    }
    uint32_t Pixel(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y) const
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * m_Stride + x) * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }

    uint32_t m_Stride = kRwWidth;

private:
    GLibGLSession m_Session;
};

TEST_F(RailWallGLTest, WallsAppearWhereTheirMatricesPutThemBatchedOrNot)
{
    Renderer& r = g_pGLib->GetRenderer();
    r.View = MatrixLookAtLH({100.0f, 0.0f, -200.0f}, {100.0f, 0.0f, -100.0f}, {0.0f, 1.0f, 0.0f});
    r.Projection = MatrixPerspectiveFovLH(0.62831855f, 4.0f / 3.0f, 1.0f, 1000.0f);
    r.ViewProjection = MatrixMultiply(r.View, r.Projection);
    CXMaterial material;
    material.Material = XMaterialRecord{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 4.0f};
    CXSubset subset;
    subset.Material = &material;
    // Two walls of one item on the left half of the view and one of another
    // item on the right, all facing the camera (toward -z), inside the map.
    const Matrix4 left = MatrixTranslation(80.0f, 0.0f, -100.0f);
    const Matrix4 right = MatrixTranslation(115.0f, 0.0f, -100.0f);
    auto add = [&](const Matrix4& world, float x, float y, float size) {
        const XVertex a{{x, y, 0}, {0, 0, -1}, {0, 0}}, b{{x, y + size, 0}, {0, 0, -1}, {0, 1}},
            c{{x + size, y, 0}, {0, 0, -1}, {1, 0}};
        ASSERT_EQ(AddRailWallTriangle(r.RailWalls, {100.0f, 0.0f, -200.0f}, &subset, world, a, b, c), 1);
    };
    add(left, -10.0f, -10.0f, 12.0f);
    add(left, -10.0f, 5.0f, 6.0f);
    add(right, 0.0f, -10.0f, 14.0f);
    ASSERT_EQ(r.RailWalls.FacingCount, 3);

    const std::vector<uint8_t> batched = Render(r);
    // The left item's first wall covers the world point (73, -7, -100), the
    // right item's the point (117, -7, -100); above the middle stays empty.
    auto screen = [&](float x, float y) {
        const Vector3 p = Vec3TransformCoord({x, y, -100.0f}, r.ViewProjection);
        return std::pair<uint32_t, uint32_t>{static_cast<uint32_t>((p.x + 1.0f) * 0.5f * kRwWidth),
                                             static_cast<uint32_t>((1.0f - p.y) * 0.5f * kRwHeight)};
    };
    const auto [lx, ly] = screen(73.0f, -7.0f);
    const auto [rx, ry] = screen(117.0f, -7.0f);
    const auto [cx, cy] = screen(99.0f, 30.0f);
    EXPECT_NE(Pixel(batched, lx, ly), kRwBackground & 0xFFFFFFu);
    EXPECT_NE(Pixel(batched, rx, ry), kRwBackground & 0xFFFFFFu);
    EXPECT_EQ(Pixel(batched, cx, cy), kRwBackground & 0xFFFFFFu);

    GfxVertexBuffer* stream = r.DynamicVertices.m_pVB;
    r.DynamicVertices.m_pVB = nullptr;
    const std::vector<uint8_t> single = Render(r);
    r.DynamicVertices.m_pVB = stream;
    EXPECT_TRUE(batched == single);
}

} // namespace
