/*
 * Classifies a map cell by its four corner heights, of which at least three must agree for an
 * answer. One reading tests the corners against a given level, the other finds that level from the
 * heights themselves. Both answer -1 off the map or without terrain.
 */
#include "world/CellCornerCodes.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainCell.h"
#include "world/TerrainQueries.h"

namespace {

// The code of each corner when it is the one off the level.
constexpr int kCornerCodeOf[4] = {1, 0, 3, 2};
constexpr int kCornerCodeFlat = 4;

bool CornerCodesReady(int x, int y)
{
    return IsStructMapCell(x, y) && g_pMapData && g_pMapData->Grid.Allocated();
}

} // namespace

int GetCornerSlopeCode(int x, int y, int level)
{
    if (!CornerCodesReady(x, y))
        return -1;
    uint8_t h[4];
    ReadCellCornerHeights(0, x, y, h);
    const int height = level * kHeightUnitsPerLevel;
    int atLevel = 0;
    int off = -1;
    for (int k = 0; k < 4; ++k) {
        if (h[k] == height)
            ++atLevel;
        else
            off = k;
    }
    if (atLevel == 4)
        return kCornerCodeFlat;
    // With exactly three corners at the level, `off` was set once and names the remaining corner.
    if (atLevel < 3)
        return -1;
    return kCornerCodeOf[off];
}

int GetCellBaseLevel(int x, int y)
{
    if (!CornerCodesReady(x, y))
        return -1;
    uint8_t h[4];
    ReadCellCornerHeights(0, x, y, h);
    int whole = 0;
    for (int k = 0; k < 4; ++k)
        if (h[k] % kHeightUnitsPerLevel == 0)
            ++whole;
    if (whole < 3)
        return -1;
    for (int k = 0; k < 4; ++k) {
        if (h[k] % kHeightUnitsPerLevel != 0)
            continue;
        // Heights 8, 8, 8, 9 pass with three whole corners; h0 then finds two equals, giving level
        // 2.
        int same = 0;
        for (int j = 0; j < 4; ++j)
            if (j != k && h[j] == h[k])
                ++same;
        if (same >= 2)
            return h[k] / kHeightUnitsPerLevel;
    }
    return -1;
}
