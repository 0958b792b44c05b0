#include "ui/GameMessages.h"
#include "app/GameSections.h"
#include "ui/GameWindows.h"
#include "support/GameDataFixture.h"

#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameSetup.h"
#include "ui/UiMapViews.h"
#include "sim/Accounts.h"
#include "core/Calendar.h"
#include "sim/InterestRate.h"
#include "sim/NearbyPropertyList.h"
#include "core/NightColors.h"
#include "core/SlotPreviews.h"
#include "sim/PropertyTable.h"
#include "sim/Stocks.h"
#include "sim/WaterRoute.h"
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/Loans.h"
#include "sim/PropertyEconomyKeeper.h"
#include "sim/PropertyHooks.h"
#include "sim/Prices.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/SimTicks.h"
#include "sim/BusinessClimate.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "ui/DiagramWizard.h"
#include "ui/TrainCamera.h"
#include "ui/TrainSelection.h"
#include "ui/GameUi.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/windows/game/FilePageState.h"
#include "ui/UiTextures.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainColours.h"
#include "support/GeneratedTrainMap.h"
#include "world/StructureFixture.h"
#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The clock as the program starts, taken before any test runs.
const int64_t g_ClockAtStart = g_GameClock.Time;
const GameDateRecord g_DateAtStart = GameDate;

std::vector<std::string>* g_Log = nullptr;
void Note(const std::string& what)
{
    if (g_Log)
        g_Log->push_back(what);
}

class GameSetupTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        g_Log = &m_Log;
        std::memcpy(m_Night, g_NightColors, sizeof(m_Night));
        m_Blocks = g_GameStateBlocks;
    }
    void TearDown() override
    {
        // The saved camera and view presets a new game or a load writes.
        g_GameStateBlocks = m_Blocks;
        std::memcpy(g_NightColors, m_Night, sizeof(m_Night));
        SetUiTextureLookup(nullptr);
        g_Log = nullptr;
        GameDataTest::TearDown();
    }
    bool Logged(const std::string& what) const
    {
        return std::find(m_Log.begin(), m_Log.end(), what) != m_Log.end();
    }
    std::vector<std::string> m_Log;
    uint8_t m_Night[32];
    GameStateBlocks m_Blocks{};
};

TEST(StartupGlobalsTest, ClockStartsAtSevenOnDayOne)
{
    EXPECT_EQ(g_ClockAtStart, 25'200'000);
    EXPECT_EQ(g_DateAtStart.Year, 2008);
    EXPECT_EQ(g_DateAtStart.Month, 1);
    EXPECT_EQ(g_DateAtStart.Day, 1);
    EXPECT_EQ(g_DateAtStart.Hour, 7);
    EXPECT_EQ(GameClockFromDayTime(2, 0, 0, 1), 86'401'000);
}

