// The stamps of the timetable windows: which passes and stops leave one
// (marked trains, the shown point or station, the wizard, the platform
// marks), what a stamp holds, the 40 kept, the track following's report at a
// point and the emptying of both lists.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainOperation.h"
#include "ui/TrainSelection.h"
#include "ui/DiagramStamps.h"
#include "ui/UiFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Two piece numbers used in the same cell: a point's schedule is found by cell, level and piece
// together.
constexpr uint16_t kDstPiece = 64;
constexpr uint16_t kDstOtherPiece = 94;
constexpr int64_t kDstHourMs = 3'600'000;
constexpr int64_t kDstMinuteMs = 60'000;

// Gives each test its own record pool and train object behind the global pointers, with marks,
// option, wizard and views blank, so that a stamp can arise only from what the test itself sets.
class DiagramStampsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        m_Option = g_OptionTable[kOptionPlatformTimetables];
        m_Wizard = g_DiagramWizardActive;
        m_Operation = g_pTrainOperation;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        m_PointView = std::make_unique<PointDiagramView>(g_PointScheduleView);
        m_StationView = std::make_unique<StationDiagramView>(g_StationTimetableView);

        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        // The pool must be in place by now. After the clearing, records are handed out from the
        // start, so the first AllocDiagram of a test takes record 0 and the second record 1.
        ClearAllDiagrams();
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        std::memset(g_TrainPlatformMarks, 0, sizeof g_TrainPlatformMarks);
        g_DiagramWizardActive = 0;
        SetPlatformOption(0);
        g_PointScheduleView = PointDiagramView{};
        g_StationTimetableView = StationDiagramView{};
        ClearPointScheduleChanges();
    }
    void TearDown() override
    {
        ClearPointScheduleChanges();
        g_GameHooks = m_Hooks;
        g_OptionTable[kOptionPlatformTimetables] = m_Option;
        g_DiagramWizardActive = m_Wizard;
        g_pTrainOperation = m_Operation;
        // Pool is freed with the fixture, so the global must not keep pointing at it. The point
        // view may hold a record of the pool too, and loses it when the saved view is put back
        // below.
        g_pDiagramRecords = nullptr;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        g_PointScheduleView = *m_PointView;
        g_StationTimetableView = *m_StationView;
    }

    static void SetPlatformOption(int on) { g_OptionTable[kOptionPlatformTimetables].flag = static_cast<int8_t>(on); }
    static int CountStamps(const TimetableStamp* stamps)
    {
        // A slot counts as a stamp while its lifetime is above 0, so both zeroed slots and stamps
        // that have run out are passed over.
        return static_cast<int>(
            std::count_if(stamps, stamps + kTimetableStampCount, [](const TimetableStamp& s) { return s.LifetimeMs > 0; }));
    }
    // New stamps enter at the last index and the older ones move down, so the end of the array is
    // the newest.
    static const TimetableStamp& Newest(const TimetableStamp* stamps) { return stamps[kTimetableStampCount - 1]; }
    // The point view shows pool record `index`.
    static void ShowPool(int index)
    {
        // Index and pointer are set together so that the view names the same record both ways. The
        // index must lie within the pool.
        g_PointScheduleView.PoolIndex = index;
        g_PointScheduleView.Record = &g_pDiagramRecords[index];
    }
    static void ShowStation(int index) { g_StationTimetableView.StationIndex = index; }
    // Train `train`'s one car with its head at (x, y, z).
    void PlaceHead(int train, float x, float y, float z)
    {
        // With travelDir 1 the head of the train is end A, the position the station stamp reads.
        TrainCar& car = Trains->Car(train, 0);
        car.travelDir = 1;
        car.endA[0] = x;
        car.endA[1] = y;
        car.endA[2] = z;
    }

    std::unique_ptr<DiagramRecord[]> Pool;
    std::unique_ptr<CTrainOperation> Trains;

private:
    GameHooks m_Hooks;
    GameOptionEntry m_Option{};
    int32_t m_Wizard = 0;
    CTrainOperation* m_Operation = nullptr;
    uint8_t m_Marks[60] = {};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
    std::unique_ptr<PointDiagramView> m_PointView;
    std::unique_ptr<StationDiagramView> m_StationView;
};

