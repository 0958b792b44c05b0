#include "core/InputState.h"
#include "ui/TrainWindowCommands.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "ui/WizardStopList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/HeightCutCommands.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TrainWindow.h"
#include "construction/BuildTool.h"
#include "world/RailStartCandidates.h"
#include "construction/ToolCursor.h"
#include "ui/TrainPlacementTool.h"
#include "core/GameWindowIds.h"
#include "ui/TrainRows.h"

#include <algorithm>

namespace {

constexpr int kTwcMessageGroup = 7;
// Placement refusals, the reversal's refusal and the missing budget.
constexpr int kTwcPlacementUnsuitableId = 1;
constexpr int kTwcReverseOffMapId = 2;
constexpr int kTwcPlacementNearEdgeId = 3;
constexpr int kTwcNoBudgetId = 8;
// The three questions' messages.
constexpr int kTwcSellQuestionId = 19;
constexpr int kTwcReverseQuestionId = 20;
constexpr int kTwcRemoveQuestionId = 21;
// The slider's top cell is level 11, its cells 12 px high.
constexpr int kTwcTopLevel = 11;
constexpr int kTwcSliderStep = 12;
constexpr int kTwcSpaceHeld = 1;
// A reversed train that does not dwell at a platform starts off again.
constexpr int kTwcRunDwelling = 3;

CTrainOperation* TwcTrains() { return g_pTrainOperation; }

bool TwcTrainExists(int train)
{
    const CTrainOperation* trains = TwcTrains();
    return trains != nullptr && trains->IsTrainSlotUsed(train);
}

bool TwcTrainPlaced(int train) { return TwcTrainExists(train) && TwcTrains()->placed[train] == 1; }

bool TwcTrainWaiting(int train) { return TwcTrainExists(train) && TwcTrains()->placed[train] != 1; }

bool TwcMarked(int train) { return train >= 0 && train < kTrainCount && g_TrainMarks[train] == 1; }

void TwcAsk(int variant, int messageId)
{
    g_ConfirmRequest = {kTrainConfirmKind, variant, kTwcMessageGroup, messageId};
    ShowGameWindow(kConfirmWindow, 1);
}

// The fleet's value on the balance sheet: the placed trains count, so it
// follows every change of what stands on the track.
void TwcRefreshFleetValue() { SetVehicleAssetValue(CalcTrainAssetValue()); }

// The list: its scroll bar and its rows select a train.
bool TwcListCommand(int command)
{
    // The list moves a copy: only the selection call changes the train (the
    // diagram wizard refuses it).
    int selected = g_SelectedTrain;
    if (ComputeScrollBar(kPartScrollTrack, &selected, &g_TrainListTop, g_TrainListLength, g_TrainListRows,
                         0)) {
        SelectTrain(selected);
        return true;
    }
    if (command == kPartScrollTrack || command == kPartScrollUp ||
        command == kPartScrollDown)
        return true;
    const int row = command - kTrainListCellPart;
    if (row >= 0 && row < g_TrainListRows) {
        const int train = g_TrainListTop + row;
        if (train < 0 || train >= std::min(g_TrainListLength, kTrainCount))
            return true;
        SelectTrain(train);
        return true;
    }
    return false;
}

// The placement level: the slider held, the level keys, a wheel step with
// the space bar held. The height cut follows it while it is on; the level
// is then the one the block under the build cursor allows.
bool TwcLevelCommand(int command)
{
    int level = g_BuildLevelSetting;
    bool changed = false;
    if (g_HeldPart == kTrainWindowLevelPart) {
        const int d = g_PointerY - g_UiParts[kTrainWindowLevelPart].HitTop;
        level = kTwcTopLevel - d / kTwcSliderStep;
        changed = true;
    }
    if (command == kTrainWindowLevelUp) {
        ++level;
        changed = true;
    } else if (command == kTrainWindowLevelDown) {
        --level;
        changed = true;
    } else if (g_PointerMode == kTwcSpaceHeld && (g_WheelCode == kUiWheelUp || g_WheelCode == kUiWheelDown)) {
        level += g_WheelCode == kUiWheelUp ? 1 : -1;
        changed = true;
    }
    if (!changed)
        return false;
    g_BuildLevelSetting = level;
    if (GetOptionFlag(kOptionHeightCut) == 1) {
        level = std::clamp(level, 0, kTwcTopLevel);
        g_BuildLevelSetting = level;
        SetHeightCutLevel(level);
    }
    g_BuildLevelSetting = GetBlockLevel(g_BuildTool.CursorY, g_BuildTool.CursorX);
    SetupBuildCursorHeight();
    return true;
}

// A click on the map lays the selected train, bought and not yet placed,
// at the build cursor; the placement is paid only when it succeeds.
bool TwcPlaceCommand()
{
    const int train = g_SelectedTrain;
    if (!TwcTrainWaiting(train))
        return false;
    ResetRailToolForTrain();
    g_BuildLevelSetting = SetBuildLevelFromSetting();
    const int cars = TwcTrains()->CarCount(train);
    const int64_t cost = CalcTrainPlacementCost(cars, 0);
    if (CanAfford(-cost, kTwcMessageGroup, kTwcNoBudgetId) != 0) {
        const int result = PlaceSelectedTrainAtCursor(1);
        if (result == 0) {
            PlayUiClickSound();
            CalcTrainPlacementCost(cars, 1);
            TwcRefreshFleetValue();
            ShowGameWindow(kConfirmWindow, 0);
        } else if (result == -1) {
            PostGameMessage(kTwcMessageGroup, kTwcPlacementUnsuitableId, kDefaultMessageMs);
        } else if (result == -2) {
            PostGameMessage(kTwcMessageGroup, kTwcPlacementNearEdgeId, kDefaultMessageMs);
        }
    }
    SetToolCursorFlag(0);
    g_RailCandidateCount = 0;
    return true;
}

// The buttons; they stand only while the confirmation window is closed.
bool TwcButtonCommand(int command)
{
    if (command != kPartAction && command != kTrainWindowSellPart && command != kTrainWindowReversePart &&
        command != kTrainWindowRemovePart)
        return false;
    if (IsGameWindowOpen(kConfirmWindow))
        return false;
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return true;
    }
    const int train = g_SelectedTrain;
    switch (command) {
    case kPartAction:
        if (TwcTrains() != nullptr && train >= 0 && train < kTrainCount && !TwcTrainExists(train) &&
            !IsGameWindowOpen(kTrainPurchaseWindow)) {
            ShowGameWindow(kTrainWindow, 0);
            ShowGameWindow(kTrainPurchaseWindow, 1);
        }
        break;
    case kTrainWindowSellPart:
        if (TwcTrainWaiting(train))
            TwcAsk(kTrainConfirmSell, kTwcSellQuestionId);
        break;
    case kTrainWindowReversePart:
        if (TwcTrainPlaced(train))
            TwcAsk(kTrainConfirmReverse, kTwcReverseQuestionId);
        break;
    case kTrainWindowRemovePart:
        if (TwcTrainPlaced(train))
            TwcAsk(kTrainConfirmRemove, kTwcRemoveQuestionId);
        break;
    default:
        break;
    }
    return true;
}

