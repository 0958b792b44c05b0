// The diagram wizard's commands: writing the station wizard's fields into
// the wizard train's stop entry (stop kind, calendar, departure minutes, a
// locked entry), the boxes and their drop-down lists, "continue", the start,
// apply and interrupt buttons of window 13 and the answers to the wizard's
// questions.
#include "ui/DiagramWizardUiFixture.h"

#include "ui/TrainSelection.h"
#include "ui/DiagramWindowCommands.h"
#include "core/GameWindowIds.h"
#include "ui/UiCommands.h"
#include "core/GameClockState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Drives the station wizard, diagram window and confirmation handlers by command number, then
// reads back what they left in the train's timetable entry, the open windows and the request
// globals. The handlers take their input from shared globals such as g_DiagramWizard and
// g_GuideList, so a test prepares that state first and sends the command afterwards. A list box
// takes two commands, one that opens the list and one that picks a row. Questions work likewise: a
// diagram command fills g_ConfirmRequest, and the answer is then judged by that request.
class DiagramWizardCommandsTest : public DiagramWizardUiFixture {
protected:
    // Counts from zero, as the Flags, Weekdays and Months arrays do. The stop minute functions
    // take a platform number from one, so this platform is passed to them as 3.
    static constexpr int kPlatformIndex = 2;

    void SetUp() override
    {
        DiagramWizardUiFixture::SetUp();
        // No train table: the arrival handling has nothing to act on here.
        g_pTrainOperation = nullptr;
        g_DiagramWizard.Platform = kPlatformIndex;
        // The wizard's buttons act only while its own window, or the station detail on top of it,
        // is the active one. Without this line the station commands below would return false.
        g_ActiveWindow = kStationWizardWindow;
    }

    // Returns a reference, so the same helper prepares an entry before a write and reads it
    // afterwards. The train is the first index here, while MinuteMaps takes the platform first.
    uint16_t& Flags(int platform = kPlatformIndex) { return Timetable->Flags[kTrain][platform]; }
    uint8_t& Weekdays() { return Timetable->Weekdays[kTrain][kPlatformIndex]; }
    uint16_t& Months() { return Timetable->Months[kTrain][kPlatformIndex]; }
    // Asks for all 1440 minutes in turn and returns the set ones in ascending order as minutes of
    // the day, so 1:40 appears as 100. Tests can therefore compare the result with a plain sorted
    // list.
    std::vector<int> Minutes(int platform = kPlatformIndex) const
    {
        std::vector<int> out;
        for (int m = 0; m < kMinutesPerDay; ++m)
            if (IsStopMinuteSet(m / 60, m % 60, platform + 1, *Timetable, kTrain))
                out.push_back(m);
        return out;
    }
    // An entry that holds a bit of everything.
    void FillEntry()
    {
        // All six stop kinds and both day restrictions are set together, a mix that no single
        // setting writes. A bit that the next write fails to clear therefore shows up in the
        // checks.
        Flags() = kStopOneHour | kStopPass | kStopWaitOpposing | kStopWaitOvertake | kStopWaitArrival | kStopStay |
                  kStopDaysOffOnly | kStopWorkdaysOnly | kStopReverse | kStopLoad | kStopUnload;
        // Neither mask is the full one (0x7F for weekdays, 0x0FFF for months), so a test can tell
        // a calendar that was rewritten from one that was kept.
        Weekdays() = 0x05;
        Months() = 0x0004;
        std::fill(std::begin(Timetable->MinuteMaps[kPlatformIndex][kTrain]),
                  std::end(Timetable->MinuteMaps[kPlatformIndex][kTrain]), uint8_t{0xFF});
    }
    // Sets five wizard fields, and the defaults reset those a caller leaves out. The first
    // departure and the interval are not touched: a test that depends on them assigns them after
    // this call.
    void Fields(int action, int weekday = 0, int month = 0, int reverse = 0, int load = 0)
    {
        DiagramWizardState& z = g_DiagramWizard;
        z.Action = action;
        z.WeekdayMode = weekday;
        z.MonthMode = month;
        z.Reverse = reverse;
        z.LoadMode = load;
    }
    // The three handlers return whether they took the command. True does not mean that something
    // changed: a start with an unsuitable train also returns true.
    static bool Station(int command) { return HandleStationWizardCommand(command); }
    static bool Diagram(int command) { return HandleDiagramWindowCommand(command); }
    static bool Answer(int command) { return HandleDiagramConfirmation(command); }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
};

