/*
 * Checks how the game's global state is set at program start, for a new game, before a save and
 * after a load. The tests write to globals such as g_GameHeader, g_GameClock and g_OptionTable,
 * call one entry point such as InitNewGame, PrepareSaveState or OnGameLoaded, and read the globals
 * back. Steps outside this code are replaced through g_GameHooks by lambdas that call Note, so the
 * fixture's log shows which steps ran and in what order. The milestone tests need none of this and
 * check plain functions against boundary values.
 */
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "GameDataFixture.h"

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

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The clock as the program starts, taken before any test runs.
const int64_t g_ClockAtStart = g_GameClock.Time;
const GameDateRecord g_DateAtStart = GameDate;

// The hook lambdas capture nothing, so they reach the running test's log through this global. It
// is set only between the fixture's SetUp and TearDown.
std::vector<std::string>* g_Log = nullptr;
void Note(const std::string& what)
{
    // A hook that is called while no fixture is active finds null here and notes nothing.
    if (g_Log)
        g_Log->push_back(what);
}

// Gives each test its own log, and puts the night colours and the state blocks back afterwards,
// because the tests overwrite both.
class GameSetupTest : public GameDataTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the copies below are taken and put back
        // while its set-up still holds.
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
        // The log is a member and dies with the fixture, so the pointer must be dropped before
        // that.
        g_Log = nullptr;
        GameDataTest::TearDown();
    }
    bool Logged(const std::string& what) const
    {
        return std::find(m_Log.begin(), m_Log.end(), what) != m_Log.end();
    }
    // Index of an entry in the log, or -1.
    int Position(const std::string& what) const
    {
        // If a text was noted more than once, the first entry counts.
        const auto it = std::find(m_Log.begin(), m_Log.end(), what);
        return it == m_Log.end() ? -1 : static_cast<int>(it - m_Log.begin());
    }
    std::vector<std::string> m_Log;
    // Both memcpy calls take their length from this array, so its size has to match the 32 bytes
    // of g_NightColors.
    uint8_t m_Night[32];
    GameStateBlocks m_Blocks{};
};

TEST(StartupGlobalsTest, ClockStartsAtSevenOnDayOne)
{
    // The clock counts milliseconds: 7 hours x 3,600,000 = 25,200,000.
    EXPECT_EQ(g_ClockAtStart, 25'200'000);
    EXPECT_EQ(g_DateAtStart.Year, 2008);
    EXPECT_EQ(g_DateAtStart.Month, 1);
    EXPECT_EQ(g_DateAtStart.Day, 1);
    EXPECT_EQ(g_DateAtStart.Hour, 7);
    // Days count from 1, so day 2 adds one whole day: 86,400,000 ms, plus 1 second, gives
    // 86,401,000.
    EXPECT_EQ(GameClockFromDayTime(2, 0, 0, 1), 86'401'000);
}

