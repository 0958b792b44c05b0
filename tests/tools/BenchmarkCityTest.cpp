// The city of the generated benchmark map, loaded the way the programs load
// it: the map file through the container into a fresh world with the
// structure services installed, then the post-load column and crossing
// steps.
#include "tools/datagen/GenCityLayout.h"
#include "tests/support/GeneratedMapWorld.h"

#include "core/GameHooks.h"
#include "core/GameSections.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructureServices.h"
#include "world/TerrainServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>

// A namespace of this file's own: the grouped (unity) build of the tests
// must not see its using-directive elsewhere.
namespace BenchmarkCityTests {

using namespace CityLayout;

class BenchmarkCityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_World = std::make_unique<GeneratedMapWorld>();
        s_Map = &s_World->Map();
        s_Loaded = s_World->Load();
        if (s_Loaded) {
            // The post-load steps of a loaded map.
            for (int y = 0; y < kStructMapSide; ++y)
                for (int x = 0; x < kStructMapSide; ++x)
                    UpdateColumnLevelRange(g_pStructMap, x, y);
            RebuildLevelCrossingFlags(g_pStructMap);
        }
    }

    static void TearDownTestSuite()
    {
        s_Map = nullptr;
        s_World.reset();
    }

    void SetUp() override { ASSERT_TRUE(s_Loaded) << "the benchmark map does not load"; }

    static const StructCell& Cell(int level, int x, int y) { return g_pStructMap->Cell(level, x, y); }
    static int Ground(int x, int y) { return s_Map->Grid.Cell(x, y).Level; }

    static std::unique_ptr<GeneratedMapWorld> s_World;
    static CMapData* s_Map;
    static bool s_Loaded;
};

std::unique_ptr<GeneratedMapWorld> BenchmarkCityTest::s_World;
CMapData* BenchmarkCityTest::s_Map = nullptr;
bool BenchmarkCityTest::s_Loaded = false;

bool IsGroundType(int kind)
{
    return kind == 1 || kind == 2 || kind == 4 || (kind >= 11 && kind <= 26) || kind == 29 || kind == 30 ||
           kind == 31 || (kind >= 33 && kind <= 39) || kind == 41;
}

// A city, not a token one: thousands of structures of many types, and as
// many again without the roads and the railways.
TEST_F(BenchmarkCityTest, HoldsThousandsOfStructuresOfManyTypes)
{
    int structures = 0, buildings = 0;
    std::set<std::pair<int, int>> types, buildingTypes;
    std::map<int, int> byKind;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& cell = Cell(level, x, y);
                if (cell.Kind == kKindEmpty || cell.Kind == kKindContinuation)
                    continue;
                ++structures;
                ++byKind[cell.Kind];
                types.insert({cell.Kind, cell.Index});
                if (cell.Kind != kKindRoad && cell.Kind != kKindTrack && cell.Kind != kKindStation) {
                    ++buildings;
                    buildingTypes.insert({cell.Kind, cell.Index});
                }
            }
    EXPECT_GE(structures, 3000);
    EXPECT_GE(types.size(), 60u);
    EXPECT_GE(buildings, 3000);
    EXPECT_GE(buildingTypes.size(), 60u);
    // Each part of the city is there.
    for (int kind : {1, 2, 4, 5, 6, 9, 11, 13, 17, 18, 19, 20, 23, 25, 27, 28, 30, 36, 37, 39, 40, 41, 44})
        EXPECT_GT(byKind[kind], 0) << "kind " << kind;
}

