/*
 * Steps the weather particles and the light points through a GLib on a call-recording device, then
 * checks what reached the vertex buffers and the draw calls. A weather update puts points first
 * and streaks behind them in the current ring buffer; a draw issues a point list and a line list
 * from that buffer and puts the default states back. The light points live in one process-wide
 * object that outlasts the library, so their test clears it before and after use. Call logging is
 * switched on and the log emptied before a checked draw, because the checks index the draw records
 * from zero.
 */
#include "math/Camera.h"
#include "math/MapView.h"
#include "platform/GfxDevice.h"
#include "render/LightPointSystem.h"
#include "render/ParticleSystem.h"

#include "GLibFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using GLibParticlesTest = GLibFixture;

// Follows the m_pNext links from the list head and compares addresses, so the object itself is not
// read. An empty list gives false.
bool InDeviceObjectList(const CDirect3DDeviceObject* object)
{
    for (const CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        if (o == object)
            return true;
    return false;
}

// Fountain sparks rising over the site, then rain around them: both points
// and streaks in the latest buffer.
void FillSparksAndRain(GLib* glib, ParticleWeatherState* weather)
{
    weather->Kind = ParticleWeatherState::kFine;
    weather->FountainOn = 1;
    weather->SiteX = 1000.0f;
    weather->SiteZ = -1000.0f;
    weather->SiteHeight = 40.0f;
    ParticleFrameInput input;
    input.Eye = {1000.0f, 120.0f, -1100.0f};
    // The input holds a pointer to the weather, so the switch to rain below reaches the next two
    // updates without filling the input again.
    input.Weather = weather;
    glib->UpdateWeatherParticles(0.1f, input);
    weather->Kind = ParticleWeatherState::kRain;
    glib->UpdateWeatherParticles(0.1f, input);
    glib->UpdateWeatherParticles(0.1f, input);
}

TEST(WeatherPointSizeTest, GrowsOnlyAboveTheReferenceWidth)
{
    // Up to 1280 the size stays at 150, although 1280 / 1024 x 150 would be 187.5. The wider cases
    // do scale from 1024: 1920 / 1024 x 150 = 281.25 and 2560 / 1024 x 150 = 375.
    struct Case {
        uint32_t Width;
        float Expected;
    } cases[] = {{800, 150.0f}, {1024, 150.0f}, {1280, 150.0f}, {1920, 281.25f}, {2560, 375.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GLib::WeatherMaxPointSize(c.Width), c.Expected) << c.Width;
}

TEST_F(GLibParticlesTest, InitMakesBothSystemsWithTheirRingsAndReleaseUnlinksThem)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    CParticleSystem* weather = glib->GetWeatherParticles();
    ASSERT_NE(weather, nullptr);
    // The library hands out the address of the process-wide object, not one of its own, which is
    // why release has to unlink it.
    EXPECT_EQ(glib->GetLightPoints(), &GetLightPointSystem());
    EXPECT_TRUE(InDeviceObjectList(weather));
    EXPECT_TRUE(InDeviceObjectList(&GetLightPointSystem()));
    EXPECT_NE(glib->GetPointDeclaration(), nullptr);
    for (uint32_t i = 0; i < CParticleSystem::kRingSize; ++i) {
        GfxVertexBuffer* buffer = weather->GetRingBuffer(i);
        ASSERT_NE(buffer, nullptr);
        // At the 16-byte stride used for drawing, 192016 bytes hold 12001 vertices.
        EXPECT_EQ(buffer->GetLength(), 192016u);
        EXPECT_EQ(buffer->GetUsage(), static_cast<uint32_t>(kUsageDynamic | kUsageWriteOnly));
    }
    EXPECT_EQ(weather->GetCurrentBuffer(), weather->GetRingBuffer(0));
    // A second library enters the long-lived light points again without
    // bringing the old list along.
    DeleteGLib();
    EXPECT_FALSE(InDeviceObjectList(&GetLightPointSystem()));
    // Leaving the list is not enough: a link kept from the old list would chain the next library's
    // list to objects of the deleted one.
    EXPECT_EQ(GetLightPointSystem().m_pNext, nullptr);
    ASSERT_NE(MakeInitialised(), nullptr);
    EXPECT_TRUE(InDeviceObjectList(&GetLightPointSystem()));
}

TEST_F(GLibParticlesTest, DrawsPointsThenStreaksFromThePointCountAndRestoresStates)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    // Far above 150, so the device limit plays no part in the point size checked below.
    Hw.Adapters[0].Caps.MaxPointSize = 8192.0f;
    ParticleWeatherState weather;
    FillSparksAndRain(glib, &weather);
    CParticleSystem* system = glib->GetWeatherParticles();
    const uint32_t points = system->GetPointVertexCount();
    const uint32_t lines = system->GetLineVertexCount();
    // Both kinds must be present, or the two draws and the start vertex of the second would prove
    // nothing.
    ASSERT_GT(points, 0u);
    ASSERT_GT(lines, 0u);
    // The ring starts at buffer 0 and moves on one buffer with each of the three updates in
    // FillSparksAndRain.
    EXPECT_EQ(system->GetRingIndex(), 3u);
    // A no-overwrite lock keeps what the buffer already holds. A discarding lock at this point
    // would give up the points that lie in front of the streaks.
    EXPECT_EQ(system->GetCurrentBuffer()->LastLockFlags(), static_cast<uint32_t>(kLockNoOverwrite));

    GfxDevice* d = g_pD3DDevice;
    d->SetCallLogging(true);
    // Drops the calls made during start-up and the updates, so that record 0 is the first draw of
    // the weather pass.
    d->ClearCallLog();
    CCamera camera;
    glib->DrawWeatherParticles(camera);
    const std::vector<GfxDrawRecord>& draws = d->DrawRecords();
    ASSERT_EQ(draws.size(), 2u);
    // Refers into the device's own record list, so nothing may draw or clear the log while it is
    // in use.
    const GfxDrawRecord& pointDraw = draws[0];
    // A, B and C are the primitive type, the start vertex and the primitive count. A point list
    // has one primitive per vertex, so C equals the vertex count.
    EXPECT_EQ(pointDraw.Call.A, static_cast<uint32_t>(kPrimPointList));
    EXPECT_EQ(pointDraw.Call.B, 0u);
    EXPECT_EQ(pointDraw.Call.C, points);
    EXPECT_EQ(pointDraw.State.RenderStates[kRsPointSpriteEnable], 1u);
    // With a destination factor of one the picture behind is kept in full and the particle is
    // added to it. Depth writes are off so that particles do not hide one another.
    EXPECT_EQ(pointDraw.State.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendOne));
    EXPECT_EQ(pointDraw.State.RenderStates[kRsZWriteEnable], 0u);
    EXPECT_EQ(pointDraw.State.RenderStates[kRsAlphaTestEnable], 0u);
    EXPECT_EQ(pointDraw.State.Streams[0].Buffer, system->GetCurrentBuffer());
    EXPECT_EQ(pointDraw.State.Streams[0].Stride, 16u);
    EXPECT_EQ(pointDraw.State.Declaration, glib->GetPointDeclaration());
    EXPECT_NE(pointDraw.State.VertexShader, nullptr);
    EXPECT_EQ(pointDraw.State.PixelShader, nullptr);
    // 1024 pixels wide: the largest point is 150 in x and y.
    EXPECT_FLOAT_EQ(pointDraw.State.VertexConstants[5][0], 150.0f);
    EXPECT_FLOAT_EQ(pointDraw.State.VertexConstants[5][1], 150.0f);

    const GfxDrawRecord& lineDraw = draws[1];
    EXPECT_EQ(lineDraw.Call.A, static_cast<uint32_t>(kPrimLineList));
    // The streaks share the buffer with the points and begin right after them.
    EXPECT_EQ(lineDraw.Call.B, points);
    // Each line takes two vertices, so 600 streak vertices would be 300 primitives.
    EXPECT_EQ(lineDraw.Call.C, lines / 2);
    EXPECT_EQ(lineDraw.State.RenderStates[kRsPointSpriteEnable], 0u);
    EXPECT_NE(lineDraw.State.PixelShader, nullptr);
    EXPECT_NE(lineDraw.State.VertexShader, pointDraw.State.VertexShader);

    // The pass must leave no shader or texture bound and must undo its blend, alpha test and depth
    // settings, since later passes count on the defaults.
    const GfxState& after = d->State();
    EXPECT_EQ(after.VertexShader, nullptr);
    EXPECT_EQ(after.PixelShader, nullptr);
    EXPECT_EQ(after.Textures[0], nullptr);
    EXPECT_EQ(after.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    EXPECT_EQ(after.RenderStates[kRsAlphaTestEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZWriteEnable], 1u);
    d->SetCallLogging(false);
}

