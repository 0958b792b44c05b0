/*
 * Checks the table of structure types and the lookups built on it: records by category and index,
 * sizes by direction, flags, models, footprints, point lists and the light schedule of each map
 * column. The lookups take no catalogue argument and read the one g_pStructCatalog points to, so
 * the fixture installs a freshly initialised catalogue for each test and puts the old pointer back
 * afterwards. Light times are drawn from the shared PlatRand sequence, so the tests seed it before
 * they check exact values or the number of draws. Most cases are rows of a table, traced by pair,
 * so that a failure names its row.
 */
#include "world/StructCatalog.h"

#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Something other than null for the out parameters to overwrite.
const Vector3 kZeroPoint{};
const uint8_t kZeroPhase = 0;

class StructCatalogTest : public ::testing::Test {
protected:
    // The old pointer is saved before it is replaced, as TearDown needs it. Catalog keeps the
    // ownership and the global only borrows it.
    void SetUp() override
    {
        m_Previous = g_pStructCatalog;
        Catalog = std::make_unique<CStructCatalog>();
        Catalog->Init();
        g_pStructCatalog = Catalog.get();
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the global stops pointing at
        // Catalog while that object still exists.
        g_pStructCatalog = m_Previous;
        // The generator's state is shared too. Seeding it with 1 keeps the next test from
        // depending on how many numbers this one drew.
        PlatSrand(1);
    }

    std::unique_ptr<CStructCatalog> Catalog;

private:
    CStructCatalog* m_Previous = nullptr;
};

