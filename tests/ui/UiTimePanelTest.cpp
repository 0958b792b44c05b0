/*
 * Tests the station time panel from its measurements to the pixels it fills. The layout test
 * compares column positions per language and font size. The search tests build one timetable
 * entry, move arrival and clock around chosen calendar days, and compare the next departure or the
 * replacement text. The drawing tests put a small station table behind the global pointers, draw
 * the panel on a recording device and read the filled rectangles back in drawing order. Both
 * fixtures change globals that the panel code reads, so they save them in SetUp and put them back
 * in TearDown.
 */
#include "ui/UiTimePanel.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "core/Calendar.h"
#include "trains/StationTimetable.h"
#include "ui/UiClip.h"
#include "world/StationTable.h"

#include "UiSpritesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kTestHourMs = 3'600'000;
constexpr int64_t kTestDayMs = 86'400'000;

// A Start of -1 marks a day that was not found. Tests must check for it before they add hours to
// Start.
struct PanelTestDay {
    int64_t Start = -1;  // game time of 00:00
    int32_t Year = 0, Month = 0, Day = 0, Weekday = 0;
    bool Off = false;
};

PanelTestDay PanelTestDayAt(int64_t index)
{
    PanelTestDay d;
    d.Start = index * kTestDayMs;
    // The day is sampled at noon, well away from both midnights. The same call fills in the year,
    // month, day and weekday.
    d.Off = IsDayOffAt(d.Start + 12 * kTestHourMs, d.Year, d.Month, d.Day, d.Weekday) != 0;
    return d;
}

// The first day from `from` on that satisfies `want`.
PanelTestDay FindPanelTestDay(int64_t from, const std::function<bool(const PanelTestDay&)>& want)
{
    // 800 days span more than two years, so every weekday and every date except 29 February comes
    // up. If nothing matches, the default day with Start -1 is returned.
    for (int64_t i = from; i < from + 800; ++i) {
        const PanelTestDay d = PanelTestDayAt(i);
        if (want(d))
            return d;
    }
    return {};
}

} // namespace

TEST(UiTimePanelLayoutTest, WidthsByLanguageAndLargeFont)
{
    struct Case {
        int Language;
        bool Large;
        int Number, TrainX, ArrivalX, NextX, PartA, Column, Width;
    };
    // Width is put together from parts that are already truncated: 2 x 49 + 28 + 25 + 3 = 154 for
    // language 0 in the large font, whereas 133 x 1.18 would give 156. Single precision matters as
    // well: 50 x 1.18 falls just short of 59 and becomes 58. NextX is scaled on its own, so it is
    // 108 and not 58 + 49 = 107. Language 7 expects the same values as language 0.
    const Case cases[] = {
        {0, false, 22, 29, 50, 92, 24, 42, 133},  // 2 x 42 + 24 + 22 + 3
        {1, false, 22, 29, 50, 140, 24, 90, 229},
        {2, false, 22, 29, 50, 170, 24, 120, 289},
        {3, false, 22, 29, 50, 130, 24, 80, 209},
        {5, false, 22, 29, 50, 130, 24, 80, 209},
        {4, false, 22, 29, 50, 180, 24, 130, 309},
        {7, false, 22, 29, 50, 92, 24, 42, 133},
        // Large font: single-precision factors, products truncated.
        {0, true, 25, 34, 58, 108, 28, 49, 154},  // 92 x 1.18 = 108.56, 42 x 1.18 = 49.56
        {4, true, 25, 33, 57, 205, 27, 148, 351}, // 180 x 1.143 = 205.74, 130 x 1.143 = 148.59
        {1, true, 25, 33, 57, 160, 27, 102, 259}, // 140 x 1.143 = 160.02, 90 x 1.143 = 102.87
    };
    for (const Case& c : cases) {
        const TimePanelLayout l = GetTimePanelLayout(c.Language, c.Large);
        EXPECT_EQ(l.NumberWidth, c.Number) << c.Language << c.Large;
        EXPECT_EQ(l.TrainX, c.TrainX) << c.Language << c.Large;
        EXPECT_EQ(l.ArrivalX, c.ArrivalX) << c.Language << c.Large;
        EXPECT_EQ(l.NextX, c.NextX) << c.Language << c.Large;
        EXPECT_EQ(l.PartA, c.PartA) << c.Language << c.Large;
        EXPECT_EQ(l.ColumnWidth, c.Column) << c.Language << c.Large;
        EXPECT_EQ(l.Width, c.Width) << c.Language << c.Large;
    }
}

