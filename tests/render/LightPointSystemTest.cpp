// The light points: their blinking alpha, the ring of buffers the update
// fills, and the point-sprite draw on the recording back end.
#include "render/LightPointSystem.h"

#include "core/GameClockState.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/ParticleShader.h"

#include "GLRenderHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct LightAlphaCase {
    int32_t Blink;
    int32_t Phase;
    int32_t Minute;
    uint8_t Alpha;
};

TEST(LightPointAlpha, FollowsTheTriangleWaveOfTheGameMinute)
{
    const LightAlphaCase cases[] = {
        {1, 0, 0, 0},     // the wave starts dark
        {1, 0, 30, 255},  // full at half an hour
        {1, 0, 45, 127},  // trunc(15 x 255 / 30)
        {1, 0, 15, 127},  // the same on the way up
        {1, 0, 59, 8},    // q = 1
        {1, 5, 0, 0},     // 60 mod 60: the same as phase 0
        {1, 5, 30, 255},
        {1, 1, 0, 102},   // q = 12
        {1, 3, 0, 204},   // q = 36, folded to 24
        {1, 9, 45, 229},  // q = 153 mod 60 = 33, folded to 27
        {1, -1, 0, 102},  // q = -12: the remainder stays positive (48, folded to 12)
        {1, 0, 75, 127},  // a clock past 59 wraps (15)
        {0, 0, 0, 255},   // steady points ignore the clock
        {0, 7, 13, 255},
        {0, 0, 45, 255},
    };
    for (const LightAlphaCase& c : cases) {
        const LightPoint p{1, 2, 3, 1, c.Phase, c.Blink};
        SCOPED_TRACE(testing::Message() << "blink " << c.Blink << " phase " << c.Phase << " minute " << c.Minute);
        EXPECT_EQ(CParticleSystem2::LightAlpha(p, c.Minute), c.Alpha);
        EXPECT_EQ(CParticleSystem2::LightColour(p, c.Minute), static_cast<uint32_t>(c.Alpha) << 24 | 0x00FF0000u);
    }
}

TEST(LightPointAlpha, DeviceLimitClampsTheLargestPointSize)
{
    struct {
        float Limit;
        float Expected;
    } cases[] = {
        {2047.0f, 1024.0f}, // a GPU: the pass's own largest size
        {255.0f, 255.0f},   // llvmpipe
        {64.0f, 64.0f},
        {1024.0f, 1024.0f},
        {0.0f, 1024.0f}, // unknown
        {0.5f, 1024.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CParticleSystem2::ClampPointSize(CParticleSystem2::kMaxPointSize, c.Limit), c.Expected)
            << c.Limit;
}

struct RecordedVertex {
    float X, Y, Z;
    uint32_t Colour;
};

RecordedVertex VertexAt(const GfxVertexBuffer* buffer, uint32_t index)
{
    RecordedVertex v;
    std::memcpy(&v, buffer->GetData() + static_cast<size_t>(index) * sizeof v, sizeof v);
    return v;
}

class LightPointDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Harness.Start(1280, 720, GfxBackendKind::Recording));
        InstallGfxShaderDevice();
        ArchiveProgramSource source;
        ASSERT_EQ(m_Shaders.Create(&source), 1);
        static const GfxVertexElement kElements[] = {
            {0, 0, kDeclFloat3, 0, kUsagePosition, 0}, {0, 12, kDeclColor, 0, kUsageColor, 0}, kGfxDeclEnd};
        ASSERT_EQ(g_pD3DDevice->CreateVertexDeclaration(kElements, &m_Declaration), kGfxOk);
        ASSERT_EQ(g_pD3DDevice->CreateTexture(8, 8, 1, 0, kFmtA8R8G8B8, kPoolManaged, &m_Texture), kGfxOk);
        m_Camera.View = MatrixTranslation(0.0f, -5.0f, 40.0f);
        m_Camera.Projection = MatrixPerspectiveFovLH(0.62831855f, 16.0f / 9.0f, 1.0f, 900.0f);
        m_SavedDate = GameDate;
    }
    void TearDown() override
    {
        GameDate = m_SavedDate;
        m_Lights.reset();
        GfxSafeRelease(m_Texture);
        GfxSafeRelease(m_Declaration);
        m_Shaders.Release();
        SetShaderDevice(nullptr);
    }

    // A system with its buffers, two static lights (steady; blinking phase 1)
    // and one crane light.
    CParticleSystem2& Filled()
    {
        m_Lights = std::make_unique<CParticleSystem2>();
        EXPECT_TRUE(m_Lights->CreateBuffers());
        EXPECT_TRUE(m_Lights->AddStaticLight({1, 2, 3, 1, 0, 0}));
        EXPECT_TRUE(m_Lights->AddStaticLight({4, 5, 6, 1, 1, 1}));
        EXPECT_EQ(m_Lights->AddLight(7, 8, 9, 1), 0);
        return *m_Lights;
    }

    GLRenderHarness m_Harness;
    CParticleShader m_Shaders;
    GfxVertexDeclaration* m_Declaration = nullptr;
    GfxTexture* m_Texture = nullptr;
    CCamera m_Camera;
    GameDateRecord m_SavedDate{};
    std::unique_ptr<CParticleSystem2> m_Lights;
};