TEST_F(DiagramStampsTest, PointStampHoldsTheTrainTimeAndCell)
{
    ShowPool(3);
    g_TrainMarks[12] = 1;
    // The arguments are train, hour, minute, cell x, cell y, level and pool index. They all
    // differ, so two swapped fields would be noticed, and the closing 3 matches the record shown.
    AddPointStamp(12, 23, 59, 200, 17, 4, 3);
    ASSERT_EQ(CountStamps(g_PointStamps), 1);
    const TimetableStamp& s = Newest(g_PointStamps);
    EXPECT_EQ(s.LifetimeMs, 1000);
    EXPECT_EQ(s.Train, 12);
    EXPECT_EQ(s.Hour, 23);
    EXPECT_EQ(s.Minute, 59);
    EXPECT_EQ(s.CellX, 200);
    EXPECT_EQ(s.CellY, 17);
    EXPECT_EQ(s.Level, 4);
    EXPECT_EQ(CountStamps(g_StationStamps), 0);
}

TEST_F(DiagramStampsTest, PointStampsOnlyForMarkedTrainsAtTheShownPointUnlessTheWizardRuns)
{
    ShowPool(3);
    g_TrainMarks[1] = 1;
    struct Case {
        const char* Name;
        int Train, PoolIndex, Wizard;
        bool Stamped;
    };
    // The wizard lifts only the condition on the point: record 4 is stamped while 3 is shown, yet
    // unmarked train 2 still leaves nothing. Train 60 is the first past the marks table and -1
    // lies before it; both must be turned away before a mark is read, the latter even with the
    // wizard on.
    const Case cases[] = {
        {"marked train at the shown point", 1, 3, 0, true},
        {"unmarked train", 2, 3, 0, false},
        {"unmarked train while the wizard runs", 2, 3, 1, false},
        {"another point", 1, 4, 0, false},
        {"another point while the wizard runs", 1, 4, 1, true},
        {"no point", 1, -1, 0, false},
        {"train outside the table", 60, 3, 0, false},
        {"negative train", -1, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPointScheduleChanges();
        g_DiagramWizardActive = c.Wizard;
        AddPointStamp(c.Train, 1, 2, 3, 4, 5, c.PoolIndex);
        EXPECT_EQ(CountStamps(g_PointStamps), c.Stamped ? 1 : 0);
    }
    // Before any point view is built no point is the shown one.
    g_PointScheduleView = PointDiagramView{};
    g_DiagramWizardActive = 0;
    ClearPointScheduleChanges();
    // Index 0 is the telling one, because a blank view must not pass for a view that shows record
    // 0.
    AddPointStamp(1, 1, 2, 3, 4, 5, 0);
    EXPECT_EQ(CountStamps(g_PointStamps), 0);
}

TEST_F(DiagramStampsTest, FortyFirstStampPushesTheOldestOut)
{
    ShowPool(0);
    // Every train is marked, so neither trains 0 to 40 nor train 50 further down can be refused
    // for lack of a mark.
    std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), 1);
    for (int i = 0; i < 41; ++i)
        AddPointStamp(i, i / 60, i % 60, i, 0, 0, 0);
    // 41 stamps went in and 40 remain: train 0 is gone and slot k holds train k + 1, from 1 in
    // slot 0 to 40 in slot 39. The minute equals the train number since i stays below 60.
    ASSERT_EQ(CountStamps(g_PointStamps), 40);
    for (int k = 0; k < kTimetableStampCount; ++k) {
        EXPECT_EQ(g_PointStamps[k].Train, k + 1) << k;
        EXPECT_EQ(g_PointStamps[k].Minute, k + 1) << k;
    }

    // A stamp that has run out moves along like the others.
    g_PointStamps[kTimetableStampCount - 1].LifetimeMs = 0;
    AddPointStamp(50, 0, 0, 0, 0, 0, 0);
    // Train 40 was in slot 39 and is now in slot 38 with its lifetime still 0, so a slot that has
    // run out is not filled again in place.
    EXPECT_EQ(g_PointStamps[kTimetableStampCount - 2].Train, 40);
    EXPECT_EQ(g_PointStamps[kTimetableStampCount - 2].LifetimeMs, 0);
    EXPECT_EQ(Newest(g_PointStamps).Train, 50);
}

