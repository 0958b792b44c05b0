// The structure price table against the rows that the prices, the area
// statistics and the development quote.
#include "sim/StructPriceTable.h"

#include "sim/Prices.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The lowest and highest build price over the indexes of a kind that the
// catalogue holds.
struct PriceRange {
    int64_t Low = INT64_MAX;
    int64_t High = INT64_MIN;
};

PriceRange CataloguePriceRange(int kind)
{
    PriceRange range;
    for (const StructTypeRecord& type : g_StructTypeTable) {
        if (type.category != kind)
            continue;
        range.Low = std::min(range.Low, GetStructBuildPrice(kind, type.index));
        range.High = std::max(range.High, GetStructBuildPrice(kind, type.index));
    }
    return range;
}

} // namespace

// One price for each item: the rows that the prices quote and the rows of
// the construction item list, which the windows show and the build tool
// books, out of one table.
TEST(StructPriceTable, BuildPricesHoldTheQuotedRows)
{
    // Single rows.
    struct Row {
        const char* Name;
        int Kind;
        int Index;
        int64_t Price;
    } rows[] = {
        {"elevated station part", 5, 17, 400'000'000},
        {"elevated station part", 5, 18, 400'000'000},
        {"elevated station pillar", 5, 19, 200'000'000},
        {"first house", 11, 0, 85'000'000},
        {"second house", 11, 3, 85'000'000},
        {"third house", 11, 4, 85'000'000},
        {"fourth house", 11, 5, 85'000'000},
        {"airport", 34, 0, 141'500'000'000},
        {"nature reserve", 37, 2, 100'000},
        {"small material yard", 40, 13, 12'500'000},
        {"straight", 45, 0, 4'000'000},
        {"gradient rail", 56, 0, 80'000'000},
        {"rural station", 57, 0, 1'448'000'000},
        {"rail yard", 57, 3, 484'000'000},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetStructBuildPrice(r.Kind, r.Index), r.Price) << r.Name;

    // Ranges over the catalogue's types of a kind.
    struct Range {
        int Kind;
        int64_t Low;
        int64_t High;
    } ranges[] = {
        {1, 121'000, 459'000},      // trees
        {4, 240'000, 750'000},      // fields
        {9, 1'600'000, 2'500'000},  // road pieces
    };
    for (const Range& r : ranges) {
        const PriceRange found = CataloguePriceRange(r.Kind);
        EXPECT_EQ(found.Low, r.Low) << "kind " << r.Kind;
        EXPECT_EQ(found.High, r.High) << "kind " << r.Kind;
    }
    // Hotels up to 18.94 billion.
    EXPECT_EQ(CataloguePriceRange(15).High, 18'940'000'000);

    // No price for what is not a structure.
    EXPECT_EQ(GetStructBuildPrice(0, 0), 0);
    EXPECT_EQ(GetStructBuildPrice(-1, 3), 0);
    EXPECT_EQ(GetStructBuildPrice(kItemKindCount, 0), 0);
    EXPECT_EQ(GetStructBuildPrice(11, kItemSubCount), 0);
}

// Houses and trees are worth something: their demolition takes 20 % of it.
TEST(StructPriceTable, HousesAndTreesAreDemolishedAtAFifthOfTheirPrice)
{
    const PriceServices saved = g_PriceServices;
    g_PriceServices.GetBuildPrice = GetStructBuildPrice;
    EXPECT_EQ(CalcDemolitionCost(11, 0, 0), 17'000'000);
    EXPECT_EQ(CalcDemolitionCost(1, 0, 0), 24'200);
    EXPECT_EQ(CalcDemolitionCost(9, 3, 0), 500'000);
    g_PriceServices = saved;
}

TEST(StructPriceTable, AreaValuesCategoriesAndTalliesHoldTheQuotedRows)
{
    struct Row {
        int Kind;
        int Index;
        int32_t Area;
        int Category;
        bool Weighed; // the tallies below are quoted
        int32_t Tallies[kStructPriceTallies];
    } rows[] = {
        {4, 0, 1, 1, true, {2, 0, 0, 0, 0, 0, 0}},           // fields
        {11, 0, 8, 14, true, {0, 0, 0, 0, 0, 1, 8}},         // detached houses
        {13, 0, 117, 14, true, {0, 0, 0, 0, 0, 15, 265}},    // condominiums
        {15, 0, 104, 8, true, {0, 0, 12, 45, 24, 6, 2}},     // hotels
        {19, 0, 213, 5, true, {0, 0, 10, 240, 10, 40, 0}},   // high-rise buildings
        {20, 0, 1'218, 5, true, {0, 0, 30, 804, 30, 60, 0}}, // super-high-rise buildings
        {21, 0, 280, 4, true, {0, 0, 80, 10, 3, 5, 0}},      // convenience stores
        {23, 0, 1'460, 3, true, {0, 0, 240, 120, 14, 65, 0}}, // department stores
        {25, 0, 7'000, 19, false, {}},                        // stadiums
        {28, 0, 120, 0, false, {}},                           // port
        {29, 0, 8'000, 12, false, {}},                        // exhibition hall
        {34, 0, 7'000, 20, true, {0, 0, 600, 650, 20, 350, 0}}, // airport
        {36, 0, 120, 2, true, {0, 230, 0, 0, 0, 1, 0}},      // small factory
        {41, 4, 100, 2, true, {0, 1'000, 600, 300, 0, 0, 0}}, // landmark
        {1, 0, 0, -1, true, {}},                             // trees carry no weights
        {9, 0, 0, -1, true, {}},                             // nor do roads
    };
    for (const Row& r : rows) {
        const StructPriceRecord* record = FindStructPriceRecord(r.Kind, r.Index);
        ASSERT_NE(record, nullptr) << r.Kind << "/" << r.Index;
        EXPECT_EQ(record->AreaValue, r.Area) << r.Kind << "/" << r.Index;
        EXPECT_EQ(GetStructAreaCategory(r.Kind, r.Index), r.Category) << r.Kind << "/" << r.Index;
        for (int t = 0; r.Weighed && t < kStructPriceTallies; ++t)
            EXPECT_EQ(record->Tallies[t], r.Tallies[t]) << r.Kind << "/" << r.Index << " T" << t;
    }
    // Factories by size, skyscrapers over their twelve types.
    EXPECT_EQ(FindStructPriceRecord(36, 1)->AreaValue, 150);
    EXPECT_EQ(FindStructPriceRecord(36, 2)->AreaValue, 200);
    EXPECT_EQ(FindStructPriceRecord(20, 11)->AreaValue, 3'121);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(GetStructAreaCategory(20, i), 5) << i;
}

// The development's material counts; the high-rise kinds keep theirs in the
// low byte of the further field, which is also what their construction
// sites need for each stage.
TEST(StructPriceTable, MaterialCountsAndStageNeeds)
{
    struct Row {
        int Kind;
        int Index;
        int Material;
    } rows[] = {{4, 0, 0},   {11, 0, 2},  {13, 0, 80}, {15, 0, 65},
                {19, 0, 35}, {20, 0, 50}, {21, 0, 10}, {23, 0, 52}, {36, 0, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(GetStructMaterialCount(r.Kind, r.Index), r.Material) << r.Kind << "/" << r.Index;
    EXPECT_EQ(FindStructPriceRecord(19, 0)->FurtherField & 0xFF, 35);
    EXPECT_EQ(FindStructPriceRecord(20, 0)->FurtherField & 0xFF, 50);
    EXPECT_EQ(GetStageMaterialNeed(19, 0), 35);
    EXPECT_EQ(GetStageMaterialNeed(20, 0), 50);
    // Every type that rises through a construction site needs material.
    int siteTypes = 0;
    for (const StructTypeRecord& type : g_StructTypeTable)
        if (type.flags & kStructFlagConstructionSite) {
            ++siteTypes;
            EXPECT_GT(GetStageMaterialNeed(type.category, type.index), 0)
                << int{type.category} << "/" << int{type.index};
        }
    EXPECT_EQ(siteTypes, 24);
    EXPECT_EQ(GetStageMaterialNeed(-1, 0), 0);
    EXPECT_EQ(GetStageMaterialNeed(20, kItemSubCount), 0);
}

// The lit types of the catalogue take several of the eight night colours,
// so that the city's windows are not all of one colour at night.
TEST(StructPriceTable, LitTypesTakeSeveralNightColours)
{
    std::set<int> colours;
    std::set<int> homes;
    std::set<int> offices;
    for (int kind = 0; kind < kItemKindCount; ++kind)
        for (int index = 0; index < kItemSubCount; ++index) {
            const int c = GetStructNightColorIndex(kind, index);
            ASSERT_GE(c, 0);
            ASSERT_LE(c, 7);
        }
    for (const StructTypeRecord& type : g_StructTypeTable) {
        if ((type.flags & kStructFlagLit) == 0)
            continue;
        const int c = GetStructNightColorIndex(type.category, type.index);
        colours.insert(c);
        if (type.category == 11)
            homes.insert(c);
        if (type.category >= 17 && type.category <= 20)
            offices.insert(c);
    }
    EXPECT_GE(colours.size(), 6u);
    EXPECT_GT(homes.size(), 1u);
    EXPECT_GT(offices.size(), 1u);
    // A tower's construction pieces light up like its base.
    EXPECT_EQ(GetStructNightColorIndex(19, 12), GetStructNightColorIndex(19, 0));
    EXPECT_EQ(GetStructNightColorIndex(20, 31), GetStructNightColorIndex(20, 11));
    EXPECT_EQ(GetStructNightColorIndex(-1, 0), 0);
    EXPECT_EQ(GetStructNightColorIndex(11, 99), 0);
}

// The area category of every catalogue type of the kinds that have one.
TEST(StructPriceTable, AreaCategoriesFollowTheKinds)
{
    struct Row {
        int Kind;
        int First; // indexes First..Last; -1: every index of the catalogue
        int Last;
        int Category;
    } rows[] = {
        {28, 0, 0, 0},    {4, -1, -1, 1},   {36, 0, 2, 2},    {41, 4, 4, 2},    {10, -1, -1, 3},
        {23, -1, -1, 3},  {38, -1, -1, 3},  {21, -1, -1, 4},  {22, -1, -1, 4},  {19, 0, 11, 5},
        {20, 0, 11, 5},   {41, 3, 3, 5},    {18, -1, -1, 6},  {41, 2, 2, 6},    {17, -1, -1, 7},
        {41, 1, 1, 7},    {15, -1, -1, 8},  {30, 0, 0, 8},    {37, -1, -1, 8},  {41, 9, 9, 8},
        {14, -1, -1, 9},  {16, -1, -1, 9},  {30, 1, 1, 9},    {35, 0, 2, 9},    {41, 6, 8, 9},
        {41, 10, 10, 9},  {44, -1, -1, 9},  {33, 1, 1, 10},   {33, 0, 0, 11},   {33, 2, 2, 11},
        {26, -1, -1, 12}, {29, -1, -1, 12}, {39, -1, -1, 12}, {35, 3, 4, 13},   {11, -1, -1, 14},
        {12, -1, -1, 14}, {13, -1, -1, 14}, {24, 1, 1, 15},   {31, -1, -1, 15}, {24, 0, 0, 16},
        {24, 2, 2, 16},   {27, -1, -1, 17}, {32, -1, -1, 18}, {25, -1, -1, 19}, {34, 0, 0, 20},
        {34, 3, 3, 20},
    };
    for (const Row& r : rows)
        for (const StructTypeRecord& type : g_StructTypeTable) {
            if (type.category != r.Kind || (r.First >= 0 && (type.index < r.First || type.index > r.Last)))
                continue;
            EXPECT_EQ(GetStructAreaCategory(r.Kind, type.index), r.Category) << r.Kind << "/" << int{type.index};
        }
}
