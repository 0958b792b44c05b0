#include "SceneFixture.h"

#include "Common/CDirectGraphics.h"
#include "Common/DeviceScene.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "ui/GameSetup.h"
#include "core/InputState.h"
#include "core/SlotPreviews.h"
#include "math/CameraControl.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "platform/GfxDevice.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "ui/UiMapViews.h"
#include "ui/UiTextures.h"
#include "world/StructMap.h"
#include "sim/EventObject.h"
#include "sim/GameClock.h"
#include "core/Weather.h"
#include "support/FakeDisplayAdapters.h"
#include "support/SampleRunFiles.h"
#include "support/ThumbnailLibrary.h"
#include "ui/TextureFontManager.h"
#include "ui/UiTextures.h"
#include "world/HeightMap.h"
#include "world/MapData.h"
#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kKeyLeft = 0x25;

// The left arrow held in an active application: the user camera turns.
class TurningInput final : public ICameraInput {
public:
    bool IsAppActive() const override { return true; }
    bool GetCursorInClient(int* x, int* y) const override
    {
        *x = 500;
        *y = 300;
        return true;
    }
    uint8_t GetHeldButtons() const override { return 0; }
    uint8_t GetPressedButtons() const override { return 0; }
    int16_t GetWheelDelta() const override { return 0; }
    bool IsKeyDown(int key) const override { return key == kKeyLeft; }
    uint32_t GetFrameDeltaMs() const override { return 100; }
};

class CabViewUi final : public ICameraUi {
public:
    bool HasImeFocus() const override { return false; }
    bool IsPointerOverMapView() const override { return true; }
    bool IsCameraInputBlocked() const override { return false; }
    bool IsWindowOpen(int) const override { return false; }
    int GetActiveWindow() const override { return 0; }
    int GetBuildLevel() const override { return 0; }
    StationFacilitiesSelection GetStationFacilitiesSelection() const override { return {}; }
    int GetViewRotation() const override { return 0; }
    bool CanUseCabView() const override { return CabView; }
    bool CabView = false;
};

class GameSceneTest : public SceneTest {
protected:
    void TearDown() override
    {
        SetCameraInput(nullptr);
        SetCameraUi(nullptr);
        SceneTest::TearDown();
    }
};

TEST_F(GameSceneTest, ConstructionSetsTheDefaultView)
{
    g_FarClip = 1500.0f;
    Scene = std::make_unique<CGameScene>(&Host);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateInitialLoad);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateInitialLoad);
    ASSERT_NE(g_pInputState, nullptr);
    ASSERT_NE(g_pCameraControl, nullptr);
    EXPECT_EQ(GetSceneCamera(), &Scene->GetCamera());

    const CCamera& camera = Scene->GetCamera();
    EXPECT_EQ(camera.Near, 3.0f);
    EXPECT_EQ(camera.Far, 1500.0f);
    EXPECT_EQ(camera.Aspect, GetCameraDisplay().GetAspect());
    EXPECT_EQ(camera.Yaw, 0.0f);
    EXPECT_EQ(camera.Pitch, 0.7853981852531433f);
    EXPECT_EQ(camera.Distance, 80.0f);
    EXPECT_EQ(camera.PlaneFrustum.Far, 1500.0f);
    EXPECT_EQ(camera.PlaneFrustum.ViewMatrix, &camera.View);
    EXPECT_EQ(Scene->GetFrameCounter().Frames, 0u);
}

TEST_F(GameSceneTest, BenchmarkWindowsSetTheFarPlaneTo900)
{
    g_FarClip = 1500.0f;
    Scene = std::make_unique<CGameScene>(&Host);
    for (const int window : {0, 9, 57, 59, 58}) {
        OpenOnly(window);
        Scene->ResetView();
        const bool benchmark = window == kTitleWindow || window == kAttractWindow || window == kRunWindow;
        EXPECT_EQ(Scene->GetCamera().Far, benchmark ? 900.0f : 1500.0f) << window;
        EXPECT_EQ(Scene->GetCamera().PlaneFrustum.Far, Scene->GetCamera().Far) << window;
        ASSERT_NE(g_pCameraControl, nullptr);
    }
}

// A game carries the camera of the scene: the controller's target with its
// height and the scene camera's distance, yaw and pitch, as long as the
// scene is there.
TEST_F(GameSceneTest, AGameTakesItsCameraFromTheScene)
{
    Scene = std::make_unique<CGameScene>(&Host);
    CCamera& camera = Scene->GetCamera();
    ASSERT_NE(g_pCameraControl, nullptr);
    g_pCameraControl->TargetHeight = 45.0f;
    g_pCameraControl->LookAt(camera, 1234.0f, 2345.0f);
    camera.Distance = 321.0f;
    camera.Yaw = 0.5f;
    camera.Pitch = 1.125f;

    PrepareSaveState();
    const GameStateBlocks& b = g_GameStateBlocks;
    EXPECT_EQ(b.SavedCameraTarget[0], 1234.0f);
    EXPECT_EQ(b.SavedCameraTarget[1], 2345.0f);
    EXPECT_EQ(b.SavedCameraTarget[2], 45.0f);
    EXPECT_EQ(b.SavedCameraView[0], 321.0f);
    EXPECT_EQ(b.SavedCameraView[1], 0.5f);
    EXPECT_EQ(b.SavedCameraView[2], 1.125f);

    // A view reset makes a new controller: its target is what is saved.
    Scene->ResetView();
    PrepareSaveState();
    EXPECT_EQ(b.SavedCameraTarget[0], g_pCameraControl->TargetX);
    EXPECT_EQ(b.SavedCameraTarget[2], g_pCameraControl->TargetHeight);
    EXPECT_EQ(b.SavedCameraView[0], Scene->GetCamera().Distance);

    // Without the scene nothing answers, and a save keeps what it holds.
    Scene.reset();
    EXPECT_EQ(g_GameHooks.GetCameraTarget, nullptr);
    EXPECT_EQ(g_GameHooks.GetSceneCameraView, nullptr);
}