// Departures have no bit of their own, so zero under this mask means that the entry goes by its
// departure minutes. The day restrictions, turn-back and freight bits lie outside the mask.
constexpr uint16_t kStopKindBits =
    kStopOneHour | kStopPass | kStopWaitOpposing | kStopWaitOvertake | kStopWaitArrival | kStopStay;

TEST_F(DiagramWizardCommandsTest, EachStopKindWritesItsOwnBitAndClearsTheOthers)
{
    struct Case {
        int Action;
        uint16_t Bit;
    };
    const Case cases[] = {
        {kStopActionOneHour, kStopOneHour},     {kStopActionPass, kStopPass},
        {kStopActionWaitOpposing, kStopWaitOpposing}, {kStopActionWaitOvertake, kStopWaitOvertake},
        {kStopActionWaitArrival, kStopWaitArrival},   {kStopActionStay, kStopStay},
        {kStopActionDepartures, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        FillEntry();
        Fields(c.Action);
        WriteWizardStopSetting(false);
        EXPECT_EQ(Flags() & kStopKindBits, c.Bit);
        EXPECT_EQ(Flags() & (kStopDaysOffOnly | kStopWorkdaysOnly), 0);
        // Departures are left out because that kind fills the minute map from the wizard's fields.
        // For the other six the map has to be empty, although FillEntry had set it completely.
        if (c.Action != kStopActionDepartures) {
            EXPECT_TRUE(Minutes().empty());
        }
        // Only the wizard's platform is written.
        EXPECT_EQ(Flags(0), kStopDefaultFlags);
    }
}

TEST_F(DiagramWizardCommandsTest, DayKindsAndMonthsSetTheCalendar)
{
    struct Case {
        const char* What;
        int Weekday, Month;
        uint16_t DayBits;
        uint8_t Weekdays;
        uint16_t Months;
    };
    // Month n becomes bit n - 1: March gives 1 << 2 = 0x0004 and December 1 << 11 = 0x0800, while
    // 0 gives all twelve bits, 0x0FFF. Working days and days off are told apart by a flag, with
    // all seven weekday bits set. In the last case the masks are those from FillEntry, yet both
    // day flags are cleared.
    const Case cases[] = {
        {"every day, every month", 0, 0, 0, 0x7F, 0x0FFF},
        {"working days, March", 1, 3, kStopWorkdaysOnly, 0x7F, 0x0004},
        {"days off, January", 2, 1, kStopDaysOffOnly, 0x7F, 0x0001},
        {"days off, December", 2, 12, kStopDaysOffOnly, 0x7F, 0x0800},
        // A selection of weekdays or several months stays as it is.
        {"some weekdays, several months", 3, 13, 0, 0x05, 0x0004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FillEntry();
        Fields(kStopActionStay, c.Weekday, c.Month);
        WriteWizardStopSetting(false);
        EXPECT_EQ(Flags() & (kStopDaysOffOnly | kStopWorkdaysOnly), c.DayBits);
        EXPECT_EQ(Weekdays(), c.Weekdays);
        EXPECT_EQ(Months(), c.Months);
    }
}

TEST_F(DiagramWizardCommandsTest, DeparturesAreSetFromTheFirstByTheIntervalToTheEndOfTheDay)
{
    struct Case {
        int FirstHour, FirstMinute, IntervalHours, IntervalMinutes;
        std::vector<int> Minutes;
    };
    // Departures stop before minute 1440 and do not wrap into the next day. From 23:50 every 5
    // minutes gives 1430 and 1435, as the next would be 1440; from 12:00 every 23:59 gives only
    // 720. An interval of 0:00 means a single departure, so it must not be used as a loop step.
    const Case cases[] = {
        {7, 10, 0, 0, {430}},
        {23, 50, 0, 5, {1430, 1435}},
        {0, 0, 8, 0, {0, 480, 960}},
        {22, 0, 1, 0, {1320, 1380}},
        {23, 59, 0, 1, {1439}},
        {12, 0, 23, 59, {720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FirstHour << ":" << c.FirstMinute << " every " << c.IntervalHours
                                        << ":" << c.IntervalMinutes);
        FillEntry();
        Fields(kStopActionDepartures);
        g_DiagramWizard.FirstHour = c.FirstHour;
        g_DiagramWizard.FirstMinute = c.FirstMinute;
        g_DiagramWizard.IntervalHours = c.IntervalHours;
        g_DiagramWizard.IntervalMinutes = c.IntervalMinutes;
        WriteWizardStopSetting(false);
        EXPECT_EQ(Minutes(), c.Minutes);
        EXPECT_EQ(Flags() & kStopKindBits, 0);
    }
    // Every minute of the day with an interval of one minute.
    g_DiagramWizard.FirstHour = g_DiagramWizard.FirstMinute = g_DiagramWizard.IntervalHours = 0;
    // The action is still departures from the last pass of the loop, so only the times need
    // setting. Starting at 0 with a step of 1 reaches minutes 0 to 1439, which makes 1440 entries.
    g_DiagramWizard.IntervalMinutes = 1;
    WriteWizardStopSetting(false);
    EXPECT_EQ(Minutes().size(), 1440u);
}

TEST_F(DiagramWizardCommandsTest, TurnBackAndFreightWorkAreWrittenEvenIntoALockedEntry)
{
    struct Case {
        bool Locked;
        int Reverse, Load;
    };
    for (const Case& c : {Case{false, 1, 1}, Case{false, 0, 2}, Case{true, 1, 3}, Case{true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "locked " << c.Locked << " load " << c.Load);
        // The turn-back and both freight bits start out set, so the cases with a zero option prove
        // that a write also clears them, even under the lock.
        Flags() = static_cast<uint16_t>((c.Locked ? kStopLocked : 0) | kStopStay | kStopDaysOffOnly | kStopReverse |
                                        kStopLoad | kStopUnload);
        Weekdays() = 0x41;
        Months() = 0x0010;
        // The map is emptied first so that 1:40, minute 100, is the only departure. A locked entry
        // must still show exactly that minute after the write, and an unlocked one must have lost
        // it.
        ClearStopMinutes(0, 0, kMinutesPerDay, kPlatformIndex + 1, *Timetable, kTrain);
        SetStopMinute(1, 40, kPlatformIndex + 1, *Timetable, kTrain);
        Fields(kStopActionDepartures, 0, 0, c.Reverse, c.Load);
        // 9:00 is minute 540. The unlocked cases expect that minute alone, so they rely on
        // interval fields that add no later departure; Fields does not reset those.
        g_DiagramWizard.FirstHour = 9;
        WriteWizardStopSetting(false);
        // The load mode is a pair of bits: 1 loads, 2 unloads, 3 does both and 0 neither. The
        // expected flags are built from it the same way for locked and unlocked entries.
        const uint16_t options = static_cast<uint16_t>((c.Reverse ? kStopReverse : 0) | ((c.Load & 1) ? kStopLoad : 0) |
                                                       ((c.Load & 2) ? kStopUnload : 0));
        EXPECT_EQ(Flags() & (kStopReverse | kStopLoad | kStopUnload), options);
        if (c.Locked) {
            // The lock keeps the stop kind, the calendar and the minutes.
            EXPECT_EQ(Flags() & ~(kStopReverse | kStopLoad | kStopUnload), kStopLocked | kStopStay | kStopDaysOffOnly);
            EXPECT_EQ(Weekdays(), 0x41);
            EXPECT_EQ(Months(), 0x0010);
            EXPECT_EQ(Minutes(), std::vector<int>{100});
        } else {
            EXPECT_EQ(Flags() & ~(kStopReverse | kStopLoad | kStopUnload), 0);
            EXPECT_EQ(Weekdays(), 0x7F);
            EXPECT_EQ(Months(), 0x0FFF);
            EXPECT_EQ(Minutes(), std::vector<int>{540});
        }
    }
}

TEST_F(DiagramWizardCommandsTest, WithSharedEntriesTheSettingStandsForEveryPlatform)
{
    // With shared entries the setting is kept in the entry of platform 0, whichever platform the
    // wizard is on. The wizard's own platform, index 2, must keep its default flags.
    g_StopEntriesShared = 1;
    Fields(kStopActionPass);
    WriteWizardStopSetting(false);
    EXPECT_EQ(Flags(0) & kStopKindBits, kStopPass);
    EXPECT_EQ(Flags(kPlatformIndex), kStopDefaultFlags);
    // Nothing is written without a station record or for a train off the table.
    g_DiagramWizard.Timetable = nullptr;
    // A different stop kind from the pass written above, so that a write which wrongly went
    // through would change the flags checked at the end.
    Fields(kStopActionStay);
    WriteWizardStopSetting(false);
    g_DiagramWizard.Timetable = Timetable.get();
    // The table holds trains 0 to 59, so 60 is the first index past it. The timetable is put back
    // beforehand, which leaves the train as the only reason to write nothing.
    g_DiagramWizard.Train = 60;
    WriteWizardStopSetting(false);
    EXPECT_EQ(Flags(0) & kStopKindBits, kStopPass);
}

TEST_F(DiagramWizardCommandsTest, BoxesOpenTheirListsAndAPickedRowIsWrittenAtOnce)
{
    FillEntry();
    Fields(kStopActionStay);
    ASSERT_TRUE(Station(kStationWizardActionPart));
    EXPECT_TRUE(Open(kDropDownWindow));
    // The list remembers which window and box opened it. Row commands are the same numbers for
    // each box, so this record decides which field a picked row goes to.
    EXPECT_EQ(g_GuideList.sourceWindow, kStationWizardWindow);
    EXPECT_EQ(g_GuideList.sourcePart, kStationWizardActionPart);
    EXPECT_EQ(g_GuideList.rowCount, 7);
    EXPECT_EQ(g_GuideList.current, kStopActionStay);
    // A row past the list's end does nothing and leaves it open.
    EXPECT_FALSE(Station(kCmdGuideRowBase + 7));
    EXPECT_TRUE(Open(kDropDownWindow));
    ASSERT_TRUE(Station(kCmdGuideRowBase + kStopActionDepartures));
    EXPECT_FALSE(Open(kDropDownWindow));
    EXPECT_EQ(g_DiagramWizard.Action, kStopActionDepartures);
    EXPECT_EQ(Flags() & kStopKindBits, 0);
    // The first departure and interval fields are still zero, so switching to departures at once
    // gives a single departure at minute 0. The action also has to be departures before the
    // calendar boxes in the table below will open.
    EXPECT_EQ(Minutes(), std::vector<int>{0});

    // Minutes by the minute step: with a step of 10 the list has six rows.
    g_MinuteStep = 10;
    struct Case {
        int Part, Row;
        int Rows;
        int32_t DiagramWizardState::*Field;
        int Value;
    };
    // Minute rows are multiplied by the step, so row 3 stands for 30 and row 5 for 50; for the
    // other boxes the row is the value itself. The lists offer three day kinds and thirteen month
    // rows, 0 to 12, so the modes 3 and 13 for a selection of days or months cannot be picked
    // here.
    const Case cases[] = {
        {kStationWizardFirstHourPart, 7, 24, &DiagramWizardState::FirstHour, 7},
        {kStationWizardFirstMinutePart, 3, 6, &DiagramWizardState::FirstMinute, 30},
        {kStationWizardIntervalHoursPart, 2, 24, &DiagramWizardState::IntervalHours, 2},
        {kStationWizardIntervalMinutesPart, 5, 6, &DiagramWizardState::IntervalMinutes, 50},
        {kStationWizardDayKindPart, 2, 3, &DiagramWizardState::WeekdayMode, 2},
        {kStationWizardMonthPart, 12, 13, &DiagramWizardState::MonthMode, 12},
        {kStationWizardLoadPart, 3, 4, &DiagramWizardState::LoadMode, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Part);
        ASSERT_TRUE(Station(c.Part));
        EXPECT_EQ(g_GuideList.sourcePart, c.Part);
        EXPECT_EQ(g_GuideList.rowCount, c.Rows);
        // Rows count from zero, so the row count itself is the first invalid row. Refusing it must
        // leave the list open, or the valid pick that follows would fail.
        EXPECT_FALSE(Station(kCmdGuideRowBase + c.Rows));
        ASSERT_TRUE(Station(kCmdGuideRowBase + c.Row));
        EXPECT_EQ(g_DiagramWizard.*c.Field, c.Value);
        EXPECT_FALSE(Open(kDropDownWindow));
    }
    // 07:30 every 2:50 on days off in December, loading and unloading.
    EXPECT_EQ(Minutes(), (std::vector<int>{450, 620, 790, 960, 1130, 1300}));
    EXPECT_EQ(Flags() & (kStopDaysOffOnly | kStopWorkdaysOnly | kStopLoad | kStopUnload),
              kStopDaysOffOnly | kStopLoad | kStopUnload);
    EXPECT_EQ(Months(), 0x0800);

    // The turn-back box toggles at once.
    ASSERT_TRUE(Station(kStationWizardReversePart));
    EXPECT_EQ(g_DiagramWizard.Reverse, 1);
    EXPECT_NE(Flags() & kStopReverse, 0);
    ASSERT_TRUE(Station(kStationWizardReversePart));
    EXPECT_EQ(g_DiagramWizard.Reverse, 0);
    EXPECT_EQ(Flags() & kStopReverse, 0);
}

TEST_F(DiagramWizardCommandsTest, CalendarBoxesOpenOnlyForDeparturesAndOnlyInTheActiveWizard)
{
    Fields(kStopActionOneHour);
    // The loop relies on the part numbers from the first hour to the month being consecutive. A
    // part added between them is tested as a calendar box too.
    for (int part = kStationWizardFirstHourPart; part <= kStationWizardMonthPart; ++part) {
        EXPECT_FALSE(Station(part)) << part;
    }
    EXPECT_FALSE(Open(kDropDownWindow));
    // Freight work does not depend on the stop kind, so its box opens even where the calendar
    // boxes refuse.
    EXPECT_TRUE(Station(kStationWizardLoadPart));
    EXPECT_TRUE(Open(kDropDownWindow));
    ShowGameWindow(kDropDownWindow, 0);

    // Another window on top: the wizard's buttons do nothing.
    g_ActiveWindow = kTrainWindow;
    EXPECT_FALSE(Station(kStationWizardActionPart));
    EXPECT_FALSE(Station(kStationWizardContinuePart));
    EXPECT_TRUE(Open(kStationWizardWindow));
    // The station detail on top of it counts as the wizard.
    g_ActiveWindow = kTimetableDetailWindow;
    EXPECT_TRUE(Station(kStationWizardActionPart));
}

TEST_F(DiagramWizardCommandsTest, ContinueClosesTheWindowAndRecordsTheStopKind)
{
    // The entry names the wizard's station and platform and starts with a different stop kind, so
    // the check below shows that continue overwrites the recorded action.
    g_WizardStopList.Entries[0] = WizardStopEntry{kStation, kPlatformIndex, kStopActionStay, 0, 9, 5};
    g_WizardStopList.Count = 1;
    g_DiagramWizard.Action = kStopActionWaitOvertake;
    g_DiagramWizard.PendingDeparture = 1;
    g_DiagramWizard.LastStopTrain = 0;
    // A list is left open on purpose of the next step: continue has to close it together with the
    // wizard window it belongs to.
    ASSERT_TRUE(Station(kStationWizardActionPart));
    ASSERT_TRUE(Open(kDropDownWindow));
    EXPECT_TRUE(Station(kStationWizardContinuePart));
    EXPECT_FALSE(Open(kStationWizardWindow));
    EXPECT_FALSE(Open(kDropDownWindow));
    EXPECT_EQ(g_WizardStopList.Entries[0].Action, kStopActionWaitOvertake);
    EXPECT_EQ(g_DiagramWizard.LastStopTrain, kTrain);
    EXPECT_EQ(g_DiagramWizard.PendingDeparture, 0);
    // The step window's pause is over.
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStationWizard], 0);
    // The window is closed by now, so a second continue is refused and cannot record the stop
    // again.
    EXPECT_FALSE(Station(kStationWizardContinuePart));
}

TEST_F(DiagramWizardCommandsTest, StartNeedsATrainOnTheTrack)
{
    g_DiagramWizardActive = 0;
    ShowGameWindow(kStationWizardWindow, 0);
    g_CurrentSlot = 31;
    g_CurrentSlotKind = 2;
    struct Case {
        const char* What;
        int Train;
        bool TimeReturn;
        bool Starts;
    };
    // Command 226 starts the wizard while none is running and applies the diagram while one is. It
    // returns true in all five cases, so only the request flag tells whether the start went
    // through. The "no train" case has the time return on, which shows that the warning depends on
    // a successful start as well as on the option.
    const Case cases[] = {
        {"bought, not placed", 5, false, false},
        {"a free slot", 6, false, false},
        {"no train", 60, true, false},
        {"on the track", kTrain, false, true},
        {"on the track, saving for the time return", kTrain, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // SetUp removed the train table, but the start looks the selected train up in it, so it
        // has to be put back here.
        g_pTrainOperation = Trains.get();
        g_SelectedTrain = c.Train;
        // The request and the warning window outlast a pass, so both are reset; otherwise a result
        // of the case before could pass for this one's.
        g_DiagramWizardRequest = 0;
        SetOption(59, c.TimeReturn);
        ShowGameWindow(kWarningWindow, 0);
        EXPECT_TRUE(Diagram(226));
        EXPECT_EQ(g_DiagramWizardRequest, c.Starts ? 1 : 0);
        EXPECT_EQ(Open(kWarningWindow), c.Starts && c.TimeReturn);
        EXPECT_EQ(g_CurrentSlot, 31);
        if (c.Starts) {
            EXPECT_EQ(g_CurrentSlotKind, 5);
        } else {
            EXPECT_EQ(g_CurrentSlotKind, 2);
        }
        if (c.Starts && c.TimeReturn) {
            EXPECT_EQ(g_WarningRequest.messageGroup, 2);
            EXPECT_EQ(g_WarningRequest.style, 1);
            EXPECT_EQ(g_WarningRequest.messageId, 39);
        }
        EXPECT_FALSE(Open(kConfirmWindow));
    }
    // Interrupt before the wizard runs closes the window.
    EXPECT_TRUE(Diagram(227));
    EXPECT_FALSE(Open(kDiagramWindow));
}

TEST_F(DiagramWizardCommandsTest, ApplyAndInterruptAskWithTheStepWindowsPutAway)
{
    struct Case {
        const char* What;
        int Command;
        bool TimeReturn;
        bool Asks;
        int Variant, Message;
    };
    // Apply asks in both settings, with message 13 or, when time can be returned, 11. Interrupt
    // asks only with the time return on. Variant 0 marks a question from apply and 1 one from
    // interrupt, which the answer needs to tell them apart.
    const Case cases[] = {
        {"apply", 226, false, true, 0, 13},
        {"apply, time return", 226, true, true, 0, 11},
        {"interrupt, time return", 227, true, true, 1, 12},
        {"interrupt without time return", 227, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetOption(59, c.TimeReturn);
        ShowGameWindow(kConfirmWindow, 0);
        // Asking puts both step windows away, so they are opened again for each case. In the last
        // case no question comes up and both must stay open.
        ShowGameWindow(kPointWizardWindow, 1);
        ShowGameWindow(kStationWizardWindow, 1);
        EXPECT_TRUE(Diagram(c.Command));
        EXPECT_EQ(Open(kConfirmWindow), c.Asks);
        EXPECT_EQ(Open(kPointWizardWindow), !c.Asks);
        EXPECT_EQ(Open(kStationWizardWindow), !c.Asks);
        if (c.Asks) {
            EXPECT_EQ(g_ConfirmRequest.kind, 13);
            EXPECT_EQ(g_ConfirmRequest.variant, c.Variant);
            EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
            EXPECT_EQ(g_ConfirmRequest.messageId, c.Message);
            // The step windows' pauses end with them.
            EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagPointWizard], 0);
            EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStationWizard], 0);
        }
        EXPECT_EQ(g_DiagramWizardActive, 1);
    }
}

