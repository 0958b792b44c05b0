#include "ui/GameSetup.h"

#include "core/DataFiles.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/SystemSettings.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "core/Calendar.h"
#include "sim/DevelopWorld.h"
#include "sim/EventSlot.h"
#include "sim/GameClock.h"
#include "sim/InterestRate.h"
#include "sim/NearbyPropertyList.h"
#include "core/NightColors.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "sim/Stocks.h"
#include "sim/WaterRoute.h"
#include "core/Weather.h"
#include "core/WorldPointers.h"
#include "render/MapScene.h"
#include "sim/AccountsGoals.h"
#include "sim/AccountsHooks.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/EventRoute.h"
#include "sim/LandPrice.h"
#include "sim/Loans.h"
#include "trains/StationTimetable.h"
#include "trains/TrainPoses.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainTypeList.h"
#include "ui/DiagramStamps.h"
#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/LineProjects.h"
#include "ui/PointDiagramView.h"
#include "ui/TargetPanelService.h"
#include "ui/TrainCamera.h"
#include "ui/TrainSelection.h"
#include "ui/UiMapViews.h"
#include "ui/UiTextures.h"
#include "world/StructMap.h"
#include "world/TerrainColours.h"
#include "world/TrackOccupancy.h"

#include <cstring>
#include <ctime>

namespace {

// The options whose state a game file carries, in header order.
constexpr int kHeaderOptions[5] = {kOptionHeightCut, kOptionGrid, kOptionPlatformTimetables, kOptionPointBranchTimes,
                                   kOptionLongTrainList};

struct WindowStateBackup {
    int32_t WindowStack[kGameWindowCount];
    GameWindowRecord WindowRecords[kGameWindowCount];
    int32_t ActiveMenuWindow;
    int32_t ActiveWindow;
};
WindowStateBackup g_WindowBackup;

template <typename F, typename... Args>
void Call(F* hook, Args... args)
{
    if (hook)
        hook(args...);
}


HeaderLocalTime LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return HeaderLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour, local.tm_min, local.tm_sec};
}

HeaderGameDate GameDateNow()
{
    return HeaderGameDate{GameDate.Year, GameDate.Month, GameDate.Day, GameDate.Hour, GameDate.Minute};
}

// The normal speed with every pause flag down.
void ResetSpeedAndPauses()
{
    ResetTimeSpeed();
    std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
}

// The camera as the game carries it: the controller's target, the scene
// camera's distance, yaw and pitch.
void StoreCameraView()
{
    GameStateBlocks& b = g_GameStateBlocks;
    Call(g_GameHooks.GetCameraTarget, b.SavedCameraTarget);
    Call(g_GameHooks.GetSceneCameraView, &b.SavedCameraView[0], &b.SavedCameraView[1], &b.SavedCameraView[2]);
}

void StoreOptionStates()
{
    for (int i = 0; i < 5; ++i)
        g_GameHeader.OptionStates[i] = g_OptionTable[kHeaderOptions[i]].flag + 1;
}

void CopyName(char16_t* dest, const char16_t* source, size_t units)
{
    std::memcpy(dest, source, units * sizeof(char16_t));
    dest[units - 1] = 0;
}

} // namespace

