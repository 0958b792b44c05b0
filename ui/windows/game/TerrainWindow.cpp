/*
 * Puts the terrain settings on screen in two steps. GetTerrainWindowView reads the edit mode, the
 * tool limits and the undo state into a plain view, turning out-of-range settings into "nothing
 * selected" or a nearby legal value. DrawTerrainWindow places the window, takes a fresh view and
 * draws from it, so a changed setting shows on the next frame. Parts, label items and rows are
 * found by adding the mode or choice number to a base, so those numbers must stay consecutive.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/TerrainWindow.h"

#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TerrainEditSettings.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "world/TerrainQueries.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kTwFrameWidth = 240;
constexpr int kTwBoxWidth = 200;
constexpr int kTwBoxButtonWidth = 60;
constexpr int kTwModeButtonsTop = 20;

// Text items of the window.
constexpr int kTwModeItem = 1;       // + mode
constexpr int kTwUndoItem = 7;
constexpr int kTwMaxLevelItem = 8;
constexpr int kTwMinLevelItem = 9;
constexpr int kTwLevelItem = 18;
constexpr int kTwChoiceItem = 20;    // + choice
constexpr int kTwActionItem = 25;    // + choice

// Rows of the layout, below the window's top.
constexpr int kTwUndoBoxTop = 83;
constexpr int kTwUndoSliderTop = 108;
// Shared by the highest-level box and the box of the level mode, which are not shown together.
constexpr int kTwUpperBoxTop = 150;
constexpr int kTwSliderTop = 175;
// The sliders end at 175 + 12 * 14 = 343, which leaves 8 pixels above this box.
constexpr int kTwMinBoxTop = 351;
// Same row as the undo box: the new-map mode shows no undo controls, so its choices take their
// place.
constexpr int kTwChoicesTop = 83;
constexpr int kTwActionTop = 146;

// The level sliders: 12 cells of 14 pixels, 36 wide; the lowest-level
// slider stands right of the highest-level one.
constexpr int kTwSliderLeft = 4;
// The first slider ends at 4 + 36 = 40, so 2 pixels part the two. The level mode also uses this
// value as the right edge of its hit area.
constexpr int kTwSecondSliderLeft = 42;
constexpr int kTwSliderWidth = 36;
constexpr int kTwSliderCells = 12;
constexpr int kTwLowestAllowedLevel = 2;

// The flatten level box's button text while no level is given.
constexpr char16_t kTwNoLevelText[] = u"-";

int TwClamp(int32_t value, int low, int high)
{
    return std::clamp<int32_t>(value, low, high);
}

// Indexes the part table without a range check, so pass one of the window's own part constants.
bool TwIsArea(int part)
{
    return g_UiParts[part].Kind == kUiPartArea;
}

// A hit area from screen x 0 to the window's x + `right`.
void TwRegisterArea(int part, int top, int right, int height)
{
    if (TwIsArea(part))
        RegisterPartRectAlways(part, 0, top, right, height);
}

// The allowed range ends at the handle itself: value 7 marks levels 2 to 7. A value of -1 gives no
// handle, and a range whose end lies below its start.
TerrainSliderView TwLevelSlider(int part, int value)
{
    TerrainSliderView s;
    s.Part = part;
    s.Value = value;
    s.High = value;
    return s;
}

void TwDrawBox(const TerrainBoxView& box, int dy, int width, int alpha)
{
    DrawCostBox(kTerrainWindow, dy, width, GetWindowText(kTerrainWindow, box.LabelItem), box.Part,
                kTwBoxButtonWidth, box.Text, box.Number, CostBoxFigure::Count, alpha);
}

void TwDrawSlider(const TerrainSliderView& s, int dx, int alpha)
{
    DrawSlider(kTerrainWindow, s.Part, dx, kTwSliderTop, kTwSliderWidth, kTerrainLevelCellHeight, kTwSliderCells,
               s.Value, kTwLowestAllowedLevel, s.High, -1, alpha, 0);
}

} // namespace

// Only reads the settings. Fields that the current mode does not use keep their defaults, so look
// at Mode, the counts or the Shows flags before using them.
TerrainWindowView GetTerrainWindowView()
{
    TerrainWindowView v;
    const int mode = g_TerrainEditMode;
    // An unknown mode becomes -1: no mode button is drawn selected and no mode controls follow.
    v.Mode = mode >= kTerrainModeRaiseLower && mode <= kTerrainModeNewMap ? mode : -1;
    v.SelectedMode = v.Mode;
    if (v.Mode == kTerrainModeRaiseLower || v.Mode == kTerrainModeLevel) {
        v.ShowsUndo = true;
        v.UndoPosition = g_TerrainUndoPosition;
        // This is a count, not a cell index; the drawing code subtracts 1. With 25 stored steps it
        // is 20 and the last bright cell is 19; with none the limit is -1 and no cell lights up.
        v.UndoBrightCells = std::clamp(GetUndoStepCount(), 0, kTerrainUndoCells);
    }
    if (v.Mode == kTerrainModeRaiseLower) {
        v.BoxCount = v.SliderCount = 2;
        v.Boxes[0] = {kTerrainMaxBoxPart, kTwMaxLevelItem, g_TerrainToolRaiseLimit, nullptr};
        v.Boxes[1] = {kTerrainMinBoxPart, kTwMinLevelItem, g_TerrainToolLowerLimit, nullptr};
        v.Sliders[0] = TwLevelSlider(kTerrainMaxSliderPart, g_TerrainToolRaiseLimit);
        v.Sliders[1] = TwLevelSlider(kTerrainMinSliderPart, g_TerrainToolLowerLimit);
    } else if (v.Mode == kTerrainModeLevel) {
        v.BoxCount = v.SliderCount = 1;
        // The level the tool makes is 12 - setting.
        const int64_t level = static_cast<int64_t>(kTerrainLevelSettingMax) - g_TerrainToolLevelSetting;
        // Setting 5 gives level 7 in both box and slider. The subtraction above is done in 64
        // bits, so a 32-bit setting at its limits cannot overflow.
        const bool given = g_TerrainToolLevelling == 1;
        v.Boxes[0] = {kTerrainLevelBoxPart, kTwLevelItem, given ? level : 0, given ? nullptr : kTwNoLevelText};
        // The box prints a given level even when it is out of range, but the slider then loses its
        // handle: setting 14 shows -2 in the box and passes -1 here.
        const int shown = given && level >= 0 && level <= kTerrainTopLevel ? static_cast<int>(level) : -1;
        v.Sliders[0] = TwLevelSlider(kTerrainLevelSliderPart, shown);
    } else if (v.Mode == kTerrainModeNewMap) {
        const int kind = g_TerrainInitKind;
        v.SelectedChoice = kind >= kTerrainInitStructures && kind <= kTerrainInitSea ? kind : -1;
        // Unlike the selection, the label is clamped, so an unknown kind still picks the text of
        // the nearest choice.
        v.ActionItem = kTwActionItem + TwClamp(kind, kTerrainInitStructures, kTerrainInitSea);
        v.ShowsAction = !IsGameWindowOpen(kConfirmWindow);
    }
    return v;
}

void DrawTerrainWindow(int /*x*/, int /*y*/, int alpha)
{
    // The window hangs under the menu bar and follows a change of the
    // margins at once.
    GameWindowRecord& w = g_GameWindows[kTerrainWindow];
    // The record is set before anything is drawn, because most drawing calls below get the
    // window's number and offsets, not screen coordinates.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;
    const int frameWidth = ScaleUiSize(kTwFrameWidth, kTerrainWindow);
    const int boxWidth = ScaleUiSize(kTwBoxWidth, kTerrainWindow);

    const TerrainWindowView v = GetTerrainWindowView();
    DrawWindowFrame(kTerrainWindow, 0, frameWidth, alpha);
    for (int m = kTerrainModeRaiseLower; m <= kTerrainModeNewMap; ++m)
        DrawTextButton(kTerrainModePart + m, kTerrainWindow, 0, kTwModeButtonsTop + kPlateRowHeight * m, frameWidth,
                       GetWindowText(kTerrainWindow, kTwModeItem + m), alpha,
                       m == v.SelectedMode ? kPartSelectedPlate : kPartButtonPlate);
    // The two areas meet without a gap: the first ends at y + 5 + 66 = y + 71, where the second
    // starts. Both are registered in every mode, so the second, down to y + 166, also lies behind
    // the new-map choices.
    TwRegisterArea(kTerrainModeAreaPart, y + 5, x + kTwFrameWidth, 66);
    TwRegisterArea(kTerrainUndoAreaPart, y + 71, x + boxWidth, 95);

    if (v.ShowsUndo) {
        DrawCostBox(kTerrainWindow, kTwUndoBoxTop, boxWidth, GetWindowText(kTerrainWindow, kTwUndoItem),
                    kTerrainUndoBoxPart, kTwBoxButtonWidth, nullptr, v.UndoPosition,
                    CostBoxFigure::Count, alpha);
        // The stored steps' cells are bright: the slider lights cells 0 up
        // to its limit.
        DrawLevelRangeSlider(kTwUndoSliderTop, v.UndoPosition, v.UndoBrightCells - 1, alpha);
    }

    switch (v.Mode) {
    case kTerrainModeRaiseLower:
        TwDrawBox(v.Boxes[0], kTwUpperBoxTop, boxWidth, alpha);
        TwDrawSlider(v.Sliders[0], kTwSliderLeft, alpha);
        TwDrawSlider(v.Sliders[1], kTwSecondSliderLeft, alpha);
        TwDrawBox(v.Boxes[1], kTwMinBoxTop, boxWidth, alpha);
        // Reaches from y + 165 to y + 355 and to x + 80, past the second slider's right edge at 42
        // + 36 = 78. The lowest-level box is wider than that and needs its own area.
        TwRegisterArea(kTerrainControlsAreaPart, y + 165, x + 80, 190);
        TwRegisterArea(kTerrainMinBoxAreaPart, y + kTwMinBoxTop, x + boxWidth, kPlateRowHeight);
        break;
    case kTerrainModeLevel:
        TwDrawBox(v.Boxes[0], kTwUpperBoxTop, boxWidth, alpha);
        TwDrawSlider(v.Sliders[0], kTwSliderLeft, alpha);
        // One slider only, ending at 4 + 36 = 40, so the area stops where the second slider would
        // begin.
        TwRegisterArea(kTerrainControlsAreaPart, y + 165, x + kTwSecondSliderLeft, 180);
        break;
    case kTerrainModeNewMap: {
        for (int c = kTerrainInitStructures; c <= kTerrainInitSea; ++c)
            DrawTextButton(kTerrainInitChoicePart + c, kTerrainWindow, 0, kTwChoicesTop + kPlateRowHeight * c, boxWidth,
                           GetWindowText(kTerrainWindow, kTwChoiceItem + c), alpha,
                           c == v.SelectedChoice ? kPartSelectedPlate : kPartButtonPlate);
        if (v.ShowsAction) {
            DrawOptionButtonText(kTerrainWindow, kTerrainInitActionPart, 0, kTwActionTop, frameWidth, v.ActionItem,
                                 alpha);
        } else {
            // The confirmation stands where the action button was.
            GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
            // Rewritten each frame while the confirmation is open, so it follows the margins as
            // this window does.
            confirm.x = g_UiOriginX;
            confirm.y = g_UiOriginY + kUnderMenuBarY + kTwActionTop;
        }
        // Registered whether the button or the confirmation shows. It is wider than the undo area,
        // which ends at the box width, and like it ends at y + 166.
        TwRegisterArea(kTerrainControlsAreaPart, y + 147, x + frameWidth - 7, 19);
        break;
    }
    default:
        break;
    }
}
