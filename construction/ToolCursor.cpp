#include "construction/ToolCursor.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "render/ConstructionPreviews.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/MapData.h"
#include "world/RailStartCandidates.h"
#include "construction/RailToolReset.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_BuildLevelSetting = 2;

namespace {

constexpr int kCursorHighestLevel = 15;
constexpr int kCursorHighestAimedLevel = 11;
constexpr int kCursorLowestGroundLevel = 2;
constexpr float kCursorTargetHeight = 60.0f;
constexpr int32_t kCursorFactoryCategory = 36;
constexpr int32_t kCursorPortCategory = 28;

// The windows whose tools keep the camera on its target even while the
// camera follows a train.
constexpr int kCursorAimingToolWindows[] = {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow,
                                            kTerrainWindow,    kLineProjectWindow,       kStockExchangeWindow,
                                            kBankWindow,       kRealEstateWindow};

bool IsCursorMapCell(int x, int y) { return x >= 0 && y >= 0 && x < kStructMapSide && y < kStructMapSide; }

// The terrain level byte of a cell; a cell off the map counts as level 0.
int CursorTerrainLevel(int x, int y) { return IsCursorMapCell(x, y) ? GetCameraTerrain().GetCellLevel(x, y) : 0; }

void ToolCursorCameraCell(int* x, int* y)
{
    *x = g_pCameraControl ? g_pCameraControl->CursorCellX : 0;
    *y = g_pCameraControl ? g_pCameraControl->CursorCellY : 0;
}

bool IsPlainCursorMode(int mode)
{
    return mode == kBuildModeSlopeRemoval || mode == kBuildModeStationRemoval ||
           mode == kBuildModeFacilityRemoval || mode == kBuildModeDemolition || mode == kBuildModeCursorOnly;
}

bool AnyAimingToolWindowOpen(const ICameraUi& ui)
{
    return std::any_of(std::begin(kCursorAimingToolWindows), std::end(kCursorAimingToolWindows),
                       [&](int window) { return ui.IsWindowOpen(window); });
}

// The level of the build cursor cell by the topmost window. Where the
// window builds on the ground, the ground level becomes the level a
// structure stands on there (one below the top of a sloped cell), and the
// cursor stands at least on level 2, above the water.
int BuildCursorLevel(int x, int y, bool heightCut)
{
    const ICameraUi& ui = GetCameraUi();
    if (heightCut)
        return GetCameraOptions().GetOptionValue(kOptionHeightCut);
    const int active = ui.GetActiveWindow();
    if (active == kRailLayingWindow) {
        const bool dragging = g_pStructMap && g_pStructMap->RailTool.State == 1;
        return dragging ? g_BuildLevelSetting : GetCursorBlockLevel();
    }
    if (active == kStationFacilitiesWindow) {
        const ToolWindowChoice& choice = g_StationWindowChoice;
        if ((choice.Tab == 0 && choice.SubMode == 0 && choice.Entry == 1) || choice.SubMode == 1)
            return GetCursorBlockLevel();
    } else if (active == kTrainWindow) {
        return std::max(g_BuildLevelSetting, GetBlockLevelBelow(y, x));
    }
    const int below = GetBlockLevelBelow(y, x);
    g_CursorGroundLevel = below;
    return std::max(below, kCursorLowestGroundLevel);
}

// Steps the area selection back and clears what the previous mode showed;
// a rail segment being dragged is dropped only when `dropSegment`.
void WithdrawToolCursor(bool dropSegment)
{
    if (g_pAreaSelector)
        g_pAreaSelector->StepBack();
    const int mode = g_PrevBuildToolMode;
    if (mode == kBuildModeRailLaying || mode == kBuildModeRailRemoval) {
        if (dropSegment && mode == kBuildModeRailLaying)
            ResetRailTool(g_pStructMap);
        SetToolCursorFlag(0);
        // The start candidates offered at the cursor go with it: the level
        // commands are free again and the next plan starts from nothing.
        g_RailCandidateCount = 0;
    } else if (IsSinglePieceBuildMode(mode)) {
        g_BuildPreview.Mode = 0;
        SetToolCursorFlag(0);
    } else if (IsPlainCursorMode(mode)) {
        SetToolCursorFlag(0);
    }
}

} // namespace

void SetToolCursorFlag(int32_t value)
{
    if (g_pMapData)
        g_pMapData->ToolCursorFlag = value;
}

