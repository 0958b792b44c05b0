// The map and save data container (core/SectionFile) as the slot files read
// it (core/SlotFiles, core/SlotPreviews): the whole load into the game state
// and the preview of the save-slot pages. Each input is read twice: as it is,
// and with the byte sums of its entries made right, so that the fuzzer also
// reaches the sections' readers behind the sums.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kSlot = 30; // savedata\DVSave00.dqx

// The process-wide state a load writes, put back before and after each input.
struct GameState {
    GameOptionEntry Options[kGameOptionCount];
    GameHooks Hooks;
    GameHeader Header;
    GameStateBlocks Blocks;
    GameClockState Clock;
    GameDateRecord Date;
    TimeSpeedState Speed;
    int32_t ScenarioId, NewGameFlag, SaveCompleteMark, WizardActive, KeepWizardSchedules;
    int32_t Slot, SlotKind, Language, Sandbox;
    SlotPreviewRecord Preview;

    void Take()
    {
        std::memcpy(Options, g_OptionTable, sizeof(Options));
        Hooks = g_GameHooks;
        Header = g_GameHeader;
        Blocks = g_GameStateBlocks;
        Clock = g_GameClock;
        Date = GameDate;
        Speed = g_TimeSpeed;
        ScenarioId = g_ScenarioId;
        NewGameFlag = g_NewGameFileFlag;
        SaveCompleteMark = g_SaveCompleteMark;
        WizardActive = g_DiagramWizardActive;
        KeepWizardSchedules = g_KeepWizardSchedules;
        Slot = g_CurrentSlot;
        SlotKind = g_CurrentSlotKind;
        Language = g_LanguageIndex;
        Sandbox = g_SandboxMode;
        Preview = g_SlotPreviews[kSlot];
    }
    void Give() const
    {
        std::memcpy(g_OptionTable, Options, sizeof(Options));
        g_GameHooks = Hooks;
        g_GameHeader = Header;
        g_GameStateBlocks = Blocks;
        g_GameClock = Clock;
        GameDate = Date;
        g_TimeSpeed = Speed;
        g_ScenarioId = ScenarioId;
        g_NewGameFileFlag = NewGameFlag;
        g_SaveCompleteMark = SaveCompleteMark;
        g_DiagramWizardActive = WizardActive;
        g_KeepWizardSchedules = KeepWizardSchedules;
        g_CurrentSlot = Slot;
        g_CurrentSlotKind = SlotKind;
        g_LanguageIndex = Language;
        g_SandboxMode = Sandbox;
        g_SlotPreviews[kSlot] = Preview;
    }
};

const GameState& Original()
{
    static const std::unique_ptr<GameState> state = [] {
        auto s = std::make_unique<GameState>();
        s->Take();
        return s;
    }();
    return *state;
}

void Read(const uint8_t* data, size_t size)
{
    Original().Give();
    g_GameHooks = GameHooks{};
    ResetSectionHandlers();
    InitSaveSystem();
    FuzzWriteFile("savedata/DVSave00.dqx", data, size);
    {
        FuzzInWorkDir inWorkDir;
        g_CurrentSlot = kSlot;
        (void)LoadSlotFile(kSavedGameSlotKind);
        (void)ReadSlotPreviewByNumber(kSlot, kSavedGameSlotKind);
    }
    ResetSectionHandlers();
    Original().Give();
}

uint32_t GetU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

DOVRIN_FUZZ_TARGET(SectionFile)
{
    FuzzSetUp();
    Read(data, size);

    // The same entries with right byte sums.
    if (size < sizeof(SectionFileHeader))
        return 0;
    std::vector<uint8_t> summed(data, data + size);
    const uint32_t count = std::min<uint32_t>(GetU32(data + offsetof(SectionFileHeader, Count)), kSectionEntryCount);
    size_t at = sizeof(SectionFileHeader);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t stored = GetU32(data + offsetof(SectionFileHeader, StoredSize) + 4 * i);
        if (stored > size - at)
            break;
        const uint32_t sum = ByteSum(data + at, stored);
        std::memcpy(summed.data() + offsetof(SectionFileHeader, Checksum) + 4 * i, &sum, 4);
        at += stored;
    }
    if (std::memcmp(summed.data(), data, size) != 0)
        Read(summed.data(), summed.size());
    return 0;
}

DOVRIN_FUZZ_SEEDS(SectionFile)
{
    // The benchmark map, and a save of the built-in empty world written by
    // the container's own writer.
    AddRunFileSeed(context, "Data/mapdata/DVExtra01.dqx", seeds);
    FuzzSetUp();
    ResetSectionHandlers();
    InitSaveSystem();
    FILE* file = std::tmpfile();
    if (file && WriteSectionFile(file) && std::fseek(file, 0, SEEK_END) == 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(file)));
        std::rewind(file);
        if (std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size())
            AddSeed("empty-world.dqx", std::move(bytes), seeds);
    }
    if (file)
        std::fclose(file);
    ResetSectionHandlers();
}