// The first main-loop pass: the world, the previews and thumbnails (their
// device scene: GameSceneDeviceTest), one running pass at once, then
// (windowed) the main window.
TEST_F(GameSceneTest, FirstPassLoadsTheWorldAndRunsOneRunningPass)
{
    // The passes are counted by their one reading of the game clock; the
    // frozen clock steps no minutes, and the cab-view check is answered by a
    // fake.
    NotedPasses passes;
    const int32_t freeze = g_ClockFreeze;
    g_ClockFreeze = 1;
    CabViewUi cab;
    SetCameraUi(&cab);
    // The new-game defaults and the world load each load the interface's
    // pictures (from no package here): their look-ups are noted.
    struct NotedLookUps {
        NotedLookUps()
        {
            SetUiTextureLookup([](const char* fileName) -> GfxTexture* {
                g_FakeUi->Note(std::string("look up ") + fileName);
                return nullptr;
            });
        }
        ~NotedLookUps() { SetUiTextureLookup(nullptr); }
    } lookUps;
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        if (Scene) {
            Scene->FreeWorld();
            Scene.reset();
        }
        Ui.Log.clear();
        Host.HasBootThread = fullScreen;
        Scene = std::make_unique<CGameScene>(&Host);
        const int passesBefore = Ui.Count("pass");
        const size_t logStart = Ui.Log.size();

        ASSERT_EQ(Scene->Update(0.016f), 0);
        EXPECT_EQ(Scene->GetState(), CGameScene::kStateRunning);
        EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateInitialLoad);
        EXPECT_EQ(Ui.Count("pass") - passesBefore, 1);
        EXPECT_NE(g_pSectionFile, nullptr);

        const int boot = Ui.Find("stop boot thread", logStart);
        const int pass = Ui.Find("pass", logStart);
        EXPECT_GE(boot, 0);
        EXPECT_LT(boot, pass);
        const int lookUp = Ui.Find("look up ck_am.tga", logStart);
        EXPECT_GE(lookUp, 0);
        EXPECT_LT(lookUp, boot);
        if (fullScreen) {
            EXPECT_EQ(Ui.Find("stop splash", logStart), -1);
            EXPECT_EQ(Ui.Find("show main window", logStart), -1);
        } else {
            EXPECT_LT(pass, Ui.Find("stop splash", logStart));
            EXPECT_LT(Ui.Find("stop splash", logStart), Ui.Find("show main window", logStart));
        }

        // The next update is a plain running pass.
        ASSERT_EQ(Scene->Update(0.016f), 0);
        EXPECT_EQ(Ui.Count("pass") - passesBefore, 2);
        // The table names the file twice; it is looked up once by the
        // new-game defaults and once by the world load itself.
        EXPECT_EQ(Ui.Count("look up ck_am.tga"), 4);
    }
    g_ClockFreeze = freeze;
}

class GameSceneWithLibraryTest : public SceneWithLibraryTest {};

TEST_F(GameSceneWithLibraryTest, FirstPassStopsWhenTheResourcePackagesDoNotLoad)
{
    // An interface texture's width, which the world load's loading of the
    // interface textures sets back to 0 before it looks the texture up.
    constexpr int kProbeTexture = 0;
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        *GetAppErrorCode() = 0;
        Ui.Log.clear();
        Host.HasBootThread = fullScreen;
        Scene = std::make_unique<CGameScene>(&Host);
        g_UiTextures[kProbeTexture].Width = 77;
        // No "Data\xpr.bin".
        EXPECT_EQ(Scene->Update(0.016f), 1);
        EXPECT_EQ(*GetAppErrorCode(), 23);
        EXPECT_EQ(Scene->GetState(), CGameScene::kStateInitialLoad);
        EXPECT_EQ(g_UiTextures[kProbeTexture].Width, 77); // no world, no interface textures
        EXPECT_EQ(Ui.Count("stop boot thread"), 1);
        EXPECT_EQ(Ui.Count("stop splash"), fullScreen ? 0 : 1);
        Scene.reset();
    }
    // "Data\xpr.bin" but no texture archive.
    CopySampleRunFile("Data/xpr.bin");
    *GetAppErrorCode() = 0;
    Scene = std::make_unique<CGameScene>(&Host);
    EXPECT_EQ(Scene->Update(0.016f), 1);
    EXPECT_EQ(*GetAppErrorCode(), 24);
    // With both the first pass goes on to the world.
    CopySampleRunFile("Data/texture.bin");
    *GetAppErrorCode() = 0;
    EXPECT_EQ(Scene->Update(0.016f), 0);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateRunning);
}

TEST_F(GameSceneTest, WorldLoadStopsWithoutItsModelArchives)
{
    Scene = std::make_unique<CGameScene>(&Host);
    std::filesystem::remove("Data/xbg.bin");
    EXPECT_EQ(Scene->LoadWorld(), 0);
    EXPECT_EQ(*GetAppErrorCode(), 25);
    Scene->FreeWorld();

    WriteModelArchives();
    std::filesystem::remove("Data/special.bin");
    *GetAppErrorCode() = 0;
    EXPECT_EQ(Scene->LoadWorld(), 0);
    EXPECT_EQ(*GetAppErrorCode(), 26);
    Scene->FreeWorld();
    EXPECT_EQ(g_pModelLoadContext, nullptr);
    *GetAppErrorCode() = 0;
}