void SetupBuildCursorHeight()
{
    if (!g_pCameraControl)
        return;
    CCameraControl& control = *g_pCameraControl;
    const int x = control.CursorCellX, y = control.CursorCellY;
    g_BuildTool.CursorX = x;
    g_BuildTool.CursorY = y;
    g_CursorGroundLevel = CursorTerrainLevel(x, y);

    const bool heightCut = GetCameraOptions().GetOptionFlag(kOptionHeightCut) != 0;
    const int level = std::clamp(BuildCursorLevel(x, y, heightCut), 0, kCursorHighestLevel);
    if (g_pStructMap)
        g_pStructMap->RailTool.LevelSetting = level;
    g_BuildLevelSetting = level;
    g_BuildTool.CursorLevel = level;

    if (!heightCut && level > kCursorHighestAimedLevel)
        return;
    CCamera* camera = GetSceneCamera();
    const int cameraMode = g_GameHooks.GetCameraMode ? g_GameHooks.GetCameraMode() : 0;
    if (AnyAimingToolWindowOpen(GetCameraUi()) || cameraMode == 0) {
        control.TargetHeight = kCursorTargetHeight;
        if (camera)
            control.LookAt(*camera, control.TargetX, control.TargetY);
    }
    if (heightCut && camera && camera->Pitch < 0.0f)
        camera->Pitch = 0.0f;
}

int SetBuildLevelFromSetting()
{
    const int level = std::clamp(g_BuildLevelSetting, 0, kCursorHighestLevel);
    if (g_pStructMap)
        g_pStructMap->RailTool.LevelSetting = level;
    return level;
}

void UpdateBuildCursor(CStructMap* grid)
{
    int x = 0, y = 0;
    ToolCursorCameraCell(&x, &y);
    if (!grid || !IsCursorMapCell(x, y))
        return;
    RailToolState& tool = grid->RailTool;
    tool.CursorX = x;
    tool.CursorY = y;
    tool.GroundLevel = CursorTerrainLevel(x, y);
    tool.CursorLevel = tool.LevelSetting == kRailLevelFollowsGround ? tool.GroundLevel : tool.LevelSetting;
}

void ResetRailToolCell(CStructMap* grid)
{
    if (!grid)
        return;
    int x = 0, y = 0;
    ToolCursorCameraCell(&x, &y);
    x = std::clamp(x, 0, kStructMapSide - 1);
    y = std::clamp(y, 0, kStructMapSide - 1);
    RailToolState& tool = grid->RailTool;
    tool.CursorX = x;
    tool.CursorY = y;
    tool.GroundLevel = CursorTerrainLevel(x, y);
    tool.CursorLevel = tool.GroundLevel;
}

void ShowToolCursor()
{
    const int mode = g_BuildToolMode;
    if (mode == kBuildModeRailLaying) {
        SetToolCursorFlag(1);
    } else if (mode == kBuildModeRailRemoval) {
        ResetRailTool(g_pStructMap);
    } else if (IsSinglePieceBuildMode(mode)) {
        ResetRailPlacement();
    } else if (IsPlainCursorMode(mode)) {
        SetToolCursorFlag(1);
    }
    // Before the build tool's first run (the title screen) there is no
    // cursor; the game's start raises the flag, and the build tool takes it
    // from there.
}

void HideToolCursor() { WithdrawToolCursor(false); }

void CancelToolCursor() { WithdrawToolCursor(true); }

void GetToolCursorFootprint(int32_t* category, int32_t* index, int32_t* length, int32_t* tracks,
                            int32_t* direction, int32_t* x, int32_t* y, int32_t* level)
{
    *category = *index = *length = *tracks = *direction = *x = *y = *level = 0;
    const BuildToolRecord& tool = g_BuildTool;
    const int active = GetCameraUi().GetActiveWindow();
    bool item = false;
    if (active == kRailLayingWindow) {
        item = g_RailWindowChoice.SubMode == 0;
    } else if (active == kStationFacilitiesWindow) {
        item = g_StationWindowChoice.SubMode == 0;
        *length = item ? tool.ItemLength : tool.TargetLength;
        *tracks = item ? tool.ItemTracks : tool.TargetTracks;
    } else if (active == kConstructionWindow) {
        item = tool.ConstructionSubMode == 0;
    } else {
        return;
    }
    *category = item ? tool.ItemCategory : tool.TargetCategory;
    *index = item ? tool.ItemIndex : tool.TargetIndex;
    *direction = item ? tool.ItemDirection : tool.TargetDirection;
    *x = tool.CursorX;
    *y = tool.CursorY;
    *level = tool.CursorLevel;
    if (active != kConstructionWindow || !item)
        return;

    // A factory or the port is reported at its footprint's origin.
    const int d = *direction;
    if (*category == kCursorFactoryCategory) {
        switch (*index) {
        case 0:
            *y -= d == 0 ? 1 : 0;
            *x -= d == 1 ? 1 : 0;
            break;
        case 1:
            *x -= d == 0 ? 2 : 0;
            *y -= d == 3 ? 2 : 0;
            break;
        case 2:
            *y -= d == 0 ? 2 : 0;
            *x -= d == 1 ? 2 : 0;
            break;
        default:
            break;
        }
    } else if (*category == kCursorPortCategory) {
        *y -= d == 2 ? 1 : 0;
        *x -= d == 3 ? 1 : 0;
    }
}