// The benchmark run lays train 0 at (125, 184) and train 1 at (121, 169), both
// on level 5: each lies on the track row beside the platform of an elevated
// station whose seven-cell platform holds a train of seven cars, with
// straight track before and behind. Station A has the passing loop's second
// track beside it, with the turnouts' points two cells beyond its ends;
// station B has one track.
TEST_F(BenchmarkCityTest, StationsHoldTheBenchmarkTrainCells)
{
    struct TrainCell {
        int X, Y;
        int Tracks;
        int Beyond[2]; // the through track's pieces two cells beyond the west and east ends
    };
    for (const TrainCell& train : {TrainCell{kTrain0X, kTrain0Y, 2, {kPassingWestJoin - 1, kPassingEastJoin - 1}},
                                   TrainCell{kTrain1X, kTrain1Y, 1, {32, 32}}}) {
        SCOPED_TRACE(testing::Message() << "train cell " << train.X << ", " << train.Y);
        const int index = g_pStationTable->FindStationIndexAt(train.X, train.Y, kLoopLevel);
        ASSERT_GE(index, 0);
        const StationRecord& station = g_pStationTable->Records[index];
        EXPECT_TRUE(station.InUse());
        EXPECT_EQ(station.Kind, kStationElevated);
        EXPECT_EQ(station.TrackCount, train.Tracks);
        EXPECT_EQ(station.PlatformLength, 7);
        EXPECT_EQ(station.OwnIndex, index);
        int direction = -1;
        EXPECT_EQ(g_pStationTable->GetStationTrackOffset(train.X, train.Y, kLoopLevel, &direction), 1);
        EXPECT_EQ(direction & 1, 0); // the platform runs along x
        // The train stands from its cell towards -x: seven cells of the
        // same station, then plain straights along x on both sides.
        EXPECT_EQ(station.OwnerX, train.X);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(g_pStationTable->FindStationIndexAt(train.X - k, train.Y, kLoopLevel), index) << k;
        for (int x : {train.X - 7, train.X + 1}) {
            EXPECT_EQ(Cell(kLoopLevel, x, train.Y).Kind, kKindTrack) << x;
            EXPECT_EQ(Cell(kLoopLevel, x, train.Y).Index, 32) << x;
        }
        EXPECT_EQ(Cell(kLoopLevel, train.X - 8, train.Y).Kind, kKindTrack);
        EXPECT_EQ(Cell(kLoopLevel, train.X - 8, train.Y).Index, train.Beyond[0]);
        EXPECT_EQ(Cell(kLoopLevel, train.X + 2, train.Y).Kind, kKindTrack);
        EXPECT_EQ(Cell(kLoopLevel, train.X + 2, train.Y).Index, train.Beyond[1]);
    }
    // The passing loop: the turnouts' cells around station A's second track.
    struct TurnoutCell {
        int X, Y, Piece;
    };
    const TurnoutCell turnouts[] = {
        {kPassingWestJoinX, kLoopSouthRow, kPassingWestJoin},
        {kPassingWestJoinX + 1, kLoopSouthRow, kPassingWestJoin - 1},
        {kPassingWestHeadX - 1, kPassingRow, kPassingWestPiece + 1},
        {kPassingWestHeadX, kPassingRow, kPassingWestPiece},
        {kPassingEastHeadX, kPassingRow, kPassingEastPiece},
        {kPassingEastHeadX + 1, kPassingRow, kPassingEastPiece + 1},
        {kPassingEastJoinX - 1, kLoopSouthRow, kPassingEastJoin - 1},
        {kPassingEastJoinX, kLoopSouthRow, kPassingEastJoin},
    };
    for (const TurnoutCell& c : turnouts) {
        EXPECT_EQ(Cell(kLoopLevel, c.X, c.Y).Kind, kKindTrack) << c.X << "," << c.Y;
        EXPECT_EQ(Cell(kLoopLevel, c.X, c.Y).Index, c.Piece) << c.X << "," << c.Y;
    }
    const int stationA = g_pStationTable->FindStationIndexAt(kTrain0X, kTrain0Y, kLoopLevel);
    for (int x = kPassingWestHeadX + 1; x < kPassingEastHeadX; ++x) {
        EXPECT_EQ(g_pStationTable->FindStationIndexAt(x, kPassingRow, kLoopLevel), stationA) << x;
        EXPECT_EQ(g_pStationTable->GetStationTrackOffset(x, kPassingRow, kLoopLevel, nullptr), 2) << x;
    }
    // Both stations stand on pillars and have their understructure.
    int pillars = 0, understructure = 0;
    for (int level = 0; level < kLoopLevel; ++level)
        for (int y = kLoopNorthRow - 1; y <= kLoopSouthRow + 1; ++y)
            for (int x = kLoopWestColumn; x <= kLoopEastColumn; ++x) {
                const StructCell& cell = Cell(level, x, y);
                pillars += cell.Kind == kKindStation && cell.Index == kStationPillar ? 1 : 0;
                understructure += cell.Kind == kKindStation && (cell.Index == kStationUnderstructureLow ||
                                                               cell.Index == kStationUnderstructureHigh)
                                      ? 1
                                      : 0;
            }
    // Pillar columns: station B's two, station A's two more for its second
    // track.
    EXPECT_EQ(pillars, (2 + 4) * (kLoopLevel - kGroundLevel));
    EXPECT_EQ(understructure, 2 * (kLoopLevel - kGroundLevel));
}

