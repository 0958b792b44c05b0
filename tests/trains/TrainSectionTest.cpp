// Save sections 12 and 13 of the train table: the empty world's bytes, the
// byte-for-byte round trip with the unaligned 64-bit fields, the type
// restore and check while section 13 is read, and the damaged sections that
// must be refused with the table left as it was.
#include "TrainPoseModels.h"
#include "TrainSectionFixture.h"

#include "core/SaveSections.h"
#include "trains/StepProfiles.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainTypeList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TrainSectionTesting;

// Copies the bytes out with memcpy, because the sections hold 64-bit fields at offsets that are no
// multiple of eight, such as 0x1F94. The offset is not checked, so offset + sizeof(T) must stay
// within the vector.
template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Holds two train tables under one catalogue: a test fills and saves Table, then loads the bytes
// into Loaded and compares by saving again. The save helpers fill their buffers with 0xCD first,
// so a byte that a save leaves unwritten shows up as 0xCD instead of passing for zero.
class TrainSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // catalogue that did not parse.
        ASSERT_TRUE(Types.Parsed());
        Table = std::make_unique<CTrainOperation>();
        Loaded = std::make_unique<CTrainOperation>();
    }

    // A table of three trains: a 4-car train of type 0 in slot 0, a single
    // car of the high-id type in slot 7 running backwards, a 7-car train of
    // type 0 in slot 59 (the last cars of the table), unplaced.
    void FillTable(CTrainOperation& t)
    {
        // PutTestTrain writes the whole slot, including the cruise state and the formation byte,
        // so the special values of each train have to come after it.
        PutTestTrain(t, 0, kFastType, 4, 125, 184, 5);
        t.state[0] = kTrainAccelerate;
        // Step 63 is the last one an accelerating train may hold; the damage cases below show that
        // 64 is refused.
        t.profileStep[0] = 63;
        t.stepTimeMs[0] = 12'345;
        t.stepTimeSnapshotMs[0] = -7;
        // Eight different bytes, so a swapped byte order or a field shifted by one byte cannot
        // read back as the same value.
        t.stopRecords[0].arrivalTimeMs = 0x0001020304050607;
        t.stopRecords[0].platformMarks[2] = 0x80;
        t.freightJobs[0].periodMs = 180'000;
        t.passengerMix[0][6] = 0.25f;
        t.offMapSinceMs[0] = 0x0011223344556677;
        t.runTimeMs[0] = -2;
        // The last of the 500 masks with only its top and bottom bits set, which shows a mask cut
        // to 32 bits or an array written one entry short.
        t.pointTrainMasks[499] = 0x8000000000000001ull;

        PutTestTrain(t, 7, kHighIdType, 1, 121, 169, 5);
        t.Car(7, 0).travelDir = -1;
        // The run mode shares a byte with the car count: the mode sits in the high four bits, the
        // count in the low four. PutTestTrain stores the bare count there, so setting the mode
        // before it would lose the mode.
        t.SetRunMode(7, kRunStationBrake);
        t.state[7] = kTrainBrake;
        // The last step of a braking train. The limit depends on the state: 96 steps here against
        // 64 while accelerating.
        t.profileStep[7] = 95;
        t.carOffMap[7][0] = 1;
        // The highest phase a single car may have. The limit is the car count plus two, so 1 + 2 =
        // 3 loads and 4 is refused.
        t.offMapPhase[7] = 3;
        t.offMapSinceMs[7] = -(int64_t{1} << 53); // the earliest time a save may hold

        PutTestTrain(t, 59, kFastType, 7, 200, 40, 2);
        t.placed[59] = 0;
        // The lead car is one of the two ends, 0 or the count less one, so 6 is the other end of a
        // 7-car train.
        t.leadCar[59] = 6;
        t.state[59] = kTrainIdle;
    }

    // Declared first and so destroyed last: the catalogue stays installed until both tables are
    // gone. Each test gets a new one, so a test may change type records without touching the next.
    TrainSectionTesting::TrainCatalogueScope Types;
    std::unique_ptr<CTrainOperation> Table;
    std::unique_ptr<CTrainOperation> Loaded;
    EdgeLineBlock Lines{};
    EdgeLineBlock LoadedLines{};
};

