#include "TerrainFixture.h"

#include "world/TerrainColours.h"
#include "world/TerrainPick.h"

#include <algorithm>
#include <cmath>

namespace {

void ExpectVertexNormal(const TerrainVertex& v, float x, float y, float z)
{
    EXPECT_NEAR(v.NX, x, 1e-5f);
    EXPECT_NEAR(v.NY, y, 1e-5f);
    EXPECT_NEAR(v.NZ, z, 1e-5f);
}

void RebuildTerrainCells(CMapData& map)
{
    for (int y = 0; y < kMapCells; ++y)
        for (int x = 0; x < kMapCells; ++x)
            map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, map.Grid);
    map.BuildAllCellVertices();
    map.CalcAllFaceNormals();
    map.CalcAllVertexNormals();
}

TEST_F(TerrainTest, CellVerticesFollowTheDiagonal)
{
    const TerrainVertex* v = &Map.CellVertices[static_cast<size_t>(3 * 256 + 2) * 6];
    // Diagonal 0: corners 0, 1, 3, then 2, 3, 1.
    EXPECT_FLOAT_EQ(v[0].X, 40.0f);
    EXPECT_FLOAT_EQ(v[0].Z, -60.0f);
    EXPECT_FLOAT_EQ(v[1].X, 60.0f);
    EXPECT_FLOAT_EQ(v[2].Z, -80.0f);
    EXPECT_FLOAT_EQ(v[3].U, 1.0f);
    EXPECT_FLOAT_EQ(v[3].V, 1.0f);
    EXPECT_FLOAT_EQ(v[0].Y, 40.0f);
    EXPECT_FLOAT_EQ(v[4].TX + v[4].TY + v[4].TZ, 0.0f);
}

TEST_F(TerrainTest, VertexNormalsOfFlatGroundAndOfASlope)
{
    for (int i = 0; i < 6; ++i)
        ExpectVertexNormal(Map.CellVertices[static_cast<size_t>(500) * 6 + static_cast<size_t>(i)], 0.0f, 1.0f, 0.0f);

    // One vertex raised by 4: the four cells around it slope, the cells
    // beyond stay flat.
    Map.Grid.Height(50, 50) = 12;
    RebuildTerrainCells(Map);
    // Face normals point upward for both diagonals.
    for (int cell : {49 * 256 + 49, 49 * 256 + 50, 50 * 256 + 49, 50 * 256 + 50})
        for (int t = 0; t < 2; ++t)
            EXPECT_GT(Map.FaceNormals[static_cast<size_t>(cell) * 2 + static_cast<size_t>(t)].y, 0.0f);
    // At the raised vertex the slopes around balance out: straight up.
    const int cell = 50 * 256 + 50; // corner 0 is the raised vertex
    const TerrainVertex* v = &Map.CellVertices[static_cast<size_t>(cell) * 6];
    for (int i = 0; i < 6; ++i)
        if (v[i].Y == 60.0f)
            ExpectVertexNormal(v[i], 0.0f, 1.0f, 0.0f);
    // At vertex (51, 50), beside it, the normal leans away from the peak (+x)
    // and is a unit vector.
    for (int i = 0; i < 6; ++i)
        if (v[i].X == 1020.0f && v[i].Z == -1000.0f) {
            EXPECT_GT(v[i].NX, 0.0f);
            EXPECT_NEAR(std::sqrt(v[i].NX * v[i].NX + v[i].NY * v[i].NY + v[i].NZ * v[i].NZ), 1.0f, 1e-5f);
        }
    // Two cells away everything is flat again.
    ExpectVertexNormal(Map.CellVertices[static_cast<size_t>(50 * 256 + 53) * 6], 0.0f, 1.0f, 0.0f);
}

TEST_F(TerrainTest, TileCopyHonoursTheMaskAndTheBufferCapacity)
{
    std::vector<TerrainVertex> out(CMapData::kTilesPerBuffer * CMapData::kVerticesPerTile);
    TerrainTileList tiles;
    tiles.Count = 1;
    tiles.Keys[0] = 10 * 256 + 20;
    EXPECT_EQ(Map.CopyTileVertices(tiles, out.data()), 24 * sizeof(TerrainVertex));
    EXPECT_FLOAT_EQ(out[6].X, 420.0f); // the second cell's first vertex

    Map.MaskEnabled = 1;
    for (int c : {10 * 256 + 20, 10 * 256 + 21, 11 * 256 + 20, 11 * 256 + 21})
        Map.MaskLayer[static_cast<size_t>(c)] = 1;
    EXPECT_EQ(Map.CopyTileVertices(tiles, out.data()), 0u);
    Map.MaskLayer[static_cast<size_t>(11 * 256 + 21)] = 0;
    EXPECT_EQ(Map.CopyTileVertices(tiles, out.data()), 6 * sizeof(TerrainVertex));
    Map.MaskEnabled = 0;

    // A full view holds 16,384 tiles; a buffer takes 1,050 of them.
    tiles.Count = TerrainTileList::kCapacity;
    for (uint32_t i = 0; i < tiles.Count; ++i)
        tiles.Keys[i] = static_cast<uint16_t>((i / 128) * 2 * 256 + (i % 128) * 2);
    EXPECT_EQ(Map.CopyTileVertices(tiles, out.data()), size_t{CMapData::kGeometryBufferBytes});
}

