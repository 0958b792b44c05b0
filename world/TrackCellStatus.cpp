/*
 * Finds the structure a track piece would run into by comparing the track's level with the
 * column's ground level: below it, over free ground, or up to the structure's top. Unusable input
 * or a free path hands the caller's status back with level and kind 0.
 */
#include "world/TrackCellStatus.h"

#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

TrackCellStatus RefineTrackCellStatus(CStructMap* grid, int x, int y, int level, int status)
{
    TrackCellStatus answer{status, 0, 0};
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y) || !g_pMapData || !g_pMapData->Grid.Allocated())
        return answer;
    const TerrainCell& terrain = g_pMapData->Grid.Cell(x, y);
    const int ground = (terrain.Flags & (kCellWater | kCellShore)) != 0 ? 2 : terrain.Level;
    if (!IsStructLevel(ground))
        return answer;

    const int kind = GetCellKind(ground, x, grid, y);
    if (level < ground) {
        if (kind != kKindEmpty && kind != kKindTrack)
            answer = {kTrackCellClear, ground, kind};
        return answer;
    }
    if (kind == kKindEmpty || kind == kKindTrack) {
        if (ground >= 2 && level <= ground + 1 && GetCellKind(ground - 1, x, grid, y) == kKindSkiResort)
            answer = {kTrackCellClear, ground - 1, kKindSkiResort};
        return answer;
    }
    int height = GetStructHeightLevels(kind, GetCellIndex(ground, x, grid, y));
    if (kind == kKindSkiResort)
        ++height;
    // The structure's lowest level counts towards its height: ground 2 and height 3 fill levels 2
    // to 4, so track at 4 is blocked and at 5 passes.
    if (level <= ground - 1 + height)
        answer = {kTrackCellClear, ground, kind};
    return answer;
}