TEST_F(TrainSectionTest, EmptyWorldWritesFreeSlotsAndCarsWithoutPiece)
{
    // The size is six byte arrays and two 64-bit arrays of 60 entries, then 420 car records of 120
    // bytes: 360 + 960 + 50,400 = 51,720.
    EXPECT_EQ(GetTrainTableSectionSize(), 51'720u);
    const std::vector<uint8_t> table = SaveTable(*Table);
    for (int i = 0; i < kTrainCount; ++i) {
        EXPECT_EQ(table[i], 255);           // slotType
        EXPECT_EQ(table[0x3C + i], 0);      // placed
        EXPECT_EQ(table[0x78 + i], 0);      // formation
        EXPECT_EQ(table[0xF0 + i], 1);      // state
        EXPECT_EQ(ReadAt<int64_t>(table, 0x168 + 8 * i), 0);
    }
    for (int c = 0; c < kTrainCarCount; ++c) {
        const size_t car = 0x528 + static_cast<size_t>(c) * 120;
        // Offset 24 is the car's piece. It is -1 for none, since 0 would be a valid piece number;
        // the rest of the record is zero.
        EXPECT_EQ(ReadAt<int32_t>(table, car + 24), -1) << "car " << c;
        for (size_t b = 0; b < 120; ++b)
            if (b < 24 || b >= 28) {
                ASSERT_EQ(table[car + b], 0) << "car " << c << " byte " << b;
            }
    }

    const std::vector<uint8_t> state = SaveState(*Table, Lines);
    ASSERT_EQ(state.size(), 69'376u);
    for (size_t b = 0; b < state.size(); ++b) {
        // The 60 type ids of two bytes each are 0xFFFF in free slots, so these 120 bytes are the
        // one range that is not zero.
        const bool typeIds = b >= 0x2228 && b < 0x2228 + 120;
        ASSERT_EQ(state[b], typeIds ? 0xFF : 0) << "byte " << b;
    }
}

TEST_F(TrainSectionTest, SectionsRoundTripByteForByte)
{
    FillTable(*Table);
    Lines = SoundEdgeLines();
    const std::vector<uint8_t> table = SaveTable(*Table);
    const std::vector<uint8_t> state = SaveState(*Table, Lines);

    // The fields where the layout puts them, the 64-bit ones at their
    // unaligned offsets.
    EXPECT_EQ(table[0], 0);
    // Type 300 does not fit the slot byte, which holds the marker 254; the real id goes into the
    // state section and is checked there at 0x2228.
    EXPECT_EQ(table[7], 254);
    EXPECT_EQ(table[0x78 + 59], 7);
    EXPECT_EQ(table[0xB4 + 59], 6);
    EXPECT_EQ(table[0x12C], 63);
    EXPECT_EQ(ReadAt<int64_t>(table, 0x168), 12'345);
    EXPECT_EQ(ReadAt<int64_t>(table, 0x348), -7);
    EXPECT_EQ(ReadAt<int32_t>(table, 0x528 + 12), 125);                    // car 0 cellX
    // Cars are stored seven to a train, whatever the formation, so train 7 starts at car record 7
    // * 7 = 49.
    EXPECT_EQ(ReadAt<int32_t>(table, 0x528 + (7 * 7) * 120 + 40), -1);     // train 7 travelDir
    // Car 6 of slot 59 is record 59 * 7 + 6 = 419, the last of 420. Its cell is 200 - 6 = 194, as
    // the cars are laid at falling x.
    EXPECT_EQ(ReadAt<int32_t>(table, 0x528 + (59 * 7 + 6) * 120 + 12), 194); // the last car
    EXPECT_EQ(ReadAt<int64_t>(state, 56), 0x0001020304050607);
    EXPECT_EQ(state[36 + 2], 0x80);
    EXPECT_EQ(ReadAt<uint32_t>(state, 0x0F00 + 12), 180'000u);
    EXPECT_EQ(ReadAt<float>(state, 0x1680 + 6 * 4), 0.25f);
    EXPECT_EQ(ReadAt<int32_t>(state, kEdgeLineBlockOffset + 8), -1);           // line 0 complete
    EXPECT_EQ(ReadAt<uint16_t>(state, kEdgeLineBlockOffset + 16), 1);          // running on track 0
    EXPECT_EQ(ReadAt<int32_t>(state, kEdgeLineBlockOffset + 32), 63);          // its slot
    EXPECT_EQ(ReadAt<int32_t>(state, kEdgeLineBlockOffset + 112 + 108), 4321); // line 1's last word
    EXPECT_EQ(state[0x1DF0 + 7 * 7], 1);
    // 0x1F94 leaves a remainder of 4 when divided by 8, because the 420 off-map bytes before it
    // start at 0x1DF0 and no padding follows them.
    EXPECT_EQ(ReadAt<int64_t>(state, 0x1F94), 0x0011223344556677);
    EXPECT_EQ(ReadAt<int64_t>(state, 0x1F94 + 7 * 8), -(int64_t{1} << 53));
    EXPECT_EQ(state[0x2174 + 7], 3);
    EXPECT_EQ(ReadAt<uint16_t>(state, 0x2228 + 7 * 2), kHighIdType);
    EXPECT_EQ(ReadAt<uint32_t>(state, 0x22A0 + 7 * 4), CalcTrainTypeChecksum(FindTrainType(kHighIdType)));
    EXPECT_EQ(ReadAt<uint64_t>(state, 0x2390 + 499 * 8), 0x8000000000000001ull);
    EXPECT_EQ(ReadAt<int64_t>(state, 0x3330), -2);
    // The section is longer than the data in it. The tail must be written as zeros, or bytes left
    // in the caller's buffer would end up in the save.
    for (size_t b = kTrainStateUsedSize; b < state.size(); ++b)
        ASSERT_EQ(state[b], 0) << "byte " << b;

    // The table section goes first: the state section takes the slot types and car counts from the
    // table already loaded when it restores types and checks the off-map phases.
    ASSERT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
    ASSERT_TRUE(LoadTrainState(*Loaded, LoadedLines, state.data(), state.size()));
    // Comparing saved bytes covers what the sections hold and leaves out the speed ranks and
    // profiles, which the load works out again.
    EXPECT_EQ(SaveTable(*Loaded), table);
    EXPECT_EQ(SaveState(*Loaded, LoadedLines), state);
}

TEST_F(TrainSectionTest, LoadRestoresTypesAndProfilesFromTheCatalogue)
{
    FillTable(*Table);
    // What a save carries that the load recomputes.
    Table->typeId[0] = 77;
    // Both values are wrong for slot 0 on purpose. Its slot byte is below 254, so the load takes
    // the id from that byte and the checksum from the catalogue and overwrites these two.
    Table->typeChecksum[0] = 1;
    const std::vector<uint8_t> table = SaveTable(*Table);
    const std::vector<uint8_t> state = SaveState(*Table, Lines);
    ASSERT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
    ASSERT_TRUE(LoadTrainState(*Loaded, LoadedLines, state.data(), state.size()));

    EXPECT_EQ(Loaded->typeId[0], kFastType);
    EXPECT_EQ(Loaded->typeChecksum[0], CalcTrainTypeChecksum(FindTrainType(kFastType)));
    EXPECT_EQ(Loaded->typeId[7], kHighIdType);
    EXPECT_EQ(Loaded->typeId[1], 0xFFFF);
    EXPECT_EQ(Loaded->typeChecksum[1], 0u);

    // 130 km/h is rank 6: a cell in 6 minutes of game time, 11,250 ms a
    // track unit; profiles from 4T down to T.
    const int rank = GetTrainSpeedRank(kFastType);
    EXPECT_EQ(rank, 6);
    EXPECT_EQ(Loaded->speedRank[0], rank);
    // Six game minutes are 360,000 ms and a cell is 32 track units, so one unit takes 360,000 / 32
    // = 11,250 ms. The profiles start at four times that, 45,000 ms.
    EXPECT_EQ(Loaded->cruiseStepMs[0], 11'250);
    int32_t accel[kTrainAccelSteps];
    int32_t brake[kTrainBrakeSteps];
    BuildSlopeProfile(accel, kTrainAccelSteps, 45'000, 11'250);
    BuildSlopeProfile(brake, kTrainBrakeSteps, 45'000, 11'250);
    EXPECT_EQ(std::memcmp(Loaded->accelProfile[0], accel, sizeof(accel)), 0);
    // Slot 59 is not placed, yet gets its profile: a slot in use is enough.
    EXPECT_EQ(std::memcmp(Loaded->brakeProfile[59], brake, sizeof(brake)), 0);
    EXPECT_EQ(Loaded->accelProfile[0][0], 45'000);
    EXPECT_EQ(Loaded->brakeProfile[0][95], 11'250);
    // A free slot keeps no profile.
    EXPECT_EQ(Loaded->speedRank[1], 0);
}

// What a changed catalogue does to a saved train: a slot byte below 254
// always passes (its checksum is taken from the current record); the
// high-id slot keeps its stored checksum and fails when the record changed.
TEST_F(TrainSectionTest, TypeCheckFailsOnlyWhereTheStoredTypeCannotBeTrusted)
{
    // The change is made to the table before it is saved, so each case is a well-formed save whose
    // types do not fit the catalogue.
    struct TypeCase {
        const char* name;
        std::function<void(CTrainOperation&)> change;
        bool loads;
    };
    const TypeCase cases[] = {
        {"stored checksum of a low id is ignored", [](CTrainOperation& t) { t.typeChecksum[0] ^= 0xFF; }, true},
        {"high id with a changed checksum", [](CTrainOperation& t) { t.typeChecksum[7] += 1; }, false},
        {"high id not in the catalogue", [](CTrainOperation& t) { t.typeId[7] = 999; }, false},
        {"low id not in the catalogue", [](CTrainOperation& t) { t.slotType[0] = 42; }, false},
        {"disabled type", [](CTrainOperation& t) { t.slotType[0] = kDisabledType; }, false},
        {"free slot with any stored type", [](CTrainOperation& t) { t.typeId[3] = 5, t.typeChecksum[3] = 9; }, true},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTrainOperation& source = *Table;
        // Starts from an empty table, since FillTable writes only slots 0, 7 and 59 and the
        // free-slot case would otherwise leave its stale type behind.
        source = CTrainOperation();
        FillTable(source);
        c.change(source);
        const std::vector<uint8_t> table = SaveTable(source);
        const std::vector<uint8_t> state = SaveState(source, Lines);
        *Loaded = CTrainOperation();
        // The table section loads in every case, even with an unknown or disabled type: types are
        // judged only when the state section is read.
        ASSERT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
        const std::vector<uint8_t> before = SaveState(*Loaded, LoadedLines);
        const bool loaded = LoadTrainState(*Loaded, LoadedLines, state.data(), state.size());
        EXPECT_EQ(loaded, c.loads);
        if (!loaded) {
            EXPECT_EQ(SaveState(*Loaded, LoadedLines), before);
            // A rank still at zero shows that no profile was built before the refusal. This
            // matters for the slot 7 cases, where slot 0 is sound and could have been restored
            // first.
            EXPECT_EQ(Loaded->speedRank[0], 0);
        }
    }
}

// A record changed after the save: the high-id train no longer loads.
TEST_F(TrainSectionTest, ChangedRecordOfHighIdTypeFailsTheLoad)
{
    FillTable(*Table);
    const std::vector<uint8_t> table = SaveTable(*Table);
    const std::vector<uint8_t> state = SaveState(*Table, Lines);
    // Both records change after the save. Only the high-id train compares against its stored
    // checksum, so it alone makes the load fail; the second half of the test shows the low id
    // passing.
    FindTrainType(kHighIdType)->topSpeed += 10;
    FindTrainType(kFastType)->baseFare += 10;
    ASSERT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
    EXPECT_FALSE(LoadTrainState(*Loaded, LoadedLines, state.data(), state.size()));

    Table->slotType[7] = kTrainSlotFree;
    // A free slot marked as placed would be refused by the table load, so the flag has to go
    // together with the type.
    Table->placed[7] = 0;
    const std::vector<uint8_t> lowOnly = SaveTable(*Table);
    *Loaded = CTrainOperation();
    ASSERT_TRUE(LoadTrainTable(*Loaded, lowOnly.data(), lowOnly.size()));
    // The same state bytes as before, still with the old checksum for slot 7. They load now
    // because the slot is free and its stored type is not looked at.
    EXPECT_TRUE(LoadTrainState(*Loaded, LoadedLines, state.data(), state.size()));
    EXPECT_EQ(Loaded->typeChecksum[0], CalcTrainTypeChecksum(FindTrainType(kFastType)));
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// Callers name T, because its size decides how many bytes are overwritten: a plain literal such as
// 86'400'001 is an int and would change only half of a 64-bit field.
template <class T>
void WriteAt(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Car k of train i, field at `field` bytes into the record.
size_t CarField(int train, int k, size_t field)
{
    return 0x528 + static_cast<size_t>(train * 7 + k) * 120 + field;
}

TEST_F(TrainSectionTest, DamagedTableSectionIsRefusedAndTheTableKept)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one thing in a good save, mostly with the first value past a limit, so a
    // limit that is off by one is noticed. In 0x64 the low half is a valid count of 4 and only the
    // run mode 6 is wrong. The step cases use slot 0 and slot 7 because one accelerates and the
    // other brakes.
    const DamageCase cases[] = {
        {"short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"no cars", [](std::vector<uint8_t>& b) { b[0x78] = 0x00; }},
        {"eight cars", [](std::vector<uint8_t>& b) { b[0x78] = 0x08; }},
        {"fifteen cars", [](std::vector<uint8_t>& b) { b[0x78 + 59] = 0x0F; }},
        {"run mode 6", [](std::vector<uint8_t>& b) { b[0x78] = 0x64; }},
        {"lead car in the middle", [](std::vector<uint8_t>& b) { b[0xB4] = 2; }},
        {"lead car past the formation", [](std::vector<uint8_t>& b) { b[0xB4 + 59] = 7; }},
        {"unknown state", [](std::vector<uint8_t>& b) { b[0xF0] = 3; }},
        {"placed flag 2", [](std::vector<uint8_t>& b) { b[0x3C] = 2; }},
        {"free slot placed", [](std::vector<uint8_t>& b) { b[0x3C + 1] = 1; }},
        {"acceleration step past 64", [](std::vector<uint8_t>& b) { b[0x12C] = 64; }},
        {"brake step past 96", [](std::vector<uint8_t>& b) { b[0x12C + 7] = 96; }},
        {"piece past the records", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 3, 24), 243); }},
        {"no piece under a placed car", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 1, 24), -1); }},
        {"end piece negative", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(7, 0, 88), -5); }},
        {"path index past the path", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 0, 28), 160); }},
        {"end index negative", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 2, 108), -1); }},
        {"heading 64", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 0, 44), 64); }},
        {"cell piece 255", [](std::vector<uint8_t>& b) { WriteAt<int32_t>(b, CarField(0, 0, 116), 255); }},
        {"centre not a number", [nan](std::vector<uint8_t>& b) { WriteAt<float>(b, CarField(0, 0, 0), nan); }},
        {"end point infinite",
         [](std::vector<uint8_t>& b) { WriteAt<float>(b, CarField(7, 0, 80), std::numeric_limits<float>::infinity()); }},
        {"end point far off the map", [](std::vector<uint8_t>& b) { WriteAt<float>(b, CarField(0, 0, 80), 1e30f); }},
        {"step time past a game day", [](std::vector<uint8_t>& b) { WriteAt<int64_t>(b, 0x168, 86'400'001); }},
        {"step snapshot at the end of time",
         [](std::vector<uint8_t>& b) { WriteAt<int64_t>(b, 0x348, std::numeric_limits<int64_t>::min()); }},
    };
    FillTable(*Table);
    const std::vector<uint8_t> good = SaveTable(*Table);
    // The table being loaded into holds trains of its own.
    FillTable(*Loaded);
    // Slot 30 exists only in the table being loaded into. Without it both tables would hold the
    // same trains, and a refused load that had still copied its data would go unnoticed.
    Loaded->slotType[30] = kFastType;
    Loaded->formation[30] = 2;
    const std::vector<uint8_t> before = SaveTable(*Loaded);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(LoadTrainTable(*Loaded, bytes.data(), bytes.size()));
        EXPECT_EQ(SaveTable(*Loaded), before);
    }
    // A null buffer is refused even when the size given is right.
    EXPECT_FALSE(LoadTrainTable(*Loaded, nullptr, kTrainTableSectionSize));

    // What the checks leave alone: cars past the formation, cars of an
    // unplaced train, and free slots' stale words.
    std::vector<uint8_t> bytes = good;
    // Train 0 has four cars, so record 5 lies past its formation and its impossible piece number
    // does no harm.
    WriteAt<int32_t>(bytes, CarField(0, 5, 24), 9999);
    WriteAt<int32_t>(bytes, CarField(59, 0, 24), -1);
    WriteAt<float>(bytes, CarField(59, 1, 0), nan);
    // Slot 2 is free, so fifteen cars and an unknown state there are accepted, though both are
    // refused in a slot in use.
    bytes[0x78 + 2] = 0x0F;
    bytes[0xF0 + 2] = 99;
    EXPECT_TRUE(LoadTrainTable(*Loaded, bytes.data(), bytes.size()));
}

