/*
 * Applies changes to the terrain's height cut and view height limit. Each setter stores the new
 * value first, then walks the visible terrain again, rebuilds the track mask and raises the redraw
 * flags. Only the height cut also rebuilds geometry.
 */
#include "render/TerrainViewSettings.h"

#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/TerrainQueries.h"
#include "world/TerrainTrackMask.h"

namespace {

void RaiseTerrainViewFlags()
{
    if (g_pSceneState) {
        g_pSceneState->StructureSceneFlag = 1;
        g_pSceneState->ModelSceneFlag = 1;
        g_pSceneState->ObjectSceneFlag = 1;
    }
    if (g_pGLib)
        g_pGLib->GetRenderer().VisibilityDirty = 1;
}

void WalkTerrainWithSceneCamera()
{
    // Without a scene or map the walk is skipped, yet the setters still carry on with their
    // remaining steps.
    if (!g_pSceneState || !g_pMapData)
        return;
    CCamera& camera = g_pSceneState->GetCamera();
    CollectVisibleTerrain(g_pMapData, camera.Frustum, g_pSceneState->GetTerrainTiles(), camera.FieldOfView,
                          camera.Pitch);
}

} // namespace

void SetTerrainDisplayMode(int32_t flag)
{
    // An unchanged value returns early, which spares the costly rebuild.
    if (!g_pMapData || flag == g_pMapData->HeightCut)
        return;
    g_pMapData->HeightCut = flag;
    WalkTerrainWithSceneCamera();
    // The track mask follows the new level cut before the geometry that
    // leaves its cells out is copied.
    RebuildTrackTerrainMask();
    // With no tile list the geometry step is skipped, but the flags are still raised.
    if (TerrainTileList* tiles = GetSceneTileList())
        g_pMapData->RebuildGeometry(*tiles);
    RaiseTerrainViewFlags();
}

void SetViewHeightLimit(float limit)
{
    if (!g_pMapData || limit == g_pMapData->ViewHeightLimit)
        return;
    g_pMapData->ViewHeightLimit = limit;
    WalkTerrainWithSceneCamera();
    RebuildTrackTerrainMask();
    RaiseTerrainViewFlags();
}
