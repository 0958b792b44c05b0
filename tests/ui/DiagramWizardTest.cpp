// The diagram wizard on the small track world: its start with the selected
// train dwelling at a station, the station step of a running train (only
// for the selected train while the diagram window is open), what the step
// loads from the stop entry, the point step, and the end with and without
// a pending departure.
#include "support/OpenWindowSet.h"
#include "trains/TrainRunningFixture.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameWindowIds.h"
#include "ui/DiagramWizard.h"
#include "trains/MinuteMap.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/WizardStopList.h"
#include "ui/windows/game/TargetPanel.h"
#include "world/CursorInfo.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPointDetail = 29, kStopDetail = 30, kPointWizard = 33, kStationWizard = 34;
constexpr int kTimeReturn = 59;

// Copies the wizard's globals on construction and puts them back on destruction, around a track
// world supplied by the base class. The tests call the wizard's entry points directly or let a
// train run into the station, and read the result from g_DiagramWizard and the open windows.
class DiagramWizardTest : public TrainRunningWorld {
protected:
    // The initializers take their copies before the body overwrites the globals, and after the
    // base class has built its world, so a value the base sets is what gets restored.
    DiagramWizardTest()
        : m_Wizard(g_DiagramWizard), m_Active(g_DiagramWizardActive), m_Selected(g_SelectedTrain),
          m_StationCell(g_SelectedStationCell), m_Station(g_pSelectedStation), m_StationPart(g_SelectedStationPart),
          m_TrackCell(g_SelectedTrackCell), m_Diagram(g_pSelectedDiagram),
          m_PlatformOption(g_OptionTable[kOptionPlatformTimetables]), m_TimeReturn(g_OptionTable[kTimeReturn]),
          m_Pool(g_pDiagramRecords)
    {
        Windows.clear();
        g_DiagramWizard = DiagramWizardState{};
        g_DiagramWizardActive = 0;
        g_SelectedTrain = 0;
        g_OptionTable[kOptionPlatformTimetables].flag = 0;
        g_OptionTable[kTimeReturn].flag = 0;
        ClearWizardStopList();
        // The fixture starts from empty hooks: the wizard's come in as the
        // train world puts them.
        InstallDiagramWizard();
    }
    ~DiagramWizardTest() override
    {
        RemoveDiagramWizard();
        Windows.clear();
        g_DiagramWizard = m_Wizard;
        g_DiagramWizardActive = m_Active;
        g_SelectedTrain = m_Selected;
        g_SelectedStationCell = m_StationCell;
        g_pSelectedStation = m_Station;
        g_SelectedStationPart = m_StationPart;
        g_SelectedTrackCell = m_TrackCell;
        g_pSelectedDiagram = m_Diagram;
        g_OptionTable[kOptionPlatformTimetables] = m_PlatformOption;
        g_OptionTable[kTimeReturn] = m_TimeReturn;
        // The point test aims this at a pool that is freed when its body ends, so the old pointer
        // has to come back before another test looks up a record.
        g_pDiagramRecords = m_Pool;
        g_StationTimetableView = StationDiagramView{};
        g_StopDetailView = StopDiagramDetail{};
        ClearWizardStopList();
    }

