// The slots the file pages list, written through the engine's own container
// writer from worlds the engine's own placement built:
//   slot 0   "Data\mapdata\DVNew00.dqx"    new-game map: the benchmark city
//   slot 1   "Data\mapdata\DVNew01.dqx"    new-game map: the landscape with
//                                          two small towns, no railway yet
//   slot 10  "savedata\DVMake00.dqx"       a registered game on that
//                                          landscape
//   slot 30  "savedata\DVSave00.dqx"       a saved game in the city, some
//                                          weeks in
//   slot 110 "Data\mapdata\DVExtra00.dqx"  the bare landscape that map
//                                          construction's new creation starts
//                                          from
// Each carries its game header with the names, the start date and the map
// picture the pages preview. Every file is read back the way the pages and
// the game load read it and must come back whole.
#include "GenMapNames.h"
#include "DataGenStep.h"
#include "GenCity.h"
#include "GenCityLayout.h"
#include "GenHeaderNames.h"
#include "GenLandscape.h"
#include "GenRealTimes.h"
#include "GenTimetables.h"
#include "GenTrains.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/InterestRate.h"
#include "sim/StructPriceTable.h"
#include "world/MapData.h"
#include "world/StructureServices.h"
#include "world/TerrainColours.h"
#include "world/TerrainServices.h"

#include <cstdio>
#include <string>

