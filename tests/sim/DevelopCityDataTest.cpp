// The generated benchmark city gives the station-area development work: every
// station in use has free building land around it and construction material
// in material yards within reach, so the building, road and mall steps can
// place something during the run.
#include "support/GeneratedMapWorld.h"

#include "world/ConstructionMaterials.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <gtest/gtest.h>

namespace {

// Free land for a building: an empty ground cell on a whole level 2..11.
bool IsFreeBuildingLand(int x, int y)
{
    const int level = GetTerrainLevel(x, y);
    if (level < 2 || level > 11 || GetTerrainCellByte3(x, y) != 0)
        return false;
    return g_pStructMap->Cell(level, x, y).Kind == kKindEmpty;
}

} // namespace

TEST(DevelopCityDataTest, EveryStationHasFreeLandAndMaterialsNearby)
{
    GeneratedMapWorld world;
    ASSERT_TRUE(world.Load());
    ASSERT_NE(g_pStationTable, nullptr);
    // The post-load setup's column level ranges, which the material search
    // reads.
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x)
            UpdateColumnLevelRange(g_pStructMap, x, y);
    int inUse = 0;
    for (const StationRecord& station : g_pStationTable->Records) {
        if (!station.InUse())
            continue;
        ++inUse;
        // The agent's reach: 65 x 65 cells around the owner cell; the
        // building steps pick closer cells more often.
        int freeNear = 0;
        int freeReach = 0;
        for (int dy = -32; dy <= 32; ++dy)
            for (int dx = -32; dx <= 32; ++dx) {
                const int x = station.OwnerX + dx;
                const int y = station.OwnerY + dy;
                if (!IsStructMapCell(x, y) || !IsFreeBuildingLand(x, y))
                    continue;
                ++freeReach;
                if (dx >= -12 && dx <= 12 && dy >= -12 && dy <= 12)
                    ++freeNear;
            }
        const int ground = GetTerrainLevel(station.OwnerX, station.OwnerY);
        const int materials =
            CountNearbyMaterials(kMaterialSourceMaterialYards, 0, station.OwnerX, station.OwnerY, ground);
        SCOPED_TRACE(testing::Message() << "station " << station.OwnIndex << " kind " << station.Kind << " at "
                                        << station.OwnerX << "," << station.OwnerY);
        EXPECT_GE(freeNear, 10);
        EXPECT_GE(freeReach, 200);
        EXPECT_GE(materials, 150);
    }
    EXPECT_GE(inUse, 4);
}