// Holds one freshly initialised timetable record and pins the clock origin, the language and the
// shared-entries switch, so that results do not depend on what earlier tests left behind.
class UiTimePanelSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Origin = g_ClockOrigin;
        m_Language = g_LanguageIndex;
        m_Shared = g_StopEntriesShared;
        // The tests look for real weekdays and month ends, so the origin has to be fixed for a day
        // index to mean the same date on every run.
        g_ClockOrigin = ClockOrigin{2000, 1, 1, 0, 0};
        g_LanguageIndex = 0;
        g_StopEntriesShared = 0;
        Record = std::make_unique<StationTimetableRecord>();
        InitStationTimetable(*Record);
        // A timetable entry for train 4 at platform 2: minutes only.
        Record->Flags[kTrain][kPlatform - 1] = 0;
        // 1'440 is the number of minutes in a day, so the entry starts with no departure at all.
        ClearStopMinutes(0, 0, 1'440, kPlatform, *Record, kTrain);
    }
    void TearDown() override
    {
        g_ClockOrigin = m_Origin;
        g_LanguageIndex = m_Language;
        g_StopEntriesShared = m_Shared;
    }

    static constexpr int kTrain = 4;
    // Platforms count from 1, while the record's arrays count from 0, hence the kPlatform - 1 in
    // each direct access.
    static constexpr int kPlatform = 2;
    std::unique_ptr<StationTimetableRecord> Record;

private:
    ClockOrigin m_Origin{};
    int32_t m_Language = 0;
    int32_t m_Shared = 0;
};

