// The structure display names of the sample language table.
#include "GenStructureNames.h"

#include "ui/LanguageTexts.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The first row of each kind's names in the language table, and the end: the
// row map the program installs the names by. Kind k owns rows
// kNameRows[k] .. kNameRows[k + 1] - 1, one per sub-type from 0.
constexpr int kNameRows[kStructureNameCategories + 1] = {
    270, 271, 279, 288, 303, 311, 331, 334, 340, 346, 350, 352, 358, 360, 363, 365, 369, 371, 383, 387,
    400, 412, 414, 415, 420, 423, 425, 426, 427, 428, 429, 431, 433, 434, 437, 444, 449, 465, 469, 471,
    472, 488, 514, 516, 517, 529, 541, 549, 557, 565, 568, 576, 578, 580, 582, 586, 590, 606, 610};

// The language table row of (kind, sub), or -1 when the kind has no row for
// that sub-type (it would land in the next kind's rows).
constexpr int NameRow(int kind, int sub)
{
    if (kind < 0 || kind >= kStructureNameCategories || sub < 0 || sub >= kStructureNamesPerCategory ||
        sub >= kNameRows[kind + 1] - kNameRows[kind])
        return -1;
    return kNameRows[kind] + sub;
}

// Every name has a row of its own, and no two names share one.
constexpr bool EveryNameHasItsOwnRow()
{
    for (const GenStructureName& name : kGenStructureNames) {
        if (NameRow(name.Kind, name.Sub) < 0)
            return false;
        for (const GenStructureName& other : kGenStructureNames)
            if (&other != &name && other.Kind == name.Kind && other.Sub == name.Sub)
                return false;
    }
    return true;
}
static_assert(EveryNameHasItsOwnRow(), "a structure name falls outside its kind's rows or repeats a sub-type");

} // namespace

void PutStructureNameRows(std::vector<std::vector<std::u16string>>& rows)
{
    for (const GenStructureName& name : kGenStructureNames) {
        const int row = NameRow(name.Kind, name.Sub);
        if (row < 0) {
            std::fprintf(stderr, "datagen: structure name %d/%d has no row\n", name.Kind, name.Sub);
            std::abort();
        }
        const size_t index = static_cast<size_t>(row);
        if (rows.size() <= index)
            rows.resize(index + 1);
        rows[index] = {name.Japanese, name.English};
    }
}
