/*
 * Tests how the structure world's global objects are created, reset and freed, how grid cells
 * become isometric screen positions, and what the terrain colouring reads from structures and
 * stations. The first test sets the existing globals aside, then runs create, install, use, reset,
 * remove and free in that order before putting them back. The projection test gets by with a local
 * object, because initialising it also fills the shared lookup tables.
 */
#include "world/StructureServices.h"

#include "core/GameHooks.h"
#include "core/SaveSections.h"
#include "world/ConstructionManager.h"
#include "world/IsoProjection.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructureColourSource.h"
#include "world/StructureFixture.h"
#include "world/StructureSections.h"
#include "world/TerrainFixture.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(StructureServicesTest, WorldLoadMakesTheObjectsAndTheReleaseFreesThem)
{
    // The test's own objects, whatever the program had.
    CStructCatalog* const previousCatalog = std::exchange(g_pStructCatalog, nullptr);
    // std::exchange returns the old pointer and leaves null behind, so creation starts from
    // nothing.
    CStructMap* const previousGrid = std::exchange(g_pStructMap, nullptr);
    CIsoProjection* const previousProjection = std::exchange(g_pIsoProjection, nullptr);
    NextTrackPieceTable* const previousPieces = std::exchange(g_pNextTrackPieceTable, nullptr);
    CStationTable* const previousStations = std::exchange(g_pStationTable, nullptr);
    CConstructionManager* const previousSites = std::exchange(g_pConstructionManager, nullptr);
    const GameHooks previousHooks = g_GameHooks;
    // Dirties one flag, so that the zero found after creation shows the table was cleared.
    g_CellFlagTable[77] = 1;

    ASSERT_EQ(CreateStructureWorld(), 1);
    ASSERT_NE(g_pStructCatalog, nullptr);
    EXPECT_EQ(g_pStructCatalog->RecordCount, kStructTypeCount);
    ASSERT_NE(g_pStructMap, nullptr);
    EXPECT_TRUE(g_pStructMap->Allocated());
    EXPECT_EQ(g_pStructMap->Range(3, 4).Highest, kEmptyColumnLevel);
    EXPECT_EQ(g_CellFlagTable[77], 0);
    ASSERT_NE(g_pIsoProjection, nullptr);
    EXPECT_EQ(g_pIsoProjection->Zoom, 1.0f);
    EXPECT_EQ(g_IsoScreenX[0][0][0], 6374);
    ASSERT_NE(g_pNextTrackPieceTable, nullptr);
    EXPECT_GE(GetNextTrackPiece(32, 16, 0, 0), 0); // the lookup was built
    ASSERT_NE(g_pStationTable, nullptr);
    EXPECT_EQ(g_pStationTable->GetFreeStationCount(), kStationCount);
    ASSERT_NE(g_pConstructionManager, nullptr);
    EXPECT_TRUE(g_pConstructionManager->GetSiteList().empty());

    InstallStructureServices();
    g_pConstructionManager->OpenSite(3, 4, 2, 2);
    // The section grows with the open sites: the base size plus one record here.
    EXPECT_EQ(GetSectionSize(kConstructionSection), kConstructionSectionBaseSize + kConstructionSectionSiteSize);

    // The post-load steps work on the grid.
    StructCell& c = g_pStructMap->Cell(4, 3, 4);
    c.Kind = kKindTrack;
    c.Index = 53;
    // The cell was written directly, which leaves the column's stored level range as it was, so
    // the range has to be updated by hand before Lowest reads 4.
    UpdateColumnLevelRange(3, 4);
    RebuildLevelCrossingFlags();
    EXPECT_EQ(g_pStructMap->Range(3, 4).Lowest, 4);
    EXPECT_EQ(g_pStructMap->CrossingLayer[StructColumnOffset(3, 4)], 1);

    // A new game's map: nothing on it, every station free again.
    g_pStationTable->Records[3].Flags = kStationInUse;
    ResetStructureWorld();
    EXPECT_EQ(g_pStationTable->GetFreeStationCount(), kStationCount);
    EXPECT_EQ(GetCellKind(4, 3, g_pStructMap, 4), 0);

    RemoveStructureServices();
    FreeStructureWorld();
    EXPECT_EQ(g_pStructCatalog, nullptr);
    EXPECT_EQ(g_pStructMap, nullptr);
    EXPECT_EQ(g_pIsoProjection, nullptr);
    EXPECT_EQ(g_pNextTrackPieceTable, nullptr);
    EXPECT_EQ(g_pStationTable, nullptr);
    EXPECT_EQ(g_pConstructionManager, nullptr);
    FreeStructureWorld(); // again: nothing left to free
    // The saved values go back only now; any earlier, the free calls would have acted on the
    // previous objects.
    g_GameHooks = previousHooks;
    g_pStructCatalog = previousCatalog;
    g_pStructMap = previousGrid;
    g_pIsoProjection = previousProjection;
    g_pNextTrackPieceTable = previousPieces;
    g_pStationTable = previousStations;
    g_pConstructionManager = previousSites;
}