TEST_F(GameSceneWithLibraryTest, WorldLoadFillsTheModelTablesFromTheArchives)
{
    CopySampleRunFile("Data/xbg.bin");
    CopySampleRunFile("Data/special.bin");
    Scene = std::make_unique<CGameScene>(&Host);
    ASSERT_EQ(Scene->LoadWorld(), 1);
    ASSERT_NE(g_pModelLoadContext, nullptr);
    EXPECT_EQ(g_pModelLoadContext->GLib, g_pGLib);
    int loaded = 0;
    for (const ModelTableRow& row : g_StructureModels)
        loaded += row.Full.Model ? 1 : 0;
    EXPECT_GT(loaded, 300);
    EXPECT_NE(g_EventObjectModels[0].Full.Model, nullptr);
    // Events: the event objects hold the loaded models.
    ASSERT_NE(g_pEventObjectManeger, nullptr);
    EXPECT_EQ(static_cast<CAirShip*>(g_pEventObjectManeger->GetObject(kObjAirShip))->Body,
              g_EventObjectModels[0].Full.Model);
    EXPECT_NE(GetTextureFontManager()->GetFont(0), nullptr);
    Scene->FreeWorld();
    EXPECT_EQ(g_pEventObjectManeger, nullptr);
    EXPECT_EQ(g_StructureModels[0].Full.Model, nullptr);
    EXPECT_EQ(g_pModelLoadContext, nullptr);
}

