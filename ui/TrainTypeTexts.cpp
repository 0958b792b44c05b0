/*
 * Finds the name and class text of a train type by its id. Both lookups return pointers to texts
 * held elsewhere, and an id without a record gives a shared empty string instead of null.
 */
#include "ui/TrainTypeTexts.h"

#include "core/GameOptions.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueNames.h"
#include "ui/LanguageTexts.h"

namespace {

constexpr char16_t kTrainTextEmpty[] = u"";
// The type's class 0..8, or -1 for an unknown type or a class outside.
int TrainTypeClass(int32_t typeId)
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (!record || record->trainClass < 0 || record->trainClass >= kTrainTypeClassCount)
        return -1;
    return record->trainClass;
}

} // namespace

const char16_t* GetTrainTypeName(int32_t typeId)
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (!record)
        return kTrainTextEmpty;
    if (g_LanguageIndex == 0)
        return record->name;
    const int k = GetTrainNameTextIndex(record->typeId);
    // The index is one past the name's cell, so 12 reads cell 11; 0 means no texts and must not
    // reach the subtraction.
    if (k != 0) {
        const char16_t* text = GetLanguageCell(k - 1, g_LanguageIndex);
        if (text[0] != 0)
            return text;
    }
    return record->latinName;
}

const char16_t* GetTrainClassName(int32_t typeId)
{
    const int c = TrainTypeClass(typeId);
    return c < 0 ? kTrainTextEmpty : g_TrainClassNames[c];
}
