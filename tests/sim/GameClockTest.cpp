/*
 * Tests the running clock: how a tick turns real milliseconds into game time, and how minutes,
 * hours and days carry over into the calendar and the periodic steps. The tick tests move the fake
 * counter s_Now, call TickGameClock and compare the change in g_GameClock; the calendar tests set
 * GameDate and call the minute or hour step directly. InstallRecorder makes the periodic steps
 * write their names to s_Log, where Count and the order checks find them. The clock and GameDate
 * are separate globals, so a test that needs both must set both.
 */
#include "GameClockTestSupport.h"

#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <cstdint>

class GameClockTickTest : public GameClockTest {
protected:
    // Puts the clock in the state of a running game: one tick done at
    // reading 1000.
    static void StartTicking()
    {
        // The counter and the last reading start equal, so the next TickAfter measures exactly the
        // time it is given.
        s_Now = 1000;
        g_GameClock.LastReading = s_Now;
    }
    // Game time as the end of the previous tick left it.
    static void SetClockTime(int64_t ms)
    {
        // A tick leaves these two equal, so a test that places the clock sets both. GameDate is
        // not touched here.
        g_GameClock.Time = ms;
        g_GameClock.Snapshot = ms;
    }
    // A tick `ms` real milliseconds after the previous one.
    static int32_t TickAfter(uint32_t ms)
    {
        // The fake counter moves before the tick reads it. It is unsigned and may wrap, as a real
        // millisecond counter does.
        s_Now += ms;
        return TickGameClock();
    }
};

TEST_F(GameClockTickTest, FirstTickCountsTwoMilliseconds)
{
    InstallRecorder();
    g_GameClock.Time = GameClockFromDayTime(1, 9, 0, 0);
    g_GameClock.Snapshot = 12345; // stale: the first tick takes the game time
    s_Now = 777;
    // The first tick has no earlier reading to measure from: the raw time is 0 and the lower limit
    // of 2 ms applies. At 1,800 game milliseconds for each real one, that makes 3,600.
    EXPECT_EQ(TickGameClock(), 2);
    EXPECT_EQ(g_GameClock.RawFrameMs, 0u);
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 9, 0, 0) + 3600);
    EXPECT_EQ(g_GameClock.FrameDelta, 3600);
    EXPECT_EQ(g_GameClock.Snapshot, g_GameClock.Time);
    EXPECT_EQ(g_GameClock.PlayTime, 3600);
    EXPECT_EQ(g_GameClock.RealTimeMs, 2);
    EXPECT_EQ(g_GameClock.LastReading, 777u);
    EXPECT_TRUE(s_Log.empty()); // 3.6 s of game time crosses no minute
}

