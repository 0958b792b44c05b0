/*
 * Checks that structure cells, cell flags and stations survive being saved to sections and loaded
 * again, and that bad input is refused without side effects. The fixture builds a sample world and
 * installs the section handlers, which tests reach by section number; some call the cell loader or
 * validator directly. Loading cells also seeds light times from the shared PlatRand sequence, so
 * runs that are compared each start with PlatSrand and the same seed.
 */
#include "world/StructMap.h"
#include "world/StructureSections.h"

#include "platform/PlatRand.h"
#include "world/StructureFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so one test's changes to World do not carry over.
// TearDown runs before World is destroyed, so the sections go first.
class StructureSectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildStructureSample(World);
        InstallStructureSections();
    }
    void TearDown() override { RemoveStructureSections(); }

    static std::vector<uint8_t> Serialize(int section)
    {
        // Twice the declared size, so a section that writes somewhat more than it declares stays
        // inside the buffer and fails the size check instead of overrunning it.
        std::vector<uint8_t> bytes(GetSectionSize(section) * 2);
        uint64_t size = 0;
        EXPECT_TRUE(SerializeSection(section, bytes.data(), &size));
        EXPECT_EQ(size, GetSectionSize(section));
        bytes.resize(size);
        return bytes;
    }

    StructureWorld World;
};

