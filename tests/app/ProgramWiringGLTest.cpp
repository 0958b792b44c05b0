// The program's wiring: every service hook of the program's hook structs and
// single service pointers, looked at after the program's own start - its
// services, the main window, the graphics device, the graphics library and
// the scene, the scene's first pass (the world load) and the benchmark run's
// load of the generated benchmark map through the scene's map load. An entry
// still empty then is a service the program's users never get, unless its
// owner is not built yet: those are listed below, each with the part of the
// game interface that brings it. The list must shrink as owners come: an
// entry on it that is filled fails the test as well.
#include "Common/CDirectGraphics.h"
#include "Common/DirectSound.h"
#include "Common/SoundManager.h"
#include "core/AppError.h"
#include "app/GameFrame.h"
#include "core/GameHooks.h"
#include "app/GameScene.h"
#include "app/LoadGameThread.h"
#include "app/MainFrame.h"
#include "app/ProgramServices.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "platform/PlatClock.h"
#include "render/GLib.h"
#include "render/ShaderArchive.h"
#include "settings/AppProfile.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/EventRoute.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Prices.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/SimTicks.h"
#include "ui/TextureFontManager.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "world/AreaSelector.h"
#include "world/TrainPositions.h"

#include "ProgramStartFixture.h"
#include "support/FakeDisplayAdapters.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using AnyHook = void (*)();

// One member of a hook struct: its name and where it lies.
struct WiringSlot {
    const char* Name;
    size_t Offset;
};
#define WIRING_SLOT(Struct, Member) WiringSlot{#Struct "::" #Member, offsetof(Struct, Member)}

// The table names every member of the struct once, in the struct's order, and
// the struct holds nothing else: a hook added without its row fails the build.
template <typename Struct, size_t N>
constexpr bool CoversTheStruct(const WiringSlot (&slots)[N])
{
    if (sizeof(Struct) != N * sizeof(AnyHook))
        return false;
    for (size_t i = 0; i < N; ++i)
        if (slots[i].Offset != i * sizeof(AnyHook))
            return false;
    return true;
}
#define WIRING_COVERS(Struct, Table)                                                                                   \
    static_assert(CoversTheStruct<Struct>(Table), "a hook of " #Struct " has no row in " #Table ", or the rows are "  \
                                                  "out of the struct's order")

constexpr WiringSlot kGameHookSlots[] = {
    WIRING_SLOT(GameHooks, IsGameWindowOpen), WIRING_SLOT(GameHooks, ShowGameWindow),
    WIRING_SLOT(GameHooks, InstallLanguageTexts), WIRING_SLOT(GameHooks, IsMapConstructionMode),
    WIRING_SLOT(GameHooks, GetFarDistanceSetting),
    WIRING_SLOT(GameHooks, GetCameraTarget), WIRING_SLOT(GameHooks, GetSceneCameraView),
    WIRING_SLOT(GameHooks, ForceRecomputeAreaStats), WIRING_SLOT(GameHooks, DevelopStructurePlaced),
    WIRING_SLOT(GameHooks, DevelopStructureRemoved), WIRING_SLOT(GameHooks, InitStationTimetable),
    WIRING_SLOT(GameHooks, GetStageMaterialNeed), WIRING_SLOT(GameHooks, BookMaterialLoad),
    WIRING_SLOT(GameHooks, BookMaterialUnload), WIRING_SLOT(GameHooks, FindDiagram),
    WIRING_SLOT(GameHooks, GetCameraMode), WIRING_SLOT(GameHooks, IsRailCellBlocked),
    WIRING_SLOT(GameHooks, CheckTrackPiecePlacement), WIRING_SLOT(GameHooks, GetStructNightColorIndex),
    WIRING_SLOT(GameHooks, GetAirportCell), WIRING_SLOT(GameHooks, DrawConstructionCrane),
    WIRING_SLOT(GameHooks, GetSparkleSource), WIRING_SLOT(GameHooks, PostGameMessage),
    WIRING_SLOT(GameHooks, IsEventSequenceRunning), WIRING_SLOT(GameHooks, OnTrainAtPoint),
    WIRING_SLOT(GameHooks, GetLanguageText), WIRING_SLOT(GameHooks, GetHiddenCabViewTrain),
    WIRING_SLOT(GameHooks, CountDownLineProject), WIRING_SLOT(GameHooks, ResetLineProjects),
    WIRING_SLOT(GameHooks, CollectFare), WIRING_SLOT(GameHooks, CollectTripFare),
    WIRING_SLOT(GameHooks, ChargeUnitFee), WIRING_SLOT(GameHooks, BookFreightSale),
    WIRING_SLOT(GameHooks, BookFreightPurchase), WIRING_SLOT(GameHooks, GetBusinessClimate),
    WIRING_SLOT(GameHooks, CollectAreaAmount), WIRING_SLOT(GameHooks, AddStationPassengers),
    WIRING_SLOT(GameHooks, GetStationShares), WIRING_SLOT(GameHooks, RecordWizardStop),
    WIRING_SLOT(GameHooks, OnWizardTrainAtStation), WIRING_SLOT(GameHooks, AddStationStamp),
};
WIRING_COVERS(GameHooks, kGameHookSlots);