TEST_F(TrainSectionTest, DamagedStateSectionIsRefusedAndTheTableKept)
{
    // Slot 7 is found at 14 bytes into the type ids and 28 bytes into the checksums, at two and
    // four bytes a slot. The phase cases are each one past the limit: 4 + 3 for four cars and 4
    // for one car.
    const DamageCase cases[] = {
        {"short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"off-map phase past the returning cars", [](std::vector<uint8_t>& b) { b[0x2174] = 4 + 3; }},
        {"off-map phase of a single car", [](std::vector<uint8_t>& b) { b[0x2174 + 7] = 4; }},
        {"high-id type changed", [](std::vector<uint8_t>& b) { WriteAt<uint16_t>(b, 0x2228 + 14, 301); }},
        {"high-id checksum changed", [](std::vector<uint8_t>& b) { b[0x22A0 + 28] ^= 1; }},
        {"time away at the end of time",
         [](std::vector<uint8_t>& b) { WriteAt<int64_t>(b, 0x1F94, std::numeric_limits<int64_t>::max()); }},
        {"run time at the start of time",
         [](std::vector<uint8_t>& b) { WriteAt<int64_t>(b, 0x3330, std::numeric_limits<int64_t>::min()); }},
        {"arrival at the end of time",
         [](std::vector<uint8_t>& b) { WriteAt<int64_t>(b, 56, std::numeric_limits<int64_t>::max()); }},
    };
    FillTable(*Table);
    const std::vector<uint8_t> table = SaveTable(*Table);
    const std::vector<uint8_t> good = SaveState(*Table, Lines);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        *Loaded = CTrainOperation();
        ASSERT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
        // The good section holds zero in this word, so 0x55 surviving proves that a refused load
        // leaves the edge lines alone as well as the table.
        LoadedLines.lines[0].unused0 = 0x55;
        const std::vector<uint8_t> before = SaveState(*Loaded, LoadedLines);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(LoadTrainState(*Loaded, LoadedLines, bytes.data(), bytes.size()));
        EXPECT_EQ(SaveState(*Loaded, LoadedLines), before);
        EXPECT_EQ(LoadedLines.lines[0].unused0, 0x55);
    }
    // The phase of the last returning car is still sound; stale words of a
    // free slot are not looked at.
    std::vector<uint8_t> bytes = good;
    // Loaded still holds the table from the last case, as the refused state load changed nothing,
    // so the state section can be read straight away. Phase 4 + 2 = 6 is the highest for four
    // cars.
    bytes[0x2174] = 4 + 2;
    bytes[0x2174 + 1] = 200;
    EXPECT_TRUE(LoadTrainState(*Loaded, LoadedLines, bytes.data(), bytes.size()));
}

