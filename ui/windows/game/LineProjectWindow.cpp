/*
 * Draws the trunk-line project window and composes the texts of its outline box. Each frame
 * DrawLineProjectWindow places the window, refreshes the plan to get its buildable flag, then
 * draws the map, the outline box and, for an undecided project, the budget box and action buttons.
 * That flag runs through the whole frame: it picks the colour of the plan's band, the rows that
 * BuildLineProjectOutline fills in and whether the budget shows amounts. The rows are built apart
 * from the drawing, as a LineProjectOutline that DrawOutlineBox then paints. The project data
 * comes from g_LineProjects, which the functions here only read.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/LineProjectWindow.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/LineProjectCommands.h"
#include "ui/LineProjects.h"
#include "ui/UiButtons.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "world/MapData.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <string>

namespace {

// Counted from the interface origin, unlike the button and box tops below, which count from the
// window's own top.
constexpr int kLpwConfirmTop = 398;
constexpr int kLpwFrameWidth = 276;
constexpr int kLpwBoxWidth = 340;
constexpr int kLpwTabTop = 20;
constexpr int kLpwTabStep = 17;

// The map picture: 256 x 256, one pixel a cell; the part is one pixel
// larger so that its last row and column can be clicked.
constexpr int kLpwMapX = 10;
constexpr int kLpwMapY = 64;
constexpr int kLpwMapSide = 256;
constexpr int kLpwMapPartSide = 257;
// Highest cell index on either axis: it ends the band and the guide line and bounds the grid
// labels. It also serves as width and height of the clip rectangle.
constexpr int kLpwMapLast = 255;
constexpr uint32_t kLpwMapFrameColour = 0xF0C090;
constexpr uint32_t kLpwGuideColour = 0xD0E0B0;
constexpr uint32_t kLpwHighSpeedColour = 0xFFFF00;
constexpr uint32_t kLpwMaglevColour = 0x00FFFF;
constexpr uint32_t kLpwRefusedColour = 0xFF0000;
constexpr uint32_t kLpwMarkerInner = 0x444444;
constexpr uint32_t kLpwMarkerOuter = 0xFFFFFF;
constexpr int kLpwDecidedBandAlpha = 85;
constexpr int kLpwPlanAlpha = 200;

// The outline box: at the right of the map for a plan, under it for a
// decided project; the budget box under the outline box.
constexpr int kLpwPlanBoxX = 276;
constexpr int kLpwPlanBoxY = 74;
constexpr int kLpwDecidedBoxX = 0;
constexpr int kLpwDecidedBoxY = 326;
constexpr int kLpwBoxRows = 6;
constexpr int kLpwBoxExtra = 2;
constexpr int kLpwBoxStyle = 1;
constexpr int kLpwTextInset = 20;
constexpr int kLpwRowTops[kLpwBoxRows] = {4, 22, 39, 56, 73, 90};
constexpr int kLpwLabelSize = 4;
constexpr int kLpwValueSize = 9;
constexpr int kLpwBudgetX = 276;
constexpr int kLpwBudgetY = 190;
constexpr int kLpwBudgetFirstItem = 5;
constexpr int kLpwBudgetTitleX = 296;
constexpr int kLpwBudgetTitleY = 194;
// Added to the scaled box width to give the right edge of the amounts: the box starts at 276, so
// 256 + width keeps the same inset of 20 as the outline box.
constexpr int kLpwBudgetAmountX = 256;
constexpr int kLpwBudgetFirstAmountY = 212;
constexpr int kLpwBudgetAmountStep = 17;
constexpr int kLpwDirectionTop = 329;
constexpr int kLpwApproveTop = 347;

// Window texts of window 18.
constexpr int kLpwTabItem = 1;
constexpr int kLpwBudgetTitleItem = 3;
constexpr int kLpwDirectionItem = 12;
constexpr int kLpwApproveItem = 11;
// This pair and the two after it are indexed by project, 0 for the high-speed line and 1 for the
// maglev line, so the index must be brought to 0 or 1 first.
constexpr int kLpwPlanHeading[2] = {14, 18};
constexpr int kLpwStatusHeading[2] = {15, 19};
constexpr int kLpwCompleteHeading[2] = {16, 20};
constexpr int kLpwEastWestItem = 22;
constexpr int kLpwNorthSouthItem = 23;
constexpr int kLpwStartAItem = 25;
constexpr int kLpwStartBItem = 26;
constexpr int kLpwHeightItem = 27;
constexpr int kLpwDaysItem = 29;
constexpr int kLpwDaysLeftItem = 30;
constexpr int kLpwCompletedItem = 31;
constexpr int kLpwUnsuitableItem = 33;
constexpr int kLpwNoPositionItem = 34;

constexpr char16_t kLpwPlaceholder[] = u" -";

// Widens the decimal text character by character, which is enough because digits and the minus
// sign have the same codes in UTF-16.
std::u16string NumberText(int64_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

uint32_t LineColour(int project)
{
    return project == 1 ? kLpwMaglevColour : kLpwHighSpeedColour;
}

// The outline of cells (x1, y1) to (x2, y2), both included, on the map.
void MapOutline(int X, int Y, int x1, int y1, int x2, int y2, int alpha, uint32_t colour)
{
    DrawUiFrameRect(X + kLpwMapX + x1, Y + kLpwMapY + y1, X + kLpwMapX + x2, Y + kLpwMapY + y2, alpha, colour);
}

// The terrain map picture, drawn opaque whatever the window's opacity:
// blending is switched off around it, and since the sprite effect's pass
// may switch it on again by itself, the picture also goes at full alpha.
void DrawTerrainPicture(int X, int Y)
{
    if (!g_pGLib || !g_pMapData || !g_pMapData->ColourTexture)
        return;
    if (g_pD3DDevice)
        g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 0);
    // The draw offset is added by hand here because the picture goes straight to g_pGLib instead
    // of through one of the Ui drawing helpers.
    g_pGLib->DrawImage(g_pMapData->ColourTexture, X + kLpwMapX + g_UiDrawOffsetX, Y + kLpwMapY + g_UiDrawOffsetY,
                       kLpwMapSide, kLpwMapSide, MakeUiColour(0xFFFFFF, 255));
    if (g_pD3DDevice)
        g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 1);
}

// Previews where a click would put the line. With Direction 0 the line runs down the map at the
// pointer's x, otherwise across it at the pointer's y. The pointer is already in screen
// coordinates, so only the two fixed ends need the map's offset.
void DrawGuide(int X, int Y, int alpha, const LineProjectRecord& record)
{
    if (g_UiParts[kLineProjectMapPart].Hovered != 1)
        return;
    if (record.Direction == 0)
        DrawUiLine(g_PointerX, Y + kLpwMapY, g_PointerX, Y + kLpwMapY + kLpwMapLast, alpha, kLpwGuideColour);
    else
        DrawUiLine(X + kLpwMapX, g_PointerY, X + kLpwMapX + kLpwMapLast, g_PointerY, alpha, kLpwGuideColour);
}

void DrawPlanLine(int X, int Y, int project, const LineProjectRecord& record, int buildable)
{
    if (!IsLinePlanBandShown(record))
        return;
    const int p = record.P, q = record.Q;
    const bool alongY = record.Direction == 0;
    // The band is two cells wide and spans the whole map, since MapOutline includes both corners.
    // With Direction 0 and P = 100 it goes from (100, 0) to (101, 255); otherwise with Q = 200 it
    // goes from (0, 200) to (255, 201).
    const int x1 = alongY ? p : 0, y1 = alongY ? 0 : q;
    const int x2 = alongY ? p + 1 : kLpwMapLast, y2 = alongY ? kLpwMapLast : q + 1;
    // A decided line gets only a faint band in its own colour. The buildable flag plays no part,
    // and there is no position marker because the line can no longer be moved here.
    if (record.Decided != 0) {
        MapOutline(X, Y, x1, y1, x2, y2, kLpwDecidedBandAlpha, LineColour(project));
        return;
    }
    MapOutline(X, Y, x1, y1, x2, y2, kLpwPlanAlpha, buildable == 1 ? LineColour(project) : kLpwRefusedColour);
    // Two nested squares centred on the two-cell band mark the chosen position: for P = 100 the
    // inner one covers columns 98 to 103 and the outer one 97 to 104. Near the map's edge they
    // reach past it, and the clip set by the caller cuts them off.
    MapOutline(X, Y, p - 2, q - 2, p + 3, q + 3, kLpwPlanAlpha, kLpwMarkerInner);
    MapOutline(X, Y, p - 3, q - 3, p + 4, q + 4, kLpwPlanAlpha, kLpwMarkerOuter);
}

void DrawOutlineBox(int X, int Y, int width, int alpha, const LineProjectOutline& outline, const LineProjectRecord& record)
{
    // The box takes window-relative coordinates, while the texts below need screen coordinates and
    // therefore add X and Y. The budget box passes its first text item where this one passes -1,
    // because the labels here are written row by row.
    DrawTitledTextBox(kLineProjectWindow, outline.BoxX, outline.BoxY, width, kLpwBoxRows, -1, alpha, kLpwBoxExtra,
                      kLpwBoxStyle);
    const int left = X + outline.BoxX + kLpwTextInset;
    const int right = X + outline.BoxX + width - kLpwTextInset;
    for (int r = 0; r < kLpwBoxRows; ++r) {
        const LineOutlineRow& row = outline.Rows[r];
        if (row.Item == 0)
            continue;
        const int top = Y + outline.BoxY + kLpwRowTops[r];
        DrawWindowText(left, top, kLpwLabelSize, alpha, kTextLightColour, 0, GetWindowText(kLineProjectWindow, row.Item));
        // The date replaces the value only when a year is known. With Year 0 the row falls through
        // to its Value, where BuildLineProjectOutline has put the placeholder.
        if (outline.DateRow && r == kLpwBoxRows - 1 && record.Year != 0)
            DrawDate(right, top, record.Year, record.Month, record.Day, 2, alpha);
        else if (!row.Value.empty())
            DrawWindowText(right, top, kLpwValueSize, alpha, kTextLightColour, 2, row.Value.c_str());
    }
}

// Runs only for an undecided project. The title comes from item 3 or 4, depending on the project,
// and amount k stands at 212 + 17 * k, so the second one is at 229.
void DrawBudgetBox(int X, int Y, int width, int alpha, int project, const LineProjectRecord& record, int buildable)
{
    DrawTitledTextBox(kLineProjectWindow, kLpwBudgetX, kLpwBudgetY, width, kLpwBoxRows, kLpwBudgetFirstItem, alpha,
                      kLpwBoxExtra, kLpwBoxStyle);
    DrawWindowText(X + kLpwBudgetTitleX, Y + kLpwBudgetTitleY, kLpwLabelSize, alpha, kTextLightColour, 0,
                   GetWindowText(kLineProjectWindow, kLpwBudgetTitleItem + project));
    const int right = X + kLpwBudgetAmountX + width;
    for (int k = 0; k < kLineBudgetRows; ++k) {
        const int top = Y + kLpwBudgetFirstAmountY + kLpwBudgetAmountStep * k;
        // The stored amounts are shown only for a plan that can be built; otherwise each row gets
        // the placeholder, so no figure appears beside a refused plan.
        if (buildable == 1)
            DrawMoney(right, top, record.Budget[k], g_OptionTable[kOptionDigitGrouping].value, alpha, kTextLightColour);
        else
            DrawWindowText(right, top, kLpwValueSize, alpha, kTextLightColour, 2, kLpwPlaceholder);
    }
}

} // namespace

// Splits the 256 cells of each axis into eight squares of 32, giving A1 to H8. Cell (100, 200)
// gives 100 / 32 = 3 and 200 / 32 = 6, hence "D7". Coordinates off the map are clamped first, so
// the label stays within those letters and digits.
std::u16string FormatLineGridLabel(int x, int y)
{
    const int column = std::clamp(x, 0, kLpwMapLast) / 32;
    const int row = std::clamp(y, 0, kLpwMapLast) / 32;
    // The braces make a string of these two characters; parentheses would take the first one as a
    // repeat count.
    return {static_cast<char16_t>(u'A' + column), static_cast<char16_t>(u'1' + row)};
}

LineProjectOutline BuildLineProjectOutline(int project, int buildable)
{
    LineProjectOutline outline;
    // Anything other than 1 counts as project 0, which keeps the record and heading lookups in
    // range.
    project = project == 1 ? 1 : 0;
    const LineProjectRecord& record = g_LineProjects[project];
    const bool decided = record.Decided != 0;
    outline.BoxX = decided ? kLpwDecidedBoxX : kLpwPlanBoxX;
    outline.BoxY = decided ? kLpwDecidedBoxY : kLpwPlanBoxY;
    LineOutlineRow* rows = outline.Rows;
    if (decided)
        rows[0].Item = record.State == kLineProjectComplete ? kLpwCompleteHeading[project] : kLpwStatusHeading[project];
    else
        rows[0].Item = kLpwPlanHeading[project];
    // A plan that cannot be built gets its heading and one line with the reason: either no valid
    // position yet or an unsuitable one. The remaining rows keep Item 0 and are skipped when
    // drawn. A decided project passes this test whatever the flag says.
    if (!decided && buildable != 1) {
        rows[1].Item = IsLinePlanPositionValid(record) ? kLpwUnsuitableItem : kLpwNoPositionItem;
        return outline;
    }
    const bool alongY = record.Direction == 0;
    rows[1].Item = alongY ? kLpwNorthSouthItem : kLpwEastWestItem;
    rows[2].Item = kLpwStartAItem;
    // The two ends lie on opposite map edges. A line with Direction 0 and P = 100 runs from D1 to
    // D8; one along x with Q = 200 runs from A7 to H7.
    rows[2].Value = alongY ? FormatLineGridLabel(record.P, 0) : FormatLineGridLabel(0, record.Q);
    rows[3].Item = kLpwStartBItem;
    rows[3].Value = alongY ? FormatLineGridLabel(record.P, kLpwMapLast) : FormatLineGridLabel(kLpwMapLast, record.Q);
    rows[4].Item = kLpwHeightItem;
    rows[4].Value = NumberText(project + 3);
    if (decided && record.State == kLineProjectComplete) {
        rows[5].Item = kLpwCompletedItem;
        outline.DateRow = true;
        // A line completed before a load keeps no date.
        if (record.Year == 0)
            rows[5].Value = kLpwPlaceholder;
    } else {
        // One Counter serves both labels: the days a plan would take before the decision, and the
        // days left afterwards.
        rows[5].Item = decided ? kLpwDaysLeftItem : kLpwDaysItem;
        rows[5].Value = NumberText(record.Counter);
    }
    return outline;
}

void DrawLineProjectWindow(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kLineProjectWindow];
    // The position is written to the window's record before anything is drawn, because the helpers
    // that get only the window's number work with window-relative coordinates.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int X = w.x, Y = w.y;
    const int a = alpha;
    const int frameWidth = ScaleUiSize(kLpwFrameWidth, kLineProjectWindow);
    DrawWindowFrame(kLineProjectWindow, 0, frameWidth, 255);

    const int project = ShownLineProject();
    for (int k = 0; k < 2; ++k)
        DrawTextButton(kCmdLineHighSpeedTab + k, kLineProjectWindow, 0, kLpwTabTop + kLpwTabStep * k, frameWidth,
                       GetWindowText(kLineProjectWindow, kLpwTabItem + k), a,
                       k == project ? kPartSelectedPlate : kPartButtonPlate);

    // The plan is tested (and, after a change, estimated) before anything
    // of it is drawn, so that a change shows in the frame that follows it.
    const int buildable = UpdateShownLinePlan();
    const LineProjectRecord& record = g_LineProjects[project];

    UiPart& map = g_UiParts[kLineProjectMapPart];
    map.LayoutX = kLpwMapX;
    map.LayoutY = kLpwMapY;
    map.Width = kLpwMapPartSide;
    map.Height = kLpwMapPartSide;
    DrawPartButton(kLineProjectMapPart, a);
    // The box is drawn once under the terrain picture and again over it with another style, since
    // the opaque picture covers what lies beneath it.
    DrawFramedBox(X + kLpwMapX, Y + kLpwMapY, kLpwMapSide, kLpwMapSide, a, a * 7 / 10, kLpwMapFrameColour, 1, 0);
    DrawTerrainPicture(X, Y);
    DrawFramedBox(X + kLpwMapX, Y + kLpwMapY, kLpwMapSide, kLpwMapSide, a, a * 7 / 10, kLpwMapFrameColour, 6, 0);
    // The guide and the band may reach past the picture, so they are drawn between PushClip(1) and
    // PushClip(0). An early return between the two would leave the clip on for later drawing.
    SetClipRect(X + kLpwMapX, Y + kLpwMapY, kLpwMapLast, kLpwMapLast);
    PushClip(1);
    DrawGuide(X, Y, a, record);
    DrawPlanLine(X, Y, project, record, buildable);
    PushClip(0);

    const int boxWidth = ScaleUiSize(kLpwBoxWidth, kLineProjectWindow);
    const LineProjectOutline outline = BuildLineProjectOutline(project, buildable);
    DrawOutlineBox(X, Y, boxWidth, a, outline, record);
    // A decided project ends here: it has no budget box, and neither of the buttons that would
    // change or approve the plan.
    if (record.Decided != 0)
        return;
    DrawBudgetBox(X, Y, boxWidth, a, project, record, buildable);

    // The confirmation is placed before the test for whether it is open, so it already has its
    // position when it opens. While it is open the two buttons are left out and cannot be pressed
    // again.
    GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
    confirm.x = g_UiOriginX;
    confirm.y = g_UiOriginY + kLpwConfirmTop;
    if (IsGameWindowOpen(kConfirmWindow))
        return;
    DrawOptionButtonText(kLineProjectWindow, kCmdLineDirection, 0, kLpwDirectionTop, frameWidth, kLpwDirectionItem, a);
    DrawOptionButtonText(kLineProjectWindow, kCmdLineApprove, 0, kLpwApproveTop, frameWidth, kLpwApproveItem, a);
}