    // Station 2: `tracks` tracks of length 5 along x, owner (120, 60),
    // track row 59 (platform 1) with track beyond both ends.
    void Station(int tracks = 1)
    {
        // The platform fills x 116 to 120, five cells ending at the owner's x. The plain track
        // therefore stops at 115 and resumes at 121, meeting it at both ends.
        World.PlaceStation(2, 0, tracks, 5, 0, 120, 60, 5);
        StraightX(5, 59, 70, 115);
        StraightX(5, 59, 121, 170);
    }
    // Train 0 of three cars laid on the platform: it dwells there.
    void DwellingTrain()
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with a
        // train that is missing or misplaced.
        ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
        // x 118 lies inside the platform's 116 to 120, so the train counts as dwelling as soon as
        // it is laid. The tests that need a train short of the station use x 100 instead.
        ASSERT_EQ(PlaceTrainOnTrack(0, 118, 59, 5), kTrainPlacementFits);
        ASSERT_EQ(Trains->state[0], kTrainDwelling);
    }
    // Replaces one minute map with single-minute runs at the given minutes of the day, so 370
    // marks 6:10. The map is indexed platform first and train second, the reverse of Flags;
    // swapping the two writes another train's map without an error.
    static void SetMinutes(StationTimetableRecord& record, int p, int t, const std::vector<int>& minutes)
    {
        uint8_t* map = record.MinuteMaps[p][t];
        std::fill(map, map + kMinuteMapBytes, uint8_t{0});
        for (int m : minutes)
            SetMinuteMapRun(map, m, 1, true);
    }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }

    OpenWindowSet Windows;

private:
    DiagramWizardState m_Wizard;
    int32_t m_Active;
    int32_t m_Selected;
    SelectedStationCell m_StationCell;
    StationRecord* m_Station;
    int32_t m_StationPart;
    SelectedTrackCell m_TrackCell;
    DiagramRecord* m_Diagram;
    GameOptionEntry m_PlatformOption;
    GameOptionEntry m_TimeReturn;
    DiagramRecord* m_Pool;
};

TEST_F(DiagramWizardTest, StartWithTheTrainDwellingTakesTheStationStepAtOnce)
{
    Station(3);
    DwellingTrain();
    // Started at a station, the wizard takes its arrival time from the game clock, here 7:25. The
    // arrival hook is handed the hour and minute instead.
    GameDate.Hour = 7;
    GameDate.Minute = 25;
    // Pass and stay are both action bits, and stay is expected to win. Reverse and unload are read
    // apart from the action and become Reverse 1 and LoadMode 2.
    Timetables[2].Flags[0][0] = kStopPass | kStopStay | kStopReverse | kStopUnload;
    Windows = {kDiagramWindow, kPointDetail};
    // Leftovers of an earlier wizard. Both the count and the entry itself have to be emptied,
    // since station 9 would otherwise remain in the list beyond the count.
    g_WizardStopList.Count = 4;
    g_WizardStopList.Entries[0].Station = 9;

    StartDiagramWizard();
    EXPECT_EQ(g_DiagramWizardActive, 1);
    EXPECT_EQ(g_GameWindows[kDiagramWindow].flags, 2);
    EXPECT_EQ(g_WizardStopList.Count, 0);
    EXPECT_EQ(g_WizardStopList.Entries[0].Station, kWizardStopEmpty);

    const DiagramWizardState& w = g_DiagramWizard;
    EXPECT_EQ(w.Train, 0);
    EXPECT_EQ(w.StationIndex, 2);
    EXPECT_EQ(w.PointIndex, 0);
    EXPECT_EQ(w.Platform, 0);
    EXPECT_EQ(w.ArrivalHour, 7);
    EXPECT_EQ(w.ArrivalMinute, 25);
    EXPECT_EQ(w.Station, &World.Stations->Records[2]);
    EXPECT_EQ(w.Timetable, &Timetables[2]);
    EXPECT_EQ(w.PlatformCount, 3);
    EXPECT_EQ(w.ChoiceCount, 7);
    // The entry as the wizard reads it: the last action bit wins.
    EXPECT_EQ(w.Action, kStopActionStay);
    EXPECT_EQ(w.Reverse, 1);
    EXPECT_EQ(w.LoadMode, 2);

    // The station step: its window, the detail swapped for the station's,
    // and the station shown by the station views.
    EXPECT_TRUE(Open(kStationWizard));
    EXPECT_FALSE(Open(kPointDetail));
    EXPECT_TRUE(Open(kStopDetail));
    EXPECT_EQ(g_SelectedStationCell.X, 120);
    EXPECT_EQ(g_SelectedStationCell.Y, 60);
    EXPECT_EQ(g_SelectedStationCell.Level, 5);
    EXPECT_EQ(g_pSelectedStation, &World.Stations->Records[2]);
    EXPECT_EQ(g_SelectedStationPart, 3);
    EXPECT_EQ(std::u16string(g_StationNameBuffer), u"Station-001");
    EXPECT_EQ(g_StationTimetableView.StationIndex, 2);
    EXPECT_EQ(g_StopDetailView.Action, kStopActionStay);
}