constexpr WiringSlot kSimTickSlots[] = {
    WIRING_SLOT(SimTickSlots, TakeFinanceSnapshot), WIRING_SLOT(SimTickSlots, ChargeTrainRunningCosts),
    WIRING_SLOT(SimTickSlots, RecomputeAreaStats), WIRING_SLOT(SimTickSlots, SmoothAreaPools),
    WIRING_SLOT(SimTickSlots, UpdateBusinessClimate), WIRING_SLOT(SimTickSlots, UpdatePropertyStats),
    WIRING_SLOT(SimTickSlots, ScanNearbyProperties), WIRING_SLOT(SimTickSlots, UpdateLandPriceRow),
    WIRING_SLOT(SimTickSlots, UpdateConstructionAnimations), WIRING_SLOT(SimTickSlots, ChargeStationUpkeep),
    WIRING_SLOT(SimTickSlots, UpdateFactoryProduction), WIRING_SLOT(SimTickSlots, RunConstructionProgress),
    WIRING_SLOT(SimTickSlots, GrowEdgeLines), WIRING_SLOT(SimTickSlots, ChargePortUpkeep),
    WIRING_SLOT(SimTickSlots, UpdateMoneyTier), WIRING_SLOT(SimTickSlots, UpdateDailyAccounts),
    WIRING_SLOT(SimTickSlots, UpdateStockPrices), WIRING_SLOT(SimTickSlots, ProcessLoansDueToday),
    WIRING_SLOT(SimTickSlots, CheckLoanDueDates), WIRING_SLOT(SimTickSlots, UpdateInterestRate),
    WIRING_SLOT(SimTickSlots, SetEventDailyRoll), WIRING_SLOT(SimTickSlots, PayStockDividends),
};
WIRING_COVERS(SimTickSlots, kSimTickSlots);

constexpr WiringSlot kUiFrameSlots[] = {
    WIRING_SLOT(UiFrameHooks, RunSequenceStep), WIRING_SLOT(UiFrameHooks, ResetSequences),
};
WIRING_COVERS(UiFrameHooks, kUiFrameSlots);

constexpr WiringSlot kAccountsSlots[] = {
    WIRING_SLOT(AccountsServices, GetRailwayValue), WIRING_SLOT(AccountsServices, GetPortValue),
    WIRING_SLOT(AccountsServices, GetAirportValue), WIRING_SLOT(AccountsServices, CalcPropertyAssetValue),
    WIRING_SLOT(AccountsServices, AgePropertyRecords), WIRING_SLOT(AccountsServices, GetTrackCount),
    WIRING_SLOT(AccountsServices, IsProjectReady), WIRING_SLOT(AccountsServices, GetLineProjectState),
    WIRING_SLOT(AccountsServices, GetLandCount),
};
WIRING_COVERS(AccountsServices, kAccountsSlots);