TEST(MilestoneTest, TargetFromStartingFunds)
{
    const struct {
        int64_t Funds;
        int64_t Target;
    } cases[] = {
        {-1'000'001, -1'000'000},
        {-1'000'000, 100'000'000},
        {-1, 100'000'000},
        {0, 0},
        {999'999, 0},
        {1'000'000, 1'000'000},
        {74'999'999, 1'000'000},
        {75'000'000, 100'000'000},
        {75'000'000'000, 100'000'000'000},
        {150'000'000'000, 200'000'000'000},
        {380'000'000'000, 500'000'000'000},
        {750'000'000'000, 1'000'000'000'000},
        {INT64_MAX, 1'000'000'000'000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MilestoneTargetForFunds(c.Funds), c.Target) << c.Funds;
}

TEST(MilestoneTest, StructureAndAreaMilestones)
{
    EXPECT_EQ(StructureMilestone(379, 77), 77);
    EXPECT_EQ(StructureMilestone(380, 77), 500);
    EXPECT_EQ(StructureMilestone(2999, 0), 3000);
    EXPECT_EQ(StructureMilestone(3000, 0), 4000);
    EXPECT_EQ(StructureMilestone(100000, 0), 10000);
    EXPECT_EQ(AreaMilestone(74'999, 5), 5);
    EXPECT_EQ(AreaMilestone(75'000, 5), 100'000);
    EXPECT_EQ(AreaMilestone(380'000, 5), 500'000);
    EXPECT_EQ(AreaMilestone(10'000'000, 5), 1'000'000);
}

TEST(MilestoneTest, GoalGrade)
{
    const struct {
        int32_t Counters[3];
        int32_t Grade;
    } cases[] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{1, 1, 0}, 1}, {{0, 0, 2}, 1}, {{1, 1, 1}, 2}, {{5, 0, 0}, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GoalGradeFromCounters(c.Counters), c.Grade);
}

TEST_F(GameSetupTest, NewGameDefaultsReadTheNightColours)
{
    // The interface's pictures are looked up again (here in no package).
    SetUiTextureLookup([](const char* fileName) -> GfxTexture* {
        Note(fileName);
        return nullptr;
    });
    // What the game before left: a picture's size, a message and a text on
    // the queue, windows moved and opened, the timetables' stamps.
    g_UiTextures[3].Width = 9;
    g_MessageQueue.entries[0] = GameMessageSlot{1, 2, 3, 0};
    g_MessageQueue.textSlot.busy = 1;
    g_GameWindows[kConstructionStageWindow].x = 999;
    g_GameWindows[kOptionsWindow].open = 1;
    g_WindowStack[9] = kOptionsWindow;
    g_ActiveWindow = kOptionsWindow;
    g_PointStamps[0].LifetimeMs = 500;
    g_StationStamps[kTimetableStampCount - 1].Train = 5;
    g_GameClock = GameClockState{5, 6, 7};
    g_TimeSpeed.SpeedSetting = 90;
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;

    // No file: the built-in colours stay.
    EXPECT_EQ(SetNewGameDefaults(), 1);
    EXPECT_EQ(g_NightColors[0], 178);
    EXPECT_EQ(g_NightColors[31], 224);
    EXPECT_EQ(g_GameClock.Time, 0);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    EXPECT_EQ(GameDate.Year, 2008);
    EXPECT_EQ(GameDate.Hour, 7);
    EXPECT_EQ(GameDate.Weekday, 1);
    EXPECT_EQ(GameDate.DayOff, 1);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagMessage], 0);
    EXPECT_EQ(g_GameStateBlocks.WindowFlagWord, 1);
    // The interface textures: every picture looked up again, the queue empty.
    for (const char* name : {"ck_am.tga", "win11h00.tga", "urban.tga", "face01a.tga"})
        EXPECT_TRUE(Logged(name)) << name;
    EXPECT_EQ(g_UiTextures[3].Width, 0);
    EXPECT_EQ(g_MessageQueue.entries[0].active, 0);
    EXPECT_EQ(g_MessageQueue.textSlot.busy, 0);
    // The built-in windows.
    EXPECT_EQ(std::memcmp(g_GameWindows, g_WindowDefaults, sizeof(g_GameWindows)), 0);
    EXPECT_EQ(std::memcmp(g_WindowStack, g_WindowStackDefaults, sizeof(g_WindowStack)), 0);
    EXPECT_EQ(g_ActiveWindow, 0);
    // No timetable stamps.
    EXPECT_EQ(g_PointStamps[0].LifetimeMs, 0);
    EXPECT_EQ(g_StationStamps[kTimetableStampCount - 1].Train, 0);

    // A short file is ignored; a whole one is taken.
    std::filesystem::create_directories("Data");
    WriteBytes("Data/night.dat", std::string(4 + 31, '\x11'));
    SetNewGameDefaults();
    EXPECT_EQ(g_NightColors[0], 178);
    WriteBytes("Data/night.dat", std::string(4, '\0') + std::string(32, '\x22'));
    SetNewGameDefaults();
    EXPECT_EQ(g_NightColors[0], 0x22);
    EXPECT_EQ(g_NightColors[31], 0x22);
}

void InstallNewGameHooks()
{
    g_GameHooks.GetCameraTarget = [](float t[3]) {
        t[0] = 100.0f;
        t[1] = 2.0f;
        t[2] = -300.0f;
    };
    g_GameHooks.GetSceneCameraView = [](float* d, float* y, float* p) {
        *d = 80.0f;
        *y = 0.5f;
        *p = 0.75f;
    };
}

// The money of a game before: a fortune above the goal's assets, pages of
// trade left half filled.
void LeaveARichGameBehind()
{
    g_Finance.Years[0].Cash = 500'000'000'000;
    g_Finance.Years[0].Income[0] = 77;
    g_StockPage.BuyCount = 3;
    g_StockPage.SellCount = 4;
    g_LoanPage.Amount = 5;
}

TEST_F(GameSetupTest, NewGameSetsTheHeaderAndKeepsBenchmarkPresets)
{
    InstallNewGameHooks();
    for (int slot : {kBenchmarkSlot, 5}) {
        SCOPED_TRACE(slot);
        m_Log.clear();
        g_CurrentSlot = slot;
        for (float& preset : g_GameStateBlocks.ViewPresets)
            preset = -1.0f;
        g_GameHeader.StartingFunds = 1'000'000;
        g_GameHeader.GoalCounters[0] = 1;
        g_GameHeader.GoalCounters[1] = 1;
        g_GameHeader.GoalCounters[2] = 0;
        g_OptionTable[kOptionPlatformTimetables].flag = 1;
        GameDate = GameDateRecord{2009, 6, 15, 8, 30, 0, 1, 0};
        // What a previous game left behind.
        g_MoneyTier.GameOver = 1;
        g_MoneyTier.TaxesPaid = 5;
        g_MoneyTier.InterestPaid = 6;
        g_StockPage.Balance = 7;
        g_PropertyBalance = 8;
        g_WaterFieldSearch[2].Step = 40;
        g_InterestRate.Current = 1;
        g_RealEstateCategory = 5;
        LeaveARichGameBehind();
        g_EventSlots[0].Active = 1;
        g_EventSlots[kEventSlotCount - 1].Position[0] = 50.0f;
        g_EventRouteX[(kEventSlotCount - 1) * kEventRouteStride] = 60.0f;
        InitNewGame();
        EXPECT_EQ(g_MoneyTier.GameOver, 0);
        EXPECT_EQ(g_MoneyTier.TaxesPaid, 0);
        EXPECT_EQ(g_MoneyTier.InterestPaid, 0);
        EXPECT_EQ(g_StockPage.Balance, 0);
        EXPECT_EQ(g_PropertyBalance, 0);
        EXPECT_EQ(g_WaterFieldSearch[2].Step, 0);

        EXPECT_EQ(g_ScenarioId, kScenarioNewGame);
        EXPECT_EQ(g_NewGameFileFlag, 1);
        EXPECT_EQ(g_GameHeader.MapWords[1], slot == 5 ? 1 : 0);
        EXPECT_EQ(g_GameHeader.ScenarioWords[1], 0);
        EXPECT_EQ(g_GameHeader.GoalGrade, 1);
        EXPECT_EQ(g_GameHeader.StartDate.Year, 2009);
        EXPECT_EQ(g_GameHeader.StartDate.Minute, 30);
        EXPECT_EQ(g_CalendarView.Month, 6);
        // The clock is set from the start date: 15 June 2009 was a Monday.
        EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(15, 8, 30, 0));
        EXPECT_EQ(GameDate.Weekday, 1);
        EXPECT_EQ(g_GameHeader.OptionStates[2], 2); // option 52 on
        EXPECT_EQ(g_GameHeader.OptionStates[1], 1); // option 14 off
        EXPECT_EQ(g_GameHeader.SavedCash, 1'000'000);
        EXPECT_EQ(g_MoneyTier.CashTier, 1'000'000);
        EXPECT_EQ(g_MoneyTier.TrackTier, 0); // no track on the map
        // The accounts start from the funds alone, before the goals are
        // read from them: the fortune left behind would have met the
        // assets goal.
        EXPECT_EQ(GetCash(), 1'000'000);
        EXPECT_EQ(GetCapital(), 1'000'000);
        EXPECT_EQ(g_Finance.Years[0].Income[0], 0);
        EXPECT_EQ(g_GameHeader.GoalCounters[0], 1);
        EXPECT_EQ(g_GameHeader.GoalState, 7);
        // Every event slot and its route start afresh; the trade pages show
        // their first amounts.
        for (int event = 0; event < kEventSlotCount; ++event) {
            EXPECT_EQ(g_EventSlots[event].Active, 0) << event;
            EXPECT_EQ(g_EventSlots[event].Position[0], -1.0f) << event;
            EXPECT_EQ(g_EventSlots[event].CruiseAltitude, kEventKinds[event].BaseAltitude) << event;
        }
        EXPECT_EQ(g_EventRouteX[(kEventSlotCount - 1) * kEventRouteStride], 0.0f);
        EXPECT_EQ(g_StockPage.BuyCount, 1'000'000);
        EXPECT_EQ(g_StockPage.SellCount, 1'000'000);
        EXPECT_EQ(g_LoanPage.Amount, 100'000'000);
        EXPECT_EQ(g_GameStateBlocks.SavedCameraTarget[0], 100.0f);
        EXPECT_EQ(g_GameStateBlocks.SavedCameraView[2], 0.75f);
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
        for (int i = 0; i < 30; ++i) {
            EXPECT_GE(g_InterestRate.History[i], 550);
            EXPECT_LE(g_InterestRate.History[i], 649);
        }
        // Today's rate is the newest of the history, not the map's.
        EXPECT_EQ(g_InterestRate.Current, g_InterestRate.History[0]);
        EXPECT_EQ(g_RealEstateCategory, 0);
        EXPECT_EQ(g_TrainMarks[0], 1);
        if (slot == kBenchmarkSlot) {
            EXPECT_EQ(g_GameStateBlocks.ViewPresets[0], -1.0f);
        } else {
            EXPECT_EQ(g_GameStateBlocks.ViewPresets[0], 100.0f);
            EXPECT_EQ(g_GameStateBlocks.ViewPresets[17], 0.75f);
        }
    }
}

// The money milestone is set last, from the accounts: a new game in debt
// starts at the debt milestone, not at the first target of its funds.
TEST_F(GameSetupTest, NewGameInDebtStartsAtTheDebtMilestone)
{
    InstallNewGameHooks();
    g_CurrentSlot = 5;
    g_GameHeader.StartingFunds = -500;
    LeaveARichGameBehind();
    InitNewGame();
    EXPECT_EQ(MilestoneTargetForFunds(-500), 100'000'000);
    EXPECT_EQ(g_MoneyTier.CashTier, -1'000'000);
    EXPECT_EQ(GetCash(), -500);
    EXPECT_EQ(g_GameHeader.SavedCash, -500);
}

// The property economy installed as the world load installs it, with the
// tables it fills put back afterwards.
class InstalledPropertyEconomy {
public:
    InstalledPropertyEconomy() { InstallPropertyEconomy(); }

private:
    PropertyEconomyKeeper m_Kept;
};

// The track milestone of a new game follows the track the area statistics
// count on the map: 800 pieces reach the 1,000 mark.
TEST_F(GameSetupTest, NewGameTrackMilestoneFollowsTheTrackOnTheMap)
{
    InstallNewGameHooks();
    StructureWorld world;
    InstalledPropertyEconomy economy;
    constexpr int kCrossings = 800;
    for (int i = 0; i < kCrossings; ++i)
        world.PlaceOwner(2, 10 + i % 200, 10 + 2 * (i / 200), kKindTrack, 52, 1);
    world.UpdateAllColumns();
    g_CurrentSlot = 5;
    g_GameHeader.StartingFunds = 1'000'000;
    g_MoneyTier.TrackTier = 0;
    InitNewGame();
    EXPECT_EQ(g_CityStats.TrackCount, kCrossings);
    EXPECT_EQ(g_MoneyTier.TrackTier, 1000);
}

TEST_F(GameSetupTest, SaveStateTakesTheDateCashAndOptions)
{
    SetStartingCash(-42);
    // The trains' cells go into the save: a train that is not placed has
    // none.
    const int32_t listLength = g_TrainListLength;
    const int32_t blockX = g_TrainBlockX[0];
    g_TrainListLength = 40;
    g_TrainBlockX[0] = 77;
    g_NewGameFileFlag = 1;
    GameDate = GameDateRecord{2011, 3, 4, 5, 6, 7, 0, 0};
    g_OptionTable[kOptionHeightCut].flag = 1;
    PrepareSaveState();
    EXPECT_EQ(g_NewGameFileFlag, 0);
    EXPECT_EQ(g_GameHeader.SavedCash, -42);
    EXPECT_EQ(g_GameHeader.SaveDate.Year, 2011);
    EXPECT_EQ(g_GameHeader.SaveDate.Minute, 6);
    EXPECT_GE(g_GameHeader.RealSave.Year, 2020);
    EXPECT_EQ(g_GameHeader.OptionStates[0], 2);
    EXPECT_EQ(g_TrainBlockX[0], -1);
    g_TrainBlockX[0] = blockX;
    g_TrainListLength = listLength;
}

// The slot pages tint a save by the money lock and the one-trillion mark:
// the save's header carries both and the slot's preview reads them back.
TEST_F(GameSetupTest, SaveCarriesTheMoneyFlagsIntoTheSlotPreview)
{
    const MoneyTierState tiers = g_MoneyTier;
    const SlotPreviewRecord preview = g_SlotPreviews[31];
    struct Case {
        int32_t GameOver, OneTrillion;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        g_MoneyTier.GameOver = c.GameOver;
        g_MoneyTier.OneTrillion = c.OneTrillion;
        PrepareSaveState();
        std::vector<uint8_t> section(kGameHeaderSectionSize, 0);
        ASSERT_TRUE(SaveGameHeaderSection(section.data()));
        FillSlotPreview(section.data(), 31);
        EXPECT_EQ(g_SlotPreviews[31].Damaged, 0);
        EXPECT_EQ(g_SlotPreviews[31].MilestoneWord, c.GameOver);
        EXPECT_EQ(g_SlotPreviews[31].MilestoneDisplayWord, c.OneTrillion);
    }
    g_MoneyTier = tiers;
    g_SlotPreviews[31] = preview;
}

TEST_F(GameSetupTest, LoadedGameRestoresOptionsAndSpeed)
{
    // The marked trains become the marked trains of every platform.
    g_TrainMarks[4] = 1;
    std::memset(g_TrainPlatformMarks[4], 0, sizeof(g_TrainPlatformMarks[4]));
    g_NewGameFileFlag = 0;
    g_GameHeader.OptionStates[0] = 2; // 12 on
    g_GameHeader.OptionStates[1] = 0; // 14 as it is
    g_GameHeader.OptionStates[2] = 1; // 52 off
    g_GameHeader.OptionStates[3] = 7; // 53: not a state
    g_OptionTable[kOptionGrid].flag = 1;
    g_OptionTable[kOptionPlatformTimetables].flag = 1;
    g_OptionTable[kOptionPointBranchTimes].flag = 1;

    const struct {
        int32_t Setting;
        int8_t Option42;
        int32_t Factor;
    } speeds[] = {{10, 0, 1800}, {90, 0, 16200}, {90, 1, 32400}, {60, 1, 10800}, {0, 0, 0}};
    for (const auto& s : speeds) {
        g_TimeSpeed.SpeedSetting = s.Setting;
        g_OptionTable[kOptionFastSpeed].flag = s.Option42;
        OnGameLoaded();
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, s.Factor) << s.Setting << " " << int(s.Option42);
    }
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionGrid].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionPlatformTimetables].flag, 0);
    EXPECT_EQ(g_OptionTable[kOptionPointBranchTimes].flag, 1);
    EXPECT_EQ(g_TrainPlatformMarks[4][0], 1);
    EXPECT_EQ(g_TrainPlatformMarks[4][kSelectionPlatforms - 1], 1);
}

