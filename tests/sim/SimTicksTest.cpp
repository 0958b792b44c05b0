#include "GameClockTestSupport.h"

#include "core/GameWindowIds.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "world/StructMap.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

using SimTicksTest = GameClockTest;

TEST_F(SimTicksTest, BenchmarkWindowsAndGameCommandsHoldEveryStep)
{
    InstallRecorder();
    g_OptionTable[kOptionYearEndStop].flag = 1;
    struct Case {
        int Window;
        int32_t Pause2;
        bool Held;
    };
    // Three of the windows hold the steps, the game start window doesn't. The pause flag holds
    // them only at 1: a value of 2 lets them run, so it can't be treated as a plain yes or no.
    const Case cases[] = {{kRunWindow, 0, true},  {kTitleWindow, 0, true}, {kAttractWindow, 0, true},
                          {0, 1, true},           {0, 2, false},           {kGameStartWindow, 0, false},
                          {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.Window << " pause 2 = " << c.Pause2);
        s_OpenWindows.clear();
        if (c.Window)
            s_OpenWindows.insert(c.Window);
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = c.Pause2;
        s_Log.clear();
        // 1 January 2009, 12:00, a working day by the flag, with the
        // year-end stop on and a stop-timer mark today.
        GameDate = GameDateRecord{2009, 1, 1, 12, 0, 0, 4, 0};
        g_CalendarView = CalendarView{2009, 1, 1};
        ClearCalendarMarks();
        ToggleCalendarMark(1, 1);
        // These start values make each step leave a trace: the year step moves the 5 to entry 1,
        // and the hour step at 12:00 on a working day replaces the 7 with 1.
        g_YearlyValue[0] = 5;
        g_YearlyValue[1] = 0;
        g_CraneWorking = 7;
        PlatSrand(1);

        SimTickMinute();
        EXPECT_EQ(SimTickHour(), 0);
        // The running day step returns 1 because both the year-end stop and the timer mark are due
        // on this date.
        EXPECT_EQ(SimTickDay(), c.Held ? 0 : 1);
        SimTickYear();

        EXPECT_EQ(AreSimTicksHeld(), c.Held);
        EXPECT_EQ(s_Log.empty(), c.Held);
        EXPECT_EQ(g_CraneWorking, c.Held ? 7 : 1);
        EXPECT_EQ(g_YearlyValue[1], c.Held ? 0 : 5);
        // A mark is used up when it fires, so one that is still there proves the day step did
        // nothing.
        EXPECT_EQ(FindCalendarMark(2009, 1, 1) >= 0, c.Held);
        EXPECT_EQ(Count("message 2/8 0") + Count("message 2/9 0"), c.Held ? 0 : 2);
        if (c.Held)
            EXPECT_EQ(PlatRand(), 41); // no die was drawn
        else
            EXPECT_EQ(Count("dice 0 41"), 1);
    }
}

TEST_F(SimTicksTest, MinuteScheduleByMinute)
{
    InstallRecorder();
    using Log = std::vector<std::string>;
    // The order within a list counts as well as its entries: the snapshot comes first and the
    // animations last. At minute 0 several jobs fall together, and at midnight the trains get a
    // call of their own; at 9:05 the pools follow the area step.
    const struct {
        int32_t Hour, Minute;
        Log Expected;
    } cases[] = {
        {0, 0, {"snapshot", "trains midnight", "property", "nearby", "animations"}},
        {9, 0, {"snapshot", "trains", "property", "nearby", "animations"}},
        {9, 5, {"snapshot", "area", "pools", "animations"}},
        {9, 10, {"snapshot", "trains", "animations"}},
        {9, 12, {"snapshot", "property", "nearby", "animations"}},
        {9, 15, {"snapshot", "area", "animations"}},
        {9, 25, {"snapshot", "area", "climate", "animations"}},
        {9, 35, {"snapshot", "area", "animations"}}, // and the weather
        {9, 36, {"snapshot", "property", "nearby", "animations"}},
        {9, 55, {"snapshot", "area", "land", "animations"}},
        {9, 59, {"snapshot", "animations"}},
    };
    for (const auto& c : cases) {
        s_Log.clear();
        GameDate.Hour = c.Hour;
        GameDate.Minute = c.Minute;
        g_Weather.TimerMs = 0;
        // -7 is a marker in the first plan entry. If the weather pick runs it turns up in the
        // second entry, which is reset to 0 for each case.
        g_Weather.Plan[0] = -7;
        g_Weather.Plan[1] = 0;
        SimTickMinute();
        EXPECT_EQ(s_Log, c.Expected) << c.Hour << ":" << c.Minute;
        // Minute 35 takes the hour's weather pick.
        EXPECT_EQ(g_Weather.Plan[1] == -7, c.Minute == 35) << c.Hour << ":" << c.Minute;
    }
}

