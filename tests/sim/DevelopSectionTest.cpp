// Save section 21: the development's level grid written and read back, the
// damaged and foreign sections, and the section's handler in the save
// container.
#include "world/StructureWorldFixture.h"

#include "core/SaveSections.h"
#include "core/WorldPointers.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopSection.h"
#include "core/SectionFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Marks cells that a load has to overwrite. At 48,879 it also passes the lower bound of 240 that
// Rebuilt() asks of the house, so that check needs its upper bound to tell a rebuilt level from a
// leftover mark.
constexpr uint16_t kSectionSentinel = 0xBEEF;

// Builds a section by hand: the version in bytes 0 to 3 and the size field in 4 to 7, both low
// byte first, then `fill` in each 16-bit cell. `sizeField` and `length` are independent, so a
// header can claim more or less than the buffer holds.
std::vector<uint8_t> DevelopSectionBytes(uint32_t version, uint32_t sizeField, size_t length, uint16_t fill)
{
    std::vector<uint8_t> bytes(length, 0);
    // The `i < length` tests let a section end inside its header: with length 7 the size field
    // gets three of its four bytes.
    for (size_t i = 0; i < 4 && i < length; ++i)
        bytes[i] = static_cast<uint8_t>(version >> (8 * i));
    for (size_t i = 4; i < 8 && i < length; ++i)
        bytes[i] = static_cast<uint8_t>(sizeField >> (8 * (i - 4)));
    // Only whole cells are filled; an odd last byte would stay 0.
    for (size_t i = 8; i + 1 < length; i += 2) {
        bytes[i] = static_cast<uint8_t>(fill);
        bytes[i + 1] = static_cast<uint8_t>(fill >> 8);
    }
    return bytes;
}

} // namespace

class DevelopSectionTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        Manager = std::make_unique<CDevelopManager>();
        // One house on the flat level-2 ground: a rebuilt grid gives it a level.
        PlaceOwner(2, 40, 50, 11, 0, 0);
        UpdateAllColumns();
    }
    void FillSentinel()
    {
        for (uint16_t& level : Manager->LevelGrid)
            level = kSectionSentinel;
    }
    // Rebuilt: the empty cells at 0, the house at 240 or more.
    bool Rebuilt() const
    {
        return Manager->GetLevel(0, 0) == 0 && Manager->GetLevel(255, 255) == 0 && Manager->GetLevel(40, 50) >= 240 &&
               Manager->GetLevel(40, 50) < kSectionSentinel;
    }
    std::unique_ptr<CDevelopManager> Manager;
};

TEST_F(DevelopSectionTest, RoundTripIsByteForByte)
{
    // 7919 is odd, so its multiples modulo 65,536 differ in all 65,536 cells, and a swapped or
    // shifted cell shows up in the comparison.
    for (int i = 0; i < kDevelopMapCells; ++i)
        Manager->LevelGrid[i] = static_cast<uint16_t>((i * 7919) & 0xFFFF);
    std::vector<uint8_t> first(kDevelopSectionSize);
    Manager->SaveSection(first.data());
    // The size field counts the header too: 8 + 65,536 x 2 = 131,080, or 0x00020008.
    const uint8_t header[8] = {1, 0, 0, 0, 0x08, 0x00, 0x02, 0x00}; // 1 and 131,080
    EXPECT_EQ(std::memcmp(first.data(), header, 8), 0);
    EXPECT_EQ(first[8 + 2 * 1], static_cast<uint8_t>(7919 & 0xFF)); // cell 1, low byte first

    // A second manager does the loading, so equal grids can't be left over from the one that
    // saved.
    auto other = std::make_unique<CDevelopManager>();
    ASSERT_TRUE(other->LoadSection(first.data(), first.size()));
    EXPECT_TRUE(other->LevelGridLoaded);
    EXPECT_EQ(std::memcmp(other->LevelGrid, Manager->LevelGrid, sizeof(Manager->LevelGrid)), 0);
    std::vector<uint8_t> second(kDevelopSectionSize);
    other->SaveSection(second.data());
    EXPECT_EQ(first, second);
}