TEST_F(GLibParticlesTest, LargestPointIsClampedToTheDeviceLimit)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    ParticleWeatherState weather;
    FillSparksAndRain(glib, &weather);
    GfxDevice* d = g_pD3DDevice;
    d->SetCallLogging(true);
    for (float limit : {64.0f, 100.0f, 149.0f, 150.0f, 8192.0f}) {
        // Changed after start-up and between draws, so this holds only if each draw reads the
        // limit anew. A limit of 64 gives 64, 149 gives 149, and 8192 gives 150.
        Hw.Adapters[0].Caps.MaxPointSize = limit;
        d->ClearCallLog();
        glib->DrawWeatherParticles(CCamera());
        ASSERT_FALSE(d->DrawRecords().empty());
        EXPECT_FLOAT_EQ(d->DrawRecords()[0].State.VertexConstants[5][0], std::min(limit, 150.0f)) << limit;
    }
    d->SetCallLogging(false);
}

TEST_F(GLibParticlesTest, MissingBuffersOrSystemDrawNothing)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    ParticleWeatherState weather;
    CParticleSystem* system = glib->GetWeatherParticles();
    // The update has to cope with a ring without buffers: it moves the particles but writes no
    // vertices.
    system->ReleaseBuffers();
    FillSparksAndRain(glib, &weather);
    EXPECT_EQ(system->GetCurrentBuffer(), nullptr);
    EXPECT_EQ(system->GetPointVertexCount(), 0u);
    EXPECT_EQ(system->GetLineVertexCount(), 0u);
    EXPECT_GT(system->LiveCount, 0u); // the particles still move
    GfxDevice* d = g_pD3DDevice;
    d->SetCallLogging(true);
    d->ClearCallLog();
    glib->DrawWeatherParticles(CCamera());
    EXPECT_TRUE(d->DrawRecords().empty());

    // A lost device skips the whole update.
    system->CreateBuffers();
    // Taken before the device is lost, to compare with the state after the skipped update.
    const uint32_t live = system->LiveCount;
    const float clock = system->Clock;
    d->LoseDevice();
    ParticleFrameInput input;
    input.Weather = &weather;
    glib->UpdateWeatherParticles(0.1f, input);
    EXPECT_EQ(system->LiveCount, live);
    EXPECT_EQ(system->GetPointVertexCount(), 0u);
    // The clock is the exception to the skip: it still moves on by the 0.1 step.
    EXPECT_FLOAT_EQ(system->Clock, clock + 0.1f);
    d->SetCallLogging(false);

    // A library without its systems steps and draws nothing.
    GLib* bare = MakeGLib();
    // This library was constructed but not initialised, so it has no weather system and each call
    // must return early.
    bare->UpdateWeatherParticles(0.1f);
    bare->UpdateLightPoints(0.1f);
    bare->DrawWeatherParticles(CCamera());
    bare->DrawLightPoints(CCamera());
    EXPECT_EQ(bare->GetWeatherParticles(), nullptr);
}