// Compares all the bytes, the reserved fields included, so a cell that only looks unlit by its
// times does not count as unlit.
bool SameCell(const LightScheduleCell& a, const LightScheduleCell& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST_F(StructCatalogTest, EveryCategoryHoldsItsNumberOfRecords)
{
    static constexpr std::pair<int, uint32_t> kCounts[] = {
        {1, 8},   {2, 2},   {4, 7},   {5, 33},  {6, 217}, {7, 7},   {8, 6},   {9, 4},   {10, 2},
        {11, 6},  {12, 2},  {13, 3},  {14, 2},  {15, 4},  {16, 2},  {17, 12}, {18, 4},  {19, 32},
        {20, 32}, {21, 2},  {22, 1},  {23, 5},  {24, 3},  {25, 2},  {26, 1},  {27, 1},  {28, 14},
        {29, 1},  {30, 2},  {31, 2},  {32, 1},  {33, 3},  {34, 8},  {35, 5},  {36, 16}, {37, 3},
        {38, 2},  {39, 1},  {40, 16}, {41, 11}, {42, 2},  {44, 9},
    };
    // Categories missing from the list above, such as 0, 3 and 43, keep the zero set here and so
    // must turn out empty in the catalogue.
    uint32_t expected[kStructKindCount] = {};
    uint32_t total = 0;
    for (const auto& [category, count] : kCounts) {
        expected[category] = count;
        total += count;
    }
    // Checks the list itself: a mistyped count shows up here before it is held against the
    // catalogue.
    EXPECT_EQ(total, 496u);
    EXPECT_EQ(Catalog->RecordCount, 496);
    for (int c = 0; c < kStructKindCount; ++c)
        EXPECT_EQ(Catalog->CategoryCount(c), expected[c]) << "category " << c;
    // A category outside the range has no records; the count must answer 0 instead of reading
    // beside its array.
    EXPECT_EQ(Catalog->CategoryCount(45), 0u);
    EXPECT_EQ(Catalog->CategoryCount(-1), 0u);
}

TEST_F(StructCatalogTest, IndexFindsEveryRecordAndTheRecordsAreWellFormed)
{
    std::set<std::pair<int, int>> seen;
    int indexed = 0;
    for (int c = 0; c < kStructKindCount; ++c) {
        // Counts the entries that name a record. Together with the round trip below, where each
        // record is found under its own pair, a matching total leaves no entry that leads to a
        // wrong record.
        for (int i = 0; i < kStructIndexCount; ++i)
            indexed += Catalog->TypeIndex[c][i] != kStructNoRecord;
    }
    EXPECT_EQ(indexed, 496);
    for (int r = 0; r < kStructTypeCount; ++r) {
        const StructTypeRecord& rec = g_StructTypeTable[r];
        SCOPED_TRACE(testing::Message() << "record " << r << " = " << int(rec.category) << "/" << int(rec.index));
        // emplace reports false when the pair is already in the set. Two records with one pair
        // could not both be reached, since the index holds a single number for it.
        EXPECT_TRUE(seen.emplace(rec.category, rec.index).second) << "pair listed twice";
        EXPECT_EQ(GetStructRecordNumber(rec.category, rec.index), r);
        // Compares addresses: the lookup hands out a pointer into the static table and not a copy.
        EXPECT_EQ(GetStructRecord(rec.category, rec.index), &rec);
        EXPECT_NE(rec.category, 0);
        EXPECT_NE(rec.category, 3);
        // A continuation cell stands for a building whose owner is in another cell, so its kind
        // must not have a record of its own.
        EXPECT_NE(rec.category, kKindContinuation);
        EXPECT_LT(rec.category, kStructKindCount);
        EXPECT_GE(rec.heightLevels, 1);
        EXPECT_LE(rec.heightLevels, 12);
        EXPECT_GE(rec.sizeX, 1);
        EXPECT_GE(rec.sizeY, 1);
        // Accepts 0, 1, 2 and 4; a value of 3 is an error in the table.
        EXPECT_TRUE(rec.orientations <= 2 || rec.orientations == 4);
        // Minutes since midnight, so 1439 is the last valid one and 1440 would already be the next
        // day.
        EXPECT_LT(rec.lightOnMinute, 1440);
        EXPECT_LT(rec.lightOffMinute, 1440);
        EXPECT_EQ(rec.reserved, 0);
        // The last unit must be the terminator, since names are read as null-terminated strings,
        // as in the comparison of listed values below.
        EXPECT_EQ(rec.name[kStructNameLength - 1], u'\0');
        // -1 is a valid entry and means that the type has no model; anything lower is an error.
        EXPECT_GE(rec.modelIndex, -1);
    }
}

// One expected record, in the order of the rows below. The minutes count from midnight, so 1095 is
// 18:15. An on time later than the off time means lit overnight: 1020 to 300 runs from 17:00 to
// 05:00, while the 1080 to 1320 of 39/0 ends on the same evening at 22:00.
struct RecordCase {
    int Category, Index;
    const char16_t* Name;
    int SizeX, SizeY, Levels, Orientations;
    uint16_t Flags;
    int OnMinute, OffMinute, OnFade, OffFade, Model;
};

TEST_F(StructCatalogTest, RecordsHoldTheirListedValues)
{
    static const RecordCase kCases[] = {
        {1, 0, u"木１", 1, 1, 1, 4, 0, 0, 0, 30, 30, 212},
        {4, 5, u"畑４大", 1, 2, 1, 2, 0, 0, 0, 30, 30, 105},
        {5, 0, u"線路１本駅", 5, 2, 1, 4, 4, 1020, 300, 30, 30, 115},
        {5, 7, u"田舎駅分離帯", 5, 1, 1, 4, 0, 0, 0, 0, 0, -1},
        {5, 19, u"都市駅高架柱", 1, 1, 1, 1, 0, 0, 0, 30, 30, 155},
        {5, 32, u"地下駅分離帯（７）", 7, 1, 1, 4, 0, 0, 0, 0, 0, -1},
        {6, 1, u"線路・勾配", 1, 4, 2, 4, 0, 0, 0, 30, 30, 125},
        {6, 8, u"A,B,C", 1, 1, 1, 0, 0x8000, 0, 0, 30, 30, 3},
        {6, 33, u"直線B,C", 1, 1, 1, 0, 0x8001, 0, 0, 30, 30, 50},
        {6, 121, u"トンネル", 1, 1, 1, 4, 0, 0, 0, 0, 0, 133},
        {6, 218, u"線路・勾配穴ラスト手前", 1, 1, 1, 4, 0, 0, 0, 30, 30, -1},
        {11, 1, u"アパート１", 1, 1, 1, 4, 4, 1095, 60, 30, 30, 0},
        {15, 3, u"ホテル４", 3, 3, 4, 4, 4, 1080, 270, 30, 30, 20},
        {17, 6, u"低層ビル７", 2, 2, 3, 4, 4, 1110, 90, 30, 30, 6},
        {19, 11, u"高層ビルＤ３", 2, 2, 10, 2, 132, 1080, 330, 30, 30, 29},
        {19, 16, u"高層ビルＡ", 3, 2, 1, 2, 4, 1080, 330, 30, 30, -1},
        {20, 2, u"超高層ビルＡ３", 3, 3, 11, 2, 132, 1080, 330, 30, 30, 26},
        {28, 0, u"港", 5, 2, 1, 4, 20, 1020, 300, 30, 30, 74},
        {28, 13, u"港付資材１２個", 1, 1, 1, 4, 0, 0, 0, 0, 0, -1},
        {30, 0, u"東京タワー", 3, 3, 12, 1, 4, 1020, 300, 30, 30, 78},
        {32, 0, u"スキー場()", 1, 2, 2, 4, 32, 0, 0, 0, 0, 94},
        {34, 1, u"空港A1", 6, 5, 1, 4, 68, 1020, 300, 30, 30, -1},
        {34, 4, u"空港用森１", 1, 1, 4, 1, 0, 0, 0, 30, 30, 214},
        {36, 3, u"", 1, 1, 1, 2, 0, 0, 0, 0, 0, 170},
        {36, 4, u"工場付資材１個", 1, 1, 1, 4, 0, 0, 0, 0, 0, 171},
        {37, 0, u"公園(小)", 2, 1, 1, 4, 4, 1080, 360, 30, 30, 73},
        {39, 0, u"学校", 4, 4, 1, 4, 4, 1080, 1320, 30, 30, 75},
        {40, 13, u"資材2x2", 2, 2, 1, 4, 0, 0, 0, 0, 0, 170},
        {41, 3, u"ＤＷビル(大)", 3, 4, 9, 4, 68, 1020, 330, 30, 30, 44},
        {41, 9, u"EIFFEL", 3, 3, 9, 1, 4, 1020, 300, 30, 30, 225},
        {42, 1, u"工事中", 2, 2, 1, 4, 0, 0, 0, 30, 30, -1},
        {44, 6, u"池", 1, 1, 1, 4, 0, 0, 0, 30, 30, 209},
        {44, 8, u"岸辺斜め", 1, 1, 1, 4, 8, 0, 0, 30, 30, 209},
    };
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Category << "/" << c.Index);
        const StructTypeRecord* rec = GetStructRecord(c.Category, c.Index);
        // Stops the test here, as the lines below read through the pointer.
        ASSERT_NE(rec, nullptr);
        // Both sides become strings so that the text is compared and not the addresses; whatever
        // follows the terminator in the record is ignored.
        EXPECT_EQ(std::u16string(rec->name), std::u16string(c.Name));
        EXPECT_EQ(rec->sizeX, c.SizeX);
        EXPECT_EQ(rec->sizeY, c.SizeY);
        EXPECT_EQ(rec->heightLevels, c.Levels);
        EXPECT_EQ(rec->orientations, c.Orientations);
        EXPECT_EQ(rec->flags, c.Flags);
        EXPECT_EQ(rec->lightOnMinute, c.OnMinute);
        EXPECT_EQ(rec->lightOffMinute, c.OffMinute);
        EXPECT_EQ(rec->lightOnFade, c.OnFade);
        EXPECT_EQ(rec->lightOffFade, c.OffFade);
        EXPECT_EQ(rec->modelIndex, c.Model);
    }
}

