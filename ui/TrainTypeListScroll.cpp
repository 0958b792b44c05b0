#include "ui/TrainTypeListScroll.h"

#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueNames.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameUi.h"

#include <algorithm>

namespace {

bool IsOfferedType(int32_t typeId)
{
    const TrainTypeRecord* type = FindTrainType(typeId);
    return type != nullptr && type->enabled == 1;
}

// The row of `typeId` in the list; the first row when the list does not
// hold it.
int ListRowOf(const TrainTypeListState& list, int32_t typeId)
{
    const int count = std::clamp(list.count, 0, kTrainTypeSlots);
    const int32_t* end = list.typeIds + count;
    const int32_t* found = std::find(list.typeIds, end, typeId);
    return found == end ? 0 : static_cast<int>(found - list.typeIds);
}

// A first row kept so that the list fills the window where it can and never
// starts above row 0.
int KeptFirstRow(const TrainTypeListState& list, int first)
{
    const int count = std::clamp(list.count, 0, kTrainTypeSlots);
    if (first > count - g_TypeListRows)
        first = count - g_TypeListRows;
    return std::max(first, 0);
}

// The list's first row when row `position` stands in the middle.
int CentredFirstRow(const TrainTypeListState& list, int position)
{
    return KeptFirstRow(list, position - g_TypeListRows / 2);
}

} // namespace

void ShowSelectedTrainTypeInList()
{
    const int train = g_SelectedTrain;
    if (g_pTrainOperation == nullptr || !g_pTrainOperation->IsTrainSlotUsed(train))
        return;
    TrainTypeListState& list = g_TrainTypeList;
    const int32_t typeId = g_pTrainOperation->GetTrainTypeId(train);
    const int position = ListRowOf(list, typeId);
    if (!IsOfferedType(typeId))
        return;
    list.selectedTypeId = typeId;
    const int rows = g_TypeListRows;
    const bool shown = position >= list.firstRow && position <= list.firstRow + rows - 1;
    list.firstRow = shown ? KeptFirstRow(list, list.firstRow) : CentredFirstRow(list, position);
}

void CentreTypeListOnSelectedType()
{
    TrainTypeListState& list = g_TrainTypeList;
    if (!IsOfferedType(list.selectedTypeId))
        return;
    list.firstRow = CentredFirstRow(list, ListRowOf(list, list.selectedTypeId));
}

int GetSelectedTypeMinCars()
{
    const TrainTypeRecord* type = FindTrainType(g_TrainTypeList.selectedTypeId);
    return type != nullptr ? type->minCars : -1;
}

std::u16string GetSelectedTypeName()
{
    const TrainTypeRecord* type = FindTrainType(g_TrainTypeList.selectedTypeId);
    return type != nullptr ? GetTrainDisplayName(type) : std::u16string();
}