TEST_F(GameSceneWithLibraryTest, RunningPassLightsTheSceneAndGivesTheRendererItsMatrices)
{
    CopySampleRunFile("Data/xpr.bin");
    CopySampleRunFile("Data/texture.bin");
    ASSERT_TRUE(CreateModelPool());
    Renderer& renderer = g_pGLib->GetRenderer();
    // The option off, its value noon: day whatever the clock.
    g_OptionTable[kOptionFixedTimeOfDay].flag = 0;
    g_OptionTable[kOptionFixedTimeOfDay].value = 43200;
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    AddDrawModel(&renderer.Buckets, 0, nullptr, world, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    ASSERT_EQ(renderer.Buckets.Buckets[0].GetCount(), 1u);

    StartScene();
    EXPECT_TRUE(renderer.Buckets.Buckets[0].IsEmpty());
    const CCamera& camera = Scene->GetCamera();
    EXPECT_EQ(std::memcmp(&renderer.View, &camera.View, sizeof(Matrix4)), 0);
    EXPECT_EQ(std::memcmp(&renderer.Projection, &camera.Projection, sizeof(Matrix4)), 0);
    EXPECT_EQ(g_pGLib->GetDaytime(), 1);
    EXPECT_EQ(g_pGLib->GetSunLight().Distance, 80.0f);
    // Skipping the rebuild (the in-game interface is off) makes every item be
    // tested again.
    EXPECT_EQ(renderer.VisibilityDirty, 1);
}

TEST_F(GameSceneTest, FirstPassReadsTheSlotPreviews)
{
    WriteMap(kFirstExtraSlot, kExtraSlotKind, kFirstExtraSlot);
    WriteMap(31, 2, 1000);
    ClearSlotPreview(kFirstExtraSlot);
    ClearSlotPreview(31);
    StartScene();
    EXPECT_EQ(g_SlotPreviews[kFirstExtraSlot].Present, 1);
    EXPECT_EQ(g_SlotPreviews[31].Present, 1);
    EXPECT_EQ(g_SlotPreviews[31].ScenarioId, 1000);
    EXPECT_EQ(g_SlotPreviews[32].Present, 0);
}

TEST_F(GameSceneTest, BenchmarkModeStopsTheUserCameraAndTheRebuild)
{
    TurningInput input;
    CabViewUi cab;
    SetCameraInput(&input);
    SetCameraUi(&cab);
    g_InGameUi = 1;
    StartScene();

    struct Case {
        int Window; // 0: none
        bool CabView;
        int InGameUi;
        bool Turns, Benchmark, SkipRebuild;
    } const cases[] = {
        {0, false, 1, true, false, false},  {9, false, 1, false, true, true},
        {57, false, 1, false, true, true},  {59, false, 1, false, true, true},
        {58, false, 1, true, false, false}, {0, true, 1, false, false, false},
        {0, false, 0, true, false, true},
    };
    for (const Case& c : cases) {
        OpenOnly(c.Window);
        cab.CabView = c.CabView;
        g_InGameUi = c.InGameUi;
        const float yaw = Scene->GetCamera().Yaw;
        Scene->Update(0.1f);
        EXPECT_EQ(Scene->GetCamera().Yaw != yaw, c.Turns) << c.Window << " cab " << c.CabView;
        EXPECT_EQ(Scene->IsBenchmarkMode(), c.Benchmark) << c.Window;
        EXPECT_EQ(Scene->IsRebuildSkipped(), c.SkipRebuild) << c.Window << " ui " << c.InGameUi;
    }
}

TEST_F(GameSceneTest, RunningPassClearsTheSceneFlagsAndKeepsTheCameraInTheMap)
{
    StartScene();
    Scene->StructureSceneFlag = 1;
    Scene->ModelSceneFlag = 1;
    Scene->ObjectSceneFlag = 1;
    Scene->GetCamera().Distance = 100000.0f;
    Scene->Update(0.016f);
    EXPECT_LT(Scene->GetCamera().Distance, 100000.0f);
    // That pass saw new terrain and raised the flags again; a pass whose view
    // stays as it was leaves them cleared.
    Scene->StructureSceneFlag = 1;
    Scene->ModelSceneFlag = 1;
    Scene->ObjectSceneFlag = 1;
    Scene->Update(0.016f);
    EXPECT_EQ(Scene->StructureSceneFlag, 0);
    EXPECT_EQ(Scene->ModelSceneFlag, 0);
    EXPECT_EQ(Scene->ObjectSceneFlag, 0);
    EXPECT_EQ(Scene->GetCamera().PlaneFrustum.ViewMatrix, &Scene->GetCamera().View);
}

// A camera moved between passes, as a look-at or a scripted flight moves it,
// has the terrain of its new view collected by the next pass: the tiles are
// those a fresh walk of its view finds, the one under the target among them.
TEST_F(GameSceneTest, RunningPassCollectsTheTerrainOfACameraMovedBetweenPasses)
{
    StartScene();
    ASSERT_NE(g_pMapData, nullptr);
    ASSERT_NE(g_pCameraControl, nullptr);
    Scene->Update(0.016f);
    CCamera& camera = Scene->GetCamera();
    struct Look {
        float X, Y, Distance, Yaw, Pitch;
    } const looks[] = {
        {2920.0f, 3540.0f, 250.0f, 1.57f, 0.5f}, // close over the city
        {800.0f, 900.0f, 150.0f, -0.6f, 0.35f},  // low over another corner
        {4400.0f, 4400.0f, 250.0f, 3.0f, 0.5f},  // and over a third
        {4400.0f, 4400.0f, 250.0f, 3.0f, 0.5f},  // the same view once more
    };
    auto expected = std::make_unique<TerrainTileList>();
    for (const Look& l : looks) {
        SCOPED_TRACE(std::to_string(l.X) + ", " + std::to_string(l.Y));
        camera.Yaw = l.Yaw;
        camera.Pitch = l.Pitch;
        camera.Distance = l.Distance;
        g_pCameraControl->LookAt(camera, l.X, l.Y);
        Scene->Update(0.016f);

        const TerrainTileList& tiles = Scene->GetTerrainTiles();
        const int targetX = static_cast<int>(l.X / 20.0f) & ~1, targetY = static_cast<int>(l.Y / 20.0f) & ~1;
        const auto target = static_cast<uint16_t>(targetY * kMapCells + targetX);
        EXPECT_NE(std::find(tiles.Keys.begin(), tiles.Keys.begin() + tiles.Count, target),
                  tiles.Keys.begin() + tiles.Count);
        CollectVisibleTerrain(g_pMapData, camera.Frustum, *expected, camera.FieldOfView, camera.Pitch);
        ASSERT_EQ(tiles.Count, expected->Count);
        EXPECT_TRUE(std::equal(tiles.Keys.begin(), tiles.Keys.begin() + tiles.Count, expected->Keys.begin()));
    }
}

namespace {
uint32_t g_SceneClockNow = 0;
uint32_t SceneClockNow() { return g_SceneClockNow; }
} // namespace

TEST_F(GameSceneTest, RunningPassTicksTheClockAndStoresItsFrameTime)
{
    StartScene();
    const WeatherState weather = g_Weather;
    const int32_t frameDelta = g_FrameDeltaMs;
    SetGameClockTimeSource(SceneClockNow);
    g_SceneClockNow = 5000;
    g_GameClock.LastReading = 4960;
    std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
    g_TimeSpeed.SpeedFactor = 1800;
    g_GameClock.Time = GameClockFromDayTime(1, 9, 0, 0);
    g_GameClock.Snapshot = g_GameClock.Time;
    g_Weather.Kind = kWeatherCloudy;
    g_Weather.TimerMs = 10'000'000; // the kind holds
    g_Weather.CloudMs = 0;

    Scene->Update(0.04f);
    EXPECT_EQ(g_FrameDeltaMs, 40);
    EXPECT_EQ(g_GameClock.FrameDelta, 40 * 1800);
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 9, 1, 12));
    // The weather's accumulators follow the pass's game time.
    EXPECT_GT(g_Weather.CloudMs, 0);

    SetGameClockTimeSource(nullptr);
    g_Weather = weather;
    g_FrameDeltaMs = frameDelta;
}

TEST_F(GameSceneTest, RenderCountsAFrameForEachOpenMeasuringWindow)
{
    Scene = std::make_unique<CGameScene>(&Host);
    ShowGameWindow(kAttractWindow, 1);
    ShowGameWindow(kRunWindow, 1);
    Scene->Render();
    EXPECT_EQ(Scene->GetFrameCounter().Frames, 0u); // not running yet

    ASSERT_EQ(Scene->Update(0.016f), 0);
    struct Case {
        bool Attract, Run;
        uint32_t Frames;
    } const cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        ShowGameWindow(kAttractWindow, c.Attract ? 1 : 0);
        ShowGameWindow(kRunWindow, c.Run ? 1 : 0);
        CFrameRateCounter& counter = Scene->GetFrameCounter();
        counter.Restart();
        Scene->Render();
        Scene->Render();
        EXPECT_EQ(counter.Frames, 2 * c.Frames) << c.Attract << c.Run;
    }
}

