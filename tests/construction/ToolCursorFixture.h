#pragma once
// The tool cursor's world for the tests: a flat level-2 terrain map with its
// camera service, an empty structure grid, an area selector, a camera
// controller aimed at cell (100, 100) with the scene camera, the game
// options and the interface as the camera services see them, and the tool
// cursor's own services installed. Every global the tool cursor and the
// build tool write comes back after the test.
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "math/MathTestSupport.h"
#include "render/ConstructionPreviews.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/RailStartCandidates.h"
#include "world/StructureFixture.h"
#include "world/TerrainFixture.h"
#include "world/TerrainServices.h"
#include "construction/ToolCursor.h"
#include "construction/ToolCursorServices.h"

#include <gtest/gtest.h>

// The interface as the program's own answers the build level: the tool
// cursor's build level setting.
class ToolCursorUi : public FakeUi {
public:
    int GetBuildLevel() const override { return g_BuildLevelSetting; }
    // Window `id` open and on top (with the menu bar open beneath it).
    void Top(int id)
    {
        OpenWindows = {1, id};
        ActiveWindow = id;
    }
};

class ToolCursorTest : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        m_Hooks = g_GameHooks;
        m_Tool = g_BuildTool;
        m_Mode = g_BuildToolMode;
        m_PrevMode = g_PrevBuildToolMode;
        m_RailChoice = g_RailWindowChoice;
        m_StationChoice = g_StationWindowChoice;
        m_Level = g_BuildLevelSetting;
        m_Ground = g_CursorGroundLevel;
        m_Candidates = g_RailCandidateCount;
        m_Preview = g_BuildPreview;
        m_Speed = g_TimeSpeed;
        m_CursorInfo = g_CursorInfo;
        m_TrackCell = g_SelectedTrackCell;
        m_StationCell = g_SelectedStationCell;
        m_Selector = g_pAreaSelector;
        m_Control = g_pCameraControl;
        m_SceneCamera = GetSceneCamera();
        m_Query = GetToolCursorFootprintQuery();

        g_BuildTool = {};
        g_BuildToolMode = g_PrevBuildToolMode = kBuildModeNone;
        g_RailWindowChoice = {};
        g_StationWindowChoice = {};
        g_BuildLevelSetting = 2;
        g_CursorGroundLevel = 2;
        g_BuildPreview = {};
        g_TimeSpeed = {};
        g_GameHooks.GetCameraMode = nullptr;

        Selector.Reset();
        g_pAreaSelector = &Selector;
        Camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
        Camera.Pitch = 0.5f;
        Camera.Distance = 300.0f;
        Control.LookAt(Camera, 2010.0f, 2010.0f);
        g_pCameraControl = &Control;
        SetSceneCamera(&Camera);

        InstallTerrainServices();
        SetCameraOptions(&Options);
        SetCameraUi(&Ui);
        InstallToolCursorServices();
    }
    void TearDown() override
    {
        RemoveToolCursorServices();
        SetToolCursorFootprintQuery(m_Query);
        SetCameraTools(nullptr);
        SetCameraUi(nullptr);
        SetCameraOptions(nullptr);
        SetCameraInput(nullptr);
        RemoveTerrainServices();
        SetSceneCamera(m_SceneCamera);
        g_pCameraControl = m_Control;
        g_pAreaSelector = m_Selector;
        g_SelectedStationCell = m_StationCell;
        g_SelectedTrackCell = m_TrackCell;
        g_CursorInfo = m_CursorInfo;
        g_TimeSpeed = m_Speed;
        g_BuildPreview = m_Preview;
        g_RailCandidateCount = m_Candidates;
        g_CursorGroundLevel = m_Ground;
        g_BuildLevelSetting = m_Level;
        g_StationWindowChoice = m_StationChoice;
        g_RailWindowChoice = m_RailChoice;
        g_PrevBuildToolMode = m_PrevMode;
        g_BuildToolMode = m_Mode;
        g_BuildTool = m_Tool;
        g_GameHooks = m_Hooks;
        TerrainTest::TearDown();
    }

    // The camera's cursor cell.
    void PointAt(int x, int y)
    {
        Control.CursorCellX = x;
        Control.CursorCellY = y;
    }
    // Cell (x, y) flat at `level`.
    void FlatCell(int x, int y, int level) { SetCorners(x, y, 4 * level, 4 * level, 4 * level, 4 * level); }
    // The height cut on at `level`.
    void HeightCutAt(int level)
    {
        Options.Flags.insert(12);
        Options.Values[12] = level;
    }
    RailToolState& Rail() { return World.Grid->RailTool; }
    // The build tool's current and previous mode both `mode`, as after a
    // frame of that mode.
    static void SettleMode(int32_t mode) { g_BuildToolMode = g_PrevBuildToolMode = mode; }

    StructureWorld World;
    CAreaSelector Selector;
    CCamera Camera;
    CCameraControl Control;
    FakeOptions Options;
    ToolCursorUi Ui;

private:
    GameHooks m_Hooks;
    BuildToolRecord m_Tool{};
    int32_t m_Mode = 0, m_PrevMode = 0;
    ToolWindowChoice m_RailChoice{}, m_StationChoice{};
    int32_t m_Level = 0, m_Ground = 0, m_Candidates = 0;
    BuildPreviewRecord m_Preview{};
    TimeSpeedState m_Speed{};
    CursorInfoBlock m_CursorInfo{};
    SelectedTrackCell m_TrackCell{};
    SelectedStationCell m_StationCell{};
    CAreaSelector* m_Selector = nullptr;
    CCameraControl* m_Control = nullptr;
    CCamera* m_SceneCamera = nullptr;
    ToolCursorFootprintQuery m_Query = nullptr;
};
