/*
 * Shows the diagram wizard's window in two steps: GetDiagramWindowView turns the global state into
 * positions and flags, and DrawDiagramWindow draws from that view alone, apart from the train list
 * and the selected train. g_DiagramWizardActive chooses the branch: 0 shows the train list and
 * start button, 1 the running wizard with an optional stop table, and another value leaves just
 * the frame. The window's place must be set before the view is asked for, because the table hangs
 * from the screen's lower edge and subtracts the window's y. GetDiagramStopRowView resolves the
 * table's rows one at a time while they are drawn.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/DiagramWindow.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainRows.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiNumbers.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDgwFrameWidth = 250;
constexpr int kDgwWideLanguage = 4;
constexpr int kDgwBoxTop = 20;
constexpr int kDgwCellsLeft = 3;
constexpr int kDgwCellsTop = 44;
constexpr int kDgwScrollLeft = 51;
constexpr int kDgwRowLeft = 3;
constexpr int kDgwRowWidth = 272;
constexpr int kDgwBandRight = 274;
// Measured from the window's top, not from the list's: the cells start at 44, so 50 leaves a gap
// of 6 between the last cell and the selected train's row.
constexpr int kDgwSelectedBelowCells = 50;
constexpr int kDgwStartBelowCells = 94;
constexpr int kDgwStartWidth = 300;
constexpr int kDgwRunningWidth = 310;
constexpr int kDgwButtonsTop = 88;
constexpr int kDgwInterruptStep = 18;
constexpr int kDgwApplyStep = 31;
constexpr int kDgwConfirmBelow = 90;
constexpr int kDgwTableRowsMax = 20;
constexpr int kDgwTableAboveBottom = 50;
constexpr int kDgwOnTrack = 1;
constexpr uint32_t kDgwBandColour = 0x465C71;
constexpr uint32_t kDgwSeparatorColour = 0xADC0CE;
constexpr int kDgwNameSize = 4;
constexpr int kDgwNumberSize = 9;
constexpr int kDgwStationCount = 100;
constexpr int kDgwPlatforms = 5;
constexpr int kDgwActions = 8;
constexpr int kDgwPassAction = 1;

// Windows the diagram window places.

// Window text items.
constexpr int kDgwStartItem = 15;
constexpr int kDgwApplyItem = 20;
constexpr int kDgwInterruptItem = 21;
constexpr int kDgwSelectTitleItem = 25;
constexpr int kDgwRunningTitleItem = 26;
constexpr int kDgwOrderItem = 27;
constexpr int kDgwStationItem = 28;
constexpr int kDgwPlatformItem = 29;
constexpr int kDgwTimeItem = 30;
constexpr int kDgwActionItem = 31;
// The platform names follow each other from here, so platforms 0 to 4 use text items 32 to 36.
constexpr int kDgwFirstPlatformItem = 32;

// Applied to widths; tops, row heights and the band behind the train row are used as plain pixels.
int DgwS(int v) { return ScaleUiSize(v, kDiagramWindow); }

// The order of the tests matters: the pointer and the index range come first, because the later
// tests use both to reach the train's slot.
bool DgwSelectedTrainUsable()
{
    const CTrainOperation* trains = g_pTrainOperation;
    const int t = g_SelectedTrain;
    return trains != nullptr && t >= 0 && t < kTrainCount && trains->IsTrainSlotUsed(t) &&
           trains->placed[t] == kDgwOnTrack;
}

const char16_t* DgwText(int item) { return GetWindowText(kDiagramWindow, item); }

// The clamp keeps the result at two characters, which the return line relies on: 7 gives "07" and
// 130 gives "99". Copying by iterators widens each digit to a UTF-16 unit.
std::u16string DgwTwoDigits(int v)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(v, 0, 99));
    return std::u16string(digits, digits + 2);
}

// Fills the table part of the view. The columns must be sized before the starts and the total
// width, which are sums of them.
void DgwTableView(DiagramWindowView& v, const GameWindowRecord& w)
{
    v.Table = true;
    v.TableRows = std::clamp(g_WizardStopRows, 0, kDgwTableRowsMax);
    const int R = v.TableRows;
    int c5 = DgwS(104);
    // Every language but index 0 gets a wider action column. An unscaled 104 becomes 124, as the
    // fraction of 124.8 is cut off.
    if (g_LanguageIndex != 0)
        c5 = static_cast<int>(static_cast<float>(c5) * 1.2f);
    v.ColumnWidths = {DgwS(60), DgwS(220), DgwS(54), DgwS(64), c5};
    // Each start is the right edge of the columns before it. With unscaled widths 60, 220, 54 and
    // 64 the starts are 60, 280, 334 and 398, and a last column of 104 makes the table 502 wide.
    v.ColumnStarts[0] = v.ColumnWidths[0];
    for (int k = 1; k < 4; ++k)
        v.ColumnStarts[k] = v.ColumnStarts[k - 1] + v.ColumnWidths[k];
    v.TableWidth = v.ColumnStarts[3] + c5;
    // The result is relative to the window, hence the subtraction of w.y. Each further row moves
    // the top up by one row height, so the lower edge stays put.
    v.TableTop = g_UiScreenHeight - kPlateRowHeight * R - g_UiOriginY - w.y - kDgwTableAboveBottom;
    v.ScrollPosition = g_WizardStopList.FirstRow;
    // The total never falls below the visible rows: 5 stops in a table of 20 rows give 20, so the
    // scroll bar is not told of a list shorter than its page.
    v.ScrollTotal = std::max(std::clamp(g_WizardStopList.Count, 0, kWizardStopCount), R);
}

} // namespace

// Fills just the fields of the current mode and leaves the others at their defaults, so test Mode
// and the flags before using a position.
DiagramWindowView GetDiagramWindowView()
{
    DiagramWindowView v;
    const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
    v.Rows = std::clamp(g_TrainListRows, 0, kTrainListMaxRows);
    v.TrainUsable = DgwSelectedTrainUsable();
    v.FrameWidth = DgwS(kDgwFrameWidth);
    const int n = v.Rows;
    if (g_DiagramWizardActive == 0) {
        v.Mode = DiagramWindowMode::Selection;
        // Language 4 gets half as much again for the title: a frame of 250 gives a box of 375.
        v.TitleBoxWidth = g_LanguageIndex == kDgwWideLanguage ? v.FrameWidth * 3 / 2 : v.FrameWidth;
        v.TrainRowTop = kTrainCellHeight * n + kDgwSelectedBelowCells;
        v.StartTop = kTrainCellHeight * n + kDgwStartBelowCells;
        v.ButtonWidth = DgwS(kDgwStartWidth);
        v.StartPending = g_DiagramWizardRequest != 0;
        // A pending request and the start button exclude each other, since the warning window is
        // placed exactly where the button would be.
        v.StartButton = !v.StartPending && v.TrainUsable;
        return v;
    }
    // Any other wizard state returns with Mode still Other, and nothing below the frame is drawn.
    if (g_DiagramWizardActive != 1)
        return v;
    v.Mode = DiagramWindowMode::Running;
    v.TitleBoxWidth = DgwS(kDgwRunningWidth);
    v.TrainRowTop = kDgwCellsTop;
    v.ButtonWidth = DgwS(kDgwRunningWidth);
    // The confirmation window is placed 90 below the window's top, over the buttons that start at
    // 88, so both buttons are withheld while it is open.
    const bool shown = v.TrainUsable && !IsGameWindowOpen(kConfirmWindow);
    // y runs down the buttons. With the interrupt button they stand at 88 and 106 and the step
    // windows at 137; without it apply is at 88 and the step windows at 119. Hidden buttons keep
    // their space, so the step windows do not jump.
    int y = kDgwButtonsTop;
    if (GetOptionFlag(kOptionTimeReturn) == 1) {
        v.Interrupt = shown;
        v.InterruptTop = y;
        y += kDgwInterruptStep;
    }
    v.Apply = shown;
    v.StartTop = y;
    v.StepWindowsTop = y + kDgwApplyStep;
    if (GetOptionFlag(kOptionDiagramStopTable) == 1)
        DgwTableView(v, w);
    return v;
}

DiagramStopRowView GetDiagramStopRowView(const DiagramWindowView& view, int row)
{
    DiagramStopRowView r;
    const WizardStopList& list = g_WizardStopList;
    const int e = list.FirstRow + row;
    // Set before the range test, so a row just past the last stop can still carry the selected
    // plate.
    r.Current = e == list.Current;
    const int count = std::clamp(list.Count, 0, kWizardStopCount);
    if (e < 0 || e >= count)
        return r;
    r.Content = true;
    // The sum is made in 64 bits so a large offset cannot overflow. Numbers start at 1 and wrap
    // after 999: entry 0 with offset 999 shows 0.
    r.Order = static_cast<int>((static_cast<int64_t>(e) + list.OrderOffset + 1) % 1000);
    // The remainder of a negative sum is negative in C++, so -3 is brought back to 997.
    if (r.Order < 0)
        r.Order += 1000;
    const WizardStopEntry& entry = list.Entries[e];
    // The bytes come from saved data: a station, platform or action out of
    // range shows as an entry without a station.
    const CStationTable* stations = g_pStationTable;
    // These bounds also protect the drawing code, which uses the platform to pick a text item and
    // the action to index g_StopActionNames. An unusable train keeps the dashes even for good
    // entries.
    if (!view.TrainUsable || entry.Station >= kDgwStationCount || entry.Platform >= kDgwPlatforms ||
        entry.Action >= kDgwActions || stations == nullptr)
        return r;
    r.Placeholders = false;
    const char16_t* name = stations->Records[entry.Station].Name;
    int length = 0;
    // The length limit lets a name fill its whole field without a closing zero.
    while (length < kStationNameUnits && name[length] != 0)
        ++length;
    r.Station.assign(name, name + length);
    r.Platform = entry.Platform;
    r.Hour = entry.Hour;
    r.Minute = entry.Minute;
    r.Action = entry.Action;
    r.PassMark = entry.Action == kDgwPassAction;
    return r;
}

namespace {

// Calls that take the window id get window-relative positions, while lines and texts get screen
// positions, which is why X and Y are added to some and not to others.
void DgwDrawStopTable(const DiagramWindowView& v, const GameWindowRecord& w, int a)
{
    const int t = v.TableTop, T = v.TableWidth, R = v.TableRows;
    const int B1 = v.ColumnStarts[0], B2 = v.ColumnStarts[1], B3 = v.ColumnStarts[2], B4 = v.ColumnStarts[3];
    const int c3 = v.ColumnWidths[2], c5 = v.ColumnWidths[4];
    const int X = w.x, Y = w.y;
    DrawPartStretched17(kDiagramWindow, -7, t, kPartHeaderStrip, T + 1, 18, a);
    for (int b : {B1, B2, B3, B4})
        DrawUiLine(X + b - 10, Y + t + 1, X + b - 10, Y + t + 16, a, kDgwSeparatorColour);
    const int hy = Y + t + 3;
    DrawWindowText(X + B1 - 16, hy, kDgwNameSize, a, kTextDarkColour, 2, DgwText(kDgwOrderItem));
    DrawWindowText(X + B1 - 2, hy, kDgwNameSize, a, kTextDarkColour, 0, DgwText(kDgwStationItem));
    DrawWindowText(X + B2 + c3 / 2 - 8, hy, kDgwNameSize, a, kTextDarkColour, 1, DgwText(kDgwPlatformItem));
    DrawWindowText(X + B3 - 2, hy, kDgwNameSize, a, kTextDarkColour, 0, DgwText(kDgwTimeItem));
    DrawWindowText(X + B4 - 10 + c5 / 2 - DgwS(8), hy, kDgwNameSize, a, kTextDarkColour, 1, DgwText(kDgwActionItem));
    DrawScrollBar(kDiagramWindow, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2, T - 9, t,
                  kPlateRowHeight * (R + 1), v.ScrollPosition, v.ScrollTotal, R, a);

    const int actionX = X + B4 - 10 + c5 / 2 - 7;
    for (int j = 0; j < R; ++j) {
        const DiagramStopRowView r = GetDiagramStopRowView(v, j);
        // The plate starts 3 above the text line, so the first one begins at t + 18, directly
        // under the 18-pixel header strip.
        const int y = t + 21 + kPlateRowHeight * j;
        // Drawn before the content test so that empty rows keep their plate. The part number
        // follows the visible row, not the stop's index.
        DrawTextButton(kPartFirstRow + j, kDiagramWindow, -9, y - 3, T + 1, nullptr, a,
                       r.Current ? kPartSelectedPlate : kPartButtonPlate);
        if (!r.Content)
            continue;
        const int ra = v.TrainUsable ? a : a / 2;
        const int ty = Y + y;
        DrawNumber(X + B1 - 18, ty, r.Order, 2, ra, kTextLightColour, 3);
        if (r.Placeholders) {
            DrawWindowText(X + B1 - 1, ty, kDgwNumberSize, ra, kTextLightColour, 0, u"-----");
            DrawWindowText(X + B2 - 1, ty, kDgwNumberSize, ra, kTextLightColour, 0, u" - ");
            DrawWindowText(X + B3 + 6, ty, kDgwNumberSize, ra, kTextLightColour, 0, u"--");
            DrawWindowText(X + B3 + 22, ty, kDgwNumberSize, ra, kTextLightColour, 0, u": ");
            DrawWindowText(X + B3 + 29, ty, kDgwNumberSize, ra, kTextLightColour, 0, u"--");
            DrawWindowText(actionX, ty, kDgwNumberSize, ra, kTextLightColour, 1, u"-----");
            continue;
        }
        // The clip ends at the separator line before the platform column, so a long name cannot
        // run into it.
        DrawWindowTextClipped(X + B1 - 1, ty, r.Station.c_str(), 0, ra, kTextLightColour, X + B1 - 1, ty - 1,
                              X + B2 - 10, ty + 12);
        DrawWindowText(X + B2 - 1, ty, kDgwNameSize, ra, kTextLightColour, 0, DgwText(kDgwFirstPlatformItem + r.Platform));
        // A passing stop gets a small tick of two lines, a stem and a rising stroke, in the place
        // of the time.
        if (r.PassMark) {
            DrawUiLine(X + B3 + 19, ty + 1, X + B3 + 19, ty + 9, ra, kTextLightColour);
            DrawUiLine(X + B3 + 19, ty + 9, X + B3 + 23, ty + 5, ra, kTextLightColour);
        } else {
            DrawWindowText(X + B3 + 6, ty, kDgwNumberSize, ra, kTextLightColour, 0, DgwTwoDigits(r.Hour).c_str());
            DrawWindowText(X + B3 + 22, ty, kDgwNumberSize, ra, kTextLightColour, 0, u": ");
            DrawWindowText(X + B3 + 29, ty, kDgwNumberSize, ra, kTextLightColour, 0, DgwTwoDigits(r.Minute).c_str());
        }
        DrawWindowText(actionX, ty, kDgwNameSize, ra, kTextLightColour, 1, g_StopActionNames[r.Action]);
    }
}

} // namespace

void DrawDiagramWindow(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kDiagramWindow];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int a = alpha;
    const DiagramWindowView v = GetDiagramWindowView();
    // The frame is passed 255 whatever alpha is; the contents below follow alpha.
    DrawWindowFrame(kDiagramWindow, 0, v.FrameWidth, 255);
    g_GameWindows[kConfirmWindow].x = w.x;
    g_GameWindows[kConfirmWindow].y = w.y + kDgwConfirmBelow;

    const int band = a * 2 / 3;
    if (v.Mode == DiagramWindowMode::Selection) {
        const int n = v.Rows;
        DrawTitledTextBox(kDiagramWindow, 0, kDgwBoxTop, v.TitleBoxWidth, 1, kDgwSelectTitleItem, a, 2, 1);
        DrawTrainListCells(kDiagramWindow, kDgwCellsLeft, kDgwCellsTop, a);
        DrawScrollBar(kDiagramWindow, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2,
                      kDgwScrollLeft, kDgwCellsTop, kTrainCellHeight * n, g_TrainListTop, g_TrainListLength, n, a);
        FillUiRectInt(w.x + kDgwRowLeft, w.y + v.TrainRowTop, w.x + kDgwBandRight,
                      w.y + v.TrainRowTop + kTrainCellHeight, kDgwBandColour, band);
        DrawTrainRow(kDiagramWindow, kDiagramTrainRowPart, g_SelectedTrain, kDgwRowWidth, kDgwRowLeft, v.TrainRowTop, a,
                     false);
        if (v.StartPending) {
            g_GameWindows[kWarningWindow].x = w.x;
            g_GameWindows[kWarningWindow].y = w.y + v.StartTop;
        } else if (v.StartButton) {
            DrawOptionButtonText(kDiagramWindow, kDiagramStartPart, 0, v.StartTop, v.ButtonWidth, kDgwStartItem, a);
        }
        return;
    }
    if (v.Mode != DiagramWindowMode::Running)
        return;
    DrawTitledTextBox(kDiagramWindow, 0, kDgwBoxTop, v.TitleBoxWidth, 1, kDgwRunningTitleItem, a, 2, 1);
    FillUiRectInt(w.x + kDgwRowLeft, w.y + v.TrainRowTop, w.x + kDgwBandRight, w.y + v.TrainRowTop + kTrainCellHeight,
                  kDgwBandColour, band);
    DrawTrainRow(kDiagramWindow, kDiagramTrainRowPart, g_SelectedTrain, kDgwRowWidth, kDgwRowLeft, v.TrainRowTop, a,
                 true);
    if (v.Interrupt)
        DrawOptionButtonText(kDiagramWindow, kDiagramInterruptPart, 0, v.InterruptTop, v.ButtonWidth, kDgwInterruptItem,
                             a);
    if (v.Apply)
        DrawOptionButtonText(kDiagramWindow, kDiagramStartPart, 0, v.StartTop, v.ButtonWidth, kDgwApplyItem, a);
    // Both step windows get the same place, set again on every running frame so that they follow
    // the window and the buttons above them.
    for (int step : {kPointWizardWindow, kStationWizardWindow}) {
        g_GameWindows[step].x = g_UiOriginX;
        g_GameWindows[step].y = w.y + v.StepWindowsTop;
    }
    if (v.Table)
        DgwDrawStopTable(v, w, a);
}
