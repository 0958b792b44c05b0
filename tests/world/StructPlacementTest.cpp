#include "world/StructPlacement.h"

#include "StructureWorldFixture.h"
#include "world/AffectedCells.h"
#include "world/ConstructionMaterials.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

int g_PlacementAreaStatsCalls = 0;

void PlacementRecordAreaStats()
{
    ++g_PlacementAreaStatsCalls;
}

constexpr int kPlacementHotel = 15; // 15/0: 2 x 2 cells, 5 levels, lit
constexpr int kPlacementWaterside = 44;

class StructPlacementTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        g_PlacementAreaStatsCalls = 0;
        RecordDevelopHooks();
        g_GameHooks.ForceRecomputeAreaStats = PlacementRecordAreaStats;
    }

    int Check(int kind, int index, int dir, int x, int y, int level)
    {
        return CheckPlacement(Grid.get(), kind, index, dir, x, y, level, 5);
    }
    void Place(int kind, int index, int dir, int x, int y, int level)
    {
        PlaceStructure(Grid.get(), kind, index, dir, x, y, level);
    }
};

TEST_F(StructPlacementTest, HotelFitsOnFlatGroundButNotOneLevelUp)
{
    EXPECT_EQ(Check(kPlacementHotel, 0, 0, 100, 100, 2), kPlacementFits);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
    // The four bare cells are listed for the land price.
    EXPECT_EQ(g_AffectedCells.MainCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_AffectedCells.Main[i].Kind, 0);
    EXPECT_EQ(CountOccupiedCells(), 0);

    ClearAffectedCells();
    EXPECT_EQ(Check(kPlacementHotel, 0, 0, 100, 100, 3), kPlacementRefused);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 1);
}

TEST_F(StructPlacementTest, RefusalsOfTheCheck)
{
    struct Case {
        const char* what;
        int kind, index, dir, x, y, level;
    };
    const Case cases[] = {
        {"footprint over the map's low edge", kPlacementHotel, 0, 0, 0, 100, 2},
        {"footprint over the map's high edge", kKindHouse, 0, 0, 256, 100, 2},
        {"negative owner", kKindHouse, 0, 0, 10, -1, 2},
        {"slope part reaching level 16", kKindTrack, 1, 0, 100, 100, 15},
        {"station above level 15", 5, 0, 0, 100, 100, 16},
        {"negative level", kKindTrack, 32, 0, 100, 100, -1},
        {"house below the ground", kKindHouse, 0, 0, 100, 100, 1},
        {"airport off its ground", 34, 4, 0, 100, 100, 3},
        {"material yard above the ground", 40, 0, 0, 100, 100, 3},
        {"breakwater on land", kPlacementWaterside, 0, 0, 100, 100, 2},
    };
    for (const Case& c : cases) {
        ClearAffectedCells();
        EXPECT_EQ(Check(c.kind, c.index, c.dir, c.x, c.y, c.level), kPlacementRefused) << c.what;
        EXPECT_EQ(g_AffectedCells.PlacementFailed, 1) << c.what;
    }

    // An airport needs level-2 ground even when it stands at its ground.
    SetFlat(120, 120, 12);
    ClearAffectedCells();
    EXPECT_EQ(Check(34, 4, 0, 120, 120, 3), kPlacementRefused);
    ClearAffectedCells();
    EXPECT_EQ(Check(kKindHouse, 0, 0, 120, 120, 3), kPlacementFits);
}

TEST_F(StructPlacementTest, HouseOverHouseListsAndReplacesTheOldOne)
{
    Place(kKindHouse, 0, 0, 40, 40, 2);
    ASSERT_EQ(At(2, 40, 40).Kind, kKindHouse);

    EXPECT_EQ(Check(kKindHouse, 3, 1, 40, 40, 2), kPlacementFitsAfterClearing);
    ASSERT_GE(g_AffectedCells.MainCount, 1);
    const AffectedCellEntry& listed = g_AffectedCells.Main[0];
    EXPECT_EQ(listed.Kind, kKindHouse);
    EXPECT_EQ(listed.Index, 0);
    EXPECT_EQ(listed.X, 40);
    EXPECT_EQ(listed.Y, 40);
    EXPECT_EQ(listed.Level, 2);

    Place(kKindHouse, 3, 1, 40, 40, 2);
    EXPECT_EQ(At(2, 40, 40).Kind, kKindHouse);
    EXPECT_EQ(At(2, 40, 40).Index, 3);
    EXPECT_EQ(At(2, 40, 40).Direction, 1);
    ASSERT_EQ(RemovedCalls().size(), 1u);
    EXPECT_EQ(RemovedCalls()[0].X, 40);
}

