#include "world/StationTable.h"

#include "StructureWorldFixture.h"
#include "trains/TrainOperation.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> g_StationTimetableCalls;

void StationRecordTimetable(int station)
{
    g_StationTimetableCalls.push_back(station);
}

constexpr int kStationTestPillar = 19;

class StationBuildTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        g_StationTimetableCalls.clear();
        g_GameHooks.InitStationTimetable = StationRecordTimetable;
        RecordDevelopHooks();
        m_Trains = g_pTrainOperation;
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Trains;
        StructureWorldTest::TearDown();
    }

    int Build(int kind, int tracks, int length, int dir, int x, int y, int level)
    {
        return Stations->BuildStation(0, kind, tracks, length, dir, x, y, level);
    }
    int CheckSite(int corner, int kind, int tracks, int length, int dir, int x, int y, int level)
    {
        return Stations->CheckStationPlacement(corner, kind, tracks, length, dir, x, y, level);
    }
    // A single-cell station part (pillar) or the 1 x 2 understructure.
    void PlacePart(int index, int x, int y, int level) { PlaceStructure(Grid.get(), 5, index, 0, x, y, level); }
    bool IsPart(int index, int x, int y, int level)
    {
        return GetCellKind(level, x, Grid.get(), y) == 5 && GetCellIndex(level, x, Grid.get(), y) == index;
    }

private:
    CTrainOperation* m_Trains = nullptr;
};

TEST_F(StationBuildTest, ANewStationTakesTheFirstFreeRecordAndWritesItsCells)
{
    Stations->Records[0].Flags = kStationInUse; // taken
    ASSERT_EQ(Build(kStationGround, 2, 5, 0, 100, 100, 2), 1);
    const StationRecord& record = Stations->Records[1];
    EXPECT_TRUE(record.InUse());
    EXPECT_EQ(record.Kind, kStationGround);
    EXPECT_EQ(record.TrackCount, 2);
    EXPECT_EQ(record.OwnerX, 100);
    EXPECT_EQ(record.OwnerY, 100);
    EXPECT_EQ(record.OwnerLevel, 2);
    EXPECT_EQ(record.OwnIndex, 1);
    EXPECT_EQ(record.PlatformLength, 5);
    EXPECT_EQ(std::u16string(record.Name), u"Station-002");

    const StructCell& owner = At(2, 100, 100);
    EXPECT_EQ(owner.Kind, 5);
    EXPECT_EQ(owner.Index, 1); // track count - 1
    EXPECT_EQ(owner.Direction, 0);
    for (int y = 98; y <= 100; ++y) {
        for (int x = 96; x <= 100; ++x) {
            if (x == 100 && y == 100)
                continue;
            EXPECT_EQ(At(2, x, y).Kind, kKindContinuation) << x << "," << y;
            EXPECT_EQ(At(2, x, y).OwnerDx, 100 - x);
            EXPECT_EQ(At(2, x, y).OwnerDy, 100 - y);
        }
    }
    EXPECT_EQ(At(2, 95, 100).Kind, 0);
    EXPECT_EQ(At(2, 100, 97).Kind, 0);

    // Station lights: 18:00 and 05:00 with up to an hour and two hours
    // later, fades of 60 to 89 minutes.
    const LightScheduleCell& light = GetLightScheduleCell(100, 100);
    EXPECT_GE(light.onMinute, 1080);
    EXPECT_LT(light.onMinute, 1140);
    EXPECT_GE(light.offMinute, 300);
    EXPECT_LT(light.offMinute, 420);
    EXPECT_GE(light.onFade, 60);
    EXPECT_LT(light.onFade, 90);
    EXPECT_GE(light.offFade, 60);
    EXPECT_LT(light.offFade, 90);

    EXPECT_EQ(g_StationTimetableCalls, std::vector<int>{1});
    ASSERT_EQ(PlacedCalls().size(), 1u);
    EXPECT_EQ(PlacedCalls()[0], (DevelopHookCall{100, 100, 2, 1}));
}