TEST_F(LightPointDeviceTest, CreateBuffersMakesTheRingAndEmptiesBothLists)
{
    CParticleSystem2 lights;
    lights.AddStaticLight({1, 2, 3, 1, 0, 0});
    lights.AddLight(1, 2, 3, 1);
    ASSERT_TRUE(lights.CreateBuffers());
    EXPECT_EQ(lights.StaticCount, 0u);
    EXPECT_EQ(lights.FrameCount, 0u);
    EXPECT_EQ(lights.RingIndex(), 0u);
    EXPECT_EQ(lights.CurrentBuffer(), lights.RingBuffer(0));
    for (uint32_t i = 0; i < CParticleSystem2::kRingSize; ++i) {
        const GfxVertexBuffer* b = lights.RingBuffer(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->GetLength(), 65552u);
        EXPECT_EQ(b->GetUsage(), kUsageDynamic | kUsageWriteOnly);
        EXPECT_EQ(b->GetPool(), kPoolDefault);
    }
    EXPECT_EQ(lights.ReleaseBuffers(), 0);
    for (uint32_t i = 0; i < CParticleSystem2::kRingSize; ++i)
        EXPECT_EQ(lights.RingBuffer(i), nullptr);
    EXPECT_EQ(lights.CurrentBuffer(), nullptr);
}

TEST_F(LightPointDeviceTest, UpdateWritesStaticThenFrameLightsIntoTheNextRingBuffer)
{
    CParticleSystem2& lights = Filled();
    GameDate.Minute = 30;
    EXPECT_EQ(lights.Update(0.5f), 0);
    EXPECT_EQ(lights.RingIndex(), 1u);
    const GfxVertexBuffer* b = lights.CurrentBuffer();
    ASSERT_EQ(b, lights.RingBuffer(1));
    EXPECT_EQ(b->LastLockFlags(), static_cast<uint32_t>(kLockNoOverwrite));
    ASSERT_EQ(lights.VertexCount(), 3u);
    const RecordedVertex expected[] = {
        {1, 2, 3, 0xFFFF0000u},               // steady
        {4, 5, 6, 153u << 24 | 0x00FF0000u},  // phase 1 at minute 30: q = 42, folded to 18
        {7, 8, 9, 0xFFFF0000u},               // crane light, phase 0 at minute 30
    };
    for (uint32_t i = 0; i < 3; ++i) {
        const RecordedVertex v = VertexAt(b, i);
        EXPECT_EQ(v.X, expected[i].X) << i;
        EXPECT_EQ(v.Y, expected[i].Y) << i;
        EXPECT_EQ(v.Z, expected[i].Z) << i;
        EXPECT_EQ(v.Colour, expected[i].Colour) << i;
    }

    // The ring turns round after ten updates.
    for (int i = 0; i < 9; ++i)
        lights.UpdateAtMinute(0);
    EXPECT_EQ(lights.RingIndex(), 0u);
    EXPECT_EQ(lights.CurrentBuffer(), lights.RingBuffer(0));
    EXPECT_EQ(VertexAt(lights.CurrentBuffer(), 2).Colour, 0x00FF0000u);
}

