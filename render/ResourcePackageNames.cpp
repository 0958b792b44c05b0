/*
 * Translates between package indices and package names in both directions. One constant array
 * serves both: indexing it gives the name, and a linear search through it gives the index back.
 * The position in the array is therefore the package's identity, and nothing needs to be set up
 * before either use.
 */
#include "render/ResourcePackageNames.h"

// The order matters: inserting or moving a name shifts the index of those after it, so code that
// holds an index would get another package. Keep kResourcePackageCount equal to the number of
// names: more names than that do not compile, while fewer leave null pointers at the end, on which
// the comparison in FindResourcePackage is undefined.
const char* const g_ResourcePackageNames[kResourcePackageCount] = {
    "Resource", "texture", "models\\train\\share", "models\\xpr\\share_b", "models\\xpr\\special",
    "models\\xpr\\truck", "models\\xpr\\crane", "models\\xpr\\sky", "models\\xpr\\a000", "models\\xpr\\a001",
    "models\\xpr\\b000", "models\\xpr\\b001", "models\\xpr\\b003", "models\\xpr\\b004", "models\\xpr\\b005",
    "models\\xpr\\b007", "models\\xpr\\b010", "models\\xpr\\b011", "models\\xpr\\b013", "models\\xpr\\b014",
    "models\\xpr\\b100", "models\\xpr\\b101", "models\\xpr\\b102", "models\\xpr\\b103", "models\\xpr\\b104",
    "models\\xpr\\b200", "models\\xpr\\b203", "models\\xpr\\b205", "models\\xpr\\b210", "models\\xpr\\b211",
    "models\\xpr\\b212", "models\\xpr\\b213", "models\\xpr\\b214", "models\\xpr\\b216", "models\\xpr\\b217",
    "models\\xpr\\b219", "models\\xpr\\b220", "models\\xpr\\b221", "models\\xpr\\b222", "models\\xpr\\c000",
    "models\\xpr\\d000", "models\\xpr\\d001", "models\\xpr\\d003", "models\\xpr\\d004", "models\\xpr\\d005",
    "models\\xpr\\f000", "models\\xpr\\f001", "models\\xpr\\f002", "models\\xpr\\g000", "models\\xpr\\h001",
    "models\\xpr\\h002", "models\\xpr\\j001", "models\\xpr\\j002", "models\\xpr\\j003", "models\\xpr\\j004",
    "models\\xpr\\j005", "models\\xpr\\j006", "models\\xpr\\m002", "models\\xpr\\m003", "models\\xpr\\m006",
    "models\\xpr\\o001", "models\\xpr\\o002", "models\\xpr\\o003", "models\\xpr\\o004", "models\\xpr\\p000",
    "models\\xpr\\p002", "models\\xpr\\p003", "models\\xpr\\p007", "models\\xpr\\p008", "models\\xpr\\p010",
    "models\\xpr\\p011", "models\\xpr\\p013", "models\\xpr\\p014", "models\\xpr\\p016", "models\\xpr\\p017",
    "models\\xpr\\p021", "models\\xpr\\p022", "models\\xpr\\p023", "models\\xpr\\p024", "models\\xpr\\p025",
    "models\\xpr\\p026", "models\\xpr\\p028", "models\\xpr\\p030", "models\\xpr\\p031", "models\\xpr\\p032",
    "models\\xpr\\p033", "models\\xpr\\p034", "models\\xpr\\r000", "models\\xpr\\s000", "models\\xpr\\t001",
    "models\\xpr\\t002", "models\\xpr\\t003", "models\\xpr\\x000", "models\\xpr\\farm", "models\\xpr\\sanctuary",
    "models\\xpr\\road", "models\\xpr\\station", "models\\xpr\\cont", "models\\xpr\\coast", "models\\xpr\\tree",
    "models\\xpr\\route", "models\\xpr\\bigben", "models\\xpr\\brandenburger", "models\\xpr\\colosseo",
    "models\\xpr\\eiffel", "models\\xpr\\london",
};

// The match is exact, including case and the single backslashes that the doubled ones in the
// source stand for: models\xpr\truck gives 5, Texture gives -1. An empty name also gives -1. Test
// the result before using it as an index.
int FindResourcePackage(std::string_view name)
{
    for (int i = 0; i < kResourcePackageCount; ++i)
        if (name == g_ResourcePackageNames[i])
            return i;
    return -1;
}
