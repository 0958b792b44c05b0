/*
 * Checks the terrain grid from raw section bytes through to the functions that read it. Tests run
 * on the fixture's Map, which is also installed as g_pMapData, so global queries, tool setters and
 * section handlers see what a test writes there. Loading takes stored heights, limits their slopes
 * and recomputes the derived cell fields, so expected values come from the heights and not from
 * the stored cell bytes. Heights count 4 to a level and 5 world units to a step: height 8 is level
 * 2 and world height 40. The last test goes through the global service and handler tables, which
 * must be installed first and cleared afterwards.
 */
#include "TerrainFixture.h"

#include "render/TerrainViewSettings.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

TEST_F(TerrainTest, FlatInitialisationGivesTheDocumentedCellBytes)
{
    // An index is y * 256 + x, so 255 and 256 are the end of one row and the start of the next,
    // and 65535 is the last cell.
    for (int index : {0, 1, 255, 256, 1000, 32768, 65535}) {
        SCOPED_TRACE(index);
        const TerrainCell& cell = Map.Grid.Cells[static_cast<size_t>(index)];
        EXPECT_EQ(cell.Flags & kCellClassMask, kCellLand);
        // The bits above the three class bits hold a variant from 0 to 15, hashed from the cell
        // index, so a new map looks the same each time it is made.
        EXPECT_EQ(cell.Flags >> 3, LogisticHash(index, 16));
        EXPECT_EQ(cell.Level, 2);
        EXPECT_EQ(cell.Diagonal, 0);
        EXPECT_EQ(cell.Uneven, 0);
        EXPECT_EQ(cell.EditLock, 0);
        // With equal corners the low corner is the last of the tied ones and the high corner the
        // first, hence 3 and 0 on flat ground.
        EXPECT_EQ(cell.LowCorner, 3);
        EXPECT_EQ(cell.HighCorner, 0);
        EXPECT_EQ(cell.Shape, 0);
        EXPECT_EQ(cell.MapWord, 0);
        EXPECT_EQ(cell.Reserved[0] | cell.Reserved[1], 0);
    }
    for (uint8_t h : Map.Grid.Heights)
        ASSERT_EQ(h, 8);
}

struct TerrainShapeCase {
    int Corners[4];
    uint8_t Class, Level, Diagonal, Uneven, Shape, Low, High;
};

TEST_F(TerrainTest, CellShapesFollowTheCornerHeights)
{
    // Level is the lowest corner divided by 4, rounded down: corners 12, 9, 11, 10 give 9 / 4 = 2.
    // Uneven is set even for a flat cell if its height is no multiple of 4, as with 10. A cell
    // whose corners all lie below 8 is water; one corner reaching 8 makes it shore. Diagonal 0
    // splits along corners 1 and 3, diagonal 1 along 0 and 2, so a single raised corner gets a
    // triangle to itself and two opposite high corners are joined as a ridge.
    const TerrainShapeCase cases[] = {
        {{48, 48, 48, 48}, kCellLand, 12, 0, 0, 1, 3, 0},  // flat at 48 keeps shape 1
        {{10, 10, 10, 10}, kCellLand, 2, 0, 1, 1, 3, 0},   // flat between levels
        {{8, 8, 12, 8}, kCellLand, 2, 0, 1, 4, 3, 2},      // corner 2 high
        {{8, 12, 8, 8}, kCellLand, 2, 1, 1, 3, 3, 1},      // corner 1 high
        {{12, 9, 11, 10}, kCellLand, 2, 1, 1, 1, 1, 0},    // all different, 0 and 2 highest
        {{9, 12, 10, 11}, kCellLand, 2, 0, 1, 1, 0, 1},    // all different, 1 and 3 highest
        {{4, 7, 6, 5}, kCellWater, 1, 0, 1, 1, 0, 1},      // water
        {{4, 8, 6, 5}, kCellShore, 1, 0, 1, 1, 0, 1},      // shore
        {{12, 12, 8, 8}, kCellLand, 2, 1, 1, 1, 3, 0},     // pair at the top: corner 0 first
        {{8, 12, 12, 8}, kCellLand, 2, 0, 1, 1, 3, 1},     // pair at the top: corner 1 first
    };
    for (const TerrainShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Corners[0] << " " << c.Corners[1] << " " << c.Corners[2] << " "
                                        << c.Corners[3]);
        SetCorners(10, 10, c.Corners[0], c.Corners[1], c.Corners[2], c.Corners[3]);
        const TerrainCell& cell = Map.Grid.Cell(10, 10);
        // SetCorners stores just the returned level, so the other fields compared here are ones
        // CalcCellShape writes into the grid itself.
        EXPECT_EQ(cell.Flags & kCellClassMask, c.Class);
        EXPECT_EQ(cell.Level, c.Level);
        EXPECT_EQ(cell.Diagonal, c.Diagonal);
        EXPECT_EQ(cell.Uneven, c.Uneven);
        EXPECT_EQ(cell.Shape, c.Shape);
        EXPECT_EQ(cell.LowCorner, c.Low);
        EXPECT_EQ(cell.HighCorner, c.High);
    }
}

