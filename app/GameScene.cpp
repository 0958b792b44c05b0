#include "app/GameScene.h"

#include "Common/CDirectGraphics.h"
#include "Common/DeviceScene.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "core/GameClockState.h"
#include "app/ConstructionPreview.h"
#include "core/GameHooks.h"
#include "ui/GameSetup.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"
#include "core/InputState.h"
#include "app/LoadGameThread.h"
#include "core/SectionFile.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "platform/GfxDevice.h"
#include "render/ConstructionPreviews.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/MapDraw.h"
#include "render/MapScene.h"
#include "render/MappedPackFile.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "sim/Accounts.h"
#include "sim/AccountsHooks.h"
#include "sim/AreaStats.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopWorld.h"
#include "sim/EventDirector.h"
#include "sim/EventObject.h"
#include "sim/GameClock.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/PropertyHooks.h"
#include "sim/PropertyTable.h"
#include "core/Weather.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableSection.h"
#include "trains/CarPasses.h"
#include "trains/EdgeLines.h"
#include "trains/StationStops.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainSections.h"
#include "trains/TrainWorld.h"
#include "ui/GfxTextureFontDevice.h"
#include "ui/TextureFontManager.h"
#include "world/AreaSelector.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameUi.h"
#include "ui/GameOptionsApply.h"
#include "ui/TrainCamera.h"
#include "ui/LanguageTexts.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiMapViews.h"
#include "ui/UiTextures.h"
#include "ui/windows/events/GameStartSequence.h"
#include "world/MapData.h"
#include "world/StructureServices.h"
#include "world/TerrainServices.h"
#include "world/TerrainTrackMask.h"
#include "construction/ToolCursorServices.h"
#include "construction/TrackPlacementChecks.h"
#include "ui/TrainPlacementTool.h"

#include <algorithm>
#include <iterator>

CGameScenePointer g_pGameScene;

CGameScenePointer& CGameScenePointer::operator=(CGameScene* scene)
{
    m_Scene = scene;
    g_pSceneState = scene;
    return *this;
}

namespace {

constexpr float kBenchmarkFarDistance = 900.0f;
constexpr float kSceneNearDistance = 3.0f;
constexpr float kDefaultPitch = 0.7853981852531433f; // pi / 4
constexpr float kDefaultDistance = 80.0f;
// Where the camera looks once the world is made.
constexpr float kWorldLookAtX = 2540.0f;
constexpr float kWorldLookAtY = -2540.0f;
// The banner must have faded below this before the loaded game shows.
constexpr float kBannerFadedOpacity = 0.01f;
// The slot kinds whose previews and thumbnails the first pass reads.
constexpr int kPreviewKinds = 4;
// The model archives of the world load and the codes of their failures.
constexpr const char* kStructureModelArchive = "Data\\xbg.bin";
constexpr const char* kEventModelArchive = "Data\\special.bin";
constexpr int32_t kStructureModelArchiveErrorCode = 25;
constexpr int32_t kEventModelArchiveErrorCode = 26;

// The alpha-test reference of the 3D scene.
constexpr uint32_t kSceneAlphaRef = 0x80;

void SetLinearFilters(GfxDevice& device)
{
    device.SetSamplerState(0, kSampMinFilter, kFilterLinear);
    device.SetSamplerState(0, kSampMagFilter, kFilterLinear);
    device.SetSamplerState(0, kSampMipFilter, kFilterLinear);
}


void ShowWindow(int id, int state)
{
    ShowGameWindow(id, state);
}

bool IsBenchmarkWindowOpen()
{
    return IsGameWindowOpen(kTitleWindow) || IsGameWindowOpen(kAttractWindow) || IsGameWindowOpen(kRunWindow);
}

void RebuildPreviewThumbnails()
{
    BeginGraphicsDeviceScene();
    RebuildSlotThumbnail(kFirstExtraSlot);
    for (int kind = 0; kind < kPreviewKinds; ++kind)
        RebuildSlotThumbnails(kind);
    EndGraphicsDeviceScene();
}

// The camera as a game carries it: the controller's target (map x, map y,
// target height) and the scene camera's distance, yaw and pitch.
void GetControllerTarget(float target[3])
{
    if (!g_pCameraControl)
        return;
    target[0] = g_pCameraControl->TargetX;
    target[1] = g_pCameraControl->TargetY;
    target[2] = g_pCameraControl->TargetHeight;
}

void GetSceneCameraView(float* distance, float* yaw, float* pitch)
{
    const CCamera* camera = GetSceneCamera();
    if (!camera)
        return;
    *distance = camera->Distance;
    *yaw = camera->Yaw;
    *pitch = camera->Pitch;
}

} // namespace