TEST_F(StationBuildTest, PlatformLengthsAreFiveOrSeven)
{
    struct Case {
        int asked, built;
    };
    const Case cases[] = {{3, 5}, {5, 5}, {6, 7}, {7, 7}, {9, 7}};
    int y = 20;
    for (const Case& c : cases) {
        ASSERT_EQ(Build(kStationGround, 1, c.asked, 0, 100, y, 2), 1);
        const StationRecord* record = Stations->FindStationAt(100, y, 2);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->PlatformLength, c.built) << c.asked;
        EXPECT_EQ(At(2, 100 - c.built + 1, y).Kind, kKindContinuation) << c.asked;
        EXPECT_EQ(At(2, 100 - c.built, y).Kind, 0) << c.asked;
        y += 4;
    }
    // Along y for an odd direction.
    ASSERT_EQ(Build(kStationGround, 1, 7, 1, 150, 150, 2), 1);
    EXPECT_EQ(At(2, 149, 144).Kind, kKindContinuation);
    EXPECT_EQ(At(2, 150, 143).Kind, 0);
}

TEST_F(StationBuildTest, TheHundredAndFirstStationFails)
{
    for (StationRecord& record : Stations->Records)
        record.Flags = kStationInUse;
    EXPECT_EQ(Stations->GetFreeStationCount(), 0);
    EXPECT_EQ(Build(kStationGround, 1, 5, 0, 100, 100, 2), 0);
    EXPECT_EQ(CountOccupiedCells(), 0);
    EXPECT_TRUE(g_StationTimetableCalls.empty());
    EXPECT_TRUE(PlacedCalls().empty());
}

TEST_F(StationBuildTest, RemovalOfTheCellsAndOfTheRecord)
{
    ASSERT_EQ(Build(kStationGround, 1, 7, 0, 100, 100, 2), 1);
    Stations->TrainLinkStation[4] = 0;
    Stations->TrainLinkWord[4] = 77;
    Stations->TrainLinkStamps[2][4] = 1234;
    Stations->TrainLinkStation[5] = 9;
    Stations->TrainLinkWord[5] = 88;

    // Without the record flag the cells go, the record stays.
    RemoveStructure(Grid.get(), 95, 99, 2, 0);
    EXPECT_EQ(CountOccupiedCells(), 0);
    EXPECT_TRUE(Stations->Records[0].InUse());
    EXPECT_TRUE(RemovedCalls().empty());

    EXPECT_EQ(Stations->RemoveStation(100, 101, 2), 0);
    EXPECT_EQ(Stations->RemoveStation(100, 100, 2), 1);
    EXPECT_FALSE(Stations->Records[0].InUse());
    EXPECT_EQ(Stations->Records[0].OwnerX, -1);
    EXPECT_EQ(std::u16string(Stations->Records[0].Name), u"Station");
    EXPECT_EQ(Stations->TrainLinkWord[4], 0);
    EXPECT_EQ(Stations->TrainLinkStamps[2][4], 0);
    EXPECT_EQ(Stations->TrainLinkStation[5], 9);
    EXPECT_EQ(Stations->TrainLinkWord[5], 88);
    ASSERT_EQ(RemovedCalls().size(), 1u);
    EXPECT_EQ(RemovedCalls()[0], (DevelopHookCall{100, 100, 2, -1}));

    // With the flag the removal of any cell frees the record as well; the
    // seven-cell platform goes whole.
    ASSERT_EQ(Build(kStationGround, 1, 7, 0, 100, 100, 2), 1);
    RemoveStructure(Grid.get(), 94, 100, 2, 1);
    EXPECT_EQ(CountOccupiedCells(), 0);
    EXPECT_EQ(Stations->GetFreeStationCount(), kStationCount);
}

