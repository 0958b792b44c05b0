// The point view: the branch flags of every train, the first and last set
// minute and the minute bytes of the train it is built for, the all-day rule
// while branch times are off, a point without schedule, and which open
// windows get their views rebuilt.
#include "support/OpenWindowSet.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/TrainSelection.h"
#include "world/CursorInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Checks what BuildPointDiagramView copies from a diagram pool into the global
// g_PointScheduleView. A test allocates records, sets minutes in train rows, names a cell and
// ordinal through ShowPoint and then builds; the build finds its record through
// g_SelectedTrackCell and g_pDiagramRecords, as only the train is passed in. The last two tests
// reach the build through RebuildOpenDiagramViews and SelectTrain, where the set of open windows
// decides whether it happens. All of this is global state, so the fixture saves or resets it
// around each test.
constexpr int kPdvtBranchTimes = 53;
constexpr uint16_t kPdvtPiece = 64;
constexpr uint16_t kPdvtOtherPiece = 94;

class PointDiagramViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Option = g_OptionTable[kPdvtBranchTimes];
        m_Cell = g_SelectedTrackCell;
        m_Selected = g_SelectedTrain;
        m_Wizard = g_DiagramWizardActive;
        m_Hooks = g_GameHooks;
        // With the hook null, nothing a test calls can post through it. The whole hook table comes
        // back in TearDown.
        g_GameHooks.PostGameMessage = nullptr;
        // The byte count is that of the member array, so m_Marks has to match the size of
        // g_TrainMarks for the save and restore to cover it all.
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        g_DiagramWizardActive = 0;
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        // ClearAllDiagrams takes no pool argument, so the global pointer must be set before the
        // call.
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
        g_PointScheduleView = PointDiagramView{};
        // Branch times are on by default here; tests of the all-day rule switch them off after
        // filling their rows.
        SetBranchTimes(1);
        Windows.clear();
    }
    void TearDown() override
    {
        Windows.clear();
        // Pool is freed only when the fixture is destroyed, after TearDown, so the global pointer
        // is dropped first and never dangles.
        g_pDiagramRecords = nullptr;
        g_OptionTable[kPdvtBranchTimes] = m_Option;
        g_SelectedTrackCell = m_Cell;
        g_SelectedTrain = m_Selected;
        g_DiagramWizardActive = m_Wizard;
        g_GameHooks = m_Hooks;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        // The view's Record points into Pool, so it must not outlive the test either.
        g_PointScheduleView = PointDiagramView{};
    }

    static void SetBranchTimes(int on) { g_OptionTable[kPdvtBranchTimes].flag = static_cast<int8_t>(on); }
    // The ordinal tells apart several points on one cell, counted from 0.
    static void ShowPoint(int x, int y, int level, int ordinal) { g_SelectedTrackCell = {x, y, level, ordinal}; }
    // Minute `m` of the day in `train`'s row.
    static void SetMinute(DiagramRecord& record, int train, int m) { SetDiagramMinutes(train, 1, m / 60, m % 60, record); }
    // Reads the record, not the view, so it shows whether a build changed the schedule itself. The
    // sum relies on IsMinuteSet giving 0 or 1.
    static int CountMinutes(const DiagramRecord& record, int train)
    {
        int n = 0;
        for (int m = 0; m < 1440; ++m)
            n += IsMinuteSet(m / 60, m % 60, train, record);
        return n;
    }

    // Tests index this directly: after ClearAllDiagrams the records are expected at 0, 1, 2 in the
    // order they were allocated.
    std::unique_ptr<DiagramRecord[]> Pool;
    OpenWindowSet Windows;

private:
    GameOptionEntry m_Option{};
    SelectedTrackCell m_Cell{};
    int32_t m_Selected = 0;
    int32_t m_Wizard = 0;
    GameHooks m_Hooks;
    uint8_t m_Marks[60] = {};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
};