constexpr WiringSlot kAreaStatsSlots[] = {
    WIRING_SLOT(AreaStatsServices, GetLineProjectState), WIRING_SLOT(AreaStatsServices, GetLineProjectValue),
};
WIRING_COVERS(AreaStatsServices, kAreaStatsSlots);

constexpr WiringSlot kPriceSlots[] = {
    WIRING_SLOT(PriceServices, GetBuildPrice), WIRING_SLOT(PriceServices, GetLandPrice),
    WIRING_SLOT(PriceServices, EstimateEdgeLineRow),
};
WIRING_COVERS(PriceServices, kPriceSlots);

constexpr WiringSlot kFactoryProductionSlots[] = {
    WIRING_SLOT(FactoryProductionServices, ChargeFactoryOperatingCost),
    WIRING_SLOT(FactoryProductionServices, ChargeMaterialUnitCost),
};
WIRING_COVERS(FactoryProductionServices, kFactoryProductionSlots);

constexpr WiringSlot kTitleMusicSlots[] = {
    WIRING_SLOT(TitleMusicHooks, FadeOut), WIRING_SLOT(TitleMusicHooks, Play),
    WIRING_SLOT(TitleMusicHooks, StopPrevious),
};
WIRING_COVERS(TitleMusicHooks, kTitleMusicSlots);

constexpr WiringSlot kTrainPositionSlots[] = {
    WIRING_SLOT(TrainPositionServices, ListCarEndPoints),
    WIRING_SLOT(TrainPositionServices, ListFirstTrainCarCells),
};
WIRING_COVERS(TrainPositionServices, kTrainPositionSlots);

#undef WIRING_SLOT
#undef WIRING_COVERS

AnyHook ReadSlot(const void* base, size_t offset)
{
    AnyHook hook = nullptr;
    std::memcpy(&hook, static_cast<const char*>(base) + offset, sizeof hook);
    return hook;
}

struct WiringTable {
    const void* Base;
    const WiringSlot* Slots;
    size_t Count;
};

std::vector<WiringTable> HookTables()
{
    return {
        {&g_GameHooks, kGameHookSlots, std::size(kGameHookSlots)},
        {&g_SimTickSlots, kSimTickSlots, std::size(kSimTickSlots)},
        {&g_UiFrameHooks, kUiFrameSlots, std::size(kUiFrameSlots)},
        {&g_AccountsServices, kAccountsSlots, std::size(kAccountsSlots)},
        {&g_AreaStatsServices, kAreaStatsSlots, std::size(kAreaStatsSlots)},
        {&g_PriceServices, kPriceSlots, std::size(kPriceSlots)},
        {&g_FactoryProductionServices, kFactoryProductionSlots, std::size(kFactoryProductionSlots)},
        {&g_TitleMusic, kTitleMusicSlots, std::size(kTitleMusicSlots)},
        {&g_TrainPositionServices, kTrainPositionSlots, std::size(kTrainPositionSlots)},
    };
}

// The single service pointers: whether each is filled.
struct WiringPointer {
    const char* Name;
    bool (*Filled)();
};
const WiringPointer kWiringPointers[] = {
    {"g_pfnRequestAppClose", [] { return g_pfnRequestAppClose != nullptr; }},
    {"g_pfnFadeOutMusic", [] { return g_pfnFadeOutMusic != nullptr; }},
    {"g_pfnIsSelectedTrainBeingPlaced", [] { return g_pfnIsSelectedTrainBeingPlaced != nullptr; }},
    {"g_ClimateBonusSource", [] { return g_ClimateBonusSource != nullptr; }},
    {"g_NearbyGameStartPending", [] { return g_NearbyGameStartPending != nullptr; }},
    {"g_EventBlockTally", [] { return g_EventBlockTally != nullptr; }},
    {"ToolCursorFootprintQuery", [] { return GetToolCursorFootprintQuery() != nullptr; }},
};

