#pragma once
#include "core/FrameRateCounter.h"
#include "math/Camera.h"
#include "world/HeightMap.h"

#include <cstdint>

// What the scene shares with the subsystems: its camera, the terrain tiles in
// view, the benchmark frame counter and the flags that ask the running pass
// to rebuild parts of the static map scene, and the few things of its own
// behaviour they may ask for. The program's scene (app/GameScene.h) is the
// one implementation; g_pSceneState points at it while there is one.
class CSceneState {
public:
    CSceneState() = default;
    virtual ~CSceneState() = default;
    CSceneState(const CSceneState&) = delete;
    CSceneState& operator=(const CSceneState&) = delete;

    CCamera& GetCamera() { return m_Camera; }
    // The visible terrain tiles of the last walk (the running pass's and the
    // terrain settings').
    TerrainTileList& GetTerrainTiles() { return m_TerrainTiles; }
    CFrameRateCounter& GetFrameCounter() { return m_FrameCounter; }

    // Projection (far plane 900 while a benchmark window is open, else the
    // display options' far setting), a new camera controller and the default
    // camera pose. Also used by the benchmark runs.
    virtual void ResetView() = 0;
    // Returns the world to an empty map for a new game.
    virtual void ResetWorld() = 0;
    // Asked by the benchmark run window and the game-start window from the
    // running state: the map of g_CurrentSlot is loaded at the next update.
    // False (and nothing changes) in any other state.
    virtual bool RequestMapLoad() = 0;

    // Raised by any code that changes what the static map scene shows; the
    // running pass clears them at its start and rebuilds at its end what
    // they ask for. Structures and track: buckets 1 and 2 and the terrain;
    // construction sites and development: buckets 3 and 4; production and
    // the tools: bucket 5.
    int32_t StructureSceneFlag = 0;
    int32_t ModelSceneFlag = 0;
    int32_t ObjectSceneFlag = 0;

protected:
    CFrameRateCounter m_FrameCounter;
    CCamera m_Camera;
    TerrainTileList m_TerrainTiles;
};

// The scene while there is one, else null; set with the program's scene
// pointer (g_pGameScene).
extern CSceneState* g_pSceneState;
