// The timetable edits of the station windows, through a real timetable
// record of a shown station: what each action leaves of the departures,
// the unlocking of a locked entry, a single departure for interval 0, which
// entries the marks reach (trains, and platforms with option 52), the direct
// writes of shared entries, the day, month, turn-back and work settings, and
// the two copies.
#include "core/GameOptions.h"
#include "ui/TimetableEdits.h"

#include "trains/TrainOperation.h"
#include "ui/TimetableWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both work bits at once: the value written into entries and the mask that reads the work setting
// back.
constexpr uint16_t kEditsWork = kStopUnload | kStopLoad;
// The six flags an action can set, as one mask. Comparing the masked word with a single flag also
// proves that the previous action's flag is gone, while the work, day-type and lock bits stay out
// of the comparison.
constexpr uint16_t kEditsActionBits =
    kStopOneHour | kStopPass | kStopWaitOpposing | kStopWaitOvertake | kStopWaitArrival | kStopStay;

// Index into the view's flat arrays, where the platforms of one train lie next to each other:
// train 2, platform 1 is 2 * kTimetablePlatformCount + 1. The record itself is indexed
// [train][platform] instead.
int EditsEntry(int t, int p) { return t * kTimetablePlatformCount + p; }

} // namespace

// GoogleTest builds a new fixture for each test, so World sets up the globals before the body and
// its destructor puts them back afterwards, even when an ASSERT ends the test early.
class TimetableEditsTest : public ::testing::Test {
protected:
    TimetableWorld World;
};

TEST_F(TimetableEditsTest, OnlyLeavingAtSetMinutesKeepsTheDeparturesEveryOtherActionForgetsThem)
{
    struct Case {
        int Action;
        uint16_t Flag;  // the action's flag bit
        bool WaitReset; // the train's platform marks start afresh
    };
    const Case cases[] = {
        {0, kStopOneHour, false},     {1, kStopPass, false},        {2, kStopWaitOpposing, true},
        {3, kStopWaitOvertake, true}, {4, kStopWaitArrival, true},  {5, 0, false},
        {6, kStopStay, false},        {9, kStopOneHour, false}, // 7 or more counts as 0
    };
    // World leaves g_pTrainOperation null, so the test installs a table of its own to watch the
    // platform marks being reset.
    auto trains = std::make_unique<CTrainOperation>();
    g_pTrainOperation = trains.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        // Written again in each round, because an earlier case may have left 255 here. The 1
        // differs from the reset value, so both outcomes can be told apart.
        trains->stopRecords[3].platformMarks[0] = 1;
        World.SetEntry(3, 0, kEditsWork, 480, 30); // 08:00 every 30 minutes
        TimetableWorld::Select(3);
        // Checks that the view read 480 and 30 back from the minute map. Without this, the zeros
        // expected after the edit could have been there from the start.
        ASSERT_EQ(g_StationTimetableView.FirstDeparture[EditsEntry(3, 0)], 480);
        ASSERT_EQ(g_StationTimetableView.Interval[EditsEntry(3, 0)], 30);

        SetStopActionForSelection(c.Action);

        // Action 5 expects 0 here: leaving at set minutes is the state with none of the action
        // flags.
        EXPECT_EQ(World.Record->Flags[3][0] & kEditsActionBits, c.Flag);
        EXPECT_EQ(World.Record->Flags[3][0] & kEditsWork, kEditsWork);
        EXPECT_EQ(trains->stopRecords[3].platformMarks[0], c.WaitReset ? 255 : 1);
        if (c.Action == 5) {
            EXPECT_EQ(World.MinuteCount(3, 0), 32); // 08:00, 08:30, ... 23:30
            EXPECT_TRUE(World.MinuteSet(3, 0, 1410));
            EXPECT_EQ(g_StationTimetableView.FirstDeparture[EditsEntry(3, 0)], 480);
            EXPECT_EQ(g_StationTimetableView.Interval[EditsEntry(3, 0)], 30);
        } else {
            // The departures must go from the record and from the view alike, or the two would
            // disagree until the next rebuild.
            EXPECT_EQ(World.MinuteCount(3, 0), 0);
            EXPECT_EQ(g_StationTimetableView.FirstDeparture[EditsEntry(3, 0)], 0);
            EXPECT_EQ(g_StationTimetableView.Interval[EditsEntry(3, 0)], 0);
        }
    }
    // The table is freed when this body ends, before World's destructor runs, so the global must
    // not keep pointing at it.
    g_pTrainOperation = nullptr;
}

