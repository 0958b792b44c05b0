/*
 * Checks the table of station records: finding a station from a cell, the geometry of platform and
 * tracks, trains standing in a station, the search by distance, and saving and loading the records
 * as a section. Most tests place stations through World, which fills both the grid cells and a
 * record, and then ask the table about single cells. A lookup needs the two to agree, so a cell
 * whose record is free finds nothing. The train links are separate arrays indexed by train, and
 * they are cleared by station or by a successful load.
 */
#include "world/StationTable.h"

#include "trains/TrainOperation.h"
#include "world/StructureFixture.h"
#include "world/StructureSections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Google Test builds a new fixture object for each test, so every test starts with its own World
// and no stations from the one before.
class StationTableTest : public ::testing::Test {
protected:
    StructureWorld World;
    CStationTable& Table() { return *World.Stations; }
};

bool StationNameIs(const StationRecord& record, const std::u16string& name)
{
    // The conversion stops at the first zero character, so whatever the name array holds behind
    // the terminator does not affect the result.
    return std::u16string(record.Name) == name;
}

TEST_F(StationTableTest, NewTableHasOnlyFreeRecords)
{
    EXPECT_EQ(Table().GetFreeStationCount(), 100);
    for (const StationRecord& r : Table().Records) {
        EXPECT_EQ(r.Flags, 0u);
        EXPECT_EQ(r.OwnerX, -1);
        EXPECT_EQ(r.OwnerY, -1);
        EXPECT_EQ(r.OwnerLevel, -1);
        EXPECT_EQ(r.OwnIndex, -1);
        EXPECT_TRUE(StationNameIs(r, u"Station"));
        EXPECT_EQ(r.PlatformLength, 0);
    }
    // A cleared link holds 0, unlike the owner and index fields of a free record, which hold -1.
    for (int t = 0; t < kStationLinkTrains; ++t) {
        EXPECT_EQ(Table().TrainLinkStation[t], 0);
        EXPECT_EQ(Table().TrainLinkStamps[4][t], 0);
    }
}

TEST_F(StationTableTest, ResetKeepsKindAndTrackCountAndClearsTheCounters)
{
    StationRecord& r = World.PlaceStation(3, kStationRailYard, 4, 7, 0, 40, 40, 2);
    r.BoardedToday = 5;
    r.ArrivedHistory[2] = 9;
    r.ArrivedTotal = 1000;
    // Reserved3 is filled as well so that the byte check below has something to find if the reset
    // stops short of it.
    r.Reserved3[175] = 1;
    EXPECT_EQ(Table().GetFreeStationCount(), 99);
    CStationTable::ResetStationRecord(r);
    EXPECT_EQ(r.Kind, kStationRailYard);
    EXPECT_EQ(r.TrackCount, 4);
    EXPECT_EQ(r.Flags, 0u);
    EXPECT_EQ(r.OwnIndex, -1);
    EXPECT_TRUE(StationNameIs(r, u"Station"));
    // The record is read as raw bytes from the first counter to its end, which covers reserved
    // fields and padding that a check by field name would miss.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (size_t i = kStationCounterOffset; i < sizeof r; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ(Table().GetFreeStationCount(), 100);
}

