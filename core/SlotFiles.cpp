/*
 * Maps slot numbers to container files and saves, loads, previews and deletes them. A name is
 * built from the kind table, and an empty name stops the operation before a file is touched.
 * Saving, loading and deleting act on g_CurrentSlot, so it must be set first; previews take an
 * explicit slot and fill g_SlotPreviews.
 */
#include "core/SlotFiles.h"

#include "core/DataFiles.h"
#include "core/GameSections.h"
#include "core/SectionFile.h"
#include "core/SlotPreviews.h"
#include "platform/PlatPath.h"

#include <cstdio>
#include <sys/stat.h>

// Indexed by kind, so the order must match the kind constants; the slot ranges must not overlap,
// because GetSlotKind returns the first match.
const SlotKind g_SlotKinds[kSlotKindCount] = {
    {"Data\\mapdata\\DVNew%02d.dqx", 10, 0},
    {"savedata\\DVMake%02d.dqx", 20, kFirstRegisteredSlot},
    {"savedata\\DVSave%02d.dqx", 40, kFirstSavedGameSlot},
    {"savedata\\DVMap%02d.dqx", 40, kFirstSavedMapSlot},
    {"Data\\mapdata\\DVExtra%02d.dqx", 2, kFirstExtraSlot},
    {"savedata\\DVTmp%02d.dqx", 1, kWizardSlot},
};

int32_t g_CurrentSlot = 0;
int32_t g_CurrentSlotKind = 0;

int GetSlotKind(int slot)
{
    for (int kind = 0; kind < kSlotKindCount; ++kind) {
        const SlotKind& k = g_SlotKinds[kind];
        if (slot >= k.FirstSlot && slot < k.FirstSlot + k.Files)
            return kind;
    }
    return -1;
}

std::string GetSlotFileName(int slot, int kind)
{
    if (kind < 0 || kind >= kSlotKindCount || GetSlotKind(slot) != kind)
        return std::string();
    char name[64];
    // Slot 35 of kind 2 gives 35 - 30 = 5, hence "savedata\DVSave05.dqx".
    std::snprintf(name, sizeof(name), g_SlotKinds[kind].Pattern, slot - g_SlotKinds[kind].FirstSlot);
    return name;
}

bool SaveSlotFile(int kind)
{
    const std::string name = GetSlotFileName(g_CurrentSlot, kind);
    if (name.empty())
        return false;
    return WriteFileReplacing(name, [](FILE* file) { return WriteSectionFile(file); });
}

bool LoadSlotFile(int kind)
{
    const std::string name = GetSlotFileName(g_CurrentSlot, kind);
    if (name.empty())
        return false;
    FILE* file = PlatFOpen(name, "rb");
    if (!file)
        return false;
    const bool ok = ReadSectionFile(file);
    std::fclose(file);
    return ok;
}

bool ReadSlotPreview(std::string_view path, int slot)
{
    ClearSectionHeader();
    // Cleared before the open, so a missing file leaves no data from an earlier read.
    ClearSlotPreview(slot);
    FILE* file = PlatFOpen(path, "rb");
    if (!file)
        return false;
    const bool ok = ReadSectionFilePreview(file, slot);
    std::fclose(file);
    // Whatever a failed read left in the record is dropped before the marks are set; the range
    // check guards the direct indexing.
    if (!ok && slot >= 0 && slot < kSlotCount) {
        ClearSlotPreview(slot);
        g_SlotPreviews[slot].Present = 1;
        g_SlotPreviews[slot].Damaged = 1;
    }
    return ok;
}

bool ReadSlotPreviewByNumber(int slot, int kind)
{
    const std::string name = GetSlotFileName(slot, kind);
    if (name.empty())
        return false;
    return ReadSlotPreview(name, slot);
}

bool ScanSlotPreviews(int kind)
{
    if (kind < 0 || kind >= kSlotKindCount)
        return false;
    bool all = true;
    const SlotKind& k = g_SlotKinds[kind];
    // The read stands left of &&, so a failure does not skip the later slots; a missing file
    // counts as a failure too.
    for (int slot = k.FirstSlot; slot < k.FirstSlot + k.Files; ++slot)
        all = ReadSlotPreviewByNumber(slot, kind) && all;
    return all;
}

bool DeleteSlotFile()
{
    const std::string name = GetSlotFileName(g_CurrentSlot, g_CurrentSlotKind);
    if (name.empty())
        return false;
    const std::string path = PlatResolvePath(name);
    // Only the owner's write bit is added. Errors from stat and chmod are not reported; remove
    // alone decides the result.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        ::chmod(path.c_str(), st.st_mode | S_IWUSR);
    return std::remove(path.c_str()) == 0;
}

int32_t g_MapLoadResult = 0;

int32_t RequiredScenarioId(int slot, int kind, bool constructionMode)
{
    constexpr int32_t kScenarioConstructionTemp = 1003;
    constexpr int32_t kScenarioWizardTemp = 1002;
    // These kinds are tested before the construction mode, so slot 111 of kind 4 gives 111 even
    // there, while kind 2 gives kScenarioNewGame in construction and kScenarioSavedGame otherwise.
    if (kind == 0 || kind == kExtraSlotKind)
        return slot;
    if (kind == 5)
        return constructionMode ? kScenarioConstructionTemp : kScenarioWizardTemp;
    if (kind == 1 || constructionMode)
        return kScenarioNewGame;
    return kScenarioSavedGame;
}