// BaseX and BaseY are the size as listed, whatever the direction; SizeX and SizeY are the size
// after turning.
struct SizeCase {
    int Category, Index, Direction;
    int BaseX, BaseY, SizeX, SizeY, Levels;
};

TEST_F(StructCatalogTest, SizesAndHeightsByDirection)
{
    // Directions 1 and 3 swap the two sides, 0 and 2 keep them: 19/0 is listed as 3 by 2 and
    // covers 2 by 3 in direction 1. Category 56 has no records, yet index 0 must answer the 1 by 4
    // size and two levels of a slope, while index 5 answers a single cell.
    static constexpr SizeCase kCases[] = {
        {6, 1, 0, 1, 4, 1, 4, 2},      // the slope part
        {6, 1, 1, 1, 4, 4, 1, 2},      // turned
        {6, 1, 3, 1, 4, 4, 1, 2},
        {6, 1, 2, 1, 4, 1, 4, 2},
        {30, 0, 0, 3, 3, 3, 3, 12},    // the tallest type
        {19, 0, 1, 3, 2, 2, 3, 6},
        {34, 0, 1, 12, 5, 5, 12, 4},
        {36, 2, 0, 4, 2, 4, 2, 2},
        {56, 0, 0, 1, 4, 1, 4, 2},     // the slope column
        {56, 0, 1, 1, 4, 4, 1, 2},
        {56, 5, 1, 1, 1, 1, 1, 1},
        {45, 0, 0, 1, 1, 1, 1, 1},
    };
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Category << "/" << c.Index << " direction " << c.Direction);
        EXPECT_EQ(GetStructBaseSizeX(c.Category, c.Index), c.BaseX);
        EXPECT_EQ(GetStructBaseSizeY(c.Category, c.Index), c.BaseY);
        EXPECT_EQ(GetStructSizeX(c.Category, c.Index, c.Direction), c.SizeX);
        EXPECT_EQ(GetStructSizeY(c.Category, c.Index, c.Direction), c.SizeY);
        EXPECT_EQ(GetStructHeightLevels(c.Category, c.Index), c.Levels);
    }
}