// A step of the pass that raises scene flags; the end of the pass empties
// the buckets they name unless the scene stands still.
TEST_F(GameSceneWithLibraryTest, RunningPassEmptiesTheBucketsItsSceneFlagsName)
{
    CopySampleRunFile("Data/xpr.bin");
    CopySampleRunFile("Data/texture.bin");
    ASSERT_TRUE(CreateModelPool());
    StartScene();
    Renderer& renderer = g_pGLib->GetRenderer();
    static int s_Raise = 0; // bits: 1 structures, 2 models, 4 objects
    InstallPassStep([] {
        g_pGameScene->StructureSceneFlag = s_Raise & 1;
        g_pGameScene->ModelSceneFlag = (s_Raise >> 1) & 1;
        g_pGameScene->ObjectSceneFlag = (s_Raise >> 2) & 1;
    });
    g_pGameScene = Scene.get();
    g_InGameUi = 1;

    struct Case {
        int Raise;
        int Window; // 0: none
        bool Kept[6]; // buckets 0..5 after the pass; 0 is emptied every pass
    } const cases[] = {
        {0, 0, {false, true, true, true, true, true}},
        {1, 0, {false, false, false, true, true, true}},
        {2, 0, {false, true, true, false, false, true}},
        {4, 0, {false, true, true, true, true, false}},
        {7, 0, {false, false, false, false, false, false}},
        {7, 59, {false, true, true, true, true, true}}, // benchmark mode: no rebuild
    };
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Case& c : cases) {
        for (int bucket = 0; bucket < 6; ++bucket) {
            ClearDrawBucket(&renderer.Buckets, bucket);
            AddDrawModel(&renderer.Buckets, bucket, nullptr, world, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
        }
        OpenOnly(c.Window);
        s_Raise = c.Raise;
        ArmPassStep();
        Scene->Update(0.016f);
        for (int bucket = 0; bucket < 6; ++bucket)
            EXPECT_EQ(!renderer.Buckets.Buckets[bucket].IsEmpty(), c.Kept[bucket])
                << "raised " << c.Raise << " window " << c.Window << " bucket " << bucket;
    }
    g_pGameScene = nullptr;
}

// The scene on a recording graphics device.
class GameSceneDeviceTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        *GetAppErrorCode() = 0;
        m_Hw = FakeDisplayHardware::OneAdapter();
        m_Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{1280, 720}});
        m_Hardware = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::Recording));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1280, 720, kDisplayFormatX8R8G8B8, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
    }
    void TearDown() override
    {
        if (Scene) {
            Scene->FreeWorld();
            Scene.reset();
        }
        CDirectGraphics::GetInstance()->Release();
        m_Hardware.reset();
        SceneTest::TearDown();
    }
    // Each (state, value) pair as the device holds it now.
    static void ExpectRenderStates(std::initializer_list<std::pair<uint32_t, uint32_t>> expected)
    {
        for (const auto& [state, value] : expected)
            EXPECT_EQ(g_pD3DDevice->State().RenderStates[state], value) << "render state " << state;
    }
    static void ExpectSamplerStates(std::initializer_list<std::pair<uint32_t, uint32_t>> expected)
    {
        for (const auto& [type, value] : expected)
            EXPECT_EQ(g_pD3DDevice->State().SamplerStates[0][type], value) << "sampler 0 state " << type;
    }

private:
    FakeDisplayHardware m_Hw;
    std::unique_ptr<FakeDisplayHardware::Installed> m_Hardware;
};

// The first pass loads the interface textures, which drops every slot
// thumbnail, before it stops the boot thread; after that it makes the
// thumbnails of the extra slot and of the slot kinds 0 to 3 again (from
// their previews; without the graphics library none results) inside one
// scene of the program's device.
TEST_F(GameSceneDeviceTest, FirstPassRebuildsTheThumbnailsInADeviceSceneAfterTheBootThread)
{
    int first = 0, last = -1;
    ASSERT_TRUE(GetSlotKindRange(4, &first, &last));
    const int kept = first; // a slot of a kind the pass does not rebuild
    std::vector<int> rebuilt = {kFirstExtraSlot};
    for (int kind = 0; kind < 4; ++kind) {
        ASSERT_TRUE(GetSlotKindRange(kind, &first, &last)) << kind;
        rebuilt.push_back(first);
        rebuilt.push_back(last);
    }
    const auto plant = [](int slot) {
        ASSERT_EQ(g_SlotThumbnails[slot], nullptr) << slot;
        EXPECT_TRUE(GfxSucceeded(
            g_pD3DDevice->CreateTexture(4, 4, 1, 0, kFmtA8R8G8B8, kPoolManaged, &g_SlotThumbnails[slot])));
        EXPECT_NE(g_SlotThumbnails[slot], nullptr) << slot;
    };
    plant(kept);
    bool texturesLoaded = false;
    size_t logAtBootStop = 0;
    Host.OnStopBootThread = [&] {
        texturesLoaded = g_SlotThumbnails[kept] == nullptr;
        for (const int slot : rebuilt)
            plant(slot);
        logAtBootStop = g_pD3DDevice->CallLog().size();
    };
    g_pD3DDevice->SetCallLogging(true);
    StartScene();
    Host.OnStopBootThread = nullptr;

    EXPECT_TRUE(texturesLoaded);
    for (const int slot : rebuilt)
        EXPECT_EQ(g_SlotThumbnails[slot], nullptr) << slot;
    // One device scene after the boot thread stopped, opened and closed.
    std::vector<GfxCallKind> scenes;
    const std::vector<GfxCall>& log = g_pD3DDevice->CallLog();
    for (size_t i = logAtBootStop; i < log.size(); ++i)
        if (log[i].Kind == GfxCallKind::BeginScene || log[i].Kind == GfxCallKind::EndScene)
            scenes.push_back(log[i].Kind);
    EXPECT_EQ(scenes, (std::vector<GfxCallKind>{GfxCallKind::BeginScene, GfxCallKind::EndScene}));
}

