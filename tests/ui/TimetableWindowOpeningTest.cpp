// Opening the point windows (31, 29) and the station windows (32, 30): the
// schedule or station of the picked cell is looked up and kept, highlighted,
// and the views are built for the selected train; without one nothing is
// highlighted or built.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "ui/TrainSelection.h"
#include "ui/GameWindows.h"
#include "world/CursorInfo.h"
#include "world/StructureFixture.h"
#include "world/TrackOccupancy.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Equal to the 64 that SetUp passes to PlaceOwner for the track at (40, 30, 5), so the schedules
// allocated in the tests match the piece on the map.
constexpr uint16_t kTwoPiece = 64;

// A 2 x 1 track piece with its owner at (40, 30, 5) and a station with its
// owner at (60, 30, 2), a five-cell platform row reaching back to x = 56.
class TimetableWindowOpeningTest : public ::testing::Test, public StructureWorld {
protected:
    // Saves the globals first and overwrites them only afterwards. A global newly changed by these
    // tests needs a save here, a member to hold it and a restore in TearDown.
    void SetUp() override
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        m_Stack = std::make_unique<int32_t[]>(kGameWindowCount);
        std::memcpy(m_Stack.get(), g_WindowStack, sizeof(int32_t) * kGameWindowCount);
        m_Active = g_ActiveWindow;
        m_ActiveMenu = g_ActiveMenuWindow;
        m_Hooks = g_GameHooks;
        m_Highlight = g_HighlightedStructure;
        m_TrackCell = g_SelectedTrackCell;
        m_StationCell = g_SelectedStationCell;
        m_Diagram = g_pSelectedDiagram;
        m_Station = g_pSelectedStation;
        m_Selected = g_SelectedTrain;
        m_Platform = g_SelectedPlatform;
        m_TrainPlatform = g_SelectedTrainPlatform;
        m_StationPart = g_SelectedStationPart;
        m_Shared = g_StopEntriesShared;
        m_Wizard = g_DiagramWizardActive;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        m_Detail = std::make_unique<StopDiagramDetail>(g_StopDetailView);
        m_PointView = std::make_unique<PointDiagramView>(g_PointScheduleView);
        m_StationView = std::make_unique<StationDiagramView>(g_StationTimetableView);
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);

        // From here on the globals are overwritten, so nothing may be saved below this point.
        CopyWindowDefaults();
        // -1 in each field stands for no highlight; tests look for it with HighlightIs(-1, -1,
        // -1).
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        // The global only borrows the pool. It is set before ClearAllDiagrams, which takes no
        // argument and has to find the records through it.
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
        g_PointScheduleView = PointDiagramView{};
        g_StationTimetableView = StationDiagramView{};
        g_OptionTable[kOptionPointBranchTimes].flag = 1;

        PlaceOwner(5, 40, 30, kKindTrack, 64, 0, 2, 1);
        // Slot 0 ties this station to Timetables[0]. The returned address is kept so that tests
        // can compare the selected station with it by pointer.
        Station = &PlaceStation(0, kStationGround, 1, 5, 0, 60, 30, 2);
        g_SelectedTrackCell = SelectedTrackCell{40, 30, 5, 0};
        g_SelectedStationCell = SelectedStationCell{};
        // The point window tests put their minutes on this same train, as the views are built for
        // the selection.
        g_SelectedTrain = 6;
        g_SelectedPlatform = 0;
        g_pSelectedDiagram = nullptr;
        g_pSelectedStation = nullptr;
        g_DiagramWizardActive = 0;
        // Without the hook, opening and closing windows in a test can't post messages to a real
        // game window.
        g_GameHooks.PostGameMessage = nullptr;
        Timetables = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
        // Set before InitStationTimetables, which gets no block passed in and works on the global
        // one.
        g_pStationTimetables = Timetables.get();
        InitStationTimetables();
    }
    // Puts back what SetUp saved. The two block pointers are set to null instead, because they
    // point at memory the fixture owns and is about to free.
    void TearDown() override
    {
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_WindowStack, m_Stack.get(), sizeof(int32_t) * kGameWindowCount);
        g_ActiveWindow = m_Active;
        g_ActiveMenuWindow = m_ActiveMenu;
        g_GameHooks = m_Hooks;
        g_HighlightedStructure = m_Highlight;
        g_SelectedTrackCell = m_TrackCell;
        g_SelectedStationCell = m_StationCell;
        g_pSelectedDiagram = m_Diagram;
        g_pSelectedStation = m_Station;
        g_SelectedTrain = m_Selected;
        g_SelectedPlatform = m_Platform;
        g_SelectedTrainPlatform = m_TrainPlatform;
        g_SelectedStationPart = m_StationPart;
        g_StopEntriesShared = m_Shared;
        g_DiagramWizardActive = m_Wizard;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        g_StopDetailView = *m_Detail;
        g_pStationTimetables = nullptr;
        g_PointScheduleView = *m_PointView;
        g_StationTimetableView = *m_StationView;
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        g_pDiagramRecords = nullptr;
    }

    // Compares position and level only; the other two fields of the highlight are not checked.
    static bool HighlightIs(int x, int y, int level)
    {
        const HighlightedStructure& h = g_HighlightedStructure;
        return h.X == x && h.Y == y && h.Level == level;
    }

    std::unique_ptr<DiagramRecord[]> Pool;
    // Points into the structure world's records and is not owned here.
    StationRecord* Station = nullptr;
    std::unique_ptr<StationTimetableRecord[]> Timetables;

