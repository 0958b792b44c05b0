// The station views of the timetable windows: the overview of the shown
// station (each entry's action, options, day type, month and departures)
// and the detail of one entry (its weekday, month and minute checks), read
// from a real timetable record of a station on the structure grid.
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/MinuteMap.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "world/CursorInfo.h"
#include "world/StructureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStation = 4;
constexpr int kOwnerX = 120, kOwnerY = 60, kLevel = 5;

class StationDiagramViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Cell = g_SelectedStationCell;
        m_Platforms = g_SelectedStationPart;
        m_Option = g_OptionTable[kOptionPlatformTimetables];
        m_Shared = g_StopEntriesShared;
        m_Timetables = g_pStationTimetables;
        Block = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
        g_pStationTimetables = Block.get();
        InitStationTimetables();
        SetPlatformOption(0);
        // Three tracks along x, owner (120, 60); the cell picked is one of
        // its continuation cells.
        World.PlaceStation(kStation, kStationGround, 3, 5, 0, kOwnerX, kOwnerY, kLevel);
        g_SelectedStationCell = SelectedStationCell{};
        g_SelectedStationCell.X = 117;
        g_SelectedStationCell.Y = 58;
        g_SelectedStationCell.Level = kLevel;
        g_SelectedStationPart = 3;
        g_StationTimetableView = StationDiagramView{};
        g_StopDetailView = StopDiagramDetail{};
    }
    void TearDown() override
    {
        g_SelectedStationCell = m_Cell;
        g_SelectedStationPart = m_Platforms;
        g_OptionTable[kOptionPlatformTimetables] = m_Option;
        g_StopEntriesShared = m_Shared;
        g_pStationTimetables = m_Timetables;
        g_StationTimetableView = StationDiagramView{};
        g_StopDetailView = StopDiagramDetail{};
    }

    static void SetPlatformOption(int on) { g_OptionTable[kOptionPlatformTimetables].flag = static_cast<int8_t>(on); }
    StationTimetableRecord& Record() { return Block[kStation]; }
    // Entry (t, p): the flag word, weekday byte and month word, and a
    // minute map holding exactly `minutes`.
    void SetEntry(int t, int p, uint16_t flags, uint8_t weekdays = kEveryWeekday, uint16_t months = kEveryMonth)
    {
        Record().Flags[t][p] = flags;
        Record().Weekdays[t][p] = weekdays;
        Record().Months[t][p] = months;
    }
    void SetMinutes(int t, int p, std::initializer_list<int> minutes) { SetMinutes(t, p, std::vector<int>(minutes)); }
    void SetMinutes(int t, int p, const std::vector<int>& minutes)
    {
        uint8_t* map = Record().MinuteMaps[p][t];
        std::fill(map, map + kMinuteMapBytes, uint8_t{0});
        for (int m : minutes)
            SetMinuteMapRun(map, m, 1, true);
    }
    static std::vector<int> Every(int first, int step, int last)
    {
        std::vector<int> v;
        for (int m = first; m <= last; m += step)
            v.push_back(m);
        return v;
    }

    StructureWorld World;
    std::unique_ptr<StationTimetableRecord[]> Block;

private:
    SelectedStationCell m_Cell;
    int32_t m_Platforms = 0;
    GameOptionEntry m_Option;
    int32_t m_Shared;
    StationTimetableRecord* m_Timetables;
};