bool RequestBenchmarkMapLoad()
{
    if (!g_pGameScene || g_pGameScene->GetState() != CGameScene::kStateRunning)
        return false;
    g_CurrentSlot = kBenchmarkSlot;
    return g_pGameScene->RequestMapLoad();
}

CFrameRateCounter* GetBenchmarkFrameCounter()
{
    return g_pGameScene ? &g_pGameScene->GetFrameCounter() : nullptr;
}

void RefreshCameraFrustum(CCamera& camera)
{
    camera.PlaneFrustum.SetProjection(camera.FieldOfView, camera.Aspect, camera.Near, camera.Far);
    camera.PlaneFrustum.SetViewMatrix(&camera.View);
}

CGameScene::CGameScene(ISceneHost* host) : m_Host(host)
{
    delete g_pInputState;
    g_pInputState = new CInputState();
    SetSceneCamera(&m_Camera);
    ResetView();
    g_GameHooks.GetCameraTarget = GetControllerTarget;
    g_GameHooks.GetSceneCameraView = GetSceneCameraView;
}

CGameScene::~CGameScene()
{
    EndLoadThread();
    ReleaseHook(g_GameHooks.GetCameraTarget, GetControllerTarget);
    ReleaseHook(g_GameHooks.GetSceneCameraView, GetSceneCameraView);
    if (GetSceneCamera() == &m_Camera)
        SetSceneCamera(nullptr);
}

void CGameScene::ResetView()
{
    float farDistance = g_FarClip;
    if (IsBenchmarkWindowOpen())
        farDistance = kBenchmarkFarDistance;
    m_Camera.SetProjection(GetCameraDisplay().GetAspect(), kSceneNearDistance, farDistance);

    delete g_pCameraControl;
    g_pCameraControl = new CCameraControl();

    m_Camera.Yaw = 0.0f;
    m_Camera.Pitch = kDefaultPitch;
    m_Camera.Distance = kDefaultDistance;
    m_Camera.Target = {0.0f, 0.0f, 0.0f, 0.0f};
    m_Camera.Update();
    RefreshCameraFrustum(m_Camera);
    if (g_pGLib)
        g_pGLib->GetRenderer().SetProjectionMatrix(m_Camera.Projection);
}

void CGameScene::EndLoadThread()
{
    delete m_LoadThread;
    m_LoadThread = nullptr;
}

void CGameScene::ChangeState(int32_t state)
{
    m_PreviousState = m_State;
    m_State = state;
}

bool CGameScene::RequestMapLoad()
{
    if (m_State != kStateRunning)
        return false;
    ChangeState(kStateLoadRequested);
    return true;
}

int CGameScene::Update(float frameSeconds)
{
    SetUiFrameSeconds(frameSeconds);
    switch (m_State) {
    case kStateInitialLoad:
        return UpdateInitialLoad(frameSeconds);
    case kStateLoadRequested:
        UpdateLoadRequested();
        break;
    case kStateLoading:
        UpdateLoading(frameSeconds);
        break;
    case kStateRunning:
        UpdateRunning(frameSeconds);
        break;
    default:
        break;
    }
    return 0;
}