TEST_F(TerrainTest, SlopeLimitLowersASpikeOnLoad)
{
    std::vector<uint8_t> section = FlatSection();
    SectionHeight(section, 100, 100) = 40;
    ASSERT_TRUE(Map.LoadTerrain(section.data(), section.size()));
    // The neighbours stand at 8 and a step may be at most 4, so 40 comes down to 8 + 4 = 12.
    EXPECT_EQ(Map.Grid.Height(100, 100), 12);
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_EQ(Map.Grid.Height(100 + dx, 100 + dy), 8);
    EXPECT_EQ(Map.GetHeight(100, 100), 12);
    // GetHeight takes a cell and gives its highest corner. The peak is corner 2 of cell (99, 99)
    // and corner 0 of cell (100, 100), so both report 12.
    EXPECT_EQ(Map.GetHeight(99, 99), 12);
}

TEST_F(TerrainTest, SlopeLimitStepsBackAfterLoweringAgainstTheRightOrBelow)
{
    // A cliff falling to the right: every vertex ends at most 4 above its
    // right-hand neighbour, the columns before it lowered in turn.
    TerrainGrid grid;
    CMapData::InitFlatAtLevel(grid, 0);
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < 20; ++vx)
            grid.Height(vx, vy) = 40;
    CMapData::LimitSlopes(grid);
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx + 1 < kMapVertices; ++vx) {
            ASSERT_LE(grid.Height(vx, vy), grid.Height(vx + 1, vy) + 4) << vx << "," << vy;
            ASSERT_LE(grid.Height(vx + 1, vy), grid.Height(vx, vy) + 4) << vx << "," << vy;
        }
    // Column 20 is at 0, so column 19 may be 4, column 18 may be 8, and so on by 4 a column.
    // Column 10 may be 4 * 10 = 40 and keeps its height. A single pass to the right that never
    // went back would leave column 18 at 40 beside the lowered column 19.
    EXPECT_EQ(grid.Height(19, 7), 4);
    EXPECT_EQ(grid.Height(10, 7), 40);
}

TEST_F(TerrainTest, SectionRoundTripsByteForByte)
{
    // A rolling landscape within the slope limit, with the stored-only
    // bytes (lock, map word, reserved) set.
    std::vector<uint8_t> section = FlatSection();
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < kMapVertices; ++vx)
            SectionHeight(section, vx, vy) = static_cast<uint8_t>(20 + std::abs((vx / 3 + vy / 5) % 16 - 8));
    for (int i = 0; i < kMapCellCount; i += 97) {
        // A cell record takes 12 bytes: the lock is at offset 4, the low byte of the map word at 8
        // and the second reserved byte at 11.
        section[static_cast<size_t>(i) * 12 + 4] = 1;
        section[static_cast<size_t>(i) * 12 + 8] = static_cast<uint8_t>(i);
        section[static_cast<size_t>(i) * 12 + 11] = 0x5A;
    }
    ASSERT_TRUE(Map.LoadTerrain(section.data(), section.size()));
    std::vector<uint8_t> first(kTerrainSectionSize);
    ASSERT_TRUE(CMapData::SaveTerrain(Map.Grid, first.data()));
    // Only the heights are compared with the input, because its cell bytes still describe flat
    // ground and loading recomputes the derived ones. From the first save on, whole sections must
    // match.
    EXPECT_EQ(std::memcmp(first.data() + kTerrainSectionCellBytes, section.data() + kTerrainSectionCellBytes,
                          kMapVertexCount),
              0);
    EXPECT_EQ(Map.Grid.Cell(97, 0).EditLock, 1);
    EXPECT_EQ(Map.Grid.Cell(97, 0).MapWord & 0xFF, 97);
    EXPECT_EQ(Map.Grid.Cell(97, 0).Reserved[1], 0x5A);

    CMapData other;
    other.Register();
    ASSERT_TRUE(other.LoadTerrain(first.data(), first.size()));
    std::vector<uint8_t> second(kTerrainSectionSize);
    ASSERT_TRUE(CMapData::SaveTerrain(other.Grid, second.data()));
    EXPECT_EQ(first, second);

    // A flat new map saves and loads as the same arrays.
    const std::vector<uint8_t> flat = FlatSection();
    ASSERT_TRUE(other.LoadTerrain(flat.data(), flat.size()));
    std::vector<uint8_t> again(kTerrainSectionSize);
    ASSERT_TRUE(CMapData::SaveTerrain(other.Grid, again.data()));
    EXPECT_EQ(again, flat);
}

