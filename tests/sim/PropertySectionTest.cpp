/*
 * Checks that the property part of a save can be written to a flat buffer, read back and refused
 * when damaged. The fixture saves the live globals before a test and loads them back afterwards,
 * so the tests may overwrite them freely. FillPropertyState puts recognisable values in the
 * globals, SavePropertySection turns them into bytes, and the tests then look at, patch or reload
 * those bytes. The restore uses the same save and load functions that are under test, so a fault
 * in them can also leak state into later tests.
 */
#include "core/GameSections.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/PropertySection.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A snapshot of everything section 7 carries.
struct PropertySectionSnapshot {
    // The save function gets only a pointer, so the buffer must already have the full section
    // size.
    std::vector<uint8_t> Bytes = std::vector<uint8_t>(kPropertySectionSize);
    void Take() { ASSERT_TRUE(SavePropertySection(Bytes.data())); }
};

namespace {

// Gives the blocks values that differ from entry to entry, so that a shifted or swapped block
// shows up.
void FillPropertyState()
{
    // The step of 97 fills records 0, 97, 194 and so on up to 485 and beyond. The records between
    // are not touched, and the damage test counts on record 1 being empty.
    for (int i = 0; i < kPropertyCellCount; i += 97) {
        PropertyRecord& r = g_PropertyTable[i];
        r = PropertyRecord{};
        r.Present = 1;
        // Odd records get kind 40 and even ones an odd kind from 13 to 31: record 194 gets 13 + 14
        // = 27. The validator accepts only certain kinds, so a new formula must stay within them.
        r.Kind = static_cast<int8_t>(i % 2 ? 40 : 13 + i % 20);
        r.Index = static_cast<int8_t>(i % 32);
        r.Direction = static_cast<uint8_t>(i % 4);
        r.Level = static_cast<uint8_t>(i % 16);
        r.YearsHeld = static_cast<uint8_t>(1 + i % 10);
        r.BookValue = i;
        r.Revenue = -i;
        r.Expense = 3 * i;
        r.Profit = -7 * i;
    }
    // The unsigned product wraps at 32 bits, which is well defined and spreads the values over the
    // whole range.
    for (int i = 0; i < kLandPriceCellCount; ++i)
        g_LandPriceTable[i] = static_cast<uint32_t>(i * 2'654'435'761u);
    // From entry 1 on the value lies above the low 32 bits, so a block cut to 32 bits would lose
    // it.
    for (int i = 0; i < kYearlyValueCount; ++i)
        g_YearlyValue[i] = int64_t{i} << 40;
    for (int b = 0; b < kAreaBlockCount; ++b)
        g_AreaStats.Pools[b] = b * 1'000;
    g_PropertyPass = PropertyPassState{0, 77, -123'456'789'012};
    for (int i = 0; i < kFacilityBalanceCount; ++i)
        g_FacilityBalances[i] = -int64_t{i} * 1'000'000'007;
}

} // namespace

class PropertySectionTest : public ::testing::Test {
protected:
    void SetUp() override { m_Saved.Take(); }
    void TearDown() override { ASSERT_TRUE(LoadPropertySection(m_Saved.Bytes.data(), m_Saved.Bytes.size())); }

private:
    PropertySectionSnapshot m_Saved;
};

TEST_F(PropertySectionTest, RoundTripIsByteForByte)
{
    FillPropertyState();
    std::vector<uint8_t> first(kPropertySectionSize);
    ASSERT_TRUE(SavePropertySection(first.data()));
    // The blocks lie at their offsets.
    int32_t cursorY = 0;
    // CursorY is the second 32-bit field of the pass block, hence the 4 bytes after its start.
    std::memcpy(&cursorY, first.data() + kPropertyPassOffset + 4, 4);
    EXPECT_EQ(cursorY, 77);
    PropertyRecord r;
    // The records start at offset 0 of the section, so record 97 lies 97 record sizes in and its
    // book value is its own number.
    std::memcpy(&r, first.data() + 97 * sizeof(PropertyRecord), sizeof(r));
    EXPECT_EQ(r.BookValue, 97);
    int64_t balance = 0;
    std::memcpy(&balance, first.data() + kFacilityBalancesOffset + 16 * 8, 8);
    EXPECT_EQ(balance, -16 * int64_t{1'000'000'007});

    // Wiped first, so that the values checked after the load can only have come from the buffer.
    std::memset(g_PropertyTable, 0, sizeof(g_PropertyTable));
    std::memset(g_LandPriceTable, 0, sizeof(g_LandPriceTable));
    std::memset(g_AreaStats.Pools, 0, sizeof(g_AreaStats.Pools));
    g_PropertyPass = PropertyPassState{};
    ASSERT_TRUE(LoadPropertySection(first.data(), first.size()));
    EXPECT_EQ(g_PropertyTable[97 * 3].Profit, -7 * 97 * 3);
    EXPECT_EQ(g_AreaStats.Pools[255], 255'000);
    std::vector<uint8_t> second(kPropertySectionSize);
    ASSERT_TRUE(SavePropertySection(second.data()));
    EXPECT_EQ(first, second);
}

TEST_F(PropertySectionTest, DamagedSectionsAreRefusedAndChangeNothing)
{
    FillPropertyState();
    std::vector<uint8_t> good(kPropertySectionSize);
    ASSERT_TRUE(SavePropertySection(good.data()));
    EXPECT_EQ(ValidatePropertySection(good.data(), good.size()), PropertySectionError::Valid);

    // Record 485 is one of the filled ones (5 x 97). Its first six fields take one byte each, so
    // offsets 0 to 5 in the cases pick Present, Kind, Index, Direction, Level and YearsHeld.
    const size_t rec = 97 * 5 * sizeof(PropertyRecord); // record 485, present
    const size_t empty = 1 * sizeof(PropertyRecord);    // record 1, empty
    // Each case overwrites a few bytes of a good section and names the error expected. Numbers are
    // little-endian: {0, 1, 0, 0} is 256, and {0, 0, 0, 0x80} is the lowest 32-bit value.
    const struct {
        const char* What;
        size_t Offset;
        std::vector<uint8_t> Bytes;
        PropertySectionError Error;
    } cases[] = {
        {"present 2", rec + 0, {2}, PropertySectionError::BadPresentFlag},
        {"present 255 on an empty record", empty + 0, {255}, PropertySectionError::BadPresentFlag},
        {"road kind", rec + 1, {9}, PropertySectionError::BadKind},
        {"kind 99", rec + 1, {99}, PropertySectionError::BadKind},
        {"negative kind", rec + 1, {0xF0}, PropertySectionError::BadKind},
        {"index 32", rec + 2, {32}, PropertySectionError::BadIndex},
        {"negative index", rec + 2, {0x80}, PropertySectionError::BadIndex},
        {"direction 4", rec + 3, {4}, PropertySectionError::BadDirection},
        {"level 16", rec + 4, {16}, PropertySectionError::BadLevel},
        {"eleven years", rec + 5, {11}, PropertySectionError::BadYears},
        {"negative pool", kAreaPoolsOffset + 40, {0, 0, 0, 0x80}, PropertySectionError::NegativePool},
        {"cursor x 256", kPropertyPassOffset, {0, 1, 0, 0}, PropertySectionError::BadCursor},
        {"cursor y -1", kPropertyPassOffset + 4, {0xFF, 0xFF, 0xFF, 0xFF}, PropertySectionError::BadCursor},
    };
    // The good section has record 485 present. With the table emptied here, a refused load that
    // still wrote its records would show up in the loop.
    std::memset(g_PropertyTable, 0, sizeof(g_PropertyTable));
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.Offset, c.Bytes.data(), c.Bytes.size());
        EXPECT_EQ(ValidatePropertySection(bad.data(), bad.size()), c.Error) << c.What;
        EXPECT_FALSE(LoadPropertySection(bad.data(), bad.size())) << c.What;
        EXPECT_EQ(g_PropertyTable[485].Present, 0) << c.What;
    }
    // The size has to match exactly: one byte short and one byte too long are both refused, as is
    // a null buffer.
    EXPECT_FALSE(LoadPropertySection(good.data(), good.size() - 1));
    EXPECT_FALSE(LoadPropertySection(nullptr, good.size()));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(LoadPropertySection(longer.data(), longer.size()));
    // An empty record's other bytes are not read.
    std::vector<uint8_t> quiet = good;
    // The same kind 99 that was refused on record 485 passes here, because Present is 0.
    quiet[empty + 1] = 99;
    EXPECT_TRUE(LoadPropertySection(quiet.data(), quiet.size()));
}
