// The game's sections as the program installs them in the section table: the
// entries that putting a section back returns to, and the empty states of the
// block stores whose format a subsystem above the table owns.
#include "app/GameSections.h"
#include "sim/GameClockSection.h"

#include "core/SaveSections.h"
#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"
#include "core/SectionFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A section handler that serves `size` bytes of 0xAB and takes any bytes.
SectionHandler FakeHandler(uint64_t size)
{
    return SectionHandler{
        [size]() { return size; },
        [size](uint8_t* dest, uint64_t* written) {
            std::memset(dest, 0xAB, size);
            *written = size;
            return true;
        },
        [](const uint8_t*, uint64_t) { return true; },
    };
}

// The bytes SerializeSection writes for `section` now.
std::vector<uint8_t> Serialized(int section)
{
    std::vector<uint8_t> bytes(2 * GetSectionSize(section) + 1);
    uint64_t size = 0;
    EXPECT_TRUE(SerializeSection(section, bytes.data(), &size));
    bytes.resize(size);
    return bytes;
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof(word));
    return word;
}

// The table's handlers and block stores are emptied before and after; the
// program's entries, which a test may change, are installed again after.
class GameSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSectionHandlers(); }
    void TearDown() override
    {
        InstallGameSections();
        ResetSectionHandlers();
    }
};


TEST_F(GameSectionsTest, PuttingASectionBackGivesTheProgramsEntry)
{
    // The game header's writer marks the file complete at offset 1,580; a
    // block store would write zero there.
    const std::vector<uint8_t> header = Serialized(1);
    ASSERT_EQ(header.size(), 133'664u);
    EXPECT_EQ(WordAt(header, kHeaderSaveCompleteOffset), 1u);

    SetSectionHandler(kGameHeaderSection, FakeHandler(16));
    SetSectionHandler(kClockSection, FakeHandler(24));
    EXPECT_EQ(GetSectionSize(1), 16u);
    RestoreSectionHandler(kGameHeaderSection);
    EXPECT_EQ(GetSectionSize(1), 133'664u);
    EXPECT_EQ(WordAt(Serialized(1), kHeaderSaveCompleteOffset), 1u);
    EXPECT_EQ(GetSectionSize(2), 24u);

    ResetSectionHandlers();
    EXPECT_EQ(GetSectionSize(2), 1'320u);
    EXPECT_EQ(Serialized(2), [] {
        std::vector<uint8_t> clock(kClockSectionSize);
        SaveClockSection(clock.data());
        return clock;
    }());
}

TEST_F(GameSectionsTest, EveryGameSectionHasItsFixedSize)
{
    // Sections 1 to 8.
    const uint64_t sizes[] = {133'664, 1'320, 11'616, 384, 27'600, 2'496, 1'836'680, 13'640};
    for (int section = kGameHeaderSection; section <= kFinanceHistorySection; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(GetSectionSize(section), sizes[section - 1]);
        EXPECT_EQ(Serialized(section).size(), sizes[section - 1]);
    }
}

TEST_F(GameSectionsTest, EmptyWorldSectionsCarryTheOwnersEmptyState)
{
    // The development grid: format word 1 and the section's size (131,080,
    // 0x20008), then an empty grid.
    const std::vector<uint8_t> develop = Serialized(21);
    ASSERT_EQ(develop.size(), 131'080u);
    const uint8_t start[] = {1, 0, 0, 0, 0x08, 0x00, 0x02, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(develop.begin(), develop.begin() + 8), std::vector<uint8_t>(start, start + 8));
    EXPECT_EQ(std::count(develop.begin() + 8, develop.end(), 0), 131'072);

    // The train sections of a world without trains, as the trains' own
    // writers give them for an empty table.
    const auto empty = std::make_unique<CTrainOperation>();
    std::vector<uint8_t> table(kTrainTableSectionSize), state(kTrainStateSectionSize);
    SaveTrainTable(*empty, table.data());
    SaveTrainState(*empty, EdgeLineBlock{}, state.data());
    EXPECT_EQ(Serialized(kTrainTableSection), table);
    EXPECT_EQ(Serialized(kTrainStateSection), state);
    // Sections the program gives no empty state stay zero: the terrain.
    const std::vector<uint8_t> terrain = Serialized(9);
    EXPECT_EQ(std::count(terrain.begin(), terrain.end(), 0), 852'481);
}

TEST_F(GameSectionsTest, ANewEmptyStateReplacesWhatTheStoreHeld)
{
    // Bytes of a loaded file are held and written back unchanged ...
    std::vector<uint8_t> loaded(131'080, 0x5A);
    ASSERT_TRUE(DeserializeSection(21, loaded.data(), loaded.size()));
    EXPECT_EQ(Serialized(21), loaded);
    // ... until the store is given another empty state, which it then starts
    // from; putting the sections back keeps that state.
    SetBlockStoreEmptyState(kDevelopSection, [](uint8_t* block) { block[3] = 7; });
    std::vector<uint8_t> expected(131'080, 0);
    expected[3] = 7;
    EXPECT_EQ(Serialized(21), expected);
    ResetSectionHandlers();
    EXPECT_EQ(Serialized(21), expected);
}

} // namespace