TEST_F(StationBuildTest, SiteTestOfANewStation)
{
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 5, 0, 100, 100, 2), 0);
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 5, 0, 3, 100, 2), kStationBlocked);
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 5, 0, 100, 100, 16), kStationBlocked);

    // Track rows may lie over straights of the layout's orientation; other
    // track there, or any under the platform row, is flagged.
    PlaceStructure(Grid.get(), 6, 32, 0, 98, 99, 2);
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 0, 100, 100, 2), 0);
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 2, 100, 100, 2), kStationPlatformOverTrack);
    PlaceStructure(Grid.get(), 6, 37, 0, 97, 99, 2);
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 0, 100, 100, 2), kStationTrackMismatch);

    // The corner names which footprint corner the position is.
    PlaceStructure(Grid.get(), 6, 8, 0, 60, 60, 2);
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 0, 64, 61, 2), kStationTrackMismatch);
    EXPECT_EQ(CheckSite(2, kStationGround, 1, 5, 0, 60, 60, 2), kStationTrackMismatch);
    EXPECT_EQ(CheckSite(1, kStationGround, 1, 5, 0, 60, 61, 2), kStationTrackMismatch);
    EXPECT_EQ(CheckSite(3, kStationGround, 1, 5, 0, 64, 60, 2), kStationTrackMismatch);
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 0, 59, 61, 2), 0);

    // A slope that reaches the level blocks; above it the site is free.
    SetCorners(120, 120, 8, 12, 12, 8);
    EXPECT_EQ(CheckSite(0, kStationElevated, 1, 5, 0, 122, 121, 3), kStationBlocked);
    EXPECT_EQ(CheckSite(0, kStationElevated, 1, 5, 0, 122, 121, 4), 0);

    // A park under an elevated station blocks at any height.
    PlaceStructure(Grid.get(), 37, 0, 0, 140, 140, 2);
    EXPECT_EQ(CheckSite(0, kStationElevated, 1, 5, 0, 142, 141, 8), kStationBlocked);
}

TEST_F(StationBuildTest, ExtensionOfAStation)
{
    ASSERT_EQ(Build(kStationGround, 1, 5, 0, 100, 100, 2), 1);

    // Four platform cells in common are too few.
    EXPECT_EQ(CheckSite(0, kStationGround, 1, 5, 0, 101, 100, 2), kStationForeign);
    // Another kind or direction is a foreign station.
    EXPECT_EQ(CheckSite(0, kStationElevated, 2, 5, 0, 100, 100, 2), kStationForeign);
    // Five in common: one more track, the same platform.
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 5, 0, 100, 100, 2), kStationExtension);
    EXPECT_EQ(Stations->Extension.Index, 0);
    EXPECT_EQ(Stations->Extension.X, 100);
    EXPECT_EQ(Stations->Extension.Level, 2);

    ASSERT_EQ(Stations->BuildStation(1, kStationGround, 2, 5, 0, 100, 100, 2), 1);
    EXPECT_EQ(Stations->GetFreeStationCount(), kStationCount - 1);
    EXPECT_EQ(Stations->Records[0].TrackCount, 2);
    EXPECT_EQ(std::u16string(Stations->Records[0].Name), u"Station-001");
    EXPECT_EQ(At(2, 100, 100).Index, 1);
    EXPECT_EQ(At(2, 96, 98).Kind, kKindContinuation);

    // A longer platform over the same one: the owner moves.
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 7, 0, 102, 100, 2), kStationExtension);
    ASSERT_EQ(Stations->BuildStation(1, kStationGround, 2, 7, 0, 102, 100, 2), 1);
    EXPECT_EQ(Stations->Records[0].OwnerX, 102);
    EXPECT_EQ(Stations->Records[0].PlatformLength, 7);
    EXPECT_EQ(At(2, 100, 100).Kind, kKindContinuation);
    EXPECT_EQ(At(2, 96, 98).Kind, kKindContinuation);
    EXPECT_EQ(Stations->GetFreeStationCount(), kStationCount - 1);

    // A rebuild with no recorded station builds nothing.
    Stations->Extension = {};
    EXPECT_EQ(Stations->BuildStation(1, kStationGround, 2, 5, 0, 50, 50, 2), 0);
    EXPECT_EQ(At(2, 50, 50).Kind, 0);
}