// The scene's device with the graphics library made on it, as the
// program's start-up makes them: the slot thumbnails are really drawn.
class GameSceneThumbnailTest : public GameSceneDeviceTest {
protected:
    void SetUp() override
    {
        GameSceneDeviceTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Library.Make());
    }
    void TearDown() override
    {
        if (Scene) {
            Scene->FreeWorld();
            Scene.reset();
        }
        Library.Release();
        GameSceneDeviceTest::TearDown();
    }

    ThumbnailLibrary Library;
};

// The first pass draws the thumbnails of the extra slot and of every slot
// of the kinds 0 to 3 from their previews, each of them inside the device
// scene it opens for them.
TEST_F(GameSceneThumbnailTest, FirstPassDrawsTheThumbnailsInsideTheDeviceScene)
{
    std::vector<int> slots = {kFirstExtraSlot};
    for (int kind = 0; kind < 4; ++kind) {
        int first = 0, last = -1;
        ASSERT_TRUE(GetSlotKindRange(kind, &first, &last)) << kind;
        for (int slot = first; slot <= last; ++slot)
            slots.push_back(slot);
    }
    g_pD3DDevice->SetCallLogging(true);
    StartScene();

    const std::vector<bool> inScene = ThumbnailDrawsInScene();
    EXPECT_EQ(inScene, std::vector<bool>(slots.size(), true));
    for (const int slot : slots)
        EXPECT_NE(g_SlotThumbnails[slot], nullptr) << slot;
}

TEST_F(GameSceneDeviceTest, RenderSetsTheBannerStatesWhileLoadingAndTheNextFrameStatesWhileRunning)
{
    ShowGameWindow(kAttractWindow, 1);
    ShowGameWindow(kRunWindow, 1);
    g_pD3DDevice->SetCallLogging(true);
    // Before the first pass the scene draws nothing.
    Scene = std::make_unique<CGameScene>(&Host);
    g_pD3DDevice->ClearCallLog();
    Scene->Render();
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());
    Scene->FreeWorld();
    Scene.reset();

    StartScene();
    // Both measuring windows open: each counts the frame.
    ShowGameWindow(kAttractWindow, 1);
    ShowGameWindow(kRunWindow, 1);
    const uint32_t before[][2] = {{kRsAlphaBlendEnable, 0}, {kRsSrcBlend, 1},      {kRsDestBlend, 1},
                                  {kRsAlphaTestEnable, 0},  {kRsAlphaRef, 7},     {kRsZEnable, 0},
                                  {kRsZWriteEnable, 0}};
    for (const auto& [state, value] : before)
        g_pD3DDevice->SetRenderState(state, value);
    for (const uint32_t type : {kSampMinFilter, kSampMagFilter, kSampMipFilter})
        g_pD3DDevice->SetSamplerState(0, type, kFilterPoint);
    g_pD3DDevice->ClearCallLog();
    Scene->Render();
    // The interface's states came first: no depth writing and reference 0.
    bool zWriteOff = false, alphaRefZero = false;
    for (const GfxCall& call : g_pD3DDevice->CallLog()) {
        zWriteOff |= call.Kind == GfxCallKind::SetRenderState && call.A == kRsZWriteEnable && call.B == 0;
        alphaRefZero |= call.Kind == GfxCallKind::SetRenderState && call.A == kRsAlphaRef && call.B == 0;
    }
    EXPECT_TRUE(zWriteOff);
    EXPECT_TRUE(alphaRefZero);
    // What the next frame starts from.
    ExpectRenderStates({{kRsAlphaBlendEnable, 1},
                        {kRsSrcBlend, kBlendSrcAlpha},
                        {kRsDestBlend, kBlendInvSrcAlpha},
                        {kRsAlphaTestEnable, 1},
                        {kRsAlphaRef, 0x80},
                        {kRsZEnable, 1},
                        {kRsZWriteEnable, 1}});
    ExpectSamplerStates({{kSampMinFilter, kFilterLinear}, {kSampMagFilter, kFilterLinear},
                         {kSampMipFilter, kFilterLinear}});
    EXPECT_EQ(Scene->GetFrameCounter().Frames, 2u);

    // Loading: the banner's states, and no frame is counted.
    WriteMap(kBenchmarkSlot, kExtraSlotKind, kBenchmarkSlot);
    g_CurrentSlot = kBenchmarkSlot;
    g_NoticeBanner.Progress = 0.5f;
    ASSERT_TRUE(Scene->RequestMapLoad());
    Scene->Update(0.016f);
    ASSERT_EQ(Scene->GetState(), CGameScene::kStateLoading);
    Scene->Render();
    ExpectRenderStates({{kRsAlphaBlendEnable, 1}, {kRsZEnable, 0}, {kRsZWriteEnable, 1}, {kRsAlphaRef, 0}});
    ExpectSamplerStates({{kSampMinFilter, kFilterPoint}, {kSampMagFilter, kFilterPoint}});
    EXPECT_EQ(Scene->GetFrameCounter().Frames, 2u);
}

