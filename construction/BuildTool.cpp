/*
 * Runs the construction tool as a small state machine: the topmost window picks a mode, a changed
 * mode spends one frame on resetting, and an unchanged one refreshes the cursor, reads the cell
 * under it and hands over to that mode's step. A change is detected against g_PrevBuildToolMode,
 * so that value has to follow g_BuildToolMode. The helpers at the end serve the steps: they reach
 * the interface's command and click through g_BuildToolInterface, take area rectangles, raise
 * redraw flags and turn directions between grid and view.
 */
#include "construction/BuildTool.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameWindowIds.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/CameraServices.h"
#include "render/ConstructionPreviews.h"
#include "world/AreaSelector.h"
#include "world/MapData.h"
#include "construction/BuildToolSteps.h"
#include "construction/RailToolReset.h"
#include "world/SceneState.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

BuildToolRecord g_BuildTool = {};
int32_t g_BuildToolMode = kBuildModeNone;
int32_t g_PrevBuildToolMode = kBuildModeNone;
ToolWindowChoice g_RailWindowChoice = {};
ToolWindowChoice g_StationWindowChoice = {};
int64_t g_BuildCostTotal = 0;
int32_t g_StationTypePlatforms[kStationTypeCount] = {1, 1, 1, 1};
int32_t g_StationTypePlatformLength[kStationTypeCount] = {5, 5, 5, 5};
int32_t g_AreaToolActive = 0;
BuildToolInterface g_BuildToolInterface;

namespace {


// The loop stops the tool for every window id from kNoFundsWindow to kRunWindow, so a new window
// numbered between them would block it as well.
bool BuildToolMayRun()
{
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 1)
        return false;
    const ICameraUi& ui = GetCameraUi();
    if (!ui.IsWindowOpen(kMenuBarWindow))
        return false;
    for (int window = kNoFundsWindow; window <= kRunWindow; ++window)
        if (ui.IsWindowOpen(window))
            return false;
    return g_pMapData && g_pMapData->ToolCursorFlag != 0;
}

// Relies on each removal mode being numbered one above its build mode: rail laying 2 with SubMode
// 1 gives 3, facility 8 gives 9. Any SubMode other than 0 and 1 leaves just the cursor.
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
        // The rail window is split by its selected entry, the station window by its tab.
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
    // Mode 0 lies outside this range, so the very first change has no old cursor to hide.
    if (oldMode >= kBuildModeRailLaying && oldMode <= kBuildModeCursorOnly)
        SetToolCursorFlag(0);
    // The ghost belongs to the old mode's item and has to go now, as no mode step runs in this
    // frame.
    if (IsSinglePieceBuildMode(oldMode))
        g_BuildPreview.Mode = 0;
    if (oldMode == kBuildModeRailLaying)
        ResetRailTool(g_pStructMap);

    g_BuildTool.TargetCategory = 0;
    g_BuildTool.TargetIndex = 0;
    ResetRailTool(g_pStructMap);
    SetToolCursorFlag(0);

    // Slope, station and facility removal, demolition and the cursor-only mode reach the last
    // branch, which just shows the cursor again. That matters because BuildToolMayRun refuses to
    // run while ToolCursorFlag is 0.
    if (newMode == kBuildModeRailLaying || newMode == kBuildModeRailRemoval)
        ResetRailTool(g_pStructMap);
    else if (IsSinglePieceBuildMode(newMode))
        ResetRailPlacement();
    else
        SetToolCursorFlag(1);
}

// The cell under the build cursor: category, index and shown direction.
BuildCursorCell ReadBuildCursorCell()
{
    const BuildToolRecord& t = g_BuildTool;
    // The bounds are tested before the grid is indexed; a cursor off the map or at an invalid
    // level gives a default cell.
    if (!g_pStructMap || !g_pStructMap->Allocated() || !IsStructMapCell(t.CursorX, t.CursorY) ||
        !IsStructLevel(t.CursorLevel))
        return {};
    return {GetCellKind(t.CursorLevel, t.CursorX, g_pStructMap, t.CursorY),
            GetCellIndex(t.CursorLevel, t.CursorX, g_pStructMap, t.CursorY),
            GridToShownDirection(GetCellDirection(t.CursorLevel, t.CursorX, g_pStructMap, t.CursorY))};
}

} // namespace

