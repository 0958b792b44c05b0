// The trains of the generated benchmark map after it loads: sections 12 and
// 13 read through the program's handlers, the trains where the engine's
// placement lays them, and the steps after a load (trails, the grid's
// occupancy marks, the station stamps).
#include "tools/datagen/GenTrains.h"
#include "tests/support/GeneratedTrainMap.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "tests/support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The generated map's world with the train catalogue (from the run
// folder's train data) and the train table, as the world load makes them.
class TrainPostLoadTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        World = std::make_unique<GeneratedTrainMap>();
        ASSERT_TRUE(World->Load());
    }
    void TearDown() override
    {
        World.reset();
    }

    // The occupancy bytes of every station and track cell.
    static std::vector<uint8_t> TrackMarks()
    {
        std::vector<uint8_t> marks;
        for (int level = 0; level < kStructLevels; ++level)
            for (int y = 0; y < kStructMapSide; ++y)
                for (int x = 0; x < kStructMapSide; ++x) {
                    const StructCell& cell = g_pStructMap->Cell(level, x, y);
                    if (cell.Kind == kKindStation || cell.Kind == kKindTrack)
                        marks.push_back(cell.State);
                }
        return marks;
    }

    std::unique_ptr<GeneratedTrainMap> World;
};

// Whether a car of train i stands on cell (x, y, level).
bool TrainCoversCell(const CTrainOperation& t, int i, int x, int y, int level)
{
    for (int k = 0; k < t.CarCount(i); ++k) {
        const TrainCar& car = t.Car(i, k);
        if (car.cellX == x && car.cellY == y && car.level == level)
            return true;
    }
    return false;
}

TEST_F(TrainPostLoadTest, MapCarriesTheTrainsWhereTheyAreLaid)
{
    const CTrainOperation& t = *g_pTrainOperation;
    ASSERT_NE(g_pStationTable, nullptr);
    int used = 0;
    for (int i = 0; i < kTrainCount; ++i)
        used += t.IsTrainSlotUsed(i) ? 1 : 0;
    EXPECT_EQ(used, static_cast<int>(std::size(kGenBenchmarkMapTrains)));
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
        SCOPED_TRACE(p.Train);
        ASSERT_TRUE(t.IsTrainSlotUsed(p.Train));
        EXPECT_EQ(t.placed[p.Train], 1);
        EXPECT_EQ(t.GetTrainTypeId(p.Train), p.Type);
        EXPECT_EQ(t.CarCount(p.Train), p.Cars);
        // On a platform the placement centres the train on it; elsewhere
        // the train starts at the cell.
        const int station = g_pStationTable->FindStationIndexAt(p.X, p.Y, p.Level);
        int platform = 0;
        if (station >= 0)
            EXPECT_EQ(FindTrainStation(t, p.Train, &platform), station);
        else
            EXPECT_TRUE(TrainCoversCell(t, p.Train, p.X, p.Y, p.Level));
        // The profiles were rebuilt from the type while section 13 loaded.
        EXPECT_GE(t.speedRank[p.Train], 1);
        EXPECT_LE(t.speedRank[p.Train], 20);
        EXPECT_EQ(t.cruiseStepMs[p.Train], t.speedRank[p.Train] * 60'000 / 32);
        EXPECT_EQ(t.accelProfile[p.Train][0], 4 * t.cruiseStepMs[p.Train]);
        EXPECT_EQ(t.brakeProfile[p.Train][kTrainBrakeSteps - 1], t.cruiseStepMs[p.Train]);
    }
    // The benchmark's trains stand at the loop's stations, train 1 turned
    // round (its lead car the last one); train 2 is on the line.
    int platform = 0;
    EXPECT_GE(FindTrainStation(t, 0, &platform), 0);
    EXPECT_GE(FindTrainStation(t, 1, &platform), 0);
    EXPECT_LT(FindTrainStation(t, 2, &platform), 0);
    EXPECT_EQ(t.leadCar[0], 0);
    EXPECT_EQ(t.leadCar[1], 3);

    // Laid again where they were laid, they come out as loaded.
    std::vector<uint8_t> loaded(kTrainTableSectionSize);
    SaveTrainTable(t, loaded.data());
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains)
        RemoveTrainFromTrack(p.Train);
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
        ASSERT_EQ(PlaceTrainOnTrack(p.Train, p.X, p.Y, p.Level), kTrainPlacementFits);
        if (p.Reverse)
            ReverseTrain(p.Train, 0);
    }
    std::vector<uint8_t> again(kTrainTableSectionSize);
    SaveTrainTable(t, again.data());
    EXPECT_EQ(again, loaded);
}