void CGameScene::StopLoadingScreen()
{
    if (m_Host && !m_Host->StopBootThread())
        m_Host->StopWindowedHelperThread();
}

int CGameScene::UpdateInitialLoad(float frameSeconds)
{
    // The textures of the resource packages (errors 23, 24).
    if (g_pGLib && !g_pGLib->LoadResourcePackages()) {
        StopLoadingScreen();
        return 1;
    }
    if (!LoadWorld()) {
        StopLoadingScreen();
        return 1;
    }
    const bool bootThreadStopped = m_Host && m_Host->StopBootThread();

    ReadSlotPreviewByNumber(kFirstExtraSlot, kExtraSlotKind);
    for (int kind = 0; kind < kPreviewKinds; ++kind)
        ScanSlotPreviews(kind);
    RebuildPreviewThumbnails();

    ChangeState(kStateRunning);
    Update(frameSeconds);

    // A windowed start shows its window only now.
    if (!bootThreadStopped && m_Host) {
        m_Host->StopWindowedHelperThread();
        m_Host->ShowMainWindowTopmost();
    }
    return 0;
}

void CGameScene::UpdateLoadRequested()
{
    g_NoticeBanner.Time = 0.0f;
    m_LoadThread = new CLoadGameThread();
    if (!m_LoadThread->CreateThread())
        m_LoadThread->RunHere();
    ChangeState(kStateLoading);
}

void CGameScene::UpdateLoading(float frameSeconds)
{
    if (!m_LoadThread || !m_LoadThread->IsDone())
        return;
    // Once, as soon as the thread has ended: what the load changes of the
    // state this thread shares.
    m_LoadThread->FinishOnMainThread(GetSoundManager());
    InvalidateTerrainView();
    if (!(g_NoticeBanner.Progress < kBannerFadedOpacity))
        return;

    delete m_LoadThread;
    m_LoadThread = nullptr;
    ShowWindow(g_CurrentSlot == kBenchmarkSlot ? kRunWindow : kGameStartWindow, 1);
    // The sequence of the window just opened takes over from the loaded
    // game's camera.
    ResumeSequencesAfterMapLoad();

    ChangeState(kStateRunning);
    Update(frameSeconds);
}

void CGameScene::InvalidateTerrainView()
{
    m_TerrainViewValid = false;
}