// A grid loaded from a file can name any (kind, index): a pair without a
// record, or a key outside the table, answers the defaults of an empty type.
TEST_F(StructCatalogTest, PairsWithoutRecordAnswerTheDefaults)
{
    // The pairs cover gaps inside a category (6/0, 6/2), the first index past its end (1/8,
    // 6/219), empty categories and keys far outside. With 1/256 the index must not be cut to a
    // byte, or it would become 0 and find the tree 1/0.
    static constexpr std::pair<int, int> kPairs[] = {
        {0, 0}, {3, 0}, {1, 8}, {6, 0}, {6, 2}, {6, 219}, {43, 1}, {42, 2},
        {45, 0}, {56, 300}, {255, 0}, {-1, 0}, {1, -1}, {1, 256}, {5, 65535}, {-100000, 70000},
    };
    for (const auto& [category, index] : kPairs) {
        SCOPED_TRACE(testing::Message() << category << "/" << index);
        EXPECT_EQ(GetStructRecordNumber(category, index), -1);
        EXPECT_EQ(GetStructRecord(category, index), nullptr);
        EXPECT_EQ(GetStructBaseSizeX(category, index), 1);
        EXPECT_EQ(GetStructBaseSizeY(category, index), 1);
        for (int direction = 0; direction < 4; ++direction) {
            EXPECT_EQ(GetStructSizeX(category, index, direction), 1);
            EXPECT_EQ(GetStructSizeY(category, index, direction), 1);
        }
        EXPECT_EQ(GetStructHeightLevels(category, index), 1);
        EXPECT_EQ(GetStructFlags(category, index), 0);
        // The -1 of the number lookup goes straight into the model lookup, so callers can chain
        // the two without a check in between.
        EXPECT_EQ(GetStructModelIndex(GetStructRecordNumber(category, index), 1, category), -1);
        EXPECT_EQ(SeedStructLightSchedule(3, 4, category, index), 0);
    }
    // 496 is the first number past the last record, and kStructNoRecord is what an unused index
    // entry holds; neither may be used to read the table.
    for (int record : {-1, 496, int(kStructNoRecord), 1 << 30})
        EXPECT_EQ(GetStructModelIndex(record, 0, 6), -1) << record;
}

TEST_F(StructCatalogTest, WithoutACatalogueEveryTypeIsEmpty)
{
    // Takes away the catalogue that SetUp installed. TearDown does not read this pointer, so it
    // needs no repair at the end.
    g_pStructCatalog = nullptr;
    EXPECT_EQ(GetStructSizeX(6, 1, 1), 1);
    EXPECT_EQ(GetStructHeightLevels(30, 0), 1);
    // The two levels of the slope column do not come from a record, so they hold without a
    // catalogue, while 30/0 just above drops from 12 to the default of 1.
    EXPECT_EQ(GetStructHeightLevels(56, 0), 2);
    EXPECT_EQ(GetStructFlags(19, 0), 0);
    EXPECT_EQ(GetStructModelIndex(0, 0, 1), -1);
    // Both pointers start out not null, so the checks below prove that the failed lookup wrote
    // null to them.
    const Vector3* points = &kZeroPoint;
    const uint8_t* phases = &kZeroPhase;
    EXPECT_EQ(FindStructLightList(20, 9, &points, &phases), 0);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(phases, nullptr);
    EXPECT_TRUE(SameCell(GetLightScheduleCell(0, 0), kUnlitLightScheduleCell));
    // Notes the first number after seed 5, then rewinds to the same seed. If the seeding call took
    // even one draw, the PlatRand at the end would return the second number and not this one.
    PlatSrand(5);
    const int next = PlatRand();
    PlatSrand(5);
    EXPECT_EQ(SeedStructLightSchedule(0, 0, 15, 0), 0);
    EXPECT_EQ(PlatRand(), next);
}