TEST_F(StructureSectionsTest, SectionsRoundTripByteForByte)
{
    const std::vector<uint8_t> cells = Serialize(kStructMapSection);
    const std::vector<uint8_t> flags = Serialize(kCellFlagSection);
    const std::vector<uint8_t> stations = Serialize(kStationSection);
    // 16 levels of 256 x 256 cells at 8 bytes each make 8,388,608 bytes; the flags take one byte
    // for each of the 65,536 columns.
    ASSERT_EQ(cells.size(), 8'388'608u);
    ASSERT_EQ(flags.size(), 65'536u);
    ASSERT_EQ(stations.size(), 54'000u);
    EXPECT_EQ(cells, World.SaveCells());
    EXPECT_EQ(stations, World.SaveStations());

    // Into an emptied world, and out again.
    ASSERT_TRUE(AllocateStructMap(World.Grid.get()));
    World.Stations->InitStationTable();
    ASSERT_TRUE(DeserializeSection(kStructMapSection, cells.data(), cells.size()));
    ASSERT_TRUE(DeserializeSection(kCellFlagSection, flags.data(), flags.size()));
    ASSERT_TRUE(DeserializeSection(kStationSection, stations.data(), stations.size()));
    EXPECT_EQ(Serialize(kStructMapSection), cells);
    EXPECT_EQ(Serialize(kCellFlagSection), flags);
    EXPECT_EQ(Serialize(kStationSection), stations);

    // What the sample holds answers as before.
    EXPECT_EQ(GetCellKind(2, 8, World.Grid.get(), 19), 24);
    EXPECT_EQ(GetCellKind(2, 40, World.Grid.get(), 42), kKindFactory);
    EXPECT_EQ(g_CellFlagTable[StructColumnOffset(60, 60)], kCellOwnedFlag);
    EXPECT_EQ(World.Stations->FindStationIndexAt(77, 49, 2), 0);
}

TEST_F(StructureSectionsTest, LoadingSectionTenSeedsTheNightLights)
{
    // A hotel (15/0: on 18:00, off 02:30) and, in an earlier row, a house.
    World.PlaceOwner(4, 30, 40, 15, 0, 0, 2, 2);
    World.PlaceOwner(2, 70, 5, 11, 3, 0);
    const std::vector<uint8_t> cells = World.SaveCells();
    for (uint32_t seed : {1u, 77u, 4242u}) {
        PlatSrand(seed);
        ASSERT_TRUE(LoadStructMapSection(World.Grid.get(), cells.data(), cells.size()));
        const LightScheduleCell& hotel = GetLightScheduleCell(30, 40);
        // Times count minutes from midnight. The on time is 18:00 plus 0 to 59, so 1080 to 1139;
        // the off time is 02:30 plus 0 to 119, so 150 to 269.
        EXPECT_GE(hotel.onMinute, 18 * 60);
        EXPECT_LE(hotel.onMinute, 18 * 60 + 59);
        EXPECT_GE(hotel.offMinute, 2 * 60 + 30);
        EXPECT_LE(hotel.offMinute, 4 * 60 + 29);
        // Only the owner column is seeded.
        EXPECT_EQ(GetLightScheduleCell(29, 40).onMinute, 0);
    }

    // The seeds are drawn in the order rows (y), columns (x), levels, four
    // draws a lit owner: the same draws made by hand give the same times.
    // The sample's lit owners, in that order: (10, 20) 24/0, (120, 30) 11/0,
    // (41, 40) 36/0, (80, 50) 5/1; with the two above: (70, 5) 11/3 first,
    // (30, 40) before (41, 40).
    const struct {
        int x, y, kind, index;
    } order[] = {{70, 5, 11, 3},  {10, 20, 24, 0},           {120, 30, 11, 0},
                 {30, 40, 15, 0}, {41, 40, kKindFactory, 0}, {80, 50, kKindStation, 1}};
    PlatSrand(99);
    ASSERT_TRUE(LoadStructMapSection(World.Grid.get(), cells.data(), cells.size()));
    // Holds copies, since the getter returns a reference to the live record, which is cleared
    // further down.
    std::vector<LightScheduleCell> loaded;
    for (const auto& o : order)
        loaded.push_back(GetLightScheduleCell(o.x, o.y));
    // Marks how far the load advanced the sequence: six lit owners at four draws use 24 numbers,
    // so this is the 25th.
    const int afterLoad = PlatRand();

    ClearAllLightScheduleCells();
    PlatSrand(99);
    for (const auto& o : order)
        EXPECT_EQ(SeedStructLightSchedule(o.x, o.y, o.kind, o.index), 1);
    EXPECT_EQ(PlatRand(), afterLoad) << "every lit owner draws four numbers, the rest none";
    for (size_t i = 0; i < std::size(order); ++i) {
        const LightScheduleCell& c = GetLightScheduleCell(order[i].x, order[i].y);
        EXPECT_EQ(std::memcmp(&c, &loaded[i], sizeof c), 0) << "owner " << i;
    }
}

TEST_F(StructureSectionsTest, HighestLitStructureOfAColumnSetsItsTimes)
{
    // Drops the sample, whose lit owners in earlier rows, such as (10, 20), would draw first and
    // shift the times of (50, 50) away from those made by hand.
    AllocateStructMap(World.Grid.get());
    World.PlaceOwner(2, 50, 50, 11, 0, 0); // house: on 17:45
    World.PlaceOwner(6, 50, 50, 15, 0, 0); // hotel: on 18:00
    const std::vector<uint8_t> cells = World.SaveCells();
    PlatSrand(5);
    ASSERT_TRUE(LoadStructMapSection(World.Grid.get(), cells.data(), cells.size()));
    const LightScheduleCell loaded = GetLightScheduleCell(50, 50);
    PlatSrand(5);
    // Levels are visited upwards, so the hotel on level 6 overwrites the house on level 2. The
    // house must still be seeded here, because its four draws decide which numbers the hotel gets.
    SeedStructLightSchedule(50, 50, 11, 0);
    SeedStructLightSchedule(50, 50, 15, 0);
    EXPECT_EQ(std::memcmp(&loaded, &GetLightScheduleCell(50, 50), sizeof loaded), 0);
    EXPECT_GE(loaded.onMinute, 18 * 60);
}

// A damaged section 10 is refused whole: the grid, the light schedule and the
// random sequence stay as they were.
TEST_F(StructureSectionsTest, DamagedCellSectionsAreRefused)
{
    const std::vector<uint8_t> good = World.SaveCells();
    // Points at a cell's first byte in the raw section. The cases write byte 0 for the kind, 1 for
    // the index, 3 for the train mark, and 4 and 5 for the offsets to another cell.
    auto cellAt = [](std::vector<uint8_t>& bytes, int level, int x, int y) {
        return bytes.data() + StructCellOffset(level, x, y) * sizeof(StructCell);
    };
    struct Case {
        std::string name;
        std::function<void(std::vector<uint8_t>&)> damage;
        StructMapSectionError error;
    };
    // The sample building's owner is at (10, 20), and its cell (8, 19) adds offsets to reach it.
    // An x offset of 3 gives column 11, past the building; 1 gives column 9, itself a
    // continuation, and a continuation must lead straight to an owner.
    const std::vector<Case> cases = {
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }, StructMapSectionError::WrongSize},
        {"one byte long", [](std::vector<uint8_t>& b) { b.push_back(0); }, StructMapSectionError::WrongSize},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, StructMapSectionError::WrongSize},
        {"kind 45", [&](std::vector<uint8_t>& b) { cellAt(b, 3, 7, 7)[0] = 45; }, StructMapSectionError::UnknownKind},
        {"kind 255", [&](std::vector<uint8_t>& b) { cellAt(b, 15, 255, 255)[0] = 255; },
         StructMapSectionError::UnknownKind},
        {"owner of category 3", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 1, 1)[0] = 3; },
         StructMapSectionError::MissingRecord},
        {"building index 200", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 10, 20)[1] = 200; },
         StructMapSectionError::MissingRecord},
        {"track part 243", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 100, 100)[1] = 243; },
         StructMapSectionError::MissingRecord},
        {"continuation off the map",
         [&](std::vector<uint8_t>& b) {
             // 250 + 6 is column 256, one past the last column, 255.
             uint8_t* c = cellAt(b, 2, 250, 3);
             c[0] = kKindContinuation, c[1] = 1, c[4] = 6;
         },
         StructMapSectionError::BadContinuation},
        {"continuation onto an empty cell", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 8, 19)[4] = 3; },
         StructMapSectionError::BadContinuation},
        {"continuation onto a continuation", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 8, 19)[4] = 1; },
         StructMapSectionError::BadContinuation},
        {"continuation onto itself", [&](std::vector<uint8_t>& b) { cellAt(b, 3, 9, 20)[0] = kKindContinuation; },
         StructMapSectionError::BadContinuation},
        {"factory yard off the map", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 40, 42)[5] = 0x7F; },
         StructMapSectionError::BadYardOffset},
        {"factory yard onto an empty cell", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 40, 42)[4] = 0x82; },
         StructMapSectionError::BadYardOffset},
        {"factory yard onto a yard cell",
         [&](std::vector<uint8_t>& b) { cellAt(b, 2, 40, 42)[4] = 0, cellAt(b, 2, 40, 42)[5] = 0; },
         StructMapSectionError::BadYardOffset},
        {"material yard off the map",
         [&](std::vector<uint8_t>& b) {
             uint8_t* c = cellAt(b, 2, 2, 2);
             c[0] = kKindMaterialYard, c[4] = 0x83;
         },
         StructMapSectionError::BadYardOffset},
        {"material yard onto an empty cell",
         [&](std::vector<uint8_t>& b) { cellAt(b, 2, 59, 59)[4] = 0x85, cellAt(b, 2, 59, 59)[5] = 0x81; },
         StructMapSectionError::BadYardOffset},
        {"train mark 61 on a station cell", [&](std::vector<uint8_t>& b) { cellAt(b, 2, 78, 49)[3] = 61; },
         StructMapSectionError::BadTrainMark},
        {"train mark 255 on an empty cell", [&](std::vector<uint8_t>& b) { cellAt(b, 9, 0, 0)[3] = 255; },
         StructMapSectionError::BadTrainMark},
        {"port yard onto a factory",
         [&](std::vector<uint8_t>& b) {
             // A yard must lead to a structure of its own sort: the target here is on the map and
             // not empty, yet a factory is refused for a port yard.
             uint8_t* c = cellAt(b, 2, 42, 40);
             c[0] = kKindPort, c[1] = 1, c[4] = 0x01, c[5] = 0;
         },
         StructMapSectionError::BadYardOffset},
    };
    const std::vector<uint8_t> before = World.SaveCells();
    const LightScheduleCell light = GetLightScheduleCell(10, 20);
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(ValidateStructMapSection(bytes.data(), bytes.size()), c.error) << c.name;
        PlatSrand(3);
        EXPECT_FALSE(DeserializeSection(kStructMapSection, bytes.data(), bytes.size())) << c.name;
        // A refused load must leave the sequence at its start, so this number has to equal the
        // first one drawn after the same seed.
        const int next = PlatRand();
        PlatSrand(3);
        EXPECT_EQ(next, PlatRand()) << c.name << ": the refused load drew random numbers";
        EXPECT_EQ(World.SaveCells(), before) << c.name;
        EXPECT_EQ(std::memcmp(&light, &GetLightScheduleCell(10, 20), sizeof light), 0) << c.name;
    }
    EXPECT_EQ(ValidateStructMapSection(good.data(), good.size()), StructMapSectionError::Valid);
    // Values that must still be accepted: mark 60 passes on the same station cell where 61 is
    // refused above, a mark being the train number plus one.
    std::vector<uint8_t> marked = good;
    cellAt(marked, 2, 78, 49)[3] = 60; // train 59
    cellAt(marked, 2, 60, 60)[3] = 8;  // a 4 x 4 yard's corner
    EXPECT_TRUE(DeserializeSection(kStructMapSection, marked.data(), marked.size()));
}