TEST_F(TerrainTest, DamagedSectionsAreRefusedAndLeaveTheMapAsItWas)
{
    const std::vector<uint8_t> good = FlatSection();
    struct Damage {
        const char* Name;
        std::vector<uint8_t> Bytes;
        bool NullBuffer = false;
    };
    std::vector<Damage> damages;
    damages.push_back({"empty", {}});
    // The size passed with the null pointer is the correct one, so a size check alone would not
    // refuse this case.
    damages.push_back({"null buffer", good, true});
    damages.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    damages.push_back({"cells only", std::vector<uint8_t>(good.begin(), good.begin() + kTerrainSectionCellBytes)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    damages.push_back({"one byte long", longer});
    // 200 and 255 would be negative as signed bytes, so a signed comparison with the maximum would
    // let them through.
    for (uint8_t bad : {uint8_t{49}, uint8_t{200}, uint8_t{255}}) {
        std::vector<uint8_t> high = good;
        SectionHeight(high, 256, 256) = bad;
        damages.push_back({"height out of range", high});
    }
    std::vector<uint8_t> firstVertex = good;
    SectionHeight(firstVertex, 0, 0) = 49;
    damages.push_back({"first height out of range", firstVertex});

    // Makes the map differ from the flat sections below. A load that wrote anything before it
    // finished checking would put 8 back here and show up against the copy.
    SetCorners(3, 3, 12, 12, 12, 12);
    const TerrainGrid before = Map.Grid;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.Name);
        EXPECT_FALSE(Map.LoadTerrain(d.NullBuffer ? nullptr : d.Bytes.data(), d.Bytes.size()));
        EXPECT_EQ(Map.Grid.Heights, before.Heights);
        EXPECT_EQ(std::memcmp(Map.Grid.Cells.data(), before.Cells.data(), kTerrainSectionCellBytes), 0);
    }
    // The highest height a map may hold loads.
    std::vector<uint8_t> top = good;
    // Only acceptance is checked, since the slope limit then lowers this lone peak to 12.
    SectionHeight(top, 0, 0) = kMaxTerrainHeight;
    EXPECT_TRUE(Map.LoadTerrain(top.data(), top.size()));
}

TEST_F(TerrainTest, LoadEmptiesTheUndoRing)
{
    Map.UndoRing.Push(std::make_unique<CUndoInfo>());
    ASSERT_EQ(Map.UndoRing.Depth(), 1);
    const std::vector<uint8_t> section = FlatSection();
    ASSERT_TRUE(Map.LoadTerrain(section.data(), section.size()));
    // Steps recorded on the old terrain must not be applied to the loaded one. LiveEntries is
    // checked beside Depth so that an entry left in the ring out of reach would also be noticed.
    EXPECT_EQ(Map.UndoRing.Depth(), 0);
    EXPECT_EQ(Map.UndoRing.Capacity(), 20);
    EXPECT_EQ(Map.UndoRing.LiveEntries(), 0);
}

TEST(TerrainHashTest, LogisticHashValues)
{
    EXPECT_EQ(LogisticHash(1000, 16), 13);
    // Both results for seed 1000 come from one wide value: 65197 modulo 16 is 13.
    EXPECT_EQ(LogisticHash(1000, 65536), 65197);
    EXPECT_EQ(LogisticHash(12345, 16), 5);
    for (int n : {1, 7, 16, 1000}) {
        // These follow from the logistic map 4x(1 - x) with x = seed / 65536: 0 stays 0, one half
        // goes to 1 and then to 0, and x and 1 - x give the same result, which the mirrored seeds
        // below rely on.
        EXPECT_EQ(LogisticHash(0, n), 0);
        EXPECT_EQ(LogisticHash(32768, n), 0);
    }
    for (int s : {1, 99, 1000, 20000, 32767})
        EXPECT_EQ(LogisticHash(s, 65536), LogisticHash(65536 - s, 65536)) << s;
}