TEST_F(StructPlacementTest, HotelWritesOwnerContinuationsLightsAndClearsOnRemoval)
{
    Place(kPlacementHotel, 0, 0, 100, 100, 2);
    EXPECT_EQ(At(2, 100, 100).Kind, kPlacementHotel);
    const StructCell& cont = At(2, 99, 99);
    EXPECT_EQ(cont.Kind, kKindContinuation);
    EXPECT_EQ(cont.Index, 1);
    EXPECT_EQ(cont.OwnerDx, 1);
    EXPECT_EQ(cont.OwnerDy, 1);
    EXPECT_EQ(At(2, 100, 99).OwnerDx, 0);
    EXPECT_EQ(At(2, 100, 99).OwnerDy, 1);
    // Nothing is marked on the levels above the base.
    EXPECT_EQ(At(3, 100, 100).Kind, 0);
    EXPECT_EQ(Grid->Range(99, 99).Lowest, 2);
    EXPECT_EQ(Grid->Range(99, 99).Highest, 2);
    // A lit type seeds its owner column: 18:00 plus up to 59 minutes.
    const LightScheduleCell& light = GetLightScheduleCell(100, 100);
    EXPECT_GE(light.onMinute, 1080);
    EXPECT_LT(light.onMinute, 1140);
    EXPECT_EQ(light.reserved1, 255);

    g_CellFlagTable[StructColumnOffset(100, 100)] = kCellOwnedFlag;
    RemoveStructure(Grid.get(), 99, 100, 2, 1); // any cell of the structure
    EXPECT_EQ(CountOccupiedCells(), 0);
    EXPECT_EQ(Grid->Range(99, 99).Lowest, kEmptyColumnLevel);
    EXPECT_EQ(GetLightScheduleCell(100, 100).reserved1, 255);
    EXPECT_EQ(GetLightScheduleCell(100, 100).onMinute, 0);
    EXPECT_EQ(g_CellFlagTable[StructColumnOffset(100, 100)] & kCellOwnedFlag, 0);
    ASSERT_EQ(RemovedCalls().size(), 1u);
    EXPECT_EQ(RemovedCalls()[0].X, 100);
    EXPECT_EQ(RemovedCalls()[0].Y, 100);

    // An empty cell is left alone.
    RemoveStructure(Grid.get(), 99, 100, 2, 1);
    EXPECT_EQ(RemovedCalls().size(), 1u);
}

TEST_F(StructPlacementTest, RoadOverStraightTrackBecomesALevelCrossing)
{
    Place(kKindTrack, 37, 0, 60, 60, 2);
    // Facing direction 0 the road runs along the track: refused.
    EXPECT_EQ(Check(kKindRoad, 0, 0, 60, 60, 2), kPlacementRefused);
    ClearAffectedCells();
    EXPECT_EQ(Check(kKindRoad, 0, 1, 60, 60, 2), kPlacementFits);

    Place(kKindRoad, 0, 1, 60, 60, 2);
    const StructCell& crossing = At(2, 60, 60);
    EXPECT_EQ(crossing.Kind, kKindTrack);
    EXPECT_EQ(crossing.Index, 52);
    EXPECT_EQ(crossing.Direction, 0);
    EXPECT_EQ(Grid->CrossingLayer[StructColumnOffset(60, 60)], 1);
    ASSERT_FALSE(PlacedCalls().empty());
    EXPECT_EQ(PlacedCalls().back().Index, 52);

    // Track 32 runs the other way: the crossing faces direction 1.
    Place(kKindTrack, 32, 0, 70, 60, 2);
    Place(kKindRoad, 0, 0, 70, 60, 2);
    EXPECT_EQ(At(2, 70, 60).Index, 52);
    EXPECT_EQ(At(2, 70, 60).Direction, 1);

    // A curve cell cannot be crossed.
    Place(kKindTrack, 8, 0, 80, 60, 2);
    ClearAffectedCells();
    EXPECT_EQ(Check(kKindRoad, 0, 1, 80, 60, 2), kPlacementRefused);
}