TEST_F(StructureSectionsTest, CellFlagSectionOfAnotherSizeIsRefused)
{
    // One byte short of the table. The ones make a partial copy visible in entry 0, provided it
    // did not hold 1 before.
    std::vector<uint8_t> flags(65'535, 1);
    const uint8_t before = g_CellFlagTable[0];
    EXPECT_FALSE(DeserializeSection(kCellFlagSection, flags.data(), flags.size()));
    EXPECT_EQ(g_CellFlagTable[0], before);
}

TEST_F(StructureSectionsTest, WorldWithoutGridOrStationsWritesNothing)
{
    // The checks before the restore are EXPECT, not ASSERT, so a failed one does not end the test
    // with the globals still null.
    CStructMap* grid = g_pStructMap;
    CStationTable* stations = g_pStationTable;
    g_pStructMap = nullptr;
    g_pStationTable = nullptr;
    std::vector<uint8_t> bytes(kStructMapSectionSize * 2);
    uint64_t size = 0;
    EXPECT_FALSE(SerializeSection(kStructMapSection, bytes.data(), &size));
    EXPECT_FALSE(SerializeSection(kStationSection, bytes.data(), &size));
    const std::vector<uint8_t> cells = World.SaveCells();
    EXPECT_FALSE(DeserializeSection(kStructMapSection, cells.data(), cells.size()));
    g_pStructMap = grid;
    g_pStationTable = stations;
}

} // namespace
