/*
 * Keeps a price for each map cell so that lookups read a table instead of summing area values. The
 * table is filled whole, or 256 cells at a time through a cursor that persists between calls.
 */
#include "sim/LandPrice.h"

#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"

#include <cstddef>

uint32_t g_LandPriceTable[kLandPriceCellCount] = {};

namespace {

constexpr int kLandSide = 256;
int32_t g_LandRowCursorX = 0;
int32_t g_LandRowCursorY = 0;

size_t LandCellIndex(int x, int y) { return static_cast<size_t>(x) * kLandSide + static_cast<size_t>(y); }

} // namespace

uint32_t CalcLandPrice(int x, int y)
{
    const int64_t s = SumAreaValueNear(x, y);
    const int64_t c = GetBusinessClimate();
    // With s = 1000, climate 0 gives 1000 + 500 + 100 = 1600 and climate 100 gives 2100.
    return static_cast<uint32_t>(static_cast<int32_t>(s + (c + 100) * s / 200 + 100));
}

uint32_t GetLandPrice(int x, int y)
{
    if (x < 0 || y < 0 || x >= kLandSide || y >= kLandSide)
        return 0;
    return g_LandPriceTable[LandCellIndex(x, y)];
}

void RebuildLandPriceTable()
{
    for (int x = 0; x < kLandSide; ++x)
        for (int y = 0; y < kLandSide; ++y)
            g_LandPriceTable[LandCellIndex(x, y)] = CalcLandPrice(x, y);
}

void UpdateLandPriceRow()
{
    for (int n = 0; n < kLandSide; ++n) {
        g_LandPriceTable[LandCellIndex(g_LandRowCursorX, g_LandRowCursorY)] =
            CalcLandPrice(g_LandRowCursorX, g_LandRowCursorY);
        // x runs fastest, so a call covers one y across the map, and 256 calls refresh the whole
        // table before the cursor wraps.
        if (++g_LandRowCursorX < kLandSide)
            continue;
        g_LandRowCursorX = 0;
        if (++g_LandRowCursorY >= kLandSide)
            g_LandRowCursorY = 0;
    }
}

void ResetLandPriceRow()
{
    g_LandRowCursorX = 0;
    g_LandRowCursorY = 0;
}
