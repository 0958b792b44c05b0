/*
 * Draws the train roster and the controls that suit the selected slot. A frame places the window,
 * draws the list and, for a train waiting to be placed, updates the build cursor and level; then
 * it takes a view of the state and draws the information box and buttons from that. The view must
 * come after the level update, or the slider and ground mark would show the previous frame's
 * values. Vertical positions build on one another: list height, box top, first button, placement
 * controls.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/TrainWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainRows.h"
#include "ui/TrainTypeTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kTrwFrameWidth = 296;
constexpr int kTrwFrameAlpha = 255;
constexpr int kTrwListTop = 20;
constexpr int kTrwListRight = 271;
constexpr uint32_t kTrwListColour = 0x465C71;
constexpr int kTrwScrollX = 271;
constexpr int kTrwBoxWidth = 340;
constexpr int kTrwButtonWidth = 272;
constexpr int kTrwBoxLeft = -8;
constexpr int kTrwBoxGap = 10;         // between the list and the information box
constexpr int kTrwButtonGap = 11;      // between the box and the first button
constexpr int kTrwSecondButton = 18;
// One heading row plus the five values; a waiting train has the heading and two values, hence
// three rows.
constexpr int kTrwBoxRowsOnTrack = 6;
constexpr int kTrwBoxRowsWaiting = 3;
constexpr int kTrwPassengerItem = 1;
constexpr int kTrwFreightItem = 8;
constexpr int kTrwTextSize = 4;
constexpr int kTrwClassLeft = 12;
constexpr int kTrwTextTop = 4;
constexpr int kTrwValueInset = 28;     // the values' right edge from the box's width
constexpr int kTrwNameClipLeft = 72;
constexpr int kTrwValueTops[5] = {22, 39, 56, 73, 90};
// Window texts of the buttons and the placement title.
constexpr int kTrwPlacementItem = 14;
constexpr int kTrwBuyItem = 15;
constexpr int kTrwReverseItem = 17;
constexpr int kTrwRemoveItem = 18;
constexpr int kTrwSellItem = 19;
// The placement controls below the first button.
constexpr int kTrwPlacementTitleLeft = -4;
constexpr int kTrwPlacementTitleTop = 30;
constexpr int kTrwPictureTop = 50;
constexpr int kTrwPictureLeft = 2;
constexpr int kTrwPictureRight = 265;
constexpr int kTrwPictureHeight = 145;
constexpr int kTrwIconLeft = 42;
constexpr int kTrwIconRise = 20;
constexpr float kTrwIconScale = 0.666f;
constexpr int kTrwIconClipWidth = 265;
constexpr int kTrwIconClipHeight = 146;
constexpr int kTrwSliderLeft = 267;
constexpr int kTrwSliderWidth = 20;
constexpr int kTrwSliderStep = 12;
constexpr int kTrwAreaRight = 287;
constexpr int kTrwAreaTop = 5;
constexpr int kTrwAreaBelowPicture = 140;
constexpr int kTrwNameShiftChars = 20;

const CTrainOperation* TrwTrains() { return g_pTrainOperation; }

// The selected slot holds a train.
bool TrwHasTrain()
{
    const CTrainOperation* trains = TrwTrains();
    return trains != nullptr && trains->IsTrainSlotUsed(g_SelectedTrain);
}

// The slider's highest level: the height cut's level while it is on, else
// the level itself.
int TrwSliderHigh()
{
    // With the height cut on, the slider's level and its upper end coincide, since the frame
    // copies the same option value into the build level.
    return GetOptionFlag(kOptionHeightCut) != 0 ? g_OptionTable[kOptionHeightCut].value : g_BuildLevelSetting;
}

// The terrain level under the cursor cell (0 off the map).
int TrwGroundLevel()
{
    // The query fills in the target level as well, which is not needed here; the terrain level is
    // looked up from the cell alone.
    int x = 0, y = 0, level = 0;
    GetCursorCellWithTargetLevel(&x, &y, &level);
    return GetBlockTerrainLevel(y, x);
}

// Call it only after TrwHasTrain has answered true: it dereferences the train table and indexes by
// the selection unchecked. Load and the day's money stay at 0 for a waiting train.
void TrwFillTrain(TrainWindowView& v)
{
    const CTrainOperation& trains = *TrwTrains();
    const int t = g_SelectedTrain;
    v.HasTrain = true;
    v.TypeId = trains.GetTrainTypeId(t);
    v.OnTrack = trains.placed[t] == 1;
    v.Buttons = v.OnTrack ? TrainWindowButtons::ReverseRemove : TrainWindowButtons::SellPlace;
    // Replaces the boxless top set by the caller: with six rows 33 * 6 + 20 + 10 = 228 instead of
    // 218.
    v.BoxTop = kTrainWindowRowHeight * v.Rows + kTrwListTop + kTrwBoxGap;
    v.BoxRows = v.OnTrack ? kTrwBoxRowsOnTrack : kTrwBoxRowsWaiting;
    v.FirstBoxItem = IsPassengerTrainType(v.TypeId) != 0 ? kTrwPassengerItem : kTrwFreightItem;
    v.NameShift = TrainNameShift(GetTrainTypeName(v.TypeId));
    v.Cars = trains.CarCount(t);
    v.Capacity = GetFormationCapacity(v.Cars, v.TypeId);
    if (v.OnTrack) {
        v.Load = trains.GetTrainLoadCount(t);
        v.DayRevenue = static_cast<int64_t>(trains.stopRecords[t].dayIncome);
        v.DayCosts = static_cast<int64_t>(trains.stopRecords[t].dayCost);
    }
}

void TrwDrawInformationBox(const TrainWindowView& v, int x, int y, int alpha)
{
    const int width = ScaleUiSize(kTrwBoxWidth, kTrainWindow);
    const int b = v.BoxTop;
    const int s = v.NameShift;
    DrawTitledTextBox(kTrainWindow, kTrwBoxLeft, b, width, v.BoxRows, v.FirstBoxItem, alpha, 2, 1);
    DrawWindowText(x + kTrwClassLeft, y + b + kTrwTextTop, kTrwTextSize, alpha, kTextLightColour, 0,
                   GetTrainClassName(v.TypeId));
    const int right = x + width - kTrwValueInset;
    // The shift moves the text anchor and both clip edges alike, so the visible width of the name
    // stays the same while its last character moves right.
    DrawWindowTextClipped(right + s, y + b + kTrwTextTop, GetTrainTypeName(v.TypeId), 2, alpha, kTextLightColour,
                          x + kTrwNameClipLeft + s, y + b, right + s, y + b + kPlateRowHeight);
    DrawNumber(right, y + b + kTrwValueTops[0], v.Cars, 2, alpha, kTextLightColour, 0);
    DrawNumber(right, y + b + kTrwValueTops[1], v.Capacity, 2, alpha, kTextLightColour, 0);
    // A waiting train's box has no rows for the three values below.
    if (!v.OnTrack)
        return;
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    DrawNumber(right, y + b + kTrwValueTops[2], v.Load, 2, alpha, kTextLightColour, 0);
    DrawMoney(right, y + b + kTrwValueTops[3], v.DayRevenue, grouping, alpha, kTextLightColour);
    DrawMoney(right, y + b + kTrwValueTops[4], v.DayCosts, grouping, alpha, kTextLightColour);
}

// Draws from the title down: the title box 30 pixels below the first button, then the picture and
// slider from PlacementTop, 50 pixels below it.
void TrwDrawPlacement(const TrainWindowView& v, int x, int y, int alpha)
{
    const int buttonWidth = ScaleUiSize(kTrwButtonWidth, kTrainWindow);
    const int ya = v.PlacementTop;
    DrawTitledTextBox(kTrainWindow, kTrwPlacementTitleLeft, v.ButtonTop + kTrwPlacementTitleTop, buttonWidth, 1,
                      kTrwPlacementItem, alpha, 2, 1);
    FillUiRectInt(x + kTrwPictureLeft, y + ya, x + kTrwPictureRight, y + ya + kTrwPictureHeight, 0x000000,
                  alpha / 2);
    // The icon starts 20 pixels above the backdrop; the clip rectangle, which begins at the
    // backdrop's top left corner, cuts off what sticks out.
    DrawTrainIconLarge(v.TypeId, static_cast<float>(x + kTrwIconLeft), static_cast<float>(y + ya - kTrwIconRise),
                       x + kTrwPictureLeft, y + ya, kTrwIconClipWidth, kTrwIconClipHeight, kTrwIconScale, alpha);
    DrawSliderStandard(kTrainWindow, kTrainWindowLevelPart, kTrwSliderLeft, ya, kTrwSliderWidth, kTrwSliderStep,
                       v.SliderLevel, v.SliderHigh, v.GroundMark, alpha, 1);
    if (g_UiParts[kTrainWindowAreaPart].Kind == kUiPartArea)
        RegisterPartRectAlways(kTrainWindowAreaPart, 0, y + kTrwAreaTop, x + kTrwAreaRight,
                               ya + kTrwAreaBelowPicture);
}

} // namespace

int TrainNameShift(const char16_t* name)
{
    if (name == nullptr)
        return 0;
    int length = 0;
    // Stops at 20 characters, so for a longer name the 20th character decides the shift, not the
    // real last one. A null or empty name gives 0.
    while (length < kTrwNameShiftChars && name[length] != 0)
        ++length;
    if (length == 0)
        return 0;
    switch (name[length - 1]) {
    case u')':
        return 7;
    case u'）':
    case u'．':
        return 14;
    default:
        return 0;
    }
}

TrainWindowView GetTrainWindowView()
{
    TrainWindowView v;
    v.Rows = g_TrainListRows;
    // Without a train this stays the list's bottom edge and BoxRows stays 0. With six rows the
    // first button then stands at 33 * 6 + 20 + 11 = 229.
    v.BoxTop = kTrainWindowRowHeight * v.Rows + kTrwListTop;
    if (TrwHasTrain())
        TrwFillTrain(v);
    v.ButtonTop = v.BoxTop + kPlateRowHeight * v.BoxRows + kTrwButtonGap;
    v.ButtonsShown = IsGameWindowOpen(kConfirmWindow) == 0;
    // Buttons starts as Buy and becomes SellPlace just for a train that is not on the track, so
    // the placement fields keep their defaults in the other cases.
    if (v.Buttons == TrainWindowButtons::SellPlace) {
        v.PlacementTop = v.ButtonTop + kTrwPictureTop;
        v.SliderLevel = g_BuildLevelSetting;
        v.SliderHigh = TrwSliderHigh();
        v.GroundMark = TrwGroundLevel() - 1;
    }
    return v;
}

void DrawTrainWindow(int /*x*/, int /*y*/, int alpha)
{
    // The window hangs under the menu bar and follows a change of the
    // margins at once.
    GameWindowRecord& w = g_GameWindows[kTrainWindow];
    // The record is rewritten on each call, which is why the position passed in is ignored.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;
    const int n = g_TrainListRows;

    DrawWindowFrame(kTrainWindow, 0, kTrwFrameWidth, kTrwFrameAlpha);
    FillUiRectInt(x, y + kTrwListTop, x + kTrwListRight, y + kTrwListTop + kTrainWindowRowHeight * n,
                  kTrwListColour, alpha * 2 / 3);
    // Runs from the bottom row up, so where neighbouring rows overlap the upper one lies on top.
    // Row i shows slot g_TrainListTop + i, while its part number depends on i alone.
    for (int i = n - 1; i >= 0; --i) {
        const int top = kTrwListTop + kTrainWindowRowHeight * i;
        DrawTrainRow(kTrainWindow, kTrainListCellPart + i, g_TrainListTop + i, kTrainWindowRowWidth, 0, top, alpha,
                     true);
        // The whole row answers the click, not only its cell.
        RegisterPartRect(x, kTrainListCellPart + i, kTrainWindow, y + top, kTrainWindowRowWidth, kTrainWindowRowHeight);
    }
    DrawScrollBar(kTrainWindow, kPartScrollTrack, kPartScrollUp, kPartScrollDown,
                  kTrwScrollX, kTrwListTop, kTrainWindowRowHeight * n, g_TrainListTop, g_TrainListLength, n, alpha);

    // While a bought train waits (and the confirmation does not stand in
    // the way), the build cursor follows the pointer and the level is the
    // one the train would be placed at (the height cut's while it is on).
    const bool waiting = TrwHasTrain() && TrwTrains()->placed[g_SelectedTrain] != 1;
    // Skipped while the confirmation is open, so the cursor and the level stay as they were until
    // it closes.
    if (waiting && IsGameWindowOpen(kConfirmWindow) == 0) {
        UpdateBuildCursor(g_pStructMap);
        // Overrides whatever level was set before, so while the height cut is on the slider cannot
        // hold a level of its own.
        if (GetOptionFlag(kOptionHeightCut) != 0)
            g_BuildLevelSetting = g_OptionTable[kOptionHeightCut].value;
        // Must follow the override above, since the setting is what this call starts from; its
        // result becomes the new setting.
        g_BuildLevelSetting = SetBuildLevelFromSetting();
    }

    const TrainWindowView v = GetTrainWindowView();
    if (v.HasTrain)
        TrwDrawInformationBox(v, x, y, alpha);

    // The confirmation stands where the buttons are and replaces them.
    GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
    // Done before the early return and even while the confirmation is closed, so it already has
    // its place when it opens and keeps following the window while the buttons are hidden.
    confirm.x = x;
    confirm.y = y + v.ButtonTop;
    if (!v.ButtonsShown)
        return;

    const int buttonWidth = ScaleUiSize(kTrwButtonWidth, kTrainWindow);
    switch (v.Buttons) {
    case TrainWindowButtons::Buy:
        DrawOptionButtonText(kTrainWindow, kPartAction, 0, v.ButtonTop, buttonWidth, kTrwBuyItem, alpha);
        break;
    case TrainWindowButtons::ReverseRemove:
        DrawOptionButtonText(kTrainWindow, kTrainWindowReversePart, 0, v.ButtonTop, buttonWidth, kTrwReverseItem,
                             alpha);
        // The second button stands 18 pixels below the first; both keep the same scaled width.
        DrawOptionButtonText(kTrainWindow, kTrainWindowRemovePart, 0, v.ButtonTop + kTrwSecondButton, buttonWidth,
                             kTrwRemoveItem, alpha);
        break;
    case TrainWindowButtons::SellPlace:
        DrawOptionButtonText(kTrainWindow, kTrainWindowSellPart, 0, v.ButtonTop, buttonWidth, kTrwSellItem, alpha);
        TrwDrawPlacement(v, x, y, alpha);
        break;
    }
}