TEST_F(StructPlacementTest, RemovingALevelCrossingLeavesARoad)
{
    Place(kKindTrack, 37, 0, 60, 60, 2);
    Place(kKindRoad, 0, 1, 60, 60, 2);
    ASSERT_EQ(At(2, 60, 60).Index, 52);

    RemoveStructure(Grid.get(), 60, 60, 2, 1);
    EXPECT_EQ(At(2, 60, 60).Kind, kKindRoad);
    EXPECT_EQ(Grid->CrossingLayer[StructColumnOffset(60, 60)], 0);
    // The removal of the road that follows takes the cell back to empty.
    RemoveStructure(Grid.get(), 60, 60, 2, 1);
    EXPECT_TRUE(IsEmptyStructCell(At(2, 60, 60)));
}

TEST_F(StructPlacementTest, RoadBlockOfTwoByTwoIsRefused)
{
    Place(kKindRoad, 0, 0, 10, 10, 2);
    Place(kKindRoad, 0, 0, 11, 10, 2);
    Place(kKindRoad, 0, 0, 10, 11, 2);
    EXPECT_EQ(CanRoadCrossCell(Grid.get(), 11, 11), 0);
    EXPECT_EQ(Check(kKindRoad, 0, 0, 11, 11, 2), kPlacementRefused);
    Place(kKindRoad, 0, 0, 11, 11, 2);
    EXPECT_EQ(At(2, 11, 11).Kind, 0);
    // Beside the block a road may go.
    EXPECT_EQ(CanRoadCrossCell(Grid.get(), 12, 11), 1);

    // A level crossing completes a block as a road does.
    Place(kKindTrack, 37, 0, 31, 10, 2);
    Place(kKindRoad, 0, 1, 31, 10, 2);
    Place(kKindRoad, 0, 0, 30, 10, 2);
    Place(kKindRoad, 0, 0, 30, 11, 2);
    EXPECT_EQ(CanRoadCrossCell(Grid.get(), 31, 11), 0);
}

TEST_F(StructPlacementTest, RoadJunctionShapes)
{
    // A plus of roads: a crossroads in the middle, straights on the arms.
    Place(kKindRoad, 0, 0, 50, 50, 2);
    Place(kKindRoad, 0, 0, 50, 49, 2);
    Place(kKindRoad, 0, 0, 50, 51, 2);
    Place(kKindRoad, 0, 0, 49, 50, 2);
    Place(kKindRoad, 0, 0, 51, 50, 2);
    EXPECT_EQ(MatchRoadJunctionPattern(Grid.get(), 50, 50), 0);
    EXPECT_EQ(At(2, 50, 50).Index, 3);
    EXPECT_EQ(At(2, 50, 50).Direction, 0);
    EXPECT_EQ(At(2, 50, 49).Index, 0);
    EXPECT_EQ(At(2, 50, 49).Direction, 0);
    EXPECT_EQ(At(2, 49, 50).Index, 0);
    EXPECT_EQ(At(2, 49, 50).Direction, 1);

    // Removing the arm at y + 1 leaves a T open towards y + 1.
    RemoveStructure(Grid.get(), 50, 51, 2, 1);
    EXPECT_EQ(At(2, 50, 50).Index, 2);
    EXPECT_EQ(At(2, 50, 50).Direction, 0);

    // A corner: links at y - 1 and x + 1.
    Place(kKindRoad, 0, 0, 80, 80, 2);
    Place(kKindRoad, 0, 0, 80, 79, 2);
    Place(kKindRoad, 0, 0, 81, 80, 2);
    EXPECT_EQ(At(2, 80, 80).Index, 1);
    EXPECT_EQ(At(2, 80, 80).Direction, 0);

    // A level crossing links only along its road.
    Place(kKindTrack, 37, 0, 120, 120, 2); // track along y
    Place(kKindRoad, 0, 1, 120, 120, 2);   // crossing direction 0: road along x
    EXPECT_EQ(GetRoadLinkClassAt(Grid.get(), 2, 120, 120), kRoadLinkCrossing);
    Place(kKindRoad, 0, 0, 121, 120, 2);
    Place(kKindRoad, 0, 0, 120, 119, 2);
    // (121, 120) sees the crossing on its left: straight along x.
    EXPECT_EQ(At(2, 121, 120).Index, 0);
    EXPECT_EQ(At(2, 121, 120).Direction, 1);
    // (120, 119) sees it below, where an even crossing does not link.
    EXPECT_EQ(MatchRoadJunctionPattern(Grid.get(), 120, 119), -1);
    EXPECT_EQ(At(2, 120, 120).Index, 52);

    EXPECT_EQ(GetRoadLinkClassAt(Grid.get(), 2, -1, 5), kRoadLinkNone);
    EXPECT_EQ(GetRoadLinkClassAt(Grid.get(), 16, 5, 5), kRoadLinkNone);
}

