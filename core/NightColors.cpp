/*
 * Keeps the night-light colour table and packs its entries into ARGB values; a load replaces the
 * table as a whole or not at all.
 */
#include "core/NightColors.h"

#include "core/DataFiles.h"

#include <cstring>

const uint8_t kDefaultNightColors[kNightColorBytes] = {
    178, 134, 67, 224, 178, 140, 84, 224, 168, 134, 61, 224, 156, 134, 72, 224,
    168, 151, 67, 224, 156, 156, 100, 224, 140, 145, 100, 224, 162, 151, 72, 224,
};

uint8_t g_NightColors[kNightColorBytes] = {
    178, 134, 67, 224, 178, 140, 84, 224, 168, 134, 61, 224, 156, 134, 72, 224,
    168, 151, 67, 224, 156, 156, 100, 224, 140, 145, 100, 224, 162, 151, 72, 224,
};

bool LoadNightColors()
{
    // Read into a local first, so a read that fails partway leaves the table in use untouched.
    uint8_t colors[kNightColorBytes];
    if (!ReadDataFile(kNightColorFile, colors, sizeof(colors)))
        return false;
    std::memcpy(g_NightColors, colors, sizeof(colors));
    return true;
}

uint32_t GetNightColor(int index)
{
    // The index comes from the structure tables; a stray value wraps into
    // the table instead of reading past it.
    const uint8_t* c = &g_NightColors[static_cast<unsigned>(index & (kNightColorCount - 1)) * 4];
    // The built-in entry 0 (178, 134, 67, 224) gives 0xE0B28643.
    return static_cast<uint32_t>(c[3]) << 24 | static_cast<uint32_t>(c[0]) << 16 |
           static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]);
}