// The model slots given back before section 12 is applied are those of the
// trains that were there, not those of the loaded trains.
TEST_F(TrainSectionTest, TableLoadReleasesTheModelsOfTheTrainsBeforeIt)
{
    NullTrainModelScope models;
    // Lists the slots whose model is loaded, in rising order, so the result can be compared with a
    // plain list.
    const auto loadedSlots = [&models] {
        std::vector<int> slots;
        for (int i = 0; i < kTrainCount; ++i)
            if (models.Models().Slot(i)->Loaded)
                slots.push_back(i);
        return slots;
    };

    FillTable(*Table);
    const std::vector<uint8_t> table = SaveTable(*Table);
    Loaded->slotType[3] = kFastType;
    Loaded->formation[3] = 1;
    Loaded->slotType[40] = kFastType;
    Loaded->formation[40] = 2;
    // The models of those two trains, and of a slot no train uses.
    for (const int slot : {3, 40, 41})
        models.Models().PrepareTrainModelSlot(slot, kFastType, 1);
    // No cars in slot 0 makes the section invalid. The models must outlive the refusal, because
    // their trains stay in the table; releasing has to wait until all checks have passed.
    std::vector<uint8_t> damaged = table;
    damaged[0x78] = 0;
    EXPECT_FALSE(LoadTrainTable(*Loaded, damaged.data(), damaged.size()));
    EXPECT_EQ(loadedSlots(), (std::vector<int>{3, 40, 41}));
    EXPECT_TRUE(LoadTrainTable(*Loaded, table.data(), table.size()));
    // Slots 3 and 40 had trains before the load and lose their models. Slot 41 keeps its model
    // because no train used it, and releasing by the loaded trains would have hit 0, 7 and 59
    // instead.
    EXPECT_EQ(loadedSlots(), std::vector<int>{41});
}