void CGameScene::UpdateRunning(float frameSeconds)
{
    m_BenchmarkMode = IsBenchmarkWindowOpen();
    Renderer* renderer = g_pGLib ? &g_pGLib->GetRenderer() : nullptr;
    if (renderer)
        renderer->VisibilityDirty = 0;
    StructureSceneFlag = 0;
    ModelSceneFlag = 0;
    ObjectSceneFlag = 0;
    if (renderer)
        ClearDrawBucket(&renderer->Buckets, 0);
    GetLightPointSystem().ClearFrameLights();

    // The visible rectangle as it was before this pass.
    const CellRect previousRect =
        g_pMapData && g_pMapData->HeightMap ? g_pMapData->HeightMap->GetVisibleRect() : CellRect{};

    // The user camera stands while a benchmark window is open and while the
    // cab view rides in a train.
    if (!m_BenchmarkMode && !GetCameraUi().CanUseCabView() && g_pCameraControl)
        g_pCameraControl->Update(m_Camera, frameSeconds);

    // Game time for this pass; interface timers run on the clamped frame time.
    g_FrameDeltaMs = TickGameClock();
    // Events: the moving parts of the event objects follow the game time.
    if (g_pEventObjectManeger)
        g_pEventObjectManeger->AnimateAll(EventAnimationSeconds(g_FrameDeltaMs));

    ProcessSessionCommands();
    if (g_pAreaSelector)
        g_pAreaSelector->FollowCursor();
    UpdateWeatherAccumulators();
    if (g_pGLib)
        g_pGLib->UpdateSunLight(m_Camera);

    // The trains move by the frame's game time.
    UpdateTrains();
    // Events: started, moved and drawn.
    UpdateEventDirector();
    // The interface: layout, messages, runs and the frame's command.
    UpdateGameUI();
    // The train camera's stored view, applied once more after the interface.
    FollowTrainCamera();
    // The station areas develop by the frame's game time.
    UpdateDevelopment();

    m_SkipRebuild = m_BenchmarkMode || g_InGameUi == 0;
    if (m_SkipRebuild && renderer)
        renderer->VisibilityDirty = 1;

    m_Camera.Update();
    RefreshCameraFrustum(m_Camera);
    if (g_pCameraControl)
        g_pCameraControl->ClampDistanceToBounds(m_Camera);
    if (renderer)
        renderer->SetViewMatrix(m_Camera.View);

    // The terrain in view, again when the view differs from the one the
    // tiles were collected for, wherever the camera was moved.
    bool viewChanged = false;
    if (g_pMapData && (!m_TerrainViewValid || !ViewStateEquals(m_Camera.Frustum, m_TerrainView))) {
        viewChanged = true;
        CollectVisibleTerrain(g_pMapData, m_Camera.Frustum, m_TerrainTiles, m_Camera.FieldOfView, m_Camera.Pitch);
        RebuildTrackTerrainMask();
        g_pMapData->RebuildGeometry(m_TerrainTiles);
        m_TerrainView = m_Camera.Frustum;
        m_TerrainViewValid = true;
        if (renderer)
            renderer->VisibilityDirty = 1;
        const CellRect rect = g_pMapData->HeightMap ? g_pMapData->HeightMap->GetVisibleRect() : CellRect{};
        // The game-start sequence keeps the scene fresh while its clock runs.
        const bool paused = g_TimeSpeed.UserStop != 0 ||
                            std::any_of(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags),
                                        [](int32_t flag) { return flag != 0; });
        const bool startSequence = IsGameWindowOpen(kGameStartWindow) && !(paused && g_TimeSpeed.SpeedSetting != 0);
        if (!(rect == previousRect) || startSequence) {
            StructureSceneFlag = 1;
            ModelSceneFlag = 1;
            ObjectSceneFlag = 1;
        }
    }

    // What this pass changed of the static map scene is emptied, unless the
    // scene stands still.
    if (!m_SkipRebuild && renderer) {
        if (ModelSceneFlag) {
            ClearDrawBucket(&renderer->Buckets, 3);
            ClearDrawBucket(&renderer->Buckets, 4);
        }
        if (StructureSceneFlag) {
            ClearDrawBucket(&renderer->Buckets, 1);
            ClearDrawBucket(&renderer->Buckets, 2);
        }
        if (ObjectSceneFlag)
            ClearDrawBucket(&renderer->Buckets, 5);
    }
    if (!m_SkipRebuild) {
        RefreshMapSceneArea(ModelSceneFlag, StructureSceneFlag, ObjectSceneFlag);
        if (viewChanged && !StructureSceneFlag) {
            if (renderer)
                renderer->CollectRailWallTriangles(m_Camera);
        } else if (!viewChanged && StructureSceneFlag && g_pMapData) {
            RebuildTrackTerrainMask();
            g_pMapData->RebuildGeometry(m_TerrainTiles);
        }
    }

    // The level crossings the trains' cars stand on or face.
    MarkTrainOccupiedTiles();

    // The cars of the placed trains.
    DrawTrains();

    // The frame's moving items: the construction previews, then the cranes
    // with their lights and the level crossings.
    SubmitTrackPreview();
    SubmitBuildPreview();
    SubmitStationPreview();
    SubmitStructureLightPoints();
    SubmitLevelCrossings();

    // The particles advance by the frame's game time in seconds at the
    // default speed.
    if (g_pGLib) {
        const float step = static_cast<float>(static_cast<double>(g_GameClock.FrameDelta) / kDefaultSpeedFactor / 1000.0);
        g_pGLib->UpdateWeatherParticles(step);
        g_pGLib->UpdateLightPoints(step);
    }
}