TEST_F(PointDiagramViewTest, BranchFlagsAndFirstAndLastMinuteOfTheTrain)
{
    ASSERT_EQ(AllocDiagram(12, 34, 3, kPdvtPiece), 1);
    DiagramRecord& record = Pool[0];
    struct Case {
        const char* Name;
        std::vector<int> Minutes;
        int First, Last;
    };
    // An empty row reports 0 and 1439, the same times as a row set at both ends of the day, so
    // only Direction tells the two apart. 7:30 is minute 7 * 60 + 30 = 450.
    const Case cases[] = {
        {"empty row", {}, 0, 1439},
        {"one minute", {7 * 60 + 30}, 450, 450},
        {"first and last minute of the day", {0, 1439}, 0, 1439},
        {"a run and a lone minute", {61, 62, 63, 1200}, 61, 1200},
        {"last minute only", {1439}, 1439, 1439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one record, and minutes of the previous case would otherwise add up in
        // the row.
        ClearDiagramRow(5, record);
        for (int m : c.Minutes)
            SetMinute(record, 5, m);
        ShowPoint(12, 34, 3, 0);
        BuildPointDiagramView(5);

        const PointDiagramView& view = g_PointScheduleView;
        EXPECT_EQ(view.Record, &record);
        EXPECT_EQ(view.PoolIndex, 0);
        EXPECT_EQ(view.X, 12);
        EXPECT_EQ(view.Y, 34);
        EXPECT_EQ(view.Level, 3);
        EXPECT_EQ(view.Direction[5], c.Minutes.empty() ? 0 : 1);
        EXPECT_EQ(view.FirstMinute[5], c.First);
        EXPECT_EQ(view.LastMinute[5], c.Last);
        std::vector<int> shown;
        for (int m = 0; m < 1440; ++m)
            if (view.Minutes[m] != 0)
                shown.push_back(m);
        EXPECT_EQ(shown, c.Minutes);
        // With branch times on the row is left as it was.
        EXPECT_EQ(CountMinutes(record, 5), static_cast<int>(c.Minutes.size()));
    }
}

TEST_F(PointDiagramViewTest, BranchFlagsCoverEveryTrainAndTheMinutesOnlyTheBuiltOne)
{
    ASSERT_EQ(AllocDiagram(1, 2, 0, kPdvtPiece), 1);
    DiagramRecord& record = Pool[0];
    SetMinute(record, 0, 100);
    SetMinute(record, 17, 600);
    SetMinute(record, 59, 1439);
    // Marker values that the schedule cannot produce: train 17's only minute is 600, so a build
    // that touched its times would replace both.
    g_PointScheduleView.FirstMinute[17] = 123;
    g_PointScheduleView.LastMinute[17] = 456;
    ShowPoint(1, 2, 0, 0);
    BuildPointDiagramView(0);

    const PointDiagramView& view = g_PointScheduleView;
    for (int t = 0; t < kDiagramTrainRows; ++t)
        EXPECT_EQ(view.Direction[t], t == 0 || t == 17 || t == 59 ? 1 : 0) << t;
    EXPECT_EQ(view.Minutes[100], 1);
    // Minute 600 belongs to train 17, while the minute bytes describe train 0 alone.
    EXPECT_EQ(view.Minutes[600], 0);
    // Another train's minutes are those of its own last build.
    EXPECT_EQ(view.FirstMinute[17], 123);
    EXPECT_EQ(view.LastMinute[17], 456);
}

TEST_F(PointDiagramViewTest, WithoutBranchTimesTheTrainsRowIsAllDayOrNever)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    DiagramRecord& record = Pool[0];
    SetMinute(record, 3, 725);
    SetMinute(record, 4, 10);
    SetBranchTimes(0);
    ShowPoint(8, 9, 2, 0);

    BuildPointDiagramView(3);
    // A reference to the global, so the checks after the second build below see the new contents.
    const PointDiagramView& view = g_PointScheduleView;
    // The build writes to the schedule as well as the view: the single minute 725 has grown to the
    // full 1440.
    EXPECT_EQ(CountMinutes(record, 3), 1440);
    EXPECT_EQ(view.Direction[3], 1);
    EXPECT_EQ(view.FirstMinute[3], 0);
    EXPECT_EQ(view.LastMinute[3], 1439);
    for (int m = 0; m < 1440; ++m)
        ASSERT_EQ(view.Minutes[m], 1) << m;
    // Only the train the view is built for is touched.
    EXPECT_EQ(CountMinutes(record, 4), 1);

    // A train without any minute stays without.
    BuildPointDiagramView(6);
    EXPECT_EQ(CountMinutes(record, 6), 0);
    EXPECT_EQ(view.Direction[6], 0);
    EXPECT_EQ(view.FirstMinute[6], 0);
    EXPECT_EQ(view.LastMinute[6], 1439);
    // The previous build left all 1440 bytes at 1, so this one has to clear them.
    for (int m = 0; m < 1440; ++m)
        ASSERT_EQ(view.Minutes[m], 0) << m;
}

TEST_F(PointDiagramViewTest, SecondPointOfACellIsFoundByItsOrdinal)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    // A record of another cell between the two makes the pool index 2 differ from the ordinal 1,
    // so mixing them up would show.
    ASSERT_EQ(AllocDiagram(40, 40, 1, kPdvtPiece), 1);
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtOtherPiece), 1);
    SetMinute(Pool[2], 1, 1000);
    ShowPoint(8, 9, 2, 1);
    BuildPointDiagramView(1);
    EXPECT_EQ(g_PointScheduleView.Record, &Pool[2]);
    EXPECT_EQ(g_PointScheduleView.PoolIndex, 2);
    EXPECT_EQ(g_PointScheduleView.Ordinal, 1);
    EXPECT_EQ(g_PointScheduleView.FirstMinute[1], 1000);
}