TEST_F(StructPlacementTest, SlopePartFacingDirectionTwo)
{
    Place(kKindTrack, 1, 2, 50, 50, 3);
    const StructCell& owner = At(3, 50, 50);
    EXPECT_EQ(owner.Kind, kKindTrack);
    EXPECT_EQ(owner.Index, 1);
    for (int y = 47; y <= 49; ++y) {
        EXPECT_EQ(At(3, 50, y).Kind, kKindContinuation) << y;
        EXPECT_EQ(At(3, 50, y).OwnerDy, 50 - y) << y;
    }
    const std::array<int, 4> parts = {215, 216, 218, 217};
    for (int k = 0; k < 4; ++k) {
        const StructCell& upper = At(4, 50, 50 - k);
        EXPECT_EQ(upper.Kind, kKindTrack) << k;
        EXPECT_EQ(upper.Index, parts[k]) << k;
        EXPECT_EQ(upper.Direction, 2) << k;
    }
    EXPECT_EQ(Grid->Range(50, 47).Lowest, 3);
    EXPECT_EQ(Grid->Range(50, 47).Highest, 4);

    // Facing direction 0 the upper parts run the other way.
    Place(kKindTrack, 1, 0, 60, 50, 3);
    EXPECT_EQ(At(4, 60, 47).Index, 215);
    EXPECT_EQ(At(4, 60, 50).Index, 217);

    // The removal from an upper cell takes the whole slope.
    RemoveStructure(Grid.get(), 50, 48, 4, 1);
    for (int y = 47; y <= 50; ++y) {
        EXPECT_TRUE(IsEmptyStructCell(At(3, 50, y))) << y;
        EXPECT_TRUE(IsEmptyStructCell(At(4, 50, y))) << y;
    }
    EXPECT_EQ(Grid->Range(50, 47).Lowest, kEmptyColumnLevel);

    // An upper slope cell over anything but its slope goes alone.
    Place(kKindHouse, 0, 0, 90, 90, 2);
    At(3, 90, 90) = {kKindTrack, 216, 0, 0, 0, 0, kNoTrackPart, kNoTrackPart};
    RemoveStructure(Grid.get(), 90, 90, 3, 1);
    EXPECT_TRUE(IsEmptyStructCell(At(3, 90, 90)));
    EXPECT_EQ(At(2, 90, 90).Kind, kKindHouse);
}

TEST_F(StructPlacementTest, SharedTrackParts)
{
    Place(kKindTrack, 34, 0, 20, 20, 2);
    Place(kKindTrack, 36, 0, 20, 20, 2);
    EXPECT_EQ(At(2, 20, 20).Index, 34);
    EXPECT_EQ(At(2, 20, 20).SecondPart, 36);
    EXPECT_EQ(At(2, 20, 20).ThirdPart, kNoTrackPart);
    Place(kKindTrack, 39, 0, 20, 20, 2);
    EXPECT_EQ(At(2, 20, 20).ThirdPart, 39);
    // A part the cell holds changes nothing.
    Place(kKindTrack, 36, 0, 20, 20, 2);
    EXPECT_EQ(At(2, 20, 20).Index, 34);
    EXPECT_EQ(At(2, 20, 20).SecondPart, 36);
    EXPECT_EQ(At(2, 20, 20).ThirdPart, 39);
    // A fourth replaces the cell.
    Place(kKindTrack, 41, 0, 20, 20, 2);
    EXPECT_EQ(At(2, 20, 20).Index, 41);
    EXPECT_EQ(At(2, 20, 20).SecondPart, kNoTrackPart);
    EXPECT_EQ(At(2, 20, 20).ThirdPart, kNoTrackPart);
}

