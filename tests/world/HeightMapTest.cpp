/*
 * Checks the terrain height map's search for visible tiles, the cell rectangle it leaves behind,
 * the per-level block bounds, and the equality test on views. Two helpers build downward views,
 * one over the whole map and one about a cell wide. The walk tests pass these to the collector,
 * then read the tile list and the map's stored rectangle, so each reading belongs to the latest
 * walk.
 */
#include "TerrainFixture.h"

#include "math/RotationMath.h"

#include <cmath>

namespace {

// A view volume looking straight down on the whole map from far above.
ViewVolume WalkWholeMapView()
{
    ViewVolume v;
    v.Origin = {2560.0f, 100000.0f, -2560.0f};
    const float half = 0.70710678f;
    v.Orientation = Quaternion{half, 0.0f, 0.0f, half}; // +z turned to -y
    // At 100000 above the ground a slope of 10 reaches 1000000 units to each side, far beyond the
    // map's edges.
    v.LeftSlope = -10.0f;
    v.RightSlope = 10.0f;
    v.BottomSlope = -10.0f;
    v.TopSlope = 10.0f;
    v.Near = 1.0f;
    v.Far = 1000000.0f;
    return v;
}

// A narrow volume looking down at one point.
ViewVolume WalkNarrowView(float x, float z)
{
    ViewVolume v = WalkWholeMapView();
    v.Origin = {x, 1000.0f, z};
    // From height 1000 this covers 10 units either side of the point at ground level, about one
    // 20-unit cell.
    v.LeftSlope = v.BottomSlope = -0.01f;
    v.RightSlope = v.TopSlope = 0.01f;
    return v;
}

TEST_F(TerrainTest, FullViewListsEveryTileInDepthFirstOrder)
{
    TerrainTileList tiles;
    Map.HeightMap->CollectVisible(WalkWholeMapView(), tiles, CHeightMap::kNoLimit, 0.6283f, 1.5f);
    ASSERT_EQ(tiles.Count, 16384u);
    uint32_t i = 0;
    for (int q = 0; q < 4; ++q) {
        const int qx = (q & 1) * 128, qy = (q >> 1) * 128;
        // Tiles are two cells wide, so each quadrant gives 64 * 64 keys and the four give 16384.
        for (int y = qy; y < qy + 128; y += 2)
            for (int x = qx; x < qx + 128; x += 2)
                ASSERT_EQ(tiles.Keys[i++], y * 256 + x) << i;
    }
    // Looking steeply down, the rectangle is the walk's.
    EXPECT_EQ(Map.HeightMap->GetVisibleRect(), (CellRect{0, 0, 255, 255}));
}

TEST_F(TerrainTest, NarrowViewListsTheTilesUnderIt)
{
    TerrainTileList tiles;
    // The tile of cells (100..101, 50..51) lies under world (2010, -1010).
    Map.HeightMap->CollectVisible(WalkNarrowView(2010.0f, -1010.0f), tiles, CHeightMap::kNoLimit, 0.6283f, 1.5f);
    ASSERT_GE(tiles.Count, 1u);
    bool found = false;
    for (uint32_t i = 0; i < tiles.Count; ++i)
        found = found || tiles.Keys[i] == 50 * 256 + 100;
    EXPECT_TRUE(found);
    // The footprint x 2000..2020 starts exactly on a tile border, as does z, so two tiles per axis
    // may be touched.
    EXPECT_LE(tiles.Count, 4u);
}

TEST_F(TerrainTest, ViewOffTheMapFindsNothing)
{
    TerrainTileList tiles;
    // A stale count shows that the walk resets the list even when it finds nothing.
    tiles.Count = 99;
    Map.HeightMap->CollectVisible(WalkNarrowView(-50000.0f, 50000.0f), tiles, CHeightMap::kNoLimit, 0.6283f, 1.5f);
    EXPECT_EQ(tiles.Count, 0u);
    EXPECT_EQ(Map.HeightMap->GetVisibleRect(), CellRect{});
}

TEST_F(TerrainTest, BlockBoundsOfAFlatMapAndAfterAnEdit)
{
    Map.ResetToFlat(0);
    for (int level = 1; level <= 7; ++level) {
        EXPECT_EQ(Map.HeightMap->BlockMin(level, 0, 0), 0);
        EXPECT_EQ(Map.HeightMap->BlockMax(level, 0, 0), 8); // at least the ground
    }
    // Raise one vertex and widen the blocks above its four cells.
    Map.Grid.Height(64, 64) = 12;
    for (int y = 63; y <= 64; ++y)
        for (int x = 63; x <= 64; ++x) {
            // The cell's level must be recomputed from the new vertex height before UpdateCell
            // carries it into the blocks.
            Map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, Map.Grid);
            Map.HeightMap->UpdateCell(x, y);
        }
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(Map.HeightMap->BlockMax(level, 64 >> level, 64 >> level), 12) << level;
    // Lowering it again leaves the maxima until the next build.
    Map.Grid.Height(64, 64) = 0;
    for (int y = 63; y <= 64; ++y)
        for (int x = 63; x <= 64; ++x) {
            Map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, Map.Grid);
            Map.HeightMap->UpdateCell(x, y);
        }
    // UpdateCell only widens the maximum, so 12 remains a valid but loose bound; Build brings it
    // back to 8.
    EXPECT_EQ(Map.HeightMap->BlockMax(1, 32, 32), 12);
    Map.HeightMap->Build();
    EXPECT_EQ(Map.HeightMap->BlockMax(1, 32, 32), 8);
}

TEST_F(TerrainTest, HeightCutLimitsTheWalk)
{
    Map.HeightCut = 1;
    Map.ViewHeightLimit = 250.0f;
    TerrainTileList tiles;
    CollectVisibleTerrain(&Map, WalkWholeMapView(), tiles, 0.6283f, 1.5f);
    EXPECT_EQ(Map.HeightMap->LevelLimit(), 48);
    // The same map is walked again to show that an earlier limit does not linger.
    Map.HeightCut = 0;
    CollectVisibleTerrain(&Map, WalkWholeMapView(), tiles, 0.6283f, 1.5f);
    EXPECT_EQ(Map.HeightMap->LevelLimit(), CHeightMap::kNoLimit);
}

TEST_F(TerrainTest, RectangleFromTheViewCornersIsEvenAligned)
{
    ViewVolume v = WalkNarrowView(1010.0f, -1010.0f);
    v.Far = 1000.0f;
    TerrainTileList tiles;
    // A pitch below pi/2 - fov: the rectangle comes from the eight corners.
    Map.HeightMap->CollectVisible(v, tiles, CHeightMap::kNoLimit, 0.6283f, 0.5f);
    const int32_t* r = Map.HeightMap->RawRect();
    EXPECT_EQ(r[0] % 2, 0);
    EXPECT_EQ(r[1] % 2, 0);
    EXPECT_EQ(r[2] % 2, 0);
    EXPECT_EQ(r[3] % 2, 0);
    EXPECT_LE(r[0], 50);
    EXPECT_GE(r[2], 50);
}

TEST(ViewStateTest, EqualOnlyWhenAllFloatsAre)
{
    ViewVolume a = WalkWholeMapView();
    ViewVolume b = a;
    EXPECT_EQ(ViewStateEquals(a, b), 1);
    b.Far += 1.0f;
    EXPECT_EQ(ViewStateEquals(a, b), 0);
    b = a;
    // NaN differs from itself, so even one object compared with itself is unequal; a bytewise
    // comparison would fail here.
    b.Orientation.w = std::nanf("");
    EXPECT_EQ(ViewStateEquals(b, b), 0);
}

} // namespace
