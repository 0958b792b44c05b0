#pragma once
#include "math/Camera.h"
#include "world/HeightMap.h"
#include "world/SceneState.h"

#include <cstdint>

class CLoadGameThread;
class CSoundManager;

// What the scene's first pass asks of the application: the loading screen
// (full screen) or the splash window (windowed) ends, and a windowed start
// shows its main window for the first time.
class ISceneHost {
public:
    virtual ~ISceneHost() = default;
    // Stops the full-screen loading screen; true when there was one.
    virtual bool StopBootThread() = 0;
    // Stops the splash window of a windowed start.
    virtual void StopWindowedHelperThread() = 0;
    virtual void ShowMainWindowTopmost() = 0;
};

// The one scene of the program. Its update, once a main-loop pass, is a
// small state machine: the first pass loads the world and runs one running
// pass at once (state 2 to 10); a map load asked for by the benchmark run
// window or the game-start window (state 3) runs on the loading thread while
// the banner shows (state 4) and returns to the running state, again with
// one running pass at once. Its render counts the benchmark frames. What it
// shares with the subsystems is its CSceneState.
class CGameScene : public CSceneState {
public:
    static constexpr int32_t kStateInitialLoad = 2;
    static constexpr int32_t kStateLoadRequested = 3;
    static constexpr int32_t kStateLoading = 4;
    static constexpr int32_t kStateRunning = 10;

    // Makes the input state, the camera controller and the default view.
    // The host may be null (nothing to stop or show).
    explicit CGameScene(ISceneHost* host = nullptr);
    // Ends a load still running; the world is released by FreeWorld.
    ~CGameScene();
    CGameScene(const CGameScene&) = delete;
    CGameScene& operator=(const CGameScene&) = delete;

    void ResetView() override;

    // One step of the state machine; `frameSeconds` is the frame's real
    // duration in seconds. 0, or 1 when the first pass failed (the error
    // code is then set).
    int Update(float frameSeconds);
    // Draws one frame inside the device scene the frame opened.
    void Render();

    // Creates the world; 1 on success, 0 with the error code set.
    int LoadWorld();
    // Releases what the world load created, whatever part of it that was;
    // each pointer is tested and cleared. Safe to call again.
    void FreeWorld();
    void ResetWorld() override;
    // Waits for a map load still running and deletes its thread: the load
    // writes the world and reads the graphics library's resources, so it
    // ends before either goes.
    void EndLoadThread();

    bool RequestMapLoad() override;

    int32_t GetState() const { return m_State; }
    int32_t GetPreviousState() const { return m_PreviousState; }
    // While a benchmark window (9, 57, 59) is open: as the last running pass
    // found it.
    bool IsBenchmarkMode() const { return m_BenchmarkMode; }
    // The last running pass left the map-scene rebuild out (benchmark mode,
    // or the in-game interface off).
    bool IsRebuildSkipped() const { return m_SkipRebuild; }
    const CLoadGameThread* GetLoadThread() const { return m_LoadThread; }

    // The next running pass walks the terrain again whatever the camera did
    // (after a map load replaced the terrain).
    void InvalidateTerrainView();

private:
    int UpdateInitialLoad(float frameSeconds);
    void UpdateLoadRequested();
    void UpdateLoading(float frameSeconds);
    void UpdateRunning(float frameSeconds);
    void ChangeState(int32_t state);
    void StopLoadingScreen();

    ISceneHost* m_Host = nullptr;
    CLoadGameThread* m_LoadThread = nullptr;
    // The camera's view volume the terrain tiles were last collected for, and
    // whether they were collected for this world at all. A camera moved
    // between passes (a look-at, a scripted flight) differs from it as much
    // as one moved by the pass's own camera update.
    ViewVolume m_TerrainView;
    bool m_TerrainViewValid = false;
    int32_t m_State = kStateInitialLoad;
    int32_t m_PreviousState = kStateInitialLoad;
    bool m_BenchmarkMode = false;
    bool m_SkipRebuild = false;
    // Made by the world load beside the pointers.
    bool m_UiTexturesLoaded = false;
};

// The pointer to the scene, set by the application (and by tests that make
// a scene of their own) like a plain pointer. Setting it points
// g_pSceneState, through which the folders below the program's shell reach
// the scene, at the same scene.
class CGameScenePointer {
public:
    CGameScenePointer& operator=(CGameScene* scene);
    CGameScene* operator->() const { return m_Scene; }
    operator CGameScene*() const { return m_Scene; }

private:
    CGameScene* m_Scene = nullptr;
};

// The scene; made and deleted by the application.
extern CGameScenePointer g_pGameScene;

// What the benchmark run asks of the scene, by name: its map step has the
// benchmark map (slot 111) loaded at the scene's next update, which then
// re-opens the run window. False (nothing changes) while there is no scene
// or it is not in its running state.
bool RequestBenchmarkMapLoad();
// The scene's benchmark frame counter, or null while there is no scene.
CFrameRateCounter* GetBenchmarkFrameCounter();

// Sets the camera's side planes from its field of view, aspect, near and far
// distances and points them at its view matrix.
void RefreshCameraFrustum(CCamera& camera);