TEST(StructureServicesTest, IsometricScreenPositions)
{
    EXPECT_EQ(GridToScreenX(0, 0, 0), 6374);
    EXPECT_EQ(GridToScreenY(0, 0, 0), 0);
    EXPECT_EQ(GridToScreenX(3, 255, 255), 0);
    // Comes to -1: 25 x 255 is 6375, one more than 6374.
    EXPECT_EQ(GridToScreenY(1, 255, 0), 19 * 0 - 25 * 255 + 6374);
    EXPECT_EQ(GridToScreenX(4, 1, 1), 0);

    CIsoProjection projection;
    InitIsoProjection(&projection);
    EXPECT_EQ(g_IsoScreenY[2][20][10], GridToScreenY(2, 10, 20));
    // A level is 33 units high: 15 x 33 = 495, and the 99 subtracted below is 3 x 33 for level 3.
    EXPECT_EQ(g_IsoLevelHeights[15], 495);

    // Own zoom 1 and scale 1 give the same place.
    int sx = 0, sy = 0;
    GetCellScreenPosition(projection, &sx, &sy, 10, 20, 3, 2, 64, kIsoUseZoom);
    EXPECT_EQ(sx, 6254 - 38);
    EXPECT_EQ(sy, 690 - 19 - 99);
    GetCellScreenPosition(projection, &sx, &sy, 10, 20, 3, 2, 64, 1.0f);
    EXPECT_EQ(sx, 6254 - 38);
    EXPECT_EQ(sy, 690 - 19 - 99);

    projection.Zoom = 0.5f;
    projection.OffsetX = 100;
    projection.OffsetY = -10;
    GetCellScreenPosition(projection, &sx, &sy, 10, 20, 3, 2, 64, kIsoUseZoom);
    // Zoom halves the place and the shifts, dropping fractions: 6254 to 3127, 38 to 19, 19 to 9
    // and 99 to 49. The offsets are subtracted unscaled, so -10 adds 10.
    EXPECT_EQ(sx, 3127 - 100 - 19);
    EXPECT_EQ(sy, 345 + 10 - 9 - 49);
    // Beyond the tables' cells and levels the formula stands in.
    GetCellScreenPosition(projection, &sx, &sy, 300, -4, 20, 1, 45, 1.0f);
    // The explicit scale of 1 replaces the object's zoom of 0.5, while its offsets still apply;
    // level 20 takes off 20 x 33 = 660.
    EXPECT_EQ(sx, GridToScreenX(0, 300, -4) - 100);
    EXPECT_EQ(sy, GridToScreenY(0, 300, -4) + 10 - 660);
}

class StructureColourTest : public TerrainTest {
protected:
    StructureWorld World;
};

TEST_F(StructureColourTest, SourceReadsTheGridAndTheStations)
{
    // Covers x 8 to 10 and y 19 to 20, so the track placed next on level 5 at (9, 19) stands above
    // part of it and becomes that column's top.
    World.PlaceOwner(2, 10, 20, 24, 0, 0, 3, 2);
    World.PlaceOwner(5, 9, 19, kKindTrack, 32, 0);
    World.PlaceOwner(1, 30, 30, kKindMaglevLine, 1, 0);
    World.PlaceStation(6, kStationUnderground, 2, 5, 1, 80, 50, 1);
    World.UpdateAllColumns();
    const ITerrainColourSource& source = *GetStructureColourSource();
    EXPECT_EQ(source.ColumnTopKind(9, 19), kKindTrack);
    EXPECT_EQ(source.ColumnTopKind(8, 20), 24);
    EXPECT_EQ(source.ColumnTopKind(0, 0), 0);
    EXPECT_EQ(source.TopTrackLevel(9, 19), 5);
    EXPECT_EQ(source.TopTrackLevel(8, 20), -1);
    EXPECT_EQ(source.TopTrackLevel(30, 30), 1);
    const std::vector<StationArea> stations = source.Stations();
    ASSERT_EQ(stations.size(), 1u);
    // The area starts at its low corner, counted back from (80, 50): 80 - 3 + 1 = 78 and 50 - 5 +
    // 1 = 46.
    EXPECT_EQ(stations[0].X, 78);
    EXPECT_EQ(stations[0].Y, 46);
    EXPECT_EQ(stations[0].Width, 3);
    EXPECT_EQ(stations[0].Depth, 5);
    EXPECT_EQ(stations[0].Direction, 1);
    EXPECT_EQ(stations[0].Kind, kStationUnderground);
    EXPECT_EQ(stations[0].Level, 1);

    // Through the terrain colouring: the building's class colour, track, and
    // the station's platform column in its kind's colour.
    SetTerrainColourSource(&source);
    Map.RedrawRect(0, 0, 256, 256, kRedrawAll);
    EXPECT_EQ(Map.StructureLayer[20 * 256 + 8], g_TerrainColourTable[kColourClass0 + g_KindColourClass[24]]);
    EXPECT_EQ(Map.TrackLayer[19 * 256 + 9], g_TerrainColourTable[kColourTrack]);
    EXPECT_EQ(Map.TrackLayer[48 * 256 + 80], g_TerrainColourTable[kColourStation2]);
    // In the same row, the station's opposite edge column takes the tint instead of the station
    // colour.
    EXPECT_EQ(Map.TrackLayer[48 * 256 + 78], g_StationTintColours[2]);
    // The source is set globally, so it is cleared before the world it reads is destroyed with the
    // fixture.
    SetTerrainColourSource(nullptr);
}

} // namespace
