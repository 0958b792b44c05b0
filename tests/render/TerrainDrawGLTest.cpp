// The terrain and the water of the generated benchmark map drawn on OpenGL
// by the frame's passes, full path and simple path, from five camera poses:
// the title camera's view of the city area, the river's bridge reach with
// the mountains behind it, the coast, and the city close and low. Screenshots go to
// <build>/screenshots.
#include "Common/CDirectGraphics.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "math/Camera.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"
#include "world/MapData.h"
#include "world/TerrainServices.h"

#include "render/GLibGLSession.h"
#include "render/MapDraw.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr uint32_t kTerrainShotWidth = 1024;
constexpr uint32_t kTerrainShotHeight = 768;
constexpr uint32_t kTerrainShotClear = 0xFFFF00FFu; // nothing drawn stays magenta

struct TerrainPose {
    const char* Name;
    float TargetX, TargetZ, Yaw, Pitch, Distance;
};
constexpr TerrainPose kTerrainPoses[] = {
    {"city", 2468.0f, -2650.0f, 0.5f, 0.55f, 420.0f},
    {"river", 2500.0f, -1960.0f, 3.14159f, 0.35f, 520.0f},
    {"coast", 4150.0f, -2900.0f, -1.2f, 0.45f, 520.0f},
    // Close over the city and low between its blocks, as the benchmark's
    // flight passes.
    {"close", 2920.0f, -3540.0f, 1.57f, 0.5f, 250.0f},
    {"low", 2920.0f, -3540.0f, 0.8f, 0.2f, 90.0f},
};

class TerrainDrawGLTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(kTerrainShotWidth, kTerrainShotHeight, true));

        // The benchmark map, read through its section 9.
        namespace fs = std::filesystem;
        fs::create_directories("Data/mapdata");
        fs::copy_file(fs::path(DOVRIN_RUN_DIR) / "Data/mapdata/DVExtra01.dqx", "Data/mapdata/DVExtra01.dqx");
        g_pMapData = new CMapData();
        g_pMapData->Register();
        LoadTerrainTextures(*g_pMapData);
        InitSaveSystem();
        InstallTerrainServices();
        g_CurrentSlot = kBenchmarkSlot;
        ASSERT_TRUE(LoadSlotFile(kExtraSlotKind));
    }
    void TearDown() override
    {
        RemoveTerrainServices();
        ReleaseSaveSystem();
        ResetSectionHandlers();
        delete g_pMapData;
        g_pMapData = nullptr;
        m_Session.Stop();
    }

    // One frame of the pose: the walk, the geometry, the scene passes.
    void DrawPose(const TerrainPose& pose, bool simple)
    {
        CCamera camera;
        camera.SetProjection(static_cast<float>(kTerrainShotWidth) / static_cast<float>(kTerrainShotHeight), 3.0f, 900.0f);
        camera.Target = {pose.TargetX, 40.0f, pose.TargetZ, 0.0f};
        camera.Yaw = pose.Yaw;
        camera.Pitch = pose.Pitch;
        camera.Distance = pose.Distance;
        camera.Update();
        CollectVisibleTerrain(g_pMapData, camera.Frustum, m_Tiles, camera.FieldOfView, camera.Pitch);
        ASSERT_GT(m_Tiles.Count, 0u);
        g_pMapData->RebuildGeometry(m_Tiles);
        ASSERT_GT(g_pMapData->TriangleCount, 0u);

        Renderer& renderer = g_pGLib->GetRenderer();
        renderer.Simple = simple ? 1 : 0;
        renderer.SetViewMatrix(camera.View);
        g_pGLib->UpdateSunLight(camera);
        GfxDevice* d = g_pD3DDevice;
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kTerrainShotClear, 1.0f, 0);
        d->SetRenderState(kRsZEnable, 1);
        d->SetRenderState(kRsZWriteEnable, 1);
        g_pGLib->RenderScene(camera, &m_Tiles);
        d->EndScene();

        uint32_t w = 0, h = 0;
        ASSERT_TRUE(d->ReadBackBuffer(&m_Pixels, &w, &h));
        m_Stride = w;
        const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const std::string file = std::string("terrain-") + pose.Name + (simple ? "-simple" : "-full") + "-" +
                                 (driver ? driver : "default") + ".png";
        EXPECT_TRUE(d->SaveScreenshot((shots / file).string()));
    }

    // Shares of the lower half's pixels: not drawn, water-blue, ground.
    struct Shares {
        double Undrawn = 0, Water = 0, Ground = 0;
    };
    Shares LowerHalf() const
    {
        Shares s;
        double n = 0;
        for (uint32_t y = kTerrainShotHeight / 2; y < kTerrainShotHeight; y += 2)
            for (uint32_t x = 0; x < kTerrainShotWidth; x += 2) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Stride + x) * 4];
                const int b = p[0], g = p[1], r = p[2];
                n += 1;
                if (r == 255 && g == 0 && b == 255)
                    s.Undrawn += 1;
                else if (b > r + 25 && b >= g)
                    s.Water += 1;
                else
                    s.Ground += 1;
            }
        s.Undrawn /= n;
        s.Water /= n;
        s.Ground /= n;
        return s;
    }

    TerrainTileList m_Tiles;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_Stride = 0;

private:
    GLibGLSession m_Session;
};

TEST_F(TerrainDrawGLTest, LandscapeShowsGroundAndWaterOnBothPaths)
{
    for (bool simple : {false, true}) {
        for (const TerrainPose& pose : kTerrainPoses) {
            SCOPED_TRACE(std::string(pose.Name) + (simple ? " simple" : " full"));
            ASSERT_NO_FATAL_FAILURE(DrawPose(pose, simple));
            const Shares s = LowerHalf();
            // The ground covers the lower half of the picture.
            EXPECT_LT(s.Undrawn, 0.01);
            if (std::string(pose.Name) == "coast") {
                EXPECT_GT(s.Water, 0.2);
            } else {
                EXPECT_GT(s.Ground, 0.5);
            }
            if (std::string(pose.Name) == "river") {
                EXPECT_GT(s.Water, 0.005);
            }
        }
    }
}

} // namespace