TEST(MilestoneTest, TargetFromStartingFunds)
{
    // The cases sit on both sides of the steps. Funds of 74,999,999 still give 1,000,000, while
    // 75,000,000 gives 100,000,000. Debt down to -1,000,000 aims at 100,000,000, one unit deeper
    // gives -1,000,000, and 0 to 999,999 gives 0. The largest possible value stays at one
    // trillion.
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
    // Below the first step the second argument comes back unchanged: 379 gives 77, and 380 gives
    // 500. A count that reaches a milestone moves on to the next, so 2999 gives 3000 but 3000
    // gives 4000.
    EXPECT_EQ(StructureMilestone(379, 77), 77);
    EXPECT_EQ(StructureMilestone(380, 77), 500);
    EXPECT_EQ(StructureMilestone(2999, 0), 3000);
    EXPECT_EQ(StructureMilestone(3000, 0), 4000);
    EXPECT_EQ(StructureMilestone(100000, 0), 10000);
    // Areas follow the same pattern with larger steps: 74,999 returns the passed 5, 75,000 gives
    // 100,000, and ten million gives no more than 1,000,000.
    EXPECT_EQ(AreaMilestone(74'999, 5), 5);
    EXPECT_EQ(AreaMilestone(75'000, 5), 100'000);
    EXPECT_EQ(AreaMilestone(380'000, 5), 500'000);
    EXPECT_EQ(AreaMilestone(10'000'000, 5), 1'000'000);
}

TEST(MilestoneTest, GoalGrade)
{
    // Each expected grade equals the sum of the three counters less one, kept within 0 to 2. {0,
    // 0, 2} gives 1, and {5, 0, 0} stops at 2, so it does not matter which counter holds the
    // points.
    const struct {
        int32_t Counters[3];
        int32_t Grade;
    } cases[] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{1, 1, 0}, 1}, {{0, 0, 2}, 1}, {{1, 1, 1}, 2}, {{5, 0, 0}, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GoalGradeFromCounters(c.Counters), c.Grade);
}

TEST_F(GameSetupTest, NewGameDefaultsReadTheNightColours)
{
    g_GameHooks.LoadUiTextures = [] { Note("textures"); };
    g_GameHooks.CopyWindowDefaults = [] { Note("windows"); };
    g_GameHooks.ClearPointScheduleChanges = [] { Note("changes"); };
    // Clock, speed and pause flag start with odd values, so the checks below can tell a reset from
    // values that were right already.
    g_GameClock = GameClockState{5, 6, 7};
    g_TimeSpeed.SpeedSetting = 90;
    g_TimeSpeed.PauseFlags[3] = 1;

    // No file: the built-in colours stay.
    EXPECT_EQ(SetNewGameDefaults(), 1);
    EXPECT_EQ(g_NightColors[0], 178);
    EXPECT_EQ(g_NightColors[31], 224);
    // The clock time is zero although the date says hour 7. InitNewGame is the step that sets the
    // clock from a date.
    EXPECT_EQ(g_GameClock.Time, 0);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    EXPECT_EQ(GameDate.Year, 2008);
    EXPECT_EQ(GameDate.Hour, 7);
    EXPECT_EQ(GameDate.Weekday, 1);
    EXPECT_EQ(GameDate.DayOff, 1);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[3], 0);
    EXPECT_EQ(g_GameStateBlocks.WindowFlagWord, 1);
    // The whole log is compared here because the later calls of SetNewGameDefaults add the same
    // entries again.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"textures", "windows", "changes"}));

    // A short file is ignored; a whole one is taken.
    std::filesystem::create_directories("Data");
    // 35 bytes is one short of the 36 that a whole file has: 4 leading bytes and 32 colours.
    WriteBytes("Data/night.dat", std::string(4 + 31, '\x11'));
    SetNewGameDefaults();
    EXPECT_EQ(g_NightColors[0], 178);
    // The leading four bytes are zero and the colours 0x22, so finding 0x22 at index 0 shows that
    // the colours are read from offset 4.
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
    // The amount is part of the entry, so the log shows the sum passed as well as the moment of
    // the call.
    g_GameHooks.SetStartingCash = [](int64_t funds) { Note("cash " + std::to_string(funds)); };
    g_GameHooks.InitAccounts = [] { Note("accounts"); };
    g_GameHooks.EvaluateGoals = [] { Note("goals"); };
    g_GameHooks.InitMoneyTier = [] { Note("money tier"); };
    g_GameHooks.ResetTradePages = [] { Note("trade pages"); };
    g_GameHooks.ResetEventSlot = [](int slot) { Note("event " + std::to_string(slot)); };
    // A count of 800 goes with the TrackTier of 1000 that the test expects.
    g_GameHooks.CountStructures = [] { return int32_t{800}; };
}

TEST_F(GameSetupTest, NewGameSetsTheHeaderAndKeepsBenchmarkPresets)
{
    InstallNewGameHooks();
    for (int slot : {kBenchmarkSlot, 5}) {
        SCOPED_TRACE(slot);
        m_Log.clear();
        g_CurrentSlot = slot;
        // No camera value above is -1, so a preset that still holds -1 was not written.
        for (float& preset : g_GameStateBlocks.ViewPresets)
            preset = -1.0f;
        g_GameHeader.StartingFunds = 1'000'000;
        // Two counters at 1 add up to 2, which makes the grade of 1 checked below.
        g_GameHeader.GoalCounters[0] = 1;
        g_GameHeader.GoalCounters[1] = 1;
        g_OptionTable[52].flag = 1;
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
        // The header keeps an option as 2 for on and 1 for off. The entries 0 to 3 stand for
        // options 12, 14, 52 and 53.
        EXPECT_EQ(g_GameHeader.OptionStates[2], 2); // option 52 on
        EXPECT_EQ(g_GameHeader.OptionStates[1], 1); // option 14 off
        EXPECT_EQ(g_GameHeader.SavedCash, 1'000'000);
        // Funds of exactly 1,000,000 lie on a step and give that same amount as their target.
        EXPECT_EQ(g_MoneyTier.CashTier, 1'000'000);
        EXPECT_EQ(g_MoneyTier.TrackTier, 1000);
        EXPECT_EQ(g_GameStateBlocks.SavedCameraTarget[0], 100.0f);
        EXPECT_EQ(g_GameStateBlocks.SavedCameraView[2], 0.75f);
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
        // The history is checked against a range, 550 to 649, and not against fixed values.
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
            // Index 0 takes the first camera target value and index 17 the last view value, so the
            // writing reaches from one to the other.
            EXPECT_EQ(g_GameStateBlocks.ViewPresets[0], 100.0f);
            EXPECT_EQ(g_GameStateBlocks.ViewPresets[17], 0.75f);
        }
        // The order of the outside steps.
        EXPECT_LT(Position("accounts"), Position("goals"));
        EXPECT_LT(Position("goals"), Position("cash 1000000"));
        EXPECT_LT(Position("cash 1000000"), Position("event 0"));
        EXPECT_LT(Position("event 13"), Position("trade pages"));
        EXPECT_EQ(m_Log.back(), "money tier");
        // Position gives -1 for a missing entry, which would also pass the comparison with the
        // trade pages, so the presence of this one is checked by itself.
        EXPECT_TRUE(Logged("event 13"));
    }
}

TEST_F(GameSetupTest, SaveStateTakesTheDateCashAndOptions)
{
    g_GameHooks.GetCompanyCash = [] { return int64_t{-42}; };
    // The trains' cells go into the save: a train that is not placed has
    // none.
    const int32_t listLength = g_TrainListLength;
    const int32_t blockX = g_TrainBlockX[0];
    g_TrainListLength = 40;
    // Train 0 gets a stale cell of 77. As it is not placed, PrepareSaveState has to write -1 over
    // it.
    g_TrainBlockX[0] = 77;
    g_NewGameFileFlag = 1;
    GameDate = GameDateRecord{2011, 3, 4, 5, 6, 7, 0, 0};
    g_OptionTable[12].flag = 1;
    PrepareSaveState();
    EXPECT_EQ(g_NewGameFileFlag, 0);
    EXPECT_EQ(g_GameHeader.SavedCash, -42);
    EXPECT_EQ(g_GameHeader.SaveDate.Year, 2011);
    EXPECT_EQ(g_GameHeader.SaveDate.Minute, 6);
    // This date comes from the computer's own clock, so only a lower bound can be checked.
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
    // All four pairs are tried, so flags that were swapped on the way would show up in the two
    // mixed ones.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        g_MoneyTier.GameOver = c.GameOver;
        g_MoneyTier.OneTrillion = c.OneTrillion;
        // The flags pass through three steps: PrepareSaveState puts them in the header,
        // SaveGameHeaderSection turns the header into bytes, and FillSlotPreview reads those bytes
        // into preview 31.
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
    g_GameHooks.SyncTrainPlatformSelection = [] { Note("sync"); };
    g_GameHooks.StampTrainsAtStations = [] { Note("stamp"); };
    g_NewGameFileFlag = 0;
    g_GameHeader.OptionStates[0] = 2; // 12 on
    g_GameHeader.OptionStates[1] = 0; // 14 as it is
    g_GameHeader.OptionStates[2] = 1; // 52 off
    // A number that is no known state must leave option 53 as it was, just as 0 does for option
    // 14.
    g_GameHeader.OptionStates[3] = 7; // 53: not a state
    g_OptionTable[14].flag = 1;
    g_OptionTable[52].flag = 1;
    g_OptionTable[53].flag = 1;

    // The factor is the setting times 180: 10 gives 1800. Option 42 doubles it at 90, from 16,200
    // to 32,400, but at 60 the factor stays 10,800.
    const struct {
        int32_t Setting;
        int8_t Option42;
        int32_t Factor;
    } speeds[] = {{10, 0, 1800}, {90, 0, 16200}, {90, 1, 32400}, {60, 1, 10800}, {0, 0, 0}};
    for (const auto& s : speeds) {
        g_TimeSpeed.SpeedSetting = s.Setting;
        g_OptionTable[42].flag = s.Option42;
        OnGameLoaded();
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, s.Factor) << s.Setting << " " << int(s.Option42);
    }
    EXPECT_EQ(g_OptionTable[12].flag, 1);
    EXPECT_EQ(g_OptionTable[14].flag, 1);
    EXPECT_EQ(g_OptionTable[52].flag, 0);
    EXPECT_EQ(g_OptionTable[53].flag, 1);
    // OnGameLoaded ran once for each speed, so the log repeats. The first two entries show that
    // sync comes before stamp.
    EXPECT_EQ(m_Log.at(0), "sync");
    EXPECT_EQ(m_Log.at(1), "stamp");
}