TEST_F(TimetableEditsTest, ALockedEntryLosesItsLockAndRunsEveryDayOfEveryMonth)
{
    // SetEntry stores the flags directly, so it can put a lock, a day type and an action into one
    // entry without going through the edits.
    World.SetEntry(7, 0, kStopLocked | kStopWorkdaysOnly | kStopPass);
    World.Record->Weekdays[7][0] = 0x3E;
    World.Record->Months[7][0] = MonthMaskBit(4);
    TimetableWorld::Select(7);

    SetStopActionForSelection(kStopActionStay);

    // The whole word is compared, not a mask: the lock, the workdays bit and the old pass flag
    // must all be gone.
    EXPECT_EQ(World.Record->Flags[7][0], kStopStay);
    EXPECT_EQ(World.Record->Weekdays[7][0], kEveryWeekday);
    EXPECT_EQ(World.Record->Months[7][0], kEveryMonth);
    EXPECT_EQ(g_StationTimetableView.Action[EditsEntry(7, 0)], kStopActionStay);
}

TEST_F(TimetableEditsTest, TheFirstDepartureAndTheIntervalSetTheMinutesIntervalZeroOnlyTheFirst)
{
    World.SetEntry(0, 0, kEditsWork);
    TimetableWorld::Select(0);

    // Only the hour is set yet; minute and interval are still 0, which gives the single departure
    // 7 * 60 = 420.
    SetStopFirstHour(7);
    EXPECT_EQ(World.MinuteCount(0, 0), 1);
    EXPECT_TRUE(World.MinuteSet(0, 0, 420));
    // The hour is kept and the old minute 420 is cleared: one departure at 420 + 15 = 435.
    SetStopFirstMinute(15);
    EXPECT_EQ(World.MinuteCount(0, 0), 1);
    EXPECT_TRUE(World.MinuteSet(0, 0, 435));

    SetStopInterval(20);
    // (1435 - 435) / 20 + 1 = 51 departures.
    EXPECT_EQ(World.MinuteCount(0, 0), 51); // 07:15 .. 23:55
    EXPECT_TRUE(World.MinuteSet(0, 0, 1435));
    // 415 is one interval before the first departure: the series runs forward from 435 and is not
    // extended back towards midnight.
    EXPECT_FALSE(World.MinuteSet(0, 0, 415));

    SetStopInterval(kMinutesPerDay); // out of range: one departure
    EXPECT_EQ(World.MinuteCount(0, 0), 1);
    EXPECT_TRUE(World.MinuteSet(0, 0, 435));

    // An hour or minute out of range counts as 0.
    SetStopFirstHour(24);
    // The hour already fell back to 0, leaving 00:15; with the minute at 0 as well, the departure
    // ends up at minute 0.
    SetStopFirstMinute(-3);
    EXPECT_TRUE(World.MinuteSet(0, 0, 0));
    EXPECT_EQ(World.MinuteCount(0, 0), 1);
}