TEST_F(DiagramWizardCommandsTest, NoBringsBackTheStepWindowsThatWereOpen)
{
    for (bool pointOpen : {false, true}) {
        SCOPED_TRACE(pointOpen);
        ShowGameWindow(kConfirmWindow, 0);
        ShowGameWindow(kPointWizardWindow, pointOpen ? 1 : 0);
        // Exactly one step window is open in each pass, so bringing back both, or the wrong one,
        // fails. The window's pause has to return with it, as asking the question had ended it.
        ShowGameWindow(kStationWizardWindow, pointOpen ? 0 : 1);
        ASSERT_TRUE(Diagram(226));
        ASSERT_TRUE(Open(kConfirmWindow));
        EXPECT_TRUE(Answer(kPartCancel));
        EXPECT_FALSE(Open(kConfirmWindow));
        EXPECT_EQ(Open(kPointWizardWindow), pointOpen);
        EXPECT_EQ(Open(kStationWizardWindow), !pointOpen);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[pointOpen ? kPauseFlagPointWizard : kPauseFlagStationWizard], 1);
        EXPECT_EQ(g_DiagramWizardActive, 1);
        EXPECT_TRUE(Open(kDiagramWindow));
    }
}

TEST_F(DiagramWizardCommandsTest, EndingAnswersEndTheWizardAndReturnTheTimeWhenAsked)
{
    struct Case {
        const char* What;
        int Command; // 226 apply or 227 interrupt
        bool TimeReturn;
        int Answer;
        bool Reload;
        int32_t Keep;
    };
    // The first button returns the time only if the option is on; without it the same button just
    // ends the wizard. The second button ends it and lets time run on. Keep is 1 when applied
    // schedules have to survive the reload and 0 when an interrupt drops them.
    const Case cases[] = {
        {"apply without time return", 226, false, kPartAction, false, 0},
        {"apply, return the time", 226, true, kPartAction, true, 1},
        {"apply, time runs on", 226, true, kPartSecondAction, false, 0},
        {"interrupt, return the time", 227, true, kPartAction, true, 0},
        {"interrupt, time runs on", 227, true, kPartSecondAction, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g_DiagramWizardActive = 1;
        // An answer that reloads closes the diagram window, and a closed window takes no commands,
        // so it is opened again before each case.
        OpenWindow(kDiagramWindow);
        g_GameStartRequest = 0;
        g_RunWithFade = 0;
        g_WizardTimeReturn = 0;
        // 7 is a value the answers do not write. Finding it afterwards proves that an answer
        // without a reload left the setting alone.
        g_KeepWizardSchedules = 7;
        g_CurrentSlot = 31;
        g_CurrentSlotKind = 2;
        g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 0;
        SetOption(59, c.TimeReturn);
        ShowGameWindow(kStationWizardWindow, 1);
        ASSERT_TRUE(Diagram(c.Command));
        ASSERT_TRUE(Open(kConfirmWindow));
        EXPECT_TRUE(Answer(c.Answer));
        EXPECT_FALSE(Open(kConfirmWindow));
        EXPECT_EQ(g_DiagramWizardActive, 0);
        EXPECT_FALSE(Open(kStationWizardWindow));
        // Game time stays stopped in the diagram window, or until the reload.
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagDiagram], 1);
        EXPECT_EQ(Open(kDiagramWindow), !c.Reload);
        EXPECT_EQ(g_GameStartRequest, c.Reload ? 1 : 0);
        EXPECT_EQ(g_RunWithFade, c.Reload ? 1 : 0);
        EXPECT_EQ(g_WizardTimeReturn, c.Reload ? 1 : 0);
        if (c.Reload) {
            EXPECT_EQ(g_CurrentSlotKind, 5);
            // The reload is set to slot 112 with kind 5 in place of the slot 31 and kind 2
            // prepared above. Without a reload the kind stays 2.
            EXPECT_EQ(g_CurrentSlot, 112);
            EXPECT_EQ(g_KeepWizardSchedules, c.Keep);
        } else {
            EXPECT_EQ(g_CurrentSlotKind, 2);
            EXPECT_EQ(g_KeepWizardSchedules, 7);
        }
    }
}