private:
    // These sizes drive the memcpy calls in SetUp and TearDown through sizeof, so an array here
    // must not be larger than the global it mirrors.
    GameWindowRecord m_Windows[kGameWindowCount];
    std::unique_ptr<int32_t[]> m_Stack;
    int32_t m_Active = 0;
    int32_t m_ActiveMenu = 0;
    GameHooks m_Hooks;
    HighlightedStructure m_Highlight{};
    SelectedTrackCell m_TrackCell{};
    SelectedStationCell m_StationCell{};
    DiagramRecord* m_Diagram = nullptr;
    StationRecord* m_Station = nullptr;
    int32_t m_Selected = 0;
    int32_t m_Platform = 0;
    int32_t m_TrainPlatform = 0;
    int32_t m_StationPart = 0;
    int32_t m_Shared = 0;
    int32_t m_Wizard = 0;
    uint8_t m_Marks[60] = {};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
    std::unique_ptr<StopDiagramDetail> m_Detail;
    std::unique_ptr<PointDiagramView> m_PointView;
    std::unique_ptr<StationDiagramView> m_StationView;
    GameOptionEntry m_Options[kGameOptionCount];
};

TEST_F(TimetableWindowOpeningTest, PointWindowsShowThePickedPointsSchedule)
{
    // Both windows must do the same lookup. Window, highlight, view and pool are reset in each
    // round, so the second can't pass on what the first left behind.
    for (int window : {kPointSettingsWindow, kPointDetailWindow}) {
        SCOPED_TRACE(window);
        CopyWindowDefaults();
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        g_PointScheduleView = PointDiagramView{};
        ClearAllDiagrams();
        // The pool was just cleared, so the new schedule lands in Pool[0], the record the rest of
        // the test uses.
        ASSERT_EQ(AllocDiagram(40, 30, 5, kTwoPiece), 1);
        SetDiagramMinutes(6, 3, 5, 0, Pool[0]);

        ShowGameWindow(window, 1);
        EXPECT_EQ(g_pSelectedDiagram, &Pool[0]);
        EXPECT_TRUE(HighlightIs(40, 30, 5));
        EXPECT_EQ(g_PointScheduleView.Record, &Pool[0]);
        EXPECT_EQ(g_PointScheduleView.Direction[6], 1);
        // Minutes count from midnight: 300 is 05:00 and the last minute, 302, is 05:02.
        EXPECT_EQ(g_PointScheduleView.FirstMinute[6], 300);
        EXPECT_EQ(g_PointScheduleView.LastMinute[6], 302);
    }
}

TEST_F(TimetableWindowOpeningTest, PointWindowWithoutScheduleHighlightsAndBuildsNothing)
{
    // A highlight left from before stays; the view keeps what it showed.
    g_HighlightedStructure = {60, 30, 2, 0, -1};
    // An arbitrary marker: a rebuild of the view would replace it, so finding 17 afterwards shows
    // that none took place.
    g_PointScheduleView.PoolIndex = 17;
    // A stale selection. Opening the window has to clear it, since no schedule was allocated for
    // the picked cell.
    g_pSelectedDiagram = &Pool[3];
    ShowGameWindow(kPointSettingsWindow, 1);
    // A missing schedule doesn't keep the window from opening.
    EXPECT_EQ(IsGameWindowOpen(kPointSettingsWindow), 1);
    EXPECT_EQ(g_pSelectedDiagram, nullptr);
    EXPECT_TRUE(HighlightIs(60, 30, 2));
    // Still null from SetUp, which together with the marker shows that the view was not touched.
    EXPECT_EQ(g_PointScheduleView.Record, nullptr);
    EXPECT_EQ(g_PointScheduleView.PoolIndex, 17);
}

TEST_F(TimetableWindowOpeningTest, PointSettingsCloseTheStationWindows)
{
    ASSERT_EQ(AllocDiagram(40, 30, 5, kTwoPiece), 1);
    // The open flags are written directly, so the station windows count as open without running
    // their own opening steps first.
    g_GameWindows[kTimetableDetailWindow].open = 1;
    g_GameWindows[kStationSettingsWindow].open = 1;
    ShowGameWindow(kPointSettingsWindow, 1);
    EXPECT_EQ(IsGameWindowOpen(kTimetableDetailWindow), 0);
    EXPECT_EQ(IsGameWindowOpen(kStationSettingsWindow), 0);
    EXPECT_EQ(IsGameWindowOpen(kPointSettingsWindow), 1);
}