TEST_F(GameSceneTest, MapLoadGoesThroughStates3And4AndOpensTheRunWindow)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, kBenchmarkSlot);
    StartScene();
    EXPECT_FALSE(Scene->Update(0.016f));

    g_CurrentSlot = kBenchmarkSlot;
    ASSERT_TRUE(Scene->RequestMapLoad());
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateLoadRequested);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateRunning);
    EXPECT_FALSE(Scene->RequestMapLoad()); // only from the running state

    // The banner starts again from its clock's 0 and holds the state.
    g_NoticeBanner.Progress = 0.5f;
    g_NoticeBanner.Time = 3.0f;
    Scene->Update(0.016f);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateLoading);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateLoadRequested);
    EXPECT_EQ(g_NoticeBanner.Time, 0.0f);
    ASSERT_NE(Scene->GetLoadThread(), nullptr);

    // The banner holds the state until it has faded.
    test_wait::WaitUntil(
        [&] {
            if (Scene->GetLoadThread() && Scene->GetLoadThread()->IsFinished())
                return true;
            Scene->Update(0.016f);
            return false;
        },
        std::chrono::milliseconds(1));
    ASSERT_NE(Scene->GetLoadThread(), nullptr);
    EXPECT_TRUE(Scene->GetLoadThread()->IsFinished());
    Scene->Update(0.016f);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateLoading);
    EXPECT_EQ(IsGameWindowOpen(kRunWindow), 0);

    // The run window opens; its sequence takes over from the loaded game's
    // camera, its clock at 0, and goes on at its banner step.
    g_RunStep = 0;
    g_EventSequenceClock = 500;
    g_SequenceCamera.Distance = 333.0f;
    g_NoticeBanner.Progress = 0.009f;
    NotedPasses noted;
    Scene->Update(0.016f);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateRunning);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateLoading);
    EXPECT_EQ(Scene->GetLoadThread(), nullptr);
    EXPECT_EQ(IsGameWindowOpen(kRunWindow), 1);
    EXPECT_EQ(IsGameWindowOpen(kGameStartWindow), 0);
    EXPECT_EQ(g_RunStep, 3);
    EXPECT_EQ(g_EventSequenceClock, 0);
    EXPECT_EQ(g_TitleCamera.Distance, 333.0f);
    EXPECT_EQ(Ui.Count("pass"), 1); // one running pass at once
    EXPECT_EQ(g_MapLoadResult, 1);
}

// Window 59 for the benchmark map, 58 for a game, whichever map the load
// ends with.
TEST_F(GameSceneTest, LoadedGameOpensTheGameStartWindow)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, kBenchmarkSlot);
    WriteMap(30, 2, 1000);
    WriteMap(31, 2, 1001);
    StartScene();
    struct Case {
        int Slot;
        int Window;
        int32_t FinalSlot;
    } const cases[] = {
        {30, kGameStartWindow, 30}, {111, kRunWindow, 111}, {31, kRunWindow, 111}, {35, kRunWindow, 111}};
    for (const Case& c : cases) {
        CopyWindowDefaults();
        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = GetSlotKind(c.Slot);
        g_RunStep = 0;
        g_EventSequenceClock = 500;
        ASSERT_TRUE(Scene->RequestMapLoad());
        ASSERT_TRUE(RunUntilRunning()) << c.Slot;
        EXPECT_EQ(g_CurrentSlot, c.FinalSlot);
        EXPECT_EQ(IsGameWindowOpen(c.Window), 1) << c.Slot;
        EXPECT_EQ(IsGameWindowOpen(c.Window == kRunWindow ? kGameStartWindow : kRunWindow), 0) << c.Slot;
        // Whichever window opened, its sequence takes over: its clock at 0,
        // on at its banner step.
        EXPECT_EQ(g_RunStep, 3) << c.Slot;
        EXPECT_EQ(g_EventSequenceClock, 0) << c.Slot;
    }
}

// The run's map step by name: the benchmark map, from the running state only.
TEST_F(GameSceneTest, BenchmarkMapLoadIsAskedOnlyOfARunningScene)
{
    CGameScene* const before = g_pGameScene;
    g_pGameScene = nullptr;
    g_CurrentSlot = 30;
    EXPECT_FALSE(RequestBenchmarkMapLoad());
    EXPECT_EQ(GetBenchmarkFrameCounter(), nullptr);
    EXPECT_EQ(g_CurrentSlot, 30);

    StartScene();
    g_pGameScene = Scene.get();
    EXPECT_EQ(GetBenchmarkFrameCounter(), &Scene->GetFrameCounter());
    ASSERT_TRUE(RequestBenchmarkMapLoad());
    EXPECT_EQ(g_CurrentSlot, kBenchmarkSlot);
    EXPECT_EQ(Scene->GetState(), CGameScene::kStateLoadRequested);
    EXPECT_EQ(Scene->GetPreviousState(), CGameScene::kStateRunning);
    g_CurrentSlot = 30;
    EXPECT_FALSE(RequestBenchmarkMapLoad()) << "a load is already asked for";
    EXPECT_EQ(g_CurrentSlot, 30);
    g_pGameScene = before;
}

TEST_F(GameSceneTest, FreeWorldReleasesWhatWasMadeAndCanRunAgain)
{
    // An interface texture's width: the release of the interface textures
    // sets it back to 0.
    constexpr int kProbeTexture = 0;

    // Nothing of the world made: only what the scene made itself goes.
    ReleaseSaveSystem();
    Scene = std::make_unique<CGameScene>(&Host);
    g_UiTextures[kProbeTexture].Width = 77;
    Scene->FreeWorld();
    EXPECT_EQ(g_pInputState, nullptr);
    EXPECT_EQ(g_pCameraControl, nullptr);
    EXPECT_EQ(g_UiTextures[kProbeTexture].Width, 77);
    Scene->FreeWorld();

    // A whole world, with the interface textures it loaded: released once.
    Scene = std::make_unique<CGameScene>(&Host);
    ASSERT_EQ(Scene->LoadWorld(), 1);
    EXPECT_NE(g_pSectionFile, nullptr);
    g_UiTextures[kProbeTexture].Width = 77;
    Scene->FreeWorld();
    EXPECT_EQ(g_pSectionFile, nullptr);
    EXPECT_EQ(g_pInputState, nullptr);
    EXPECT_EQ(g_pCameraControl, nullptr);
    EXPECT_EQ(g_UiTextures[kProbeTexture].Width, 0);
    g_UiTextures[kProbeTexture].Width = 77;
    Scene->FreeWorld();
    EXPECT_EQ(g_UiTextures[kProbeTexture].Width, 77);
}

