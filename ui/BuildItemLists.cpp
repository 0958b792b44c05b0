/*
 * Fills rows of the three item lists from the item table and finds entries in them. Both paths
 * resolve list and row through BilFindRow, where null Entries mean a row outside the list. Filling
 * returns how many entries it wrote but leaves Counts alone; lookups go by Counts, so the caller
 * has to store the total.
 */
#include "ui/BuildItemLists.h"

#include "ui/BuildItemTable.h"
#include "ui/GameMessages.h"
#include "world/StructMap.h"

ConstructionItemList g_ConstructionItemList = {};
RailItemList g_RailItemList = {};
StationItemList g_StationItemList = {};
ConstructionWindowChoice g_ConstructionWindowChoice = {};

namespace {

// A row of a list: its entries, its capacity and its count.
struct BilRow {
    BuildItemEntry* Entries = nullptr;
    int Capacity = 0;
    int32_t* Count = nullptr;
};

template <typename List>
BilRow BilRowOf(List& list, int row)
{
    if (row < 0 || row >= List::kRows)
        return {};
    return {list.Entries[row], List::kColumns, &list.Counts[row]};
}

BilRow BilFindRow(int list, int row)
{
    if (list == kConstructionItemListId)
        return BilRowOf(g_ConstructionItemList, row);
    if (list == kRailItemListId)
        return BilRowOf(g_RailItemList, row);
    return BilRowOf(g_StationItemList, row);
}

} // namespace

int WalkBuildItemPlaces(const BuildItemRecord* records, int subCount, int mapConstruction, int* subs, int maxCount)
{
    if (records == nullptr || subs == nullptr)
        return 0;
    int written = 0;
    for (int order = 1; order <= subCount && written < maxCount; ++order) {
        // The first sub-type at this place; equal places list only it.
        int sub = 0;
        // With offered sub-types 0, 1, 2 at places 2, 1, 3 the walk writes 1, 0, 2. A sub-type at
        // place 0 is not found, as order starts at 1.
        while (sub < subCount && records[sub].DisplayOrder != order)
            ++sub;
        if (sub == subCount)
            break;
        const uint8_t itemClass = records[sub].Class;
        // A skipped place takes no output slot and the walk goes on; a refused class ends it, even
        // if later places would pass.
        if (itemClass == kBuildItemSkipped)
            continue;
        const bool accepted = itemClass == kBuildItemEveryGame ||
                              (itemClass == kBuildItemMapBuilding && mapConstruction == 1);
        if (!accepted)
            break;
        subs[written++] = sub;
    }
    return written;
}

int FillBuildItemList(int kind, int list, int row, int start)
{
    const BilRow target = BilFindRow(list, row);
    // Sub-type 0 begins the kind's run of kItemSubCount records, which the walk indexes by
    // sub-type; the clamp below keeps it out of the next kind's records.
    const BuildItemRecord* records = FindBuildItemRecord(kind, 0);
    if (target.Entries == nullptr || records == nullptr || start < 0 || start >= target.Capacity)
        return 0;
    // The table holds 32 sub-types a kind; a longer catalogue category
    // offers none beyond them.
    int subCount = GetBuildItemSubCount(kind);
    if (subCount > kItemSubCount)
        subCount = kItemSubCount;
    const int room = target.Capacity - start;
    int subs[kItemSubCount];
    const int count = WalkBuildItemPlaces(records, subCount, g_MapConstructionMode, subs,
                                          room < kItemSubCount ? room : kItemSubCount);
    for (int k = 0; k < count; ++k) {
        BuildItemEntry& e = target.Entries[start + k];
        e.Kind = kind;
        e.Sub = subs[k];
    }
    return count;
}

BuildItemEntry* FindBuildItemEntry(int list, int row, int column)
{
    const BilRow target = BilFindRow(list, row);
    // Entries is tested first because Count is null along with it. The capacity test holds even if
    // the stored count exceeds the row.
    if (target.Entries == nullptr || column < 0 || column >= target.Capacity || column >= *target.Count)
        return nullptr;
    return &target.Entries[column];
}