// The continuation cells of a tower lead to its owner; finished towers have
// reached their height, the others are open construction sites.
TEST_F(BenchmarkCityTest, TowersAnswerForTheirWholeFootprint)
{
    int finished = 0, sites = 0;
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x) {
            const StructCell& owner = Cell(kGroundLevel, x, y);
            if ((owner.Kind != 19 && owner.Kind != 20) || owner.Index >= 12)
                continue;
            const int width = GetStructSizeX(owner.Kind, owner.Index, owner.Direction);
            const int depth = GetStructSizeY(owner.Kind, owner.Index, owner.Direction);
            ASSERT_GT(width * depth, 1);
            // The far corner of the footprint is a continuation cell.
            int level = kGroundLevel, cx = x - width + 1, cy = y - depth + 1;
            EXPECT_EQ(Cell(level, cx, cy).Kind, kKindContinuation);
            ResolveOwnerCell(g_pStructMap, &level, &cx, &cy);
            EXPECT_EQ(cx, x);
            EXPECT_EQ(cy, y);
            EXPECT_EQ(level, kGroundLevel);
            EXPECT_EQ(GetCellKind(kGroundLevel, x - width + 1, g_pStructMap, y - depth + 1), owner.Kind);
            EXPECT_EQ(GetCellIndex(kGroundLevel, x - width + 1, g_pStructMap, y - depth + 1), owner.Index);

            const int height = GetStructHeightLevels(owner.Kind, owner.Index);
            const int stage = g_pConstructionManager->GetStage(x, y);
            if (IsBuildStageComplete(*g_pConstructionManager, x, y, kGroundLevel)) {
                EXPECT_EQ(stage, height);
                EXPECT_EQ(g_pConstructionManager->GetSite(x, y), nullptr);
                ++finished;
            } else {
                EXPECT_GE(stage, 2);
                EXPECT_LT(stage, height);
                EXPECT_NE(g_pConstructionManager->GetSite(x, y), nullptr);
                ++sites;
            }
        }
    EXPECT_GT(finished, 0);
    EXPECT_GT(sites, 0);
    EXPECT_EQ(static_cast<size_t>(sites), g_pConstructionManager->GetSiteList().size());
}

// A column under the elevated loop spans from its pier foot (or the road or
// house below) up to the track on level 5.
TEST_F(BenchmarkCityTest, ElevatedColumnsSpanFromTheGroundToTheTrack)
{
    int piers = 0;
    for (int x = kLoopWestColumn + 3; x <= kLoopEastColumn - 3; ++x) {
        const StructCell& track = Cell(kLoopLevel, x, kLoopSouthRow);
        if (track.Kind != kKindTrack)
            continue;
        const ColumnLevelRange& range = g_pStructMap->Range(x, kLoopSouthRow);
        EXPECT_EQ(range.Highest, kLoopLevel) << x;
        const StructCell& foot = Cell(kGroundLevel, x, kLoopSouthRow);
        if (foot.Kind == kKindTrack && foot.Index == 120) {
            ++piers;
            EXPECT_EQ(range.Lowest, kGroundLevel) << x;
            for (int level = kGroundLevel + 1; level < kLoopLevel; ++level) {
                EXPECT_EQ(Cell(level, x, kLoopSouthRow).Kind, kKindTrack) << x;
                EXPECT_EQ(Cell(level, x, kLoopSouthRow).Index, 63) << x;
            }
        } else if (foot.Kind == kKindEmpty) {
            EXPECT_EQ(range.Lowest, kLoopLevel) << x;
        } else {
            EXPECT_EQ(range.Lowest, kGroundLevel) << x;
        }
    }
    EXPECT_GE(piers, 4);
    // A column nothing stands on is empty.
    EXPECT_EQ(g_pStructMap->Range(5, 5).Highest, kEmptyColumnLevel);
    EXPECT_EQ(g_pStructMap->Range(5, 5).Lowest, kEmptyColumnLevel);
}