TEST_F(TerrainTest, QueriesReadLevelsCornersAndClasses)
{
    float h[4];
    EXPECT_EQ(GetTerrainLevel(5, 5), 2);
    EXPECT_EQ(Map.GetCellTopLevel(5 * 256 + 5), 2);
    EXPECT_EQ(GetCellCornerHeightsWorld(5, 5, &h[0], &h[1], &h[2], &h[3]), 1);
    EXPECT_FLOAT_EQ(h[2], 40.0f);
    // In these cases 2 means no corner rises above the level, 0 that the whole cell lies above it,
    // 1 that a corner rises a full level and 3 that it rises part of one. Level 2 is height 8, so
    // a corner at 12 gives 1 and a corner at 10 gives 3.
    EXPECT_EQ(ClassifyCellAgainstLevel(5, 5, 2), 2);
    EXPECT_EQ(ClassifyCellAgainstLevel(5, 5, 1), 0);
    EXPECT_EQ(ClassifyCellAgainstLevel(5, 5, 3), 2);

    SetCorners(6, 6, 12, 12, 12, 12);
    // The return value does not simply mean flat: level ground at 12 gives 0, where level ground
    // at 8 gave 1.
    EXPECT_EQ(GetCellCornerHeightsWorld(6, 6, &h[0], &h[1], &h[2], &h[3]), 0);
    // This also moves the vertex shared with cell (6, 6), which is not recomputed, so the checks
    // on that cell have to come before it.
    SetCorners(7, 7, 10, 10, 10, 10);
    // The top level rounds up, 10 / 4 to 3, while the stored level rounds down to 2.
    EXPECT_EQ(Map.GetCellTopLevel(7 * 256 + 7), 3);
    EXPECT_EQ(GetCellCornerHeightsWorld(7, 7, &h[0], &h[1], &h[2], &h[3]), 0);
    SetCorners(20, 20, 8, 8, 8, 10);
    EXPECT_EQ(ClassifyCellAgainstLevel(20, 20, 2), 3);
    SetCorners(30, 30, 8, 8, 8, 12);
    EXPECT_EQ(ClassifyCellAgainstLevel(30, 30, 2), 1);
    EXPECT_EQ(ClassifyCellAgainstLevel(30, 30, 3), 2);

    // Cells run from 0 to 255, so both positions are off the map and read as ground at height 8,
    // which is level 2.
    EXPECT_EQ(Map.GetHeight(256, 0), 8);
    EXPECT_EQ(Map.GetHeight(-1, 5), 8);
    EXPECT_EQ(GetTerrainLevelOrDefault(-1, 5), 2);
    EXPECT_EQ(GetTerrainVariant(1000 & 255, 1000 >> 8), LogisticHash(1000, 16));
    uint8_t corners[4];
    SetCorners(40, 40, 1, 2, 3, 4);
    ReadCellCornerHeights(1, 40, 40, corners);
    // Rotation 1 starts reading at corner 1 and wraps round, so corner 0 comes last.
    EXPECT_EQ(corners[0], 2);
    EXPECT_EQ(corners[3], 1);
    int rx = 0, ry = 0;
    for (int r = 0; r < 4; ++r) {
        g_GridRotations[r](17, 200, &rx, &ry);
        // The outputs overwrite the variables passed as inputs, so an inverse must not read an
        // input again after writing a result. The unequal coordinates make a swapped or mirrored
        // axis visible.
        g_GridInverseRotations[r](rx, ry, &rx, &ry);
        EXPECT_EQ(rx, 17);
        EXPECT_EQ(ry, 200);
    }
}

TEST_F(TerrainTest, ToolSettersCopyTheWindowSettings)
{
    g_TerrainToolLevelSetting = 10;
    SetTerrainEditToolLevel();
    // The level setting is not copied unchanged: 10 arrives as 8, while the raise limit below
    // arrives as it is.
    EXPECT_EQ(Map.ToolHeight, 8);
    g_TerrainToolRaiseLimit = 9;
    SetTerrainEditMaxLevel();
    EXPECT_EQ(Map.UpperLevelLimit, 9);
    g_TerrainToolRaiseLimit = 11;
}