namespace {

// The start funds of the new games (the built-in amount).
constexpr int64_t kSlotStartFunds = 50'000'000'000;

struct SlotTexts {
    const char16_t* GameName;
    const char16_t* CityName;
    const char16_t* CompanyName;
    const char16_t* Description;
};

// A generated map's names as its file carries them (the English ones).
SlotTexts MapSlotTexts(int slot)
{
    const GenMapNames& names = FindGenMapNames(slot)->English;
    return SlotTexts{names.GameName, names.CityName, names.CompanyName, names.Description};
}

// The header of the game the next file carries.
void SetSlotHeader(const SlotTexts& texts, const GameDateRecord& date, int64_t funds, int32_t scenarioId)
{
    GameHeader& h = g_GameHeader;
    SetHeaderName(h.GameName, texts.GameName);
    SetHeaderName(h.CityName, texts.CityName);
    SetHeaderName(h.CompanyName, texts.CompanyName);
    SetHeaderName(h.Description, texts.Description);
    const HeaderGameDate start{date.Year, date.Month, date.Day, date.Hour, date.Minute};
    h.StartDate = start;
    h.SaveDate = start;
    h.RealStart = kGenMapsMadeAt;
    h.RealSave = kGenMapsMadeAt;
    h.StartingFunds = funds;
    h.SavedCash = funds;
    // The company's books open with the start funds: the game's status bar
    // and reports read them, and a new game takes its funds from them.
    InitAccounts();
    // The bank's rate history as the program's own map registration leaves
    // it (30 days around 6 %), with today's rate its newest day: a game
    // started from the slot lends at that rate from its first day.
    FillInterestHistory();
    SetCurrentInterestRate(g_InterestRate.History[0]);
    h.ScenarioWords[1] = scenarioId == kScenarioNewGame ? 1 : 0;
    h.MapWords[1] = scenarioId >= 0 && scenarioId <= 9 ? 1 : 0;
    g_ScenarioId = scenarioId;
    g_NewGameFileFlag = scenarioId == kScenarioSavedGame ? 0 : 1;
    g_SaveCompleteMark = 1;
    g_DiagramWizardActive = 0;

    GameDate = date;
    const int64_t clock = GameClockFromDayTime(date.Day, date.Hour, date.Minute, date.Second);
    g_GameClock = GameClockState{clock, clock, 0};
    g_TimeSpeed.SpeedSetting = kDefaultSpeedSetting;
    g_TimeSpeed.SpeedFactor = kDefaultSpeedFactor;
}

// The world the slots are built in: the terrain map and the structure,
// timetable and train objects with their section handlers.
class SlotWorld {
public:
    bool Create()
    {
        m_Map.Register();
        g_pMapData = &m_Map;
        InstallTerrainServices();
        if (!CreateStructureWorld()) {
            std::fprintf(stderr, "datagen: slots: cannot make the structure world\n");
            return false;
        }
        m_Structures = true;
        InstallStructureServices();
        g_GameHooks.GetStageMaterialNeed = ::GetStageMaterialNeed;
        CreateGenTimetableWorld();
        m_Trains = CreateGenTrainWorld();
        return m_Trains;
    }
    void Free()
    {
        ReleaseHook(g_GameHooks.GetStageMaterialNeed, ::GetStageMaterialNeed);
        if (m_Trains)
            FreeGenTrainWorld();
        FreeGenTimetableWorld();
        if (m_Structures) {
            RemoveStructureServices();
            FreeStructureWorld();
        }
        m_Trains = m_Structures = false;
        RemoveTerrainServices();
        g_pMapData = nullptr;
    }
    CMapData& Map() { return m_Map; }

private:
    CMapData m_Map;
    bool m_Structures = false;
    bool m_Trains = false;
};

// The landscape of the benchmark map with nothing built on it.
void PaintBareLandscape(CMapData& map)
{
    map.ResetToFlat(2);
    PaintBenchmarkLandscape(map.Grid);
    CMapData::RecalcAllCells(map.Grid);
}

// Two small towns of the city's plan: its roads, buildings and greenery in
// a western and a south-eastern quarter, without its railways.
CityPlan TwoTownsPlan(const TerrainGrid& terrain)
{
    struct Area {
        int X0, Y0, X1, Y1;
    };
    constexpr Area kTowns[] = {{CityLayout::kCityX0 + 2, CityLayout::kCityY0 + 2, CityLayout::kCityX0 + 34,
                                CityLayout::kCityY0 + 34},
                               {CityLayout::kCityX1 - 34, CityLayout::kCityY1 - 34, CityLayout::kCityX1 - 2,
                                CityLayout::kCityY1 - 2}};
    const CityPlan city = MakeCityPlan(terrain);
    CityPlan towns;
    for (const PlanItem& item : city.Items) {
        if (item.Op != PlanOp::Structure ||
            !(item.Group == PlanGroup::Road || item.Group == PlanGroup::Building || item.Group == PlanGroup::Greenery))
            continue;
        for (const Area& a : kTowns) {
            if (item.X >= a.X0 && item.X <= a.X1 && item.Y >= a.Y0 && item.Y <= a.Y1) {
                towns.Items.push_back(item);
                break;
            }
        }
    }
    return towns;
}

// The camera a game opens on (the game start swoops down to it): the
// controller's target in world units and the view's distance, yaw and pitch.
void SetSlotCamera(float x, float y, float height, float distance, float yaw, float pitch)
{
    GameStateBlocks& b = g_GameStateBlocks;
    b.SavedCameraTarget[0] = x;
    b.SavedCameraTarget[1] = y;
    b.SavedCameraTarget[2] = height;
    b.SavedCameraView[0] = distance;
    b.SavedCameraView[1] = yaw;
    b.SavedCameraView[2] = pitch;
}

bool WriteSlot(int slot, int kind)
{
    RedrawWholeTerrain(*g_pMapData);
    BuildTerrainColorIndexMap();
    g_CurrentSlot = slot;
    g_CurrentSlotKind = kind;
    if (!SaveSlotFile(kind)) {
        std::fprintf(stderr, "datagen: cannot write %s\n", GetSlotFileName(slot, kind).c_str());
        return false;
    }
    return true;
}

// The slot reads back whole through the game load and shows as a usable
// slot with its names on the pages.
bool CheckSlot(int slot, int kind, int32_t scenarioId, const char16_t* gameName)
{
    const std::string name = GetSlotFileName(slot, kind);
    g_CurrentSlot = slot;
    g_CurrentSlotKind = kind;
    g_ScenarioId = -1;
    bool ok = LoadSlotFile(kind) && g_ScenarioId == scenarioId;
    ok = ok && ReadSlotPreviewByNumber(slot, kind);
    const SlotPreviewRecord& preview = g_SlotPreviews[slot];
    ok = ok && preview.Present == 1 && preview.Damaged == 0 &&
         std::u16string(preview.GameName) == std::u16string(gameName);
    if (!ok)
        std::fprintf(stderr, "datagen: %s does not read back\n", name.c_str());
    return ok;
}

bool GenerateSlots()
{
    InitSaveSystem();
    ResetSectionHandlers();
    SlotWorld world;
    bool ok = world.Create();

    // The city: the benchmark map as a new game and as a game in progress.
    if (ok) {
        world.Map().ResetToFlat(2);
        g_CurrentSlot = kBenchmarkSlot;
        g_CurrentSlotKind = kExtraSlotKind;
        ok = LoadSlotFile(kExtraSlotKind);
        if (!ok)
            std::fprintf(stderr, "datagen: slots: the benchmark map does not load\n");
    }
    const SlotTexts city = MapSlotTexts(0);
    if (ok) {
        SetSlotHeader(city, GameDateRecord{2008, 4, 1, 7, 0, 0, 2, 0}, kSlotStartFunds, 0);
        // Over the city centre, looking north-west across the towers.
        SetSlotCamera(2468.0f, 2650.0f, 40.0f, 650.0f, 6.18f, 0.62f);
        ok = WriteSlot(0, kNewGameSlotKind);
    }
    if (ok) {
        const SlotTexts saved{u"Dovrin", u"Dovrin", u"Dovrin Railway", u"A game in its first summer."};
        SetSlotHeader(saved, GameDateRecord{2008, 4, 1, 7, 0, 0, 2, 0}, kSlotStartFunds, kScenarioSavedGame);
        GameDate = GameDateRecord{2008, 6, 14, 16, 25, 0, 6, 1};
        g_GameHeader.SaveDate = HeaderGameDate{2008, 6, 14, 16, 25};
        g_GameHeader.RealStart = kGenCityGameBegunAt;
        g_GameHeader.RealSave = kGenCitySummerSavedAt;
        const int64_t clock = GameClockFromDayTime(14, 16, 25, 0);
        g_GameClock = GameClockState{clock, clock, 0};
        ok = WriteSlot(kFirstSavedGameSlot, kSavedGameSlotKind);
    }
    // Two more saved games of the city on the eve of its company's fate: the
    // day its funds reach a trillion yen (the one-trillion screen and the
    // staff roll follow), and its last few yen (the funds run out).
    struct FateSave {
        int Slot;
        const char16_t* Description;
        int64_t Cash;
        HeaderLocalTime SavedAt;
    };
    const FateSave kFateSaves[] = {
        {32, u"The company's funds are about to reach a trillion yen.", 1'005'000'000'000, kGenCityTrillionSavedAt},
        {33, u"The company is down to its last few yen.", 300'000, kGenCityLastYenSavedAt},
    };
    for (const FateSave& fate : kFateSaves) {
        if (!ok)
            break;
        const SlotTexts texts{u"Dovrin", u"Dovrin", u"Dovrin Railway", fate.Description};
        SetSlotHeader(texts, GameDateRecord{2008, 4, 1, 7, 0, 0, 2, 0}, fate.Cash, kScenarioSavedGame);
        InitMoneyTier();
        GameDate = GameDateRecord{2009, 9, 1, 9, 0, 0, 2, 0};
        g_GameHeader.SaveDate = HeaderGameDate{2009, 9, 1, 9, 0};
        g_GameHeader.RealStart = kGenCityGameBegunAt;
        g_GameHeader.RealSave = fate.SavedAt;
        const int64_t clock = GameClockFromDayTime(1, 9, 0, 0);
        g_GameClock = GameClockState{clock, clock, 0};
        ok = WriteSlot(fate.Slot, kSavedGameSlotKind);
    }

    // The landscape: bare for map construction, with two towns as a new game
    // and as a registered game.
    world.Free();
    ResetSectionHandlers();
    ok = ok && world.Create();
    if (ok) {
        PaintBareLandscape(world.Map());
        // The middle of the map from high up.
        SetSlotCamera(2560.0f, 2560.0f, 40.0f, 1200.0f, 0.0f, 0.9f);
        const SlotTexts bare = MapSlotTexts(kFirstExtraSlot);
        SetSlotHeader(bare, GameDateRecord{2008, 4, 1, 7, 0, 0, 2, 0}, kSlotStartFunds, kFirstExtraSlot);
        ok = WriteSlot(kFirstExtraSlot, kExtraSlotKind);
    }
    if (ok) {
        PlatSrand(1);
        const CityBuildCounts counts = BuildCity(TwoTownsPlan(world.Map().Grid));
        std::printf("datagen: slots: two towns of %d structures\n", counts.Structures);
        ok = counts.Structures > 0;
        if (!ok)
            std::fprintf(stderr, "datagen: slots: the two towns stay empty\n");
    }
    const SlotTexts towns = MapSlotTexts(1);
    if (ok) {
        SetSlotHeader(towns, GameDateRecord{2008, 4, 1, 7, 0, 0, 2, 0}, kSlotStartFunds, 1);
        ok = WriteSlot(1, kNewGameSlotKind);
    }
    const SlotTexts registered{u"Spring line", u"Aldby", u"Aldby Railway",
                               u"Registered: the two towns with small funds and a rainy start."};
    if (ok) {
        SetSlotHeader(registered, GameDateRecord{2010, 3, 1, 7, 0, 0, 1, 0}, 5'000'000'000, kScenarioNewGame);
        ok = WriteSlot(kFirstRegisteredSlot, kRegisteredSlotKind);
    }

    // Every slot as the game reads it.
    world.Free();
    ResetSectionHandlers();
    ok = ok && world.Create();
    ok = ok && CheckSlot(0, 0, 0, city.GameName) && CheckSlot(1, 0, 1, towns.GameName) &&
         CheckSlot(10, 1, kScenarioNewGame, registered.GameName) && CheckSlot(30, 2, kScenarioSavedGame, u"Dovrin") &&
         CheckSlot(32, 2, kScenarioSavedGame, u"Dovrin") && CheckSlot(33, 2, kScenarioSavedGame, u"Dovrin") &&
         CheckSlot(kFirstExtraSlot, kExtraSlotKind, kFirstExtraSlot, u"New map");

    world.Free();
    ReleaseSaveSystem();
    ResetSectionHandlers();
    return ok;
}

} // namespace

// After the benchmark map (250), which the city slots are made from.
DOVRIN_DATAGEN_STEP(260, "file page slots", GenerateSlots);