TEST_F(PointDiagramViewTest, PointWithoutScheduleOnlyDropsTheRecord)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    SetMinute(Pool[0], 2, 300);
    ShowPoint(8, 9, 2, 0);
    BuildPointDiagramView(2);
    // A copy, not a reference, because the builds below change the global.
    const PointDiagramView before = g_PointScheduleView;

    // The first two entries each differ from the existing point in one value, the ordinal or the
    // level.
    const std::pair<SelectedTrackCell, const char*> missing[] = {
        {{8, 9, 2, 1}, "no second point on the cell"},
        {{8, 9, 3, 0}, "another level"},
        {{-1, -1, -1, 0}, "no cell"},
    };
    for (const auto& [cell, name] : missing) {
        SCOPED_TRACE(name);
        // The previous pass left Record null; putting back the filled view makes each pass prove
        // the drop anew.
        g_PointScheduleView = before;
        g_SelectedTrackCell = cell;
        BuildPointDiagramView(2);
        const PointDiagramView& view = g_PointScheduleView;
        EXPECT_EQ(view.Record, nullptr);
        EXPECT_EQ(view.PoolIndex, before.PoolIndex);
        EXPECT_EQ(view.X, before.X);
        EXPECT_EQ(view.Ordinal, before.Ordinal);
        EXPECT_EQ(std::memcmp(view.Direction, before.Direction, sizeof view.Direction), 0);
        EXPECT_EQ(std::memcmp(view.FirstMinute, before.FirstMinute, sizeof view.FirstMinute), 0);
        EXPECT_EQ(std::memcmp(view.Minutes, before.Minutes, sizeof view.Minutes), 0);
    }

    // No pool at all.
    ShowPoint(8, 9, 2, 0);
    g_PointScheduleView = before;
    // Only the global lookup is cut off; Pool still owns the memory.
    g_pDiagramRecords = nullptr;
    BuildPointDiagramView(2);
    EXPECT_EQ(g_PointScheduleView.Record, nullptr);
    EXPECT_EQ(g_PointScheduleView.PoolIndex, before.PoolIndex);
}

TEST_F(PointDiagramViewTest, TrainOutsideTheTableGetsOnlyTheBranchFlags)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    SetMinute(Pool[0], 59, 5);
    // With branch times off, a build for a valid train with a minute set would fill its whole row,
    // so row 59 keeping one minute shows that no row was rewritten.
    SetBranchTimes(0);
    ShowPoint(8, 9, 2, 0);
    // Rows run from 0 to 59, so -1 and 60 are the nearest values outside on either side.
    for (int train : {-1, 60, 1000}) {
        BuildPointDiagramView(train);
        EXPECT_EQ(g_PointScheduleView.Record, &Pool[0]) << train;
        EXPECT_EQ(g_PointScheduleView.Direction[59], 1) << train;
        EXPECT_EQ(CountMinutes(Pool[0], 59), 1) << train;
    }
}

TEST_F(PointDiagramViewTest, OpenPointWindowsGetThePointViewOfTheSelectedTrain)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    SetMinute(Pool[0], 7, 90);
    ShowPoint(8, 9, 2, 0);
    g_SelectedTrain = 7;
    for (int window : {kPointDetailWindow, kPointSettingsWindow}) {
        SCOPED_TRACE(window);
        // Starting from an empty view, a non-null Record can only come from this pass.
        g_PointScheduleView = PointDiagramView{};
        Windows = {window};
        RebuildOpenDiagramViews();
        EXPECT_EQ(g_PointScheduleView.Record, &Pool[0]);
        EXPECT_EQ(g_PointScheduleView.FirstMinute[7], 90);
    }
    g_PointScheduleView = PointDiagramView{};
    // Neither of these windows shows the point view, so the emptied view has to stay empty.
    Windows = {13, 33};
    RebuildOpenDiagramViews();
    EXPECT_EQ(g_PointScheduleView.Record, nullptr);
}

TEST_F(PointDiagramViewTest, SelectingATrainShowsItInTheOpenPointWindow)
{
    ASSERT_EQ(AllocDiagram(8, 9, 2, kPdvtPiece), 1);
    SetMinute(Pool[0], 7, 90);
    SetMinute(Pool[0], 8, 95);
    ShowPoint(8, 9, 2, 0);
    g_SelectedTrain = 7;
    Windows = {31};
    SelectTrain(8);
    EXPECT_EQ(g_PointScheduleView.Record, &Pool[0]);
    EXPECT_EQ(g_PointScheduleView.FirstMinute[8], 95);
    EXPECT_EQ(g_PointScheduleView.Minutes[95], 1);

    // With the point windows closed the view stays as it was.
    Windows.clear();
    SelectTrain(7);
    // Train 7 is selected now, yet the view still holds train 8's minute 95 and not train 7's 90.
    EXPECT_EQ(g_PointScheduleView.Minutes[95], 1);
    EXPECT_EQ(g_PointScheduleView.Minutes[90], 0);

    // Refused while the wizard runs: the view is not rebuilt either.
    Windows = {29};
    // A point window is open again, so the wizard flag alone accounts for the missing rebuild.
    g_DiagramWizardActive = 1;
    SelectTrain(7);
    // Train 7 was already selected by the call before, so it is the missing minute 90 that shows
    // the refusal.
    EXPECT_EQ(g_SelectedTrain, 7);
    EXPECT_EQ(g_PointScheduleView.Minutes[90], 0);
}

} // namespace
