/*
 * Checks how the build windows' item lists are filled: which sub-types of a kind are offered, in
 * what order, and where they land in a list's row. The walk is first tried on records made by
 * hand; then the real item table goes through FillBuildItemList, and FindBuildItemEntry is tried
 * on entries set by hand. The lists and the map construction mode are globals, so the fixture
 * keeps them, clears them for each test and puts them back. A test that needs map building items
 * has to set the mode before it fills.
 */
#include "ui/BuildItemLists.h"

#include "sim/StructPriceTable.h"
#include "ui/BuildItemTable.h"
#include "ui/GameMessages.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A kind's records made by hand: (display order, class) by sub-type.
struct ItemListPlace {
    // Places count from 1; a sub-type at place 0 is not reached by the walk. The value is narrowed
    // to int8_t below, so it must not exceed 127.
    int Order;
    uint8_t Class;
};
// The index in `places` becomes the sub-type, so orders 2, 3, 1 make sub-type 2 the first of the
// list. The other fields stay zero, as the walk is tested on order and class alone.
std::vector<BuildItemRecord> ItemListRecords(const std::vector<ItemListPlace>& places)
{
    std::vector<BuildItemRecord> records;
    for (const ItemListPlace& p : places) {
        BuildItemRecord r{};
        r.DisplayOrder = static_cast<int8_t>(p.Order);
        r.Class = p.Class;
        records.push_back(r);
    }
    return records;
}

} // namespace

class ItemListTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Construction = g_ConstructionItemList;
        m_Rail = g_RailItemList;
        m_Station = g_StationItemList;
        m_Mode = g_MapConstructionMode;
        // Empty lists and mode 0, an ordinary game, so that what a test reads back was put there
        // by that test.
        g_ConstructionItemList = {};
        g_RailItemList = {};
        g_StationItemList = {};
        g_MapConstructionMode = 0;
    }
    void TearDown() override
    {
        g_ConstructionItemList = m_Construction;
        g_RailItemList = m_Rail;
        g_StationItemList = m_Station;
        g_MapConstructionMode = m_Mode;
    }

private:
    ConstructionItemList m_Construction{};
    RailItemList m_Rail{};
    StationItemList m_Station{};
    int32_t m_Mode = 0;
};

