// Picking on the map through the command: the windows each pick opens and
// closes, the column walked by repeated clicks, the states in which the map
// picking stands back, and the tall buildings of map construction.
#include "core/InputState.h"
#include "ui/MapPickCommands.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "ui/TrainSelection.h"
#include "ui/ConstructionStageCommands.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "world/ConstructionFixture.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructPlacement.h"
#include "world/TrackOccupancy.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kMapPickGround = 2;
constexpr int kMapPickHighRise = 19; // 19/0: 3 x 2 cells, 6 levels
constexpr int kMapPickPointPiece = 67;

// The point schedule record of the point at (50, 60, 8).
DiagramRecord& MapPickDiagram()
{
    static auto record = std::make_unique<DiagramRecord>();
    return *record;
}

DiagramRecord* MapPickFindDiagram(int x, int y, int level, int n)
{
    if (x == 50 && y == 60 && level == 8 && n == 0)
        return &MapPickDiagram();
    return nullptr;
}

// The column at (50, 60) holds three objects: a house on the ground, an
// elevated station on level 5 (owner (52, 60)) and a point with a schedule
// on level 8. A high-rise stands at (30, 30). The cursor is on (50, 60);
// no window but window 0 is open.
class MapPickTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        m_Control = g_pCameraControl;
        m_Cut = g_OptionTable[kOptionHeightCut];
        m_Cursor = g_CursorInfo;
        m_TrackCell = g_SelectedTrackCell;
        m_StationCell = g_SelectedStationCell;
        m_Highlight = g_HighlightedStructure;
        m_Mode = g_MapConstructionMode;
        m_Active = g_ActiveWindow;
        m_Piece = g_ShownPointPiece;
        m_CameraMode = g_TrainCameraMode;
        CopyWindowDefaults();
        ResetUiInputState();

        g_pCameraControl = &Control;
        g_GameHooks.FindDiagram = MapPickFindDiagram;
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_CursorInfo = CursorInfoBlock{};
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        g_MapConstructionMode = 0;
        g_ShownPointPiece = {};
        g_TrainCameraMode = kTrainCameraOff;
        MapPickDiagram().Flags = 1;
        MapPickDiagram().PieceKind = kMapPickPointPiece;

        PlaceOwner(kMapPickGround, 50, 60, kKindHouse, 0, 0);
        PlaceStation(4, kStationElevated, 1, 5, 0, 52, 60, 5);
        PlaceOwner(8, 50, 60, kKindTrack, kMapPickPointPiece, 1);
        PlaceStructure(Grid.get(), kMapPickHighRise, 0, 0, 30, 30, kMapPickGround);
        PointAt(50, 60);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        g_ShownPointPiece = m_Piece;
        g_TrainCameraMode = m_CameraMode;
        g_ActiveWindow = m_Active;
        g_MapConstructionMode = m_Mode;
        g_HighlightedStructure = m_Highlight;
        g_SelectedStationCell = m_StationCell;
        g_SelectedTrackCell = m_TrackCell;
        g_CursorInfo = m_Cursor;
        g_OptionTable[kOptionHeightCut] = m_Cut;
        g_pCameraControl = m_Control;
        ConstructionWorldTest::TearDown();
    }

    void PointAt(int x, int y)
    {
        Control.CursorCellX = x;
        Control.CursorCellY = y;
    }
    // The column choice on `entry` of the cursor's column, as clicks there
    // before leave it (the choice is kept only on the column last picked).
    static void ChooseEntry(int entry)
    {
        PickAtCursorOnCommand(0);
        g_CursorInfo.Selection = entry;
    }
    // The open ones of windows 31, 32 and 7.
    static std::vector<int> ObjectWindows()
    {
        std::vector<int> open;
        for (int id : {kPointSettingsWindow, kStationSettingsWindow, kConstructionStageWindow})
            if (IsGameWindowOpen(id))
                open.push_back(id);
        return open;
    }
    static bool WheelWithSpace(int code)
    {
        g_WheelCode = code;
        g_PointerMode = 1;
        const bool acted = HandleMapPickCommand(code);
        g_WheelCode = 0;
        g_PointerMode = 0;
        return acted;
    }

    CCameraControl Control;