TEST_F(StationTableTest, StationsAreFoundByTheirOwnerCell)
{
    World.PlaceStation(0, kStationGround, 2, 5, 0, 80, 50, 2);
    World.PlaceStation(7, kStationElevated, 1, 7, 1, 20, 30, 5);
    World.PlaceOwner(2, 90, 90, 11, 0, 0);

    // FindStationAt matches only the exact owner position, level included, while
    // FindStationIndexAt below accepts any cell the station covers.
    EXPECT_EQ(Table().FindStationAt(80, 50, 2), &Table().Records[0]);
    EXPECT_EQ(Table().FindStationAt(20, 30, 5), &Table().Records[7]);
    EXPECT_EQ(Table().FindStationAt(79, 50, 2), nullptr); // not the owner cell
    EXPECT_EQ(Table().FindStationAt(80, 50, 3), nullptr);

    // The owner is the corner with the highest coordinates. Five cells along x from 80 reach 80 -
    // 5 + 1 = 76, and two track rows beside the platform row reach 50 - 2 = 48.
    EXPECT_EQ(Table().FindStationIndexAt(76, 48, 2), 0); // the far corner
    // Direction 1 runs along y: one track gives x 19 and 20, and seven cells from y 30 reach 30 -
    // 7 + 1 = 24, so y 23 is already outside.
    EXPECT_EQ(Table().FindStationIndexAt(19, 24, 5), 7);
    EXPECT_EQ(Table().FindStationIndexAt(19, 23, 5), -1); // beside it
    EXPECT_EQ(Table().FindStationIndexAt(90, 90, 2), -1); // no station
    EXPECT_EQ(Table().FindStationIndexAt(-1, 50, 2), -1);
    EXPECT_EQ(Table().FindStationIndexAt(80, 256, 2), -1);
    EXPECT_EQ(Table().FindStationIndexAt(80, 50, 16), -1);

    // A station cell whose record was freed has no index.
    CStationTable::ResetStationRecord(Table().Records[7]);
    EXPECT_EQ(Table().FindStationIndexAt(20, 30, 5), -1);

    EXPECT_EQ(Table().GetStationIndex(&Table().Records[0]), 0);
    // The pointer does lie in the table, but a record that is not in use has no index.
    EXPECT_EQ(Table().GetStationIndex(&Table().Records[7]), -1); // free
    StationRecord foreign{};
    EXPECT_EQ(Table().GetStationIndex(&foreign), -1);
    EXPECT_EQ(Table().GetStationIndex(nullptr), -1);
}

TEST_F(StationTableTest, TrackOffsetCountsRowsFromThePlatform)
{
    // Two tracks, platform length 5, each direction at its own place.
    struct Case {
        int direction;
        int x, y;     // a cell of the station
        int expected; // rows from the platform row
    };
    // For direction 0 the offset is 50 - y and for direction 1 it is 80 - x. Directions 2 and 3
    // count from the other side, the track count less that value: for direction 2 at y 49 this is
    // 2 - (50 - 49) = 1. The owner cell is therefore on the platform only for directions 0 and 1.
    const Case cases[] = {
        {0, 80, 50, 0}, {0, 77, 49, 1}, {0, 76, 48, 2}, // platform at the owner's row
        {2, 80, 50, 2}, {2, 78, 49, 1}, {2, 76, 48, 0}, // platform on the far row
        {1, 80, 50, 0}, {1, 79, 47, 1}, {1, 78, 46, 2}, // along y, platform at the owner's column
        {3, 80, 50, 2}, {3, 79, 48, 1}, {3, 78, 46, 0}, // platform on the far column
    };
    for (const Case& c : cases) {
        // All cases share record 0 and the owner cell (80, 50) but cover different cells, so the
        // grid is set up anew for each direction.
        AllocateStructMap(World.Grid.get());
        World.PlaceStation(0, kStationGround, 2, 5, c.direction, 80, 50, 2);
        int direction = -1;
        EXPECT_EQ(Table().GetStationTrackOffset(c.x, c.y, 2, &direction), c.expected)
            << "direction " << c.direction << " cell " << c.x << "," << c.y;
        EXPECT_EQ(direction, c.direction);
        EXPECT_EQ(Table().IsStationPlatformCell(c.x, c.y, 2), c.expected == 0 ? 1 : 0);
    }
    // The direction output is optional and may be null. The result -1 means no station, whereas 0
    // is a valid answer, the platform row.
    EXPECT_EQ(Table().GetStationTrackOffset(10, 10, 2, nullptr), -1);
    EXPECT_EQ(Table().IsStationPlatformCell(10, 10, 2), 0);
    World.PlaceOwner(2, 12, 10, kKindTrack, 32, 0);
    EXPECT_EQ(Table().GetStationTrackOffset(12, 10, 2, nullptr), -1);

    // An understructure part counts as the platform row.
    World.PlaceOwner(3, 30, 31, kKindStation, kStationUnderstructureHigh, 2, 1, 2);
    // The cell asked for is the second one of a 1 x 2 part whose owner is (30, 31).
    EXPECT_EQ(Table().GetStationTrackOffset(30, 30, 3, nullptr), 0);
}

