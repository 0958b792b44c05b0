// The generated benchmark map as the water craft need it: the parked ship's
// cell is open water with nothing on the level its probe looks at, and the
// city has a port for the harbour craft.
#include "support/GeneratedMapWorld.h"

#include "math/MapView.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

TEST(WaterCraftMapTest, GeneratedMapLeavesTheShipsCellFreeWaterAndHasAPort)
{
    GeneratedMapWorld world;
    ASSERT_TRUE(world.Load());
    // The benchmark's ship is parked at (2960, 3460): cell (148, 173), and
    // its probe looks at level 2 there every frame.
    EXPECT_LT(GetBlockTerrainLevel(173, 148), 2);
    const int kind = GetCellKind(2, 148, g_pStructMap, 173);
    EXPECT_TRUE(kind == kKindEmpty || kind == kKindPort) << kind;

    int ports = 0;
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x) {
            const StructCell& c = g_pStructMap->Cell(2, x, y);
            ports += c.Kind == kKindPort && c.Index == 0 ? 1 : 0;
        }
    EXPECT_GE(ports, 1);
}