// The walk looks for place 1, then 2 and so on, and takes the first sub-type that holds it. It
// ends at a place nobody holds or at an item that may not be offered; only class 255 is stepped
// over without ending the list. So orders 1, 2, 4 give sub-types 0 and 1, and place 4 is not
// reached.
TEST_F(ItemListTest, TheWalkFollowsThePlacesAndStopsWhereTheyEnd)
{
    constexpr uint8_t kEvery = kBuildItemEveryGame;
    constexpr uint8_t kMap = kBuildItemMapBuilding;
    constexpr uint8_t kSkip = kBuildItemSkipped;
    struct Case {
        const char* Name;
        std::vector<ItemListPlace> Places;
        int MapMode;
        std::vector<int> Subs;
    };
    const Case cases[] = {
        {"places out of sub-type order", {{2, kEvery}, {3, kEvery}, {1, kEvery}}, 0, {2, 0, 1}},
        {"the lowest place missing lists nothing", {{2, kEvery}, {3, kEvery}, {0, kEvery}}, 0, {}},
        {"a gap ends the list", {{1, kEvery}, {2, kEvery}, {4, kEvery}}, 0, {0, 1}},
        {"equal places list only the first", {{1, kEvery}, {1, kEvery}, {2, kEvery}}, 0, {0, 2}},
        {"class 255 is passed over", {{1, kSkip}, {2, kEvery}, {3, kSkip}, {4, kEvery}}, 0, {1, 3}},
        {"a map item ends a game's list", {{1, kEvery}, {2, kMap}, {3, kEvery}}, 0, {0}},
        {"map items while building a map", {{1, kEvery}, {2, kMap}, {3, kEvery}}, 1, {0, 1, 2}},
        {"class 0 is never offered", {{1, kBuildItemNever}, {2, kEvery}}, 1, {}},
        {"an unknown class is never offered", {{1, 7}, {2, kEvery}}, 1, {}},
        {"a map mode other than 1 is a game", {{1, kMap}}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<BuildItemRecord> records = ItemListRecords(c.Places);
        int subs[kItemSubCount] = {};
        const int n =
            WalkBuildItemPlaces(records.data(), static_cast<int>(records.size()), c.MapMode, subs, kItemSubCount);
        // Only the first n numbers are compared; the rest of the array is no part of the result.
        EXPECT_EQ(std::vector<int>(subs, subs + n), c.Subs);
    }

    // More offered items than the limit: the first ones in list order.
    std::vector<ItemListPlace> many;
    // Forty records in reverse: sub-type k has place 40 - k. Place 1 is thus sub-type 39, and
    // place 32, the last that fits, is sub-type 8.
    for (int k = 0; k < 40; ++k)
        many.push_back({40 - k, kEvery});
    const std::vector<BuildItemRecord> records = ItemListRecords(many);
    int subs[kItemSubCount] = {};
    ASSERT_EQ(WalkBuildItemPlaces(records.data(), 40, 0, subs, kItemSubCount), 32);
    EXPECT_EQ(subs[0], 39);
    EXPECT_EQ(subs[31], 8);
    // A null table gives an empty list even though the count says 3.
    EXPECT_EQ(WalkBuildItemPlaces(nullptr, 3, 0, subs, kItemSubCount), 0);
}

TEST_F(ItemListTest, TheShippedTableOffersItsItemsInTheirOrder)
{
    struct Case {
        int Kind;
        int MapMode;
        std::vector<int> Subs;
    };
    const Case cases[] = {
        {4, 0, {1, 2, 0, 4, 5, 6, 3}},         // fields, the greenhouse last
        {11, 0, {0, 3, 4, 5, 1, 2}},           // houses, then flats
        {13, 0, {2, 0, 1}},                    // condominiums
        {15, 0, {2, 0, 1, 3}},                 // hotels
        {23, 0, {1, 0, 3, 2, 4}},              // department stores, the supermarket last
        {24, 0, {1, 0, 2}},                    // tennis, bowling, sports
        {35, 0, {3, 4, 0, 2, 1}},              // cinema, theatre, amusement parks, ranch
        {38, 0, {1, 0}},                       // station squares
        {40, 0, {13, 14, 15}},                 // material yards: the site pieces are passed over
        {41, 0, {1, 2, 3, 4, 6, 7, 8, 9, 10}}, // landmarks
        {44, 1, {6, 0, 1, 2, 5, 4, 3}},        // pond, breakwaters, landing stages
        {45, 0, {0}},                          // flat rail
        {56, 0, {0}},                          // gradient rail
        {57, 0, {0, 1, 2, 3}},                 // station types
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        // Set before the fill, which reads the mode to decide whether map building items may
        // appear; kind 44 would list nothing in mode 0.
        g_MapConstructionMode = c.MapMode;
        const int n = FillBuildItemList(c.Kind, kConstructionItemListId, 0, 0);
        const BuildItemEntry* row = g_ConstructionItemList.Entries[0];
        std::vector<int> subs;
        // Only n entries are read, since the same row was also filled by the kinds before this
        // one.
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(row[k].Kind, c.Kind);
            subs.push_back(row[k].Sub);
        }
        EXPECT_EQ(subs, c.Subs);
    }
}