// A file whose clock snapshot lies far behind its time would hand the first
// frame the whole gap (years of development and minute steps): a load moves
// no game time.
TEST_F(GameSetupTest, LoadedClockStartsItsNextFrameFromTheLoadedTime)
{
    g_NewGameFileFlag = 0;
    const GameClockState saved = g_GameClock;
    g_GameClock.Time = 1'000'000'000'000;
    g_GameClock.Snapshot = 0;
    g_GameClock.FrameDelta = 1'000'000'000'000;
    OnGameLoaded();
    EXPECT_EQ(g_GameClock.Snapshot, g_GameClock.Time);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    g_GameClock = saved;
}

// The start time a file page shows under 開始日時: a new map of map
// construction begins when the player starts it from the first extra map,
// as a new game does; the benchmark map and a saved map keep the file's.
TEST_F(GameSetupTest, ANewMapBeginsNowWhileSavedMapsKeepTheirStart)
{
    struct Case {
        int Slot, Kind;
        int32_t NewGameFlag;
        bool BeginsNow;
    };
    const Case cases[] = {
        {kFirstExtraSlot, 4, 1, true},  // the new-map page's bare landscape
        {111, 4, 1, false},             // the benchmark map
        {70, 3, 0, false},              // a map in progress, saved
        {30, 2, 0, false},              // a saved game
    };
    for (const Case& c : cases) {
        g_NewGameFileFlag = c.NewGameFlag;
        g_ScenarioId = c.NewGameFlag != 0 ? c.Slot : 1000;
        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = c.Kind;
        g_GameHeader.RealStart = HeaderLocalTime{2008, 4, 1, 0, 0, 0};
        OnGameLoaded();
        if (c.BeginsNow)
            EXPECT_GE(g_GameHeader.RealStart.Year, 2020) << c.Slot;
        else
            EXPECT_EQ(g_GameHeader.RealStart.Year, 2008) << c.Slot;
    }
}

