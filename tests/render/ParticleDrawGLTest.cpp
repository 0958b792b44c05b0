// The particle passes on OpenGL with our programs: rain streaks and point
// sprites light the pixels their positions project to and no others, and a
// point is never drawn larger than the device's limit.
#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/ParticleSystem.h"

#include "GLibGLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kPdWidth = 320;
constexpr uint32_t kPdHeight = 240;
constexpr uint32_t kPdBackground = 0xFF000000u;

class ParticleDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(kPdWidth, kPdHeight, true));
        // The eye at the origin looking along +z.
        Camera.View = MatrixLookAtLH({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
        Camera.Projection = MatrixPerspectiveFovLH(kCameraFieldOfView, 4.0f / 3.0f, 0.5f, 1000.0f);
    }
    void TearDown() override
    {
        GetLightPointSystem().ClearFrameLights();
        m_Session.Stop();
    }

    // One frame of `draw` over black, read back.
    template <class Draw>
    void Render(Draw draw)
    {
        GfxDevice* d = g_pD3DDevice;
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kPdBackground, 1.0f, 0);
        d->SetRenderState(kRsAlphaBlendEnable, 1);
        draw();
        d->EndScene();
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(d->ReadBackBuffer(&Pixels, &w, &h));
        ASSERT_EQ(w, kPdWidth);
        ASSERT_EQ(h, kPdHeight);
    }
    bool Lit(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = &Pixels[(static_cast<size_t>(y) * kPdWidth + x) * 4];
        return p[0] > 8 || p[1] > 8 || p[2] > 8;
    }
    // The lit pixels of row y, first to last (0 when none).
    uint32_t LitSpan(uint32_t y) const
    {
        uint32_t first = kPdWidth, last = 0;
        for (uint32_t x = 0; x < kPdWidth; ++x)
            if (Lit(x, y)) {
                first = std::min(first, x);
                last = x;
            }
        return first <= last ? last - first + 1 : 0;
    }
    uint32_t LitCount() const
    {
        uint32_t n = 0;
        for (uint32_t y = 0; y < kPdHeight; ++y)
            for (uint32_t x = 0; x < kPdWidth; ++x)
                n += Lit(x, y) ? 1 : 0;
        return n;
    }
    // Pixel of a world point.
    std::pair<uint32_t, uint32_t> Screen(const Vector3& p) const
    {
        const Vector3 s = Vec3TransformCoord(p, MatrixMultiply(Camera.View, Camera.Projection));
        return {static_cast<uint32_t>((s.x + 1.0f) * 0.5f * kPdWidth),
                static_cast<uint32_t>((1.0f - s.y) * 0.5f * kPdHeight)};
    }

    // Rain and fountain sparks from the particle update, then every vertex
    // of the current buffer rewritten: the points at `point`, the streaks
    // from `from` to `to`, all opaque white.
    void FillWeather(const Vector3& point, const Vector3& from, const Vector3& to)
    {
        CParticleSystem* system = g_pGLib->GetWeatherParticles();
        ASSERT_NE(system, nullptr);
        ParticleWeatherState weather;
        weather.Kind = ParticleWeatherState::kFine;
        weather.FountainOn = 1;
        weather.SiteZ = 100.0f;
        ParticleFrameInput input;
        input.Weather = &weather;
        g_pGLib->UpdateWeatherParticles(0.1f, input);
        weather.Kind = ParticleWeatherState::kRain;
        g_pGLib->UpdateWeatherParticles(0.1f, input);
        const uint32_t points = system->GetPointVertexCount();
        const uint32_t lines = system->GetLineVertexCount();
        ASSERT_GT(points, 0u);
        ASSERT_GE(lines, 2u);
        void* data = nullptr;
        GfxVertexBuffer* buffer = system->GetCurrentBuffer();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(GfxSucceeded(buffer->Lock(0, 0, &data, 0)));
        auto* v = static_cast<ParticleVertex*>(data);
        for (uint32_t i = 0; i < points; ++i)
            v[i] = {point.x, point.y, point.z, 0xFFFFFFFFu};
        for (uint32_t i = 0; i + 1 < lines; i += 2) {
            v[points + i] = {from.x, from.y, from.z, 0xFFFFFFFFu};
            v[points + i + 1] = {to.x, to.y, to.z, 0xFFFFFFFFu};
        }
        buffer->Unlock();
    }

    CCamera Camera;
    std::vector<uint8_t> Pixels;

