/*
 * Draws trains as numbered cells and name rows. DrawTrainCell is the base: it paints one cell and
 * registers it as a clickable part, and the row and list functions build on it. Train data is read
 * through TrainRowsTableFor, so a slot that is unused or out of range still gets a cell, only
 * dimmer and without icon or lamp. The lists start at g_TrainListTop, and TrainListRowTrain turns
 * a row back into a train with the same offset.
 */
#include "ui/TrainRows.h"

#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "render/GLib.h"
#include "ui/TrainTypeTexts.h"
#include "ui/UiClip.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/TrainTrackingCommands.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kCellFrameColour = 0x2F4354;
constexpr uint32_t kCellSelectedColour = 0xFFCC66;
constexpr uint32_t kCellHoverColour = 0xFFF0BB;
constexpr uint32_t kCellInkColour = 0x003040;
constexpr uint32_t kNameBandColour = 0x687E90;
constexpr uint32_t kNameLineColour = 0x11171C;
constexpr uint32_t kNameHoverColour = 0xBBF0FF;
constexpr uint32_t kNameFrameColour = 0x000000;
constexpr uint32_t kSelectedBandColour = 0x465C71;
constexpr int kCellNumberSize = 2;
constexpr int kNameTextSize = 4;
constexpr int kNameSecondLineUnits = 64;
constexpr int kTrainOnTrack = 1;
constexpr int kTrainLampWidth = 11;
constexpr int kTrainLampHeight = 12;

// Window 5's panel.
constexpr int kTrackingFrameExtra = 48;
constexpr int kTrackingCellX = 204;
constexpr int kTrackingScrollX = 252;
constexpr int kTrackingRowBelowCells = 14;
constexpr int kTrackingRowLeft = 32;
constexpr int kTrackingRowRight = 272;
constexpr int kTrackingRowFromMiddle = 212;
constexpr int kTrackingNameWidthBase = 225;

bool TrainRowsWindowOk(int window) { return window >= 0 && window < kGameWindowCount; }

bool TrainRowsHovered(int part) { return part > 0 && part < kUiPartCount && g_UiParts[part].Hovered == 1; }

// The slot's train when the slot is in use, else null.
const CTrainOperation* TrainRowsTableFor(int slot)
{
    const CTrainOperation* trains = g_pTrainOperation;
    if (!trains || slot < 0 || slot >= kTrainCount || !trains->IsTrainSlotUsed(slot))
        return nullptr;
    return trains;
}

// A part's picture drawn at a fixed size in pixels at window-relative (x, y),
// never registered: the plate and the lamps take the size of the cell's
// layout whatever the size of their pictures.
void DrawTrainRowsPicture(int part, int window, int x, int y, int width, int height, int alpha)
{
    const UiPart& p = g_UiParts[part];
    // The scale below divides by the picture's own size. A picture 22 pixels wide that must fill
    // 11 is drawn at 0.5.
    if (p.Width <= 0 || p.Height <= 0)
        return;
    DrawWindowPartHit(part, window, x, y, alpha, static_cast<float>(width) / static_cast<float>(p.Width),
                      static_cast<float>(height) / static_cast<float>(p.Height), 0);
}

} // namespace

TrainRowTexts GetTrainRowTexts(int slot)
{
    TrainRowTexts out;
    const CTrainOperation* trains = TrainRowsTableFor(slot);
    if (!trains)
        return out;
    out.InUse = true;
    const int32_t type = trains->typeId[slot];
    const TrainTypeRecord* record = FindTrainType(type);
    char speed[24];
    // A type without a record reads -1km/h. Even -2147483648 would make only 16 characters, which
    // fit the 24 with their terminator.
    std::snprintf(speed, sizeof speed, "%dkm/h ", record ? record->speedStep : -1);
    for (int i = 0; speed[i] != 0; ++i)
        out.SpeedLine += static_cast<char16_t>(speed[i]);
    out.SpeedLine += GetTrainClassName(type);
    if (out.SpeedLine.size() > kNameSecondLineUnits)
        out.SpeedLine.resize(kNameSecondLineUnits);
    out.Name = GetTrainTypeName(type);
    return out;
}