TEST_F(StationTableTest, PlatformEndsAndExits)
{
    StationRecord& along = World.PlaceStation(0, kStationGround, 1, 7, 2, 100, 60, 2);
    // The index counts cells from the platform end that the given direction points to, starting at
    // 0. Toward +x that is 100 - 98 = 2, and toward -x it is 4, so the two always add up to the
    // length less one. Directions 0 and 2 lie across this platform and give -1.
    EXPECT_EQ(Table().GetPlatformCellIndex(along, 1, 98, 60), 2);
    EXPECT_EQ(Table().GetPlatformCellIndex(along, 3, 98, 60), 4); // 7 - 100 + 98 - 1
    EXPECT_EQ(Table().GetPlatformCellIndex(along, 0, 98, 60), -1);
    EXPECT_EQ(Table().GetPlatformCellIndex(along, 2, 98, 60), -1);
    int x = 5, y = 6;
    // The exit is the first cell beyond the platform, 100 + 1 = 101 one way and 100 - 7 = 93 the
    // other. Only the coordinate along the platform is written, so the caller must supply the
    // other one.
    Table().GetPlatformExitCell(along, 1, &x, &y);
    EXPECT_EQ(x, 101);
    EXPECT_EQ(y, 6); // left as the caller set it
    Table().GetPlatformExitCell(along, 3, &x, &y);
    EXPECT_EQ(x, 93);
    Table().GetPlatformExitCell(along, 0, &x, &y);
    // A direction across the platform is reported by -999 in the coordinate along it. There is no
    // return value checked here, so this number is the only sign.
    EXPECT_EQ(x, -999);
    EXPECT_EQ(y, 6);

    StationRecord& across = World.PlaceStation(1, kStationGround, 3, 5, 1, 40, 70, 2);
    // The same rules hold along y, where direction 0 points to the owner's end: 70 - 67 = 3. The
    // exits are 70 + 1 = 71 and 70 - 5 = 65.
    EXPECT_EQ(Table().GetPlatformCellIndex(across, 0, 40, 67), 3);
    EXPECT_EQ(Table().GetPlatformCellIndex(across, 2, 40, 67), 1); // 5 - 70 + 67 - 1
    EXPECT_EQ(Table().GetPlatformCellIndex(across, 1, 40, 67), -1);
    x = 5, y = 6;
    Table().GetPlatformExitCell(across, 0, &x, &y);
    EXPECT_EQ(y, 71);
    EXPECT_EQ(x, 5);
    Table().GetPlatformExitCell(across, 2, &x, &y);
    EXPECT_EQ(y, 65);
    Table().GetPlatformExitCell(across, 3, &x, &y);
    EXPECT_EQ(y, -999);
    EXPECT_EQ(x, 5);
}

