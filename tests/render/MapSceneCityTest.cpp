// The map scene of the generated benchmark map: the whole city reaches the
// draw buckets.
#include "ui/GameSetup.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/MapScene.h"
#include "render/ModelPool.h"
#include "support/GeneratedMapWorld.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(MapSceneCityTest, GeneratedMapFillsEveryBucket)
{
    GeneratedMapWorld world;
    ASSERT_TRUE(world.Load());
    OnGameLoaded(); // as the program's load does: column ranges and crossing flags
    GLib* previous = g_pGLib;
    g_pGLib = new GLib();
    ASSERT_TRUE(CreateModelPool());
    RebuildMapScene();
    const DrawBucketSet& buckets = g_pGLib->GetRenderer().Buckets;
    size_t counts[kDrawBucketCount] = {};
    for (int b = 0; b < kDrawBucketCount; ++b)
        counts[b] = buckets.Buckets[b].GetCount();
    std::printf("map scene buckets 1..5: %zu %zu %zu %zu %zu; scene objects %d, crossings %d, warning lights %u\n",
                counts[1], counts[2], counts[3], counts[4], counts[5], g_pStructMap->SceneObjectCount,
                g_pStructMap->LevelCrossingCount, GetLightPointSystem().StaticCount);
    EXPECT_EQ(counts[0], 0u);
    EXPECT_GT(counts[1], 100u);  // track pieces (one per piece, not per cell) and stations
    EXPECT_GT(counts[3], 1000u); // buildings
    EXPECT_GT(counts[4], 1000u); // trees
    EXPECT_GT(counts[1] + counts[2] + counts[3] + counts[4] + counts[5], 5000u);
    // A second rebuild gives the same scene, not a doubled one.
    RebuildMapScene();
    for (int b = 1; b < kDrawBucketCount; ++b)
        EXPECT_EQ(buckets.Buckets[b].GetCount(), counts[b]) << b;
    delete g_pGLib;
    g_pGLib = previous;
}