void TwcSellMarked()
{
    for (int i = 0; i < kTrainCount; ++i) {
        if (!TwcMarked(i) || !TwcTrainWaiting(i))
            continue;
        CalcTrainSaleValue(i, 1);
        DeleteTrain(i);
    }
    TwcRefreshFleetValue();
}

void TwcReverseMarked()
{
    CTrainOperation* trains = TwcTrains();
    for (int i = 0; i < kTrainCount; ++i) {
        if (!TwcMarked(i) || !TwcTrainPlaced(i))
            continue;
        if (trains->IsAnyCarFlagged(i) || trains->AreAllCarsFlagged(i)) {
            PostGameMessage(kTwcMessageGroup, kTwcReverseOffMapId, kDefaultMessageMs);
            continue;
        }
        ReverseTrain(i, 0);
        if (trains->RunMode(i) != kTwcRunDwelling)
            trains->SetTrainState(i, kTrainAccelerate);
    }
}

void TwcRemoveMarked()
{
    CTrainOperation* trains = TwcTrains();
    for (int i = 0; i < kTrainCount; ++i) {
        if (!TwcMarked(i) || !TwcTrainPlaced(i))
            continue;
        RemoveTrainFromTrack(i);
        CalcTrainPlacementCost(trains->CarCount(i), 1);
    }
    TwcRefreshFleetValue();
    // The diagram wizard's stops were those of trains on the track.
    ClearWizardStopList();
}

} // namespace

bool HandleTrainWindowCommand(int command)
{
    if (g_ActiveWindow != kTrainWindow)
        return false;
    if (TwcListCommand(command))
        return true;
    if (TwcLevelCommand(command))
        return true;
    if (command == kCmdMapClick)
        return TwcPlaceCommand();
    if (TwcButtonCommand(command))
        return true;
    if (command == kPartClose) {
        CloseGameWindowIfOpen(kTrainPurchaseWindow);
        ShowGameWindow(kTrainWindow, 0);
        return true;
    }
    return false;
}

bool HandleTrainConfirmation(int command)
{
    if (!IsGameWindowOpen(kConfirmWindow) || g_ConfirmRequest.kind != kTrainConfirmKind)
        return false;
    if (command == kPartCancel) {
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    if (command != kPartAction)
        return false;
    if (TwcTrains() != nullptr) {
        switch (g_ConfirmRequest.variant) {
        case kTrainConfirmSell:
            TwcSellMarked();
            break;
        case kTrainConfirmReverse:
            TwcReverseMarked();
            break;
        case kTrainConfirmRemove:
            TwcRemoveMarked();
            break;
        default:
            break;
        }
    }
    ShowGameWindow(kConfirmWindow, 0);
    return true;
}
