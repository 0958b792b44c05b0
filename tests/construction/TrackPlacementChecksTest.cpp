#include "construction/TrackPlacementChecks.h"

#include "core/GameHooks.h"
#include "trains/PointSchedule.h"
#include "world/AffectedCells.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructureWorldFixture.h"
#include "world/TerrainQueries.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

constexpr int kTrackCheckPark = 37;
constexpr int kTrackCheckSchool = 39;
constexpr int kTrackCheckHouse = 11;

// The structure world on flat level-2 ground with an empty pool of point
// schedules.
class TrackCheckTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_PreviousPool = g_pDiagramRecords;
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
    }
    void TearDown() override
    {
        g_pDiagramRecords = m_PreviousPool;
        StructureWorldTest::TearDown();
    }

    // Terrain at (x, y) whose lowest corner is at level 2 and whose highest
    // corner reaches `highCorner` height units (4 a level): 16 passes
    // through level 2, 10 lies within it.
    void SetRising(int x, int y, int highCorner) { SetCorners(x, y, 8, 8, highCorner, 8); }

    // Takes all but `keep` point schedules.
    void FillDiagramPool(int keep)
    {
        while (CountFreeDiagrams() > keep)
            ASSERT_EQ(AllocDiagram(255, 255, 15, 64), 1);
    }

    // The ids a cell holds in its three slots (255 for an empty slot).
    std::set<int> PartsAt(int level, int x, int y)
    {
        const StructCell& c = At(level, x, y);
        if (c.Kind != kKindTrack)
            return {};
        std::set<int> parts{c.Index};
        if (c.SecondPart != kNoTrackPart)
            parts.insert(c.SecondPart);
        if (c.ThirdPart != kNoTrackPart)
            parts.insert(c.ThirdPart);
        return parts;
    }

    std::unique_ptr<DiagramRecord[]> Pool;

private:
    DiagramRecord* m_PreviousPool = nullptr;
};

TEST_F(TrackCheckTest, OverlayTableKeepsItsStoredOrder)
{
    std::set<int> ids;
    for (const TrackOverlayRecord& r : g_TrackOverlayTable) {
        ids.insert(r.CellId);
        EXPECT_LE(r.CoverCount, 12) << int(r.CellId);
    }
    // Every record names a cell of its own.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kTrackOverlayRecordCount));
    // Stored, not sorted: the slip cell 140 comes before 139.
    int at140 = -1, at139 = -1;
    for (int i = 0; i < kTrackOverlayRecordCount; ++i) {
        if (g_TrackOverlayTable[i].CellId == 140)
            at140 = i;
        if (g_TrackOverlayTable[i].CellId == 139)
            at139 = i;
    }
    EXPECT_LT(at140, at139);
    EXPECT_EQ(g_TrackOverlayTable[0].CellId, 64);
    EXPECT_EQ(g_TrackOverlayTable[kTrackOverlayRecordCount - 1].CellId, 116);
}

TEST_F(TrackCheckTest, RailCellBlockedByWhatStandsThere)
{
    const int schoolHeight = GetStructHeightLevels(kTrackCheckSchool, 0);
    ASSERT_GE(schoolHeight, 1);
    PlaceOwner(2, 10, 10, kKindTrack, 32, 0);
    PlaceOwner(2, 11, 10, kKindHighSpeedLine, 1, 0);
    PlaceOwner(2, 12, 10, kKindMaglevLine, 1, 0);
    PlaceOwner(4, 13, 10, kKindStation, 0, 0);
    PlaceOwner(4, 14, 10, kKindStation, 17, 0);
    PlaceOwner(4, 15, 10, kKindStation, 19, 0);
    PlaceOwner(4, 16, 10, kKindStation, 20, 0);
    PlaceOwner(2, 17, 10, kTrackCheckPark, 0, 0);
    PlaceOwner(2, 18, 10, kTrackCheckSchool, 0, 0);
    PlaceOwner(2, 19, 10, kTrackCheckHouse, 0, 0);

    struct Case {
        int X, Level, WithPillars, Blocked;
    } cases[] = {
        {9, 2, 0, 0},                     // nothing there
        {10, 2, 0, 1}, {10, 3, 0, 0},      // track blocks its own level only
        {11, 2, 0, 1}, {12, 2, 0, 1},      // edge lines
        {13, 4, 0, 1},                     // a station's track row
        {14, 4, 0, 1},                     // a station ramp
        {15, 4, 0, 0}, {15, 4, 1, 1},      // a pillar only with pillars
        {16, 4, 1, 0},                     // other station parts let rail pass
        {17, 2, 0, 1},                     // a park on the ground
        {18, 2, 0, 1},                     // a school ...
        {18, 2 + schoolHeight, 0, 0},      // ... up to its height
        {19, 2, 0, 0},                     // a house is cleared, not a block
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRailCellBlocked(Grid.get(), c.X, 10, c.Level, c.WithPillars), c.Blocked)
            << "x " << c.X << " level " << c.Level << " pillars " << c.WithPillars;
    EXPECT_EQ(IsRailCellBlockedGlobal(10, 10, 2), 1);
    EXPECT_EQ(IsRailCellBlockedGlobal(15, 10, 4), 0);
}