// A device reset makes the ring anew; the map's lights (added once, at its
// load) and the points of the latest update are still there, so the frame
// drawn after the reset shows the same lights as the one before it.
TEST_F(LightPointDeviceTest, AResetKeepsTheListsAndThePointsOfTheLatestUpdate)
{
    CParticleSystem2& lights = Filled();
    GameDate.Minute = 30;
    lights.Update(0.5f);
    lights.Update(0.5f);
    const uint32_t ring = lights.RingIndex();
    ASSERT_EQ(lights.VertexCount(), 3u);
    std::vector<RecordedVertex> before;
    for (uint32_t i = 0; i < 3; ++i)
        before.push_back(VertexAt(lights.CurrentBuffer(), i));

    lights.OnLostDevice();
    EXPECT_EQ(lights.CurrentBuffer(), nullptr);
    lights.OnResetDevice();

    EXPECT_EQ(lights.StaticCount, 2u);
    EXPECT_EQ(lights.FrameCount, 1u);
    EXPECT_EQ(lights.RingIndex(), ring);
    ASSERT_NE(lights.CurrentBuffer(), nullptr);
    EXPECT_EQ(lights.CurrentBuffer(), lights.RingBuffer(ring));
    ASSERT_EQ(lights.VertexCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        const RecordedVertex v = VertexAt(lights.CurrentBuffer(), i);
        EXPECT_EQ(std::memcmp(&v, &before[i], sizeof v), 0) << i;
    }
    for (uint32_t i = 0; i < CParticleSystem2::kRingSize; ++i)
        EXPECT_NE(lights.RingBuffer(i), nullptr) << i;
    // The updates after it go on from the same lists.
    lights.Update(0.5f);
    EXPECT_EQ(lights.VertexCount(), 3u);
    EXPECT_EQ(lights.RingIndex(), (ring + 1) % CParticleSystem2::kRingSize);
}

// The structures fade out over the last 80 units before a far plane of 900
// (the last 80 / 900 of any far): their lights go with them.
TEST(LightPointFarFade, LightsFadeWithTheirStructures)
{
    CCamera camera;
    camera.Position = {100.0f, 50.0f, -200.0f, 1.0f};
    camera.Far = 900.0f;
    const LightFarFade fade = CParticleSystem2::FarFadeOf(camera);
    EXPECT_FLOAT_EQ(fade.Start, 820.0f);
    EXPECT_FLOAT_EQ(fade.Length, 80.0f);
    const struct {
        float Distance;
        float Factor;
    } cases[] = {{0.0f, 1.0f},   {500.0f, 1.0f}, {820.0f, 1.0f}, {840.0f, 0.75f},
                 {860.0f, 0.5f}, {900.0f, 0.0f}, {1500.0f, 0.0f}};
    for (const auto& c : cases) {
        // Along a slanting line from the eye: the distance counts in 3D.
        const LightPoint p{100.0f + 0.6f * c.Distance, 50.0f + 0.8f * c.Distance, -200.0f, 1.0f, 0, 0};
        EXPECT_NEAR(CParticleSystem2::FarFadeFactor(fade, p), c.Factor, 1e-4f) << c.Distance;
    }
    camera.Far = 1500.0f;
    EXPECT_NEAR(CParticleSystem2::FarFadeOf(camera).Start, 1366.6667f, 1e-3f);
    // A light at no number of units is not drawn.
    const LightPoint lost{std::nanf(""), 0.0f, 0.0f, 1.0f, 0, 0};
    EXPECT_EQ(CParticleSystem2::FarFadeFactor(fade, lost), 0.0f);
}

TEST_F(LightPointDeviceTest, UpdateLeavesOutTheLightsOfFadedStructures)
{
    m_Lights = std::make_unique<CParticleSystem2>();
    CParticleSystem2& lights = *m_Lights;
    ASSERT_TRUE(lights.CreateBuffers());
    CCamera camera;
    camera.Position = {0.0f, 100.0f, 0.0f, 1.0f};
    camera.Far = 900.0f;
    // Steady tower lights 300, 860 and 950 units out, a blinking one in the
    // fade; a crane light beyond the far fade.
    ASSERT_TRUE(lights.AddStaticLight({300.0f, 100.0f, 0.0f, 1, 0, 0}));
    ASSERT_TRUE(lights.AddStaticLight({0.0f, 100.0f, 860.0f, 1, 0, 0}));
    ASSERT_TRUE(lights.AddStaticLight({-950.0f, 100.0f, 0.0f, 1, 0, 0}));
    ASSERT_TRUE(lights.AddStaticLight({0.0f, 100.0f, -840.0f, 1, 0, 1}));
    ASSERT_EQ(lights.AddLight(0.0f, 100.0f, 901.0f, 1.0f), 0);
    GameDate.Minute = 30;
    lights.Update(0.1f, &camera);
    ASSERT_EQ(lights.VertexCount(), 3u);
    const GfxVertexBuffer* b = lights.CurrentBuffer();
    EXPECT_EQ(VertexAt(b, 0).X, 300.0f);
    EXPECT_EQ(VertexAt(b, 0).Colour, 0xFFFF0000u);
    EXPECT_EQ(VertexAt(b, 1).Z, 860.0f);
    EXPECT_EQ(VertexAt(b, 1).Colour, 127u << 24 | 0x00FF0000u); // half faded
    EXPECT_EQ(VertexAt(b, 2).Z, -840.0f);
    EXPECT_EQ(VertexAt(b, 2).Colour, 191u << 24 | 0x00FF0000u); // full blink, three quarters
    // Without a camera nothing fades (the light lists as they are).
    lights.Update(0.1f);
    EXPECT_EQ(lights.VertexCount(), 5u);
}