TEST_F(TimetableEditsTest, TheEditsReachTheMarkedTrainsAndWithOption52OnlyTheMarkedPlatforms)
{
    TimetableWorld::Select(2);
    // Set after Select, which clears the marks of the other trains. Train 5 is now marked without
    // being the selected one.
    g_TrainMarks[5] = 1;
    SetStopDayType(1);
    for (int t : {2, 5})
        EXPECT_EQ(World.Record->Flags[t][0] & kStopWorkdaysOnly, kStopWorkdaysOnly) << t;
    EXPECT_EQ(World.Record->Flags[3][0] & kStopWorkdaysOnly, 0);

    TimetableWorld::SetPerPlatform(true);
    // Select also drops the mark of train 5, so the month may reach only train 2 at platform index
    // 1. The checks below cover the other platform of train 2 and the same platform of train 5.
    TimetableWorld::Select(2, 1);
    SetStopMonth(4);
    EXPECT_EQ(World.Record->Months[2][1], MonthMaskBit(4));
    EXPECT_EQ(World.Record->Months[2][0], kEveryMonth);
    EXPECT_EQ(World.Record->Months[5][1], kEveryMonth);
    EXPECT_EQ(g_StationTimetableView.Month[EditsEntry(2, 1)], 4);
}

TEST_F(TimetableEditsTest, SharedEntriesTakeTheDirectWritesUpToTheMarkedPlatform)
{
    // Option on but entries still shared is a pair SetPerPlatform can't produce, as it sets the
    // two opposite to each other; hence the direct writes.
    g_OptionTable[kOptionPlatformTimetables].flag = 1;
    g_StopEntriesShared = 1;
    TimetableWorld::Select(4, 2);
    World.Record->Flags[4][0] |= kStopLocked;
    for (int p = 0; p < kTimetablePlatformCount; ++p) {
        // Values that differ from the every-day and every-month masks, so each platform shows
        // whether the edit wrote to it.
        World.Record->Weekdays[4][p] = 0x01;
        World.Record->Months[4][p] = 0x001;
    }

    SetStopActionForSelection(kStopActionPass);

    for (int p = 0; p < kTimetablePlatformCount; ++p) {
        SCOPED_TRACE(p);
        // Platform 2 alone is marked, yet the entries 0, 1 and 2 are written; those above it keep
        // their old values.
        const bool reached = p <= 2;
        EXPECT_EQ(World.Record->Weekdays[4][p], reached ? kEveryWeekday : 0x01);
        EXPECT_EQ(World.Record->Months[4][p], reached ? kEveryMonth : 0x001);
    }
    EXPECT_EQ(World.Record->Flags[4][0] & kStopLocked, 0);
    EXPECT_EQ(World.Record->Flags[4][0] & kStopPass, kStopPass);
}

TEST_F(TimetableEditsTest, DayTypeMonthTurnBackAndWorkSetTheirBits)
{
    TimetableWorld::Select(1);
    struct DayCase {
        int Type;
        uint16_t Bits;
    };
    // The cases share one entry, so type 2 following type 1 also proves that the workdays bit is
    // cleared. Types 3 and -1 are out of range and leave neither bit.
    for (const DayCase& c : {DayCase{0, 0}, DayCase{1, kStopWorkdaysOnly}, DayCase{2, kStopDaysOffOnly},
                             DayCase{3, 0}, DayCase{-1, 0}}) {
        // A partial mask is put back each round, because the previous round already widened it to
        // every weekday.
        World.Record->Weekdays[1][0] = 0x41;
        SetStopDayType(c.Type);
        EXPECT_EQ(World.Record->Flags[1][0] & (kStopWorkdaysOnly | kStopDaysOffOnly), c.Bits) << c.Type;
        EXPECT_EQ(World.Record->Weekdays[1][0], kEveryWeekday) << c.Type;
    }
    struct MonthCase {
        int Month;
        uint16_t Mask;
    };
    // Month n is bit n - 1: 12 gives 0x800 and 1 gives 0x001. 0 and the out-of-range 13 both mean
    // every month.
    for (const MonthCase& c : {MonthCase{12, 0x800}, MonthCase{1, 0x001}, MonthCase{0, kEveryMonth},
                               MonthCase{13, kEveryMonth}}) {
        SetStopMonth(c.Month);
        EXPECT_EQ(World.Record->Months[1][0], c.Mask) << c.Month;
    }
    struct WorkCase {
        int Mode;
        uint16_t Bits;
    };
    // Mode 4 is out of range and follows mode 3, so it must clear both bits rather than leave
    // them.
    for (const WorkCase& c : {WorkCase{0, 0}, WorkCase{1, kStopLoad}, WorkCase{2, kStopUnload},
                              WorkCase{3, kEditsWork}, WorkCase{4, 0}}) {
        SetStopLoadMode(c.Mode);
        EXPECT_EQ(World.Record->Flags[1][0] & kEditsWork, c.Bits) << c.Mode;
    }
    SetStopFlag1(1);
    EXPECT_EQ(World.Record->Flags[1][0] & kStopReverse, kStopReverse);
    EXPECT_EQ(g_StationTimetableView.Reverse[EditsEntry(1, 0)], 1);
    SetStopFlag1(0);
    EXPECT_EQ(World.Record->Flags[1][0] & kStopReverse, 0);
}

