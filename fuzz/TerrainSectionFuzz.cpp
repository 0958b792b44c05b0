// Save section 9, the terrain (world/MapData): the section's bytes read into
// a terrain map without a graphics device, then its heights, cells, height
// map and geometry queried as the rest of the program queries them.
#include "fuzz/FuzzSupport.h"

#include "world/MapData.h"

#include <memory>
#include <vector>

namespace {

// One map for the whole process, made with no device bound, so that its
// state does not depend on what other targets left on the graphics layer.
CMapData& FuzzTerrainMap()
{
    static const std::unique_ptr<CMapData> map = [] {
        auto made = std::make_unique<CMapData>();
        made->Register();
        return made;
    }();
    return *map;
}

std::vector<uint8_t> TerrainSeed(const TerrainGrid& grid)
{
    std::vector<uint8_t> bytes(kTerrainSectionSize);
    CMapData::SaveTerrain(grid, bytes.data());
    return bytes;
}

} // namespace

DOVRIN_FUZZ_TARGET(TerrainSection)
{
    FuzzSetUp();
    CMapData& map = FuzzTerrainMap();
    if (map.LoadTerrain(data, size)) {
        // What a loaded map answers must stay within the map.
        int sum = 0;
        for (int y = 0; y < kMapCells; y += 17)
            for (int x = 0; x < kMapCells; x += 13)
                sum += map.GetHeight(x, y) + map.GetCellTopLevel(y * kMapCells + x);
        const CellRect rect = map.HeightMap ? map.HeightMap->GetVisibleRect() : CellRect{};
        (void)rect;
        (void)sum;
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(TerrainSection)
{
    (void)context;
    // Written by the terrain's own writer: a flat map, a map of hills and
    // valleys within the slope limit, and one with a spike the load lowers.
    TerrainGrid grid;
    CMapData::InitFlat(grid);
    AddSeed("flat.bin", TerrainSeed(grid), seeds);
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < kMapVertices; ++vx)
            grid.Height(vx, vy) = static_cast<uint8_t>(4 + ((vx / 2 + vy / 3) % 40 < 20 ? (vx / 2 + vy / 3) % 20
                                                                                        : 20 - (vx / 2 + vy / 3) % 20));
    CMapData::RecalcAllCells(grid);
    AddSeed("hills.bin", TerrainSeed(grid), seeds);
    CMapData::InitFlat(grid);
    grid.Height(100, 100) = 40;
    AddSeed("spike.bin", TerrainSeed(grid), seeds);
}