void CGameScene::Render()
{
    GfxDevice* device = g_pD3DDevice;
    if (m_State == kStateLoading) {
        // The states of the loading banner, which the interface draws.
        if (device) {
            device->SetRenderState(kRsAlphaBlendEnable, 1);
            device->SetSamplerState(0, kSampMinFilter, kFilterPoint);
            device->SetSamplerState(0, kSampMagFilter, kFilterPoint);
            device->SetRenderState(kRsZEnable, 0);
            device->SetRenderState(kRsZWriteEnable, 1);
            device->SetRenderState(kRsAlphaRef, 0);
        }
        DrawNoticeBanner();
        return;
    }
    if (m_State != kStateRunning)
        return;

    // One count for each open measuring window: with both open a frame
    // counts twice.
    if (IsGameWindowOpen(kAttractWindow))
        m_FrameCounter.Tick();
    if (IsGameWindowOpen(kRunWindow))
        m_FrameCounter.Tick();
    if (!device)
        return;

    // The construction preview, when a construction window asks for one.
    if (g_ItemPreview.Request.Category != 0)
        RenderConstructionPreview(*device, g_ItemPreview.Request);

    if (g_pGLib)
        g_pGLib->RenderScene(m_Camera, &m_TerrainTiles);

    // The 2D interface over the scene: blended, alpha-tested at 0, no depth,
    // smooth sampling. (The interface's windows draw here, with
    // multisampling off while they do.)
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, 0);
    device->SetRenderState(kRsZEnable, 0);
    device->SetRenderState(kRsZWriteEnable, 0);
    SetLinearFilters(*device);
    UpdateUiFrame();
    // A window whose contents left a clip pushed (an early return) must not
    // carry the scissor into the next frame's scene.
    ResetClipStack();

    // The 3D states the next frame's scene starts from.
    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, kSceneAlphaRef);
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
    SetLinearFilters(*device);
}

int CGameScene::LoadWorld()
{
    InitSaveSystem();
    // The texture font on the graphics device.
    GetTextureFontManager()->SetDevice(GetGfxTextureFontDevice());
    GetTextureFontManager()->CreateFont();

    // The static model tables from the two model archives, their textures
    // from the resource packages of the graphics library object.
    if (!g_pModelLoadContext)
        g_pModelLoadContext = new ModelLoadContext();
    ClearModelTables(g_pModelLoadContext, g_pGLib);
    CMappedPackFile structures;
    if (!structures.Open(kStructureModelArchive)) {
        *GetAppErrorCode() = kStructureModelArchiveErrorCode;
        structures.Close();
        return 0;
    }
    LoadModelTable(g_pModelLoadContext, g_StructureModels, kStructureModelRows, structures);
    LoadModelTable(g_pModelLoadContext, g_RailModels, kRailModelRows, structures);
    CMappedPackFile events;
    if (!events.Open(kEventModelArchive)) {
        *GetAppErrorCode() = kEventModelArchiveErrorCode;
        events.Close();
        structures.Close();
        return 0;
    }
    LoadEventObjectModels(g_pModelLoadContext, events);
    events.Close();
    structures.Close();
    // Events: the event objects take their models; the slot services.
    CreateEventWorld();
    BakeTreeModelTransforms();
    MergeTreeModelSubsets();

    // The train type catalogue. A catalogue that cannot be read whole leaves
    // the world with the types it holds; the load goes on.
    CreateTrainCatalogue();

    // The car models of the trains: both train archives are required.
    if (!CreateTrainModelManager()) {
        constexpr int32_t kTrainModelArchiveErrorCode = 27;
        *GetAppErrorCode() = kTrainModelArchiveErrorCode;
        return 0;
    }

    SetNewGameDefaults();
    LoadUiTextures();
    m_UiTexturesLoaded = true;

    // The terrain (a flat level-2 map until a map file is loaded) and the
    // area selection.
    if (!g_pMapData) {
        g_pMapData = new CMapData();
        g_pMapData->Register();
        LoadTerrainTextures(*g_pMapData);
    }
    InstallTerrainServices();
    InstallToolCursorServices();
    InstallTrackPlacementHooks();
    InstallTrainPlacementTool();
    if (!g_pAreaSelector)
        g_pAreaSelector = new CAreaSelector();
    g_pAreaSelector->Reset();

    // The structures: catalogue, grid, projection, track pieces, stations
    // and construction sites.
    if (!CreateStructureWorld())
        return 0;
    InstallStructureServices();

    // The train table with its sections and steps after a load, the
    // station timetables, the point schedules and the edge lines.
    CreateTrainWorld();

    // Economy: the accounts, fares and the periodic economy steps.
    InstallEconomy();
    // Land, property and area statistics.
    InstallPropertyEconomy();
    // The station-area development with its section and hooks.
    CreateDevelopWorld();

    if (g_pCameraControl)
        g_pCameraControl->LookAt(m_Camera, kWorldLookAtX, kWorldLookAtY);
    m_Camera.Update();
    RefreshCameraFrustum(m_Camera);
    InvalidateTerrainView();
    RebuildMapScene();
    return 1;
}