private:
    GLibGLSession m_Session;
};

TEST_F(ParticleDrawGLTest, StreaksAndPointsLightWhereTheyProject)
{
    // The points far behind the eye; a horizontal streak across the middle.
    ASSERT_NO_FATAL_FAILURE(FillWeather({0.0f, 0.0f, -50.0f}, {-20.0f, 0.0f, 50.0f}, {20.0f, 0.0f, 50.0f}));
    ASSERT_NO_FATAL_FAILURE(Render([&] { g_pGLib->DrawWeatherParticles(Camera); }));
    const auto [lx, ly] = Screen({-18.0f, 0.0f, 50.0f});
    const auto [rx, ry] = Screen({18.0f, 0.0f, 50.0f});
    const auto [ox, oy] = Screen({25.0f, 0.0f, 50.0f});
    EXPECT_TRUE(Lit(lx, ly));
    EXPECT_TRUE(Lit(rx, ry));
    EXPECT_TRUE(Lit(kPdWidth / 2, ly));
    EXPECT_FALSE(Lit(ox, oy)); // beyond the streak's end
    EXPECT_FALSE(Lit(kPdWidth / 2, ly + 20));
    EXPECT_FALSE(Lit(kPdWidth / 2, ly - 20));

    // Now the points in front and the streaks behind: a round sprite at the
    // point's pixel, nothing along the old streak.
    ASSERT_NO_FATAL_FAILURE(FillWeather({10.0f, 5.0f, 40.0f}, {-20.0f, 0.0f, -50.0f}, {20.0f, 0.0f, -50.0f}));
    ASSERT_NO_FATAL_FAILURE(Render([&] { g_pGLib->DrawWeatherParticles(Camera); }));
    const auto [px, py] = Screen({10.0f, 5.0f, 40.0f});
    EXPECT_TRUE(Lit(px, py));
    EXPECT_FALSE(Lit(lx, ly));
    EXPECT_FALSE(Lit(kPdWidth / 4, kPdHeight * 3 / 4));
    EXPECT_GT(LitCount(), 0u);
    EXPECT_LT(LitCount(), kPdWidth * kPdHeight / 4);
}

TEST_F(ParticleDrawGLTest, APointCloseToTheEyeIsNoLargerThanTheDeviceAllows)
{
    // A warning light just ahead asks for more than the whole view.
    CParticleSystem2* lights = g_pGLib->GetLightPoints();
    ASSERT_NE(lights, nullptr);
    lights->ClearStaticLights();
    ASSERT_EQ(lights->AddLight(0.0f, 0.0f, 1.0f, 1.0f), 0);
    lights->UpdateAtMinute(30); // a blinking light at full brightness
    ASSERT_EQ(lights->VertexCount(), 1u);
    GLib* glib = g_pGLib;
    const CParticleShader* shaders = glib->GetShaderSets().Particle.get();
    for (const float limit : {12.0f, 40.0f}) {
        ASSERT_NO_FATAL_FAILURE(Render([&] {
            lights->Draw(Camera, glib->GetWarningLightTexture(), shaders, glib->GetPointDeclaration(), limit);
        }));
        const uint32_t span = LitSpan(kPdHeight / 2);
        EXPECT_GT(span, 0u) << limit;
        EXPECT_LE(span, static_cast<uint32_t>(limit)) << limit;
        EXPECT_GE(span, static_cast<uint32_t>(limit / 3.0f)) << limit; // the texture's dark rim aside
        EXPECT_TRUE(Lit(kPdWidth / 2, kPdHeight / 2)) << limit;
    }
    // The device's own limit: whatever it is, the point stays within it.
    DisplayAdapterCaps caps;
    ASSERT_TRUE(GfxSucceeded(g_pD3DDevice->GetDeviceCaps(&caps)));
    ASSERT_GT(caps.MaxPointSize, 1.0f);
    ASSERT_NO_FATAL_FAILURE(Render([&] {
        lights->Draw(Camera, glib->GetWarningLightTexture(), shaders, glib->GetPointDeclaration(), 0.0f);
    }));
    EXPECT_LE(LitSpan(kPdHeight / 2), static_cast<uint32_t>(caps.MaxPointSize));
    EXPECT_TRUE(Lit(kPdWidth / 2, kPdHeight / 2));
}

} // namespace