TEST_F(TrainPostLoadTest, OccupancyRebuildClearsStaleMarksAndMarksEveryCar)
{
    // The grid as saved holds the marks the placement left.
    const std::vector<uint8_t> placed = TrackMarks();
    const CTrainOperation& t = *g_pTrainOperation;
    const TrainCar& car = t.Car(3, 0);
    EXPECT_EQ(g_pStructMap->Cell(car.level, car.cellX, car.cellY).State, 4);

    // Stale marks on every track and station cell; another kind's state
    // byte (a meaning of its own) is left alone.
    int otherX = -1, otherY = -1;
    for (int y = 0; y < kStructMapSide && otherX < 0; ++y)
        for (int x = 0; x < kStructMapSide && otherX < 0; ++x)
            if (g_pStructMap->Cell(2, x, y).Kind == kKindRoad)
                otherX = x, otherY = y;
    ASSERT_GE(otherX, 0);
    g_pStructMap->Cell(2, otherX, otherY).State = 0x5A;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                StructCell& cell = g_pStructMap->Cell(level, x, y);
                if (cell.Kind == kKindStation || cell.Kind == kKindTrack)
                    cell.State = 0x3F;
            }
    RebuildTrackOccupancy();
    EXPECT_EQ(TrackMarks(), placed);
    EXPECT_EQ(g_pStructMap->Cell(2, otherX, otherY).State, 0x5A);
}

TEST_F(TrainPostLoadTest, TrailsAreRebuiltAsThePlacementBuildsThem)
{
    std::memset(g_TrainTrail, 0, sizeof(g_TrainTrail));
    RebuildTrainPathsAfterLoad();
    std::vector<TrainTrailEntry> rebuilt(std::begin(g_TrainTrail[0]), std::end(g_TrainTrail[0]));
    // A free slot gets no trail.
    for (const TrainTrailEntry& e : g_TrainTrail[10])
        ASSERT_EQ(e.x, 0.0f);

    RemoveTrainFromTrack(0);
    std::memset(g_TrainTrail, 0, sizeof(g_TrainTrail));
    ASSERT_EQ(PlaceTrainOnTrack(0, kGenBenchmarkMapTrains[0].X, kGenBenchmarkMapTrains[0].Y,
                                kGenBenchmarkMapTrains[0].Level),
              kTrainPlacementFits);
    const std::vector<TrainTrailEntry> laid(std::begin(g_TrainTrail[0]), std::end(g_TrainTrail[0]));
    EXPECT_EQ(std::memcmp(rebuilt.data(), laid.data(), laid.size() * sizeof(TrainTrailEntry)), 0);
}