TEST_F(StationBuildTest, ATrainInTheStationStopsTheExtension)
{
    ASSERT_EQ(Build(kStationGround, 1, 5, 0, 100, 100, 2), 1);
    auto trains = std::make_unique<CTrainOperation>();
    trains->slotType[0] = 1;
    trains->placed[0] = 1;
    trains->formation[0] = 1;
    TrainCar& car = trains->Car(0, 0);
    const float inCell[3] = {98 * 32 + 16.0f, 100 * 32 + 16.0f, 2 * 32 + 4.0f};
    for (int i = 0; i < 3; ++i)
        car.endA[i] = car.endB[i] = inCell[i];
    g_pTrainOperation = trains.get();
    EXPECT_EQ(CheckSite(0, kStationGround, 2, 5, 0, 100, 100, 2), kStationTrainPresent);
}

TEST_F(StationBuildTest, ElevatedStationSupportsGoWithTheStation)
{
    ASSERT_EQ(Build(kStationElevated, 2, 5, 0, 100, 100, 5), 1);
    // Pillars under the corners of the two track rows, levels 2 to 4; one
    // column with a house in the way at level 3.
    const int columns[4][2] = {{96, 99}, {100, 99}, {96, 98}, {100, 98}};
    for (const auto& c : columns)
        for (int lv = 2; lv <= 4; ++lv)
            PlacePart(kStationTestPillar, c[0], c[1], lv);
    PlaceStructure(Grid.get(), 11, 0, 0, 100, 98, 3);
    // The understructure column at (98, 100): 17 at the bottom, 18 above.
    PlacePart(17, 98, 100, 2);
    PlacePart(18, 98, 100, 3);
    PlacePart(18, 98, 100, 4);
    // A pillar outside the columns stays.
    PlacePart(kStationTestPillar, 97, 99, 4);

    Stations->RemoveElevatedStationSupports(97, 99, 5); // any cell of the station
    for (int lv = 2; lv <= 4; ++lv) {
        EXPECT_FALSE(IsPart(kStationTestPillar, 96, 99, lv)) << lv;
        EXPECT_FALSE(IsPart(kStationTestPillar, 100, 99, lv)) << lv;
        EXPECT_FALSE(IsPart(kStationTestPillar, 96, 98, lv)) << lv;
        EXPECT_EQ(At(lv, 98, 100).Kind, 0) << lv;
        EXPECT_EQ(At(lv, 98, 99).Kind, 0) << lv;
    }
    EXPECT_FALSE(IsPart(kStationTestPillar, 100, 98, 4));
    EXPECT_EQ(At(3, 100, 98).Kind, 11);
    EXPECT_TRUE(IsPart(kStationTestPillar, 100, 98, 2));
    EXPECT_TRUE(IsPart(kStationTestPillar, 97, 99, 4));
    EXPECT_EQ(At(5, 100, 100).Kind, 5);

    // A ground station has no supports to remove.
    ASSERT_EQ(Build(kStationGround, 1, 5, 0, 100, 60, 3), 1);
    PlacePart(kStationTestPillar, 100, 59, 2);
    Stations->RemoveElevatedStationSupports(100, 60, 3);
    EXPECT_TRUE(IsPart(kStationTestPillar, 100, 59, 2));
}