TEST_F(DevelopSectionTest, DamagedAndForeignSections)
{
    struct Case {
        const char* name;
        uint32_t version;
        uint32_t sizeField;
        size_t length;
        bool loads;
        bool rebuilt;
        int cellsCopied; // of the fill value 7, when the load copies
    };
    // The one case that loads claims far more than the grid holds and brings 64 spare bytes; the
    // copy stops at the last cell. A claim of 8 + 20 bytes would cover ten cells and is refused
    // outright, not loaded in part.
    const Case cases[] = {
        {"version 2", 2, 131'080, kDevelopSectionSize, false, true, 0},
        {"version 0", 0, 131'080, kDevelopSectionSize, false, true, 0},
        {"shorter than the header", 1, 131'080, 7, false, true, 0},
        {"header only", 1, 8, 8, false, true, 0},
        {"size field below the header", 1, 4, kDevelopSectionSize, false, true, 0},
        {"size field 0", 1, 0, kDevelopSectionSize, false, true, 0},
        {"size field beyond the grid", 1, 0x7FFF'FFFF, kDevelopSectionSize + 64, true, false, kDevelopMapCells},
        {"truncated grid", 1, 131'080, 1'000, false, true, 0},
        {"size field shorter than the grid", 1, 8 + 20, kDevelopSectionSize, false, true, 0},
        {"odd size field", 1, 8 + 21, kDevelopSectionSize, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so the marks go back before each load; otherwise the grid
        // rebuilt for the previous case could pass for this one's.
        FillSentinel();
        // Exactly `length` bytes, so any read beyond them is caught.
        const std::vector<uint8_t> bytes = DevelopSectionBytes(c.version, c.sizeField, c.length, 7);
        EXPECT_EQ(Manager->LoadSection(bytes.data(), bytes.size()), c.loads);
        EXPECT_EQ(Manager->LevelGridLoaded, c.loads);
        if (c.rebuilt) {
            EXPECT_TRUE(Rebuilt());
            continue;
        }
        for (int i = 0; i < kDevelopMapCells; ++i) {
            const uint16_t expected = i < c.cellsCopied ? 7 : kSectionSentinel;
            if (Manager->LevelGrid[i] != expected) {
                ADD_FAILURE() << "cell " << i << " holds " << Manager->LevelGrid[i];
                break;
            }
        }
    }
}

// A missing section counts as success, unlike a damaged one: LoadSection returns true after
// rebuilding, yet LevelGridLoaded is false because no level came from a save. Length 0 means
// missing whether or not the pointer is null.
TEST_F(DevelopSectionTest, NoSectionRebuildsTheGridAndLoads)
{
    FillSentinel();
    EXPECT_TRUE(Manager->LoadSection(nullptr, 0));
    EXPECT_FALSE(Manager->LevelGridLoaded);
    EXPECT_TRUE(Rebuilt());
    const uint8_t byte = 0;
    FillSentinel();
    EXPECT_TRUE(Manager->LoadSection(&byte, 0));
    EXPECT_TRUE(Rebuilt());
}

TEST_F(DevelopSectionTest, TheContainerReachesTheManagerWhileItExists)
{
    CDevelopManager* previous = g_pDevelopManager;
    // Neither the handler's installation nor the container calls are handed a manager, so this
    // global has to name the one under test first.
    g_pDevelopManager = Manager.get();
    InstallDevelopSectionHandler();
    Manager->SetLevel(3, 4, 1234);
    EXPECT_EQ(GetSectionSize(21), kDevelopSectionSize);
    std::vector<uint8_t> bytes(2 * kDevelopSectionSize);
    uint64_t written = 0;
    ASSERT_TRUE(SerializeSection(kDevelopSection, bytes.data(), &written));
    EXPECT_EQ(written, kDevelopSectionSize);
    // With the cell cleared, 1234 can only come back from the saved bytes.
    Manager->SetLevel(3, 4, 0);
    EXPECT_TRUE(DeserializeSection(21, bytes.data(), written));
    EXPECT_EQ(Manager->GetLevel(3, 4), 1234);
    bytes[0] = 2; // another version fails the section
    EXPECT_FALSE(DeserializeSection(21, bytes.data(), written));
    // The fixture destroys its manager after the test, so neither the handler nor the global may
    // go on referring to it.
    RemoveDevelopSectionHandler();
    g_pDevelopManager = previous;
    ResetSectionHandlers();
}
