#include "ui/TrainPurchaseCommands.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainTypeListScroll.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TrainPurchaseWindow.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTpcLastSortMode = 2;
// The formation list offers seven lengths at most.
constexpr int kTpcFormationRows = 7;

// The message with a type's commentary when it is chosen.
constexpr int kTpcCommentaryFirst = 7;
constexpr int kTpcCommentarySecond = 2;

// Refusals of the purchase.
constexpr int kTpcNoticeMs = 7000;
constexpr int kTpcRefusalGroup = 1;
constexpr int kTpcHighSpeedClosedId = 1;
constexpr int kTpcMaglevClosedId = 2;
constexpr int kTpcNotOfferedId = 28;
constexpr int kTpcConstructionId = 29;
constexpr int kTpcBudgetGroup = 7;
constexpr int kTpcBudgetId = 8;

int TpcRows() { return std::clamp(g_TypeListRows, kTrainPurchaseMinRows, kTrainPurchaseMaxRows); }
int TpcCount() { return std::clamp(g_TrainTypeList.count, 0, kTrainTypeSlots); }

// The list entry at `position` becomes the chosen type.
void TpcChoose(int position)
{
    TrainTypeListState& list = g_TrainTypeList;
    if (position < 0 || position >= TpcCount())
        return;
    list.selectedPosition = position;
    list.selectedTypeId = list.typeIds[position];
    PostSelectedTypeCommentary();
}

// The scroll bar (held, its arrows, the page keys); true when the command
// was one of the bar's own parts.
bool TpcScrollList(int command)
{
    TrainTypeListState& list = g_TrainTypeList;
    if (ComputeScrollBar(kPartScrollTrack, &list.selectedPosition, &list.firstRow, TpcCount(), TpcRows(), 0))
        TpcChoose(list.selectedPosition);
    return command >= kPartScrollTrack && command <= kPartScrollTrack + 2;
}

bool TpcFormationListOpen()
{
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == kTrainPurchaseWindow &&
           g_GuideList.sourcePart == kTrainPurchaseFormationPart;
}

// The drop-down box: the list of formation lengths hangs at the box's
// lower right corner.
void TpcOpenFormationList()
{
    if (TpcFormationListOpen())
        return;
    g_GuideList.sourceWindow = kTrainPurchaseWindow;
    g_GuideList.sourcePart = kTrainPurchaseFormationPart;
    GameWindowRecord& guide = g_GameWindows[kDropDownWindow];
    guide.x = g_UiParts[kTrainPurchaseFormationPart].HitRight;
    guide.y = g_UiParts[kTrainPurchaseFormationPart].HitBottom;
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

// Sort modes 0, 1, 2 in turn (the type id order is for debugging only).
void TpcNextSortMode()
{
    int mode = g_TrainTypeList.sortMode + 1;
    if (mode < 0 || mode > kTpcLastSortMode)
        mode = 0;
    BuildTrainTypeList(mode);
    CentreTypeListOnSelectedType();
}

// Why the chosen type may not be bought now: false, with the notice
// posted, when it may not.
bool TpcMayBuy(int typeId)
{
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return false;
    }
    if (g_MapConstructionMode == 1) {
        if (IsLineBoundTrainType(typeId)) {
            PostGameMessage(kTpcRefusalGroup, kTpcConstructionId, kTpcNoticeMs);
            return false;
        }
        return true;
    }
    if (GetTrainTypeStatus(typeId) < 1) {
        PostGameMessage(kTpcRefusalGroup, kTpcNotOfferedId, kTpcNoticeMs);
        return false;
    }
    if (!IsTrainTypeLineOpen(typeId)) {
        PostGameMessage(kTpcRefusalGroup, typeId == kMaglevTrainType ? kTpcMaglevClosedId : kTpcHighSpeedClosedId,
                        kTpcNoticeMs);
        return false;
    }
    return true;
}

