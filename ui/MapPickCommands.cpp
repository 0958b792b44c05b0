#include "core/InputState.h"
#include "ui/MapPickCommands.h"

#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainCamera.h"
#include "ui/TrainSelection.h"
#include "ui/ConstructionStageCommands.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "world/ConstructionManager.h"
#include "world/CursorInfo.h"
#include "world/TrackOccupancy.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"

#include <algorithm>

ShownPointPiece g_ShownPointPiece = {};

namespace {

constexpr int kMpcHighRise = 19;
constexpr int kMpcSuperHighRise = 20;
constexpr int kMpcSpaceHeld = 1;

constexpr int kMpcObjectWindows[] = {kPointSettingsWindow, kStationSettingsWindow, kConstructionStageWindow};

bool MpcOpen(int id) { return IsGameWindowOpen(id) != 0; }

bool MpcCameraFree() { return GetTrainCameraMode() == 0; }

void MpcCloseObjectWindows()
{
    for (int id : kMpcObjectWindows)
        CloseGameWindowIfOpen(id);
}

// The wheel step of the frame as the pick moves the column choice: 1 up,
// -1 down, 0 none.
int MpcWheelStep()
{
    if (g_WheelCode == kUiWheelUp)
        return 1;
    if (g_WheelCode == kUiWheelDown)
        return -1;
    return 0;
}

void MpcShowPoint()
{
    const int piece = g_pSelectedDiagram != nullptr ? g_pSelectedDiagram->PieceKind : -1;
    const TrackPieceClass shape = ClassifyTrackPiece(piece);
    g_ShownPointPiece = ShownPointPiece{shape.Group, shape.Variant, g_CursorInfo.Direction};
    MpcCloseObjectWindows();
    ShowGameWindow(kPointSettingsWindow, 1);
}

// The station window on the picked station: the selected platform comes
// down to the station's last when it lies past it, and the selected train
// is selected again at that platform (the diagram wizard refuses it and
// keeps its train); the views follow.
void MpcShowStation()
{
    MpcCloseObjectWindows();
    ShowGameWindow(kStationSettingsWindow, 1);
    const int platforms = std::clamp(g_SelectedStationPart, 0, kSelectionPlatforms);
    if (platforms > 0)
        g_SelectedPlatform = std::clamp(g_SelectedPlatform, 0, platforms - 1);
    SelectTrainPlatform(platforms * g_SelectedTrain + g_SelectedPlatform);
    BuildStationDiagramView();
    BuildStopDiagramDetail(g_SelectedTrain, g_SelectedPlatform);
}

void MpcHighlightPick()
{
    const CursorInfoBlock& pick = g_CursorInfo;
    ClearHighlightedStructure();
    SetHighlightedStructure(pick.PickX, pick.PickY, pick.PickLevel);
}

// A tall building in map construction: the first pick opens window 7 on
// it; while the window is open a wheel step with the space bar held moves
// its construction stage.
void MpcShowConstruction(bool stageWindowWasOpen)
{
    if (!stageWindowWasOpen) {
        CloseGameWindowIfOpen(kPointSettingsWindow);
        CloseGameWindowIfOpen(kStationSettingsWindow);
        MpcHighlightPick();
        ShowGameWindow(kConstructionStageWindow, 1);
        return;
    }
    if (g_PointerMode == kMpcSpaceHeld && (g_WheelCode == kUiWheelUp || g_WheelCode == kUiWheelDown))
        StepConstructionAtCursor(g_WheelCode == kUiWheelUp ? 1 : 0);
    MpcHighlightPick();
}

} // namespace

bool HandleMapPickCommand(int command)
{
    const bool stageWindowWasOpen = MpcOpen(kConstructionStageWindow);
    const bool objectWindowOpen =
        MpcOpen(kPointSettingsWindow) || MpcOpen(kStationSettingsWindow) || stageWindowWasOpen;
    if (!(g_ActiveWindow == 0 || objectWindowOpen))
        return false;
    if (MpcOpen(kConfirmWindow) || !MpcCameraFree())
        return false;
    const bool wheel = (command == kUiWheelUp || command == kUiWheelDown) && g_PointerMode == kMpcSpaceHeld;
    if (command != kCmdMapClick && !wheel)
        return false;

    PickAtCursorOnCommand(MpcWheelStep());
    const CursorInfoBlock& pick = g_CursorInfo;
    switch (pick.PickKind) {
    case kPickPointSchedule:
        MpcShowPoint();
        return true;
    case kPickStation:
        MpcShowStation();
        return true;
    case kPickStructure:
        if (g_MapConstructionMode == 1 && (pick.Kind == kMpcHighRise || pick.Kind == kMpcSuperHighRise)) {
            MpcShowConstruction(stageWindowWasOpen);
            return true;
        }
        break;
    default:
        break;
    }
    MpcCloseObjectWindows();
    ClearHighlightedStructure();
    return true;
}