TEST_F(DiagramStampsTest, StationStampTakesTheCellOfTheTrainsHead)
{
    ShowStation(7);
    g_TrainMarks[4] = 1;
    // A cell is 32 units on each axis and the position is cut down, not rounded: x is 351.5, and
    // 351.5 / 32 = 10.98 must give 10, not 11. In the same way y = 6400.5 gives 200 and z = 98
    // gives level 3.
    PlaceHead(4, 32.0f * 10 + 31.5f, 32.0f * 200 + 0.5f, 32.0f * 3 + 2.0f);
    AddStationStamp(4, 7, 2, 8, 15);
    ASSERT_EQ(CountStamps(g_StationStamps), 1);
    const TimetableStamp& s = Newest(g_StationStamps);
    EXPECT_EQ(s.LifetimeMs, 1000);
    EXPECT_EQ(s.Train, 4);
    EXPECT_EQ(s.Hour, 8);
    EXPECT_EQ(s.Minute, 15);
    EXPECT_EQ(s.CellX, 10);
    EXPECT_EQ(s.CellY, 200);
    EXPECT_EQ(s.Level, 3);
    EXPECT_EQ(CountStamps(g_PointStamps), 0);

    // Without the trains nothing tells where the head is.
    g_pTrainOperation = nullptr;
    // The call leaves the list as it was instead of adding a stamp with a made-up cell.
    AddStationStamp(4, 7, 2, 8, 16);
    EXPECT_EQ(CountStamps(g_StationStamps), 1);
}