private:
    CCameraControl* m_Control = nullptr;
    int32_t m_CameraMode = 0;
    GameOptionEntry m_Cut{};
    CursorInfoBlock m_Cursor{};
    SelectedTrackCell m_TrackCell{};
    SelectedStationCell m_StationCell{};
    HighlightedStructure m_Highlight{};
    int32_t m_Mode = 0;
    int32_t m_Active = 0;
    ShownPointPiece m_Piece{};
};

TEST_F(MapPickTest, FourClicksOnThreeStackedObjectsPickThemInTurnAndOpenTheirWindows)
{
    struct Step {
        int PickKind;
        int Level;
        std::vector<int> Open;
    };
    const Step steps[] = {
        {kPickStructure, 2, {}},
        {kPickStation, 5, {kStationSettingsWindow}},
        {kPickPointSchedule, 8, {kPointSettingsWindow}},
        {kPickStructure, 2, {}}, // the first again: every object window closes
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_TRUE(HandleMapPickCommand(kCmdMapClick));
        EXPECT_EQ(g_CursorInfo.EntryCount, 3);
        EXPECT_EQ(g_CursorInfo.PickKind, s.PickKind);
        EXPECT_EQ(g_CursorInfo.PickLevel, s.Level);
        EXPECT_EQ(ObjectWindows(), s.Open);
    }
}

TEST_F(MapPickTest, APointPickShowsThePointsPieceAsSeenFromTheView)
{
    ChooseEntry(2);
    ASSERT_TRUE(HandleMapPickCommand(kCmdMapClick));
    ASSERT_EQ(g_CursorInfo.PickKind, kPickPointSchedule);
    const TrackPieceClass shape = ClassifyTrackPiece(kMapPickPointPiece);
    EXPECT_EQ(g_ShownPointPiece.Group, shape.Group);
    EXPECT_EQ(g_ShownPointPiece.Variant, shape.Variant);
    EXPECT_EQ(g_ShownPointPiece.Direction, 1);
    EXPECT_EQ(g_SelectedTrackCell.Level, 8);
}

