/*
 * Shows the station settings panel and works out its content afresh each frame. LookUpShownStation
 * turns the selected cell into a station, GetStationSettingsView puts the layout and the selected
 * train's stop entry into a view, and DrawStationSettingsWindow draws from that view. Building the
 * view has side effects: it can move g_SelectedStationCell, set g_pSelectedStation and switch the
 * record of g_StationTimetableView, and the drawing code reads the last two again. The view must
 * therefore be taken before anything is drawn. The boxes only show values; no timetable entry is
 * changed here.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/StationSettingsWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainCamera.h"
#include "ui/TrainRows.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/game/TargetPanel.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr int kSswPanelRaise = 48;
constexpr int kSswTabsRaise = 30;
constexpr int kSswBottomGap = 124;
constexpr int kSswRowHeight = 33;
constexpr int kSswFrameTop = 24;
constexpr int kSswFrameWidth = 340;
constexpr int kSswTitleTop = 29;
constexpr int kSswNameTop = 30;
constexpr int kSswNameTextTop = 32;
constexpr int kSswListLeft = 4;
constexpr int kSswListTop = 56;
constexpr int kSswScrollLeft = 52;
constexpr int kSswTabLeft = 88;
// The step is 4 less than the tab width, so neighbouring tabs overlap; five tabs run from 88 to 88
// + 4 x 76 + 80 = 472.
constexpr int kSswTabStep = 76;
constexpr int kSswTabWidth = 80;
constexpr int kSswRowsWithTabs = 83;
constexpr int kSswTextSize = 4;
constexpr int kSswTimeBoxWidth = 26;
constexpr int kSswButtonsBelowRows = 150;
constexpr int kSswButtonStep = 18;
constexpr int kSswConfirmLeft = 88;
constexpr int kSswConfirmAbove = 118;

// Window texts: this window's, the station wizard's (34) row labels and the
// confirm button (window 1).
constexpr int kSswFirstTabItem = 16;
// Items 14 and 15 are read from this window's texts here, while kSswActionItem and kSswFirstItem
// use the same numbers in the wizard window's texts. An item number is only meaningful with its
// window id.
constexpr int kSswTurnItem = 14;
constexpr int kSswWorkItem = 15;
constexpr int kSswCopyPlatformsItem = 10;
constexpr int kSswCopyTrainsItem = 11;
constexpr int kSswActionItem = 14;
constexpr int kSswFirstItem = 15;
constexpr int kSswIntervalItem = 16;
constexpr int kSswDaysItem = 8;
constexpr int kSswMonthsItem = 9;
constexpr int kSswConfirmItem = 60;

int SswS(int v) { return ScaleUiSize(v, kStationSettingsWindow); }

bool SswTabs() { return GetOptionFlag(kOptionPlatformTimetables) == 1; }

// Pads to two digits but does not cut: 7 gives 07 and 125 gives 125. The digits are plain ASCII,
// so widening each char yields valid UTF-16.
std::u16string SswTwoDigits(int v)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", v);
    const std::string s(digits);
    return std::u16string(s.begin(), s.end());
}

template <size_t N, size_t U>
const char16_t* SswText(const char16_t (&table)[N][U], int index)
{
    return TimetableTableText(&table[0][0], static_cast<int>(N), static_cast<int>(U), index);
}

// A setting strip, its label and its box.
void SswRow(int X, int Y, int stripX, int rowY, float scale, int labelX, const char16_t* label, int alpha)
{
    // The strip is placed relative to the window, while the text call takes screen coordinates, so
    // only the label adds X and Y.
    DrawWindowPart(kPartStripPlate, kStationSettingsWindow, stripX, rowY, alpha, scale, 1.0f);
    DrawWindowText(X + labelX, Y + rowY + 3, kSswTextSize, alpha, kTextLightColour, 0, label);
}

// Lays out seven rows 20 pixels apart from r. The two times come from the view, the other values
// from g_StationTimetableView at v.Entry, so the view must have been built with a station found;
// the entry is not checked again here.
void SswDrawRows(const StationSettingsView& v, int alpha)
{
    const StationDiagramView& sv = g_StationTimetableView;
    const int e = v.Entry;
    const int X = v.X, Y = v.Y, r = v.SettingsTop;
    const int a = SswS(85), b = SswS(130), w = SswS(80), q = SswS(82);
    // Strip widths as fractions of a 256 pixel plate. A wide strip ends at 88 + a + b + 30 and its
    // box at a + b + 102; a narrow one ends at w + 230 and its boxes at w + 214, so both leave 16
    // pixels at the right. With a = 85 and b = 130 the wide scale is 245 / 256, about 0.96.
    const float wide = static_cast<float>(a + b + 30) / 256.0f;
    const float narrow = static_cast<float>(w + 104) / 256.0f;
    const bool on = v.TimeBoxesEnabled;

    SswRow(X, Y, 88, r, wide, 108, GetWindowText(kStationWizardWindow, kSswActionItem), alpha);
    DrawCommandButton(kStationSettingsActionBox, kStationSettingsWindow, a + 102, r + 1, b,
                      SswText(g_StopActionNames, sv.Action[e]), kSswTextSize, alpha, true);

    // Times are minute counts: 125 shows as 02 and 05. The values are drawn even when the boxes
    // are disabled.
    const auto timeRow = [&](int top, int item, int hourBox, int minuteBox, int minutes) {
        SswRow(X, Y, 126, top, narrow, 146, GetWindowText(kStationWizardWindow, item), alpha);
        DrawCommandButton(hourBox, kStationSettingsWindow, w + 154, top + 1, kSswTimeBoxWidth,
                          SswTwoDigits(minutes / 60).c_str(), kTextureFontSize, alpha, on);
        DrawWindowText(X + w + 182, Y + top + 3, kSswTextSize, alpha, kTextLightColour, 0, u":");
        DrawCommandButton(minuteBox, kStationSettingsWindow, w + 188, top + 1, kSswTimeBoxWidth,
                          SswTwoDigits(minutes % 60).c_str(), kTextureFontSize, alpha, on);
    };
    timeRow(r + 20, kSswFirstItem, kStationSettingsFirstHourBox, kStationSettingsFirstMinuteBox, v.FirstDeparture);
    timeRow(r + 40, kSswIntervalItem, kStationSettingsIntervalHourBox, kStationSettingsIntervalMinuteBox, v.Interval);

    SswRow(X, Y, 126, r + 60, narrow, 146, GetWindowText(kStationWizardWindow, kSswDaysItem), alpha);
    // Placed by its right edge, so a different q moves the left edge and the box still ends level
    // with the minute boxes at w + 214.
    DrawCommandButton(kStationSettingsDayTypeBox, kStationSettingsWindow, w + 214 - q, r + 61, q,
                      SswText(g_DayChoiceNames, sv.DayType[e]), kSswTextSize, alpha, on);
    SswRow(X, Y, 126, r + 80, narrow, 146, GetWindowText(kStationWizardWindow, kSswMonthsItem), alpha);
    DrawCommandButton(kStationSettingsMonthBox, kStationSettingsWindow, w + 214 - q, r + 81, q,
                      SswText(g_MonthChoiceNames, sv.Month[e]), kSswTextSize, alpha, on);

    SswRow(X, Y, 88, r + 100, wide, 108, GetWindowText(kStationSettingsWindow, kSswTurnItem), alpha);
    DrawCommandButton(kStationSettingsTurnBox, kStationSettingsWindow, a + 102, r + 101, b,
                      SswText(g_TurnChoiceNames, sv.Reverse[e]), kSswTextSize, alpha, true);
    SswRow(X, Y, 88, r + 120, wide, 108, GetWindowText(kStationSettingsWindow, kSswWorkItem), alpha);
    DrawCommandButton(kStationSettingsWorkBox, kStationSettingsWindow, a + 102, r + 121, b,
                      SswText(g_CargoWorkNames, sv.LoadMode[e]), kSswTextSize, alpha, true);
}

// The window's parts belong to it, and its boxes (the name field and the
// setting boxes) have the framed box look.
void SswClaimParts()
{
    g_UiParts[kStationSettingsAreaPart].OwnerWindow = kStationSettingsWindow;
    // The range 407 to 424 covers the name field, tabs, boxes and copy buttons; 408 lies inside it
    // but is not claimed, so its owner stays as it was.
    for (int part = kStationSettingsNamePart; part <= kStationSettingsCopyPlatformsPart; ++part)
        if (part != kStationSettingsNamePart + 1)
            g_UiParts[part].OwnerWindow = kStationSettingsWindow;
    g_UiParts[kStationSettingsNamePart].Style = kButtonStyleFramed;
    for (int part = kStationSettingsActionBox; part <= kStationSettingsWorkBox; ++part)
        g_UiParts[part].Style = kButtonStyleFramed;
}

} // namespace

const char16_t* TimetableTableText(const char16_t* first, int count, int units, int index)
{
    // The table is one block of rows, each `units` long: index 3 with 16 units starts at unit 48.
    // The result is never null, so callers can draw it directly.
    if (first == nullptr || index < 0 || index >= count)
        return u"";
    return first + static_cast<ptrdiff_t>(index) * units;
}

// Works on copies of the coordinates and writes them back only after an owner cell is found, so a
// failure before that leaves the selection untouched. The final search can still return null after
// the cell has moved.
StationRecord* LookUpShownStation()
{
    SelectedStationCell& cell = g_SelectedStationCell;
    if (!IsStructMapCell(cell.X, cell.Y) || !IsStructLevel(cell.Level))
        return nullptr;
    int x = cell.X, y = cell.Y, level = cell.Level;
    // The level comes first here but last in FindStationAt; all are ints, so the compiler would
    // not catch a mix-up.
    ResolveOwnerCell(&level, &x, &y);
    if (x < 0 || g_pStationTable == nullptr)
        return nullptr;
    cell.X = x;
    cell.Y = y;
    cell.Level = level;
    return g_pStationTable->FindStationAt(x, y, level);
}

StationSettingsView GetStationSettingsView()
{
    StationSettingsView v;
    const int H = g_UiScreenHeight;
    v.Tabs = SswTabs();
    v.X = g_UiOriginX;
    // The window grows upward: each train row lifts its top by 33. With a screen 768 high, origin
    // 0, 8 rows, tabs and no target panel, the top is 768 - 264 - 124 - 30 = 350.
    v.Y = H - kSswRowHeight * g_TrainListRows - g_UiOriginY - kSswBottomGap;
    if (v.Tabs)
        v.Y -= kSswTabsRaise;
    if (GetOptionFlag(kOptionTargetData) == 1)
        v.Y -= kSswPanelRaise;
    v.Hidden = g_TrainCameraMode != kTrainCameraOff;
    v.ConfirmX = g_UiOriginX + kSswConfirmLeft;
    v.ConfirmY = H - g_UiOriginY - kSswConfirmAbove;
    // No lookup is made while hidden, so HasStation stays false and the selected station and
    // timetable record keep their earlier values.
    if (v.Hidden)
        return v;

    StationRecord* station = LookUpShownStation();
    g_pSelectedStation = station;
    if (station == nullptr)
        return v;
    v.HasStation = true;
    // The index of a station found in the table is never -1; should it be,
    // the record shown stays as it was.
    const int index = g_pStationTable->GetStationIndex(station);
    if (index >= 0 && g_pStationTimetables != nullptr)
        g_StationTimetableView.Record = g_pStationTimetables + index;

    // Clamping keeps the index in range whatever the selection holds: -1 becomes train 0.
    const int t = std::clamp(g_SelectedTrain, 0, kTimetableTrainCount - 1);
    const int p = v.Tabs ? PlatformOnShownStation(g_SelectedPlatform) : 0;
    // Entries are grouped by train: train 3 at platform 2 is 3 x 5 + 2 = 17. Without tabs the
    // entry of platform 0 is shown.
    v.Entry = t * kTimetablePlatformCount + p;
    const StationDiagramView& sv = g_StationTimetableView;
    v.Action = sv.Action[v.Entry];
    v.FirstDeparture = sv.FirstDeparture[v.Entry];
    v.Interval = sv.Interval[v.Entry];
    v.TimeBoxesEnabled = v.Action == kStopActionDepartures;
    v.SettingsTop = v.Tabs ? kSswRowsWithTabs : kSswListTop;
    const int wn = SswS(236);
    v.NameShown = MeasureUiText(kSswTextSize, station->Name, 1.0f) < static_cast<float>(wn - 20);
    v.ButtonsTop = v.SettingsTop + kSswButtonsBelowRows;
    v.ButtonsShown = IsGameWindowOpen(kConfirmWindow) == 0;
    return v;
}

void DrawStationSettingsWindow(int /*x*/, int /*y*/, int alpha)
{
    const StationSettingsView v = GetStationSettingsView();
    GameWindowRecord& w = g_GameWindows[kStationSettingsWindow];
    w.x = v.X;
    w.y = v.Y;
    // This test must come before the station test: a hidden view also reports no station, and the
    // window would otherwise close itself whenever the camera follows a train.
    if (v.Hidden)
        return;
    if (!v.HasStation) {
        ClearHighlightedStructure();
        ShowGameWindow(kStationSettingsWindow, 0);
        return;
    }
    const StationRecord& station = *g_pSelectedStation;
    const int X = v.X, Y = v.Y;
    SswClaimParts();
    const int ws = SswS(340), wn = SswS(236), wo = SswS(260);

    DrawPanelFrame(kStationSettingsWindow, 0, kSswFrameTop, kSswFrameWidth, alpha);
    DrawTitledTextBox(kStationSettingsWindow, 0, kSswTitleTop, ws, 1, 0, alpha, 0, 1);

    // The name field; a name longer than the field is left out.
    UiPart& field = g_UiParts[kStationSettingsNamePart];
    field.LayoutX = ws - wn - 8;
    field.LayoutY = kSswNameTop;
    field.Width = wn;
    DrawPartButtonInWindow(kStationSettingsNamePart, kStationSettingsWindow, 0, 0, alpha);
    // The buffer is refilled from the station's name each frame, and its last unit is set to zero
    // so that the drawn text ends.
    std::copy(std::begin(station.Name), std::end(station.Name), std::begin(g_StationNameBuffer));
    g_StationNameBuffer[kStationNameUnits - 1] = 0;
    if (v.NameShown)
        DrawWindowText(X + ws - 20, Y + kSswNameTextTop, kSswTextSize, alpha, kTextDarkColour, 2,
                       g_StationNameBuffer);

    const int rows = g_TrainListRows;
    DrawTrainListCells(kStationSettingsWindow, kSswListLeft, kSswListTop, alpha);
    DrawScrollBar(kStationSettingsWindow, 467, 468, 469, kSswScrollLeft, kSswListTop, kSswRowHeight * rows,
                  g_TrainListTop, g_TrainListLength, rows, alpha);

    if (v.Tabs) {
        const int count = g_SelectedStationPart;
        // Tabs from g_SelectedStationPart on are drawn at half opacity: with 3, tabs 0 to 2 are
        // full and tabs 3 and 4 are dim.
        for (int j = 0; j < kTimetablePlatformCount; ++j)
            DrawTextButton(kStationSettingsFirstTabPart + j, kStationSettingsWindow, kSswTabLeft + kSswTabStep * j,
                           kSswListTop, kSswTabWidth, GetWindowText(kStationSettingsWindow, kSswFirstTabItem + j),
                           j < count ? alpha : alpha / 2,
                           j == PlatformOnShownStation(g_SelectedPlatform) ? kPartSelectedPlate : kPartButtonPlate);
    }
    SswDrawRows(v, alpha);
    RegisterPartRectAlways(kStationSettingsAreaPart, X + 54, Y + 30, 263, v.SettingsTop + 106);

    if (v.ButtonsShown) {
        int y = v.ButtonsTop;
        // The buttons close up without tabs: copying to trains then takes the first slot at r +
        // 150 instead of r + 168, and the confirm button follows 18 lower.
        if (v.Tabs) {
            DrawOptionButtonText(kStationSettingsWindow, kStationSettingsCopyPlatformsPart, 88, y, wo,
                                 kSswCopyPlatformsItem, alpha);
            y += kSswButtonStep;
        }
        DrawOptionButtonText(kStationSettingsWindow, kStationSettingsCopyTrainsPart, 88, y, wo, kSswCopyTrainsItem,
                             alpha);
        y += kSswButtonStep;
        DrawOptionButton(kStationSettingsWindow, kPartAction, 88, y, wo,
                         GetWindowText(kMenuBarWindow, kSswConfirmItem), alpha);
    }
    // The confirmation is placed whether or not it is open, so its position is already set when it
    // appears.
    GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
    confirm.x = v.ConfirmX;
    confirm.y = v.ConfirmY;
}