TEST_F(StationBuildTest, SupportsUnderANewStation)
{
    // No platform piece in the rectangle: level 0 takes every pillar and
    // the understructure at level 0, any higher level nothing.
    for (int lv = 0; lv <= 11; lv += 3)
        PlacePart(kStationTestPillar, 50, 50, lv);
    PlacePart(17, 48, 50, 0);
    PlacePart(18, 47, 50, 3);
    Stations->RemoveStationSupports(50, 50, 0, 5, 1, 1);
    EXPECT_TRUE(IsPart(kStationTestPillar, 50, 50, 0));
    Stations->RemoveStationSupports(50, 50, 0, 5, 1, 0);
    for (int lv = 0; lv <= 11; lv += 3)
        EXPECT_FALSE(IsPart(kStationTestPillar, 50, 50, lv)) << lv;
    EXPECT_FALSE(IsPart(17, 48, 50, 0));
    EXPECT_TRUE(IsPart(18, 47, 50, 3));

    // Platform pieces at levels 4 and 8: a level between them takes the
    // supports of that level only, a level above them nothing, a level below
    // them every pillar.
    PlaceStructure(Grid.get(), 5, 0, 0, 80, 80, 4);
    PlaceStructure(Grid.get(), 5, 0, 0, 80, 80, 8);
    PlacePart(kStationTestPillar, 78, 79, 6);
    PlacePart(kStationTestPillar, 77, 79, 7);
    PlacePart(kStationTestPillar, 76, 79, 10);
    Stations->RemoveStationSupports(80, 80, 0, 5, 1, 9);
    EXPECT_TRUE(IsPart(kStationTestPillar, 78, 79, 6));
    Stations->RemoveStationSupports(80, 80, 0, 5, 1, 6);
    EXPECT_FALSE(IsPart(kStationTestPillar, 78, 79, 6));
    EXPECT_TRUE(IsPart(kStationTestPillar, 77, 79, 7));
    EXPECT_TRUE(IsPart(kStationTestPillar, 76, 79, 10));
    Stations->RemoveStationSupports(80, 80, 0, 5, 1, 3);
    EXPECT_FALSE(IsPart(kStationTestPillar, 77, 79, 7));
    EXPECT_FALSE(IsPart(kStationTestPillar, 76, 79, 10));
    EXPECT_EQ(At(4, 80, 80).Kind, 5);

    // Near the map's edge the rectangle is cut at the edge.
    PlacePart(kStationTestPillar, 0, 0, 1);
    Stations->RemoveStationSupports(2, 1, 0, 5, 3, 0);
    EXPECT_FALSE(IsPart(kStationTestPillar, 0, 0, 1));
}

TEST_F(StationBuildTest, PierColumns)
{
    PlaceStructure(Grid.get(), 6, 120, 0, 30, 30, 2);
    PlaceStructure(Grid.get(), 6, 63, 0, 30, 30, 3);
    PlaceStructure(Grid.get(), 6, 63, 0, 30, 30, 4);
    PlaceStructure(Grid.get(), 6, 32, 0, 30, 30, 5);
    PlaceStructure(Grid.get(), 6, 3, 0, 30, 30, 11);
    PlaceStructure(Grid.get(), 6, 3, 0, 30, 30, 12);
    Stations->RemoveTrackPierColumn(30, 30);
    for (int lv : {2, 3, 4, 11})
        EXPECT_EQ(At(lv, 30, 30).Kind, 0) << lv;
    EXPECT_EQ(At(5, 30, 30).Index, 32);
    EXPECT_EQ(At(12, 30, 30).Index, 3); // above level 11

    // Cells off the map are skipped.
    PlaceStructure(Grid.get(), 6, 120, 0, 0, 0, 2);
    for (const auto& c : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{256, 0}, std::pair{0, 256},
                          std::pair{-1, -1}})
        Stations->RemoveTrackPierColumn(c.first, c.second);
    EXPECT_EQ(At(2, 0, 0).Index, 120);
}

TEST_F(StationBuildTest, AStationAtTheTopLevel)
{
    EXPECT_EQ(CheckSite(0, kStationElevated, 1, 5, 0, 100, 100, 15), 0);
    ASSERT_EQ(Build(kStationElevated, 1, 5, 0, 100, 100, 15), 1);
    EXPECT_EQ(At(15, 100, 100).Kind, 5);
    EXPECT_EQ(Grid->Range(96, 99).Highest, 15);
    Stations->RemoveElevatedStationSupports(100, 100, 15);
    RemoveStructure(Grid.get(), 100, 100, 15, 1);
    EXPECT_EQ(CountOccupiedCells(), 0);
}

} // namespace