TEST_F(MapPickTest, TheMapPickingStandsBackWhileAToolWindowOrTheConfirmationHasTheMap)
{
    struct Case {
        const char* What;
        int Active;     // the active window (opened too)
        bool Confirm;   // window 48 open
        bool Following; // the camera follows a train
        int Command;
        int PointerMode;
        bool Acts;
        int PickKind;   // what the pick holds afterwards
        int Selection;  // the column choice afterwards
    };
    // The column choice starts on the station (entry 1).
    const Case cases[] = {
        {"rail window active", kRailLayingWindow, false, false, kCmdMapClick, 0, false, kPickNothing, 1},
        {"no window", 0, false, false, kCmdMapClick, 0, true, kPickStation, 2},
        {"confirmation open", 0, true, false, kCmdMapClick, 0, false, kPickNothing, 1},
        {"following a train", 0, false, true, kCmdMapClick, 0, false, kPickNothing, 1},
        {"wheel without space", 0, false, false, kUiWheelUp, 0, false, kPickNothing, 1},
        // On the station the wheel moves the choice down to the house.
        {"wheel with space", 0, false, false, kUiWheelDown, 1, true, kPickStructure, 1},
        {"another command", 0, false, false, 230, 1, false, kPickNothing, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CopyWindowDefaults();
        ChooseEntry(1);
        g_CursorInfo.PickKind = kPickNothing;
        g_ActiveWindow = c.Active;
        if (c.Active != 0)
            g_GameWindows[c.Active].open = 1;
        if (c.Confirm)
            g_GameWindows[kConfirmWindow].open = 1;
        g_TrainCameraMode = c.Following ? kTrainCameraFollow : kTrainCameraOff;
        g_PointerMode = c.PointerMode;
        g_WheelCode = c.Command == kUiWheelUp || c.Command == kUiWheelDown ? c.Command : 0;
        EXPECT_EQ(HandleMapPickCommand(c.Command), c.Acts);
        EXPECT_EQ(g_CursorInfo.PickKind, c.PickKind);
        EXPECT_EQ(g_CursorInfo.Selection, c.Selection);
        EXPECT_EQ(IsGameWindowOpen(kStationSettingsWindow), c.PickKind == kPickStation ? 1 : 0);
    }
}

TEST_F(MapPickTest, WithAnObjectWindowOpenTheMapIsPickedUnderAnyActiveWindow)
{
    g_GameWindows[kRailLayingWindow].open = 1;
    g_GameWindows[kPointSettingsWindow].open = 1;
    g_ActiveWindow = kRailLayingWindow;
    ChooseEntry(1);
    EXPECT_TRUE(HandleMapPickCommand(kCmdMapClick));
    EXPECT_EQ(ObjectWindows(), std::vector<int>{kStationSettingsWindow});
}

TEST_F(MapPickTest, InMapConstructionATallBuildingOpensTheStageWindowAndTheWheelRaisesIt)
{
    g_MapConstructionMode = 1;
    g_GameWindows[kStationSettingsWindow].open = 1;
    PointAt(29, 30);
    ASSERT_TRUE(HandleMapPickCommand(kCmdMapClick));
    EXPECT_EQ(ObjectWindows(), std::vector<int>{kConstructionStageWindow});
    EXPECT_EQ(g_HighlightedStructure.X, 30);
    EXPECT_EQ(g_HighlightedStructure.Y, 30);
    EXPECT_EQ(g_HighlightedStructure.Level, kMapPickGround);
    // Opening the window does not step the building.
    EXPECT_EQ(Manager->GetStage(30, 30), 2);

    // With the window open a wheel step (space bar held) steps it.
    const int steps[] = {kUiWheelUp, kUiWheelUp, kUiWheelDown};
    const int stages[] = {3, 4, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(WheelWithSpace(steps[i]));
        EXPECT_EQ(Manager->GetStage(30, 30), stages[i]);
        EXPECT_EQ(ObjectWindows(), std::vector<int>{kConstructionStageWindow});
        EXPECT_EQ(g_HighlightedStructure.X, 30);
    }

    // A click on the house closes the window and drops the highlight.
    PointAt(50, 60);
    ChooseEntry(0);
    EXPECT_TRUE(HandleMapPickCommand(kCmdMapClick));
    EXPECT_TRUE(ObjectWindows().empty());
    EXPECT_EQ(g_HighlightedStructure.X, -1);
}

TEST_F(MapPickTest, InGameModeATallBuildingOrAnEmptyCellClosesTheObjectWindows)
{
    for (const auto& [x, y] : {std::pair{29, 30}, std::pair{70, 70}}) {
        SCOPED_TRACE(x);
        g_GameWindows[kStationSettingsWindow].open = 1;
        SetHighlightedStructure(52, 60, 5);
        PointAt(x, y);
        EXPECT_TRUE(HandleMapPickCommand(kCmdMapClick));
        EXPECT_TRUE(ObjectWindows().empty());
        EXPECT_EQ(g_HighlightedStructure.X, -1);
        EXPECT_EQ(Manager->GetStage(30, 30), 2);
    }
}

// What a station pick changes of the timetable selection and views, saved
// when made and put back when it goes; timetable records for the first five
// station slots, the per-platform timetables on and train 3 selected.
struct StationPickState {
    StationPickState()
        : View(std::make_unique<StationDiagramView>(g_StationTimetableView)),
          Detail(std::make_unique<StopDiagramDetail>(g_StopDetailView))
    {
        std::memcpy(Marks, g_TrainMarks, sizeof Marks);
        std::memcpy(PlatformMarks, g_TrainPlatformMarks, sizeof PlatformMarks);
        for (StationTimetableRecord& record : Records)
            InitStationTimetable(record);
        g_pStationTimetables = Records.data();
        g_OptionTable[kOptionPlatformTimetables].flag = 1;
        g_StopEntriesShared = 0;
        g_DiagramWizardActive = 0;
        g_SelectedTrain = 3;
    }
    StationPickState(const StationPickState&) = delete;
    StationPickState& operator=(const StationPickState&) = delete;
    ~StationPickState()
    {
        g_StationTimetableView = *View;
        g_StopDetailView = *Detail;
        std::memcpy(g_TrainMarks, Marks, sizeof Marks);
        std::memcpy(g_TrainPlatformMarks, PlatformMarks, sizeof PlatformMarks);
        g_pStationTimetables = Block;
        g_OptionTable[kOptionPlatformTimetables] = Option;
        g_StopEntriesShared = Shared;
        g_DiagramWizardActive = Wizard;
        g_SelectedTrain = Selected;
        g_SelectedPlatform = Platform;
        g_SelectedTrainPlatform = TrainPlatform;
        g_SelectedStationPart = StationPart;
        g_pSelectedStation = Station;
    }

    std::vector<StationTimetableRecord> Records = std::vector<StationTimetableRecord>(5);
    std::unique_ptr<StationDiagramView> View;
    std::unique_ptr<StopDiagramDetail> Detail;
    uint8_t Marks[60];
    uint8_t PlatformMarks[60][5];
    StationTimetableRecord* Block = g_pStationTimetables;
    GameOptionEntry Option = g_OptionTable[kOptionPlatformTimetables];
    int32_t Shared = g_StopEntriesShared;
    int32_t Wizard = g_DiagramWizardActive;
    int32_t Selected = g_SelectedTrain;
    int32_t Platform = g_SelectedPlatform;
    int32_t TrainPlatform = g_SelectedTrainPlatform;
    int32_t StationPart = g_SelectedStationPart;
    StationRecord* Station = g_pSelectedStation;
};

// A station pick brings the selected platform within the station's
// platforms, selects the train at it and builds the window's views from
// that platform's entry: a platform left from an earlier pick never shows
// an entry past the station's last platform.
TEST_F(MapPickTest, AStationPickKeepsThePlatformOnThePickedStation)
{
    StationPickState state;
    // A two-track station in slot 0 (cells 86..90 x 88..90 on the ground).
    PlaceStation(0, kStationGround, 2, 5, 0, 90, 90, kMapPickGround);
    UpdateColumnLevelRange(Grid.get(), 89, 89);
    // Each platform's entry of train 3 tells which one the views read: the
    // first stays, the second passes, the fifth waits for the opposing
    // train.
    for (StationTimetableRecord& record : state.Records) {
        record.Flags[3][0] = kStopStay;
        record.Flags[3][1] = kStopPass;
        record.Flags[3][4] = kStopWaitOpposing;
    }
    struct Case {
        const char* What;
        int X, Y, Entry; // the cell picked and its column entry
        int Platform;    // selected before the pick
        int Expected;
    } const cases[] = {
        {"two platforms, platform 5 left over", 89, 89, 0, 4, 1},
        {"two platforms, platform 2", 89, 89, 0, 1, 1},
        {"two platforms, platform 1", 89, 89, 0, 0, 0},
        {"one platform, platform 4 left over", 50, 60, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CopyWindowDefaults();
        PointAt(c.X, c.Y);
        ChooseEntry(c.Entry);
        g_SelectedPlatform = c.Platform;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        std::memset(g_TrainPlatformMarks, 0, sizeof g_TrainPlatformMarks);
        ASSERT_TRUE(HandleMapPickCommand(kCmdMapClick));
        ASSERT_EQ(g_CursorInfo.PickKind, kPickStation);
        const int platforms = g_SelectedStationPart;
        EXPECT_EQ(ObjectWindows(), std::vector<int>{kStationSettingsWindow});
        EXPECT_EQ(g_SelectedPlatform, c.Expected);
        EXPECT_EQ(g_SelectedTrain, 3);
        EXPECT_EQ(g_SelectedTrainPlatform, platforms * 3 + c.Expected);
        for (int t = 0; t < 60; ++t) {
            EXPECT_EQ(g_TrainMarks[t], t == 3 ? 1 : 0) << t;
            for (int p = 0; p < 5; ++p)
                EXPECT_EQ(g_TrainPlatformMarks[t][p], t == 3 && p == c.Expected ? 1 : 0) << t << " " << p;
        }
        EXPECT_EQ(g_StopDetailView.Action, c.Expected == 1 ? kStopActionPass : kStopActionStay);
    }
}

} // namespace