// The ground line: level crossings where the east-west roads cross it, the
// slope up to level 3, the bridge over the river and the tunnel through the
// hill with a portal at each end.
TEST_F(BenchmarkCityTest, GroundLineCrossesRoadsRiverAndHill)
{
    const int x = kLineColumn;
    int crossings = 0;
    for (int y = kLineSlopeOwnerY + 1; y < kLineSouthStationY - kPlatformLength + 1; ++y) {
        const StructCell& cell = Cell(kGroundLevel, x, y);
        ASSERT_EQ(cell.Kind, kKindTrack) << y;
        if (IsRoadRow(y)) {
            EXPECT_EQ(cell.Index, 52) << y;
            EXPECT_EQ(cell.Direction, 0) << y;
            EXPECT_EQ(g_pStructMap->CrossingLayer[StructColumnOffset(x, y)], 1) << y;
            ++crossings;
        } else {
            EXPECT_EQ(cell.Index, 37) << y;
        }
    }
    EXPECT_GE(crossings, 4);

    // The slope: its owner on level 2, the part on level 3 at its top.
    EXPECT_EQ(Cell(kGroundLevel, x, kLineSlopeOwnerY).Index, 1);
    EXPECT_EQ(Cell(kLineUpperLevel, x, kLineSlopeOwnerY - 3).Index, 215);
    EXPECT_EQ(Cell(kGroundLevel, x, kLineSlopeOwnerY - 3).Kind, kKindContinuation);

    // The bridge: end pieces over the banks, middle pieces over the water.
    for (int y = kLineBridgeNorthY; y <= kLineBridgeSouthY; ++y) {
        const StructCell& cell = Cell(kLineUpperLevel, x, y);
        EXPECT_EQ(cell.Kind, kKindTrack) << y;
        const bool end = y == kLineBridgeNorthY || y == kLineBridgeSouthY;
        EXPECT_EQ(cell.Index, end ? 4 : 6) << y;
        EXPECT_NE(s_Map->Grid.Cell(x, y).Flags & (kCellWater | kCellShore), 0) << y;
    }

    // The tunnel: portals on the ramps at the hill's foot, each turned as its
    // ramp rises (direction 0: the edge at y is the high one; 2: the edge at
    // y + 1), and straights under the hill's ground.
    const TerrainGrid& terrain = s_Map->Grid;
    for (const int y : {kLineTunnelSouthPortalY, kLineTunnelNorthPortalY}) {
        const StructCell& portal = Cell(kLineUpperLevel, x, y);
        EXPECT_EQ(portal.Index, 121) << y;
        EXPECT_EQ(Ground(x, y), kLineUpperLevel) << y;
        const int edgeY = terrain.Height(x, y), edgeY1 = terrain.Height(x, y + 1);
        EXPECT_EQ(portal.Direction, edgeY > edgeY1 ? 0 : 2) << y;
        EXPECT_EQ(std::abs(edgeY - edgeY1), kHeightUnitsPerLevel) << y;
    }
    EXPECT_EQ(Cell(kLineUpperLevel, x, kLineTunnelSouthPortalY).Direction, 0);
    for (int y = kLineTunnelNorthPortalY + 1; y < kLineTunnelSouthPortalY; ++y) {
        EXPECT_EQ(Cell(kLineUpperLevel, x, y).Index, 37) << y;
        EXPECT_GT(Ground(x, y), kLineUpperLevel) << y;
    }

    // Both termini are ground stations.
    for (int y : {kLineSouthStationY, kLineNorthStationY}) {
        const int level = y == kLineSouthStationY ? kGroundLevel : kLineUpperLevel;
        const int index = g_pStationTable->FindStationIndexAt(x, y, level);
        ASSERT_GE(index, 0) << y;
        EXPECT_EQ(g_pStationTable->Records[index].Kind, kStationGround);
        EXPECT_EQ(level, Ground(x, y));
    }
}

