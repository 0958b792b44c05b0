/*
 * Finds a train type's lines among the language texts and joins them into one display text. The id
 * is turned into a text index first; index 0 means the type has no texts and sends
 * GetTrainDisplayName to the record's own description.
 */
#include "trains/TrainCatalogueNames.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"

namespace {

// Types with texts whose blocks are not in id order, and the first
// description text of each.
constexpr int32_t kTrainTextTypeIds[14] = {4, 17, 28, 33, 42, 48, 51, 59, 64, 65, 66, 76, 85, 102};
constexpr int kTrainTextIndexes[14] = {3751, 3759, 3767, 3775, 3783, 3791, 3799,
                                       3807, 3815, 3823, 3831, 3839, 3847, 3855};

std::u16string_view TrainLanguageText(int index)
{
    const char16_t* text = g_GameHooks.GetLanguageText ? g_GameHooks.GetLanguageText(index) : nullptr;
    return text ? std::u16string_view(text) : std::u16string_view();
}

} // namespace

int GetTrainNameTextIndex(int32_t typeId)
{
    if (typeId >= 95 && typeId <= 99)
        return 8 * typeId + 2911;
    if (typeId >= 168 && typeId <= 172)
        return 8 * typeId + 2367;
    if (typeId >= 173 && typeId <= 206)
        return 8 * typeId + 2479;
    for (int i = 0; i < 14; ++i)
        if (kTrainTextTypeIds[i] == typeId)
            return kTrainTextIndexes[i];
    return 0;
}

std::u16string GetTrainDisplayName(const TrainTypeRecord* record)
{
    if (!record)
        return std::u16string();
    const int t = GetTrainNameTextIndex(record->typeId);
    if (t == 0) {
        if (g_LanguageIndex != 0)
            return std::u16string();
        size_t length = 0;
        while (length < kTrainTypeDescriptionUnits && record->description[length] != 0)
            ++length;
        return std::u16string(record->description, length);
    }
    std::u16string text(TrainLanguageText(t));
    // Ends at t + 6 because t + 7 is already the short name of the next block.
    for (int k = 1; k <= 6; ++k) {
        const std::u16string_view line = TrainLanguageText(t + k);
        if (line.empty())
            break;
        text += u'\n';
        text += line;
    }
    return text;
}