TEST_F(DiagramWizardTest, StartWithoutADwellingTrainWaitsForTheFirstStep)
{
    Station();
    ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
    ASSERT_EQ(PlaceTrainOnTrack(0, 100, 59, 5), kTrainPlacementFits);
    Windows = {kDiagramWindow};
    // A value no step would write. That it survives shows that no station step ran and that
    // starting does not reset this field.
    g_DiagramWizard.StationIndex = -5;

    StartDiagramWizard();
    EXPECT_EQ(g_DiagramWizardActive, 1);
    EXPECT_FALSE(Open(kStationWizard));
    EXPECT_EQ(g_DiagramWizard.StationIndex, -5);
}

TEST_F(DiagramWizardTest, ArrivalRunsTheStationStepOnlyForTheSelectedTrainWithTheDiagramWindowOpen)
{
    Station();
    // One event and whether the wizard should act on it. The first row meets the three conditions,
    // and the others break one each: the diagram window closed, the wizard not active, a train
    // other than the selected 0.
    struct Case {
        bool diagramOpen;
        int active;
        int train;
        bool acts;
    };
    const Case cases[] = {
        {true, 1, 0, true},
        {false, 1, 0, false},
        {true, 0, 0, false},
        {true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.diagramOpen << c.active << c.train);
        Windows.clear();
        if (c.diagramOpen)
            Windows.insert(kDiagramWindow);
        g_DiagramWizardActive = c.active;
        g_DiagramWizard = DiagramWizardState{};
        g_DiagramWizard.StationIndex = -5;
        // The arguments are hour, minute, station, train and platform. The hook is called
        // directly, so no train has to exist or move.
        OnWizardTrainAtStation(9, 41, 2, c.train, 1);
        EXPECT_EQ(Open(kStationWizard), c.acts);
        EXPECT_EQ(g_DiagramWizard.StationIndex, c.acts ? 2 : -5);
        EXPECT_EQ(g_DiagramWizard.ArrivalMinute, c.acts ? 41 : 0);
    }

    // Stations outside the table or not in use are no step.
    Windows = {kDiagramWindow};
    g_DiagramWizardActive = 1;
    g_DiagramWizard.StationIndex = -5;
    for (int s : {-1, 100, 7}) {
        OnWizardTrainAtStation(9, 41, s, 0, 1);
        EXPECT_FALSE(Open(kStationWizard)) << s;
        EXPECT_EQ(g_DiagramWizard.StationIndex, -5) << s;
    }
}