TEST_F(TerrainTest, WaterIndicesMergeWetTilesAndStopWhenFull)
{
    // Cells (0, 0) and (1, 0) water, (0, 1) and (1, 1) land.
    Map.Grid.Cell(0, 0).Flags = kCellWater;
    Map.Grid.Cell(1, 0).Flags = kCellShore;
    TerrainTileList tiles;
    tiles.Count = 1;
    tiles.Keys[0] = 0;
    uint32_t out[64];
    EXPECT_EQ(Map.WriteWaterIndices(tiles, out, 64), 12u);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 2u);
    EXPECT_EQ(out[2], 1u);
    EXPECT_EQ(out[6], 4u);

    Map.Grid.Cell(0, 1).Flags = kCellWater;
    Map.Grid.Cell(1, 1).Flags = kCellWater;
    ASSERT_EQ(Map.WriteWaterIndices(tiles, out, 64), 6u);
    EXPECT_EQ(out[0], 0u);                  // top-left
    EXPECT_EQ(out[1], 4u * 1 + 2);          // top-right
    EXPECT_EQ(out[2], 4u * 256 + 1);        // bottom-left
    EXPECT_EQ(out[4], 4u * 257 + 3);        // bottom-right

    tiles.Count = 2;
    tiles.Keys[1] = 2;
    Map.Grid.Cell(2, 0).Flags = kCellWater;
    EXPECT_EQ(Map.WriteWaterIndices(tiles, out, 6 + 5), 6u); // no room for the second
    EXPECT_EQ(Map.WriteWaterIndices(tiles, out, 12), 12u);
}

struct TerrainBaseColourCase {
    int Corners[4];
    uint16_t Word;
    uint32_t Colour;
};

TEST_F(TerrainTest, BaseColoursByLevelSlopeAndWater)
{
    const TerrainBaseColourCase cases[] = {
        {{8, 8, 8, 8}, 0xFFFF, 0xFF98A095u},    // flat land
        {{8, 8, 9, 8}, 0xFFFF, 0x50AC9D4Du},    // slope at level 2
        {{28, 28, 29, 28}, 0xFFFF, 0x5046230Au},// level 7
        {{36, 37, 36, 36}, 0xFFFF, 0x501D0000u},// level 9
        {{44, 44, 44, 45}, 0xFFFF, 0x50000000u},// level 11
        {{48, 48, 48, 48}, 0xFFFF, 0x50000000u},// level 12, even when flat
        {{0, 0, 0, 1}, 0xFFFF, 0x50164F79u},    // deep water
        {{4, 4, 5, 4}, 0xFFFF, 0x503A6C97u},    // shallow water
        {{0, 0, 0, 1}, 0x0000, 0x502B74A5u},    // marked water
        {{24, 28, 24, 24}, 0xFFFF, 0x505A3B17u}, // level 6: slope high's colour
    };
    for (const TerrainBaseColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Colour);
        SetCorners(60, 60, c.Corners[0], c.Corners[1], c.Corners[2], c.Corners[3]);
        Map.Grid.Cell(60, 60).MapWord = c.Word;
        EXPECT_EQ(ComputeCellBaseColour(Map, 60, 60), c.Colour);
    }
}

TEST_F(TerrainTest, MapPictureOfAFlatMapAndItsPalette)
{
    for (auto& cell : Map.Grid.Cells)
        cell.MapWord = 0xFFFF;
    BuildTerrainColorIndexMap();
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(g_MapPicture[i], 13) << i;

    uint32_t palette[kMapPicturePaletteSize];
    BuildMapPicturePalette(palette);
    EXPECT_EQ(palette[0], 0x50D5CD68u);
    EXPECT_EQ(palette[4], 0x50AC9D4Du);
    EXPECT_EQ(palette[12], 0x505A3B17u);
    EXPECT_EQ(palette[13], 0xFFFFFFFFu & g_TerrainColourTable[kColourFlatLand]);
    EXPECT_EQ(palette[30], 0xFFCCFFFFu);
    EXPECT_EQ(palette[31], 0xFFCCFFCCu);
    EXPECT_EQ(palette[32], 0xFFFFFFCCu);
    EXPECT_EQ(palette[33], 0xFFFFCCCCu);

    // A sloped cell of level 9 has no palette entry: index 0.
    SetCorners(70, 70, 36, 37, 36, 36);
    BuildTerrainColorIndexMap();
    EXPECT_EQ(g_MapPicture[70 * 256 + 70], 0);
    // Even gradient steps are the base colours of levels k / 2.
    SetCorners(71, 71, 8, 8, 9, 8);
    EXPECT_EQ(palette[4], ComputeCellBaseColour(Map, 71, 71));
}