TEST_F(TrackCheckTest, TestsOffTheMapAnswerNoAndReadNothing)
{
    const int places[][3] = {{-1, 10, 2}, {10, -1, 2}, {256, 10, 2}, {10, 256, 2}, {10, 10, -1}, {10, 10, 16}};
    for (const auto& p : places) {
        EXPECT_EQ(IsRailCellBlocked(Grid.get(), p[0], p[1], p[2], 1), 0);
        EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 32, 0, p[0], p[1], p[2]), 0);
        EXPECT_EQ(CanOverlayTrackCell(64, p[0], p[1], p[2]), 0);
        EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 32, 0, p[0], p[1], p[2], 5, 1), kTrackPieceRefused);
    }
    EXPECT_EQ(g_AffectedCells.SecondCount, 0);
    // A curve whose cells run off the edge.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 8, 0, 255, 0, 2), 0);
    // A slope running off the edge.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 0, 20, 2, 2), 0);
}

TEST_F(TrackCheckTest, StraightPassesTerrainThroughTheLevelCurveDoesNot)
{
    SetRising(40, 40, 16); // the ground passes through level 2
    SetRising(60, 60, 10); // the ground lies within level 2
    ASSERT_EQ(ClassifyCellAgainstLevel(40, 40, 2), 1);
    ASSERT_EQ(ClassifyCellAgainstLevel(60, 60, 2), 3);

    // A straight where the ground rises through becomes a tunnel mouth
    // later; within the level it cannot stand.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 37, 0, 40, 40, 2), 1);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 37, 0, 60, 60, 2), 0);
    // A curve with its head cell there is blocked either way.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 8, 0, 40, 40, 2), 0);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 8, 0, 60, 60, 2), 0);
    // And on flat ground everything fits.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 37, 0, 80, 80, 2), 1);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 8, 0, 80, 80, 2), 1);
    // A curve with only a far cell on the rising ground is blocked too.
    int dx = 0, dy = 0;
    GetTrackPieceCellOffset(8, 2, &dx, &dy);
    SetRising(100 + dx, 100 + dy, 16);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 8, 0, 100, 100, 2), 0);
}

TEST_F(TrackCheckTest, PointOverlaysOnlyTheTrackItsCellsMayCover)
{
    PlaceOwner(2, 30, 30, kKindTrack, 32, 0);
    PlaceOwner(2, 50, 50, kKindTrack, 37, 0);
    EXPECT_EQ(CanOverlayTrackCell(64, 30, 30, 2), 1);
    EXPECT_EQ(CanOverlayTrackCell(64, 50, 50, 2), 0);
    EXPECT_EQ(CanPlaceTrackPieceCells(64, 30, 30, 2), 1);
    EXPECT_EQ(CanPlaceTrackPieceCells(64, 50, 50, 2), 0);
    // The whole piece: blocked by the track it meets, allowed over 32 only.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 64, 0, 30, 30, 2), 1);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 64, 0, 50, 50, 2), 0);
    // A cell that holds a second part must have both covered.
    At(2, 30, 30).SecondPart = 37;
    EXPECT_EQ(CanOverlayTrackCell(64, 30, 30, 2), 0);
    // Ids without a record, and ids that are no overlay head.
    EXPECT_EQ(CanOverlayTrackCell(32, 70, 70, 2), 0);
    EXPECT_EQ(CanPlaceTrackPieceCells(65, 50, 50, 2), 1);
    EXPECT_EQ(CanPlaceTrackPieceCells(32, 50, 50, 2), 1);
}