void CGameScene::FreeWorld()
{
    // A load still running writes the world: it ends first.
    EndLoadThread();

    // The trains leave their slots before the structures go.
    if (g_pTrainOperation) {
        for (int i = 0; i < kTrainCount; ++i)
            if (g_pTrainOperation->IsTrainSlotUsed(i))
                DeleteTrain(i);
        RemoveTrainSections();
        DisableStationStops();
    }

    // The development goes before the structures it follows.
    FreeDevelopWorld();

    // The structures go first: their removal still reads the terrain.
    if (g_pStructCatalog || g_pStructMap || g_pIsoProjection || g_pNextTrackPieceTable || g_pStationTable ||
        g_pConstructionManager) {
        RemoveStructureServices();
        FreeStructureWorld();
    }
    // The train table, timetables, point schedules and edge lines.
    FreeTrainWorld();
    // Events: the event objects, before their models go.
    FreeEventWorld();
    // The factory production's scan state; the area statistics of the map.
    FreeFactoryScan();
    ResetAreaStats();

    // The car models go with the last train, before the catalogue.
    ReleaseTrainModelManager();

    if (m_UiTexturesLoaded) {
        ReleaseUiTextures();
        m_UiTexturesLoaded = false;
    }
    if (g_pInputState) {
        delete g_pInputState;
        g_pInputState = nullptr;
    }
    if (g_pMapData) {
        RemoveTrainPlacementTool();
        RemoveTrackPlacementHooks();
        RemoveToolCursorServices();
        RemoveTerrainServices();
        delete g_pMapData;
        g_pMapData = nullptr;
    }
    if (g_pModelLoadContext) {
        ReleaseModelTables();
        delete g_pModelLoadContext;
        g_pModelLoadContext = nullptr;
    }
    // The texture font stays to the end of the process with its manager.
    if (g_pSectionFile)
        ReleaseSaveSystem();
    if (g_pAreaSelector) {
        delete g_pAreaSelector;
        g_pAreaSelector = nullptr;
    }
    ReleaseTrainCatalogue();
    if (g_pCameraControl) {
        delete g_pCameraControl;
        g_pCameraControl = nullptr;
    }
}

void CGameScene::ResetWorld()
{
    ResetStructureWorld();
    // The point schedules and the station timetables start again.
    ClearAllDiagrams();
    InitStationTimetables();
    RemoveAllTrainsFromTrack();
    if (g_pDevelopManager)
        g_pDevelopManager->Init();
    ResetEdgeLines();
    // The factory production's scan and the property pass start again.
    InitFactoryScan();
    ResetPropertyPass();
    ForceRecomputeAreaStats();
    RebuildLandPriceTable();
    RebuildNearbyPropertyList();
    InitPropertyTable();
    InitAccounts();
}
