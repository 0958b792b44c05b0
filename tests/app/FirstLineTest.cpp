// The first line of the two-towns map, played in the program as a new
// player builds it: a new game on the map, a station at the edge of each
// town (the western town's east side, the eastern town's north side), track
// between them laid with the rail tool, one commuter train of four cars
// bought and put down at the first station with the stops a new train
// gets (an hour at each station). Then the game runs at the top time speed
// to the close of its first year, and the line must have earned more in
// fares than it spent running the train and keeping the stations.
#include "GamePlayFixture.h"

#include "core/GameSections.h"
#include "sim/GameClockSection.h"
#include "core/GameStateBlocks.h"
#include "core/WorldPointers.h"
#include "math/CameraControl.h"
#include "render/ConstructionPreviews.h"
#include "sim/CostEstimate.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "world/AffectedCells.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/CursorInfo.h"
#include "world/RailStartCandidates.h"
#include "construction/RailTool.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTwoTownsRow = 1;
constexpr int kCommuterType = 0;
constexpr int kCommuterCars = 4;
constexpr int kTrain = 0;
// The real time of a pass of the year: a slow machine's frame, still
// below the longest frame the game clock takes whole. The trains and the
// station areas step by their own game-time steps whatever the frame, so
// the year books the same to within a per cent in a quarter of the passes
// that frames of 100 ms take.
constexpr uint32_t kYearPassMs = 400;

class FirstLineTest : public GamePlayTest {
protected:
    // What the test sets by hand, or the tools it drives set, besides what
    // the game keeps: the tool windows' choices, the build tool's record,
    // modes and preview, the rail tool's start candidates, the cost
    // estimate, the frame's command and the accounts.
    void SetUp() override
    {
        m_Tool = g_BuildTool;
        m_ToolMode = g_BuildToolMode;
        m_PrevToolMode = g_PrevBuildToolMode;
        m_RailChoice = g_RailWindowChoice;
        m_StationChoice = g_StationWindowChoice;
        m_CostTotal = g_BuildCostTotal;
        m_LevelSetting = g_BuildLevelSetting;
        m_ActiveWindow = g_ActiveWindow;
        m_Command = g_UiCommand;
        m_Finance = std::make_unique<FinanceBlock>(g_Finance);
        m_Preview = g_BuildPreview;
        m_Estimate = std::make_unique<CostEstimateState>(g_CostEstimate);
        m_Candidates.assign(std::begin(g_RailCandidates), std::end(g_RailCandidates));
        m_CandidateCount = g_RailCandidateCount;
        m_CandidateResult = g_RailCandidateResult;
        m_StartMoved = g_RailStartMoved;
        m_PressedAtStart = g_RailPressedAtStart;
        m_GroundLevel = g_CursorGroundLevel;
        m_AreaTool = g_AreaToolActive;
        GamePlayTest::SetUp();
    }
    void TearDown() override
    {
        GamePlayTest::TearDown();
        g_BuildTool = m_Tool;
        g_BuildToolMode = m_ToolMode;
        g_PrevBuildToolMode = m_PrevToolMode;
        g_RailWindowChoice = m_RailChoice;
        g_StationWindowChoice = m_StationChoice;
        g_BuildCostTotal = m_CostTotal;
        g_BuildLevelSetting = m_LevelSetting;
        g_ActiveWindow = m_ActiveWindow;
        g_UiCommand = m_Command;
        g_Finance = *m_Finance;
        g_BuildPreview = m_Preview;
        g_CostEstimate = *m_Estimate;
        std::copy(m_Candidates.begin(), m_Candidates.end(), std::begin(g_RailCandidates));
        g_RailCandidateCount = m_CandidateCount;
        g_RailCandidateResult = m_CandidateResult;
        g_RailStartMoved = m_StartMoved;
        g_RailPressedAtStart = m_PressedAtStart;
        g_CursorGroundLevel = m_GroundLevel;
        g_AreaToolActive = m_AreaTool;
        ClearAffectedCells();
    }

    // A frame of the build tool with the pointer on cell (x, y) and the
    // frame's command (0 none, 1 an apply press).
    static void ToolFrame(int x, int y, int command)
    {
        g_pCameraControl->CursorCellX = x;
        g_pCameraControl->CursorCellY = y;
        g_UiCommand = command;
        SetToolCursorFlag(1);
        ExecuteBuildTool();
        g_UiCommand = 0;
    }
    // The construction window `window` opened on top, drawn once (it hands
    // its item to the build tool) and the tool's mode taken up.
    void OpenToolWindow(int window)
    {
        ShowGameWindow(window, 1);
        g_ActiveWindow = window;
        Pass();
        ToolFrame(0, 0, 0);
    }
    // A ground station of one track and five cells whose owner cell is
    // (x, y), the platform along x (grid direction 0) or y (1).
    void BuildStation(int x, int y, int gridDirection)
    {
        g_BuildTool.ItemDirection = GridToShownDirection(gridDirection);
        ToolFrame(x, y, 0);
        ToolFrame(x, y, 1);
    }
    // A press on (x0, y0), the pointer moved to (x1, y1) and a press there.
    static void LayTrack(int x0, int y0, int x1, int y1)
    {
        ToolFrame(x0, y0, 1);
        ToolFrame(x1, y1, 0);
        ToolFrame(x1, y1, 1);
    }
    static int64_t Cash() { return g_Finance.Years[0].Cash; }

private:
    BuildToolRecord m_Tool{};
    int32_t m_ToolMode = 0;
    int32_t m_PrevToolMode = 0;
    ToolWindowChoice m_RailChoice{};
    ToolWindowChoice m_StationChoice{};
    int64_t m_CostTotal = 0;
    int32_t m_LevelSetting = 0;
    int32_t m_ActiveWindow = 0;
    int m_Command = 0;
    std::unique_ptr<FinanceBlock> m_Finance;
    BuildPreviewRecord m_Preview{};
    std::unique_ptr<CostEstimateState> m_Estimate;
    std::vector<RailStartCandidate> m_Candidates;
    int32_t m_CandidateCount = 0;
    int32_t m_CandidateResult = 0;
    int32_t m_StartMoved = 0;
    int32_t m_PressedAtStart = 0;
    int32_t m_GroundLevel = 0;
    int32_t m_AreaTool = 0;
};