TEST_F(TrackCheckTest, OverlayCellOnEmptyWaterAndOtherStructures)
{
    SetFlat(150, 150, 4); // a water cell at level 1
    ASSERT_EQ(Map->Grid.Cell(150, 150).Flags & kCellClassMask, kCellWater);
    PlaceOwner(2, 20, 20, kKindStation, 19, 0);      // a pillar: no block without pillars
    PlaceOwner(2, 22, 20, kKindHighSpeedLine, 1, 0);
    PlaceOwner(2, 24, 21, kKindTrack, 33, 0);
    At(2, 24, 20) = {kKindContinuation, 1, 0, 0, 0, 1, kNoTrackPart, kNoTrackPart}; // part of that track
    PlaceOwner(2, 26, 20, kTrackCheckHouse, 0, 0);

    struct Case {
        int X, Y, Level, Overlay;
    } cases[] = {
        {100, 100, 2, 1},  // empty land
        {150, 150, 1, 0},  // water at its own level
        {150, 150, 2, 0},  // water up to level 2
        {150, 150, 3, 1},  // above the water's reach
        {150, 150, 0, 1},  // below the cell's terrain
        {20, 20, 2, 0},    // a station
        {22, 20, 2, 0},    // an edge line
        {24, 20, 2, 0},    // track through a continuation cell
        {26, 20, 2, 1},    // a house to clear
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanOverlayTrackCell(64, c.X, c.Y, c.Level), c.Overlay) << c.X << "," << c.Y << "," << c.Level;
    EXPECT_EQ(IsWaterTrackLevel(150, 150, 2), 0);
    EXPECT_EQ(IsWaterTrackLevel(100, 100, 2), 1);
}

TEST_F(TrackCheckTest, SlopeRefusedFromLevelEleven)
{
    struct Case {
        int Level, Fits;
    } cases[] = {{2, 1}, {9, 1}, {10, 1}, {11, 0}, {12, 0}, {15, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 0, 100, 100, c.Level), c.Fits) << "level " << c.Level;
}

TEST_F(TrackCheckTest, SlopeTestsItsFourCellsOnBothLevels)
{
    // Direction 0 runs towards lower y, direction 1 towards lower x.
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 0, 100, 100, 2), 1);
    PlaceOwner(3, 100, 97, kKindTrack, 32, 0); // the fourth cell, upper level
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 0, 100, 100, 2), 0);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 2, 100, 100, 2), 0);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 1, 100, 100, 2), 1);
    SetRising(97, 100, 16);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 1, 100, 100, 2), 0);
    EXPECT_EQ(CanPlaceTrackPiece(Grid.get(), 1, 3, 100, 100, 2), 0);
}