TEST_F(ItemListTest, MapBuildingItemsAppearOnlyWhileAMapIsBuilt)
{
    // Each kind is filled once per mode. Kind 4 gives 7 both times, so the mode leaves ordinary
    // items alone, while 44 goes from 0 to 7. Kinds -1 and 100 lie outside the table and count 0.
    struct Case {
        int Kind;
        int InGame;
        int WhileBuilding;
    };
    // Trees, woods, roads and the waterside are map building items; the
    // forest has no catalogue types; the underground shopping streets and
    // the track pieces the rail tool lays never show.
    const Case cases[] = {
        {1, 0, 8}, {2, 0, 2}, {3, 0, 0}, {9, 0, 4}, {44, 0, 7}, {10, 0, 0}, {4, 7, 7}, {19, 12, 12}, {20, 12, 12},
        {17, 12, 12}, {46, 0, 0}, {55, 0, 0}, {5, 0, 0}, {58, 0, 0}, {-1, 0, 0}, {100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        g_MapConstructionMode = 0;
        EXPECT_EQ(FillBuildItemList(c.Kind, kConstructionItemListId, 1, 0), c.InGame);
        g_MapConstructionMode = 1;
        EXPECT_EQ(FillBuildItemList(c.Kind, kConstructionItemListId, 1, 0), c.WhileBuilding);
    }
    // The office buildings show sub-type 7 before 6.
    g_MapConstructionMode = 0;
    FillBuildItemList(17, kConstructionItemListId, 2, 0);
    // The row was filled from column 0, so columns 6 and 7 are the seventh and eighth places.
    EXPECT_EQ(g_ConstructionItemList.Entries[2][6].Sub, 7);
    EXPECT_EQ(g_ConstructionItemList.Entries[2][7].Sub, 6);
}

TEST_F(ItemListTest, FillingWritesFromTheStartUpToTheRowsEnd)
{
    // Entries before the start stay; the directions are left as they are.
    g_StationItemList.Entries[1][0] = {99, 9, 3};
    // Column 2 lies inside the fill below, so its kind and sub-type must change while its
    // direction stays 2.
    g_StationItemList.Entries[1][2] = {0, 0, 2};
    // Four station types from column 1 take columns 1 to 4, so column 2 gets the second of them,
    // sub-type 1.
    EXPECT_EQ(FillBuildItemList(57, kStationItemListId, 1, 1), 4);
    EXPECT_EQ(g_StationItemList.Entries[1][0].Kind, 99);
    EXPECT_EQ(g_StationItemList.Entries[1][2].Kind, 57);
    EXPECT_EQ(g_StationItemList.Entries[1][2].Sub, 1);
    EXPECT_EQ(g_StationItemList.Entries[1][2].Direction, 2);

    // Any list number other than 0 and 1 is the station list.
    EXPECT_EQ(FillBuildItemList(38, 7, 2, 0), 2);
    EXPECT_EQ(g_StationItemList.Entries[2][0].Kind, 38);

    // The number written is the smaller of the twelve items and the columns left in the row. A
    // station row has 37 columns, so a start at 30 leaves 7; a rail row has 77 and a construction
    // row 50, which leaves 7 from 70 and 5 from 45.
    struct Case {
        const char* Name;
        int List;
        int Row;
        int Start;
        int Written;
    };
    // Twelve office buildings.
    const Case cases[] = {
        {"room for all", kStationItemListId, 0, 25, 12},
        {"the row ends first", kStationItemListId, 0, 30, 7},
        {"at the row's end", kStationItemListId, 0, 37, 0},
        {"a negative start", kStationItemListId, 0, -1, 0},
        {"a row past the list", kStationItemListId, 3, 0, 0},
        {"a negative row", kStationItemListId, -1, 0, 0},
        {"the rail list's only row", kRailItemListId, 0, 70, 7},
        {"the rail list has one row", kRailItemListId, 1, 0, 0},
        {"the construction list's last row", kConstructionItemListId, 14, 45, 5},
        {"the construction list has 15 rows", kConstructionItemListId, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FillBuildItemList(17, c.List, c.Row, c.Start), c.Written);
    }
    // Column 36 is the row's last. The fill from column 25 put its twelfth item there, then the
    // fill from column 30 its seventh, which is sub-type 7 because the office buildings show 7
    // before 6.
    EXPECT_EQ(g_StationItemList.Entries[0][36].Kind, 17);
    EXPECT_EQ(g_StationItemList.Entries[0][36].Sub, 7);
}

TEST_F(ItemListTest, FindingAnEntryKeepsToTheRowsCount)
{
    // The lookup goes by the row's count, so the count is set together with the entry: with a
    // count of 3, column 2 is the last one found.
    g_StationItemList.Counts[2] = 3;
    g_StationItemList.Entries[2][2] = {40, 15, 1};
    const BuildItemEntry* e = FindBuildItemEntry(kStationItemListId, 2, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Sub, 15);
    EXPECT_EQ(FindBuildItemEntry(kStationItemListId, 2, 3), nullptr);
    EXPECT_EQ(FindBuildItemEntry(kStationItemListId, 2, -1), nullptr);
    EXPECT_EQ(FindBuildItemEntry(kStationItemListId, 3, 0), nullptr);
    // A damaged count past the row's columns reaches no further than them.
    g_RailItemList.Counts[0] = 500;
    // This entry is all zero and is found all the same, since column and count decide and not what
    // the entry holds.
    EXPECT_NE(FindBuildItemEntry(kRailItemListId, 0, 76), nullptr);
    EXPECT_EQ(FindBuildItemEntry(kRailItemListId, 0, 77), nullptr);
}

TEST_F(ItemListTest, TheTableHoldsTheMaterialsAndSubTypeCounts)
{
    // Every item offered in any game is priced from the nature reserve's
    // 100,000 up to the airport's 141.5 billion.
    int64_t lowest = INT64_MAX, highest = 0;
    for (int kind = 0; kind < kItemKindCount; ++kind)
        for (int sub = 0; sub < kItemSubCount; ++sub) {
            const BuildItemRecord* r = FindBuildItemRecord(kind, sub);
            // Items without a place or of a class that is not offered are left out, so that their
            // prices cannot move the lowest or the highest.
            if (r->DisplayOrder <= 0 || (r->Class != kBuildItemEveryGame && r->Class != kBuildItemMapBuilding))
                continue;
            // Prices need 64 bits: the highest, 141,500,000,000, is far past the range of int32_t.
            const int64_t price = GetStructBuildPrice(kind, sub);
            EXPECT_GE(price, 100'000) << kind << " " << sub;
            lowest = std::min(lowest, price);
            highest = std::max(highest, price);
        }
    EXPECT_EQ(lowest, GetStructBuildPrice(37, 2));
    EXPECT_EQ(highest, GetStructBuildPrice(34, 0));
    EXPECT_EQ(highest, 141'500'000'000);
    // The materials come from the structure price table.
    EXPECT_EQ(FindBuildItemRecord(23, 0)->Materials, GetStructMaterialCount(23, 0));
    EXPECT_EQ(FindBuildItemRecord(20, 0)->Materials, GetStructMaterialCount(20, 0));
    // Kind 58 and sub-type 32 are the first numbers past the table's two bounds.
    EXPECT_EQ(FindBuildItemRecord(58, 0), nullptr);
    EXPECT_EQ(FindBuildItemRecord(0, 32), nullptr);
    EXPECT_EQ(FindBuildItemRecord(-1, 0), nullptr);

    // Entry k is the count of kind 45 + k: the 16 belongs to the gradient rail, 56, and the last 4
    // to the station types, 57. Kind 58 lies past the table and counts 0.
    const int fixed[] = {12, 8, 8, 8, 3, 8, 2, 2, 2, 4, 4, 16, 4, 0};
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(GetBuildItemSubCount(45 + k), fixed[k]) << 45 + k;
    EXPECT_EQ(GetBuildItemSubCount(-3), 0);
    // A catalogue kind counts its catalogue types.
    for (int kind : {1, 17, 40, 41}) {
        // Counted afresh from the structure type table, so the test follows a change of the
        // catalogue and fails only when the two disagree.
        int count = 0;
        for (const StructTypeRecord& r : g_StructTypeTable)
            count += r.category == kind ? 1 : 0;
        EXPECT_EQ(GetBuildItemSubCount(kind), count) << kind;
    }
}