// The marked train slots that are free: each gets a new train.
bool TpcSlotToFill(const CTrainOperation& ops, int slot)
{
    return g_TrainMarks[slot] != 0 && !ops.IsTrainSlotUsed(slot);
}

void TpcBuy()
{
    const int typeId = g_TrainTypeList.selectedTypeId;
    if (!TpcMayBuy(typeId))
        return;
    const int cars = GetSelectedTypeFormationLength();
    // The price the window shows; a type without a record, or a length the
    // type does not offer, has none and cannot be bought.
    const int64_t price = SumTrainCarPrices(cars, typeId);
    if (price < 0)
        return;
    CTrainOperation* ops = g_pTrainOperation;
    int trains = 0;
    if (ops != nullptr)
        for (int slot = 0; slot < kTrainCount; ++slot)
            trains += TpcSlotToFill(*ops, slot) ? 1 : 0;
    // The company must be able to pay for every train it buys.
    if (CanAfford(WrapNeg(price * trains), kTpcBudgetGroup, kTpcBudgetId) == 0)
        return;
    if (ops != nullptr)
        for (int slot = 0; slot < kTrainCount; ++slot) {
            if (!TpcSlotToFill(*ops, slot) || !CreateTrainOfType(slot, typeId, cars))
                continue;
            const int64_t cost = SumTrainCarPrices(cars, typeId);
            AddMoney(WrapNeg(cost));
            AddCost(kCostRailway, cost);
            UpdateTotals();
        }
    SetVehicleAssetValue(CalcTrainAssetValue());
    ShowGameWindow(kTrainPurchaseWindow, 0);
    ShowGameWindow(kTrainWindow, 1);
}

// Back to the train window.
void TpcCancel()
{
    ShowGameWindow(kTrainPurchaseWindow, 0);
    GameWindowRecord& train = g_GameWindows[kTrainWindow];
    train.slideX = 0;
    train.slideY = 0;
    ShowGameWindow(kTrainWindow, 1);
}

} // namespace

void PostSelectedTypeCommentary()
{
    if (GetOptionFlag(kOptionTypeCommentary) != 1)
        return;
    const std::u16string text = GetSelectedTypeName();
    PostGameText(kTpcCommentaryFirst, kTpcCommentarySecond, text.c_str());
}

bool HandleTrainPurchaseCommand(int command)
{
    if (g_ActiveWindow != kTrainPurchaseWindow)
        return false;
    if (TpcScrollList(command))
        return true;
    const int row = command - kPartFirstRow;
    if (row >= 0 && row < TpcRows()) {
        TpcChoose(g_TrainTypeList.firstRow + row);
        return true;
    }
    switch (command) {
    case kTrainPurchaseFormationPart:
        TpcOpenFormationList();
        return true;
    case kTrainPurchaseSortPart:
        TpcNextSortMode();
        return true;
    case kPartAction:
        TpcBuy();
        return true;
    case kPartCancel:
        TpcCancel();
        return true;
    case kPartClose:
        ShowGameWindow(kTrainPurchaseWindow, 0);
        ShowGameWindow(kTrainWindow, 0);
        return true;
    default:
        return false;
    }
}

bool HandleTrainPurchaseGuideRow(int command)
{
    if (!TpcFormationListOpen())
        return false;
    const int k = command - kCmdGuideRowBase;
    if (k < 0 || k >= kTpcFormationRows)
        return false;
    const int typeId = g_TrainTypeList.selectedTypeId;
    const TrainTypeRecord* type = FindTrainType(typeId);
    const int shortest = GetSelectedTypeMinCars();
    if (type == nullptr || shortest < 0 || shortest + k > type->maxCars || g_pTrainDataManager == nullptr)
        return false;
    g_pTrainDataManager->SetChosenFormationLength(typeId, static_cast<uint8_t>(shortest + k));
    ShowGameWindow(kDropDownWindow, 0);
    return true;
}