// The frame's light update: a warning light is drawn only while the tower it
// stands on is, so the lights past the scene camera's far fade are left out.
TEST_F(GLibParticlesTest, LightUpdateLeavesOutLightsBeyondTheSceneCamerasFarFade)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    CParticleSystem2& lights = GetLightPointSystem();
    // Lights left by an earlier user of the shared object would upset the vertex count below.
    lights.ClearStaticLights();
    lights.ClearFrameLights();
    CCamera camera;
    camera.Position = {1000.0f, 200.0f, -1000.0f, 1.0f};
    camera.Far = 900.0f;
    // The scene camera is a global pointer and is set to a local here, so the old one goes back
    // right after the update.
    CCamera* previous = GetSceneCamera();
    SetSceneCamera(&camera);
    // Each light differs from the camera along one axis, so its distance is a plain difference.
    // The fade covers the last 80 units before 900, that is from 820, which leaves this light at
    // full strength.
    ASSERT_TRUE(lights.AddStaticLight({1000.0f, 200.0f, -1500.0f, 1, 0, 0})); // 500 out: whole
    ASSERT_TRUE(lights.AddStaticLight({1000.0f, 200.0f, -1890.0f, 1, 0, 0})); // 890 out: nearly gone
    ASSERT_TRUE(lights.AddStaticLight({1950.0f, 200.0f, -1000.0f, 1, 0, 0})); // 950 out: gone
    glib->UpdateLightPoints(0.1f);
    SetSceneCamera(previous);
    ASSERT_EQ(lights.VertexCount(), 2u);
    uint32_t colours[2] = {};
    // The colour follows the three position floats, hence offset 12 within the vertex. Lights keep
    // the order in which they were added.
    for (uint32_t i = 0; i < 2; ++i)
        std::memcpy(&colours[i], lights.CurrentBuffer()->GetData() + i * CParticleSystem2::kVertexStride + 12, 4);
    EXPECT_EQ(colours[0] >> 24, 255u);
    // 255 / 8 is 31.875, and the fraction is cut off rather than rounded.
    EXPECT_EQ(colours[1] >> 24, 31u); // 10 of the fade's 80 units left: 255 x 1/8
    lights.ClearStaticLights();
}

} // namespace