TEST_F(UiTimePanelSearchTest, NextDepartureAcrossMidnightWeekdaysMonthsAndDayTypes)
{
    // The inner lambda copies w because it is called after the outer one has returned.
    const auto weekday = [](int w) { return [w](const PanelTestDay& d) { return d.Weekday == w; }; };
    const PanelTestDay saturday = FindPanelTestDay(14, weekday(6));
    const PanelTestDay sunday = FindPanelTestDay(14, weekday(0));
    // A plain Friday is not enough, since holidays could upset the day-type cases. This one is a
    // working day, the Saturday after it is off, and the Tuesday four days on is a working day,
    // which the case with the later clock needs.
    const PanelTestDay friday = FindPanelTestDay(14, [](const PanelTestDay& d) {
        return d.Weekday == 5 && !d.Off && PanelTestDayAt(d.Start / kTestDayMs + 1).Off &&
               !PanelTestDayAt(d.Start / kTestDayMs + 4).Off;
    });
    const PanelTestDay jan31 = FindPanelTestDay(0, [](const PanelTestDay& d) { return d.Month == 1 && d.Day == 31; });
    const PanelTestDay dec31 = FindPanelTestDay(0, [](const PanelTestDay& d) { return d.Month == 12 && d.Day == 31; });
    // A missing day would have Start -1 and shift each case built on it by a millisecond and to
    // the wrong date, so the test stops here.
    ASSERT_GE(saturday.Start, 0);
    ASSERT_GE(sunday.Start, 0);
    ASSERT_GE(friday.Start, 0);
    ASSERT_GE(jan31.Start, 0);
    ASSERT_GE(dec31.Start, 0);
    // One minute before midnight, so that a 00:05 departure belongs to the next calendar day and
    // has to be judged by that day's weekday, month and day type.
    const int64_t at2359 = 23 * kTestHourMs + 59 * 60'000;

    // SetHour -1 leaves the day without departures. Hour and Minute mean nothing when Found is
    // false.
    struct Case {
        const char* Name;
        uint8_t Weekdays;
        uint16_t Months;
        uint16_t DayType;  // kStopDaysOffOnly, kStopWorkdaysOnly or 0
        int SetHour, SetMinute;
        int64_t Arrival, Clock;
        bool Found;
        int Hour, Minute;
    };
    // Month m is bit m - 1, so January is 0x0001 and March 0x0004. From 31 January at 23:59 the
    // next 00:05 falls on 1 February: mask 0x0002 finds it, while 0x0004 does not.
    const Case cases[] = {
        {"23:59 finds 00:05 of the next day", 0x7F, 0x0FFF, 0, 0, 5, saturday.Start + at2359, 0, true, 0, 5},
        {"the arrival minute itself counts", 0x7F, 0x0FFF, 0, 8, 0, saturday.Start + 8 * kTestHourMs, 0, true, 8, 0},
        {"an empty day gives nothing", 0x7F, 0x0FFF, 0, -1, -1, saturday.Start, 0, false, 0, 0},
        // Weekday d is bit d (Sunday 0x01): without Sunday there are no Sunday
        // departures, and the second window (the day after arrival) is Sunday
        // again.
        {"no Sunday", 0x7E, 0x0FFF, 0, 0, 5, saturday.Start + at2359, saturday.Start + at2359, false, 0, 0},
        {"no Sunday, clock on Monday", 0x7E, 0x0FFF, 0, 0, 5, saturday.Start + at2359,
         saturday.Start + 2 * kTestDayMs + kTestHourMs, true, 0, 5},
        // Monday is 0x02: the next day's weekday is used after midnight.
        {"Monday only", 0x02, 0x0FFF, 0, 0, 5, sunday.Start + 10 * kTestHourMs, 0, true, 0, 5},
        {"Sunday only from Saturday", 0x01, 0x0FFF, 0, 0, 5, saturday.Start + at2359, 0, true, 0, 5},
        {"days off only: Saturday follows Friday", 0x7F, 0x0FFF, kStopDaysOffOnly, 0, 5, friday.Start + at2359, 0,
         true, 0, 5},
        {"working days only: not over the weekend", 0x7F, 0x0FFF, kStopWorkdaysOnly, 0, 5, friday.Start + at2359,
         friday.Start + at2359, false, 0, 0},
        {"working days only: the clock's later working day", 0x7F, 0x0FFF, kStopWorkdaysOnly, 0, 5,
         friday.Start + at2359, friday.Start + 4 * kTestDayMs + kTestHourMs, true, 0, 5},
        {"February only from 31 January", 0x7F, 0x0002, 0, 0, 5, jan31.Start + at2359, 0, true, 0, 5},
        {"January only from 31 December", 0x7F, 0x0001, 0, 0, 5, dec31.Start + at2359, 0, true, 0, 5},
        {"March only from 31 January", 0x7F, 0x0004, 0, 0, 5, jan31.Start + at2359, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one record. Without this clearing, a minute set by an earlier case would
        // remain and the empty day would find a departure.
        ClearStopMinutes(0, 0, 1'440, kPlatform, *Record, kTrain);
        if (c.SetHour >= 0)
            SetStopMinute(c.SetHour, c.SetMinute, kPlatform, *Record, kTrain);
        Record->Weekdays[kTrain][kPlatform - 1] = c.Weekdays;
        Record->Months[kTrain][kPlatform - 1] = c.Months;
        Record->Flags[kTrain][kPlatform - 1] = c.DayType;
        int hour = -1;
        int minute = -1;
        const bool found = FindNextDeparture(*Record, kTrain, kPlatform, c.Arrival, c.Clock, &hour, &minute);
        EXPECT_EQ(found, c.Found) << c.Name;
        // The time is compared only if a departure was both expected and found; a disagreement has
        // already been reported above.
        if (found && c.Found) {
            EXPECT_EQ(hour, c.Hour) << c.Name;
            EXPECT_EQ(minute, c.Minute) << c.Name;
        }
    }
}

// The panel shows the departure the stop decision takes: for every weekday
// and every single-day mask, a minute is found exactly when the stop rule
// would release the train on the arrival day or on the day the second
// window searches.
TEST_F(UiTimePanelSearchTest, WeekdayMaskReadsAsTheStopDecisionDoes)
{
    // 00:05 is minute 5 of the day, the value handed to the stop rule below.
    SetStopMinute(0, 5, kPlatform, *Record, kTrain);
    for (int w = 0; w < 7; ++w) {
        const PanelTestDay day = FindPanelTestDay(14, [w](const PanelTestDay& d) { return d.Weekday == w; });
        ASSERT_GE(day.Start, 0);
        // The clock is set two days after arrival, which leaves a day in between that neither
        // window may search. For a Saturday (6) the later day is Monday (1), so only bits 6 and 1
        // may find a departure and the Sunday bit must not.
        const PanelTestDay later = PanelTestDayAt(day.Start / kTestDayMs + 2);
        for (int bit = 0; bit < 7; ++bit) {
            const uint8_t mask = static_cast<uint8_t>(1u << bit);
            Record->Weekdays[kTrain][kPlatform - 1] = mask;
            const bool due = IsTimetableMinuteDue(kPlatform, *Record, kTrain, 5, day.Month, day.Weekday, day.Off) ||
                             IsTimetableMinuteDue(kPlatform, *Record, kTrain, 5, later.Month, later.Weekday,
                                                  later.Off);
            // The stop rule is first checked against the plain weekday arithmetic, so that the
            // comparison below has a proven reference.
            EXPECT_EQ(due, bit == w || bit == later.Weekday) << w << " " << bit;
            int hour = -1;
            int minute = -1;
            EXPECT_EQ(FindNextDeparture(*Record, kTrain, kPlatform, day.Start, later.Start, &hour, &minute), due)
                << "weekday " << w << " mask " << int{mask};
        }
    }
}

TEST_F(UiTimePanelSearchTest, NextActionByStopFlagsInOrder)
{
    const int64_t at2330 = 23 * kTestHourMs + 30 * 60'000;
    struct Case {
        uint16_t Flags;
        bool MinuteSet;
        bool IsTime;
        int Hour, Minute, Text;
    };
    // Most rows set two neighbouring flags, and the expected result shows which one wins. The
    // order is one hour, pass, wait for arrival, overtake, opposing, then stay. The stay row also
    // has a minute set, to show that the flag beats the timetable. One hour after 23:30 wraps
    // round midnight to 00:30.
    const Case cases[] = {
        {kStopOneHour, false, true, 0, 30, 0},                  // 23:30 + 1 h
        {kStopOneHour | kStopPass, false, true, 0, 30, 0},      // the one-hour stop comes first
        {kStopPass | kStopWaitArrival, false, false, 0, 0, 1},
        {kStopWaitArrival | kStopWaitOvertake, false, false, 0, 0, 4},
        {kStopWaitOvertake | kStopWaitOpposing, false, false, 0, 0, 3},
        {kStopWaitOpposing | kStopStay, false, false, 0, 0, 2},
        {kStopStay, true, false, 0, 0, 6},
        {kStopUnload | kStopLoad, true, true, 23, 45, 0},       // the timetable's minute
        {0, false, false, 0, 0, 8},                             // no departure: suspended
    };
    for (const Case& c : cases) {
        ClearStopMinutes(0, 0, 1'440, kPlatform, *Record, kTrain);
        if (c.MinuteSet)
            SetStopMinute(23, 45, kPlatform, *Record, kTrain);
        Record->Flags[kTrain][kPlatform - 1] = c.Flags;
        // The clock is 0, well before the arrival on day 3, so the expected times follow from the
        // arrival.
        const TimePanelNextAction a = GetTimePanelNextAction(*Record, kTrain, kPlatform, 3 * kTestDayMs + at2330, 0);
        EXPECT_EQ(a.IsTime, c.IsTime) << c.Flags;
        // An action is either a time or a text, so only the fields that belong to its kind are
        // compared.
        if (c.IsTime) {
            EXPECT_EQ(a.Hour, c.Hour) << c.Flags;
            EXPECT_EQ(a.Minute, c.Minute) << c.Flags;
        } else {
            EXPECT_EQ(a.TextIndex, c.Text) << c.Flags;
        }
    }
}

// The panel on the recording device: its outline and header.
class UiTimePanelDrawTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        m_Table = g_pStationTable;
        m_Timetables = g_pStationTimetables;
        m_Language = g_LanguageIndex;
        m_Large = g_OptionTable[kOptionLargeFont].flag;
        m_View = g_StationViewIndex;
        g_LanguageIndex = 0;
        g_OptionTable[kOptionLargeFont].flag = 0;
        Table = std::make_unique<CStationTable>();
        // The vector gets its full size before its address is stored below. Resizing it later
        // could move the records and leave the global pointer dangling.
        Timetables.resize(kTimetableStationCount);
        for (StationTimetableRecord& r : Timetables)
            InitStationTimetable(r);
        g_pStationTable = Table.get();
        g_pStationTimetables = Timetables.data();
        // Station 3 gets two tracks, which become the panel's two rows, and train 6 is linked to
        // it with a stamp of 23:30.
        StationRecord& s = Table->Records[3];
        s.Flags = 1;
        s.TrackCount = 2;
        Table->TrainLinkStation[6] = 3;
        Table->TrainLinkWord[6] = 2;
        Table->TrainLinkStamps[0][6] = 23 * kTestHourMs + 30 * 60'000;
        // Calls recorded during set-up are dropped, so that the tests see only what the panel
        // draws.
        g_pD3DDevice->ClearCallLog();
    }
    // The globals are put back while Table and Timetables still exist; the fixture frees those
    // only afterwards, so no global is left pointing at freed memory.
    void TearDown() override
    {
        g_pStationTable = m_Table;
        g_pStationTimetables = m_Timetables;
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLargeFont].flag = m_Large;
        g_StationViewIndex = m_View;
        UiSpritesFixture::TearDown();
    }
    // The fills drawn, as (width, height, ARGB).
    std::vector<std::array<uint32_t, 3>> Fills() const
    {
        std::vector<std::array<uint32_t, 3>> out;
        for (const GfxDrawRecord& d : Draws()) {
            // Only triangle strips count as fills. Other primitives are skipped, so indices into
            // the result are not indices into the draw list.
            if (d.Call.A != kPrimTriangleStrip)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            // Adding 0.5 rounds to the nearest byte. A colour part stored as 127/255 may come back
            // slightly low, and plain truncation could then turn 127 into 126.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            // The constants hold red, green, blue and alpha in that order, while the packed value
            // puts alpha in the top byte.
            out.push_back({static_cast<uint32_t>(b[2] - b[0]), static_cast<uint32_t>(b[3] - b[1]),
                           byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }

    std::unique_ptr<CStationTable> Table;
    std::vector<StationTimetableRecord> Timetables;

private:
    CStationTable* m_Table = nullptr;
    StationTimetableRecord* m_Timetables = nullptr;
    int32_t m_Language = 0;
    int8_t m_Large = 0;
    int32_t m_View = -1;
};

TEST_F(UiTimePanelDrawTest, BackgroundHeaderAndNumberCells)
{
    DrawTimePanel(40, 50, 3, 255);
    const auto fills = Fills();
    // The checks below index the first four fills, so a shorter list must end the test here.
    ASSERT_GE(fills.size(), 4u);
    // Background (x..x+W-1 inclusive: 133 wide) over the header and 2 rows.
    EXPECT_EQ(fills[0], (std::array<uint32_t, 3>{133, 15 + 28 + 1, 0x7F000000u}));
    // The header is two pixels narrower than the 133 of the background. The number cells after it
    // are 21 wide, one less than the layout's NumberWidth of 22, and 14 high, so two rows make up
    // the 28 in the background's height.
    EXPECT_EQ(fills[1], (std::array<uint32_t, 3>{131, 14, 0xFF444444u}));
    EXPECT_EQ(fills[2], (std::array<uint32_t, 3>{21, 14, 0xFF808080u}));
    EXPECT_EQ(fills[3], (std::array<uint32_t, 3>{21, 14, 0xFF808080u}));
    // Every clip rectangle pushed while drawing must have been popped again, or later drawing
    // would be cut off.
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiTimePanelDrawTest, StationOfTheOpenSettingWindowHasAYellowHeader)
{
    struct Case {
        int OpenWindow;
        int View;
        uint32_t Header;
    };
    // Yellow needs both conditions: one of the two windows is open and the viewed station is the
    // panel's station 3. The last two rows each break one of them.
    const Case cases[] = {{kStationSettingsWindow, 3, 0xFFEEEE77u},
                          {kTimetableDetailWindow, 3, 0xFFEEEE77u},
                          {kTimetableDetailWindow, 4, 0xFF444444u},
                          {-1, 3, 0xFF444444u}};
    for (const Case& c : cases) {
        // Windows opened by an earlier case are closed first, otherwise the row with no open
        // window would still find one.
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        if (c.OpenWindow >= 0)
            g_GameWindows[c.OpenWindow].open = 1;
        g_StationViewIndex = c.View;
        // The log is emptied for each case so that fills[1], drawn after the background, is the
        // header of this draw and not of the first one.
        g_pD3DDevice->ClearCallLog();
        DrawTimePanel(0, 0, 3, 255);
        const auto fills = Fills();
        ASSERT_GE(fills.size(), 2u);
        EXPECT_EQ(fills[1][2], c.Header) << c.OpenWindow << " " << c.View;
    }
}

TEST_F(UiTimePanelDrawTest, StationOutsideTheTableDrawsNothing)
{
    // The log is not cleared between these calls, so the single check at the end covers the three
    // station numbers and the missing table together.
    for (int station : {-1, 100, 5000})
        DrawTimePanel(0, 0, station, 255);
    // Table still owns the object, and TearDown puts the saved pointer back.
    g_pStationTable = nullptr;
    DrawTimePanel(0, 0, 3, 255);
    EXPECT_TRUE(Draws().empty());
}