TEST_F(DiagramWizardTest, TrainReachingAStationDuringTheWizardStopsForTheStepAndLeavesAtTheEnd)
{
    for (int pending : {0, 1}) {
        SCOPED_TRACE(pending);
        Station();
        ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
        ASSERT_EQ(PlaceTrainOnTrack(0, 100, 59, 5), kTrainPlacementFits);
        FlatProfiles(0, 100);
        Windows = {kDiagramWindow, kPointWizard, kPointDetail};
        StartDiagramWizard();
        // Set to -1 so that the arrival's own write shows. It must stay so while the step holds
        // the train, and becomes 2 once the arrival is performed.
        g_pStationTable->TrainLinkStation[0] = -1;

        RunUntil([&] { return Trains->state[0] == kTrainDwelling; }, 4000, 100);
        ASSERT_EQ(Trains->state[0], kTrainDwelling);
        // The step holds the train: its arrival waits for the player.
        EXPECT_TRUE(Open(kStationWizard));
        EXPECT_TRUE(Open(kStopDetail));
        EXPECT_EQ(g_pStationTable->TrainLinkStation[0], -1);
        ASSERT_EQ(g_WizardStopList.Count, 1);
        EXPECT_EQ(g_WizardStopList.Entries[0].Station, 2);
        EXPECT_EQ(g_WizardStopList.Entries[0].Action, kStopActionOneHour);

        // With 0 the end closes the windows and leaves the arrival undone; with 1 it also carries
        // it out.
        g_DiagramWizard.PendingDeparture = pending;
        EndDiagramWizard();
        for (int id : {kPointWizard, kStationWizard, kPointDetail, kStopDetail})
            EXPECT_FALSE(Open(id)) << id;
        EXPECT_TRUE(Open(kDiagramWindow));
        EXPECT_EQ(g_GameWindows[kDiagramWindow].flags, 1);
        EXPECT_EQ(g_DiagramWizardActive, 0);
        EXPECT_EQ(g_DiagramWizard.PendingDeparture, 0);
        // A pending departure performs the arrival now.
        EXPECT_EQ(g_pStationTable->TrainLinkStation[0], pending == 1 ? 2 : -1);

        // The next pass builds station 2 and train 0 again, so the train is taken off the track,
        // then deleted, and the world cleared last.
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearWorld();
    }
}

