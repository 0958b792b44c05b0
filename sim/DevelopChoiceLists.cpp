/*
 * Holds the tables that decide which kind of structure the development tries at a cell. CheckCell
 * picks a list by the agent's mode and by the tier that GetDevelopTier makes of the local
 * influence, then goes through its entries in order. Each entry pairs a structure kind with a
 * chance out of ten and has its own draw, so the order of entries matters as much as the chances,
 * which need not add up to ten. Moving an entry forward makes it more frequent.
 */
#include "sim/DevelopChoiceLists.h"

#include <initializer_list>

namespace {

// Count doubles as the write position, so entries keep the order in which they are written. A list
// longer than the Entries array would write past its end; for the constexpr lists below the
// compiler rejects that.
constexpr DevelopChoiceList MakeDevelopChoiceList(std::initializer_list<DevelopChoice> entries)
{
    DevelopChoiceList list{};
    for (const DevelopChoice& e : entries) {
        list.Entries[list.Count++] = e;
    }
    return list;
}

// A chance of 10 always hits, since the draw is 0 to 9.
constexpr DevelopChoiceList kDevelopFieldsOnly = MakeDevelopChoiceList({{4, 10}});
// The second entry is reached only after the first misses: half the attempts pick kind 4, a
// quarter kind 11, and a quarter pick nothing.
constexpr DevelopChoiceList kDevelopFieldsOrHouses = MakeDevelopChoiceList({{4, 5}, {11, 5}});

// Equal chances do not mean equal shares: the first entry is picked in 10 percent of the attempts,
// the tenth in about 4, and about 35 percent pick nothing.
constexpr DevelopChoiceList kDevelopMode0Tier5 = MakeDevelopChoiceList(
    {{37, 1}, {21, 1}, {39, 1}, {17, 1}, {35, 1}, {31, 1}, {23, 1}, {22, 1}, {33, 1}, {11, 1}});
constexpr DevelopChoiceList kDevelopMode2Tier5 =
    MakeDevelopChoiceList({{17, 2}, {23, 2}, {11, 2}, {13, 1}, {22, 1}, {21, 1}, {35, 1}});
// The only list with kinds 19 and 20, so the tables offer the two tall buildings in mode 3 alone,
// from an influence of 110.
constexpr DevelopChoiceList kDevelopMode3Tier5 =
    MakeDevelopChoiceList({{17, 2}, {18, 2}, {19, 1}, {20, 1}, {11, 1}, {13, 1}, {21, 1}, {23, 1}});
// Serves tiers 4 to 6 of mode 4, so that mode stops changing at an influence of 80.
constexpr DevelopChoiceList kDevelopMode4Tier4 =
    MakeDevelopChoiceList({{37, 2}, {35, 1}, {24, 1}, {15, 1}, {33, 1}, {16, 1}, {17, 1}, {23, 1}, {11, 1}});
// Kind 29 appears in no other list. Standing first with chance 2 it takes 20 percent, and kind 35
// takes three tenths of the remaining 80, which is 24.
constexpr DevelopChoiceList kDevelopMode5Tier5 =
    MakeDevelopChoiceList({{29, 2}, {35, 3}, {17, 1}, {11, 1}, {22, 1}, {21, 1}, {26, 1}, {33, 1}});
constexpr DevelopChoiceList kDevelopMode6Tier5 =
    MakeDevelopChoiceList({{11, 1}, {13, 2}, {18, 2}, {17, 2}, {35, 1}, {21, 1}, {22, 1}});

} // namespace

