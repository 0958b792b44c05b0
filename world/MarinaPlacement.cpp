#include "world/MarinaPlacement.h"

#include "core/WorldPointers.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainCell.h"
#include "world/TerrainQueries.h"
#include "world/WatersideCells.h"

namespace {

constexpr int kMarinaLevel = 2;
constexpr int kMarinaIndex = 0;
// Cells of the land row, and water cells along and across it.
constexpr int kMarinaRowCells = 2;

bool MarinaLandCellFits(const CStructMap* grid, int x, int y, int level)
{
    if (!IsStructMapCell(x, y))
        return false;
    const TerrainCell& cell = g_pMapData->Grid.Cell(x, y);
    if ((cell.Flags & (kCellWater | kCellShore)) != 0 || cell.Uneven == 1)
        return false;
    if (GetTerrainLevelOrDefault(x, y) != kMarinaLevel)
        return false;
    return IsColumnFreeForWaterside(grid, kKindMarina, kMarinaIndex, x, y, level) == 0;
}

struct MarinaCell {
    int X;
    int Y;
};

// Cell a of the land row.
MarinaCell MarinaLandCell(int direction, int x, int y, int a)
{
    switch (direction) {
    case 0:
        return {x - a, y - 2};
    case 1:
        return {x - 2, y - a};
    case 2:
        return {x - a, y};
    default:
        return {x, y - a};
    }
}

// Water cell (a, b) in front of the land row.
MarinaCell MarinaWaterCell(int direction, int x, int y, int a, int b)
{
    switch (direction) {
    case 0:
    case 1:
        return {x - a, y - b};
    case 2:
        return {x - a, y - 1 - b};
    default:
        return {x - 1 - a, y - b};
    }
}

// The cell tests of the table in the header; true when every cell passes.
bool MarinaCellsFit(const CStructMap* grid, int direction, int x, int y, int level)
{
    for (int a = 0; a < kMarinaRowCells; ++a) {
        const MarinaCell land = MarinaLandCell(direction, x, y, a);
        if (!MarinaLandCellFits(grid, land.X, land.Y, level))
            return false;
    }
    for (int a = 0; a < kMarinaRowCells; ++a)
        for (int b = 0; b < kMarinaRowCells; ++b) {
            const MarinaCell water = MarinaWaterCell(direction, x, y, a, b);
            if (IsLowWaterCell(water.X, water.Y) == 0)
                return false;
        }
    return true;
}

} // namespace

int CheckMarinaPlacement(int direction, int x, int y, int level)
{
    const CStructMap* grid = g_pStructMap;
    const bool ready = grid && grid->Allocated() && g_pMapData && g_pMapData->Grid.Allocated();
    if (!ready || direction < 0 || direction > 3 || !MarinaCellsFit(grid, direction, x, y, level)) {
        g_AffectedCells.PlacementFailed = 1;
        return 0;
    }
    // The block ends at (x, y): 2 x 3 cells, 3 x 2 for an odd direction. The
    // cell tests kept it on the map and the level within the grid.
    const int width = (direction & 1) != 0 ? 3 : 2;
    const int depth = (direction & 1) != 0 ? 2 : 3;
    for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c)
            AddAffectedCell(x - c, y - r, level);
    return level == kMarinaLevel ? 1 : 0;
}