TEST_F(StructCatalogTest, FlagsOfATypeAndTheElevatedModelOfTrack)
{
    // Flags are compared as a whole, so an extra bit fails as well as a missing one.
    EXPECT_EQ(GetStructFlags(19, 0), kStructFlagLit | kStructFlagConstructionSite);
    EXPECT_EQ(GetStructFlags(20, 12), kStructFlagLit);
    EXPECT_EQ(GetStructFlags(28, 0), kStructFlagLit | kStructFlagOnWater);
    EXPECT_EQ(GetStructFlags(27, 0), kStructFlagLit | kStructFlagOnWater);
    EXPECT_EQ(GetStructFlags(32, 0), kStructFlagNoSlope);
    EXPECT_EQ(GetStructFlags(44, 0), kStructFlagWaterside);
    // Same category as the line above but no flag: the bit belongs to the single record and not to
    // the category.
    EXPECT_EQ(GetStructFlags(44, 6), 0);
    EXPECT_EQ(GetStructFlags(6, 10), kStructFlagSharedTrack | kStructFlagTrackMark);
    EXPECT_EQ(GetStructFlags(25, 1), kStructFlagLit | kStructFlagLargeBuilding);

    const int partA = GetStructRecordNumber(6, 8);   // "A,B,C": model 3 with an elevated variant
    const int slope = GetStructRecordNumber(6, 1);   // model 125, none
    EXPECT_EQ(GetStructModelIndex(partA, 0, 6), 3);
    // Levels 1 and 15 give the same model, so the second argument only chooses between the two
    // variants and is not added to the model number.
    EXPECT_EQ(GetStructModelIndex(partA, 1, 6), 64);
    EXPECT_EQ(GetStructModelIndex(partA, 15, 6), 64);
    EXPECT_EQ(GetStructModelIndex(partA, 1, 7), 3);  // only track takes the variant
    // Without an elevated variant the ordinary model serves at height too, so track never loses
    // its model by being raised.
    EXPECT_EQ(GetStructModelIndex(slope, 0, 6), 125);
    EXPECT_EQ(GetStructModelIndex(slope, 3, 6), 125);
    EXPECT_EQ(GetStructModelIndex(GetStructRecordNumber(15, 0), 4, 15), 19);
    // A type without a model answers -1 although its record exists, so -1 alone does not prove
    // that the pair is unknown.
    EXPECT_EQ(GetStructModelIndex(GetStructRecordNumber(5, 5), 0, 5), -1);
}

// Width and Depth are the cells that the whole placement takes up after turning, a yard included,
// which can be more than the record's own size.
struct FootprintCase {
    int Kind, Index, Direction, Width, Depth;
};

TEST_F(StructCatalogTest, FootprintOfAWholePlacement)
{
    // Some answers cannot come from the record's size. 6/218 is listed as 1 by 1 but counts as the
    // full 1 by 4 slope, 36/2 is listed as 4 by 2 but takes 4 by 4 with its yard, and the port
    // 28/0 grows from 5 by 2 to 5 by 3. Turning swaps the sides afterwards, so 28/7 in direction 1
    // is 3 by 5.
    static constexpr FootprintCase kCases[] = {
        {43, 1, 1, 1, 1},                                        // continuation cell
        {56, 0, 0, 1, 4}, {56, 0, 1, 4, 1}, {56, 7, 1, 1, 1},    // support columns
        {45, 0, 0, 1, 1}, {200, 3, 2, 1, 1},
        {6, 1, 0, 1, 4}, {6, 1, 1, 4, 1},                        // slope part
        {6, 216, 0, 1, 4}, {6, 215, 3, 4, 1}, {6, 218, 2, 1, 4}, // slope holes count as the slope
        {6, 217, 1, 4, 1}, {6, 219, 0, 1, 1}, {6, 214, 1, 1, 1},
        {5, 4, 0, 5, 6}, {5, 4, 1, 6, 5}, {5, 17, 3, 2, 1},      // stations
        {36, 0, 0, 2, 2}, {36, 1, 1, 2, 5}, {36, 1, 0, 5, 2},    // factories with their yards
        {36, 2, 3, 4, 4}, {36, 7, 1, 1, 1},
        {40, 13, 0, 2, 2}, {40, 14, 3, 3, 3}, {40, 15, 1, 4, 4}, {40, 5, 0, 1, 1},
        {28, 0, 0, 5, 3}, {28, 7, 0, 5, 3}, {28, 7, 1, 3, 5},    // the port with its yard
        {19, 0, 1, 2, 3}, {25, 0, 0, 5, 6}, {25, 0, 3, 6, 5},
        {3, 0, 0, 1, 1}, {-1, 0, 0, 1, 1},                       // no record
    };
    for (const FootprintCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Index << " direction " << c.Direction);
        // -1 is no possible size, so an output that the call leaves unwritten fails the checks.
        int32_t width = -1, depth = -1;
        GetStructureFootprint(c.Kind, c.Index, c.Direction, &width, &depth);
        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(depth, c.Depth);
    }
}