TEST_F(StructPlacementTest, WatersideTypesOnWaterAndLand)
{
    SetFlat(150, 150, 4); // a water cell at level 1
    ASSERT_NE(Map->Grid.Cell(150, 150).Flags & kCellWater, 0);
    EXPECT_EQ(Check(kPlacementWaterside, 0, 0, 150, 150, 2), kPlacementFits);
    ClearAffectedCells();
    EXPECT_EQ(Check(kPlacementWaterside, 0, 0, 150, 150, 3), kPlacementRefused);
    ClearAffectedCells();
    EXPECT_EQ(Check(kPlacementWaterside, 0, 0, 152, 152, 2), kPlacementRefused); // land
    ClearAffectedCells();
    // The pond stands on flat land only.
    EXPECT_EQ(Check(kPlacementWaterside, 6, 0, 152, 152, 2), kPlacementFits);
    ClearAffectedCells();
    EXPECT_EQ(Check(kPlacementWaterside, 6, 0, 150, 150, 2), kPlacementRefused);
    ClearAffectedCells();
    // A house does not stand on water.
    EXPECT_EQ(Check(kKindHouse, 0, 0, 150, 150, 1), kPlacementRefused);
}

TEST_F(StructPlacementTest, StructuresOnSlopedCells)
{
    SetCorners(30, 30, 8, 12, 12, 8); // rises from level 2 to 3
    ASSERT_EQ(Map->Grid.Cell(30, 30).Uneven, 1);
    // A ground type stands only at its ground level, and on a slope no type
    // stands at or below it.
    EXPECT_EQ(Check(kKindHouse, 0, 0, 30, 30, 2), kPlacementRefused);
    ClearAffectedCells();
    EXPECT_EQ(Check(kKindRoad, 0, 0, 30, 30, 3), kPlacementFits);
    ClearAffectedCells();
    // The ski resort refuses sloped cells whatever the level.
    EXPECT_EQ(Check(32, 0, 0, 30, 31, 3), kPlacementRefused);
    ClearAffectedCells();
    // Track skips the slope rule.
    EXPECT_EQ(Check(kKindTrack, 32, 0, 30, 30, 2), kPlacementFits);
}

TEST_F(StructPlacementTest, TrackAboveATallBuildingListsItInBothLists)
{
    Place(kPlacementHotel, 0, 0, 100, 100, 2); // five levels: up to level 6
    ClearSecondAffectedCells();
    EXPECT_EQ(Check(kKindTrack, 32, 0, 99, 99, 5), kPlacementFitsAfterClearing);
    ASSERT_EQ(g_AffectedCells.MainCount, 1);
    EXPECT_EQ(g_AffectedCells.Main[0].Kind, kPlacementHotel);
    EXPECT_EQ(g_AffectedCells.Main[0].X, 100);
    ASSERT_EQ(g_AffectedCells.SecondCount, 1);
    EXPECT_EQ(g_AffectedCells.Second[0].Kind, kPlacementHotel);
    EXPECT_EQ(g_AffectedCells.Second[0].X, 99);
    EXPECT_EQ(g_AffectedCells.Second[0].Level, 2);

    // Above its top the track is free.
    ClearAffectedCells();
    ClearSecondAffectedCells();
    EXPECT_EQ(Check(kKindTrack, 32, 0, 99, 99, 7), kPlacementFits);

    // Placing the track at level 5 clears the hotel.
    Place(kKindTrack, 32, 0, 99, 99, 5);
    EXPECT_EQ(At(5, 99, 99).Index, 32);
    EXPECT_TRUE(IsEmptyStructCell(At(2, 100, 100)));
}

TEST_F(StructPlacementTest, StationAtTheTopLevelHasNothingAbove)
{
    EXPECT_EQ(CheckPlacement(Grid.get(), 5, 0, 0, 100, 100, 15, 5), kPlacementFits);
    ClearAffectedCells();
    // A high-speed line right above refuses a station.
    Place(7, 0, 0, 100, 100, 6);
    EXPECT_EQ(CheckPlacement(Grid.get(), 5, 0, 0, 100, 100, 5, 5), kPlacementRefused);
}