TEST_F(GameSetupTest, LoadedNewGameMapTakesItsNamesFromThePreview)
{
    ClearSlotPreview(3);
    g_SlotPreviews[3].GameName[0] = u'N';
    g_SlotPreviews[3].Description[0] = u'D';
    g_GameHeader.GameName[0] = u'x';
    g_GameHeader.GameName[1] = 0;
    g_NewGameFileFlag = 1;
    g_ScenarioId = 3;
    g_CurrentSlot = 3;
    g_CurrentSlotKind = 0;
    g_MessageQueue.guards[25] = 1;
    g_OptionTable[kOptionHeightCut].flag = 1;
    g_GameHeader.OptionStates[0] = 0;
    g_GameHeader.RealStart = HeaderLocalTime{};
    OnGameLoaded();
    EXPECT_EQ(std::u16string(g_GameHeader.GameName), u"N");
    EXPECT_EQ(std::u16string(g_GameHeader.Description), u"D");
    EXPECT_EQ(g_MessageQueue.guards[25], 0);
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].flag, 0);
    EXPECT_GE(g_GameHeader.RealStart.Year, 2020); // a new-game map starts now

    // A saved game of another scenario keeps its names and start.
    g_NewGameFileFlag = 0;
    g_ScenarioId = 1000;
    g_CurrentSlotKind = 2;
    g_GameHeader.GameName[0] = u'S';
    g_GameHeader.RealStart.Year = 1999;
    OnGameLoaded();
    EXPECT_EQ(g_GameHeader.GameName[0], u'S');
    EXPECT_EQ(g_GameHeader.RealStart.Year, 1999);
}

