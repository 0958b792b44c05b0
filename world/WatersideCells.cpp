#include "world/WatersideCells.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainCell.h"

namespace {

// Corners at this height or above stand at the ground level or higher.
constexpr int kWatersideGroundHeight = kGroundHeight;
// More corners than this at the ground level make the water too shallow.
constexpr int kWatersideMaxHighCorners = 2;

bool WatersideBlocksKind(int kind)
{
    return kind == kKindStation || kind == kKindTrack || kind == kKindHighSpeedLine || kind == kKindMaglevLine ||
           kind == kKindPark || kind == kKindSchool;
}

} // namespace

int IsLowWaterCell(int x, int y)
{
    if (!IsStructMapCell(x, y) || !g_pMapData || !g_pMapData->Grid.Allocated())
        return 0;
    const TerrainGrid& terrain = g_pMapData->Grid;
    if ((terrain.Cell(x, y).Flags & (kCellWater | kCellShore)) == 0)
        return 0;
    int high = 0;
    for (int k = 0; k < 4; ++k)
        if (terrain.CornerHeight(x, y, k) >= kWatersideGroundHeight)
            ++high;
    return high > kWatersideMaxHighCorners ? 0 : 1;
}

int IsColumnFreeForWaterside(const CStructMap* grid, int category, int index, int x, int y, int level)
{
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y))
        return 1;
    // GetStructHeightLevels answers 1 for a type without a record and, for
    // the kinds above the catalogue, 2 for the slope column (56, 0) only.
    const int height = GetStructHeightLevels(category, index);
    for (int lv = level; lv < level + height; ++lv) {
        if (!IsStructLevel(lv))
            return 1;
        if (WatersideBlocksKind(GetCellKind(lv, x, grid, y)))
            return 1;
    }
    return 0;
}