TEST_F(LightPointDeviceTest, UpdateStopsAtTheBufferAndReadsNoFurtherThanTheLists)
{
    CParticleSystem2 lights;
    ASSERT_TRUE(lights.CreateBuffers());
    for (uint32_t i = 0; i < CParticleSystem2::kStaticCapacity; ++i)
        lights.StaticLights[i] = {static_cast<float>(i), 0, 0, 1, 0, 0};
    for (uint32_t i = 0; i < CParticleSystem2::kFrameCapacity; ++i)
        lights.FrameLights[i] = {static_cast<float>(i), 1, 0, 1, 0, 1};
    lights.StaticCount = CParticleSystem2::kStaticCapacity;
    lights.FrameCount = CParticleSystem2::kFrameCapacity;
    lights.UpdateAtMinute(30);
    EXPECT_EQ(lights.VertexCount(), 4096u);
    EXPECT_EQ(VertexAt(lights.CurrentBuffer(), 4095).X, 1023.0f);
    EXPECT_EQ(VertexAt(lights.CurrentBuffer(), 4095).Y, 1.0f);

    // Counts written past the lists are held to their capacities.
    lights.StaticCount = 100000;
    lights.FrameCount = 5000;
    lights.UpdateAtMinute(30);
    EXPECT_EQ(lights.VertexCount(), 4096u);
}

TEST_F(LightPointDeviceTest, MissingBuffersOrALostDeviceWriteAndDrawNothing)
{
    CParticleSystem2& lights = Filled();
    lights.UpdateAtMinute(30);
    ASSERT_EQ(lights.VertexCount(), 3u);

    // A lost device: the buffer moves on, nothing is written, the count stays.
    g_pD3DDevice->LoseDevice();
    lights.UpdateAtMinute(30);
    EXPECT_EQ(lights.RingIndex(), 2u);
    EXPECT_EQ(lights.VertexCount(), 3u);

    // The device-object walk of a reset releases the ring: nothing to draw.
    lights.OnLostDevice();
    EXPECT_EQ(lights.CurrentBuffer(), nullptr);
    EXPECT_EQ(lights.VertexCount(), 0u);
    g_pD3DDevice->ClearCallLog();
    lights.Draw(m_Camera, m_Texture, &m_Shaders, m_Declaration, 0.0f);
    lights.UpdateAtMinute(30);
    lights.Draw(m_Camera, m_Texture, &m_Shaders, m_Declaration, 0.0f);
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());

    // Without a device no buffer is made, and an update finds none.
    CParticleSystem2 orphan;
    GfxDevice* device = g_pD3DDevice;
    g_pD3DDevice = nullptr;
    EXPECT_FALSE(orphan.CreateBuffers());
    g_pD3DDevice = device;
    orphan.AddLight(1, 2, 3, 1);
    orphan.UpdateAtMinute(0);
    EXPECT_EQ(orphan.CurrentBuffer(), nullptr);
    EXPECT_EQ(orphan.VertexCount(), 0u);
}

