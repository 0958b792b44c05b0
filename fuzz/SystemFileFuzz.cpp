// The system data file "savedata\DVSystem.dat" (app/SystemSettings,
// app/DataFiles): the option table and the record words applied.
#include "fuzz/FuzzSupport.h"

#include "core/DataFiles.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/SystemSettings.h"

#include <cstring>
#include <filesystem>

namespace {

struct Saved {
    GameOptionEntry Options[kGameOptionCount];
    GameHooks Hooks;
    int32_t RecordBlock[kSystemRecordWords];
    int32_t RecordWord;
    int32_t Language;
};

} // namespace

DOVRIN_FUZZ_TARGET(SystemFile)
{
    FuzzSetUp();
    static const Saved original = [] {
        Saved s;
        std::memcpy(s.Options, g_OptionTable, sizeof(s.Options));
        s.Hooks = g_GameHooks;
        std::memcpy(s.RecordBlock, g_SystemRecordBlock, sizeof(s.RecordBlock));
        s.RecordWord = g_SystemRecordWord;
        s.Language = g_LanguageIndex;
        return s;
    }();
    FuzzWriteFile("savedata/DVSystem.dat", data, size);
    {
        FuzzInWorkDir inWorkDir;
        g_GameHooks = GameHooks{};
        (void)LoadSystemSettings();
    }
    std::memcpy(g_OptionTable, original.Options, sizeof(g_OptionTable));
    g_GameHooks = original.Hooks;
    std::memcpy(g_SystemRecordBlock, original.RecordBlock, sizeof(g_SystemRecordBlock));
    g_SystemRecordWord = original.RecordWord;
    g_LanguageIndex = original.Language;
    return 0;
}

DOVRIN_FUZZ_SEEDS(SystemFile)
{
    // The sample data has no system file: the program's own writer makes one
    // of the default options.
    (void)context;
    FuzzSetUp();
    {
        FuzzInWorkDir inWorkDir;
        std::filesystem::create_directories("savedata");
        if (!SaveSystemSettings())
            return;
    }
    AddFileSeed(FuzzWorkDir() + "/savedata/DVSystem.dat", seeds);
}
