#pragma once
// The point windows and their commands on a real schedule: the window
// contents on the recording device, a pool of point schedules with one
// point laid at (80, 80) on level 3 (the four cells of point piece 67) in a
// structure grid, a train table, the point picked on the map, and every
// selection, option and interface record the windows and commands read or
// write, put back after each test. The game interface is on with the menu
// bar open; train 4 is the selected and only marked train; the time boxes
// step by single minutes.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/PointScheduleEdits.h"
#include "ui/TrainCamera.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "world/CursorInfo.h"
#include "world/StructureFixture.h"
#include "world/TrackOccupancy.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>

constexpr int kPointTestX = 80;
constexpr int kPointTestY = 80;
constexpr int kPointTestLevel = 3;
constexpr int kPointTestPiece = 67;
constexpr int kPointTestTrain = 4;

class PointScheduleFixture : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Pool = g_pDiagramRecords;
        m_Trains = g_pTrainOperation;
        m_TrackCell = g_SelectedTrackCell;
        m_Diagram = g_pSelectedDiagram;
        m_View = std::make_unique<PointDiagramView>(g_PointScheduleView);
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(m_Stamps, g_PointStamps, sizeof m_Stamps);
        m_Options[0] = g_OptionTable[kOptionPointBranchTimes];
        m_Options[1] = g_OptionTable[kOptionTargetData];
        m_Options[2] = g_OptionTable[kOptionPlatformTimetables];
        m_Step = g_MinuteStep;
        m_Rows = g_TrainListRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_Wizard = g_DiagramWizardActive;
        m_Queue = std::make_unique<GameMessageQueue>(g_MessageQueue);
        m_Confirm = g_ConfirmRequest;
        m_Guide = g_GuideList;
        m_Money = g_MoneyTier;
        m_Highlight = g_HighlightedStructure;
        m_Active = {g_ActiveWindow, g_ActiveMenuWindow};
        m_ConstructionMode = g_MapConstructionMode;

        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        for (const PieceCell& c : kPieceCells) {
            World.PlaceOwner(kPointTestLevel, c.X, c.Y, kKindTrack, c.Part, 0);
            ASSERT_EQ(AllocDiagram(c.X, c.Y, kPointTestLevel, kPointTestPiece), 1);
        }
        g_SelectedTrackCell = {kPointTestX, kPointTestY, kPointTestLevel, 0};
        g_pSelectedDiagram = nullptr;
        g_PointScheduleView = PointDiagramView{};
        std::fill(std::begin(g_PointStamps), std::end(g_PointStamps), TimetableStamp{});
        g_InGameUi = 1;
        g_MapConstructionMode = 0;
        g_OptionTable[kOptionPointBranchTimes].flag = 1;
        g_OptionTable[kOptionTargetData].flag = 0;
        g_OptionTable[kOptionPlatformTimetables].flag = 0;
        g_MinuteStep = 1;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_DiagramWizardActive = 0;
        g_MessageQueue = GameMessageQueue{};
        g_ConfirmRequest = {};
        g_GuideList = {0, 0, 0, 1};
        g_MoneyTier = MoneyTierState{};
        g_TimeSpeed = TimeSpeedState{};
        g_SelectedTrain = kPointTestTrain;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        g_TrainMarks[kPointTestTrain] = 1;
        ShowGameWindow(kMenuBarWindow, 1);
    }
    void TearDown() override
    {
        g_pDiagramRecords = m_Pool;
        g_pTrainOperation = m_Trains;
        g_SelectedTrackCell = m_TrackCell;
        g_pSelectedDiagram = m_Diagram;
        g_PointScheduleView = *m_View;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(g_PointStamps, m_Stamps, sizeof m_Stamps);
        g_OptionTable[kOptionPointBranchTimes] = m_Options[0];
        g_OptionTable[kOptionTargetData] = m_Options[1];
        g_OptionTable[kOptionPlatformTimetables] = m_Options[2];
        g_MinuteStep = m_Step;
        g_TrainListRows = m_Rows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_DiagramWizardActive = m_Wizard;
        g_MessageQueue = *m_Queue;
        g_ConfirmRequest = m_Confirm;
        g_GuideList = m_Guide;
        g_MoneyTier = m_Money;
        g_HighlightedStructure = m_Highlight;
        g_ActiveWindow = m_Active[0];
        g_ActiveMenuWindow = m_Active[1];
        g_MapConstructionMode = m_ConstructionMode;
        WindowContentsFixture::TearDown();
    }

    // The schedule of the point.
    static DiagramRecord& Schedule()
    {
        return *GetDiagramRecord(kPointTestX, kPointTestY, kPointTestLevel, 0);
    }
    // Train `train` takes the branch from `first` to `last` (minutes of
    // the day); the view is then built for the selected train.
    static void Branch(int train, int first, int last)
    {
        ClearDiagramRow(train, Schedule());
        SetDiagramMinutes(train, last - first + 1, first / 60, first % 60, Schedule());
        BuildPointDiagramView(g_SelectedTrain);
    }
    // The set minutes of a train's row as (first, last, count); (-1, -1, 0)
    // for an empty row.
    struct RowSpan {
        int First, Last, Count;
        bool operator==(const RowSpan&) const = default;
    };
    static RowSpan Span(int train)
    {
        RowSpan s{-1, -1, 0};
        for (int m = 0; m < 1'440; ++m) {
            if (IsMinuteSet(m / 60, m % 60, train, Schedule()) == 0)
                continue;
            if (s.First < 0)
                s.First = m;
            s.Last = m;
            ++s.Count;
        }
        return s;
    }
    // A train standing on the point's join cell (79, 81).
    void TrainOnPoint(int train) { World.Grid->Cell(kPointTestLevel, 79, 81).State = static_cast<uint8_t>(train + 1); }
    static bool Posted(int group, int id)
    {
        for (const GameMessageSlot& s : g_MessageQueue.entries)
            if (s.active == 1 && s.group == group && s.id == id)
                return true;
        return false;
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1 && g_UiParts[part].HitEnabled != 0; }
    // Clears the hit rectangles and the call log before a frame.
    static void StartFrame()
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
    }

    StructureWorld World;
    std::unique_ptr<DiagramRecord[]> Pool;
    std::unique_ptr<CTrainOperation> Trains;

private:
    struct PieceCell {
        int X, Y, Part;
    };
    // Point 67 with its head at (80, 80): ids 67..70; 69 is its join cell.
    static constexpr PieceCell kPieceCells[] = {{80, 80, 67}, {80, 81, 68}, {79, 81, 69}, {81, 80, 70}};

    DiagramRecord* m_Pool = nullptr;
    CTrainOperation* m_Trains = nullptr;
    SelectedTrackCell m_TrackCell{};
    DiagramRecord* m_Diagram = nullptr;
    std::unique_ptr<PointDiagramView> m_View;
    int32_t m_Selected = 0;
    uint8_t m_Marks[60] = {};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
    TimetableStamp m_Stamps[kTimetableStampCount] = {};
    GameOptionEntry m_Options[3]{};
    int32_t m_Step = 1;
    int m_Rows = 0;
    int32_t m_Top = 0, m_Length = 0, m_Wizard = 0;
    std::unique_ptr<GameMessageQueue> m_Queue;
    ConfirmRequest m_Confirm{};
    GuideListRequest m_Guide{};
    MoneyTierState m_Money{};
    HighlightedStructure m_Highlight{};
    std::array<int32_t, 2> m_Active{};
    int32_t m_ConstructionMode = 0;
};