TEST_F(StructPlacementTest, MaterialYardAndFactoryYardsGoWhole)
{
    // A 3 x 3 yard with its corner at (20, 20).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            PlaceStructure(Grid.get(), 40, 0, 0, 20 - c, 20 - r, 2, c, r);
    At(2, 20, 20).State = 4;
    EXPECT_EQ(At(2, 18, 18).OwnerDx, 2);
    RemoveStructure(Grid.get(), 18, 19, 2, 1);
    EXPECT_EQ(CountOccupiedCells(), 0);

    // A free-standing yard cell goes alone.
    PlaceStructure(Grid.get(), 40, 5, 0, 30, 30, 2, 0, 0);
    PlaceStructure(Grid.get(), 40, 0, 0, 31, 30, 2, 0, 0);
    RemoveStructure(Grid.get(), 30, 30, 2, 1);
    EXPECT_EQ(At(2, 31, 30).Kind, 40);

    // A yard cell pointing at a factory without a yard layout (index 3 is
    // itself a yard cell) goes alone too; one pointing at a medium factory
    // takes the factory with its yard.
    Place(36, 1, 0, 60, 60, 2); // 3 x 2 factory
    FactoryBlockLayout yard;
    ASSERT_EQ(GetFactoryYardLayout(1, 0, yard), 1);
    for (int r = 0; r < yard.Depth; ++r)
        for (int c = 0; c < yard.Width; ++c)
            PlaceStructure(Grid.get(), 36, 3, 0, 60 + yard.Dx + c, 60 + yard.Dy + r, 2, yard.Dx + c, yard.Dy + r);
    RemoveStructure(Grid.get(), 60 + yard.Dx, 60 + yard.Dy, 2, 1);
    for (int y = 55; y <= 65; ++y)
        for (int x = 55; x <= 65; ++x)
            EXPECT_TRUE(IsEmptyStructCell(At(2, x, y))) << x << "," << y;
}

TEST_F(StructPlacementTest, RemovingAnAirportOrAPortRecomputesTheAreaStatistics)
{
    Place(34, 4, 0, 40, 40, 2); // airport greenery: category 34
    Place(kKindHouse, 0, 0, 50, 40, 2);
    RemoveStructure(Grid.get(), 50, 40, 2, 1);
    EXPECT_EQ(g_PlacementAreaStatsCalls, 0);
    RemoveStructure(Grid.get(), 40, 40, 2, 1);
    EXPECT_EQ(g_PlacementAreaStatsCalls, 1);
}

TEST_F(StructPlacementTest, RemoveAllStructuresLeavesAnEmptyGrid)
{
    Place(kPlacementHotel, 0, 0, 100, 100, 2);
    Place(kKindTrack, 37, 0, 60, 60, 2);
    Place(kKindRoad, 0, 1, 60, 60, 2);
    Place(kKindRoad, 0, 0, 59, 60, 2);
    Place(kKindTrack, 1, 1, 70, 70, 3);
    Place(kKindTrack, 34, 0, 20, 20, 4);
    Place(kKindTrack, 36, 0, 20, 20, 4);
    PlaceStationCells(2, 0, 5, 0, 90, 30, 2);
    ASSERT_GT(CountOccupiedCells(), 0);

    RemoveAllStructures();
    EXPECT_EQ(CountOccupiedCells(), 0);
    for (int y = 0; y < kStructMapSide; ++y) {
        for (int x = 0; x < kStructMapSide; ++x) {
            ASSERT_EQ(Grid->Range(x, y).Lowest, kEmptyColumnLevel);
            ASSERT_EQ(Grid->CrossingLayer[StructColumnOffset(x, y)], 0);
        }
    }
    EXPECT_EQ(Grid->Busy, 0);
}

TEST_F(StructPlacementTest, PlacementsOfACityBlock)
{
    // A street of houses beside a road, then the whole block replaced by an
    // office tower: the tower clears what it covers and nothing else.
    for (int x = 10; x < 30; ++x) {
        Place(kKindRoad, 0, 1, x, 10, 2);
        Place(kKindHouse, x % 6, 0, x, 11, 2);
    }
    EXPECT_EQ(At(2, 15, 10).Index, 0);
    EXPECT_EQ(At(2, 15, 10).Direction, 1);
    EXPECT_EQ(Check(19, 0, 0, 16, 12, 2), kPlacementFitsAfterClearing);
    EXPECT_EQ(g_AffectedCells.MainCount, 6); // three houses and three bare cells
    Place(19, 0, 0, 16, 12, 2);
    EXPECT_EQ(At(2, 16, 12).Kind, 19);
    for (int x = 14; x <= 16; ++x)
        EXPECT_NE(At(2, x, 11).Kind, kKindHouse) << x;
    EXPECT_EQ(At(2, 13, 11).Kind, kKindHouse);
    EXPECT_EQ(At(2, 17, 11).Kind, kKindHouse);
    EXPECT_EQ(At(2, 15, 10).Kind, kKindRoad);
}

} // namespace
