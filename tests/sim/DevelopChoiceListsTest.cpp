/*
 * Checks how an influence value maps to a development tier, and what the choice table holds for
 * each mode and tier. One test pins the tier thresholds, one walks the whole table for valid
 * counts, kinds and chances, and one compares selected lists entry by entry. The table is only
 * read, so the tests need no setup or order.
 */
#include "sim/DevelopChoiceLists.h"

#include <gtest/gtest.h>

#include <set>

TEST(DevelopChoiceListsTest, TierBoundariesOfTheLocalInfluence)
{
    struct Case {
        int Influence;
        int Tier;
    };
    // Pairs such as 39 and 40 sit on both sides of a threshold, so a bound shifted by one fails.
    const Case cases[] = {
        {-50, 0}, {0, 0},  {5, 0},   {6, 1},   {39, 1},  {40, 2},  {49, 2},    {50, 3},
        {79, 3},  {80, 4}, {109, 4}, {110, 5}, {229, 5}, {230, 6}, {5000, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDevelopTier(c.Influence), c.Tier) << "I = " << c.Influence;
}

TEST(DevelopChoiceListsTest, EveryEntryNamesABuiltKindWithAChanceInTenths)
{
    // A kind newly used in the table must be added here too, or the check below fails.
    const std::set<int> built = {4, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 29, 31, 33, 35, 37, 39, 41};
    for (int mode = 0; mode < kDevelopChoiceModes; ++mode)
        for (int tier = 0; tier < kDevelopChoiceTiers; ++tier) {
            const DevelopChoiceList& list = g_DevelopChoiceLists[mode][tier];
            // Both count checks are fatal because Count then bounds the loop over Entries.
            ASSERT_GT(list.Count, 0) << mode << "/" << tier;
            ASSERT_LE(list.Count, kDevelopChoiceMaxEntries);
            for (int e = 0; e < list.Count; ++e) {
                EXPECT_TRUE(built.count(list.Entries[e].Kind)) << mode << "/" << tier << " kind " << list.Entries[e].Kind;
                EXPECT_GE(list.Entries[e].Chance, 1);
                EXPECT_LE(list.Entries[e].Chance, 10);
            }
        }
}

TEST(DevelopChoiceListsTest, ListsOfTheTable)
{
    // Copies a list into (kind, chance) pairs in table order, so one comparison covers length,
    // order and chances.
    auto kinds = [](int mode, int tier) {
        std::vector<std::pair<int, int>> v;
        const DevelopChoiceList& list = g_DevelopChoiceLists[mode][tier];
        for (int e = 0; e < list.Count; ++e)
            v.emplace_back(list.Entries[e].Kind, list.Entries[e].Chance);
        return v;
    };
    using L = std::vector<std::pair<int, int>>;
    // Every mode starts with fields, then fields or houses (mode 4 houses first).
    for (int mode = 0; mode < kDevelopChoiceModes; ++mode) {
        EXPECT_EQ(kinds(mode, 0), (L{{4, 10}}));
        EXPECT_EQ(kinds(mode, 1), mode == 4 ? (L{{11, 5}, {4, 5}}) : (L{{4, 5}, {11, 5}}));
    }
    // Office areas: towers only from tier 5, the same list for 5 and 6.
    EXPECT_EQ(kinds(3, 5), (L{{17, 2}, {18, 2}, {19, 1}, {20, 1}, {11, 1}, {13, 1}, {21, 1}, {23, 1}}));
    EXPECT_EQ(kinds(3, 6), kinds(3, 5));
    EXPECT_EQ(kinds(3, 4), (L{{11, 2}, {17, 2}, {18, 1}, {13, 1}, {23, 1}, {21, 1}, {22, 1}, {37, 1}}));
    // Mode 1 has its own lists for tiers 5 and 6.
    EXPECT_EQ(kinds(1, 5), (L{{17, 2}, {22, 1}, {21, 1}, {33, 1}, {11, 1}, {41, 1}, {37, 1}, {13, 1}, {23, 1}}));
    // The same nine entries as tier 5, with kind 41 moved from sixth to second place.
    EXPECT_EQ(kinds(1, 6), (L{{17, 2}, {41, 1}, {22, 1}, {21, 1}, {33, 1}, {11, 1}, {37, 1}, {13, 1}, {23, 1}}));
    // Mode 4 keeps its tier-4 list up to tier 6.
    EXPECT_EQ(kinds(4, 4), (L{{37, 2}, {35, 1}, {24, 1}, {15, 1}, {33, 1}, {16, 1}, {17, 1}, {23, 1}, {11, 1}}));
    EXPECT_EQ(kinds(4, 5), kinds(4, 4));
    EXPECT_EQ(kinds(4, 6), kinds(4, 4));
    EXPECT_EQ(kinds(0, 4), (L{{39, 1}, {17, 1}, {11, 1}, {33, 1}, {31, 1}, {22, 1}, {23, 1}, {37, 1}, {21, 1}, {35, 1}}));
    // The chances add up to 11 here (2 + 3 + six ones), so a list's total is not bound to 10.
    EXPECT_EQ(kinds(5, 5), (L{{29, 2}, {35, 3}, {17, 1}, {11, 1}, {22, 1}, {21, 1}, {26, 1}, {33, 1}}));
    EXPECT_EQ(kinds(6, 2), (L{{21, 4}, {11, 5}, {37, 1}, {13, 1}}));
}
