/*
 * Decides whether a two-cell slope site can take the ski resort. The site test derives the second
 * cell from the direction, has each cell's corner heights compared with the wanted direction and
 * level, and then asks for free space around the slope. Only a site that passes everything is
 * entered in the affected-cell lists; a failure raises their failed flag instead.
 */
#include "construction/SkiSlopePlacement.h"

#include "core/WorldPointers.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainCell.h"
#include "world/TerrainQueries.h"
#include "construction/TrackPlacementChecks.h"

namespace {

constexpr int kSkiSlopeRise = kHeightUnitsPerLevel; // one level

struct SkiCell {
    int X;
    int Y;
    int Level;
};

// The second slope cell: behind (x, y) along y for even directions, along
// x for odd ones.
SkiCell SkiSecondCell(int direction, int x, int y, int level)
{
    return (direction & 1) != 0 ? SkiCell{x - 1, y, level} : SkiCell{x, y - 1, level};
}

bool SkiCellsFit(int direction, int x, int y, int level)
{
    const int up = level + 1;
    const SkiCell second = SkiSecondCell(direction, x, y, level);
    // Directions 0 and 1 rise away from (x, y), 2 and 3 towards it.
    const bool risesAway = direction < 2;
    const SkiCell slopes[2] = {{x, y, risesAway ? level : up}, {second.X, second.Y, risesAway ? up : level}};
    for (const SkiCell& s : slopes)
        if (IsOneLevelSlopeCell(s.X, s.Y, direction, s.Level) == 0)
            return false;
    const SkiCell top = risesAway ? SkiCell{second.X, second.Y, level + 2} : SkiCell{x, y, level + 2};
    // For direction 2 at (10, 10) and level 3, the slopes are (10, 9) at 3 and (10, 10) at 4. The
    // free cells are then (10, 10) at 4, (10, 9) at 3 and, one level above the upper slope, (10,
    // 10) at 5.
    const SkiCell free[3] = {{x, y, up}, {second.X, second.Y, level}, top};
    for (const SkiCell& f : free)
        if (IsRailCellBlocked(g_pStructMap, f.X, f.Y, f.Level, 0) != 0)
            return false;
    return true;
}

} // namespace

int IsOneLevelSlopeCell(int x, int y, int direction, int level)
{
    if (level < 0 || !IsStructMapCell(x, y) || !g_pMapData || !g_pMapData->Grid.Allocated())
        return 0;
    const TerrainGrid& terrain = g_pMapData->Grid;
    const TerrainCell& cell = terrain.Cell(x, y);
    if ((cell.Flags & (kCellWater | kCellShore)) != 0 || cell.Uneven == 0)
        return 0;
    if (IsRailCellBlocked(g_pStructMap, x, y, level, 0) != 0)
        return 0;
    uint8_t h[4];
    ReadCellCornerHeights(0, x, y, h);
    int slope = 0;
    int high = 0;
    int low = 0;
    // A slope needs two opposite edges that are each level. Corners 12, 12, 8, 8 give direction 0
    // with high 12 and low 8, which matches level 2 at 4 units per level.
    if (h[0] == h[1] && h[2] == h[3]) {
        slope = h[0] > h[2] ? 0 : 2;
        high = h[0] > h[2] ? h[0] : h[2];
        low = h[0] > h[2] ? h[2] : h[0];
    } else if (h[0] == h[3] && h[1] == h[2]) {
        slope = h[0] > h[1] ? 1 : 3;
        high = h[0] > h[1] ? h[0] : h[1];
        low = h[0] > h[1] ? h[1] : h[0];
    } else {
        return 0;
    }
    // Testing h[0] and h[1] is enough: either they lie on different edges, or they share one and
    // the other edge is exactly one level away.
    const bool wholeLevels = h[0] % kHeightUnitsPerLevel == 0 && h[1] % kHeightUnitsPerLevel == 0;
    return wholeLevels && slope == direction && high == low + kSkiSlopeRise && level == low / kHeightUnitsPerLevel
               ? 1
               : 0;
}

int CheckSkiSlope(int direction, int x, int y, int level)
{
    const CStructMap* grid = g_pStructMap;
    const bool ready = grid && grid->Allocated() && g_pMapData && g_pMapData->Grid.Allocated();
    // The cheap tests come first because SkiCellsFit relies on a valid direction.
    if (!ready || direction < 0 || direction > 3 || !IsStructLevel(level) || !IsStructLevel(level + 1) ||
        !SkiCellsFit(direction, x, y, level)) {
        g_AffectedCells.PlacementFailed = 1;
        return 0;
    }
    const SkiCell second = SkiSecondCell(direction, x, y, level);
    AddAffectedCell(x, y, level);
    AddAffectedCell(second.X, second.Y, level + 1);
    return 1;
}