TEST_F(TimetableEditsTest, NothingChangesWhileNoStationIsShown)
{
    TimetableWorld::Select(1);
    // Cleared after Select, whose rebuild fills in the station. The record stays reachable, so the
    // missing station alone has to stop the edits.
    g_StationTimetableView.Station = nullptr;
    const uint16_t before = World.Record->Flags[1][0];
    SetStopActionForSelection(kStopActionPass);
    SetStopDayType(1);
    EXPECT_EQ(World.Record->Flags[1][0], before);
}

TEST_F(TimetableEditsTest, CopyingToAllPlatformsOfATwoPlatformStationEditsPlatformsZeroAndOne)
{
    TimetableWorld::SetPerPlatform(true);
    // Only platform 0 is filled; platform 1 keeps its defaults until the copy. The direct writes
    // come before Select so that the rebuilt view shows them.
    World.SetEntry(6, 0, kStopReverse | kStopLoad | kStopWorkdaysOnly, 600, 60);
    World.Record->Months[6][0] = MonthMaskBit(3);
    TimetableWorld::Select(6, 0);

    CopyStopSettingToAllPlatforms();

    const uint16_t wanted = kStopReverse | kStopLoad | kStopWorkdaysOnly;
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(World.Record->Flags[6][p], wanted);
        EXPECT_EQ(World.Record->Months[6][p], MonthMaskBit(3));
        EXPECT_EQ(World.MinuteCount(6, p), 14); // 10:00 .. 23:00
        EXPECT_TRUE(World.MinuteSet(6, p, 600));
    }
    // World has two platforms by default, so entry 2 lies past the station's last one and must
    // stay untouched.
    EXPECT_EQ(World.Record->Flags[6][2], kStopDefaultFlags);
    EXPECT_EQ(World.MinuteCount(6, 2), 0);
    EXPECT_EQ(g_SelectedTrain, 6);
    // The selection stays on the last platform copied to and does not return to 0.
    EXPECT_EQ(g_SelectedPlatform, 1);
}

TEST_F(TimetableEditsTest, CopyingToAllTrainsEditsEveryTrainAtTheSelectedPlatformThenSelectsTheTrainAgain)
{
    World.SetEntry(1, 0, kStopPass);
    TimetableWorld::Select(1);

    CopyStopSettingToAllTrains();

    for (int t = 0; t < kTimetableTrainCount; ++t)
        EXPECT_EQ(World.Record->Flags[t][0] & kEditsActionBits, kStopPass) << t;
    EXPECT_EQ(g_SelectedTrain, 1);
    // Marks are 0 or 1, so their sum counts the marked trains. A copy that left its targets marked
    // would give more than 1 and let the next edit reach them all.
    int marked = 0;
    for (uint8_t m : g_TrainMarks)
        marked += m;
    EXPECT_EQ(marked, 1);
}