TEST_F(TimetableWindowOpeningTest, StationWindowsShowTheStationAtThePickedCellsOwner)
{
    for (int window : {kStationSettingsWindow, kTimetableDetailWindow}) {
        SCOPED_TRACE(window);
        CopyWindowDefaults();
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        g_StationTimetableView = StationDiagramView{};
        g_pSelectedStation = nullptr;
        // A platform cell away from the owner: x = 58 lies within 56 to 60, one row off the
        // owner's y = 30. It is set in each round because opening the window moves the pick to the
        // owner.
        g_SelectedStationCell.X = 58;
        g_SelectedStationCell.Y = 29;
        g_SelectedStationCell.Level = 2;

        ShowGameWindow(window, 1);
        EXPECT_EQ(g_SelectedStationCell.X, 60);
        EXPECT_EQ(g_SelectedStationCell.Y, 30);
        EXPECT_EQ(g_SelectedStationCell.Level, 2);
        EXPECT_EQ(g_pSelectedStation, Station);
        EXPECT_TRUE(HighlightIs(60, 30, 2));
        EXPECT_EQ(g_StationTimetableView.Station, Station);
        // The slot number given to PlaceStation in SetUp.
        EXPECT_EQ(g_StationTimetableView.StationIndex, 0);
    }
}

TEST_F(TimetableWindowOpeningTest, StationWindowOffAStationKeepsTheCellAndHighlightsNothing)
{
    // Three ways to miss a station: nothing there, a structure of another kind, and coordinates
    // that must be rejected before the map is read.
    const SelectedStationCell cells[] = {
        {20, 20, 2, 0, 0, 0},   // an empty cell
        {40, 30, 5, 0, 0, 0},   // a track
        {-3, 500, 99, 0, 0, 0}, // off the map
    };
    for (const SelectedStationCell& cell : cells) {
        SCOPED_TRACE(cell.X);
        CopyWindowDefaults();
        g_SelectedStationCell = cell;
        // Starts from a valid station, so the null expected below has to come from the failed
        // lookup.
        g_pSelectedStation = Station;
        g_StationTimetableView.StationIndex = 4;
        ShowGameWindow(kStationSettingsWindow, 1);
        EXPECT_EQ(g_pSelectedStation, nullptr);
        // The highlight is not reset between rounds, so one set by an earlier cell would show up
        // here too.
        EXPECT_TRUE(HighlightIs(-1, -1, -1));
        EXPECT_EQ(g_StationTimetableView.StationIndex, 4);
        // The kept cell is checked for the off-map pick, whose X of -3 must come back neither
        // clamped nor replaced.
        if (cell.X < 0) {
            EXPECT_EQ(g_SelectedStationCell.X, cell.X);
        }
    }
}

TEST_F(TimetableWindowOpeningTest, OpenStationWindowsFollowTheSelectedTrainAndPlatform)
{
    g_SelectedStationCell.X = 60;
    g_SelectedStationCell.Y = 30;
    g_SelectedStationCell.Level = 2;
    // Platforms are counted from 1 in this call and the entry is for train 9. Train 6 keeps its
    // default, so the two trains show different actions.
    SetStopPass(1, Timetables[0], 9);

    // Window 30 open: selecting train 9 shows its entry in the detail.
    g_GameWindows[kTimetableDetailWindow].open = 1;
    SelectTrain(9);
    EXPECT_EQ(g_StationTimetableView.Station, Station);
    EXPECT_EQ(g_StopDetailView.Action, kStopActionPass);

    // Window 32 alone keeps both views with the selection as well.
    g_GameWindows[kTimetableDetailWindow].open = 0;
    g_GameWindows[kStationSettingsWindow].open = 1;
    SelectTrain(6);
    // One hour is the action of the untouched entry of train 6; it replaces the pass shown for
    // train 9.
    EXPECT_EQ(g_StopDetailView.Action, kStopActionOneHour);

    // With the station windows closed the views are left alone.
    g_GameWindows[kStationSettingsWindow].open = 0;
    SelectTrain(9);
    // Train 9 still has its pass entry, so a refreshed detail would show pass. The old value
    // proves that no rebuild happened.
    EXPECT_EQ(g_StopDetailView.Action, kStopActionOneHour);

    // Per-platform entries: train 9, platform index 2 of a five-platform
    // station, chosen by its combined index.
    g_OptionTable[kOptionPlatformTimetables].flag = 1;
    g_StopEntriesShared = 0;
    // Gives the platform count used to split the combined index; the station placed in SetUp has a
    // single track.
    g_SelectedStationPart = 5;
    // Platform 3 counted from 1 is index 2, the one selected below.
    SetStopWaitOvertake(3, Timetables[0], 9);
    g_GameWindows[kTimetableDetailWindow].open = 1;
    // 9 * 5 + 2 = 47, which splits back into train 47 / 5 = 9 and platform 47 % 5 = 2.
    SelectTrainPlatform(9 * 5 + 2);
    EXPECT_EQ(g_SelectedPlatform, 2);
    EXPECT_EQ(g_StopDetailView.Action, kStopActionWaitOvertake);
}

} // namespace
