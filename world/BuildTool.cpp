#include "world/BuildTool.h"

#include "app/GameClockState.h"
#include "app/GameWindowIds.h"
#include "app/WorldPointers.h"
#include "math/CameraServices.h"
#include "render/ConstructionPreviews.h"
#include "world/MapData.h"
#include "world/RailToolReset.h"
#include "world/ToolCursor.h"

BuildToolRecord g_BuildTool = {};
int32_t g_BuildToolMode = kBuildModeNone;
int32_t g_PrevBuildToolMode = kBuildModeNone;
ToolWindowChoice g_RailWindowChoice = {};
ToolWindowChoice g_StationWindowChoice = {};
int64_t g_BuildCostTotal = 0;
int32_t g_StationTypePlatforms[kStationTypeCount] = {1, 1, 1, 1};
int32_t g_StationTypePlatformLength[kStationTypeCount] = {5, 5, 5, 5};
int32_t g_AreaToolActive = 0;

namespace {

constexpr int kBuildToolMessagePauseFlag = 3;
constexpr int kBuildToolFirstSequenceWindow = 54;
constexpr int kBuildToolLastSequenceWindow = 59;

bool BuildToolMayRun()
{
    if (g_TimeSpeed.PauseFlags[kBuildToolMessagePauseFlag] == 1)
        return false;
    const ICameraUi& ui = GetCameraUi();
    if (!ui.IsWindowOpen(kMenuBarWindow))
        return false;
    for (int window = kBuildToolFirstSequenceWindow; window <= kBuildToolLastSequenceWindow; ++window)
        if (ui.IsWindowOpen(window))
            return false;
    return g_pMapData && g_pMapData->ToolCursorFlag != 0;
}

int32_t ModeOfChoice(const ToolWindowChoice& choice, bool firstChoice, int32_t build, int32_t buildOther)
{
    const int32_t base = firstChoice ? build : buildOther;
    if (choice.SubMode == 0)
        return base;
    if (choice.SubMode == 1)
        return base + 1;
    return kBuildModeCursorOnly;
}

// The tool mode of the topmost window.
int32_t DeriveBuildToolMode()
{
    switch (GetCameraUi().GetActiveWindow()) {
    case kRailLayingWindow:
        return ModeOfChoice(g_RailWindowChoice, g_RailWindowChoice.Entry == 0, kBuildModeRailLaying,
                            kBuildModeSlopePiece);
    case kStationFacilitiesWindow:
        return ModeOfChoice(g_StationWindowChoice, g_StationWindowChoice.Tab == 0, kBuildModeStation,
                            kBuildModeFacility);
    case kConstructionWindow:
        if (g_BuildTool.ConstructionSubMode == 0)
            return kBuildModeStructure;
        if (g_BuildTool.ConstructionSubMode == 1)
            return kBuildModeDemolition;
        return kBuildModeCursorOnly;
    default:
        return kBuildModeCursorOnly;
    }
}

// The frame of a mode change: the old mode's cursor and preview go, the
// rail tool is reset and the new mode prepares its cursor. The tool cursor
// is shown afterwards whatever the modes.
void ChangeBuildToolMode(int32_t oldMode, int32_t newMode)
{
    if (oldMode >= kBuildModeRailLaying && oldMode <= kBuildModeCursorOnly)
        SetToolCursorFlag(0);
    if (IsSinglePieceBuildMode(oldMode))
        g_BuildPreview.Mode = 0;
    if (oldMode == kBuildModeRailLaying)
        ResetRailTool(g_pStructMap);

    g_BuildTool.TargetCategory = 0;
    g_BuildTool.TargetIndex = 0;
    ResetRailTool(g_pStructMap);
    SetToolCursorFlag(0);

    if (newMode == kBuildModeRailLaying || newMode == kBuildModeRailRemoval)
        ResetRailTool(g_pStructMap);
    else if (IsSinglePieceBuildMode(newMode))
        ResetRailPlacement();
    else
        SetToolCursorFlag(1);
}

} // namespace

void ExecuteBuildTool()
{
    if (!BuildToolMayRun())
        return;

    g_BuildToolMode = DeriveBuildToolMode();
    if (g_BuildToolMode != g_PrevBuildToolMode) {
        ChangeBuildToolMode(g_PrevBuildToolMode, g_BuildToolMode);
        g_PrevBuildToolMode = g_BuildToolMode;
        return;
    }

    SetupBuildCursorHeight();
    if (g_BuildToolMode == kBuildModeCursorOnly) {
        g_PrevBuildToolMode = g_BuildToolMode;
        return;
    }

    // The modes that build or remove start from no target. Their apply and
    // cancel steps at the cell under the cursor come with their tools: rail
    // laying and track removal (modes 2 to 5) with the rail-laying tool,
    // stations, structures and demolition (modes 6 to 11) with the station
    // and construction tools.
    g_BuildTool.TargetCategory = 0;
    g_BuildTool.TargetIndex = 0;
    g_BuildTool.TargetDirection = 0;
    g_PrevBuildToolMode = g_BuildToolMode;
}