TEST_F(FirstLineTest, OneCommuterTrainBetweenTheTwoTownsPaysItsWayInTheFirstYear)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGame(kTwoTownsRow));
    // The map opens looking north, so the cursor cell of a station is its
    // owner cell.
    ASSERT_EQ(g_GameStateBlocks.ViewRotation & 3, 0);
    const int64_t funds = Cash();

    // Station A east of the western town: cells x 96..100 of rows 120
    // (track) and 121 (platform). Station B north of the eastern town:
    // cells y 170..174 of columns 162 (track) and 163 (platform).
    g_StationWindowChoice = ToolWindowChoice{0, 0, 0};
    ASSERT_NO_FATAL_FAILURE(OpenToolWindow(kStationFacilitiesWindow));
    ASSERT_EQ(g_BuildToolMode, kBuildModeStation);
    BuildStation(100, 121, 0);
    BuildStation(163, 174, 1);
    ASSERT_EQ(kStationCount - g_pStationTable->GetFreeStationCount(), 2);
    const int64_t stationsCost = funds - Cash();

    // Track from A's east end along row 120, turning south into column 162
    // and on to B's north end.
    ShowGameWindow(kStationFacilitiesWindow, 0);
    g_RailWindowChoice = ToolWindowChoice{0, 0, 0};
    ASSERT_NO_FATAL_FAILURE(OpenToolWindow(kRailLayingWindow));
    ASSERT_EQ(g_BuildToolMode, kBuildModeRailLaying);
    const int64_t beforeTrack = Cash();
    LayTrack(101, 120, 128, 120);
    LayTrack(128, 120, 150, 120);
    LayTrack(150, 120, 162, 140);
    LayTrack(162, 140, 162, 169);
    for (const auto& [x, y] : {std::pair{101, 120}, {150, 120}, {162, 141}, {162, 169}})
        EXPECT_EQ(g_pStructMap->Cell(2, x, y).Kind, kKindTrack) << x << "," << y;
    const int64_t trackCost = beforeTrack - Cash();
    ShowGameWindow(kRailLayingWindow, 0);
    Pass();

    // The train, bought as the purchase window buys it and put down on A's
    // track.
    const int64_t beforeTrain = Cash();
    ASSERT_TRUE(CreateTrainOfType(kTrain, kCommuterType, kCommuterCars));
    const int64_t price = SumTrainCarPrices(kCommuterCars, kCommuterType);
    AddMoney(-price);
    AddCost(kCostRailway, price);
    SetVehicleAssetValue(CalcTrainAssetValue());
    ASSERT_EQ(PlaceTrainOnTrack(kTrain, 98, 120, 2), kTrainPlacementFits);
    CalcTrainPlacementCost(kCommuterCars, 1);
    const int64_t trainCost = beforeTrain - Cash();
    EXPECT_GT(Cash(), 0) << "the starting funds pay for the line";

    // The year at the top speed, to the closing on 1 January.
    g_TimeSpeed.SpeedSetting = kMaxSpeedSetting;
    Pass();
    const FinanceRecord built = g_Finance.Years[0];
    const int startYear = GameDate.Year;
    const GameDateRecord start = GameDate;
    int days = 0;
    int lastDay = GameDate.Day;
    while (GameDate.Year == startYear) {
        UpdatePass(kYearPassMs);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_EQ(g_pGameScene->GetState(), CGameScene::kStateRunning);
        if (GameDate.Day != lastDay) {
            lastDay = GameDate.Day;
            ++days;
            ASSERT_LT(days, 400) << "the year does not end";
        }
    }
    ASSERT_GT(days, 0);

    // The closed year is record 1; what it booked after the construction is
    // the line's running.
    const FinanceRecord& year = g_Finance.Years[1];
    const int64_t fares = year.Income[kIncomeFares] - built.Income[kIncomeFares];
    const int64_t running = year.Cost[kCostRailway] - built.Cost[kCostRailway];
    std::printf("first line from %04d-%02d-%02d, %d days: stations %lld, track %lld, train %lld; fares %lld "
                "(%lld a day), running costs and station upkeep %lld (%lld a day)\n",
                start.Year, start.Month, start.Day, days, static_cast<long long>(stationsCost),
                static_cast<long long>(trackCost), static_cast<long long>(trainCost), static_cast<long long>(fares),
                static_cast<long long>(fares / days), static_cast<long long>(running),
                static_cast<long long>(running / days));
    const StationRecord& a = g_pStationTable->Records[0];
    const StationRecord& b = g_pStationTable->Records[1];
    EXPECT_GT(a.ArrivedTotal, 0) << "the train reached station A";
    EXPECT_GT(b.ArrivedTotal, 0) << "the train reached station B";
    EXPECT_GT(fares, running) << "the first line does not pay its running costs";
}

} // namespace
