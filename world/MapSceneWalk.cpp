/*
 * Works out which structure cells a scene walk visits. The visible rectangle is widened into an
 * area, and each column in it is walked from the level cut downward. Callers pass the cut in, so
 * one value can serve a whole walk.
 */
#include "world/MapSceneWalk.h"

#include "core/WorldPointers.h"
#include "world/HeightMap.h"
#include "world/MapData.h"
#include "world/StructMap.h"

#include <algorithm>

namespace {

constexpr float kMapSceneLevelHeight = 20.0f;

} // namespace

int GetMapSceneLevelCut()
{
    // The cast drops the fraction: a limit of 199 gives level 9, and 240 gives 12.
    if (g_pMapData && g_pMapData->HeightCut != 0)
        return static_cast<int>(g_pMapData->ViewHeightLimit / kMapSceneLevelHeight);
    return kMapSceneFullLevelCut;
}

// With x0 10 and width 20 the columns are 3..36, seven beyond the visible 10..29 on either side;
// rows reach nine beyond at the far end.
bool ComputeMapSceneArea(int x0, int y0, int width, int height, int* ax0, int* ay0, int* ax1, int* ay1)
{
    if (width <= 0 || height <= 0)
        return false;
    *ax0 = std::clamp(x0 - 7, 0, kStructMapSide - 1);
    *ax1 = std::clamp(x0 + width + 6, 0, kStructMapSide - 1);
    *ay0 = std::clamp(y0 - 7, 0, kStructMapSide - 1);
    *ay1 = std::clamp(y0 + height + 8, 0, kStructMapSide - 1);
    return true;
}

bool GetMapSceneArea(MapSceneArea* area)
{
    if (!g_pMapData || !g_pMapData->HeightMap)
        return false;
    const CellRect rect = g_pMapData->HeightMap->GetVisibleRect();
    return ComputeMapSceneArea(rect.X, rect.Y, rect.Width, rect.Height, &area->X0, &area->Y0, &area->X1, &area->Y1);
}

int GetColumnGroundLevel(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells || !g_pMapData || !g_pMapData->Grid.Allocated())
        return 2;
    return g_pMapData->Grid.Cells[static_cast<size_t>(y * kMapCells + x)].Level;
}

bool IsMapSceneCellCut(const StructCell& cell, int level, int groundLevel, int levelCut)
{
    return levelCut < kMapSceneFullLevelCut && IsCellShownUnderLevelCut(cell, level, groundLevel, levelCut) == 0;
}

ColumnLevels GetVisitedLevels(const CStructMap* grid, int x, int y, int levelCut)
{
    // A column lying wholly above the cut yields Top below Bottom, so a downward walk visits
    // nothing: lowest 8 with cut 6 gives 6 and 8.
    const ColumnLevelRange& range = grid->Range(x, y);
    const int top = std::min<int>(std::min<int>(range.Highest, levelCut), kStructLevels - 1);
    return {top, range.Lowest};
}