TEST_F(GameSetupTest, LoadClosesGameWindowsButKeepsAFollowedTrain)
{
    const int32_t cameraMode = g_TrainCameraMode;
    // What the windows' closing changes besides the table.
    KeptGlobals kept;
    kept.Keep(g_MessageDisplay, g_GuideList, g_StatusWindowState, g_WarningWindowState, g_RegisterListShown,
              g_PendingUiSound);
    g_NewGameFileFlag = 0;
    // The tracking window (5) stays open while the camera follows a train,
    // in its middle or in its cab.
    for (const int mode : {kTrainCameraOff, kTrainCameraFollow, kTrainCameraCab}) {
        SCOPED_TRACE(mode);
        for (GameWindowRecord& window : g_GameWindows)
            window.open = 1;
        g_TrainCameraMode = mode;
        OnGameLoaded();
        EXPECT_EQ(IsGameWindowOpen(kWaitMessageWindow), 1);
        EXPECT_EQ(IsGameWindowOpen(kMenuBarWindow), 0);
        EXPECT_EQ(IsGameWindowOpen(kTrainTrackingWindow), mode == kTrainCameraOff ? 0 : 1);
        EXPECT_EQ(IsGameWindowOpen(kWarningWindow), 0);
        EXPECT_EQ(IsGameWindowOpen(kQuitConfirmationWindow), 1);
    }
    g_TrainCameraMode = cameraMode;
}