// The terrain agrees with the city: every ground type stands on flat land at
// the terrain level of each cell of its footprint, nothing stands on a
// sloped cell unless it is track, and the port and the marina reach into the
// water.
TEST_F(BenchmarkCityTest, StructuresStandOnTheirTerrain)
{
    int checked = 0;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& cell = Cell(level, x, y);
                if (!IsGroundType(cell.Kind))
                    continue;
                const int width = GetStructSizeX(cell.Kind, cell.Index, cell.Direction);
                const int depth = GetStructSizeY(cell.Kind, cell.Index, cell.Direction);
                for (int cy = y - depth + 1; cy <= y; ++cy)
                    for (int cx = x - width + 1; cx <= x; ++cx) {
                        const TerrainCell& terrain = s_Map->Grid.Cell(cx, cy);
                        ASSERT_EQ(terrain.Level, level) << cell.Kind << "/" << int(cell.Index) << " at " << cx << ", " << cy;
                        ASSERT_EQ(terrain.Uneven, 0) << cx << ", " << cy;
                        ASSERT_EQ(terrain.Flags & kCellClassMask, kCellLand) << cx << ", " << cy;
                    }
                ++checked;
            }
    EXPECT_GT(checked, 3000);

    bool port = false, marina = false;
    for (int y = kHarbourVy0; y < kHarbourVy1; ++y)
        for (int x = kQuayVx0; x <= kQuayVx + 2; ++x) {
            int level = kGroundLevel, ox = x, oy = y;
            ResolveOwnerCell(g_pStructMap, &level, &ox, &oy);
            if (ox < 0 || (s_Map->Grid.Cell(x, y).Flags & (kCellWater | kCellShore)) == 0)
                continue;
            port = port || Cell(kGroundLevel, ox, oy).Kind == kKindPort;
            marina = marina || Cell(kGroundLevel, ox, oy).Kind == kKindMarina;
        }
    EXPECT_TRUE(port);
    EXPECT_TRUE(marina);
}

// The title screen's camera stands over the plaza: nothing there rises
// above the first level over the ground, and the square in its middle holds
// nothing but the roads through it.
TEST_F(BenchmarkCityTest, PlazaKeepsTheTitleViewOpen)
{
    int squareCells = 0, plazaStructures = 0;
    for (int y = kPlazaY - kPlazaReach; y <= kPlazaY + kPlazaReach; ++y)
        for (int x = kPlazaX - kPlazaReach; x <= kPlazaX + kPlazaReach; ++x) {
            ASSERT_EQ(Ground(x, y), kGroundLevel) << x << ", " << y;
            for (int level = kGroundLevel + 1; level < kStructLevels; ++level)
                EXPECT_EQ(Cell(level, x, y).Kind, kKindEmpty) << "level " << level << " at " << x << ", " << y;
            const StructCell& ground = Cell(kGroundLevel, x, y);
            const int dx = x - kPlazaX, dy = y - kPlazaY;
            if (dx * dx + dy * dy <= kSquareRadius * kSquareRadius) {
                ++squareCells;
                EXPECT_TRUE(ground.Kind == kKindEmpty || ground.Kind == kKindRoad)
                    << "kind " << int(ground.Kind) << " at " << x << ", " << y;
            } else if (ground.Kind != kKindEmpty && ground.Kind != kKindRoad) {
                ++plazaStructures;
            }
        }
    EXPECT_GT(squareCells, 100);
    // Around the square the plaza is laid out, not left bare.
    EXPECT_GT(plazaStructures, 20);
}

} // namespace BenchmarkCityTests