TEST_F(TrackCheckTest, CheckListsEveryCellWithItsStatus)
{
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 8, 0, 80, 80, 2, 5, 1), 5);
    ASSERT_EQ(g_AffectedCells.SecondCount, 3);
    for (int k = 0; k < 3; ++k) {
        int dx = 0, dy = 0;
        GetTrackPieceCellOffset(8, k, &dx, &dy);
        const SecondAffectedCellEntry& e = g_AffectedCells.Second[k];
        EXPECT_EQ(e.Kind, kKindTrack);
        EXPECT_EQ(e.Index, 8 + k);
        EXPECT_EQ(e.Extra1, 0);
        EXPECT_EQ(e.X, 80 + dx);
        EXPECT_EQ(e.Y, 80 + dy);
        EXPECT_EQ(e.Level, 2);
        EXPECT_EQ(e.Extra2, 5);
    }
    // Without record nothing is listed; a refused piece lists status 1.
    ClearSecondAffectedCells();
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 8, 0, 80, 80, 2, 5, 0), 5);
    EXPECT_EQ(g_AffectedCells.SecondCount, 0);
    PlaceOwner(2, 80, 80, kKindMaglevLine, 1, 0);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 8, 0, 80, 80, 2, 5, 1), kTrackPieceRefused);
    ASSERT_EQ(g_AffectedCells.SecondCount, 3);
    EXPECT_EQ(g_AffectedCells.Second[2].Extra2, kTrackPieceRefused);
    // A house in the way is cleared: the piece stays buildable.
    ClearSecondAffectedCells();
    PlaceOwner(2, 120, 120, kTrackCheckHouse, 0, 0);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 37, 0, 120, 120, 2, 5, 1), 5);
    ASSERT_EQ(g_AffectedCells.SecondCount, 1);
    EXPECT_EQ(g_AffectedCells.Second[0].Extra2, 5);
    // A cell to clear counts as buildable whatever status was passed; a free
    // cell keeps the status passed.
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 37, 0, 120, 120, 2, 3, 0), 5);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 37, 0, 122, 120, 2, 3, 0), 3);
}

TEST_F(TrackCheckTest, PointRefusedWhenTooFewSchedulesAreFree)
{
    int joins = 0;
    for (int k = 0; k < GetTrackPieceCellCount(64); ++k)
        joins += IsTrackJoinPiece(64 + k);
    ASSERT_GT(joins, 0);
    FillDiagramPool(joins);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 64, 0, 80, 80, 2, 5, 0), 5);
    FillDiagramPool(joins - 1);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 64, 0, 80, 80, 2, 5, 0), kTrackPieceRefused);
    // Plain track needs no schedule.
    FillDiagramPool(0);
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 8, 0, 80, 80, 2, 5, 0), 5);
}

TEST_F(TrackCheckTest, PortalThatCannotBeDugIsCheckedAsTheStraightOfItsAxis)
{
    // A portal whose own test fails, or that a refused chain hands over, is
    // checked and listed as the straight of its axis.
    struct Case {
        int Direction, Straight;
    } cases[] = {{0, 37}, {1, 32}, {2, 37}, {3, 32}};
    for (const Case& c : cases) {
        ClearSecondAffectedCells();
        PlaceOwner(2, 90, 90, kKindMaglevLine, 1, 0);
        EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 121, c.Direction, 90, 90, 2, 5, 1), kTrackPieceRefused);
        At(2, 90, 90) = kEmptyStructCell;
        ClearSecondAffectedCells();
        const int status = CheckTrackPiecePlacement(Grid.get(), 121, c.Direction, 90, 90, 2, 1, 1);
        EXPECT_EQ(status, 1) << "a refused chain stays refused";
        ASSERT_EQ(g_AffectedCells.SecondCount, 1);
        EXPECT_EQ(g_AffectedCells.Second[0].Index, c.Straight) << "direction " << c.Direction;
        EXPECT_EQ(g_AffectedCells.Second[0].Extra1, 0);
    }
}

TEST_F(TrackCheckTest, ConvertingPartsStayBuildableWithTheToolsStatus)
{
    // Crossing, level crossing and pier parts over what blocks them.
    for (int id : {58, 52, 3, 120, 63}) {
        PlaceOwner(2, 60, 60, kKindMaglevLine, 1, 0);
        EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), id, 0, 60, 60, 2, 5, 0), 5) << id;
        EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), id, 0, 60, 60, 2, 3, 0), kTrackPieceRefused) << id;
    }
    // A bridge end is not among them.
    EXPECT_EQ(CheckTrackPiecePlacement(Grid.get(), 4, 0, 60, 60, 2, 5, 0), kTrackPieceRefused);
}