TEST_F(StationDiagramViewTest, EntriesDecodeWithTheOverviewsFirstMatchAndTheDetailsLastMatch)
{
    struct Case {
        uint16_t flags;
        uint8_t weekdays;
        uint16_t months;
        int viewAction, detailAction, reverse, loadMode, dayType, month;
    };
    const Case cases[] = {
        // New entries: unload, load, one-hour stop.
        {kStopDefaultFlags, 0x7F, 0x0FFF, 0, 0, 0, 3, 0, 0},
        // Several action bits: the overview takes the first in its order,
        // the detail the last.
        {kStopOneHour | kStopPass, 0x7F, 0x0FFF, 0, 1, 0, 0, 0, 0},
        {kStopPass | kStopStay, 0x7F, 0x0FFF, 1, 6, 0, 0, 0, 0},
        {kStopWaitOpposing | kStopWaitArrival, 0x7F, 0x0FFF, 2, 4, 0, 0, 0, 0},
        {kStopWaitOvertake | kStopWaitArrival | kStopStay, 0x7F, 0x0FFF, 3, 6, 0, 0, 0, 0},
        {kStopWaitArrival | kStopStay, 0x7F, 0x0FFF, 4, 6, 0, 0, 0, 0},
        {kStopStay, 0x7F, 0x0FFF, 6, 6, 0, 0, 0, 0},
        // None of them: leave at the set minutes; the lock bit is no action.
        {kStopLocked, 0x7F, 0x0FFF, 5, 5, 0, 0, 0, 0},
        // Turn back, load only, unload only.
        {kStopReverse | kStopLoad, 0x7F, 0x0FFF, 5, 5, 1, 1, 0, 0},
        {kStopUnload, 0x7F, 0x0FFF, 5, 5, 0, 2, 0, 0},
        // Day types: days off wins over working days; a partial mask is a
        // selection of weekdays.
        {kStopDaysOffOnly | kStopWorkdaysOnly, 0x00, 0x0FFF, 5, 5, 0, 0, 2, 0},
        {kStopWorkdaysOnly, 0x01, 0x0FFF, 5, 5, 0, 0, 1, 0},
        {0, 0x3E, 0x0FFF, 5, 5, 0, 0, 3, 0},
        // Months: one month names it, none or several give 13; the unused
        // high bits do not count.
        {0, 0x7F, 0x0004, 5, 5, 0, 0, 0, 3},
        {0, 0x7F, 0xF800, 5, 5, 0, 0, 0, 12},
        {0, 0x7F, 0xF000, 5, 5, 0, 0, 0, 13},
        {0, 0x7F, 0x0003, 5, 5, 0, 0, 0, 13},
        {0, 0x7F, 0xFFFF, 5, 5, 0, 0, 0, 0},
    };
    const int n = static_cast<int>(std::size(cases));
    for (int t = 0; t < n; ++t)
        SetEntry(t, 0, cases[t].flags, cases[t].weekdays, cases[t].months);

    BuildStationDiagramView();
    const StationDiagramView& v = g_StationTimetableView;
    for (int t = 0; t < n; ++t) {
        const Case& c = cases[t];
        SCOPED_TRACE(t);
        // While the entries are shared, all five platforms show entry 0.
        for (int p = 0; p < kTimetablePlatformCount; ++p) {
            const int e = t * kTimetablePlatformCount + p;
            EXPECT_EQ(v.Action[e], c.viewAction);
            EXPECT_EQ(v.Reverse[e], c.reverse);
            EXPECT_EQ(v.LoadMode[e], c.loadMode);
            EXPECT_EQ(v.DayType[e], c.dayType);
            EXPECT_EQ(v.Month[e], c.month);
        }
        BuildStopDiagramDetail(t, 0);
        EXPECT_EQ(g_StopDetailView.Action, c.detailAction);
    }
}

TEST_F(StationDiagramViewTest, ViewFindsTheStationFromAnyOfItsCellsAndKeepsItselfWithoutOne)
{
    BuildStationDiagramView();
    const StationDiagramView& v = g_StationTimetableView;
    EXPECT_EQ(v.Station, &World.Stations->Records[kStation]);
    EXPECT_EQ(v.X, kOwnerX);
    EXPECT_EQ(v.Y, kOwnerY);
    EXPECT_EQ(v.Level, kLevel);
    EXPECT_EQ(v.StationIndex, kStation);
    EXPECT_EQ(v.Record, &Block[kStation]);
    EXPECT_EQ(std::u16string(v.Name), u"Station-001");

    // No station at the cell (and cells off the grid): the record pointer
    // goes, everything else stays as it was.
    for (const SelectedStationCell cell : {SelectedStationCell{10, 10, kLevel, 0, 0, 0},
                                           SelectedStationCell{300, 10, kLevel, 0, 0, 0},
                                           SelectedStationCell{10, 10, 40, 0, 0, 0}}) {
        g_SelectedStationCell = cell;
        BuildStationDiagramView();
        EXPECT_EQ(v.Station, nullptr);
        EXPECT_EQ(v.StationIndex, kStation);
        EXPECT_EQ(v.Record, &Block[kStation]);
        EXPECT_EQ(v.X, kOwnerX);
    }
}