TEST_F(StructCatalogTest, CostClassOfTrackParts)
{
    // Pairs of part number and class. The classes do not follow the part numbers (53 gives 10, 54
    // gives 12, 55 gives 9), so they cannot be worked out by an offset. Parts without a class of
    // their own, and numbers out of range, answer 0, which is also the class of part 1.
    static constexpr std::pair<int, int> kClasses[] = {
        {1, 0},   {3, 1},   {63, 2},  {120, 3}, {4, 4},    {5, 5},    {6, 6},  {7, 7},
        {52, 8},  {53, 10}, {54, 12}, {55, 9},  {56, 11},  {57, 13},  {121, 14}, {122, 15},
        {58, 0},  {8, 0},   {2, 0},   {0, 0},   {123, 0},  {218, 0},  {-1, 0}, {1000, 0},
    };
    for (const auto& [part, cls] : kClasses)
        EXPECT_EQ(GetStructureClass(part), cls) << "part " << part;
}

TEST_F(StructCatalogTest, CranePointAndWarningLightLists)
{
    struct ListCount {
        int Category, Index, Count;
    };
    static constexpr ListCount kCranes[] = {
        {20, 29, 2}, {19, 24, 1}, {20, 14, 2}, {19, 29, 1}, {20, 19, 2}, {19, 19, 1}, {20, 24, 2}, {19, 14, 1},
    };
    static constexpr ListCount kLights[] = {
        {20, 9, 12},  {20, 10, 12}, {20, 11, 12}, {19, 6, 12},  {19, 7, 12},  {19, 8, 12},  {20, 0, 24},
        {20, 1, 24},  {20, 2, 24},  {19, 9, 12},  {19, 10, 12}, {19, 11, 12}, {20, 3, 20},  {20, 4, 20},
        {20, 5, 20},  {19, 3, 12},  {19, 4, 12},  {19, 5, 12},  {20, 6, 12},  {20, 7, 12},  {20, 8, 12},
        {19, 0, 12},  {19, 1, 12},  {19, 2, 12},  {41, 3, 12},  {30, 0, 13},  {30, 1, 5},   {18, 1, 8},
        {15, 0, 10},  {15, 3, 12},  {18, 2, 8},   {18, 3, 8},   {15, 1, 8},   {41, 9, 9},
    };
    // The number of lists is checked as well as each listed pair, so a list added to the catalogue
    // fails here until it gets its row above.
    EXPECT_EQ(Catalog->PointLists.size(), std::size(kCranes));
    EXPECT_EQ(Catalog->LightLists.size(), std::size(kLights));
    for (const ListCount& c : kCranes) {
        SCOPED_TRACE(testing::Message() << "crane " << c.Category << "/" << c.Index);
        const Vector3* points = nullptr;
        EXPECT_EQ(FindStructPointList(c.Category, c.Index, &points), c.Count);
        EXPECT_NE(points, nullptr);
        // Crane types have no warning lights. This call reuses points and overwrites it, so it has
        // to follow the checks of the crane list. It also shows that the phases output may be left
        // out by passing null.
        EXPECT_EQ(FindStructLightList(c.Category, c.Index, &points, nullptr), 0);
    }
    for (const ListCount& c : kLights) {
        SCOPED_TRACE(testing::Message() << "light " << c.Category << "/" << c.Index);
        const Vector3* points = nullptr;
        const uint8_t* phases = nullptr;
        ASSERT_EQ(FindStructLightList(c.Category, c.Index, &points, &phases), c.Count);
        ASSERT_NE(points, nullptr);
        ASSERT_NE(phases, nullptr);
        const StructTypeRecord* rec = GetStructRecord(c.Category, c.Index);
        ASSERT_NE(rec, nullptr);
        for (int k = 0; k < c.Count; ++k) {
            // The phase is a group number, and there are two groups, 0 and 1.
            EXPECT_LE(phases[k], 1);
            // Within the footprint and below the top of the type.
            EXPECT_LE(std::abs(points[k].x), 10.0f * rec->sizeX);
            // The record's sizeY runs along z, and y is the height. Points are measured from the
            // centre, with 10 units to either side for each cell: the 3 by 3 type 30/0 with 12
            // levels allows 30 each way and a height of up to 240.
            EXPECT_LE(std::abs(points[k].z), 10.0f * rec->sizeY);
            EXPECT_GT(points[k].y, 0.0f);
            EXPECT_LE(points[k].y, 20.0f * rec->heightLevels);
        }
    }

    const Vector3* points = &kZeroPoint;
    const uint8_t* phases = &kZeroPhase;
    EXPECT_EQ(FindStructLightList(20, 12, &points, &phases), 0);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(phases, nullptr);
    EXPECT_EQ(FindStructPointList(20, 9, &points), 0);
    // Index 29 does have a list in category 20, so the category must be compared as well as the
    // index.
    EXPECT_EQ(FindStructPointList(-1, 29, &points), 0);
    EXPECT_EQ(points, nullptr);

    ASSERT_EQ(FindStructPointList(20, 29, &points), 2);
    EXPECT_FLOAT_EQ(points[0].x, -6.6f);
    EXPECT_FLOAT_EQ(points[0].y, 11.0f);
    EXPECT_FLOAT_EQ(points[0].z, 18.25f);
    // The second point mirrors the first through the centre, with both x and z negated.
    EXPECT_FLOAT_EQ(points[1].x, 6.6f);
    EXPECT_FLOAT_EQ(points[1].z, -18.25f);

    ASSERT_EQ(FindStructLightList(20, 9, &points, &phases), 12);
    static constexpr uint8_t kGroups[12] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    static constexpr float kHeights[3] = {64.0f, 87.0f, 108.5f};
    // The twelve lights form three rings of four, so k / 4 picks the ring: lights 0 to 3 are at
    // 64, 4 to 7 at 87 and 8 to 11 at 108.5. The middle ring is in group 0 and the others in group
    // 1. Taking the absolute value checks the distance of the corners but leaves their order open.
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(phases[k], kGroups[k]) << k;
        EXPECT_FLOAT_EQ(points[k].y, kHeights[k / 4]) << k;
        EXPECT_FLOAT_EQ(std::abs(points[k].x), 15.5f) << k;
        EXPECT_FLOAT_EQ(std::abs(points[k].z), 19.0f) << k;
    }

    ASSERT_EQ(FindStructLightList(30, 1, &points, &phases), 5);
    EXPECT_FLOAT_EQ(points[0].x, 0.0f);
    EXPECT_FLOAT_EQ(points[0].y, 121.0f);
    EXPECT_FLOAT_EQ(points[0].z, 0.0f);
    EXPECT_EQ(phases[0], 1);
    // Four lights share one lower height and the other group, while light 0 stands alone on the
    // axis above them.
    for (int k = 1; k < 5; ++k) {
        EXPECT_FLOAT_EQ(points[k].y, 88.3f) << k;
        EXPECT_EQ(phases[k], 0) << k;
    }
}