// A structure grid with a house at (10, 10), track on level 3 at (11, 10)
// and a station of kind 2.
class FakeColourGrid final : public ITerrainColourSource {
public:
    int ColumnTopKind(int x, int y) const override { return x == 10 && y == 10 ? 11 : 0; }
    int TopTrackLevel(int x, int y) const override { return x == 11 && y == 10 ? TrackLevel : -1; }
    std::vector<StationArea> Stations() const override
    {
        return {StationArea{40, 40, 5, 3, 0, 2, 2}};
    }
    int TrackLevel = 3;
};

TEST_F(TerrainTest, StructureTrackAndStationLayers)
{
    FakeColourGrid grid;
    SetTerrainColourSource(&grid);
    Map.RedrawRect(0, 0, 256, 256, kRedrawAll);
    EXPECT_EQ(ShownCellColour(Map, 10 * 256 + 10), g_TerrainColourTable[kColourClass4]);
    EXPECT_EQ(ShownCellColour(Map, 10 * 256 + 11), 0xFFFFFFFFu);  // track above ground
    EXPECT_EQ(ShownCellColour(Map, 10 * 256 + 12), g_TerrainColourTable[kColourOutline]);
    EXPECT_EQ(ShownCellColour(Map, 11 * 256 + 11), g_TerrainColourTable[kColourOutline]);
    // The station: last row in the kind's colour, the others in its tint.
    EXPECT_EQ(ShownCellColour(Map, 42 * 256 + 40), 0xFFFFFF80u);
    EXPECT_EQ(ShownCellColour(Map, 40 * 256 + 44), 0xFFFFFFCCu);
    EXPECT_EQ(ShownCellColour(Map, 43 * 256 + 41), g_TerrainColourTable[kColourOutline]);
    EXPECT_EQ(ShownCellColour(Map, 41 * 256 + 45), g_TerrainColourTable[kColourOutline]);

    grid.TrackLevel = 1; // under ground level 2: tunnel
    Map.RedrawRect(11, 10, 1, 1, kRedrawTrack);
    EXPECT_EQ(ShownCellColour(Map, 10 * 256 + 11), g_TerrainColourTable[kColourTunnel]);
    SetTerrainColourSource(nullptr);
    Map.RedrawRect(0, 0, 256, 256, kRedrawAll);
    EXPECT_EQ(ShownCellColour(Map, 10 * 256 + 10), g_TerrainColourTable[kColourFlatLand]);
}

TEST_F(TerrainTest, PickHitsAFlatMapAtFortyAndMissesUpward)
{
    Vector3 hit{};
    // From above cell (100, 100), straight down and a little forward.
    const Vector3 eye{2010.0f, 400.0f, -2010.0f};
    ASSERT_EQ(Map.PickTerrain(Vector3{2110.0f, -600.0f, -2110.0f}, eye, &hit), 1);
    EXPECT_NEAR(hit.y, 40.0f, 1e-3f);
    EXPECT_NEAR(hit.x, 2046.0f, 0.01f);

    hit = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Map.PickTerrain(Vector3{2110.0f, 1400.0f, -2110.0f}, eye, &hit), 0);
    EXPECT_FLOAT_EQ(hit.x, 1.0f);
    EXPECT_EQ(Map.PickTerrain(Vector3{2015.0f, 395.0f, -2010.0f}, eye, &hit), 0); // shorter than one step
}

TEST_F(TerrainTest, PickWithTheHeightCutStopsAtTheCutOverAHill)
{
    // A hill of level 6 (height 24) over cells 95..105.
    for (int vy = 90; vy <= 110; ++vy)
        for (int vx = 90; vx <= 110; ++vx)
            Map.Grid.Height(vx, vy) = static_cast<uint8_t>(
                std::max(8, 24 - 4 * std::max({0, 95 - vx, vx - 105, 95 - vy, vy - 105})));
    for (int y = 0; y < kMapCells; ++y)
        for (int x = 0; x < kMapCells; ++x)
            Map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, Map.Grid);
    Map.BuildAllCellVertices();
    Map.CalcAllFaceNormals();
    Map.HeightCut = 1;
    Map.ViewHeightLimit = 60.0f;
    Vector3 hit{};
    const Vector3 eye{2010.0f, 600.0f, -2010.0f};
    ASSERT_EQ(Map.PickTerrain(Vector3{2010.0f + 50.0f, -400.0f, -2010.0f}, eye, &hit), 1);
    EXPECT_NEAR(hit.y, 59.95f, 1e-3f);
    Map.HeightCut = 0;
    ASSERT_EQ(Map.PickTerrain(Vector3{2010.0f + 50.0f, -400.0f, -2010.0f}, eye, &hit), 1);
    EXPECT_NEAR(hit.y, 120.0f, 1e-3f);
}

} // namespace