TEST_F(TerrainTest, ViewSettersChangeNothingForTheStoredValue)
{
    SetTerrainDisplayMode(0);
    EXPECT_EQ(Map.HeightCut, 0);
    // In world units 240 is height 48, the top of level 12, and 60 is height 12.
    SetViewHeightLimit(240.0f);
    EXPECT_EQ(Map.ViewHeightLimit, 240.0f);
    SetViewHeightLimit(60.0f);
    EXPECT_EQ(Map.ViewHeightLimit, 60.0f);
}

TEST_F(TerrainTest, CutColourStaysWithinTheTable)
{
    float colour[4];
    CMapData::CutColour(240.0f, colour); // level 12 has no entry: level 11's
    EXPECT_FLOAT_EQ(colour[0], (178.0f + 66.0f) / 255.0f);
    CMapData::CutColour(20.0f, colour);
    EXPECT_FLOAT_EQ(colour[1], (141.0f + 6.0f) / 255.0f);
    // A height below zero must still select an entry of the table and not read in front of it.
    CMapData::CutColour(-5.0f, colour);
    EXPECT_FLOAT_EQ(colour[2], 35.0f / 255.0f);
}

} // namespace

#include "core/SaveSections.h"
#include "math/CameraServices.h"
#include "world/TerrainServices.h"
#include "core/SectionFile.h"

namespace {

TEST_F(TerrainTest, SectionNineGoesThroughTheContainerHandler)
{
    // Has to come first: it puts the terrain handler behind section 9 and the map behind the
    // camera's terrain service.
    InstallTerrainServices();
    EXPECT_EQ(GetSectionSize(9), kTerrainSectionSize);
    std::vector<uint8_t> section = FlatSection();
    // A step of 1 is within the slope limit, so the 9 survives loading.
    SectionHeight(section, 10, 10) = 9;
    ASSERT_TRUE(DeserializeSection(9, section.data(), section.size()));
    EXPECT_EQ(Map.Grid.Height(10, 10), 9);
    // The buffer is larger than a section, so the size reported by the handler decides how much is
    // kept for the comparisons.
    std::vector<uint8_t> written(2 * kTerrainSectionSize);
    uint64_t size = 0;
    ASSERT_TRUE(SerializeSection(kTerrainSection, written.data(), &size));
    ASSERT_EQ(size, kTerrainSectionSize);
    written.resize(size);
    // The heights come back; the derived cell bytes are the recomputed ones,
    // and the written section reads back to the same bytes again.
    EXPECT_TRUE(std::equal(written.begin() + kTerrainSectionCellBytes, written.end(),
                           section.begin() + kTerrainSectionCellBytes));
    ASSERT_TRUE(DeserializeSection(9, written.data(), written.size()));
    std::vector<uint8_t> again(2 * kTerrainSectionSize);
    ASSERT_TRUE(SerializeSection(kTerrainSection, again.data(), &size));
    again.resize(size);
    EXPECT_EQ(again, written);

    // A damaged section fails the whole load.
    EXPECT_FALSE(DeserializeSection(9, section.data(), section.size() - 12));
    SectionHeight(section, 3, 3) = 255;
    EXPECT_FALSE(DeserializeSection(9, section.data(), section.size()));
    EXPECT_EQ(Map.Grid.Height(10, 10), 9);

    // The camera's terrain service reads the map.
    EXPECT_EQ(GetCameraTerrain().GetHeight(10, 10), 9);
    EXPECT_EQ(GetCameraTerrain().GetHeight(-1, 3), 8);
    float cut = 0.0f;
    EXPECT_FALSE(GetCameraTerrain().GetHeightCut(&cut));
    Map.HeightCut = 1;
    Map.ViewHeightLimit = 80.0f;
    EXPECT_TRUE(GetCameraTerrain().GetHeightCut(&cut));
    EXPECT_FLOAT_EQ(cut, 80.0f);
    RemoveTerrainServices();
    // The map still holds 9 here, so reading 8 shows that the camera no longer uses it.
    EXPECT_EQ(GetCameraTerrain().GetHeight(10, 10), 8);
    // The handlers are global and removed separately, so that later tests do not find the ones
    // installed here.
    ResetSectionHandlers();
}

} // namespace