// The windows take their built-in looks, and a new-game map their places
// too; the diagram wizard ends.
TEST_F(GameSetupTest, LoadRestoresTheWindowDefaultsAndEndsTheWizard)
{
    for (const int32_t newGameFile : {0, 1}) {
        SCOPED_TRACE(newGameFile);
        g_NewGameFileFlag = newGameFile;
        g_ScenarioId = 1000;
        g_GameWindows[kSatelliteWindow].flags = 77;
        g_GameWindows[kSatelliteWindow].alpha = 3;
        g_GameWindows[kSatelliteWindow].x = 123;
        g_DiagramWizardActive = 1;
        g_DiagramWizard.Step = 4;
        g_DiagramWizard.Train = 9;
        OnGameLoaded();
        EXPECT_EQ(g_GameWindows[kSatelliteWindow].flags, g_WindowDefaults[kSatelliteWindow].flags);
        EXPECT_EQ(g_GameWindows[kSatelliteWindow].alpha, g_WindowDefaults[kSatelliteWindow].alpha);
        EXPECT_EQ(g_GameWindows[kSatelliteWindow].x, newGameFile != 0 ? g_WindowDefaults[kSatelliteWindow].x : 123);
        EXPECT_EQ(g_DiagramWizardActive, 0);
        EXPECT_EQ(g_DiagramWizard.Step, 0);
        EXPECT_EQ(g_DiagramWizard.Train, 0);
    }
}