TEST_F(DiagramWizardCommandsTest, CopyingAStopSettingToAllTrainsReachesEveryTrain)
{
    // Copying to all trains goes through the selection and changes the marks, so they are saved
    // here and restored at the end. The checks in between are EXPECTs, which carry on after a
    // failure, so the restore is still reached.
    uint8_t marks[sizeof g_TrainMarks];
    std::memcpy(marks, g_TrainMarks, sizeof marks);
    uint8_t platformMarks[sizeof g_TrainPlatformMarks];
    std::memcpy(platformMarks, g_TrainPlatformMarks, sizeof platformMarks);
    const int32_t platform = g_SelectedPlatform;
    g_DiagramWizardActive = 0;
    g_pTrainOperation = Trains.get();
    g_StationTimetableView.Station = &Stations->Records[kStation];
    g_StationTimetableView.Record = Timetable.get();
    // The view keeps five actions in a row for each train, so kTrain * 5 is the first of this
    // train's. The result is read from platform 0 accordingly.
    g_StationTimetableView.Action[kTrain * 5] = kStopActionPass;
    std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), uint8_t{0});
    // Only one train is marked before the copy, so finding the stop kind in all 60 entries shows
    // that the copy does not stop at the marked trains.
    g_TrainMarks[kTrain] = 1;
    g_ConfirmRequest = ConfirmRequest{13, kDiagramConfirmCopyStopToTrains, 2, 18};
    ShowGameWindow(kConfirmWindow, 1);
    EXPECT_TRUE(Answer(kPartAction));
    EXPECT_FALSE(Open(kConfirmWindow));
    for (int t = 0; t < 60; ++t) {
        EXPECT_EQ(Timetable->Flags[t][0] & kStopKindBits, kStopPass) << t;
    }
    // The selected train is selected again afterwards.
    EXPECT_EQ(g_SelectedTrain, kTrain);
    std::memcpy(g_TrainMarks, marks, sizeof marks);
    std::memcpy(g_TrainPlatformMarks, platformMarks, sizeof platformMarks);
    g_SelectedPlatform = platform;
}