TEST_F(SimTicksTest, HourScheduleOnWorkingDaysAndDaysOff)
{
    InstallRecorder();
    using Log = std::vector<std::string>;
    // The crane works from 8 to 17 on working days, the factories run at 10 but not yet at 8, and
    // construction comes at 12 and 16. A day off drops all three but keeps the stations, the ports
    // and the money tier at 10.
    const struct {
        int32_t Hour;
        int32_t DayOff;
        int32_t Sandbox;
        Log Expected;
        int32_t Crane;
    } cases[] = {
        {0, 0, 0, {"stations midnight", "ports"}, 0},
        {7, 0, 0, {"stations", "ports"}, 0},
        {8, 0, 0, {"stations", "ports"}, 1},
        {10, 0, 0, {"stations", "factories", "ports", "money tier"}, 1},
        {12, 0, 0, {"stations", "factories", "construction", "ports"}, 1},
        {12, 0, 1, {"stations", "factories", "ports"}, 1}, // sandbox, option 104 off
        {16, 0, 0, {"stations", "factories", "construction", "ports"}, 1},
        {17, 0, 0, {"stations", "factories", "edge lines", "ports"}, 1},
        {18, 0, 0, {"stations", "ports"}, 0},
        {10, 1, 0, {"stations", "ports", "money tier"}, 0},
        {12, 1, 0, {"stations", "ports"}, 0},
    };
    for (const auto& c : cases) {
        s_Log.clear();
        GameDate.Hour = c.Hour;
        GameDate.Minute = 0;
        GameDate.Day = 2;
        GameDate.DayOff = c.DayOff;
        g_SandboxMode = c.Sandbox;
        // 5 is neither of the expected values, so the check also shows that the step sets the flag
        // every time.
        g_CraneWorking = 5;
        EXPECT_EQ(SimTickHour(), 0);
        EXPECT_EQ(s_Log, c.Expected) << c.Hour << " day off " << c.DayOff << " sandbox " << c.Sandbox;
        EXPECT_EQ(g_CraneWorking, c.Crane) << c.Hour;
    }

    // The money tier's answer is the hour's; the diagram wizard holds it.
    GameDate.Hour = 10;
    GameDate.DayOff = 1;
    // The hour step passes on the money tier's result. While the diagram wizard is active the tier
    // isn't called at all, and the step returns 0.
    s_MoneyTierResult = 3;
    EXPECT_EQ(SimTickHour(), 3);
    g_DiagramWizardActive = 1;
    s_Log.clear();
    EXPECT_EQ(SimTickHour(), 0);
    EXPECT_EQ(Count("money tier"), 0);
}

TEST_F(SimTicksTest, DayStepOrderStopsAndDice)
{
    InstallRecorder();
    g_OptionTable[kOptionYearEndStop].flag = 0;
    GameDate = GameDateRecord{2008, 4, 1, 0, 0, 0, 2, 0};
    // The dice are random values modulo 100, so 18467 gives 67 and 26500 gives 0. The expected
    // list holds only for this seed and this order of slots.
    PlatSrand(1);
    EXPECT_EQ(SimTickDay(), 0);
    // The dice of seed 1: 41, 18467, 6334, 26500, 19169, 15724, 11478,
    // 29358, 26962, 24464, ... modulo 100, in slot order.
    const std::vector<std::string> expected = {
        "accounts", "stocks",   "loans due", "loan dates", "interest", "dice 0 41", "dice 1 67",
        "dice 2 34", "dice 3 0", "dice 4 69", "dice 5 24",  "dice 6 78", "dice 7 58",  "dice 8 62",
        "dice 9 64", "dice 10 5", "dice 11 45", "dice 12 81", "dice 13 27"};
    EXPECT_EQ(s_Log, expected);

    // The dice are drawn even without the event director.
    g_SimTickSlots.SetEventDailyRoll = nullptr;
    PlatSrand(1);
    SimTickDay();
    EXPECT_EQ(PlatRand(), 9961); // the 15th value of seed 1

    // The year-end stop on 1 January only, then the stop timer's mark.
    const struct {
        int32_t Month, Day;
        int32_t Option41;
        bool Mark;
        int32_t Result;
        std::vector<std::string> Messages;
    } stops[] = {
        {1, 1, 1, false, 1, {"message 2/8 0"}},
        {1, 2, 1, false, 0, {}},
        {1, 1, 0, false, 0, {}},
        {3, 4, 0, true, 1, {"message 2/9 0"}},
        {1, 1, 1, true, 1, {"message 2/8 0", "message 2/9 0"}},
    };
    for (const auto& s : stops) {
        s_Log.clear();
        g_OptionTable[kOptionYearEndStop].flag = static_cast<int8_t>(s.Option41);
        GameDate = GameDateRecord{2009, s.Month, s.Day, 0, 0, 0, 0, 0};
        // ToggleCalendarMark takes only month and day, so the view has to show 2009 before the
        // mark is set.
        g_CalendarView = CalendarView{2009, s.Month, 1};
        ClearCalendarMarks();
        if (s.Mark)
            ToggleCalendarMark(s.Month, s.Day);
        EXPECT_EQ(SimTickDay(), s.Result) << s.Month << "/" << s.Day;
        std::vector<std::string> messages;
        // rfind from position 0 tests for a prefix, which keeps only the messages and leaves out
        // the other daily steps.
        for (const std::string& e : s_Log)
            if (e.rfind("message", 0) == 0)
                messages.push_back(e);
        EXPECT_EQ(messages, s.Messages) << s.Month << "/" << s.Day;
        EXPECT_EQ(FindCalendarMark(2009, s.Month, s.Day), -1); // a mark that fired is gone
    }
}

