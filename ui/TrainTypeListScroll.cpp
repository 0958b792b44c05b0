#include "ui/TrainTypeListScroll.h"

#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainTypeList.h"
#include "ui/GameUi.h"

#include <algorithm>

void CentreTypeListOnSelectedType()
{
    TrainTypeListState& list = g_TrainTypeList;
    const TrainTypeRecord* type = FindTrainType(list.selectedTypeId);
    if (!type || type->enabled != 1)
        return;
    const int count = std::clamp(list.count, 0, kTrainTypeSlots);
    int position = 0;
    while (position < count && list.typeIds[position] != list.selectedTypeId)
        ++position;
    if (position == count)
        position = 0;
    const int rows = g_TypeListRows;
    int first = position - rows / 2;
    if (first > count - rows)
        first = count - rows;
    list.firstRow = std::max(first, 0);
}