TEST_F(StationTableTest, StationIsFreeOfTrainsUnlessACarEndStandsInIt)
{
    World.PlaceStation(0, kStationGround, 2, 5, 0, 80, 50, 2);
    World.PlaceOwner(2, 81, 50, kKindTrack, 32, 0);
    auto trains = std::make_unique<CTrainOperation>();
    // The global is swapped for a local object and put back at the end. The checks in between are
    // EXPECTs, which do not leave the test; a failing ASSERT would skip the restore and leave the
    // global pointing at a destroyed object.
    CTrainOperation* previous = g_pTrainOperation;
    g_pTrainOperation = trains.get();

    EXPECT_EQ(Table().IsStationFreeOfTrains(77, 49, 2), 1);
    // A cell without a station answers 0 just as an occupied station does, so 0 does not prove
    // that a train is there.
    EXPECT_EQ(Table().IsStationFreeOfTrains(81, 50, 2), 0); // no station there

    // Train 4, two cars; the rear end of its second car on cell (76, 48).
    trains->slotType[4] = 1;
    trains->placed[4] = 1;
    trains->formation[4] = 2;
    TrainCar& car = trains->Car(4, 1);
    // A cell is 32 units wide and positions are cut down, not rounded. End A lies in cell x 81,
    // beside the station. End B has x 2463.5, which divided by 32 is 76.98 and so cell 76, the
    // last one of the station. One end inside is enough.
    car.endA[0] = 81.0f * 32 + 5, car.endA[1] = 50.0f * 32 + 5, car.endA[2] = 2.0f * 32;
    car.endB[0] = 76.0f * 32 + 31.5f, car.endB[1] = 48.0f * 32 + 1, car.endB[2] = 2.0f * 32 + 3;
    EXPECT_EQ(Table().IsStationFreeOfTrains(80, 50, 2), 0);
    EXPECT_EQ(Table().IsStationFreeOfTrains(77, 49, 2), 0); // any cell of the station

    // From here each condition is broken alone and then restored: a train counts only if it is
    // placed and its slot is not free, and a car only if its number is below the formation length.
    trains->placed[4] = 0;
    EXPECT_EQ(Table().IsStationFreeOfTrains(80, 50, 2), 1);
    trains->placed[4] = 1;
    trains->slotType[4] = kTrainSlotFree;
    EXPECT_EQ(Table().IsStationFreeOfTrains(80, 50, 2), 1);
    trains->slotType[4] = 1;
    trains->formation[4] = 1; // the second car is not part of the train
    EXPECT_EQ(Table().IsStationFreeOfTrains(80, 50, 2), 1);
    // An end point off the map is no cell of the station.
    trains->formation[4] = 2;
    car.endB[0] = -40.0f;
    EXPECT_EQ(Table().IsStationFreeOfTrains(80, 50, 2), 1);

    g_pTrainOperation = previous;
}