TEST_F(GameClockTickTest, StallCountsFiveHundredAndStepsEveryMinute)
{
    InstallRecorder();
    StartTicking();
    SetClockTime(GameClockFromDayTime(1, 9, 0, 0));
    // The 10 seconds are cut to 500 ms, and 500 * 1,800 = 900,000 ms is 15 game minutes. The raw
    // time keeps the full 10,000.
    EXPECT_EQ(TickAfter(10'000), 500);
    EXPECT_EQ(g_GameClock.RawFrameMs, 10'000u);
    EXPECT_EQ(g_GameClock.FrameDelta, 900'000);
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 9, 15, 0));
    EXPECT_EQ(GameDate.Hour, 9);
    EXPECT_EQ(GameDate.Minute, 15);
    // Each minute ran its whole step.
    EXPECT_EQ(Count("snapshot"), 15);
    EXPECT_EQ(Count("animations"), 15);
    EXPECT_EQ(Count("area"), 2);     // 9:05 and 9:15
    EXPECT_EQ(Count("property"), 1); // 9:12
    // These hold the time the tick started from, 9:00, not the last minute it stepped through.
    EXPECT_EQ(g_GameClock.PrevHour, 9);
    EXPECT_EQ(g_GameClock.PrevMinute, 0);
}

TEST_F(GameClockTickTest, ShortFramesCountTwoMilliseconds)
{
    StartTicking();
    // The counted time is held between 2 and 500 ms; the cases stand on both limits and on either
    // side of them.
    const struct {
        uint32_t Ms;
        int32_t Clamped;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {17, 17}, {500, 500}, {501, 500}, {0x7FFFFFFFu, 500}};
    for (const auto& c : cases) {
        // Time is compared as a difference, because the cases run on from one another without
        // resetting the clock.
        const int64_t before = g_GameClock.Time;
        EXPECT_EQ(TickAfter(c.Ms), c.Clamped) << c.Ms;
        EXPECT_EQ(g_GameClock.Time - before, int64_t{c.Clamped} * 1800) << c.Ms;
    }
}

TEST_F(GameClockTickTest, PauseFlagsStopGameTimeButNotTheFrameTime)
{
    InstallRecorder();
    // One pause flag with its value, whether the title window is open, and whether game time
    // should stand still.
    struct Case {
        int Flag;
        int32_t Value;
        bool TitleOpen;
        bool Stops;
    };
    const Case cases[] = {
        {0, 1, false, true},  {0, 2, false, true},  {0, -1, false, true}, // flag 0: any non-zero value
        {1, 1, false, true},  {2, 1, false, true},  {3, 1, false, true},  {4, 1, false, true},
        {5, 1, false, true},  {6, 1, false, true},  {7, 1, false, true},  {8, 1, false, true},
        {1, 2, false, false}, {8, -1, false, false},                       // flags 1..9: exactly 1
        {9, 1, false, true},  {9, 1, true, false},  {9, 2, false, false}, // flag 9 only with the title closed
        {3, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.Flag << " = " << c.Value << " title " << c.TitleOpen);
        // A fresh state drops the flag of the previous case, so only the flag under test can stop
        // the clock.
        g_TimeSpeed = TimeSpeedState{kDefaultSpeedFactor, kDefaultSpeedSetting, 0, {}};
        g_TimeSpeed.PauseFlags[c.Flag] = c.Value;
        s_OpenWindows.clear();
        if (c.TitleOpen)
            s_OpenWindows.insert(kTitleWindow);
        StartTicking();
        SetClockTime(GameClockFromDayTime(1, 9, 0, 0));
        // Real time adds up over ticks, so it starts at zero for each case; the 500 expected below
        // belongs to one tick.
        g_GameClock.RealTimeMs = 0;
        s_Log.clear();
        EXPECT_EQ(TickAfter(100'000), 500);
        // The frame counts as real time whether or not game time is paused.
        EXPECT_EQ(g_GameClock.RealTimeMs, 500);
        EXPECT_EQ(g_GameClock.FrameDelta, c.Stops ? 0 : 900'000);
        // The title screen holds the periodic steps, not the clock.
        EXPECT_EQ(Count("snapshot"), c.Stops || c.TitleOpen ? 0 : 15);
        // With the title open and flag 9 set, the minute still reaches 15 although no periodic
        // step ran, so the date follows the clock without them.
        EXPECT_EQ(GameDate.Minute, c.Stops ? 0 : 15);
        // SetClockTime does not set the date, and the next case may not move it, so the minute
        // goes back to 0 by hand.
        GameDate.Minute = 0;
    }
}

TEST_F(GameClockTickTest, SpeedSettingZeroStopsTime)
{
    StartTicking();
    // The setting and the factor are separate fields, so both are set to agree.
    g_TimeSpeed.SpeedSetting = 0;
    g_TimeSpeed.SpeedFactor = 0;
    // The return value is the real frame time and stays 40; only the game time is multiplied by
    // zero.
    EXPECT_EQ(TickAfter(40), 40);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    EXPECT_EQ(g_GameClock.Time, 0);
}

TEST_F(GameClockTickTest, FreezeMeasuresNothing)
{
    StartTicking();
    g_ClockFreeze = 1;
    SetClockTime(5000);
    // A frozen tick returns 0, not the usual lower limit of 2.
    EXPECT_EQ(TickAfter(40), 0);
    EXPECT_EQ(g_GameClock.RawFrameMs, 0u);
    EXPECT_EQ(g_GameClock.RealTimeMs, 0);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
    EXPECT_EQ(g_GameClock.Time, 5000);
    // The reading still moves on: the frame after the freeze is short.
    g_ClockFreeze = 0;
    // Had the freeze left the old reading in place, this tick would measure 80 ms instead of 40.
    EXPECT_EQ(TickAfter(40), 40);
    // A one-shot step still advances a frozen clock.
    g_ClockFreeze = 1;
    const int64_t before = g_GameClock.Time;
    g_GameClock.OneShotStep = 250;
    EXPECT_EQ(TickAfter(40), 0);
    // The step is in game milliseconds: 250 is added as it stands, without the factor of 1,800.
    EXPECT_EQ(g_GameClock.Time - before, 250);
}

TEST_F(GameClockTickTest, OneShotStepOverridesPausesAndIsUsedOnce)
{
    InstallRecorder();
    StartTicking();
    // Starting on the half minute, 90 seconds end at exactly 9:02:00. The two minute steps show
    // that a minute reached on the last millisecond counts.
    SetClockTime(GameClockFromDayTime(1, 9, 0, 30));
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagTrainsFirst] = 1;
    g_GameClock.OneShotStep = 90'000;
    EXPECT_EQ(TickAfter(16), 16);
    EXPECT_EQ(g_GameClock.FrameDelta, 90'000);
    EXPECT_EQ(g_GameClock.OneShotStep, 0);
    EXPECT_EQ(Count("snapshot"), 2); // 9:01 and 9:02
    // The step was used up, so the pause flags hold again: real time counts 16 ms and game time
    // does not move.
    EXPECT_EQ(TickAfter(16), 16);
    EXPECT_EQ(g_GameClock.FrameDelta, 0);
}

TEST_F(GameClockTickTest, CounterWrapGivesTheTrueDifference)
{
    const struct {
        uint32_t Last;
        uint32_t Now;
        uint32_t Raw;
    } cases[] = {
        {0xFFFFFFF0u, 0x00000010u, 0x20}, // the counter wraps
        {0x7FFFFFF0u, 0x80000010u, 0x20}, // the sign bit changes
        {0xFFFFFFFFu, 0x00000004u, 5},
    };
    for (const auto& c : cases) {
        // Both readings are set directly, since TickAfter could not place the last one just before
        // the wrap.
        g_GameClock.LastReading = c.Last;
        s_Now = c.Now;
        const int64_t before = g_GameClock.Time;
        EXPECT_EQ(TickGameClock(), static_cast<int32_t>(std::max(c.Raw, 2u))) << std::hex << c.Last;
        EXPECT_EQ(g_GameClock.RawFrameMs, c.Raw);
        EXPECT_EQ(g_GameClock.Time - before, int64_t{std::max(c.Raw, 2u)} * 1800);
    }
}

TEST_F(GameClockTickTest, HourStepStopsTheClockOnItsMinute)
{
    InstallRecorder();
    StartTicking();
    // The minute steps advance GameDate, so it has to start at the same 9:55 as the clock for the
    // 10:00 step to come after five minutes.
    GameDate.Hour = 9;
    GameDate.Minute = 55;
    SetClockTime(GameClockFromDayTime(1, 9, 55, 0));
    s_MoneyTierResult = 1; // the 10:00 money tier asks to stop
    // 500 ms at 1,800 would carry the clock to 10:10.
    EXPECT_EQ(TickAfter(500), 500);
    // A stop request from the hour's step ends the tick on that minute. The time, frame delta and
    // play time all shrink from 15 minutes to the 5 that were stepped.
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 10, 0, 0));
    EXPECT_EQ(g_GameClock.FrameDelta, 5 * 60'000);
    EXPECT_EQ(g_GameClock.PlayTime, 5 * 60'000);
    EXPECT_EQ(GameDate.Hour, 10);
    EXPECT_EQ(GameDate.Minute, 0);
    EXPECT_EQ(Count("money tier"), 1);
    // The next frame steps the remaining minutes.
    s_MoneyTierResult = 0;
    // 100 * 1,800 ms is three minutes, counted from 10:00. The ten minutes cut from the stopped
    // tick are not added later.
    EXPECT_EQ(TickAfter(100), 100);
    EXPECT_EQ(g_GameClock.Time, GameClockFromDayTime(1, 10, 3, 0));
    EXPECT_EQ(GameDate.Minute, 3);
}

TEST_F(GameClockTickTest, TwentyFrameMeanOfTheRawTimes)
{
    StartTicking();
    // Ten frames of 10 ms and nine of 30 stop one short of a full set, so no mean has been
    // published yet.
    for (int i = 0; i < 19; ++i)
        TickAfter(i < 10 ? 10 : 30);
    EXPECT_EQ(g_GameClock.MeanFrameMs, 0.0f);
    EXPECT_EQ(g_GameClock.MeanCount, 19);
    TickAfter(30); // 10 x 10 + 10 x 30 = 400
    EXPECT_FLOAT_EQ(g_GameClock.MeanFrameMs, 20.0f);
    // The count and sum start again after each twentieth frame, so each mean covers its own 20
    // frames and is not a running one.
    EXPECT_EQ(g_GameClock.MeanCount, 0);
    EXPECT_EQ(g_GameClock.MeanSum, 0u);
    // The raw times go in unclamped.
    for (int i = 0; i < 20; ++i)
        TickAfter(i == 0 ? 2000 : 0);
    // 2,000 / 20 = 100. With the stall cut to 500 ms the mean would be near 25.
    EXPECT_FLOAT_EQ(g_GameClock.MeanFrameMs, 100.0f);
}

// The minute step's order at the turn of the year and on 1 June.
TEST_F(GameClockTest, NewYearStepsRunYearDayHourMinute)
{
    InstallRecorder();
    // A value in the current year's entry shows the yearly shift: it must turn up in entry 1 and
    // leave 0 behind.
    g_YearlyValue[0] = 777;
    // The day step sees the history already moved and yesterday's day-off flag.
    g_SimTickSlots.UpdateDailyAccounts = [] {
        Log("accounts history " + std::to_string(g_YearlyValue[1]) + " day off " + std::to_string(GameDate.DayOff));
    };
    // With the year-end stop option off, the minute step is expected to return 0 instead of asking
    // the tick to stop.
    g_OptionTable[kOptionYearEndStop].flag = 0;
    // The 30 seconds check that a new minute also sets the second to 0.
    GameDate = GameDateRecord{2008, 12, 31, 23, 59, 30, 3, 0}; // a Wednesday
    g_CalendarView = CalendarView{2008, 12, 5};
    EXPECT_EQ(AdvanceGameMinute(), 0);
    EXPECT_EQ(GameDate.Year, 2009);
    EXPECT_EQ(GameDate.Month, 1);
    EXPECT_EQ(GameDate.Day, 1);
    EXPECT_EQ(GameDate.Hour, 0);
    EXPECT_EQ(GameDate.Minute, 0);
    EXPECT_EQ(GameDate.Second, 0);
    EXPECT_EQ(GameDate.Weekday, 4);
    EXPECT_EQ(GameDate.DayOff, 1); // New Year's Day
    // A reference, not a copy, so the checks after the second minute see the flags as they are
    // then.
    const GameClockState& c = g_GameClock;
    // All five flags are up at once, because this one minute also starts an hour, a day, a month
    // and a year.
    EXPECT_EQ(c.NewMinute + c.NewHour + c.NewDay + c.NewMonth + c.NewYear, 5);
    EXPECT_EQ(g_YearlyValue[0], 0);
    EXPECT_EQ(g_YearlyValue[1], 777);
    // The view showed the month of the day change: it follows to January.
    EXPECT_EQ(g_CalendarView.Year, 2009);
    EXPECT_EQ(g_CalendarView.Month, 1);
    EXPECT_EQ(g_CalendarView.Day, 5);
    EXPECT_EQ(g_CalendarViewFollow, 0);

    // Entries that begin with "dice" are left out, since rfind at position 0 matches only a
    // prefix. The rest must match in exact order, so moving a step fails here.
    std::vector<std::string> order;
    for (const std::string& e : s_Log)
        if (e.rfind("dice", 0) != 0)
            order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"accounts history 777 day off 0", "stocks", "loans due", "loan dates",
                                               "interest", "stations midnight", "ports", "snapshot",
                                               "trains midnight", "property", "nearby", "animations"}));
    // This first of a month pays no dividend; the next test shows the one on 1 June.
    EXPECT_EQ(Count("dividends"), 0);

    // The next minute clears the hour, day, month and year flags.
    EXPECT_EQ(AdvanceGameMinute(), 0);
    EXPECT_EQ(c.NewMinute, 1);
    EXPECT_EQ(c.NewHour + c.NewDay + c.NewMonth + c.NewYear, 0);
}

TEST_F(GameClockTest, FirstOfJunePaysTheDividendBeforeTheDay)
{
    InstallRecorder();
    // A Saturday that is already a day off. The weekday then wraps from 6 to 0, and the day-off
    // flag must be up for Sunday.
    GameDate = GameDateRecord{2008, 5, 31, 23, 59, 0, 6, 1};
    g_CalendarView = CalendarView{2008, 3, 1}; // another month: the view stays
    AdvanceGameMinute();
    EXPECT_EQ(GameDate.Month, 6);
    EXPECT_EQ(GameDate.Day, 1);
    EXPECT_EQ(GameDate.Weekday, 0);
    EXPECT_EQ(GameDate.DayOff, 1); // a Sunday
    // Stops the test before the two entries are indexed if the log is too short.
    ASSERT_GE(s_Log.size(), 2u);
    EXPECT_EQ(s_Log[0], "dividends");
    EXPECT_EQ(s_Log[1], "accounts");
    EXPECT_EQ(g_CalendarView.Month, 3);

    // No dividend on the first of another month, with a measuring window
    // open, or while a game command runs.
    const struct {
        int Month;
        int Window;
        int32_t Pause2;
    } held[] = {{7, 0, 0}, {6, kRunWindow, 0}, {6, kTitleWindow, 0}, {6, kAttractWindow, 0}, {6, 0, 1}};
    // The first row is 1 July with nothing open. The others are 1 June with one thing holding the
    // dividend back, so each hold is shown to be enough alone.
    for (const auto& h : held) {
        s_Log.clear();
        s_OpenWindows.clear();
        // A window of 0 stands for none open.
        if (h.Window)
            s_OpenWindows.insert(h.Window);
        // Assigned in each row, zeros included, so the pause of one row does not reach the next.
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = h.Pause2;
        // The last minute of the month before: 30 June for the July row, 31 May for the others.
        GameDate = GameDateRecord{2008, h.Month - 1, h.Month == 7 ? 30 : 31, 23, 59, 0, 1, 0};
        AdvanceGameMinute();
        // Proves that the month did turn, so the zero count below is not the result of a day step
        // that never ran.
        EXPECT_EQ(GameDate.Month, h.Month);
        EXPECT_EQ(Count("dividends"), 0) << h.Month << " " << h.Window << " " << h.Pause2;
    }
}

TEST_F(GameClockTest, DayOffFollowsTheLanguagesHolidays)
{
    // Each row gives the day before, because the flag is worked out as the day changes. Language 0
    // takes 3 November as a holiday and 25 December as an ordinary day; language 1 has them the
    // other way round.
    const struct {
        int32_t Language;
        int32_t Month, Day, Weekday; // the day before
        int32_t DayOff;
    } cases[] = {
        {0, 11, 2, 0, 1}, // 3 November 2008, a Monday: a national holiday
        {1, 11, 2, 0, 0}, // not on the fixed list
        {1, 12, 24, 3, 1}, // 25 December: on the fixed list
        {0, 12, 24, 3, 0}, // an ordinary Thursday in Japan
        {0, 6, 13, 5, 1},  // Saturday
        {0, 6, 9, 1, 0},   // Tuesday
    };
    for (const auto& c : cases) {
        // Set before the minute runs, since the holiday rule is chosen while the day changes.
        g_LanguageIndex = c.Language;
        GameDate = GameDateRecord{2008, c.Month, c.Day, 23, 59, 0, c.Weekday, 0};
        AdvanceGameMinute();
        EXPECT_EQ(GameDate.DayOff, c.DayOff) << c.Language << " " << c.Month << "/" << GameDate.Day;
    }
}

TEST_F(GameClockTest, HourRollsDaysMonthsAndLeapYears)
{
    // The dates before and after one hour step from 23:00, covering the ends of short, long and
    // leap months and the end of a year.
    const struct {
        int32_t Year, Month, Day;
        int32_t NextYear, NextMonth, NextDay;
    } cases[] = {
        {2008, 2, 28, 2008, 2, 29}, {2008, 2, 29, 2008, 3, 1}, {2009, 2, 28, 2009, 3, 1},
        {2100, 2, 28, 2100, 2, 29}, // every year divisible by 4 has 29 February
        {2008, 4, 30, 2008, 5, 1},  {2008, 1, 30, 2008, 1, 31}, {2008, 12, 31, 2009, 1, 1},
    };
    for (const auto& c : cases) {
        // Minute 60 is the state in which the hour step is due; it must set the minute to 0
        // itself. Weekday 6 serves each row to check the wrap to 0 and is not the date's real
        // weekday.
        GameDate = GameDateRecord{c.Year, c.Month, c.Day, 23, 60, 0, 6, 0};
        AdvanceGameHour();
        EXPECT_EQ(GameDate.Year, c.NextYear);
        EXPECT_EQ(GameDate.Month, c.NextMonth);
        EXPECT_EQ(GameDate.Day, c.NextDay) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(GameDate.Hour, 0);
        EXPECT_EQ(GameDate.Minute, 0);
        EXPECT_EQ(GameDate.Weekday, 0);
        EXPECT_EQ(g_GameClock.NewMonth, c.NextMonth != c.Month ? 1 : 0);
        EXPECT_EQ(g_GameClock.NewYear, c.NextYear != c.Year ? 1 : 0);
        // The hour step raises these flags but does not lower them, so they are cleared by hand
        // before the next row.
        g_GameClock.NewMonth = g_GameClock.NewYear = 0;
    }
    // Within the day only the hour moves.
    GameDate = GameDateRecord{2008, 4, 1, 9, 60, 0, 2, 0};
    // The rows above left this flag up; it must be down to show that an hour within the day does
    // not raise it.
    g_GameClock.NewDay = 0;
    AdvanceGameHour();
    EXPECT_EQ(GameDate.Hour, 10);
    EXPECT_EQ(GameDate.Day, 1);
    EXPECT_EQ(g_GameClock.NewHour, 1);
    EXPECT_EQ(g_GameClock.NewDay, 0);
}

TEST_F(GameClockTest, SetGameClockFromTheDate)
{
    // The clock counts from the start of the month, not of the year: midnight on the 1st is 0, and
    // 7:00 on the 1st is 7 * 3'600'000 = 25'200'000. Weekday and day-off are given as 0, so other
    // results must have been worked out from the date.
    const struct {
        GameDateRecord Date;
        int64_t Time;
        int32_t Weekday, DayOff;
    } cases[] = {
        {{2008, 1, 1, 7, 0, 0, 0, 0}, 25'200'000, 2, 1},          // New Year's Day, a Tuesday
        {{2000, 1, 1, 0, 0, 0, 0, 0}, 0, 6, 1},                   // a Saturday
        {{2008, 4, 15, 13, 45, 30, 0, 0}, GameClockFromDayTime(15, 13, 45, 30), 2, 0},
        {{2008, 4, 29, 0, 0, 0, 0, 0}, GameClockFromDayTime(29, 0, 0, 0), 2, 1}, // a national holiday
        {{2008, 4, 27, 0, 0, 0, 0, 0}, GameClockFromDayTime(27, 0, 0, 0), 0, 1}, // a Sunday
    };
    for (const auto& c : cases) {
        GameDate = c.Date;
        // A left-over frame delta, which must be cleared so that setting the clock does not look
        // like time passing.
        g_GameClock.FrameDelta = 99;
        SetGameClock();
        EXPECT_EQ(g_GameClock.Time, c.Time);
        EXPECT_EQ(g_GameClock.Snapshot, c.Time);
        EXPECT_EQ(g_GameClock.FrameDelta, 0);
        EXPECT_EQ(GameDate.Weekday, c.Weekday) << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day;
        EXPECT_EQ(GameDate.DayOff, c.DayOff) << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day;
    }
}

TEST_F(GameClockTest, ResetTimeSpeedClearsOnlyTheStop)
{
    // The fastest values used here, 32,400 game milliseconds for each real one, or nine game hours
    // a second. The reset must bring back 10 and 1,800, half an hour a second.
    g_TimeSpeed.SpeedSetting = 90;
    g_TimeSpeed.SpeedFactor = 32'400;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 1;
    ResetTimeSpeed();
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    // A pause held by the diagram flag outlasts the reset, so resetting the speed does not by
    // itself mean that time runs again.
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagDiagram], 1);
}