// A file whose clock snapshot lies far behind its time would hand the first
// frame the whole gap (years of development and minute steps): a load moves
// no game time.
TEST_F(GameSetupTest, LoadedClockStartsItsNextFrameFromTheLoadedTime)
{
    g_NewGameFileFlag = 0;
    // The clock is shared by the whole program, so the test keeps a copy and puts it back at the
    // end.
    const GameClockState saved = g_GameClock;
    g_GameClock.Time = 1'000'000'000'000;
    g_GameClock.Snapshot = 0;
    g_GameClock.FrameDelta = 1'000'000'000'000;
    OnGameLoaded();
    EXPECT_EQ(g_GameClock.Snapshot, g_GameClock.Time);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    g_GameClock = saved;
}

TEST_F(GameSetupTest, LoadedNewGameMapTakesItsNamesFromThePreview)
{
    ClearSlotPreview(3);
    // Only the first letter is set after the clearing, so the names are expected to end there, as
    // "N" and "D". The header's own 'x' must be gone.
    g_SlotPreviews[3].GameName[0] = u'N';
    g_SlotPreviews[3].Description[0] = u'D';
    g_GameHeader.GameName[0] = u'x';
    g_GameHeader.GameName[1] = 0;
    g_NewGameFileFlag = 1;
    g_ScenarioId = 3;
    g_CurrentSlot = 3;
    g_CurrentSlotKind = 0;
    g_MessageQueue.guards[25] = 1;
    g_OptionTable[12].flag = 1;
    g_GameHeader.OptionStates[0] = 0;
    g_GameHeader.RealStart = HeaderLocalTime{};
    OnGameLoaded();
    EXPECT_EQ(std::u16string(g_GameHeader.GameName), u"N");
    EXPECT_EQ(std::u16string(g_GameHeader.Description), u"D");
    EXPECT_EQ(g_MessageQueue.guards[25], 0);
    // State 0 left option 14 alone when a saved game was loaded, but with a new-game map option 12
    // goes off.
    EXPECT_EQ(g_OptionTable[12].flag, 0);
    EXPECT_GE(g_GameHeader.RealStart.Year, 2020); // a new-game map starts now

    // A saved game of another scenario keeps its names and start.
    g_NewGameFileFlag = 0;
    // Preview 3 still holds "N" and is still the current slot, so keeping 'S' and 1999 shows that
    // nothing was copied or stamped this time.
    g_ScenarioId = 1000;
    g_CurrentSlotKind = 2;
    g_GameHeader.GameName[0] = u'S';
    g_GameHeader.RealStart.Year = 1999;
    OnGameLoaded();
    EXPECT_EQ(g_GameHeader.GameName[0], u'S');
    EXPECT_EQ(g_GameHeader.RealStart.Year, 1999);
}

