// The map scene's entry points: the whole rebuild, the area refresh and the
// cell world matrix.
#include "render/MapScene.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "render/MapSceneItems.h"
#include "render/ModelPlacement.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"
#include "world/HeightMap.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StructMap.h"

#include <algorithm>
#include <numbers>

namespace {

Renderer* GetMapSceneRenderer() { return g_pGLib ? &g_pGLib->GetRenderer() : nullptr; }

} // namespace

// Builds the turn about the y axis first, a quarter turn of minus 90 degrees per direction step,
// then puts the cell's position into row 3. The footprint centring comes last because it works on
// the finished matrix. The result goes to out, which is also returned.
Matrix4* MakeCellWorldMatrix(Matrix4* out, int x, int y, int level, int direction, int sizeA, int sizeB)
{
    Matrix4 m = MakeRotationYMatrix(static_cast<float>(direction) * -(std::numbers::pi_v<float> / 2.0f));
    const Matrix4 t = MakeCellTranslation(x, y, level);
    m.m[3][0] = t.m[3][0];
    m.m[3][1] = t.m[3][1];
    m.m[3][2] = t.m[3][2];
    // An odd direction lies across the cell axes, so the footprint's sides change places: 3 by 2
    // with direction 1 is centred as 2 by 3.
    if ((direction & 1) != 0)
        std::swap(sizeA, sizeB);
    *out = CenterOnFootprint(sizeA, sizeB, m);
    return out;
}

// Full rebuild: empties the draw buckets, resets the counts, submits each column of the map and
// then does the work that is done once per scene.
void RebuildMapScene()
{
    CStructMap* grid = g_pStructMap;
    Renderer* renderer = GetMapSceneRenderer();
    // The buckets are cleared ahead of the grid check, so with no allocated map the old scene's
    // entries still go.
    if (renderer)
        for (int bucket = 1; bucket <= 5; ++bucket)
            ClearDrawBucket(&renderer->Buckets, bucket);
    if (!grid || !grid->Allocated())
        return;
    grid->SceneObjectCount = 0;
    grid->LevelCrossingCount = 0;
    const int levelCut = GetMapSceneLevelCut();
    for (int y = 0; y < kStructMapSide; ++y) {
        for (int x = 0; x < kStructMapSide; ++x) {
            const int ground = GetColumnGroundLevel(x, y);
            SubmitColumnStructures(grid, x, y, ground, levelCut);
            SubmitColumnTrackAndStations(grid, x, y, ground, levelCut);
            SubmitColumnYards(grid, x, y, ground, levelCut);
            CollectColumnLevelCrossings(grid, x, y, ground, levelCut);
        }
    }
    if (renderer) {
        renderer->VisibilityDirty = 1;
        if (const CCamera* camera = GetSceneCamera())
            renderer->CollectRailWallTriangles(*camera);
    }
    SubmitAirportModel(levelCut, grid);
    CollectStructureLightPoints(grid);
}

// Repeats the column walk for the chosen kinds only, inside the current scene area. Without an
// area, or without an allocated map, nothing is changed.
void RefreshMapSceneArea(int structures, int track, int yards)
{
    CStructMap* grid = g_pStructMap;
    MapSceneArea area;
    // With no kind selected the walk would change nothing.
    if (!(structures || track || yards) || !grid || !grid->Allocated() || !GetMapSceneArea(&area))
        return;
    const int levelCut = GetMapSceneLevelCut();
    if (structures) {
        grid->SceneObjectCount = 0;
        grid->LevelCrossingCount = 0;
    }
    // Crossings are collected again below if structures or track are chosen, so their count
    // restarts in both cases; yards alone leave it as it is.
    if (track)
        grid->LevelCrossingCount = 0;
    // Both bounds are inclusive: Y0 = Y1 = 3 walks one row.
    for (int y = area.Y0; y <= area.Y1; ++y) {
        for (int x = area.X0; x <= area.X1; ++x) {
            if (grid->Range(x, y).Highest == kEmptyColumnLevel)
                continue;
            const int ground = GetColumnGroundLevel(x, y);
            if (structures)
                SubmitColumnStructures(grid, x, y, ground, levelCut);
            if (track)
                SubmitColumnTrackAndStations(grid, x, y, ground, levelCut);
            if (yards)
                SubmitColumnYards(grid, x, y, ground, levelCut);
            if (structures || track)
                CollectColumnLevelCrossings(grid, x, y, ground, levelCut);
        }
    }
    if (track) {
        Renderer* renderer = GetMapSceneRenderer();
        const CCamera* camera = GetSceneCamera();
        if (renderer && camera)
            renderer->CollectRailWallTriangles(*camera);
    }
    if (structures) {
        SubmitAirportModel(levelCut, grid);
        CollectStructureLightPoints(grid);
    }
}

// Only raises the two flags and rebuilds nothing itself; without a scene state the request is
// dropped.
void MarkMapSceneForRebuild()
{
    if (!g_pSceneState)
        return;
    g_pSceneState->StructureSceneFlag = 1;
    g_pSceneState->ModelSceneFlag = 1;
}