TEST_F(StationDiagramViewTest, PerPlatformEntriesShowTheirOwnSettingsAndMinutes)
{
    // Train 2: platform index 0 plain stop, index 3 departures every two
    // hours from 01:00.
    SetEntry(2, 0, kStopStay);
    SetEntry(2, 1, 0);
    SetEntry(2, 3, kStopReverse, kEveryWeekday, MonthMaskBit(8));
    SetMinutes(2, 0, {0});
    SetMinutes(2, 3, Every(60, 120, 1439));

    BuildStationDiagramView();
    const StationDiagramView& v = g_StationTimetableView;
    EXPECT_EQ(v.Action[2 * 5 + 3], kStopActionStay) << "shared: platform 4 reads entry 0";

    g_StopEntriesShared = 0;
    SetPlatformOption(1);
    BuildStationDiagramView();
    EXPECT_EQ(v.Action[2 * 5 + 0], kStopActionStay);
    EXPECT_EQ(v.Action[2 * 5 + 3], kStopActionDepartures);
    EXPECT_EQ(v.Reverse[2 * 5 + 3], 1);
    EXPECT_EQ(v.Month[2 * 5 + 3], 8);
    EXPECT_EQ(v.FirstDeparture[2 * 5 + 3], 60);
    EXPECT_EQ(v.Interval[2 * 5 + 3], 120);
    // Another platform of the train leaving at set minutes: its own map is
    // empty.
    EXPECT_EQ(v.NoDeparture[2 * 5 + 1], 1);
    EXPECT_EQ(v.NoDeparture[2 * 5 + 0], 0) << "a plain stop has no departures to derive";
}

TEST_F(StationDiagramViewTest, DepartureIntervalsClassifyTheMinuteMap)
{
    struct Case {
        const char* name;
        std::vector<int> minutes;
        int first, interval, none, irregular, result;
    };
    const Case cases[] = {
        {"none", {}, 0, 0, 1, 0, 1},
        {"one", {485}, 485, 0, 0, 0, 0},
        {"last minute only", {1439}, 1439, 0, 0, 0, 0},
        {"hourly from 06:00", Every(360, 60, 1439), 360, 60, 0, 0, 0},
        {"two near midnight", {1430, 1439}, 1430, 9, 0, 0, 0},
        {"uneven steps", {0, 30, 90}, 0, 0, 0, 1, 1},
        {"gap at the end of the day", Every(0, 120, 1200), 0, 0, 0, 1, 1},
        {"one step missing inside", {0, 100, 300, 400}, 0, 0, 0, 1, 1},
    };
    int t = 0;
    for (const Case& c : cases) {
        SetEntry(t, 0, 0);
        SetMinutes(t, 0, c.minutes);
        ++t;
    }
    BuildStationDiagramView();
    StationDiagramView& v = g_StationTimetableView;
    t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int e = t * kTimetablePlatformCount;
        EXPECT_EQ(v.FirstDeparture[e], c.first);
        EXPECT_EQ(v.Interval[e], c.interval);
        EXPECT_EQ(v.NoDeparture[e], c.none);
        EXPECT_EQ(v.Irregular[e], c.irregular);
        EXPECT_EQ(DeriveDepartureInterval(0, t), c.result);
        ++t;
    }

    // An entry that does not leave at set minutes derives nothing and loses
    // stale flags.
    v.Action[0] = kStopActionPass;
    v.NoDeparture[0] = 1;
    EXPECT_EQ(DeriveDepartureInterval(0, 0), 0);
    EXPECT_EQ(v.NoDeparture[0], 0);
    // Entries outside the table are refused.
    EXPECT_EQ(DeriveDepartureInterval(5, 0), 0);
    EXPECT_EQ(DeriveDepartureInterval(0, 60), 0);
    EXPECT_EQ(DeriveDepartureInterval(-1, -1), 0);
}

