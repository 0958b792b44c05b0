#include "ui/BuildItemTable.h"

#include "sim/StructPriceTable.h"
#include "world/StructCatalog.h"

#include <array>
#include <cstddef>

namespace {

using BuildItemArray = BuildItemRecord[kItemKindCount * kItemSubCount];

constexpr int kBitMaxOffered = 16;

// The offered items of a kind: its class, and its sub-types in the order the
// list shows them (the first gets place 1). Sub-types of class 255 stand in
// the order too: their places are passed over.
struct BitOfferRow {
    int Kind;
    uint8_t Class;
    int Count;
    int Subs[kBitMaxOffered];
};

constexpr uint8_t kEvery = kBuildItemEveryGame;
constexpr uint8_t kMap = kBuildItemMapBuilding;

constexpr BitOfferRow kBitOffers[] = {
    // Trees, woods, forest, fields and roads.
    {1, kMap, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
    {2, kMap, 2, {0, 1}},
    {3, kMap, 1, {0}},
    {4, kEvery, 7, {1, 2, 0, 4, 5, 6, 3}},
    {9, kMap, 4, {0, 1, 2, 3}},
    // The two underground shopping streets have places but are never offered.
    {10, kBuildItemNever, 2, {0, 1}},
    // Homes and lodgings.
    {11, kEvery, 6, {0, 3, 4, 5, 1, 2}},
    {12, kEvery, 2, {0, 1}},
    {13, kEvery, 3, {2, 0, 1}},
    {14, kEvery, 2, {0, 1}},
    {15, kEvery, 4, {2, 0, 1, 3}},
    {16, kEvery, 2, {0, 1}},
    // Offices and towers.
    {17, kEvery, 12, {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11}},
    {18, kEvery, 4, {0, 1, 2, 3}},
    {19, kEvery, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {20, kEvery, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    // Shops, leisure and sights.
    {21, kEvery, 2, {0, 1}},
    {22, kEvery, 1, {0}},
    {23, kEvery, 5, {1, 0, 3, 2, 4}},
    {24, kEvery, 3, {1, 0, 2}},
    {25, kEvery, 2, {0, 1}},
    {26, kEvery, 1, {0}},
    {27, kEvery, 1, {0}},
    {28, kEvery, 1, {0}},
    {29, kEvery, 1, {0}},
    {30, kEvery, 2, {0, 1}},
    {31, kEvery, 2, {0, 1}},
    {32, kEvery, 1, {0}},
    {33, kEvery, 3, {0, 1, 2}},
    {34, kEvery, 1, {0}},
    {35, kEvery, 5, {3, 4, 0, 2, 1}},
    // Industry, parks, station squares, school, material yards, landmarks.
    {36, kEvery, 3, {0, 1, 2}},
    {37, kEvery, 3, {0, 1, 2}},
    {38, kEvery, 2, {1, 0}},
    {39, kEvery, 1, {0}},
    {40, kEvery, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {41, kEvery, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    // The waterside: pond, breakwaters and landing stages.
    {44, kMap, 7, {6, 0, 1, 2, 5, 4, 3}},
    // Flat rail, gradient rail, the station types.
    {45, kEvery, 1, {0}},
    {56, kEvery, 1, {0}},
    {57, kEvery, 4, {0, 1, 2, 3}},
};

// Sub-types that hold a place but whose place is passed over: the material
// yards' site pieces and two landmark pieces.
struct BitSkippedRow {
    int Kind;
    int First;
    int Last;
};
constexpr BitSkippedRow kBitSkipped[] = {{40, 0, 12}, {41, 0, 0}, {41, 5, 5}};

// Sub-types of the kinds that are not catalogue categories, from kind 45.
constexpr int kBitFixedSubCounts[] = {12, 8, 8, 8, 3, 8, 2, 2, 2, 4, 4, 16, 4};

BuildItemRecord& BitAt(BuildItemArray& table, int kind, int sub)
{
    return table[static_cast<size_t>(kind * kItemSubCount + sub)];
}

void BitFillTable(BuildItemArray& table)
{
    for (int kind = 0; kind < kItemKindCount; ++kind)
        for (int sub = 0; sub < kItemSubCount; ++sub) {
            BuildItemRecord& r = BitAt(table, kind, sub);
            const StructPriceRecord* price = FindStructPriceRecord(kind, sub);
            r.Materials = GetStructMaterialCount(kind, sub);
            r.SecondValue = price != nullptr ? price->FurtherField : 0;
        }
    for (const BitOfferRow& row : kBitOffers)
        for (int k = 0; k < row.Count; ++k) {
            BuildItemRecord& r = BitAt(table, row.Kind, row.Subs[k]);
            r.DisplayOrder = static_cast<int8_t>(k + 1);
            r.Class = row.Class;
        }
    for (const BitSkippedRow& row : kBitSkipped)
        for (int sub = row.First; sub <= row.Last; ++sub)
            BitAt(table, row.Kind, sub).Class = kBuildItemSkipped;
}

const BuildItemArray& BitTable()
{
    static BuildItemArray table{};
    static const bool filled = (BitFillTable(table), true);
    (void)filled;
    return table;
}

// Records of each catalogue category in the structure type table.
std::array<int, kStructKindCount> BitCountCategories()
{
    std::array<int, kStructKindCount> counts{};
    for (const StructTypeRecord& r : g_StructTypeTable)
        if (r.category < kStructKindCount)
            ++counts[r.category];
    return counts;
}

} // namespace

const BuildItemRecord (&g_BuildItemTable)[kItemKindCount * kItemSubCount] = BitTable();

const BuildItemRecord* FindBuildItemRecord(int kind, int sub)
{
    if (kind < 0 || kind >= kItemKindCount || sub < 0 || sub >= kItemSubCount)
        return nullptr;
    return &BitTable()[kind * kItemSubCount + sub];
}

int GetBuildItemSubCount(int kind)
{
    static const std::array<int, kStructKindCount> counts = BitCountCategories();
    if (kind < 0)
        return 0;
    if (kind < kStructKindCount)
        return counts[static_cast<size_t>(kind)];
    const int fixed = kind - kStructKindCount;
    if (fixed < static_cast<int>(std::size(kBitFixedSubCounts)))
        return kBitFixedSubCounts[fixed];
    return 0;
}
