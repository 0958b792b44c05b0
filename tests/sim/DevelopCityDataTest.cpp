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
    int inUse = 0;
    int underground = 0;
    for (const StationRecord& station : g_pStationTable->Records) {
        if (!station.InUse())
            continue;
        ++inUse;
        underground += station.Kind == kStationUnderground ? 1 : 0;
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
        EXPECT_GE(freeNear, 20);
        EXPECT_GE(freeReach, 150);
        EXPECT_GE(materials, 200);
        std::printf("station %d kind %d (%d,%d,%d): free near %d reach %d, materials %d\n", station.OwnIndex,
                    station.Kind, station.OwnerX, station.OwnerY, station.OwnerLevel, freeNear, freeReach, materials);
    }
    EXPECT_GE(inUse, 4);
    EXPECT_GE(underground, 1);
}