TEST_F(StationDiagramViewTest, DetailWeekdayChecksFollowTheDayBitsBeforeTheMask)
{
    struct Case {
        uint16_t flags;
        uint8_t weekdays;
        int dayType;
        uint8_t checks[7]; // Sunday first
    };
    const Case cases[] = {
        {0, 0x7F, 0, {1, 1, 1, 1, 1, 1, 1}},
        {0, 0x41, 0, {1, 0, 0, 0, 0, 0, 1}},
        {0, 0x02, 0, {0, 1, 0, 0, 0, 0, 0}},
        // Working days only: Monday to Friday whatever the mask holds.
        {kStopWorkdaysOnly, 0x41, 1, {0, 1, 1, 1, 1, 1, 0}},
        // Days off only (winning over working days): Sunday and Saturday.
        {kStopDaysOffOnly, 0x3E, 2, {1, 0, 0, 0, 0, 0, 1}},
        {kStopDaysOffOnly | kStopWorkdaysOnly, 0x7F, 2, {1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flags << "/" << int(c.weekdays));
        SetEntry(9, 0, c.flags, c.weekdays, MonthMaskBit(1) | MonthMaskBit(12));
        BuildStopDiagramDetail(9, 0);
        const StopDiagramDetail& d = g_StopDetailView;
        EXPECT_EQ(d.DayType, c.dayType);
        EXPECT_TRUE(std::equal(std::begin(c.checks), std::end(c.checks), std::begin(d.Weekdays)));
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(d.Months[m], m == 0 || m == 11 ? 1 : 0) << m;
    }
}

TEST_F(StationDiagramViewTest, DetailShowsDeparturesAndEmptiesTheMapOfAnyOtherAction)
{
    SetEntry(6, 0, 0);
    SetMinutes(6, 0, {0, 725, 1439});
    BuildStopDiagramDetail(6, 3); // option 52 off: platform index 0
    const StopDiagramDetail& d = g_StopDetailView;
    EXPECT_EQ(d.Action, kStopActionDepartures);
    for (int m = 0; m < kMinutesPerDay; ++m)
        ASSERT_EQ(d.Minutes[m], m == 0 || m == 725 || m == 1439 ? 1 : 0) << m;

    // Turned into a pass: the detail shows no minute and the record's map is
    // emptied with it; the neighbouring maps are untouched.
    SetMinutes(7, 0, {30});
    Record().Flags[6][0] = kStopPass;
    BuildStopDiagramDetail(6, 0);
    EXPECT_EQ(d.Action, kStopActionPass);
    EXPECT_TRUE(std::all_of(std::begin(d.Minutes), std::end(d.Minutes), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(IsStopMinuteMapEmpty(1, Record(), 6), 1);
    EXPECT_EQ(IsStopMinuteSet(0, 30, 1, Record(), 7), 1);

    // An entry outside the table changes nothing.
    g_StopDetailView.Action = 3;
    BuildStopDiagramDetail(60, 0);
    BuildStopDiagramDetail(-1, 0);
    EXPECT_EQ(d.Action, 3);
}

// A platform past the shown station's last (a selection left from a larger
// station) shows the station's last platform: the entry of a platform the
// station does not have is neither shown nor emptied.
TEST_F(StationDiagramViewTest, DetailOfAPlatformPastTheStationShowsItsLastPlatform)
{
    g_StopEntriesShared = 0;
    SetPlatformOption(1);
    SetEntry(6, 2, kStopPass);
    SetEntry(6, 4, 0);
    SetMinutes(6, 4, {480, 960});
    for (int platform : {3, 4, 99}) {
        SCOPED_TRACE(platform);
        g_StopDetailView = StopDiagramDetail{};
        BuildStopDiagramDetail(6, platform);
        EXPECT_EQ(g_StopDetailView.Action, kStopActionPass);
        EXPECT_EQ(IsStopMinuteSet(8, 0, 5, Record(), 6), 1);
        EXPECT_EQ(IsStopMinuteSet(16, 0, 5, Record(), 6), 1);
    }
    EXPECT_EQ(PlatformOnShownStation(-2), 0);
    g_SelectedStationPart = 0;
    EXPECT_EQ(PlatformOnShownStation(3), 0);
}

} // namespace