TEST_F(DiagramWizardCommandsTest, CopyQuestionsCloseOnNoAndOtherKindsAreNotAnswered)
{
    for (int variant : {2, 3, 4}) {
        SCOPED_TRACE(variant);
        g_ConfirmRequest = ConfirmRequest{13, variant, 2, 16};
        ShowGameWindow(kConfirmWindow, 1);
        // The command counts as handled although it does nothing, so true is expected while the
        // question stays open.
        EXPECT_TRUE(Answer(kPartSecondAction)); // no such button: nothing
        EXPECT_TRUE(Open(kConfirmWindow));
        EXPECT_TRUE(Answer(kPartCancel));
        EXPECT_FALSE(Open(kConfirmWindow));
    }
    // Only questions of kind 13 belong to this handler. For another kind it returns false and
    // leaves the window open, so that the command can be handled elsewhere.
    g_ConfirmRequest = ConfirmRequest{12, 1, 0, 0};
    ShowGameWindow(kConfirmWindow, 1);
    EXPECT_FALSE(Answer(kPartAction));
    EXPECT_TRUE(Open(kConfirmWindow));
    // Through the dispatch: kind 13's "no" goes to the wizard's answers.
    ShowGameWindow(kConfirmWindow, 0);
    ShowGameWindow(kStationWizardWindow, 0);
    ShowGameWindow(kPointWizardWindow, 1);
    // Asks a real question, because the answer "no" has to know which step windows were put away.
    // The point wizard window coming back is the sign that the dispatch reached the wizard's
    // handler.
    ASSERT_TRUE(Diagram(226));
    ASSERT_FALSE(Open(kPointWizardWindow));
    EXPECT_EQ(DispatchUiCommand(kPartCancel, true), 1);
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_TRUE(Open(kPointWizardWindow));
}

} // namespace
