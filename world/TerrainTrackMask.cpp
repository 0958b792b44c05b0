// The terrain's track mask: the cells the terrain leaves out where a tunnel
// slope or a wall piece cuts into it.
#include "world/TerrainTrackMask.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "world/MapSceneWalk.h"
#include "world/StructMap.h"

#include <algorithm>

namespace {

constexpr int kMapSceneMaskWallPiece = 121;

void MapSceneMarkTerrain(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
        return;
    g_pMapData->MaskLayer[static_cast<size_t>(y * kMapCells + x)] = 1;
    ++g_pMapData->MaskEnabled;
}

} // namespace

void MarkColumnTrackTerrain(CStructMap* grid, int x, int y, int groundLevel, int levelCut)
{
    if (!g_pMapData || g_pMapData->MaskLayer.size() != static_cast<size_t>(kMapCellCount))
        return;
    const ColumnLevels levels = GetVisitedLevels(grid, x, y, levelCut);
    for (int level = levels.Top; level >= levels.Bottom && level >= 0; --level) {
        const StructCell& cell = grid->Cell(level, x, y);
        if (cell.Kind != kKindTrack || IsMapSceneCellCut(cell, level, groundLevel, levelCut))
            continue;
        for (const int id : {static_cast<int>(cell.Index), static_cast<int>(cell.SecondPart),
                             static_cast<int>(cell.ThirdPart)}) {
            if (id == kMapSceneMaskWallPiece) {
                MapSceneMarkTerrain(x, y);
                continue;
            }
            if (id != kSlopeTrackPart || groundLevel <= level)
                continue;
            bool marks = levelCut == level + 1;
            if (!marks && (levelCut > level + 1 || levelCut >= kMapSceneFullLevelCut)) {
                static constexpr int kFarEnd[4][2] = {{0, -3}, {-3, 0}, {0, 0}, {0, 0}};
                const int d = cell.Direction & 3;
                marks = GetColumnGroundLevel(x + kFarEnd[d][0], y + kFarEnd[d][1]) == level + 1;
            }
            if (!marks)
                continue;
            const bool alongY = (cell.Direction & 1) == 0;
            for (int k = 0; k < 4; ++k)
                MapSceneMarkTerrain(alongY ? x : x - k, alongY ? y - k : y);
        }
    }
}

void RebuildTrackTerrainMask()
{
    CStructMap* grid = g_pStructMap;
    MapSceneArea area;
    if (!grid || !grid->Allocated() || !GetMapSceneArea(&area))
        return;
    if (g_pMapData->MaskLayer.size() != static_cast<size_t>(kMapCellCount))
        return;
    const int levelCut = GetMapSceneLevelCut();
    std::fill(g_pMapData->MaskLayer.begin(), g_pMapData->MaskLayer.end(), uint8_t{0});
    g_pMapData->MaskEnabled = 0;
    for (int y = area.Y0; y <= area.Y1; ++y)
        for (int x = area.X0; x <= area.X1; ++x)
            if (grid->Range(x, y).Highest != kEmptyColumnLevel)
                MarkColumnTrackTerrain(grid, x, y, GetColumnGroundLevel(x, y), levelCut);
}