// The entries whose owners are not built yet, each with the number of the
// part of the game interface (in its development plan) that brings it: 40
// game start, file pages and slot list; 41 menu bar, options, calendar; 42
// terrain editing and the trunk-line project; 43 rail laying and stations;
// 44 build tool, construction window, target panel, height cut, train
// tracking and building-under-construction windows; 45 trains in the game,
// train window, purchase, train camera; 46 timetables, point schedules and
// the diagram wizard; 47 reports and markets.
struct PendingOwner {
    const char* Entry;
    int Plan;
    const char* Owner;
};
// Empty while every owner listed so far is built (a vector: an empty list
// is still one).
const std::vector<PendingOwner> kPendingOwners = {};

const PendingOwner* FindPendingOwner(const std::string& entry)
{
    for (const PendingOwner& pending : kPendingOwners)
        if (entry == pending.Entry)
            return &pending;
    return nullptr;
}

// Every entry by name, with whether it is filled.
std::vector<std::pair<std::string, bool>> ReadWiring()
{
    std::vector<std::pair<std::string, bool>> entries;
    for (const WiringTable& table : HookTables())
        for (size_t i = 0; i < table.Count; ++i)
            entries.emplace_back(table.Slots[i].Name, ReadSlot(table.Base, table.Slots[i].Offset) != nullptr);
    for (const WiringPointer& pointer : kWiringPointers)
        entries.emplace_back(pointer.Name, pointer.Filled());
    return entries;
}

// Every hook struct and single pointer as found, put back at the end.
class KeptWiring {
public:
    KeptWiring()
        : m_GameHooks(g_GameHooks), m_SimTicks(g_SimTickSlots), m_UiFrame(g_UiFrameHooks),
          m_Accounts(g_AccountsServices), m_AreaStats(g_AreaStatsServices), m_Prices(g_PriceServices),
          m_Factory(g_FactoryProductionServices), m_TitleMusic(g_TitleMusic), m_TrainPositions(g_TrainPositionServices), m_RequestClose(g_pfnRequestAppClose),
          m_FadeOutMusic(g_pfnFadeOutMusic), m_TrainPlaced(g_pfnIsSelectedTrainBeingPlaced),
          m_ClimateBonus(g_ClimateBonusSource), m_StartPending(g_NearbyGameStartPending),
          m_BlockTally(g_EventBlockTally), m_Footprint(GetToolCursorFootprintQuery())
    {
    }
    ~KeptWiring()
    {
        g_GameHooks = m_GameHooks;
        g_SimTickSlots = m_SimTicks;
        g_UiFrameHooks = m_UiFrame;
        g_AccountsServices = m_Accounts;
        g_AreaStatsServices = m_AreaStats;
        g_PriceServices = m_Prices;
        g_FactoryProductionServices = m_Factory;
        g_TitleMusic = m_TitleMusic;
        g_TrainPositionServices = m_TrainPositions;
        g_pfnRequestAppClose = m_RequestClose;
        g_pfnFadeOutMusic = m_FadeOutMusic;
        g_pfnIsSelectedTrainBeingPlaced = m_TrainPlaced;
        g_ClimateBonusSource = m_ClimateBonus;
        g_NearbyGameStartPending = m_StartPending;
        g_EventBlockTally = m_BlockTally;
        SetToolCursorFootprintQuery(m_Footprint);
    }
    KeptWiring(const KeptWiring&) = delete;
    KeptWiring& operator=(const KeptWiring&) = delete;

private:
    GameHooks m_GameHooks;
    SimTickSlots m_SimTicks;
    UiFrameHooks m_UiFrame;
    AccountsServices m_Accounts;
    AreaStatsServices m_AreaStats;
    PriceServices m_Prices;
    FactoryProductionServices m_Factory;
    TitleMusicHooks m_TitleMusic;
    TrainPositionServices m_TrainPositions;
    void (*m_RequestClose)();
    void (*m_FadeOutMusic)();
    bool (*m_TrainPlaced)();
    int32_t (*m_ClimateBonus)();
    int32_t (*m_StartPending)();
    int (*m_BlockTally)(int, int);
    ToolCursorFootprintQuery m_Footprint;
};

