/*
 * Builds one flat array of development records at compile time and looks records up in it by kind
 * and index. BuildDevelopTable starts from zeroed records and fills them through helpers for a
 * single row, a range at cost 0 or a run with its own costs, which all end in SetDevelopRow. A
 * later write to a row replaces the earlier one, which the kind 20 rows rely on for their sides.
 * GetDevelopRecord is the checked way in and answers with a zero record when the computed position
 * falls outside the array.
 */
#include "sim/DevelopTable.h"

#include "sim/DevelopStamps.h"

#include <cstddef>

namespace {

constexpr uint8_t kDevTabNone = kDevelopNoRoadSide;

struct DevelopTableSides {
    uint8_t Side[4];
};
constexpr DevelopTableSides kDevTabNoSides = {{kDevTabNone, kDevTabNone, kDevTabNone, kDevTabNone}};
// The digits in these names are the side bytes for directions 0 to 3, in that order. 1230 and 2301
// are 0123 turned by one and two steps; 0101 and 0303 alternate between two sides.
constexpr DevelopTableSides kDevTabSides0123 = {{0, 1, 2, 3}};
constexpr DevelopTableSides kDevTabSides1230 = {{1, 2, 3, 0}};
constexpr DevelopTableSides kDevTabSides2301 = {{2, 3, 0, 1}};
constexpr DevelopTableSides kDevTabSides0101 = {{0, 1, 0, 1}};
constexpr DevelopTableSides kDevTabSides0303 = {{0, 3, 0, 3}};

using DevelopTableArray = std::array<DevelopRecord, kDevelopTableSize>;

constexpr void SetDevelopRow(DevelopTableArray& table, int kind, int index, int32_t cost, int32_t grade, int weight,
                             int stamp, int flags, int anywhere, DevelopTableSides sides)
{
    // Each kind owns 32 consecutive rows: kind 4, index 2 lands at 4 x 32 + 2 = 130. An index of
    // 32 or more would write into the next kind's rows.
    DevelopRecord& r = table[static_cast<size_t>(kind * kDevelopTableIndexes + index)];
    r.Cost = cost;
    r.Grade = grade;
    // The int arguments from here on are cut to a byte, so they must stay within 0 to 255.
    r.Weight = static_cast<uint8_t>(weight);
    r.Stamp = static_cast<uint8_t>(stamp);
    r.Flags = static_cast<uint8_t>(flags);
    r.RoadAnywhere = static_cast<uint8_t>(anywhere);
    for (int d = 0; d < 4; ++d)
        r.RoadSide[d] = sides.Side[d];
}

// Indexes first..last sharing everything but the cost, which is 0.
constexpr void SetDevelopRange(DevelopTableArray& table, int kind, int first, int last, int32_t grade, int weight,
                               int stamp, int flags, int anywhere, DevelopTableSides sides)
{
    // The last index is included, so 0 to 7 fills eight rows.
    for (int i = first; i <= last; ++i)
        SetDevelopRow(table, kind, i, 0, grade, weight, stamp, flags, anywhere, sides);
}

// Indexes 0..n-1 sharing everything but the cost.
template <size_t N>
constexpr void SetDevelopCosts(DevelopTableArray& table, int kind, const int32_t (&costs)[N], int32_t grade,
                               int weight, int stamp, int flags, int anywhere, DevelopTableSides sides)
{
    // N comes from the length of the braced cost list, so adding a cost there also adds an index.
    for (size_t i = 0; i < N; ++i)
        SetDevelopRow(table, kind, static_cast<int>(i), costs[i], grade, weight, stamp, flags, anywhere, sides);
}

constexpr DevelopTableArray BuildDevelopTable()
{
    // Rows not set below stay all zero, among them kinds 44 and 45. Their side bytes are then 0,
    // which is a side number and not kDevelopNoRoadSide.
    DevelopTableArray t{};
    const int none = kDevelopNoStamp;
    const int always = kDevelopAlwaysAllowed;

    SetDevelopRow(t, 0, 0, 0, 0, 0, none, always, 0, kDevTabNoSides);
    SetDevelopRange(t, 1, 0, 7, 0, 1, 0, always, 0, kDevTabNoSides);   // trees
    SetDevelopRange(t, 2, 0, 8, 0, 1, 0, always, 0, kDevTabNoSides);   // forests
    SetDevelopRange(t, 3, 0, 14, 0, 1, 0, always, 0, kDevTabNoSides);
    SetDevelopCosts(t, 4, {1, 1, 1, 2, 2}, 1, 1, 0, always, 0, kDevTabNoSides); // fields
    SetDevelopRange(t, 5, 0, 9, 0, 10, none, always, 0, kDevTabNoSides);      // station parts
    SetDevelopRange(t, 6, 0, 2, 0, 10, 1, always, 0, kDevTabNoSides);         // track
    SetDevelopRange(t, 7, 0, 5, 0, 10, 2, always, 0, kDevTabNoSides);         // high-speed line
    SetDevelopRange(t, 8, 0, 5, 0, 10, 2, always, 0, kDevTabNoSides);         // maglev line
    SetDevelopRange(t, 9, 0, 3, 0, 10, 2, always, 0, kDevTabNoSides);         // roads
    SetDevelopCosts(t, 10, {240, 225}, 0, 10, none, always, 0, kDevTabNoSides); // underground malls
    // The flags are a bit mask: 64 is bit 6 alone, so these serve passenger category 6.
    SetDevelopCosts(t, 11, {8, 18, 30, 12, 8, 12}, 2, 1, 1, 64, 0, kDevTabNoSides); // houses and apartments
    SetDevelopCosts(t, 12, {4, 5}, 2, 2, 1, 16, 0, kDevTabNoSides);                 // villas

    // Condominiums.
    SetDevelopRow(t, 13, 0, 117, 0, 5, 1, 64, 0, kDevTabSides0123);
    SetDevelopRow(t, 13, 1, 259, 0, 6, 1, 64, 0, kDevTabSides0123);
    SetDevelopRow(t, 13, 2, 82, 0, 4, 1, 64, 0, kDevTabSides0123);
    // Pensions.
    SetDevelopRow(t, 14, 0, 4, 2, 3, 1, 16, 0, kDevTabNoSides);
    SetDevelopRow(t, 14, 1, 5, 2, 4, 1, 16, 0, kDevTabNoSides);
    // Hotels.
    SetDevelopRow(t, 15, 0, 104, 4, 4, 2, 28, 0, kDevTabSides0123);
    // 28 = 16 + 8 + 4, which is passenger categories 2, 3 and 4.
    SetDevelopRow(t, 15, 1, 122, 4, 5, 2, 28, 0, kDevTabSides0123);
    SetDevelopRow(t, 15, 2, 87, 4, 3, 2, 28, 0, kDevTabSides0123);
    SetDevelopRow(t, 15, 3, 251, 4, 6, 2, 28, 0, kDevTabSides0123);
    // Hot-spring inns.
    SetDevelopRow(t, 16, 0, 51, 3, 5, 2, 24, 0, kDevTabSides0123);
    SetDevelopRow(t, 16, 1, 64, 3, 6, 2, 24, 0, kDevTabSides0123);
    // Low-rise buildings.
    SetDevelopCosts(t, 17, {55, 64, 71, 75, 83, 85, 105, 92, 55, 64, 75, 83}, 3, 5, 2, 12, 0, kDevTabSides0123);
    // Mid-rise buildings.
    SetDevelopRow(t, 18, 0, 101, 4, 6, 2, 8, 0, kDevTabSides0123);
    // Differs from index 0 in its cost and in its sides, which are turned by two steps.
    SetDevelopRow(t, 18, 1, 112, 4, 6, 2, 8, 0, kDevTabSides2301);
    // Indexes 2 and 3 name no side of their own; RoadAnywhere 1 accepts a road along any side of
    // the footprint instead.
    SetDevelopRow(t, 18, 2, 124, 4, 6, 2, 8, 1, kDevTabNoSides);
    SetDevelopRow(t, 18, 3, 130, 4, 6, 2, 8, 1, kDevTabNoSides);
    // High-rise buildings.
    SetDevelopCosts(t, 19, {213, 249, 265, 256, 290, 321, 312, 385, 425, 332, 405, 445}, 5, 7, 3, 8, 1,
                    kDevTabNoSides);
    // Super-high-rise buildings: the road sides differ by index.
    SetDevelopCosts(t, 20, {1218, 1524, 1850, 1635, 1890, 2127, 1795, 2083, 2430, 2162, 2513, 3121}, 6, 8, 4, 8, 1,
                    kDevTabNoSides);
    // The call above gave these twelve rows no sides. Here 0 to 2 and 9 to 11 get 0101, 6 to 8 get
    // 0303, and 3 to 5 keep none. The loop must follow that call, which would otherwise reset the
    // side bytes. RoadAnywhere stays 1 throughout.
    for (int i = 0; i < 12; ++i) {
        DevelopTableSides sides = kDevTabNoSides;
        if (i <= 2 || i >= 9)
            sides = kDevTabSides0101;
        else if (i >= 6)
            sides = kDevTabSides0303;
        for (int d = 0; d < 4; ++d)
            t[static_cast<size_t>(20 * kDevelopTableIndexes + i)].RoadSide[d] = sides.Side[d];
    }
    // Convenience stores, family restaurants.
    SetDevelopCosts(t, 21, {280, 150}, 0, 4, 3, 12, 1, kDevTabSides0123);
    SetDevelopRow(t, 22, 0, 211, 3, 6, 3, 12, 1, kDevTabSides1230);
    // Department stores.
    SetDevelopRow(t, 23, 0, 1460, 3, 6, 3, 60, 0, kDevTabSides0123);
    SetDevelopRow(t, 23, 1, 859, 3, 5, 3, 60, 0, kDevTabSides0123);
    SetDevelopRow(t, 23, 2, 2325, 5, 7, 4, 60, 0, kDevTabSides0123);
    SetDevelopRow(t, 23, 3, 1892, 4, 6, 3, 60, 0, kDevTabSides0123);
    // 12 = 8 + 4 leaves categories 2 and 3, while the 60 of the other department stores adds 16
    // and 32 for categories 4 and 5.
    SetDevelopRow(t, 23, 4, 450, 0, 4, 2, 12, 0, kDevTabSides0123);
    // Leisure facilities.
    SetDevelopRow(t, 24, 0, 80, 3, 4, 4, 16, 0, kDevTabSides1230);
    SetDevelopRow(t, 24, 1, 40, 3, 3, 3, 16, 1, kDevTabNoSides);
    SetDevelopRow(t, 24, 2, 340, 4, 5, 4, 48, 0, kDevTabSides0123);
    // Stadiums.
    SetDevelopRow(t, 25, 0, 7000, 6, 8, 5, 60, 1, kDevTabNoSides);
    SetDevelopRow(t, 25, 1, 5000, 5, 7, 4, 60, 0, kDevTabSides0123);
    SetDevelopRow(t, 26, 0, 800, 3, 8, 4, 48, 0, kDevTabSides0123); // aquariums
    SetDevelopRow(t, 27, 0, 232, 0, 8, 5, 16, 0, kDevTabNoSides);   // marinas
    SetDevelopRow(t, 28, 0, 120, 0, 10, 5, 2, 0, kDevTabNoSides);   // ports
    SetDevelopRow(t, 29, 0, 8000, 4, 8, 3, 32, 0, kDevTabSides0123); // exhibition halls
    SetDevelopCosts(t, 30, {456, 169}, 0, 8, 4, 32, 0, kDevTabNoSides); // observation towers
    // Golf courses.
    SetDevelopRow(t, 31, 0, 110, 4, 8, 3, 16, 0, kDevTabNoSides);
    SetDevelopRow(t, 31, 1, 120, 3, 7, 3, 16, 0, kDevTabNoSides);
    SetDevelopRow(t, 32, 0, 88, 0, 9, 4, 16, 0, kDevTabNoSides); // ski resorts
    SetDevelopCosts(t, 33, {3000, 2000, 5000}, 3, 5, 2, 32, 0, kDevTabSides0123); // shrines and temples
    // Airports: the terminal lays a stamp, the other parts none.
    SetDevelopRow(t, 34, 0, 2000, 0, 10, 6, 12, 0, kDevTabNoSides);
    // Within this kind only index 0 has a cost and a stamp, so the remaining parts add neither.
    SetDevelopRange(t, 34, 1, 7, 0, 10, none, always, 0, kDevTabNoSides);
    // Amusement facilities.
    SetDevelopRow(t, 35, 0, 650, 4, 6, 3, 28, 0, kDevTabSides0101);
    SetDevelopRow(t, 35, 1, 100, 3, 6, 4, 28, 0, kDevTabSides0123);
    SetDevelopRow(t, 35, 2, 580, 5, 7, 5, 28, 0, kDevTabSides0101);
    SetDevelopRow(t, 35, 3, 1270, 4, 6, 4, 28, 0, kDevTabSides0123);
    SetDevelopRow(t, 35, 4, 1540, 4, 6, 3, 32, 0, kDevTabSides0123);
    // Factories: the buildings stamp 2, their yard cells stamp 1.
    SetDevelopCosts(t, 36, {120, 150, 200}, 0, 10, 2, 2, 0, kDevTabNoSides);
    // The yard cells start at index 3, right after the three building costs above. A fourth
    // building cost would be overwritten by this range unless its first index moves too.
    SetDevelopRange(t, 36, 3, 11, 0, 10, 1, 2, 0, kDevTabNoSides);
    // Parks.
    SetDevelopRow(t, 37, 0, 40, 0, 7, 0, 48, 0, kDevTabNoSides);
    SetDevelopRow(t, 37, 1, 180, 0, 8, 0, 48, 1, kDevTabNoSides);
    SetDevelopCosts(t, 38, {800, 600}, 0, 10, 0, 4, 0, kDevTabNoSides); // station concourses
    SetDevelopRow(t, 39, 0, 500, 0, 7, 0, 32, 0, kDevTabNoSides);       // schools
    SetDevelopRange(t, 40, 0, 15, 0, 10, 0, 2, 0, kDevTabNoSides);      // material yards
    // Special structures; index 4 the industrial complexes.
    SetDevelopRow(t, 41, 0, 0, 0, 10, 0, always, 0, kDevTabNoSides);
    // 44 = 32 + 8 + 4, which is categories 2, 3 and 5. From index 1 to 3 the cost doubles and the
    // stamp number rises by one at each step.
    SetDevelopRow(t, 41, 1, 250, 0, 10, 4, 44, 0, kDevTabNoSides);
    SetDevelopRow(t, 41, 2, 500, 0, 10, 5, 44, 0, kDevTabNoSides);
    SetDevelopRow(t, 41, 3, 1000, 0, 10, 6, 44, 0, kDevTabNoSides);
    // 14 = 8 + 4 + 2, which is categories 1, 2 and 3.
    SetDevelopRow(t, 41, 4, 100, 3, 8, 3, 14, 0, kDevTabSides2301);
    // Construction sites and continuation cells.
    SetDevelopRange(t, 42, 0, 1, 0, 10, none, always, 0, kDevTabNoSides);
    SetDevelopRange(t, 43, 0, 0, 0, 10, none, always, 0, kDevTabNoSides);
    return t;
}

// Static storage lets GetDevelopRecord hand this out by reference. Its weight of 0 makes
// CalcTargetLevel drop the attractiveness term.
constexpr DevelopRecord kDevelopZeroRecord{};

} // namespace

// constinit stops the build unless the table is a compile-time constant, so code that runs during
// static initialisation can already read it.
constinit const DevelopTableArray g_DevelopTable = BuildDevelopTable();

const DevelopRecord& GetDevelopRecord(int kind, int index)
{
    // The signs are tested apart from the position because they could cancel out: kind 1, index -1
    // would give 31, a valid slot of kind 0.
    if (kind < 0 || index < 0)
        return kDevelopZeroRecord;
    const long position = static_cast<long>(kind) * kDevelopTableIndexes + index;
    // The combined position is checked, not the index alone: kind 1, index 40 gives 72, the record
    // of kind 2, index 8. Kind 46, index 0 gives 1472, the table size, and yields the zero record.
    if (position >= kDevelopTableSize)
        return kDevelopZeroRecord;
    return g_DevelopTable[static_cast<size_t>(position)];
}