TEST_F(StationTableTest, FindStationInRangeGivesTheLastStationWithinTheLimit)
{
    StationRecord& a = World.PlaceStation(2, kStationGround, 1, 5, 0, 50, 50, 2); // distance 1
    StationRecord& b = World.PlaceStation(5, kStationGround, 1, 5, 0, 53, 55, 3); // distance 5
    World.PlaceStation(9, kStationGround, 1, 5, 0, 60, 60, 2);                      // distance 14
    a.ArrivedHistory[0] = 10, a.ArrivedHistory[1] = 10, a.ArrivedHistory[2] = 11;
    b.ArrivedHistory[0] = 2, b.ArrivedHistory[1] = 2, b.ArrivedHistory[2] = 3;

    // Distance, x and y are both input and output: the limit and search position go in, the
    // station's own values come out. Record 5 at distance 5 wins over record 2 at distance 1
    // because the last match in the table is kept, not the nearest.
    int distance = 6, x = 50, y = 51, level = -1, average = -1, index = -1;
    EXPECT_EQ(Table().FindStationInRange(&distance, &x, &y, &level, &average, &index), 1);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(distance, 5);
    EXPECT_EQ(x, 53);
    EXPECT_EQ(y, 55);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(average, 2); // 7 / 3 truncated

    // The previous call overwrote the limit and the position, so they are set again. The limit is
    // exclusive: with 5, record 5 drops out and record 2 is left, with the average 31 / 3 cut down
    // to 10.
    distance = 5, x = 50, y = 51, index = -1;
    EXPECT_EQ(Table().FindStationInRange(&distance, &x, &y, &level, &average, &index), 1);
    EXPECT_EQ(index, 2); // 5 is not below the limit
    EXPECT_EQ(average, 10);

    // Without a match the call returns 0 and leaves the position and index as they were.
    distance = 1, x = 50, y = 51, index = -1;
    EXPECT_EQ(Table().FindStationInRange(&distance, &x, &y, &level, &average, &index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(x, 50);
}

TEST_F(StationTableTest, AreaRectFollowsTheOwnerDirection)
{
    struct Case {
        int direction, tracks, length;
        int x, y, width, depth;
    };
    // The extent across the tracks is the track count plus one for the platform. In the first case
    // x is 80 - 5 + 1 = 76, y is 50 - 2 = 48 and the depth is 2 + 1 = 3. Odd directions swap the
    // roles of x and y.
    const Case cases[] = {
        {0, 2, 5, 76, 48, 5, 3},
        {2, 5, 7, 74, 45, 7, 6},
        {1, 1, 5, 79, 46, 2, 5},
        {3, 3, 7, 77, 44, 4, 7},
    };
    for (const Case& c : cases) {
        AllocateStructMap(World.Grid.get());
        const StationRecord& r = World.PlaceStation(0, kStationGround, c.tracks, c.length, c.direction, 80, 50, 2);
        int x = 0, y = 0, width = 0, depth = 0, direction = -1;
        GetStationAreaRect(r, &x, &y, &width, &depth, &direction);
        EXPECT_EQ(direction, c.direction);
        EXPECT_EQ(x, c.x) << "direction " << c.direction;
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(depth, c.depth);
    }
}

TEST_F(StationTableTest, TrainLinksAreClearedByStation)
{
    Table().TrainLinkStation[3] = 12;
    Table().TrainLinkWord[3] = 77;
    Table().TrainLinkStamps[2][3] = 123456789;
    Table().TrainLinkStation[4] = 13;
    Table().TrainLinkStamps[0][4] = 5;
    // The stamps are indexed by stamp first and train second, so clearing one train touches a
    // column across the rows. Train 4 is linked to station 13 and must keep its values.
    Table().ClearTrainLinksTo(12);
    EXPECT_EQ(Table().TrainLinkStation[3], 0);
    EXPECT_EQ(Table().TrainLinkWord[3], 0);
    EXPECT_EQ(Table().TrainLinkStamps[2][3], 0);
    EXPECT_EQ(Table().TrainLinkStation[4], 13);
    EXPECT_EQ(Table().TrainLinkStamps[0][4], 5);
}

TEST_F(StationTableTest, LoadingTheSectionReplacesTheRecordsAndClearsTheLinks)
{
    World.PlaceStation(0, kStationGround, 2, 5, 0, 80, 50, 2);
    World.PlaceStation(99, kStationUnderground, 5, 7, 3, 200, 200, 1);
    const std::vector<uint8_t> section = World.SaveStations();
    Table().InitStationTable();
    // Links name a station by its record index. Once the records are replaced, an old index could
    // mean another station, so this link must be gone after the load.
    Table().TrainLinkStation[59] = 99;
    Table().TrainLinkStamps[4][59] = 1;
    ASSERT_TRUE(Table().LoadStationSection(section.data(), section.size()));
    EXPECT_EQ(Table().TrainLinkStation[59], 0);
    EXPECT_EQ(Table().TrainLinkStamps[4][59], 0);
    EXPECT_EQ(Table().FindStationAt(200, 200, 1), &Table().Records[99]);
    EXPECT_EQ(World.SaveStations(), section);
}

// A damaged section 15 is refused whole: the records and the train links stay.
TEST_F(StationTableTest, DamagedStationSectionsAreRefused)
{
    World.PlaceStation(0, kStationGround, 2, 5, 0, 80, 50, 2);
    World.PlaceStation(42, kStationElevated, 1, 7, 1, 20, 30, 5);
    const std::vector<uint8_t> good = World.SaveStations();
    // Views the section bytes as consecutive records, so a case can damage one field of a chosen
    // slot. Slots 0 and 42 are in use, the others are free.
    auto record = [](std::vector<uint8_t>& b, int slot) {
        return reinterpret_cast<StationRecord*>(b.data() + static_cast<size_t>(slot) * sizeof(StationRecord));
    };
    struct Case {
        std::string name;
        std::function<void(std::vector<uint8_t>&)> damage;
        StationSectionError error;
    };
    const std::vector<Case> cases = {
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }, StationSectionError::WrongSize},
        {"one record long", [](std::vector<uint8_t>& b) { b.resize(b.size() + 540); }, StationSectionError::WrongSize},
        {"name without end in use",
         [&](std::vector<uint8_t>& b) {
             // Filling the whole array leaves no terminating zero, and reading the name as a
             // string, as StationNameIs does, would run past its end. That is why free records are
             // checked for this too.
             for (char16_t& c : record(b, 0)->Name)
                 c = u'A';
         },
         StationSectionError::NameUnterminated},
        {"name without end in a free record",
         [&](std::vector<uint8_t>& b) {
             for (char16_t& c : record(b, 77)->Name)
                 c = u'B';
         },
         StationSectionError::NameUnterminated},
        {"owner x 256", [&](std::vector<uint8_t>& b) { record(b, 0)->OwnerX = 256; }, StationSectionError::BadOwner},
        {"owner x -1", [&](std::vector<uint8_t>& b) { record(b, 0)->OwnerX = -1; }, StationSectionError::BadOwner},
        {"owner y -5", [&](std::vector<uint8_t>& b) { record(b, 42)->OwnerY = -5; }, StationSectionError::BadOwner},
        {"owner level 16", [&](std::vector<uint8_t>& b) { record(b, 42)->OwnerLevel = 16; },
         StationSectionError::BadOwner},
        {"owner level -1", [&](std::vector<uint8_t>& b) { record(b, 0)->OwnerLevel = -1; },
         StationSectionError::BadOwner},
        {"no tracks", [&](std::vector<uint8_t>& b) { record(b, 0)->TrackCount = 0; },
         StationSectionError::BadTrackCount},
        {"six tracks", [&](std::vector<uint8_t>& b) { record(b, 42)->TrackCount = 6; },
         StationSectionError::BadTrackCount},
        {"platform 6", [&](std::vector<uint8_t>& b) { record(b, 0)->PlatformLength = 6; },
         StationSectionError::BadPlatformLength},
        {"platform 0", [&](std::vector<uint8_t>& b) { record(b, 42)->PlatformLength = 0; },
         StationSectionError::BadPlatformLength},
        {"own index of another slot", [&](std::vector<uint8_t>& b) { record(b, 42)->OwnIndex = 41; },
         StationSectionError::BadIndex},
        {"own index -1 in use", [&](std::vector<uint8_t>& b) { record(b, 0)->OwnIndex = -1; },
         StationSectionError::BadIndex},
    };
    // The link to record 42 serves as a witness: a load that clears the links before it has
    // accepted the section would wipe it.
    Table().TrainLinkStation[1] = 42;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        int bad = -1;
        EXPECT_EQ(ValidateStationSection(bytes.data(), bytes.size(), &bad), c.error) << c.name;
        EXPECT_FALSE(Table().LoadStationSection(bytes.data(), bytes.size())) << c.name;
        // Saving again must give the undamaged bytes, which proves that no record was taken over
        // before the refusal. It also keeps the cases independent of each other.
        EXPECT_EQ(World.SaveStations(), good) << c.name;
        EXPECT_EQ(Table().TrainLinkStation[1], 42) << c.name;
    }

    // Free records are not checked beyond their name.
    std::vector<uint8_t> bytes = good;
    // Slot 50 is free, so an owner and a track count that would be refused in a used record do not
    // stop the load.
    record(bytes, 50)->OwnerX = 9999;
    record(bytes, 50)->TrackCount = -3;
    EXPECT_TRUE(Table().LoadStationSection(bytes.data(), bytes.size()));
}

} // namespace