// The entries as the program finds them before anything of it is
// installed: the structs as they are built, the single pointers that start
// empty emptied (the two with a built-in default keep it).
void StartFromTheProgramsFirstState()
{
    g_GameHooks = GameHooks{};
    g_SimTickSlots = SimTickSlots{};
    g_UiFrameHooks = UiFrameHooks{};
    g_AccountsServices = AccountsServices{};
    g_AreaStatsServices = AreaStatsServices{};
    g_PriceServices = PriceServices{};
    g_FactoryProductionServices = FactoryProductionServices{};
    g_TitleMusic = MakeSoundManagerTitleMusic();
    g_TrainPositionServices = TrainPositionServices{};
    g_pfnRequestAppClose = nullptr;
    g_pfnIsSelectedTrainBeingPlaced = nullptr;
    g_ClimateBonusSource = nullptr;
    g_NearbyGameStartPending = nullptr;
    SetToolCursorFootprintQuery(nullptr);
}

class ProgramWiringGLTest : public ProgramStartTest {
protected:
    KeptWiring m_Wiring;
};

TEST_F(ProgramWiringGLTest, EveryHookIsFilledOnceTheBenchmarkMapIsLoadedSaveThoseWhoseOwnerIsNotBuilt)
{
    // Every name on the list is an entry of the tables.
    const auto entries = ReadWiring();
    for (const PendingOwner& pending : kPendingOwners) {
        const bool known =
            std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == pending.Entry; });
        EXPECT_TRUE(known) << pending.Entry << " is no entry of the hook tables";
        EXPECT_EQ(FindPendingOwner(pending.Entry), &pending) << pending.Entry << " is listed twice";
    }

    StartFromTheProgramsFirstState();
    // The program's start values of what the first running pass reads: the
    // benchmark run is asked for at once.
    g_BenchmarkRunRequest = -1;
    g_RunStep = 0;
    g_MapLoadResult = 0;
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    // The first pass loads the world and runs one running pass, whose
    // interface opens the benchmark run; the run asks the scene for the
    // benchmark map, which the loading thread reads while the banner shows,
    // and the scene re-opens the run. The limit only ends a load that hangs.
    bool loading = false;
    const uint32_t until = PlatTimeMs() + 180'000;
    while (PlatTimeMs() < until) {
        RunPass();
        ASSERT_EQ(*GetAppErrorCode(), 0);
        const int32_t state = g_pGameScene->GetState();
        loading = loading || state == CGameScene::kStateLoading;
        if (loading && state == CGameScene::kStateRunning)
            break;
    }
    ASSERT_TRUE(loading) << "the benchmark run never asked for its map";
    ASSERT_EQ(g_pGameScene->GetState(), CGameScene::kStateRunning) << "the map load did not end";
    ASSERT_EQ(g_MapLoadResult, 1);
    ASSERT_EQ(g_CurrentSlot, kBenchmarkSlot);

    for (const auto& [entry, filled] : ReadWiring()) {
        const PendingOwner* pending = FindPendingOwner(entry);
        if (!filled && !pending)
            ADD_FAILURE() << entry << " is empty: its owner is part of the program and must install it";
        if (filled && pending)
            ADD_FAILURE() << entry << " is filled now (" << pending->Plan << ", " << pending->Owner
                          << "): take it off the list";
    }
}

} // namespace