TEST_F(GameSceneTest, FreeWorldWaitsForALoadStillRunning)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, kBenchmarkSlot);
    StartScene();
    g_CurrentSlot = kBenchmarkSlot;
    ASSERT_TRUE(Scene->RequestMapLoad());
    Scene->Update(0.016f);
    ASSERT_NE(Scene->GetLoadThread(), nullptr);
    Scene->FreeWorld();
    EXPECT_EQ(Scene->GetLoadThread(), nullptr);
    EXPECT_EQ(g_pSectionFile, nullptr);
}

// A new map's reset of the loaded world: the area statistics in one whole
// pass, then the land prices from them, the nearby-property list, the
// property table and the accounts.
TEST_F(GameSceneTest, ResetWorldRecomputesStatisticsPricesAndAccountsInOrder)
{
    KeptGlobals kept;
    kept.Keep(g_AreaStats, g_CityStats, g_LandPriceTable, g_NearbyPropertyList, g_PropertyTable, g_FacilityBalances,
              g_CellFlagTable);
    Scene = std::make_unique<CGameScene>(&Host);
    ASSERT_EQ(Scene->LoadWorld(), 1);

    // Area values the empty map does not have; the price of cell (0, 0)
    // they would give.
    for (int32_t& target : g_AreaStats.Targets)
        target = 1'000'000;
    const uint32_t stalePrice = CalcLandPrice(0, 0);
    std::fill(std::begin(g_LandPriceTable), std::end(g_LandPriceTable), 7u);
    g_NearbyPropertyList.Budget = 3;
    g_NearbyPropertyList.Count = 5;
    std::fill(std::begin(g_FacilityBalances), std::end(g_FacilityBalances), int64_t{9});
    g_ConsumptionTaxBase = 11;
    g_GameHeader.StartingFunds = 123'456'789;
    g_Finance.Years[0].Cash = 0;

    Scene->ResetWorld();
    EXPECT_EQ(g_AreaStats.Targets[0], 0);
    // The prices come from the statistics of the pass before them.
    EXPECT_NE(CalcLandPrice(0, 0), stalePrice);
    EXPECT_EQ(g_LandPriceTable[0], CalcLandPrice(0, 0));
    EXPECT_EQ(g_LandPriceTable[kLandPriceCellCount - 1], CalcLandPrice(255, 255));
    EXPECT_EQ(g_NearbyPropertyList.Budget, kNearbyScanBudget);
    EXPECT_EQ(g_NearbyPropertyList.Count, 0);
    for (const int64_t balance : g_FacilityBalances)
        EXPECT_EQ(balance, 0);
    EXPECT_EQ(g_Finance.Years[0].Cash, 123'456'789);
    EXPECT_EQ(g_ConsumptionTaxBase, 0);
}

// The generated benchmark map, and then a saved game, load on the loading
// thread while the main thread keeps updating, drawing and muting as the main
// loop does (unmuting reads the music options). Under a ThreadSanitizer build
// this shows that the two share nothing unguarded.
TEST_F(GameSceneTest, MapsLoadOnTheLoadingThreadWhileTheMainThreadDraws)
{
    const std::string run = DOVRIN_RUN_DIR;
    const std::string map = ReadBytes(run + "/Data/mapdata/DVExtra01.dqx");
    const std::string key = ReadBytes(run + "/Data/Key.dat");
    ASSERT_FALSE(map.empty());
    ASSERT_EQ(key.size(), 4 + kKeyTrackSize);
    WriteBytes("Data/mapdata/DVExtra01.dqx", map);
    WriteBytes("Data/Key.dat", key);
    WriteMap(30, 2, 1000);
    ASSERT_TRUE(SaveSystemSettings());
    StartScene();

    CSoundManager& sound = GetSoundManager();
    int frame = 0;
    const auto loadWhileDrawing = [&](int slot) {
        Ui.Log.clear();
        Ui.Threads.clear();
        g_CurrentSlot = slot;
        g_CurrentSlotKind = GetSlotKind(slot);
        ASSERT_TRUE(Scene->RequestMapLoad());
        test_wait::WaitUntil(
            [&] {
                if (Scene->GetState() == CGameScene::kStateRunning)
                    return true;
                Scene->Update(0.016f);
                sound.SetMute(++frame & 1);
                GetOptionFlag(kOptionSound);
                GetOptionFlag(kOptionMusic);
                Scene->Render();
                return false;
            },
            std::chrono::milliseconds(0));
        sound.SetMute(0);
        ASSERT_EQ(Scene->GetState(), CGameScene::kStateRunning);
        EXPECT_EQ(g_MapLoadResult, 1);
        for (const std::thread::id id : Ui.Threads)
            EXPECT_EQ(id, std::this_thread::get_id());
    };

    loadWhileDrawing(kBenchmarkSlot);
    EXPECT_EQ(g_CurrentSlotKind, kExtraSlotKind);
    EXPECT_EQ(g_ScenarioId, kBenchmarkSlot);
    EXPECT_EQ(std::memcmp(g_KeyTrack, key.data() + 4, kKeyTrackSize), 0);
    EXPECT_EQ(IsGameWindowOpen(kRunWindow), 1);

    loadWhileDrawing(30);
    EXPECT_EQ(g_ScenarioId, 1000);
    EXPECT_EQ(Ui.Count("install language texts"), 1);
    EXPECT_EQ(IsGameWindowOpen(kGameStartWindow), 1);
    EXPECT_GT(frame, 0);
}

} // namespace