// The column ranges, the crossing flags and the terrain's colours of the
// loaded map: what the load's fixes give them.
struct MapBuild {
    std::vector<uint8_t> Ranges; // the column ranges' bytes
    std::vector<uint8_t> Crossings;
    std::vector<uint32_t> StructureColours, TrackColours;
    bool operator==(const MapBuild&) const = default;

    static MapBuild Of(const CMapData& map)
    {
        const CStructMap& grid = *g_pStructMap;
        MapBuild b;
        const auto* ranges = reinterpret_cast<const uint8_t*>(grid.ColumnRanges.get());
        b.Ranges.assign(ranges, ranges + kStructColumnCount * sizeof(ColumnLevelRange));
        b.Crossings.assign(grid.CrossingLayer.get(), grid.CrossingLayer.get() + kStructColumnCount);
        b.StructureColours = map.StructureLayer;
        b.TrackColours = map.TrackLayer;
        return b;
    }
};

// The fixes after a load on the generated benchmark map with its trains,
// each step finding what the steps before it wrote: the crossing flags and
// the terrain's colours read the column ranges; the trains' arrival at
// their stations, stamped for the platform setting the file carries, goes
// into the stations' links.
TEST(GameSetupLoadedMapTest, LoadStepsBuildOnEachOther)
{
    GeneratedTrainMap world;
    ASSERT_TRUE(world.Load());
    KeptGlobals kept;
    kept.Keep(g_GameWindows, g_WindowStack, g_ActiveWindow, g_ActiveMenuWindow, g_StopEntriesShared, g_TrainTrail,
              g_DiagramWizardActive, g_GameClock);
    CMapData& map = world.World().Map();
    CStructMap& grid = *g_pStructMap;
    CTrainOperation& trains = *g_pTrainOperation;

    // What the columns, the crossings and the colours come to, made here
    // step by step; then the columns are emptied and the colours and flags
    // cleared, as a load leaves them before its fixes.
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x)
            UpdateColumnLevelRange(x, y);
    RebuildLevelCrossingFlags();
    RedrawWholeTerrain(map);
    const MapBuild built = MapBuild::Of(map);
    ASSERT_NE(std::count(built.Crossings.begin(), built.Crossings.end(), 1), 0);
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x)
            grid.Range(x, y) = ColumnLevelRange{kEmptyColumnLevel, kEmptyColumnLevel};
    std::fill(grid.CrossingLayer.get(), grid.CrossingLayer.get() + kStructColumnCount, 0);
    RedrawWholeTerrain(map);
    ASSERT_NE(map.TrackLayer, built.TrackColours);

    // Train 0 dwells at a station, arrived long ago; the file carries the
    // platform setting.
    int platform = 0;
    const int station = FindTrainStation(trains, 0, &platform);
    ASSERT_GE(station, 0);
    trains.state[0] = kTrainDwelling;
    trains.SetRunMode(0, kRunDwelling);
    trains.stopRecords[0].arrivalTimeMs = 1'000;
    g_GameHeader.OptionStates[2] = 2;
    g_GameClock.Time = 99'000'000;
    // Stale occupancy marks on every track and station cell, a train mark
    // left on a road; no trails.
    int roadX = -1, roadY = -1;
    for (int y = 0; y < kStructMapSide && roadX < 0; ++y)
        for (int x = 0; x < kStructMapSide && roadX < 0; ++x)
            if (grid.Cell(2, x, y).Kind == kKindRoad)
                roadX = x, roadY = y;
    ASSERT_GE(roadX, 0);
    grid.Cell(2, roadX, roadY).State = 1;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                StructCell& cell = grid.Cell(level, x, y);
                if (cell.Kind == kKindStation || cell.Kind == kKindTrack)
                    cell.State = 0x3F;
            }
    std::memset(g_TrainTrail, 0, sizeof(g_TrainTrail));

    OnGameLoaded();

    EXPECT_TRUE(MapBuild::Of(map) == built);
    EXPECT_EQ(trains.stopRecords[0].arrivalTimeMs, 99'000'000);
    EXPECT_EQ(g_pStationTable->TrainLinkStation[0], station);
    EXPECT_EQ(g_pStationTable->TrainLinkStamps[0][0], 99'000'000);
    EXPECT_EQ(grid.Cell(2, roadX, roadY).State, 0);
    const TrainCar& car = trains.Car(3, 0);
    EXPECT_EQ(grid.Cell(car.level, car.cellX, car.cellY).State, 4);
    int stale = 0;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                stale += grid.Cell(level, x, y).State == 0x3F ? 1 : 0;
    EXPECT_EQ(stale, 0);
    EXPECT_NE(g_TrainTrail[0][0].x, 0.0f);
    EXPECT_EQ(g_TrainTrail[10][0].x, 0.0f); // a free slot
}

TEST_F(GameSetupTest, WindowStateBackupRoundTrips)
{
    g_WindowStack[3] = kPointWizardWindow;
    g_GameWindows[kConstructionStageWindow].flags = 7;
    g_ActiveWindow = kOptionsWindow;
    BackupWindowState();
    g_WindowStack[3] = 0;
    g_GameWindows[kConstructionStageWindow].flags = 0;
    g_ActiveWindow = 0;
    RestoreWindowState();
    EXPECT_EQ(g_WindowStack[3], kPointWizardWindow);
    EXPECT_EQ(g_GameWindows[kConstructionStageWindow].flags, 7);
    EXPECT_EQ(g_ActiveWindow, kOptionsWindow);
    CopyWindowDefaults();
}

} // namespace
