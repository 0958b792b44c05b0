/*
 * Packs the option table and record words into one fixed-size block for the system file and
 * unpacks them again. Loading lets the file overwrite the whole option table, then restores the
 * fields the program owns and publishes the language. Both directions share the offset constants,
 * so changing one makes existing files read wrongly.
 */
#include "core/SystemSettings.h"

#include "core/DataFiles.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/TextTable.h"

#include <cstring>

int32_t g_SystemRecordBlock[kSystemRecordWords] = {};
int32_t g_SystemRecordWord = 0;

namespace {

constexpr size_t kOptionsOffset = 0;
constexpr size_t kRecordBlockOffset = 3020;
constexpr size_t kRecordWordOffset = 3152;
static_assert(sizeof(g_OptionTable) == 2340);
// 3020 + 33 * 4 = 3152, so the word follows the block without a gap.
static_assert(kRecordBlockOffset + sizeof(g_SystemRecordBlock) == kRecordWordOffset);

void ApplyLanguage()
{
    GameOptionEntry& language = g_OptionTable[kOptionLanguage];
    // The option itself is corrected, not just the index, so the two agree and a later save stores
    // the valid value.
    if (language.value < 0 || language.value >= kTextTableColumns)
        language.value = language.defaultValue;
    g_LanguageIndex = language.value;
    if (g_GameHooks.InstallLanguageTexts)
        g_GameHooks.InstallLanguageTexts();
}

} // namespace

bool SaveSystemSettings()
{
    // Zero-filled so that the gaps between the copied parts are written as zeros.
    uint8_t block[kSystemFileSize] = {};
    std::memcpy(block + kOptionsOffset, g_OptionTable, sizeof(g_OptionTable));
    std::memcpy(block + kRecordBlockOffset, g_SystemRecordBlock, sizeof(g_SystemRecordBlock));
    std::memcpy(block + kRecordWordOffset, &g_SystemRecordWord, sizeof(g_SystemRecordWord));
    return WriteSystemFile(block);
}

bool LoadSystemSettings()
{
    uint8_t block[kSystemFileSize];
    if (!ReadSystemFile(block)) {
        ResetOptionsToDefaults();
        std::memset(g_SystemRecordBlock, 0, sizeof(g_SystemRecordBlock));
        g_SystemRecordWord = 0;
        return true;
    }

    // The program's own fields of every option, which a file never changes.
    struct Kept {
        int8_t DefaultFlag;
        int8_t Dependency;
        uint8_t ListingLowByte;
        int32_t DefaultValue;
    } kept[kGameOptionCount];
    // Taken before the memcpy below, which replaces whole entries.
    for (int i = 0; i < kGameOptionCount; ++i) {
        const GameOptionEntry& entry = g_OptionTable[i];
        kept[i] = Kept{entry.defaultFlag, entry.dependency, static_cast<uint8_t>(entry.listing & 0xFF),
                       entry.defaultValue};
    }
    std::memcpy(g_OptionTable, block + kOptionsOffset, sizeof(g_OptionTable));
    for (int i = 0; i < kGameOptionCount; ++i) {
        GameOptionEntry& entry = g_OptionTable[i];
        entry.defaultFlag = kept[i].DefaultFlag;
        entry.dependency = kept[i].Dependency;
        // Only the low byte is the program's; the rest comes from the file: 0x0102 in the program
        // and 0x0304 in the file give 0x0302.
        entry.listing = (entry.listing & ~0xFFu) | kept[i].ListingLowByte;
        entry.defaultValue = kept[i].DefaultValue;
    }

    // Runs after the restore, because an invalid language falls back to defaultValue, which must
    // be the program's own.
    ApplyLanguage();

    std::memcpy(g_SystemRecordBlock, block + kRecordBlockOffset, sizeof(g_SystemRecordBlock));
    std::memcpy(&g_SystemRecordWord, block + kRecordWordOffset, sizeof(g_SystemRecordWord));
    return true;
}