TEST_F(SimTicksTest, YearStepMovesTheHistory)
{
    for (int i = 0; i < kYearlyValueCount; ++i)
        g_YearlyValue[i] = 100 + i;
    // The values move up by one: entry 1 becomes 100, entry 29 becomes 128, and the old entry 29
    // drops out. Entry 0 is cleared for the new year.
    SimTickYear();
    EXPECT_EQ(g_YearlyValue[0], 0);
    for (int i = 1; i < 30; ++i)
        EXPECT_EQ(g_YearlyValue[i], 100 + i - 1) << i;
    // The charts' maximum and minimum and the unused entries stay.
    EXPECT_EQ(g_YearlyValue[30], 130);
    EXPECT_EQ(g_YearlyValue[31], 131);
    EXPECT_EQ(g_YearlyValue[61], 161);
}

TEST_F(SimTicksTest, NightShowFlagsByDayAndHour)
{
    CStructMap grid;
    ASSERT_TRUE(AllocateStructMap(&grid));
    CStructMap* const savedGrid = g_pStructMap;
    const NightShowState savedShow = g_NightShow;
    // The map pointer now refers to a local grid, so it has to be put back before the test
    // returns.
    g_pStructMap = &grid;
    StructCell& park = grid.Cell(3, 40, 50);
    park.Kind = 35;
    park.Index = 2;
    park.Direction = 3;

    // On days off the show runs from 18 to 23, and on New Year's Day also from midnight to 4
    // o'clock. The two flags exclude each other: DayOff decides which one is set.
    const struct {
        int32_t Month, Day, Hour, DayOff;
        int32_t Holiday, Working;
    } cases[] = {
        {4, 5, 18, 1, 1, 0},  {4, 5, 23, 1, 1, 0},  {4, 5, 17, 1, 0, 0}, {4, 7, 18, 0, 0, 1},
        {4, 7, 23, 0, 0, 1},  {4, 7, 4, 0, 0, 0},   {12, 31, 20, 1, 0, 0}, // not on New Year's Eve
        {1, 1, 0, 1, 1, 0},   {1, 1, 4, 1, 1, 0},   {1, 1, 5, 1, 0, 0},  {1, 1, 19, 1, 1, 0},
    };
    for (const auto& c : cases) {
        g_NightShow = NightShowState{};
        g_NightShow.Cell[0] = 40;
        g_NightShow.Cell[1] = 50;
        g_NightShow.Cell[2] = 3;
        GameDate = GameDateRecord{2008, c.Month, c.Day, c.Hour, 0, 0, 0, c.DayOff};
        UpdateNightShowHour();
        EXPECT_EQ(g_NightShow.HolidayFlag, c.Holiday) << c.Month << "/" << c.Day << " " << c.Hour;
        EXPECT_EQ(g_NightShow.WorkingDayFlag, c.Working) << c.Month << "/" << c.Day << " " << c.Hour;
        if (c.Holiday || c.Working) {
            // A cell is 20 units wide and y is negated: 40 x 20 = 800, -50 x 20 = -1000, and level
            // 3 gives 60. The direction comes from the park's cell.
            EXPECT_EQ(g_NightShow.Position[0], 800.0f);
            EXPECT_EQ(g_NightShow.Position[1], -1000.0f);
            EXPECT_EQ(g_NightShow.Position[2], 60.0f);
            EXPECT_EQ(g_NightShow.Direction, 3);
        }
    }

    // Without the park at the cell, or with a cell off the grid, the show
    // stops.
    GameDate = GameDateRecord{2008, 4, 7, 20, 0, 0, 1, 0};
    park.Index = 1;
    UpdateNightShowHour();
    EXPECT_EQ(g_NightShow.WorkingDayFlag, 0);
    park.Index = 2;
    // Each row breaks just one limit: x and y must lie in 0 to 255 and the level in 0 to 15. These
    // must be caught before the grid is read.
    const int32_t offGrid[][3] = {{-1, 50, 3}, {40, 256, 3}, {40, 50, 16}, {40, 50, -1}};
    for (const auto& cell : offGrid) {
        std::copy(std::begin(cell), std::end(cell), g_NightShow.Cell);
        UpdateNightShowHour();
        EXPECT_EQ(g_NightShow.WorkingDayFlag, 0);
    }
    g_pStructMap = nullptr;
    // The cell is valid again, so the missing map is the only reason left for the show to stay
    // off.
    g_NightShow.Cell[0] = 40;
    g_NightShow.Cell[1] = 50;
    g_NightShow.Cell[2] = 3;
    UpdateNightShowHour();
    EXPECT_EQ(g_NightShow.WorkingDayFlag, 0);

    g_pStructMap = savedGrid;
    g_NightShow = savedShow;
}