int64_t MilestoneTargetForFunds(int64_t funds)
{
    int64_t target = 100'000'000;
    if (funds < -1'000'000)
        target = -1'000'000;
    if (funds >= 0)
        target = 0;
    if (funds >= 1'000'000)
        target = 1'000'000;
    if (funds >= 75'000'000)
        target = 100'000'000;
    if (funds >= 75'000'000'000)
        target = 100'000'000'000;
    if (funds >= 150'000'000'000)
        target = 200'000'000'000;
    if (funds >= 380'000'000'000)
        target = 500'000'000'000;
    if (funds >= 750'000'000'000)
        target = 1'000'000'000'000;
    return target;
}

int32_t StructureMilestone(int32_t structures, int32_t current)
{
    static constexpr int32_t kSteps[][2] = {
        {380, 500}, {750, 1000}, {1500, 2000}, {2300, 3000}, {3000, 4000}, {3800, 5000}, {7500, 10000},
    };
    for (const auto& step : kSteps)
        if (structures >= step[0])
            current = step[1];
    return current;
}

int64_t AreaMilestone(int64_t areaTotal, int64_t current)
{
    static constexpr int64_t kSteps[][2] = {
        {75'000, 100'000}, {150'000, 200'000}, {380'000, 500'000}, {750'000, 1'000'000},
    };
    for (const auto& step : kSteps)
        if (areaTotal >= step[0])
            current = step[1];
    return current;
}

int32_t GoalGradeFromCounters(const int32_t counters[3])
{
    const int64_t sum = static_cast<int64_t>(counters[0]) + counters[1] + counters[2];
    if (sum <= 1)
        return 0;
    return sum == 2 ? 1 : 2;
}

int SetNewGameDefaults()
{
    LoadUiTextures();
    CopyWindowDefaults();
    g_GameStateBlocks.WindowFlagWord = 1;

    // A missing or short file keeps the built-in colours.
    LoadNightColors();

    ResetSpeedAndPauses();
    g_FrameDeltaMs = 0;
    g_GameClock.Time = 0;
    g_GameClock.Snapshot = 0;
    g_GameClock.FrameDelta = 0;
    g_GameClock.OneShotStep = 0;
    GameDate = GameDateRecord{2008, 1, 1, 7, 0, 0, 1, 1};
    ClearPointScheduleChanges();
    return 1;
}

void InitNewGame()
{
    GameHeader& h = g_GameHeader;
    GameStateBlocks& b = g_GameStateBlocks;

    // 1. Every open game window closes.
    for (int id = kMenuBarWindow; id <= kQuitConfirmationWindow; ++id)
        if (IsGameWindowOpen(id))
            ShowGameWindow(id, 0);

    // 2. The scenario words.
    g_ScenarioId = kScenarioNewGame;
    g_NewGameFileFlag = 1;
    h.ScenarioWords[0] = 0;
    h.ScenarioWords[1] = (g_CurrentSlot >= 10 && g_CurrentSlot <= 29) ? 1 : 0;
    h.MapWords[0] = 0;
    h.MapWords[1] = (g_CurrentSlot >= 0 && g_CurrentSlot <= 9) ? 1 : 0;

    // 3. Goal grade.
    h.GoalGrade = GoalGradeFromCounters(h.GoalCounters);

    // 4. The camera; the benchmark map keeps its view presets.
    StoreCameraView();
    if (g_CurrentSlot != kBenchmarkSlot) {
        for (int preset = 0; preset < 3; ++preset) {
            float* p = &b.ViewPresets[preset * 6];
            std::memcpy(p, b.SavedCameraTarget, 3 * sizeof(float));
            std::memcpy(p + 3, b.SavedCameraView, 3 * sizeof(float));
        }
    }

    // 5. Start date and clock.
    h.StartDate = GameDateNow();
    SetGameClock();
    g_GameClock.PlayTime = 0;
    ResetSpeedAndPauses();
    SnapshotTrainBlockPositions();

    // 6. Option states.
    StoreOptionStates();

    // 7. Calendar, climate, statistics, land prices.
    ClearCalendarMarks();
    SeedBusinessClimate();
    SeedTemperatureModel();
    ForceRecomputeAreaStats();
    RebuildLandPriceTable();

    // 8. Interest-rate history. Today's rate follows it at once: the map's
    // own rate (often none) would otherwise stand until the first day ends,
    // and the bank would lend at it.
    FillInterestHistory();
    SetCurrentInterestRate(g_InterestRate.History[0]);
    // The real-estate window starts on its first category.
    g_RealEstateCategory = 0;

    // 9. Loans, property, accounts, goals.
    RemoveOutOfRangeLoans();
    InitPropertyTable();
    RebuildNearbyPropertyList();
    InitAccounts();
    // No game over, nothing paid, no balances: the new game starts clean.
    g_MoneyTier.GameOver = 0;
    g_MoneyTier.PendingEvent = 0;
    g_MoneyTier.OneTrillion = 0;
    g_MoneyTier.TaxesPaid = 0;
    g_MoneyTier.InterestPaid = 0;
    g_StockPage.Balance = 0;
    ResetPropertyPass();
    std::memset(b.StockDividendWords, 0, sizeof(b.StockDividendWords));
    h.GoalState = 0;
    std::memset(g_SystemRecordBlock, 0, sizeof(g_SystemRecordBlock));
    EvaluateGoals();

    // 10. Area totals.
    if (g_YearlyValue[0] == 0)
        std::memset(g_YearlyValue, 0, sizeof(g_YearlyValue));

    // 11. Calendar month and weather.
    g_CalendarView = CalendarView{h.StartDate.Year, h.StartDate.Month, h.StartDate.Day};
    ResetWeatherForNewGame();

    // 12. Starting funds.
    const int64_t funds = h.StartingFunds;
    SetStartingCash(funds);
    h.SavedCash = funds;

    // 13.-15. Milestones.
    MoneyTierState& tiers = g_MoneyTier;
    tiers.CashTier = MilestoneTargetForFunds(funds);
    // The track cells the area statistics counted above.
    tiers.TrackTier = StructureMilestone(g_CityStats.TrackCount, tiers.TrackTier);
    tiers.PopulationTier = static_cast<int32_t>(AreaMilestone(g_YearlyValue[0], tiers.PopulationTier));
    MarkOpenProjectsAnnounced();

    // 16. Event slots; the water craft search their routes afresh.
    for (int slot = 0; slot < kEventSlotCount; ++slot) {
        ResetEventSlot(slot);
        ResetEventRoute(slot);
    }
    for (int slot = 0; slot < kWaterFieldSlots; ++slot)
        ResetWaterField(slot);

    // 17. Interface state.
    for (auto& record : b.MilestoneRecords) {
        std::memset(record, 0, sizeof(record));
        record[0] = 128;
        record[1] = 128;
    }
    ClearMessageGuards();
    std::memset(g_TrainMarks, 0, sizeof(g_TrainMarks));
    CopyWindowDefaults();
    g_TrainMarks[0] = 1;
    ResetTradePages();
    b.WindowFlagWord = 1;
    InitMoneyTier();
}

void PrepareSaveState()
{
    GameHeader& h = g_GameHeader;
    g_NewGameFileFlag = 0;
    StoreCameraView();
    h.SavedCash = GetCash();
    h.SaveDate = GameDateNow();
    h.RealSave = LocalTimeNow();
    // The slot pages tint a save by these two.
    h.MilestoneWord = g_MoneyTier.GameOver;
    h.MilestoneDisplayWord = g_MoneyTier.OneTrillion;
    SnapshotTrainBlockPositions();
    StoreOptionStates();
}

void OnGameLoaded()
{
    GameHeader& h = g_GameHeader;

    // 1. Game windows close; the tracking window stays while it follows a train.
    for (int id = kMenuBarWindow; id <= kWarningWindow; ++id) {
        if (!IsGameWindowOpen(id))
            continue;
        if (id == kTrainTrackingWindow && IsTrainFollowed())
            continue;
        ShowGameWindow(id, 0);
    }

    // 2. A new-game file.
    if (g_NewGameFileFlag != 0) {
        ClearMessageGuards();
        g_OptionTable[kOptionHeightCut].flag = 0;
        if ((g_ScenarioId >= 0 && g_ScenarioId <= 9) || g_ScenarioId == kFirstExtraSlot) {
            const SlotPreviewRecord& preview = g_SlotPreviews[g_ScenarioId];
            CopyName(h.GameName, preview.GameName, kGameNameUnits);
            CopyName(h.CityName, preview.CityName, kGameNameUnits);
            CopyName(h.CompanyName, preview.CompanyName, kGameNameUnits);
            CopyName(h.Description, preview.Description, kGameDescriptionUnits);
        }
    }

    // 3. The option states the file carries.
    for (int i = 0; i < 5; ++i) {
        const int32_t state = h.OptionStates[i];
        if (state != 1 && state != 2)
            continue;
        g_OptionTable[kHeaderOptions[i]].flag = static_cast<int8_t>(state - 1);
        if (kHeaderOptions[i] == kOptionPlatformTimetables) {
            SyncTrainPlatformSelection();
            StampTrainsAtStations();
        }
    }

    // 4. Starting funds.
    h.StartingFunds = GetCapital();

    // 5. A new-game map or a made map begins now; so does a new map in map
    // construction, which starts from the first extra map (whose own start
    // time is when that file was made, not when the player began).
    if (g_CurrentSlotKind == kNewGameSlotKind || g_CurrentSlotKind == kRegisteredSlotKind ||
        g_CurrentSlot == kFirstExtraSlot)
        h.RealStart = LocalTimeNow();

    // 6. Terrain columns and level crossings.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            UpdateColumnLevelRange(x, y);
    RebuildLevelCrossingFlags();
    // The terrain's colours were made before the structures arrived.
    if (g_pMapData)
        RedrawWholeTerrain(*g_pMapData);

    // 7. Development.
    DevelopAfterLoad(g_NewGameFileFlag != 0);

    // The project records follow the edge lines the load brought back (the
    // area statistics read them).
    RebuildLineProjectsFromEdgeLines();

    // 8. Area statistics, nearby properties, the train-type list.
    ForceRecomputeAreaStats();
    RebuildNearbyPropertyList();
    RebuildTrainTypeList();

    // 9. Current interest rate.
    SetCurrentInterestRate(g_InterestRate.History[0]);

    // 10. Event slots 0-5.
    for (int slot = 0; slot <= 5; ++slot)
        ClearEventSlotActivity(slot);
    // Water craft (sim/WaterRoute): the route fields are not saved, so each
    // water slot starts its field search from the beginning.
    for (int slot = 0; slot < kWaterFieldSlots; ++slot)
        ResetWaterField(slot);

    // 11. Map scene and highlight.
    MarkMapSceneForRebuild();
    ClearHighlightedStructure();
    RestorePanelHighlight();

    // 12. The accounts window's year; time speed from the loaded setting.
    g_MoneyTier.ShownYear = GameDate.Year;
    g_TimeSpeed.SpeedFactor = SpeedFactorForSetting(g_TimeSpeed.SpeedSetting);
    // A load moves no game time: the next frame's delta starts from the
    // loaded time, whatever the file's snapshot said (a far-off one would
    // hand the first frame years of steps).
    g_GameClock.Snapshot = g_GameClock.Time;
    g_GameClock.FrameDelta = 0;

    // 13. Trains.
    RestoreTrainCellMarks();
    RecomputeTrainStationFlags();
    g_StopEntriesShared = 1;
    NormalizeStopWeekdayMasks();
    RebuildTrainPathsAfterLoad();
    RebuildTrackOccupancy();
    StampTrainsAfterLoad();

    // 14. Windows and diagram views.
    RestoreWindowDefaults(static_cast<int>(g_NewGameFileFlag));
    RebuildOpenDiagramViews();

    // 15. The diagram wizard.
    ClearDiagramWizardState();
}

void BackupWindowState()
{
    std::memcpy(g_WindowBackup.WindowStack, g_WindowStack, sizeof(g_WindowStack));
    std::memcpy(g_WindowBackup.WindowRecords, g_GameWindows, sizeof(g_GameWindows));
    g_WindowBackup.ActiveMenuWindow = g_ActiveMenuWindow;
    g_WindowBackup.ActiveWindow = g_ActiveWindow;
}

void RestoreWindowState()
{
    std::memcpy(g_WindowStack, g_WindowBackup.WindowStack, sizeof(g_WindowStack));
    std::memcpy(g_GameWindows, g_WindowBackup.WindowRecords, sizeof(g_GameWindows));
    g_ActiveMenuWindow = g_WindowBackup.ActiveMenuWindow;
    g_ActiveWindow = g_WindowBackup.ActiveWindow;
}

int32_t SpeedFactorForSetting(int32_t setting)
{
    return setting == 90 && GetOptionFlag(kOptionFastSpeed) != 0 ? 180 * 180 : setting * 180;
}
