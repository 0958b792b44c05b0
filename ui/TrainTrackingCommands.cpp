/*
 * Turns a command of window 5 into a change of the selected train, of the list position or of the
 * camera mode. The handler first checks which windows are open, then offers the command to the
 * scroll bar, then to the mode switches or the rows. Train changes go through SelectTrain, so its
 * refusals hold here too. The mode switch works on g_SelectedTrain and keeps the view to return to
 * in g_TrainCamera while the cab is shown.
 */
#include "ui/TrainTrackingCommands.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "trains/TrainOperation.h"
#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/TrainTypeListScroll.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"

#include <cstring>

namespace {

// The purchase window shows the commentary of the chosen type.
constexpr int kTtcCommentaryFirst = 7;
constexpr int kTtcCommentarySecond = 2;
// "The height cut is in use; the train tracking mode cannot be used."
constexpr int kTtcMessageGroup = 1;
constexpr int kTtcHeightCutMessage = 32;

bool TtcTrainExists(int train)
{
    return g_pTrainOperation != nullptr && g_pTrainOperation->IsTrainSlotUsed(train);
}

// The existence test comes first because it also guards the null g_pTrainOperation.
bool TtcTrainPlaced(int train) { return TtcTrainExists(train) && g_pTrainOperation->placed[train] == 1; }

// The purchase list follows a train chosen while the purchase window is the
// active one.
void TtcShowTypeInPurchaseList()
{
    // Read again instead of taking the clicked row: after a refused selection the list shows the
    // type of the train that is still selected.
    const int train = g_SelectedTrain;
    if (g_ActiveWindow != kTrainPurchaseWindow || !TtcTrainExists(train))
        return;
    g_TrainTypeList.selectedTypeId = g_pTrainOperation->GetTrainTypeId(train);
    ClampTrainTypeSelection();
    ShowSelectedTrainTypeInList();
    if (GetOptionFlag(kOptionTypeCommentary) != 0)
        PostGameText(kTtcCommentaryFirst, kTtcCommentarySecond, GetSelectedTypeName().c_str());
}

bool TtcScroll(int command)
{
    const bool arrow = command == kTrainTrackingScrollBarPart || command == kTrainTrackingScrollUpPart ||
                       command == kTrainTrackingScrollDownPart;
    // A drag goes on while the bar is held, whatever command the frame carries, so the held part
    // is tested as well as the command.
    if (!arrow && g_HeldPart != kTrainTrackingScrollBarPart)
        return false;
    // The list moves a copy: only the selection call changes the train (the
    // diagram wizard refuses it).
    int selected = g_SelectedTrain;
    if (ComputeScrollBar(kTrainTrackingScrollBarPart, &selected, &g_TrainListTop, g_TrainListLength,
                         g_TrainListRows, 0))
        SelectTrain(selected);
    return arrow;
}

bool TtcRow(int command)
{
    const int row = command - kTrainTrackingFirstRowPart;
    if (row < 0 || row >= g_TrainListRows)
        return false;
    const int train = g_TrainListTop + row;
    // A visible row without a train behind it still takes the click, but selects nothing.
    if (train < 0 || train >= kTrainCameraTrains)
        return true;
    SelectTrain(train);
    TtcShowTypeInPurchaseList();
    return true;
}

bool TtcSwitchMode(int command)
{
    const int old = g_TrainCameraMode;
    // The button of the current mode does nothing; the next-mode part is exempt because its number
    // stands for no mode.
    if (command != kTrainTrackingNextModePart && old == command - kTrainTrackingFreePart)
        return true;
    if (GetOptionFlag(kOptionHeightCut) == 1) {
        PostGameMessage(kTtcMessageGroup, kTtcHeightCutMessage, kDefaultMessageMs);
        return true;
    }
    const int train = g_SelectedTrain;
    if (train < 0 || train >= kTrainCameraTrains || !TtcTrainPlaced(train))
        return true;
    std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
    g_TrainMarks[train] = 1;
    // Part 104 gives mode 104 - 103 = 1. The next mode after the cab is past the last one and
    // wraps to off.
    int mode = command == kTrainTrackingNextModePart ? old + 1 : command - kTrainTrackingFreePart;
    if (mode > kTrainCameraCab)
        mode = kTrainCameraOff;
    g_TrainCameraMode = mode;

    TrainCameraState& s = g_TrainCamera;
    if (mode == kTrainCameraCab) {
        // The view to come back to after the cab.
        if (const CCamera* camera = GetSceneCamera()) {
            // Entered only from another mode, since 105 in the cab returned above and the next
            // mode leaves it, so the cab's own view never overwrites the saved one.
            s.savedDistance = camera->Distance;
            s.savedYaw = camera->Yaw;
            s.savedPitch = camera->Pitch;
        }
        return true;
    }
    // Both outside modes start centred on the train; distance and angles are restored only when
    // coming from the cab and otherwise stay as the player had them.
    SetCameraLookAtPoint(s.trainCentre[0], s.trainCentre[1], kTrainCameraGroundHeight);
    if (old == kTrainCameraCab) {
        SetCameraDistance(s.savedDistance);
        SetCameraPitch(s.savedPitch);
        SetCameraYaw(s.savedYaw);
    }
    return true;
}

} // namespace

bool HandleTrainTrackingCommand(int command)
{
    if (g_InGameUi != 1 || !IsGameWindowOpen(kMenuBarWindow) || !IsGameWindowOpen(kTrainTrackingWindow) ||
        IsGameWindowOpen(kConfirmWindow) || IsGameWindowOpen(kFileMenuWindow))
        return false;
    if (TtcScroll(command))
        return true;
    // Part 106 belongs to no group: it reaches TtcRow with row -4 and is left to others.
    if (command >= kTrainTrackingNextModePart && command <= kTrainTrackingCabPart)
        return TtcSwitchMode(command);
    return TtcRow(command);
}