TEST_F(TrainPostLoadTest, DwellingTrainsAreStampedAtTheirStations)
{
    CTrainOperation& t = *g_pTrainOperation;
    // Train 0 dwells at the southern loop station, train 2 is stopped on
    // the line in the same state words but on no station.
    for (int i : {0, 2}) {
        t.state[i] = kTrainDwelling;
        t.SetRunMode(i, kRunDwelling);
        t.stopRecords[i].arrivalTimeMs = 1'000 + i;
    }
    g_pStationTable->TrainLinkStation[2] = -7;
    StampTrainsAfterLoad();
    int platform = 0;
    const int station = FindTrainStation(t, 0, &platform);
    ASSERT_GE(station, 0);
    EXPECT_GE(platform, 1);
    EXPECT_EQ(g_pStationTable->TrainLinkStation[0], station);
    EXPECT_EQ(g_pStationTable->TrainLinkWord[0], platform);
    EXPECT_EQ(g_pStationTable->TrainLinkStamps[0][0], 1'000);
    EXPECT_EQ(g_pStationTable->TrainLinkStation[2], -7);

    const GameClockState clock = g_GameClock;
    g_GameClock.Time = 99'000'000;
    StampTrainsAtStations();
    EXPECT_EQ(t.stopRecords[0].arrivalTimeMs, 99'000'000);
    EXPECT_EQ(t.stopRecords[2].arrivalTimeMs, 1'002);
    EXPECT_EQ(t.stopRecords[1].arrivalTimeMs, 0);
    g_GameClock = clock;
}

TEST_F(TrainPostLoadTest, OneTrainIsStampedOnlyAtTheShownStation)
{
    CTrainOperation& t = *g_pTrainOperation;
    for (int i : {0, 2}) {
        t.state[i] = kTrainDwelling;
        t.SetRunMode(i, kRunDwelling);
    }
    int platform = 0;
    const int station = FindTrainStation(t, 0, &platform);
    ASSERT_GE(station, 0);
    ASSERT_LT(FindTrainStation(t, 2, &platform), 0);
    int other = 0;
    while (other == station || !g_pStationTable->Records[other].InUse())
        ASSERT_LT(++other, kStationCount);

    StationRecord* const shownBefore = g_pSelectedStation;
    const GameClockState clock = g_GameClock;
    g_GameClock.Time = 77'000'000;
    struct Case {
        const char* What;
        int Train;
        StationRecord* Shown;
        bool Dwelling;
        int64_t Arrival;
    };
    const Case cases[] = {
        {"at the shown station", 0, &g_pStationTable->Records[station], true, 77'000'000},
        {"another station shown", 0, &g_pStationTable->Records[other], true, 5},
        {"no station shown", 0, nullptr, true, 5},
        {"a free record shown", 0, &g_pStationTable->Records[kStationCount - 1], true, 5},
        {"not dwelling", 0, &g_pStationTable->Records[station], false, 5},
        {"on no station", 2, &g_pStationTable->Records[station], true, 5},
    };
    ASSERT_FALSE(g_pStationTable->Records[kStationCount - 1].InUse());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        t.state[c.Train] = c.Dwelling ? kTrainDwelling : kTrainIdle;
        for (int i = 0; i < kTrainCount; ++i)
            t.stopRecords[i].arrivalTimeMs = 5;
        g_pSelectedStation = c.Shown;
        StampTrainAtStation(c.Train);
        for (int i = 0; i < kTrainCount; ++i)
            EXPECT_EQ(t.stopRecords[i].arrivalTimeMs, i == c.Train ? c.Arrival : 5) << "train " << i;
        t.state[c.Train] = kTrainDwelling;
    }
    // Indexes past the table change nothing.
    g_pSelectedStation = &g_pStationTable->Records[station];
    StampTrainAtStation(-1);
    StampTrainAtStation(kTrainCount);
    EXPECT_EQ(t.stopRecords[0].arrivalTimeMs, 5);
    g_pSelectedStation = shownBefore;
    g_GameClock = clock;
}

// The steps do nothing without a table.
TEST(TrainPostLoadWithoutATableTest, EveryStepDoesNothing)
{
    CTrainOperation* previous = g_pTrainOperation;
    g_pTrainOperation = nullptr;
    RebuildTrainPathsAfterLoad();
    RebuildTrackOccupancy();
    StampTrainsAfterLoad();
    StampTrainsAtStations();
    StampTrainAtStation(0);
    RestoreTrainModelsAfterLoad();
    g_pTrainOperation = previous;
}

} // namespace