TEST_F(StructCatalogTest, InitLeavesEveryColumnUnlit)
{
    ASSERT_NE(Catalog->Schedule, nullptr);
    // Counting first gives one failure with a total instead of a failure for each column.
    int lit = 0;
    for (int i = 0; i < kLightScheduleCellCount; ++i)
        lit += !SameCell(Catalog->Schedule[i], kUnlitLightScheduleCell);
    EXPECT_EQ(lit, 0);
    // The unlit cell is not all zero bytes, so filling the schedule with zeros would not make its
    // columns unlit.
    EXPECT_EQ(kUnlitLightScheduleCell.reserved1, 255);
}

// PlatSrand(1) gives 41, 18467, 6334, 26500, 19169, ...
TEST_F(StructCatalogTest, SeedingAHotelDrawsFourTimesInOrder)
{
    // The draws go to the on minute, on fade, off minute and off fade, in that order; another
    // order would spread the same numbers differently. Traced: 1080 + 41 = 1121 (18:41), 30 + 17 =
    // 47, 150 + 94 = 244 (04:04) and 30 + 10 = 40.
    PlatSrand(1);
    EXPECT_EQ(SeedStructLightSchedule(10, 20, 15, 0), 1);
    const LightScheduleCell& cell = GetLightScheduleCell(10, 20);
    EXPECT_EQ(cell.onMinute, 1080 + 41);         // 18:00 + 41 % 60
    EXPECT_EQ(cell.onFade, 30 + 18467 % 30);
    EXPECT_EQ(cell.offMinute, 150 + 6334 % 120); // 02:30 + ...
    EXPECT_EQ(cell.offFade, 30 + 26500 % 30);
    EXPECT_EQ(cell.reserved0, 0);
    EXPECT_EQ(cell.reserved1, 255);
    EXPECT_EQ(cell.reserved2, 0);
    EXPECT_EQ(PlatRand(), 19169);                 // exactly four draws taken
    // Columns are stored row by row, y * 256 + x. The mirrored column 20, 10 is checked next,
    // since swapped coordinates would land there.
    EXPECT_EQ(&cell, &Catalog->Schedule[20 * 256 + 10]);
    EXPECT_TRUE(SameCell(GetLightScheduleCell(20, 10), kUnlitLightScheduleCell));
}