TEST_F(TrackCheckTest, CrossingReplacesItsDiagonalsAndBecomesTheMainPiece)
{
    // Two diagonals through (x, y) and (x + 1, y): 35 (35 here, 36 beside)
    // and 45 (45 beside, 46 here); a third diagonal 33 (33 here, 34 at
    // y - 1) that the crossing does not convert.
    const int x = 70, y = 70;
    PlaceTrackPiece(Grid.get(), 35, 0, x, y, 2);
    PlaceTrackPiece(Grid.get(), 45, 0, x + 1, y, 2);
    PlaceTrackPiece(Grid.get(), 33, 0, x, y, 2);
    ASSERT_EQ(PartsAt(2, x, y), (std::set<int>{35, 46, 33}));
    ASSERT_EQ(PartsAt(2, x + 1, y), (std::set<int>{36, 45}));

    PlaceTrackPiece(Grid.get(), 61, 0, x, y, 2);
    EXPECT_EQ(At(2, x, y).Index, 61);
    EXPECT_EQ(PartsAt(2, x, y), (std::set<int>{61, 33}));
    EXPECT_EQ(At(2, x + 1, y).Index, 62);
    EXPECT_EQ(PartsAt(2, x + 1, y), (std::set<int>{62}));
    EXPECT_EQ(PartsAt(2, x, y - 1), (std::set<int>{34}));
}

TEST_F(TrackCheckTest, CrossingOverAStackedCellIsSwappedToTheFront)
{
    // A diagonal 33 stays in the head cell; the crossing 59 lands in a
    // stacked slot and is swapped into the index byte.
    const int x = 90, y = 90;
    PlaceTrackPiece(Grid.get(), 35, 0, x, y, 2);
    PlaceTrackPiece(Grid.get(), 59, 0, x, y, 2);
    EXPECT_EQ(At(2, x, y).Index, 59);
    EXPECT_EQ(PartsAt(2, x, y), (std::set<int>{59, 35}));
    EXPECT_EQ(At(2, x, y - 1).Index, 60);
}

TEST_F(TrackCheckTest, PlacingWritesCellsSchedulesAndReducedDirections)
{
    // A point: every cell, and a schedule for each join cell.
    const int free = CountFreeDiagrams();
    PlaceTrackPiece(Grid.get(), 64, 0, 40, 40, 2);
    int joins = 0;
    for (int k = 0; k < GetTrackPieceCellCount(64); ++k) {
        int dx = 0, dy = 0;
        GetTrackPieceCellOffset(64, k, &dx, &dy);
        EXPECT_EQ(PartsAt(2, 40 + dx, 40 + dy), (std::set<int>{64 + k})) << "cell " << k;
        if (IsTrackJoinPiece(64 + k)) {
            ++joins;
            EXPECT_GE(FindDiagram(40 + dx, 40 + dy, 2, 0), 0) << "cell " << k;
        }
    }
    EXPECT_EQ(CountFreeDiagrams(), free - joins);

    // Single-cell parts keep as much of the direction as they show.
    struct Case {
        int Id, Direction, Stored;
    } cases[] = {{121, 3, 3}, {63, 3, 1}, {63, 2, 0}, {58, 3, 0}};
    int x = 100;
    for (const Case& c : cases) {
        PlaceTrackPiece(Grid.get(), c.Id, c.Direction, x, 100, 5);
        EXPECT_EQ(At(5, x, 100).Kind, kKindTrack) << c.Id;
        EXPECT_EQ(At(5, x, 100).Index, c.Id);
        EXPECT_EQ(At(5, x, 100).Direction, c.Stored) << c.Id << " facing " << c.Direction;
        x += 2;
    }
}

TEST_F(TrackCheckTest, HooksAreInstalledAndReleased)
{
    g_GameHooks.IsRailCellBlocked = nullptr;
    g_GameHooks.CheckTrackPiecePlacement = nullptr;
    InstallTrackPlacementHooks();
    EXPECT_EQ(g_GameHooks.IsRailCellBlocked, &IsRailCellBlocked);
    EXPECT_EQ(g_GameHooks.CheckTrackPiecePlacement, &CheckTrackPiecePlacement);
    RemoveTrackPlacementHooks();
    EXPECT_EQ(g_GameHooks.IsRailCellBlocked, nullptr);
    EXPECT_EQ(g_GameHooks.CheckTrackPiecePlacement, nullptr);
}

} // namespace
