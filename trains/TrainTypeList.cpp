/*
 * Keeps a status per train type and builds from it the sorted list of types on offer, with one
 * selected entry. RefreshTrainTypeStatus copies base statuses into the current ones and rebuilds
 * the list; BuildTrainTypeList filters the catalogue, sorts it and ends by settling the selection.
 * The other functions answer queries about single types.
 */
#include "trains/TrainTypeList.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueSpeeds.h"

#include <algorithm>
#include <array>

namespace {

// Every current status starts at -1, so no type can be listed until RefreshTrainTypeStatus has
// run.
TrainTypeStatusTables InitialTrainTypeStatus()
{
    TrainTypeStatusTables tables{};
    for (int id = 0; id < kTrainTypeSlots; ++id) {
        tables.base[id] = (id >= 173 && id <= 178) ? -1 : 2;
        tables.current[id] = -1;
    }
    return tables;
}

TrainTypeListState InitialTrainTypeList()
{
    TrainTypeListState list{};
    list.count = kTrainTypeSlots;
    return list;
}

bool TrainListInConstructionMode()
{
    return g_GameHooks.IsMapConstructionMode && g_GameHooks.IsMapConstructionMode() != 0;
}

// Construction mode asks for status 2, or 1 while g_AllowAllPurchases is set; elsewhere 1 is
// enough. Status 0 or -1 is never listed.
bool TrainTypeListable(const TrainTypeRecord& record, bool construction)
{
    if (record.typeId < 0 || record.typeId >= kTrainTypeSlots || record.enabled != 1)
        return false;
    const int status = g_TrainTypeStatus.current[record.typeId];
    if (construction)
        return status == 2 || (status >= 1 && g_AllowAllPurchases != 0);
    return status >= 1;
}

// The sort keys of a listed type in a mode; an unknown type reads -1 for each.
std::array<int32_t, 3> TrainListKeys(int32_t typeId, int mode)
{
    const TrainTypeRecord* r = FindTrainType(typeId);
    if (!r)
        return {-1, -1, -1};
    // Keys are compared left to right; the zeros only pad the array.
    switch (mode) {
    case 0:
        return {r->trainClass, r->companyIndex, r->order};
    case 1:
        return {r->topSpeed, r->companyIndex, r->order};
    case 2:
        return {r->companyIndex, r->order, 0};
    default:
        return {r->typeId, 0, 0};
    }
}

} // namespace

TrainTypeStatusTables g_TrainTypeStatus = InitialTrainTypeStatus();
int32_t g_AllowAllPurchases = 0;
TrainTypeListState g_TrainTypeList = InitialTrainTypeList();

void ResetTrainTypeStatus()
{
    g_TrainTypeStatus = InitialTrainTypeStatus();
    g_AllowAllPurchases = 0;
    g_TrainTypeList = InitialTrainTypeList();
}

// Only base values 2 and -1 overwrite the current status; a type with another base keeps the one
// it has. From the initial tables, type 172 becomes 2 and type 173 stays -1.
void RefreshTrainTypeStatus()
{
    for (int id = 0; id < kTrainTypeSlots; ++id) {
        const int8_t base = g_TrainTypeStatus.base[id];
        if (base == 2 || base == -1)
            g_TrainTypeStatus.current[id] = base;
    }
    BuildTrainTypeList(g_TrainTypeList.sortMode);
}

// The purchase override lifts status 1 to 2 in the answer only; the table is unchanged, and 0 and
// -1 are not lifted.
int GetTrainTypeStatus(int32_t typeId)
{
    if (typeId < 0 || typeId >= kTrainTypeSlots)
        return -1;
    const int status = g_TrainTypeStatus.current[typeId];
    if (g_AllowAllPurchases != 0 && status >= 1)
        return 2;
    return status;
}

void BuildTrainTypeList(int mode)
{
    TrainTypeListState& list = g_TrainTypeList;
    list.count = 0;
    if (g_pTrainDataManager) {
        const bool construction = TrainListInConstructionMode();
        for (const auto& record : g_pTrainDataManager->Records()) {
            if (list.count >= kTrainTypeSlots)
                break;
            if (TrainTypeListable(*record, construction))
                list.typeIds[list.count++] = record->typeId;
        }
    }
    // Ordered by the mode's keys in turn; types equal in every key keep their
    // load order (the order the adjacent-swap passes leave them in).
    int32_t* first = list.typeIds;
    int32_t* last = list.typeIds + list.count;
    std::stable_sort(first, last,
                     [mode](int32_t a, int32_t b) { return TrainListKeys(a, mode) < TrainListKeys(b, mode); });
    // Reversing after the sort also turns round the load order of types with equal keys.
    if (GetOptionFlag(kOptionReverseTrainList) == 1)
        std::reverse(first, last);
    list.sortMode = mode;
    ClampTrainTypeSelection();
}

// Follows the selected type id to its new position. If the id has gone, the last entry is taken:
// with 5 entries the search ends at 5 and becomes 4. An emptied list leaves -1, which matches
// nothing, so the next filled list also selects its last entry.
void ClampTrainTypeSelection()
{
    TrainTypeListState& list = g_TrainTypeList;
    const int count = std::clamp(list.count, 0, kTrainTypeSlots);
    if (count == 0) {
        list.selectedPosition = -1;
        list.selectedTypeId = -1;
        return;
    }
    int position = 0;
    while (position < count && list.typeIds[position] != list.selectedTypeId)
        ++position;
    if (position > count - 1)
        position = count - 1;
    list.selectedPosition = position;
    list.selectedTypeId = list.typeIds[position];
}

int GetSelectedTypeFormationLength()
{
    if (!g_pTrainDataManager)
        return -1;
    return g_pTrainDataManager->GetChosenFormationLength(g_TrainTypeList.selectedTypeId);
}

// Ranks run against the step table: index 0 gives kTrainSpeedStepCount, the last index gives 1. An
// unknown type or speed step gives 20.
int GetTrainSpeedRank(int32_t typeId)
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (!record)
        return 20;
    const int index = FindTrainSpeedStep(record->speedStep);
    return index < 0 ? 20 : kTrainSpeedStepCount - index;
}

int GetTrainTypeClass(int32_t typeId)
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    return record ? record->trainClass : -1;
}

int IsPassengerTrainType(int32_t typeId)
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (!record)
        return 0;
    // Classes 6 and 7 are left out although 8 counts.
    const int c = record->trainClass;
    return ((c >= 0 && c <= 5) || c == 8) ? 1 : 0;
}

// Keeps the sort mode and, unlike RefreshTrainTypeStatus, leaves the statuses alone.
void RebuildTrainTypeList()
{
    BuildTrainTypeList(g_TrainTypeList.sortMode);
}