// A state not listed, 0 or 3 for instance, falls to the first lamp, so a new state needs its own
// case to show another one.
int GetTrainLampPart(int runningState)
{
    switch (runningState) {
    case 2:
    case 4:
    case 17: return kTrainLampFirstPart + 2;
    case 1:
    case 8:
    case 16: return kTrainLampFirstPart + 1;
    default: return kTrainLampFirstPart;
    }
}

void DrawTrainCell(int window, int part, int slot, int x, int y, int alpha, bool highlightSelected)
{
    if (!TrainRowsWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    // X and Y are screen pixels for the fills, lines, text and icon; DrawTrainRowsPicture and the
    // function it calls take the window-relative x and y instead.
    const int X = w.x + x, Y = w.y + y;
    DrawUiFrameRect(X, Y, X + kTrainCellWidth, Y + kTrainCellHeight, alpha, kCellFrameColour);
    DrawTrainRowsPicture(kTrainCellPlatePart, window, x, y, kTrainCellWidth + 1, kTrainCellHeight + 1, alpha);
    if (highlightSelected && slot == g_SelectedTrain)
        FillUiRectInt(X + 1, Y + 1, X + 47, Y + 32, kCellSelectedColour, alpha * 80 / 100);
    if (TrainRowsHovered(part))
        FillUiRectInt(X + 1, Y + 1, X + 47, Y + 32, kCellHoverColour, alpha * 30 / 100);

    const CTrainOperation* trains = TrainRowsTableFor(slot);
    // An unused slot keeps its frame and plate at the given alpha, while its line and number fade
    // to half: 255 becomes 127.
    const int a = trains ? alpha : alpha / 2;
    DrawUiLine(X, Y + 18, X + 23, Y + 18, a, kCellInkColour);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", slot + 1);
    char16_t number[9] = {};
    for (int i = 0; i < 8 && digits[i] != 0; ++i)
        number[i] = static_cast<char16_t>(digits[i]);
    DrawWindowTextScaled(X + 3, Y + 2, kCellNumberSize, a, 1.1f, 1.0f, kCellInkColour, 0, number);
    if (trains) {
        DrawTrainIconSmall(trains->typeId[slot], static_cast<float>(X + 19), static_cast<float>(Y), X + 1, Y + 1,
                           47, 32, 0.98f, a);
        if (trains->placed[slot] == kTrainOnTrack) {
            // The lamp is a picture only: the cell under it takes the click.
            DrawTrainRowsPicture(GetTrainLampPart(trains->state[slot]), window, x + 3, y + 21, kTrainLampWidth,
                                 kTrainLampHeight, a);
        }
    }
    RegisterPartRect(X, part, window, Y, kTrainCellWidth, kTrainCellHeight);
}

// Registers no click area. The hover tint relies on the rectangle registered for the same part
// elsewhere: by DrawTrainCell for the cell, or by the caller for the whole row.
void DrawTrainNameRow(int window, int alpha, int part, int slot, int x, int y, int width)
{
    // A row without room for its frame draws nothing.
    if (!TrainRowsWindowOk(window) || width < 2)
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    const int r = X + width - 1;
    FillUiRectInt(X, Y + 19, r, Y + 32, kNameBandColour, alpha * 60 / 100);
    DrawUiLine(X, Y + 18, r, Y + 18, alpha * 60 / 100, kNameLineColour);
    if (TrainRowsHovered(part))
        FillUiRectInt(X, Y, r, Y + 32, kNameHoverColour, alpha / 14);
    DrawUiFrameRect(X, Y, r, Y + 33, alpha, kNameFrameColour);

    SetClipRect(X, Y, width - 1, 34);
    // The clip keeps a long name inside the row. PushClip(0) at the end pairs with this call, so
    // an unused slot skips the texts with an if and does not return early.
    PushClip(1);
    const TrainRowTexts texts = GetTrainRowTexts(slot);
    if (texts.InUse) {
        DrawWindowTextScaled(X + 7, Y + 5, kNameTextSize, alpha, 1.0f, 1.0f, kTextLightColour, 0, texts.Name.c_str());
        DrawWindowTextScaled(X + 9, Y + 21, kNameTextSize, alpha * 70 / 100, 1.0f, 0.9f, kTextLightColour, 0,
                             texts.SpeedLine.c_str());
    }
    PushClip(0);
}

void DrawTrainRow(int window, int part, int slot, int width, int x, int y, int alpha, bool highlightSelected)
{
    DrawTrainCell(window, part, slot, x, y, alpha, highlightSelected);
    DrawTrainNameRow(window, alpha, part, slot, x + kTrainCellWidth, y, width - kTrainCellWidth);
}

void DrawTrainListCells(int window, int x, int y, int alpha)
{
    const int n = std::clamp(g_TrainListRows, 0, kTrainListMaxRows);
    // Part numbers follow the row on screen, not the train: after scrolling to top 10, the first
    // part stands for slot 10. The clamp keeps the parts within the range set aside for the list.
    for (int i = 0; i < n; ++i)
        DrawTrainCell(window, kTrainListCellPart + i, g_TrainListTop + i, x, y + kTrainCellHeight * i, alpha, true);
}

void DrawTrainTrackingList(int window, int alpha)
{
    if (!TrainRowsWindowOk(window))
        return;
    const int n = std::clamp(g_TrainListRows, 0, kTrainListMaxRows);
    const GameWindowRecord& w = g_GameWindows[window];
    DrawPanelFrame(window, 0, 0, kTrainCellHeight * n + kTrackingFrameExtra, alpha);
    for (int i = 0; i < n; ++i)
        DrawTrainCell(window, kTrainTrackingFirstRowPart + i, g_TrainListTop + i, kTrackingCellX, kTrainCellHeight * i,
                      alpha, true);
    DrawScrollBar(window, kTrainTrackingScrollBarPart, kTrainTrackingScrollBarPart + 1, kTrainTrackingScrollBarPart + 2,
                  kTrackingScrollX, 0, kTrainCellHeight * n, g_TrainListTop, g_TrainListLength, n, alpha);

    // The selected train's row never starts left of the screen's middle
    // plus 212.
    const int y = kTrainCellHeight * n + kTrackingRowBelowCells;
    // x0 is window-relative, so the window's x is taken off. On a 1280 pixel wide screen the limit
    // is 640 + 212 = 852: a window at x 800 gives 52, one at 900 gives -48 and so the minimum 32.
    const int x0 = std::max(kTrackingRowLeft, g_UiScreenWidth / 2 + kTrackingRowFromMiddle - w.x);
    FillUiRectInt(w.x + x0, w.y + y, w.x + kTrackingRowRight, w.y + y + kTrainCellHeight, kSelectedBandColour,
                  alpha * 2 / 3);
    const int32_t selected = g_SelectedTrain;
    // DrawTrainCell tints the slot that equals g_SelectedTrain. Setting it to -1 for these two
    // calls leaves a valid slot untinted here; the true value must be back before anything else
    // reads it.
    g_SelectedTrain = -1;
    DrawTrainCell(window, kTrainTrackingNextModePart, selected, x0, y, alpha, true);
    // Taking x0 off the width keeps the row's right edge fixed: it starts at x0 + kTrainCellWidth
    // and ends at kTrainCellWidth + 224 wherever x0 lies. From x0 = 224 on, the width is below 2
    // and no name is drawn.
    DrawTrainNameRow(window, alpha, kTrainTrackingNextModePart, selected, x0 + kTrainCellWidth, y,
                     kTrackingNameWidthBase - x0);
    g_SelectedTrain = selected;
    // The whole row selects the train, not only its cell.
    RegisterPartRect(w.x + x0, kTrainTrackingNextModePart, window, w.y + y, kTrackingRowRight - x0, kTrainCellHeight);
}

// Steps past either end wrap to the other. With 60 trains and top 55, row 4 gives 59 and row 5
// gives 0; with top 0, row -1 gives 59. A larger overshoot also lands on the first or last train,
// not further in.
int TrainListRowTrain(int row)
{
    const int train = g_TrainListTop + row;
    if (train < 0)
        return g_TrainListLength - 1;
    if (train >= g_TrainListLength)
        return 0;
    return train;
}