TEST_F(DiagramStampsTest, StationStampsFollowTheShownStationAndThePlatformMarks)
{
    ShowStation(7);
    g_TrainMarks[4] = 1;
    g_TrainMarks[5] = 1;
    g_TrainPlatformMarks[4][1] = 1; // platform 2
    PlaceHead(4, 40.0f, 40.0f, 64.0f);
    PlaceHead(5, 40.0f, 40.0f, 64.0f);
    struct Case {
        const char* Name;
        int Option52, Train, Station, Platform, Wizard;
        bool Stamped;
    };
    // With the option on, platform p is looked up at index p - 1: platform 2 finds the mark at
    // [4][1], platform 1 meets the unmarked [4][0], and 0 and 6 have no mark to read. With it off,
    // the train's own mark is enough, so train 5 is stamped at platform 5. Unlike at points, the
    // wizard does not open up other stations.
    const Case cases[] = {
        {"marked train at the shown station", 0, 4, 7, 1, 0, true},
        {"any platform while per-platform timetables are off", 0, 5, 7, 5, 0, true},
        {"another station", 0, 4, 8, 2, 0, false},
        {"another station while the wizard runs", 0, 4, 8, 2, 1, false},
        {"unmarked train", 0, 6, 7, 2, 0, false},
        {"the marked platform", 1, 4, 7, 2, 0, true},
        {"an unmarked platform of a marked train", 1, 4, 7, 1, 0, false},
        {"a train without platform marks", 1, 5, 7, 2, 0, false},
        {"on no platform", 1, 4, 7, 0, 0, false},
        {"a platform past the fifth", 1, 4, 7, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPointScheduleChanges();
        SetPlatformOption(c.Option52);
        g_DiagramWizardActive = c.Wizard;
        AddStationStamp(c.Train, c.Station, c.Platform, 9, 0);
        EXPECT_EQ(CountStamps(g_StationStamps), c.Stamped ? 1 : 0);
    }
    // No station shown.
    ShowStation(-1);
    SetPlatformOption(0);
    ClearPointScheduleChanges();
    // The station passed equals the shown index, both -1, so comparing the two is not enough; a
    // negative station has to be refused as well.
    AddStationStamp(4, -1, 1, 9, 0);
    EXPECT_EQ(CountStamps(g_StationStamps), 0);
}

TEST_F(DiagramStampsTest, TrainAtAPointStampsThatPointsScheduleWithTheTimeOfDay)
{
    // Both points lie in one cell and differ only in their piece. They take records 0 and 1 in
    // this order, so ShowPool(1) shows the one on kDstOtherPiece.
    ASSERT_EQ(AllocDiagram(40, 41, 2, kDstPiece), 1);
    ASSERT_EQ(AllocDiagram(40, 41, 2, kDstOtherPiece), 1);
    g_TrainMarks[9] = 1;
    ShowPool(1);

    // Day 3, 17:42 and some seconds.
    const int64_t time = 3 * 24 * kDstHourMs + 17 * kDstHourMs + 42 * kDstMinuteMs + 31'000;
    // Only the time of day reaches the stamp: from 322,951,000 ms the three whole days and the 31
    // seconds fall away, which leaves 17:42.
    OnTrainAtPoint(40, 41, 2, kDstOtherPiece, 9, time);
    ASSERT_EQ(CountStamps(g_PointStamps), 1);
    const TimetableStamp& s = Newest(g_PointStamps);
    EXPECT_EQ(s.Train, 9);
    EXPECT_EQ(s.Hour, 17);
    EXPECT_EQ(s.Minute, 42);
    EXPECT_EQ(s.CellX, 40);
    EXPECT_EQ(s.CellY, 41);
    EXPECT_EQ(s.Level, 2);

    // The cell's other point is not the shown one; a cell without schedule
    // and a cell off the map leave nothing.
    OnTrainAtPoint(40, 41, 2, kDstPiece, 9, time);
    OnTrainAtPoint(50, 41, 2, kDstPiece, 9, time);
    OnTrainAtPoint(-1, 41, 2, kDstPiece, 9, time);
    EXPECT_EQ(CountStamps(g_PointStamps), 1);
    ShowPool(0);
    OnTrainAtPoint(40, 41, 2, kDstPiece, 9, 0);
    // The earlier stamp is still there, so the new one makes two. Time 0 is a valid moment and
    // gives 0:00.
    EXPECT_EQ(CountStamps(g_PointStamps), 2);
    EXPECT_EQ(Newest(g_PointStamps).Hour, 0);
    EXPECT_EQ(Newest(g_PointStamps).Minute, 0);
}

TEST_F(DiagramStampsTest, ClearingEmptiesBothListsAndTheProgramHooksReachTheStamps)
{
    RemoveDiagramStampServices();
    // Both hooks are emptied first, so that finding them set below can only be the work of the
    // installing call.
    g_GameHooks.OnTrainAtPoint = nullptr;
    g_GameHooks.AddStationStamp = nullptr;
    InstallDiagramStampServices();
    ASSERT_NE(g_GameHooks.OnTrainAtPoint, nullptr);
    ASSERT_NE(g_GameHooks.AddStationStamp, nullptr);

    ASSERT_EQ(AllocDiagram(40, 41, 2, kDstPiece), 1);
    ShowPool(0);
    ShowStation(2);
    g_TrainMarks[3] = 1;
    // The station stamp takes its cell from the train's head, so the car needs a position before
    // the hook is called.
    PlaceHead(3, 1.0f, 1.0f, 1.0f);
    g_GameHooks.OnTrainAtPoint(40, 41, 2, kDstPiece, 3, 5 * kDstMinuteMs);
    g_GameHooks.AddStationStamp(3, 2, 1, 0, 6);
    EXPECT_EQ(CountStamps(g_PointStamps), 1);
    EXPECT_EQ(CountStamps(g_StationStamps), 1);

    ClearPointScheduleChanges();
    for (const TimetableStamp* list : {g_PointStamps, g_StationStamps})
        for (int k = 0; k < kTimetableStampCount; ++k) {
            // A lifetime of 0 alone would make a slot count as empty; the train and cell checks
            // show that the contents are wiped too.
            EXPECT_EQ(list[k].LifetimeMs, 0);
            EXPECT_EQ(list[k].Train, 0);
            EXPECT_EQ(list[k].CellX, 0);
        }

    // The removal takes out only its own.
    void (*other)(int, int, int, int, int) = [](int, int, int, int, int) {};
    g_GameHooks.AddStationStamp = other;
    // The point hook still holds the installed function and becomes null, while the station hook
    // has been replaced meanwhile and must keep its new function.
    RemoveDiagramStampServices();
    EXPECT_EQ(g_GameHooks.OnTrainAtPoint, nullptr);
    EXPECT_EQ(g_GameHooks.AddStationStamp, other);
}

} // namespace