void ExecuteBuildTool()
{
    if (!BuildToolMayRun())
        return;

    g_BuildToolMode = DeriveBuildToolMode();
    // The frame ends after the reset, so a click arriving in it is not acted on by the new mode.
    // No window derives mode 0, so the first run also resets before any step.
    if (g_BuildToolMode != g_PrevBuildToolMode) {
        ChangeBuildToolMode(g_PrevBuildToolMode, g_BuildToolMode);
        g_PrevBuildToolMode = g_BuildToolMode;
        return;
    }

    // Runs before the cursor-only exit so that this mode gets its cursor height too, and before
    // the cell is read, which depends on CursorLevel.
    SetupBuildCursorHeight();
    if (g_BuildToolMode == kBuildModeCursorOnly) {
        g_PrevBuildToolMode = g_BuildToolMode;
        return;
    }

    // Taken once up front because demolition moves the cursor to the structure's owner cell and
    // still needs what was found under it.
    const BuildCursorCell cell = ReadBuildCursorCell();
    // Cleared each frame, so a target from the previous frame does not outlive the cursor leaving
    // it.
    g_BuildTool.TargetCategory = 0;
    g_BuildTool.TargetIndex = 0;
    g_BuildTool.TargetDirection = 0;
    switch (g_BuildToolMode) {
    case kBuildModeRailLaying:
        RunRailLayingMode();
        break;
    case kBuildModeRailRemoval:
    case kBuildModeSlopeRemoval:
        RunTrackRemovalMode(cell);
        break;
    case kBuildModeSlopePiece:
        RunSlopePieceMode();
        break;
    case kBuildModeStation:
        RunStationBuildingMode();
        break;
    case kBuildModeStationRemoval:
    case kBuildModeFacilityRemoval:
        RunStationRemovalMode(cell);
        break;
    case kBuildModeFacility:
    case kBuildModeStructure:
        RunStructurePlacementMode();
        break;
    case kBuildModeDemolition:
        RunDemolitionMode(cell);
        break;
    default:
        break;
    }
    g_PrevBuildToolMode = g_BuildToolMode;
}

int BuildToolCommand()
{
    return g_BuildToolInterface.Command ? *g_BuildToolInterface.Command : 0;
}

// Writes through the interface's own pointer, so whatever reads the command after this sees 0.
void ClearBuildToolCommand()
{
    if (g_BuildToolInterface.Command)
        *g_BuildToolInterface.Command = 0;
}

// Without an installed hook the message is dropped.
void PostBuildMessage(int group, int id)
{
    if (g_GameHooks.PostGameMessage)
        g_GameHooks.PostGameMessage(group, id, kDefaultMessageMs);
}

void PlayBuildClick()
{
    if (g_BuildToolInterface.PlayClick)
        g_BuildToolInterface.PlayClick();
}

// Answers true only on the map click for which the selector's Click returns 1; a right click steps
// the selector back instead. The four outputs are written only on true.
bool TakeAreaToolRect(CAreaSelector& selector, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1)
{
    const int command = BuildToolCommand();
    if (command == kCmdMapRightClick) {
        selector.StepBack();
        return false;
    }
    if (command != kCmdMapClick || selector.Click() != 1)
        return false;
    // The corners are copied out before the selector is stepped back.
    selector.TakeRect(x0, y0, x1, y1);
    selector.StepBack();
    return true;
}

// Flags are raised here and never lowered, so repeated calls add up, and a false argument leaves a
// flag raised earlier as it is.
void RaiseBuildRedraw(bool track, bool structures, bool yards)
{
    if (!g_pSceneState)
        return;
    if (track)
        g_pSceneState->StructureSceneFlag = 1;
    if (structures)
        g_pSceneState->ModelSceneFlag = 1;
    if (yards)
        g_pSceneState->ObjectSceneFlag = 1;
}

// The remainder can be negative in C++, hence the added 4: shown 1 at view rotation 3 gives -2,
// then 2.
int ShownToGridDirection(int shown)
{
    return ((shown - GetCameraUi().GetViewRotation()) % 4 + 4) % 4;
}

// The inverse of ShownToGridDirection: grid 2 at view rotation 3 makes 5, and the mask wraps it to
// 1.
int GridToShownDirection(int grid)
{
    return (grid + GetCameraUi().GetViewRotation()) & 3;
}
