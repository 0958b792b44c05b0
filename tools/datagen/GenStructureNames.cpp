// The structure display names of the sample language table.
#include "GenStructureNames.h"

#include "ui/LanguageTexts.h"
#include "world/StructMap.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The language table row of (kind, sub), or -1 when the kind has no row for
// that sub-type (it would land in the next kind's rows).
constexpr int NameRow(int kind, int sub)
{
    if (kind < 0 || kind >= kItemKindCount || sub < 0 || sub >= kItemSubCount ||
        sub >= kStructureNameRows[kind + 1] - kStructureNameRows[kind])
        return -1;
    return kStructureNameRows[kind] + sub;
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