TEST_F(LightPointDeviceTest, DrawSetsThePointSpritePassAndRestoresTheStates)
{
    CParticleSystem2& lights = Filled();
    lights.UpdateAtMinute(45);
    GfxDevice* d = g_pD3DDevice;
    uint32_t pointSizeMax = 0;
    d->GetRenderState(kRsPointSizeMax, &pointSizeMax);
    d->ClearCallLog();
    lights.Draw(m_Camera, m_Texture, &m_Shaders, m_Declaration, 255.0f);

    const auto& draws = d->DrawRecords();
    ASSERT_EQ(draws.size(), 1u);
    const GfxDrawRecord& r = draws[0];
    EXPECT_EQ(r.Call.Kind, GfxCallKind::DrawPrimitive);
    EXPECT_EQ(r.Call.A, static_cast<uint32_t>(kPrimPointList));
    EXPECT_EQ(r.Call.B, 0u); // from vertex 0
    EXPECT_EQ(r.Call.C, 3u); // three points
    const GfxState& s = r.State;
    EXPECT_EQ(s.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(s.RenderStates[kRsZWriteEnable], 0u);
    EXPECT_EQ(s.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
    EXPECT_EQ(s.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendOne));
    EXPECT_EQ(s.RenderStates[kRsAlphaTestEnable], 0u);
    EXPECT_EQ(s.RenderStates[kRsPointSpriteEnable], 1u);
    EXPECT_EQ(s.SamplerStates[0][kSampMinFilter], static_cast<uint32_t>(kFilterLinear));
    EXPECT_EQ(s.SamplerStates[0][kSampMagFilter], static_cast<uint32_t>(kFilterLinear));
    EXPECT_EQ(s.SamplerStates[0][kSampMipFilter], static_cast<uint32_t>(kFilterLinear));
    EXPECT_EQ(s.SamplerStates[0][kSampAddressU], static_cast<uint32_t>(kAddressClamp));
    EXPECT_EQ(s.SamplerStates[0][kSampAddressV], static_cast<uint32_t>(kAddressClamp));
    EXPECT_EQ(s.Textures[0], m_Texture);
    EXPECT_EQ(s.Streams[0].Buffer, lights.CurrentBuffer());
    EXPECT_EQ(s.Streams[0].Offset, 0u);
    EXPECT_EQ(s.Streams[0].Stride, 16u);
    EXPECT_EQ(s.Declaration, m_Declaration);
    EXPECT_NE(s.VertexShader, nullptr);
    EXPECT_EQ(s.PixelShader, nullptr);
    const Matrix4 vp = MatrixTranspose(MatrixMultiply(m_Camera.View, m_Camera.Projection));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_FLOAT_EQ(s.VertexConstants[row][col], vp.m[row][col]) << row << "," << col;
    // llvmpipe's limit of 255 pixels holds the largest point.
    EXPECT_FLOAT_EQ(s.VertexConstants[5][0], 255.0f);

    const GfxState& after = d->State();
    EXPECT_EQ(after.RenderStates[kRsPointSpriteEnable], 0u);
    EXPECT_EQ(after.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
    EXPECT_EQ(after.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    EXPECT_EQ(after.RenderStates[kRsAlphaTestEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZWriteEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsPointSizeMax], pointSizeMax);
    EXPECT_EQ(after.Textures[0], nullptr);
    EXPECT_EQ(after.VertexShader, nullptr);
    EXPECT_EQ(after.PixelShader, nullptr);
}

TEST_F(LightPointDeviceTest, DrawAsksTheDeviceForItsLimitAndSkipsWhatItCannotDraw)
{
    CParticleSystem2& lights = Filled();
    lights.UpdateAtMinute(0);
    GfxDevice* d = g_pD3DDevice;
    d->ClearCallLog();
    // The recording adapter's caps give 64 pixels.
    lights.Draw(m_Camera, m_Texture, &m_Shaders, m_Declaration, 0.0f);
    ASSERT_EQ(d->DrawRecords().size(), 1u);
    EXPECT_FLOAT_EQ(d->DrawRecords()[0].State.VertexConstants[5][0], 64.0f);

    // No declaration or no programs: no draw and no state touched.
    d->ClearCallLog();
    lights.Draw(m_Camera, m_Texture, &m_Shaders, nullptr, 0.0f);
    lights.Draw(m_Camera, m_Texture, nullptr, m_Declaration, 0.0f);
    CParticleShader empty;
    lights.Draw(m_Camera, m_Texture, &empty, m_Declaration, 0.0f);
    EXPECT_TRUE(d->CallLog().empty());

    // An empty frame draws nothing.
    lights.StaticCount = 0;
    lights.FrameCount = 0;
    lights.UpdateAtMinute(0);
    EXPECT_EQ(lights.VertexCount(), 0u);
    lights.Draw(m_Camera, m_Texture, &m_Shaders, m_Declaration, 0.0f);
    EXPECT_TRUE(d->DrawRecords().empty());
}

TEST_F(LightPointDeviceTest, TheDeviceObjectWalksRebuildTheRingAndDestructionUnlinks)
{
    {
        CParticleSystem2 lights;
        lights.Register();
        ASSERT_TRUE(lights.CreateBuffers());
        lights.AddStaticLight({1, 2, 3, 1, 0, 0});
        lights.UpdateAtMinute(0);
        DeviceObjectsOnLostDevice();
        EXPECT_EQ(lights.RingBuffer(0), nullptr);
        DeviceObjectsOnResetDevice();
        EXPECT_NE(lights.RingBuffer(9), nullptr);
        // The static lights outlive the reset.
        EXPECT_EQ(lights.StaticCount, 1u);
        EXPECT_EQ(lights.VertexCount(), 1u);
        lights.UpdateAtMinute(0);
        EXPECT_EQ(lights.VertexCount(), 1u);
    }
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        EXPECT_STRNE(o->GetClassName(), "CParticleSystem2");
}

} // namespace