// Indexed by window number, 0 to 64. It is global because the hook lambdas capture nothing.
int g_WindowsOpen[65];

TEST_F(GameSetupTest, LoadClosesGameWindowsButKeepsAFollowedTrain)
{
    for (int& open : g_WindowsOpen)
        open = 1;
    g_GameHooks.IsGameWindowOpen = [](int id) { return g_WindowsOpen[id]; };
    g_GameHooks.ShowGameWindow = [](int id, int state) { g_WindowsOpen[id] = state; };
    g_GameHooks.IsTrainFollowed = [] { return 1; };
    g_GameHooks.RestoreTrainCellMarks = [] { Note("cell marks"); };
    g_GameHooks.StampTrainsAfterLoad = [] { Note("stamp after load"); };
    g_GameHooks.RestoreWindowDefaults = [](int) { Note("window defaults"); };
    g_GameHooks.ClearDiagramWizardState = [] { Note("wizard"); };
    g_GameHooks.UpdateColumnLevelRange = [](int x, int y) {
        // Only the call for column (255, 255) is noted, so calls for other columns do not disturb
        // the exact log compared below.
        if (x == 255 && y == 255)
            Note("columns");
    };
    g_GameHooks.RedrawWholeTerrain = [] { Note("terrain colours"); };
    OnGameLoaded();
    // Windows 1 and 63 are closed, while 0 and 64, just outside them, stay open. Window 5 lies
    // between and stays open too, in a test where a train is followed.
    EXPECT_EQ(g_WindowsOpen[0], 1);
    EXPECT_EQ(g_WindowsOpen[1], 0);
    EXPECT_EQ(g_WindowsOpen[5], 1);
    EXPECT_EQ(g_WindowsOpen[63], 0);
    EXPECT_EQ(g_WindowsOpen[64], 1);
    // The order is fixed: columns and terrain colours come before the trains' cell marks and
    // stamps, and the window steps come last.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"columns", "terrain colours", "cell marks", "stamp after load", "window defaults",
                                               "wizard"}));
}

TEST_F(GameSetupTest, WindowStateBackupRoundTrips)
{
    g_WindowStack[3] = 33;
    g_GameWindows[7].flags = 7;
    g_ActiveWindow = 20;
    BackupWindowState();
    // The three values are cleared after the backup, so 33, 7 and 20 can only come back through
    // RestoreWindowState.
    g_WindowStack[3] = 0;
    g_GameWindows[7].flags = 0;
    g_ActiveWindow = 0;
    RestoreWindowState();
    EXPECT_EQ(g_WindowStack[3], 33);
    EXPECT_EQ(g_GameWindows[7].flags, 7);
    EXPECT_EQ(g_ActiveWindow, 20);
    CopyWindowDefaults();
}

} // namespace
