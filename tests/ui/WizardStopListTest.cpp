// The diagram wizard's stop list: what a recorded stop holds, the full list
// dropping its oldest entry while the order offset counts on (and restarts
// at 900 after 1,900), the table following the newest entry, and the action
// the station wizard gives the newest entry.
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "trains/StationTimetable.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WizardStopListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Timetables = g_pStationTimetables;
        m_Shared = g_StopEntriesShared;
        m_Selected = g_SelectedTrain;
        m_Rows = g_WizardStopRows;
        m_Wizard = g_DiagramWizard;
        Block = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
        g_pStationTimetables = Block.get();
        InitStationTimetables();
        g_SelectedTrain = 3;
        g_WizardStopRows = 10;
        ClearWizardStopList();
    }
    void TearDown() override
    {
        g_pStationTimetables = m_Timetables;
        g_StopEntriesShared = m_Shared;
        g_SelectedTrain = m_Selected;
        g_WizardStopRows = m_Rows;
        g_DiagramWizard = m_Wizard;
        ClearWizardStopList();
    }

    // Stops of the selected train at station (k mod 100), platform 1.
    void RecordStops(int n)
    {
        for (int k = 0; k < n; ++k)
            RecordWizardStop(3, k % 100, 1, k / 60 % 24, k % 60);
    }

    std::unique_ptr<StationTimetableRecord[]> Block;

private:
    StationTimetableRecord* m_Timetables;
    int32_t m_Shared;
    int32_t m_Selected;
    int m_Rows;
    DiagramWizardState m_Wizard;
};

TEST_F(WizardStopListTest, StopsOfTheSelectedTrainAreRecordedWithTheirEntrysAction)
{
    struct Case {
        uint16_t flags;
        uint8_t action, option;
    };
    // The last matching bit wins; a locked entry shows as such.
    const Case cases[] = {
        {kStopDefaultFlags, 0, 0},
        {kStopOneHour | kStopPass, 1, 0},
        {kStopWaitOpposing | kStopReverse, 2, 1},
        {kStopWaitOvertake, 3, 0},
        {kStopWaitArrival | kStopOneHour, 4, 0},
        {0, 5, 0},
        {kStopStay | kStopPass, 6, 0},
        {kStopStay | kStopLocked, 7, 0},
    };
    g_StopEntriesShared = 0;
    int k = 0;
    for (const Case& c : cases) {
        Block[20 + k].Flags[3][2] = c.flags; // platform 3's own entry
        RecordWizardStop(3, 20 + k, 3, 8, k);
        ++k;
    }
    const WizardStopList& list = g_WizardStopList;
    ASSERT_EQ(list.Count, 8);
    for (k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const WizardStopEntry& e = list.Entries[k];
        EXPECT_EQ(e.Station, 20 + k);
        EXPECT_EQ(e.Platform, 2);
        EXPECT_EQ(e.Action, cases[k].action);
        EXPECT_EQ(e.Option, cases[k].option);
        EXPECT_EQ(e.Hour, 8);
        EXPECT_EQ(e.Minute, k);
    }
    EXPECT_EQ(list.Entries[8].Station, kWizardStopEmpty);

    // Another train, a station outside the table or no timetables: nothing.
    RecordWizardStop(4, 20, 1, 9, 0);
    RecordWizardStop(3, 100, 1, 9, 0);
    RecordWizardStop(3, -1, 1, 9, 0);
    g_pStationTimetables = nullptr;
    RecordWizardStop(3, 20, 1, 9, 0);
    EXPECT_EQ(list.Count, 8);
    // A platform below 1 is stored as the first.
    g_pStationTimetables = Block.get();
    RecordWizardStop(3, 21, 0, 9, 0);
    EXPECT_EQ(list.Entries[8].Platform, 0);
}

TEST_F(WizardStopListTest, FullListDropsTheOldestAndCountsTheOrderOn)
{
    RecordStops(100);
    WizardStopList& list = g_WizardStopList;
    EXPECT_EQ(list.Count, 100);
    EXPECT_EQ(list.OrderOffset, 0);
    EXPECT_EQ(list.Entries[99].Station, 99);

    RecordWizardStop(3, 42, 2, 23, 59);
    EXPECT_EQ(list.Count, 100);
    EXPECT_EQ(list.OrderOffset, 1);
    EXPECT_EQ(list.Entries[0].Station, 1) << "the oldest stop went";
    EXPECT_EQ(list.Entries[98].Station, 99);
    EXPECT_EQ(list.Entries[99].Station, 42);
    EXPECT_EQ(list.Entries[99].Hour, 23);
    EXPECT_EQ(list.Entries[99].Minute, 59);

    // After 1,900 dropped stops the offset starts again at 900: the order
    // numbers shown (mod 1,000) run on unchanged.
    list.OrderOffset = 1'898;
    RecordStops(1);
    EXPECT_EQ(list.OrderOffset, 1'899);
    RecordStops(1);
    EXPECT_EQ(list.OrderOffset, 900);
    RecordStops(1);
    EXPECT_EQ(list.OrderOffset, 901);
}

TEST_F(WizardStopListTest, TableFollowsTheNewestStop)
{
    WizardStopList& list = g_WizardStopList;
    struct Case {
        int stops;      // recorded in all
        int firstRow;   // set before the last one
        int wantFirst;  // then
        int wantCurrent;
    };
    const Case cases[] = {
        {1, 0, 0, 0},
        {10, 0, 0, 9},
        {11, 0, 1, 10},  // the row below the table was written
        {15, 5, 5, 14},
        {30, 0, 20, 29}, // scrolled back: the table comes to the newest
        {100, 90, 90, 99},
        {130, 90, 90, 99}, // full: the newest stays in the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stops);
        ClearWizardStopList();
        RecordStops(c.stops - 1);
        list.FirstRow = c.firstRow;
        RecordStops(1);
        EXPECT_EQ(list.FirstRow, c.wantFirst);
        EXPECT_EQ(list.Current, c.wantCurrent);
    }

    // A larger table never scrolls past the list's end.
    g_WizardStopRows = 20;
    ClearWizardStopList();
    RecordStops(100);
    EXPECT_EQ(list.FirstRow, 80);
}

TEST_F(WizardStopListTest, StationWizardSetsTheNewestStopsAction)
{
    g_DiagramWizard.Action = 4;
    SetWizardStopAction();
    EXPECT_EQ(g_WizardStopList.Entries[0].Action, 0) << "an empty list takes nothing";

    RecordStops(3);
    SetWizardStopAction();
    EXPECT_EQ(g_WizardStopList.Entries[2].Action, 4);
    EXPECT_EQ(g_WizardStopList.Entries[1].Action, 0);

    // A count from damaged state outside 1..100 writes nothing.
    g_WizardStopList.Count = 101;
    g_DiagramWizard.Action = 6;
    SetWizardStopAction();
    EXPECT_EQ(g_WizardStopList.Entries[99].Action, 0);
}

} // namespace