TEST_F(StructCatalogTest, SeededHotelTimesStayInTheirWindows)
{
    // The upper bounds are inclusive, because a remainder stops one short of its divisor: 1080 +
    // 59 = 1139, 150 + 119 = 269 and 30 + 29 = 59. Column 255, 255 is the last one of the map, so
    // the end of the schedule is exercised as well.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        PlatSrand(seed);
        ASSERT_EQ(SeedStructLightSchedule(255, 255, 15, 0), 1);
        const LightScheduleCell& cell = GetLightScheduleCell(255, 255);
        EXPECT_GE(cell.onMinute, 1080);
        EXPECT_LE(cell.onMinute, 1139);
        EXPECT_GE(cell.offMinute, 150);
        EXPECT_LE(cell.offMinute, 269);
        EXPECT_GE(cell.onFade, 30);
        EXPECT_LE(cell.onFade, 59);
        EXPECT_GE(cell.offFade, 30);
        EXPECT_LE(cell.offFade, 59);
    }
}

TEST_F(StructCatalogTest, LightTimesWrapPastMidnight)
{
    PlatSrand(1);
    // 1410 + 41 = 1451 and 1400 + 94 = 1494 both pass 1440, so a day is taken off and 00:11 and
    // 00:54 remain.
    SeedLightScheduleCell(0, 0, 1410, 30, 1400, 250);   // 23:30 + 41, 23:20 + 6334 % 120 (94)
    const LightScheduleCell& cell = GetLightScheduleCell(0, 0);
    EXPECT_EQ(cell.onMinute, 11);
    EXPECT_EQ(cell.offMinute, 54);
    // 250 + 10 = 260 does not fit a byte and is stored as 4; unlike the minutes, fades wrap at
    // 256.
    EXPECT_EQ(cell.offFade, static_cast<uint8_t>(250 + 26500 % 30)); // byte arithmetic
}

TEST_F(StructCatalogTest, UnlitTypesAndColumnsOffTheMapTakeNoDraws)
{
    struct SeedCase {
        int X, Y, Category, Index, Result;
    };
    // The first four rows name a real column with a type that is not lit or has no record; the
    // last two name a lit hotel and a column that does not exist. Both grounds must be found
    // before the first draw, or later random results would shift.
    static constexpr SeedCase kCases[] = {
        {5, 5, 1, 0, 0},      // tree
        {5, 5, 6, 8, 0},      // track
        {5, 5, 5, 7, 0},      // unlit station separator
        {5, 5, 3, 0, 0},      // no record
        {-1, 5, 15, 0, 0},    // lit, but no such column
        {5, 256, 15, 0, 0},
    };
    for (const SeedCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Category << "/" << c.Index << " at " << c.X << ", " << c.Y);
        PlatSrand(7);
        const int next = PlatRand();
        PlatSrand(7);
        EXPECT_EQ(SeedStructLightSchedule(c.X, c.Y, c.Category, c.Index), c.Result);
        EXPECT_EQ(PlatRand(), next);
        // Reading a column off the map must answer the unlit cell too. Unchecked, -1, 5 would work
        // out as 5 * 256 - 1, which is column 255 of row 4.
        EXPECT_TRUE(SameCell(GetLightScheduleCell(c.X, c.Y), kUnlitLightScheduleCell));
    }
    EXPECT_TRUE(SameCell(GetLightScheduleCell(5, 5), kUnlitLightScheduleCell));
}

TEST_F(StructCatalogTest, ClearingReturnsColumnsToUnlit)
{
    // No seed is set here, because only lit or unlit matters and not the times drawn.
    EXPECT_EQ(SeedStructLightSchedule(1, 2, 20, 0), 1);
    EXPECT_EQ(SeedStructLightSchedule(3, 4, 11, 0), 1);
    ClearLightScheduleCell(1, 2);
    EXPECT_TRUE(SameCell(GetLightScheduleCell(1, 2), kUnlitLightScheduleCell));
    // Clearing one column must leave the other one seeded, so that the later call for the whole
    // map has something to clear.
    EXPECT_FALSE(SameCell(GetLightScheduleCell(3, 4), kUnlitLightScheduleCell));
    ClearLightScheduleCell(-5, 300);   // off the map: nothing
    ClearAllLightScheduleCells();
    EXPECT_TRUE(SameCell(GetLightScheduleCell(3, 4), kUnlitLightScheduleCell));
}

} // namespace