// Through the container's dispatcher with the program's table.
TEST_F(TrainSectionTest, HandlersServeTheProgramTable)
{
    CTrainOperation* previous = g_pTrainOperation;
    EdgeLineBlock* previousLines = g_pEdgeLines;
    EdgeLineBlock lines = SoundEdgeLines();
    g_pEdgeLines = &lines;
    FillTable(*Table);
    g_pTrainOperation = Table.get();
    InstallTrainSections();
    EXPECT_EQ(GetSectionSize(kTrainTableSection), kTrainTableSectionSize);
    EXPECT_EQ(GetSectionSize(kTrainStateSection), kTrainStateSectionSize);
    // Twice the section size, so the sizes reported below are compared with the true section sizes
    // and cannot simply be those of the buffers.
    std::vector<uint8_t> table(kTrainTableSectionSize * 2), state(kTrainStateSectionSize * 2);
    uint64_t tableSize = 0, stateSize = 0;
    ASSERT_TRUE(SerializeSection(kTrainTableSection, table.data(), &tableSize));
    ASSERT_TRUE(SerializeSection(kTrainStateSection, state.data(), &stateSize));
    ASSERT_EQ(tableSize, kTrainTableSectionSize);
    ASSERT_EQ(stateSize, kTrainStateSectionSize);

    // The table is exchanged without installing the handlers again: they look up the program's
    // table at each call.
    g_pTrainOperation = Loaded.get();
    // Cleared so that the comparison with the section's bytes further down can only succeed if the
    // load filled the lines.
    lines = EdgeLineBlock{};
    EXPECT_TRUE(DeserializeSection(kTrainTableSection, table.data(), tableSize));
    EXPECT_TRUE(DeserializeSection(kTrainStateSection, state.data(), stateSize));
    EXPECT_EQ(SaveTable(*Loaded), SaveTable(*Table));
    EXPECT_EQ(Loaded->speedRank[0], 6);
    EXPECT_EQ(std::memcmp(&lines, state.data() + kEdgeLineBlockOffset, sizeof(lines)), 0);

    // Without the edge lines the section is not taken.
    g_pEdgeLines = nullptr;
    EXPECT_FALSE(DeserializeSection(kTrainStateSection, state.data(), stateSize));
    g_pEdgeLines = &lines;

    // Without a table nothing is written and nothing is taken.
    g_pTrainOperation = nullptr;
    EXPECT_FALSE(SerializeSection(kTrainTableSection, table.data(), &tableSize));
    EXPECT_FALSE(DeserializeSection(kTrainTableSection, table.data(), kTrainTableSectionSize));
    EXPECT_FALSE(DeserializeSection(kTrainStateSection, state.data(), kTrainStateSectionSize));
    RemoveTrainSections();
    ResetSectionHandlers();
    // Both pointers must go back before the test ends, since `lines` is a local and the tables die
    // with the fixture.
    g_pTrainOperation = previous;
    g_pEdgeLines = previousLines;
}

} // namespace