// Rows are modes and columns are tiers 0 to 6, both by position, so a row or list must not be
// moved. Order alone can tune a tier: in mode 1 kind 41 keeps chance 1 but moves from eighth place
// in tier 4 to sixth in tier 5 and second in tier 6, which lifts its share from about 4 to 8
// percent. A row with too few lists would leave empty ones, which build nothing.
const DevelopChoiceList g_DevelopChoiceLists[kDevelopChoiceModes][kDevelopChoiceTiers] = {
    // mode 0
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{4, 3}, {11, 3}, {37, 2}, {21, 2}}),
     MakeDevelopChoiceList({{39, 1}, {11, 2}, {23, 1}, {33, 2}, {37, 2}, {21, 2}, {22, 1}}),
     MakeDevelopChoiceList(
         {{39, 1}, {17, 1}, {11, 1}, {33, 1}, {31, 1}, {22, 1}, {23, 1}, {37, 1}, {21, 1}, {35, 1}}),
     kDevelopMode0Tier5, kDevelopMode0Tier5},
    // mode 1
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{11, 4}, {21, 3}, {37, 2}}),
     MakeDevelopChoiceList({{11, 2}, {21, 2}, {33, 1}, {11, 1}, {37, 1}, {13, 1}, {23, 2}}),
     MakeDevelopChoiceList({{17, 2}, {22, 1}, {21, 1}, {33, 1}, {11, 1}, {37, 1}, {13, 1}, {41, 1}, {23, 1}}),
     MakeDevelopChoiceList({{17, 2}, {22, 1}, {21, 1}, {33, 1}, {11, 1}, {41, 1}, {37, 1}, {13, 1}, {23, 1}}),
     MakeDevelopChoiceList({{17, 2}, {41, 1}, {22, 1}, {21, 1}, {33, 1}, {11, 1}, {37, 1}, {13, 1}, {23, 1}})},
    // mode 2
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{11, 5}, {21, 4}, {37, 1}}),
     MakeDevelopChoiceList({{11, 3}, {22, 2}, {21, 1}, {33, 1}, {23, 1}, {17, 1}, {13, 1}}),
     MakeDevelopChoiceList({{17, 2}, {11, 2}, {13, 2}, {23, 1}, {22, 1}, {21, 1}, {37, 1}}), kDevelopMode2Tier5,
     kDevelopMode2Tier5},
    // mode 3
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{17, 2}, {11, 4}, {13, 1}, {21, 2}, {37, 1}}),
     MakeDevelopChoiceList({{11, 3}, {23, 1}, {17, 2}, {13, 1}, {22, 1}, {21, 1}, {37, 1}}),
     MakeDevelopChoiceList({{11, 2}, {17, 2}, {18, 1}, {13, 1}, {23, 1}, {21, 1}, {22, 1}, {37, 1}}),
     kDevelopMode3Tier5, kDevelopMode3Tier5},
    // mode 4
    {kDevelopFieldsOnly, MakeDevelopChoiceList({{11, 5}, {4, 5}}), MakeDevelopChoiceList({{11, 5}, {21, 4}, {37, 1}}),
     MakeDevelopChoiceList({{11, 1}, {13, 1}, {24, 1}, {21, 2}, {22, 2}, {33, 2}, {37, 3}}), kDevelopMode4Tier4,
     kDevelopMode4Tier4, kDevelopMode4Tier4},
    // mode 5
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{11, 5}, {21, 4}}),
     MakeDevelopChoiceList({{11, 2}, {39, 1}, {13, 1}, {33, 1}, {17, 1}, {26, 1}, {22, 1}, {21, 1}, {37, 1}}),
     MakeDevelopChoiceList(
         {{11, 1}, {39, 1}, {13, 1}, {33, 1}, {17, 1}, {22, 1}, {21, 1}, {35, 1}, {26, 1}, {37, 1}}),
     kDevelopMode5Tier5, kDevelopMode5Tier5},
    // mode 6
    {kDevelopFieldsOnly, kDevelopFieldsOrHouses, MakeDevelopChoiceList({{21, 4}, {11, 5}, {37, 1}, {13, 1}}),
     MakeDevelopChoiceList({{22, 2}, {21, 2}, {11, 2}, {13, 1}, {39, 1}, {37, 1}, {33, 1}}),
     MakeDevelopChoiceList({{11, 2}, {13, 2}, {17, 2}, {22, 2}, {21, 1}, {37, 1}, {33, 1}}), kDevelopMode6Tier5,
     kDevelopMode6Tier5},
};

// Turns influence into a column of the table. The lower bounds are inclusive and tested from the
// top, so 79 is tier 3 and 80 is tier 4. The result must stay below kDevelopChoiceTiers, because
// CheckCell uses it as an index without a test.
int GetDevelopTier(int influence)
{
    if (influence >= 230) {
        return 6;
    }
    if (influence >= 110) {
        return 5;
    }
    if (influence >= 80) {
        return 4;
    }
    if (influence >= 50) {
        return 3;
    }
    // A narrow tier, 40 to 49. CheckCell clears kind 4 above 40, and beyond tier 1 only mode 0
    // still lists that kind, in this tier.
    if (influence >= 40) {
        return 2;
    }
    if (influence >= 6) {
        return 1;
    }
    // Everything below 6 ends here, including the negative values that a low TerrainVariant can
    // produce.
    return 0;
}