TEST_F(DiagramWizardTest, CalendarLoadFlagsDeparturesTheWizardCannotOffer)
{
    // A stop entry, the action, and the wizard fields expected from it. The result is 1 for the
    // rows with notOnStep or irregular set, weekdayMode 3 or monthMode 13, which are settings the
    // wizard cannot show, and 0 for the rest.
    struct Case {
        const char* name;
        uint16_t flags;
        uint8_t weekdays;
        uint16_t months;
        std::vector<int> minutes;
        int action;
        int notOnStep, irregular, firstHour, firstMinute, intervalHours, intervalMinutes, weekdayMode, monthMode;
        int result;
    };
    // Departures from first to the end of the day: every(370, 90) gives 370, 460 and so on to
    // 1360, twelve in all. A step of 0 would never end the loop.
    auto every = [](int first, int step) {
        std::vector<int> v;
        for (int m = first; m < kMinutesPerDay; m += step)
            v.push_back(m);
        return v;
    };
    // 370 is 6:10, and 90 minutes become 1 hour 30. A single departure at 600 is 10:00 with
    // interval 0:00. For 600, 660 and 700 the gaps are 60 and 40, hence irregular; 365 is 6:05 and
    // off the step. An empty map counts as off the step. Departures that cannot be offered leave
    // the time fields at 0 rather than at a partial reading.
    const Case cases[] = {
        {"on step, regular", 0, 0x7F, 0x0FFF, every(370, 90), 5, 0, 0, 6, 10, 1, 30, 0, 0, 0},
        {"one departure", 0, 0x7F, 0x0FFF, {600}, 5, 0, 0, 10, 0, 0, 0, 0, 0, 0},
        {"no departure", 0, 0x7F, 0x0FFF, {}, 5, 1, 0, 0, 0, 0, 0, 0, 0, 1},
        {"off the step", 0, 0x7F, 0x0FFF, every(365, 60), 5, 1, 0, 0, 0, 0, 0, 0, 0, 1},
        {"irregular", 0, 0x7F, 0x0FFF, {600, 660, 700}, 5, 0, 1, 0, 0, 0, 0, 0, 0, 1},
        {"off the step and irregular", 0, 0x7F, 0x0FFF, {605, 615, 700}, 5, 1, 1, 0, 0, 0, 0, 0, 0, 1},
        // Calendars: working days, days off (winning), some weekdays, one
        // month, several months.
        {"working days", kStopWorkdaysOnly, 0x00, 0x0FFF, {600}, 5, 0, 0, 10, 0, 0, 0, 1, 0, 0},
        {"days off", kStopWorkdaysOnly | kStopDaysOffOnly, 0x7F, 0x0FFF, {600}, 5, 0, 0, 10, 0, 0, 0, 2, 0, 0},
        {"some weekdays", 0, 0x3E, 0x0FFF, {600}, 5, 0, 0, 10, 0, 0, 0, 3, 0, 1},
        {"one month", 0, 0x7F, 0x0008, {600}, 5, 0, 0, 10, 0, 0, 0, 0, 4, 0},
        {"two months", 0, 0x7F, 0x0009, {600}, 5, 0, 0, 10, 0, 0, 0, 0, 13, 1},
        // Another action reads the calendar only.
        {"pass, odd minutes", kStopPass, 0x7F, 0x0FFF, {365, 366}, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"pass, some weekdays", kStopPass, 0x01, 0x0FFF, {}, 1, 0, 0, 0, 0, 0, 0, 3, 0, 1},
    };
    StationTimetableRecord& record = Timetables[3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.Flags[2][0] = c.flags;
        // Bits 0 to 6 are the weekdays. 0x7F gives mode 0, while 0x3E leaves out two days and
        // gives 3. The workdays and days-off flags override the mask: the working-days row has
        // mask 0 and still gives 1.
        record.Weekdays[2][0] = c.weekdays;
        // Bits 0 to 11 are the months. 0x0FFF gives mode 0, a single bit its number plus one, so
        // 0x0008 gives 4, and 0x0009 with bits 0 and 3 gives 13.
        record.Months[2][0] = c.months;
        SetMinutes(record, 0, 2, c.minutes);
        DiagramWizardState& w = g_DiagramWizard;
        w = DiagramWizardState{};
        w.Timetable = &record;
        w.Train = 2;
        // A filler that the expected columns never contain, so a 0 found there proves that the
        // load wrote it.
        w.FirstHour = w.FirstMinute = w.IntervalHours = w.IntervalMinutes = 99;
        w.Action = c.action;
        EXPECT_EQ(LoadStopCalendarToWizard(0, 2), c.result);
        EXPECT_EQ(w.NotOnStep, c.notOnStep);
        EXPECT_EQ(w.Irregular, c.irregular);
        EXPECT_EQ(w.FirstHour, c.firstHour);
        EXPECT_EQ(w.FirstMinute, c.firstMinute);
        EXPECT_EQ(w.IntervalHours, c.intervalHours);
        EXPECT_EQ(w.IntervalMinutes, c.intervalMinutes);
        EXPECT_EQ(w.WeekdayMode, c.weekdayMode);
        EXPECT_EQ(w.MonthMode, c.monthMode);
    }
}

TEST_F(DiagramWizardTest, PerPlatformTimetablesLoadTheTrainsOwnPlatform)
{
    Station(3);
    g_OptionTable[kOptionPlatformTimetables].flag = 1;
    g_StopEntriesShared = 0;
    Timetables[2].Flags[0][0] = kStopStay;
    // Flags are indexed train first, then platform. Platform 3 in the call below is counted from 1
    // and lands on index 2, whose entry differs from index 0 so that the action shows which one
    // was read.
    Timetables[2].Flags[0][2] = kStopWaitOvertake;
    Windows = {kDiagramWindow};
    g_DiagramWizardActive = 1;

    OnWizardTrainAtStation(8, 0, 2, 0, 3);
    EXPECT_EQ(g_DiagramWizard.Platform, 2);
    EXPECT_EQ(g_DiagramWizard.Action, kStopActionWaitOvertake);
    // A platform below 1 counts as the first.
    OnWizardTrainAtStation(8, 0, 2, 0, 0);
    EXPECT_EQ(g_DiagramWizard.Platform, 0);
    EXPECT_EQ(g_DiagramWizard.Action, kStopActionStay);
}

TEST_F(DiagramWizardTest, PointStepShowsThePointForTheSelectedTrain)
{
    auto pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    g_pDiagramRecords = pool.get();
    ClearAllDiagrams();
    ASSERT_EQ(AllocDiagram(40, 41, 5, 64), 1);
    ASSERT_EQ(AllocDiagram(90, 91, 5, 64), 1);
    ASSERT_EQ(AllocDiagram(90, 91, 5, 94), 1);
    // The second and third records share the cell (90, 91, 5). Ordinal 1 asks for the second
    // record of that cell, which is the third of the pool, so PointIndex is expected to be 2.
    DiagramRecord* record = GetDiagramRecord(90, 91, 5, 1);
    ASSERT_NE(record, nullptr);
    SetDiagramMinutes(0, 60, 8, 0, *record);

    // Not the selected train, or the diagram window closed: nothing.
    Windows = {kStopDetail};
    g_DiagramWizardActive = 1;
    OnWizardTrainAtPoint(90, 91, 0, 8, 30, record, 5, 1);
    EXPECT_FALSE(Open(kPointWizard));
    Windows = {kDiagramWindow, kStopDetail};
    OnWizardTrainAtPoint(90, 91, 1, 8, 30, record, 5, 1);
    EXPECT_FALSE(Open(kPointWizard));

    // Left as if from a station step; the point step has to reset both to 0.
    g_DiagramWizard.StationIndex = 4;
    g_DiagramWizard.Platform = 3;
    OnWizardTrainAtPoint(90, 91, 0, 8, 30, record, 5, 1);
    const DiagramWizardState& w = g_DiagramWizard;
    EXPECT_EQ(w.PointX, 90);
    EXPECT_EQ(w.PointY, 91);
    EXPECT_EQ(w.PointLevel, 5);
    EXPECT_EQ(w.PointOrdinal, 1);
    EXPECT_EQ(w.PointRecord, record);
    EXPECT_EQ(w.PointIndex, 2);
    EXPECT_EQ(w.ArrivalHour, 8);
    EXPECT_EQ(w.ArrivalMinute, 30);
    EXPECT_EQ(w.StationIndex, 0);
    EXPECT_EQ(w.Platform, 0);
    EXPECT_EQ(w.ChoiceCount, 7);
    EXPECT_TRUE(Open(kPointWizard));
    EXPECT_FALSE(Open(kStopDetail));
    EXPECT_TRUE(Open(kPointDetail));
    // The point becomes the shown one, and its view is the wizard train's.
    EXPECT_EQ(g_SelectedTrackCell.X, 90);
    EXPECT_EQ(g_SelectedTrackCell.Slot, 1);
    EXPECT_EQ(g_pSelectedDiagram, record);
    EXPECT_EQ(g_PointScheduleView.Record, record);
    EXPECT_EQ(g_PointScheduleView.Direction[0], 1);
}

TEST_F(DiagramWizardTest, LoadedGameLeavesTheWizardIdleAndEmpty)
{
    g_DiagramWizardActive = 1;
    g_DiagramWizard.PendingDeparture = 1;
    g_DiagramWizard.StationIndex = 7;
    g_DiagramWizard.Step = 3;
    g_WizardStopList.Count = 2;
    g_WizardStopList.Entries[1].Station = 4;
    // Clears the step and leaves the station index, which is why it runs first here: after
    // ClearDiagramWizardState the index would be 0 already and the difference could not be seen.
    ClearDiagramWizardStep();
    EXPECT_EQ(g_DiagramWizard.Step, 0);
    EXPECT_EQ(g_DiagramWizard.StationIndex, 7);

    ClearDiagramWizardState();
    EXPECT_EQ(g_DiagramWizardActive, 0);
    EXPECT_EQ(g_DiagramWizard.PendingDeparture, 0);
    EXPECT_EQ(g_DiagramWizard.StationIndex, 0);
    EXPECT_EQ(g_WizardStopList.Count, 0);
    EXPECT_EQ(g_WizardStopList.Entries[1].Station, kWizardStopEmpty);
}

} // namespace
