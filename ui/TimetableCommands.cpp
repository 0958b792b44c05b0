/*
 * Handles the commands of the station settings window and closes the timetable detail window along
 * with it. HandleStationTimetableCommand first checks which windows are open and active, then
 * offers the command to the open drop-down list, the train list and the platform tabs, and last to
 * its own boxes and buttons. Edits apply to the selected stop entry and go through the SetStop
 * calls. When timetables are kept per platform, the selection is one index made of train and
 * platform; otherwise the platform is held at 0.
 */
#include "ui/TimetableCommands.h"

#include "core/GameOptions.h"
#include "sim/Accounts.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TextInputRequest.h"
#include "ui/TimetableEdits.h"
#include "ui/TrainCamera.h"
#include "ui/TrainRows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/StationSettingsWindow.h"
#include "ui/windows/game/TimetableDetailWindow.h"
#include "ui/windows/game/TimetableDropDownRows.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kTtcQuestionGroup = 2;
constexpr int kTtcCopyPlatformsQuestion = 17;
constexpr int kTtcCopyTrainsQuestion = 18;
constexpr int kTtcPlatforms = 5;
constexpr int kTtcHourMinutes = 60;

bool TtcPerPlatform() { return GetOptionFlag(kOptionPlatformTimetables) == 1; }

// Held to 0 to 5, the number of tabs; a result of 0 is possible.
int TtcPlatformCount() { return std::clamp(g_SelectedStationPart, 0, kTtcPlatforms); }

// Train `train` (at the selected platform with option 52) selected: the
// views follow it. The train goes to the selection calls, which alone
// change the selected train, so that the diagram wizard's refusal keeps
// its train.
void TtcSelect(int train)
{
    train = std::clamp(train, 0, kTimetableTrainCount - 1);
    if (TtcPerPlatform()) {
        const int platforms = TtcPlatformCount();
        // A platform left from another station stays on this one's.
        if (platforms > 0 && g_SelectedPlatform > platforms - 1)
            g_SelectedPlatform = platforms - 1;
        // Each train takes up one run of platforms: with 3 platforms, train 4 on platform 1 is
        // index 3 * 4 + 1 = 13.
        SelectTrainPlatform(platforms * train + g_SelectedPlatform);
    } else {
        g_SelectedPlatform = 0;
        SelectTrain(train);
    }
}

bool TtcTrainList(int command)
{
    // The scroll bar works on a copy, which leaves the change of the selected train to TtcSelect.
    int selected = g_SelectedTrain;
    // Clamped before comparing, so that a top merely brought back into range does not count as
    // scrolling: with 50 trains and 10 rows, an old top of 45 compares as 40.
    const int oldTop = std::clamp(g_TrainListTop, 0, std::max(0, g_TrainListLength - g_TrainListRows));
    if (ComputeScrollBar(kPartScrollTrack, &selected, &g_TrainListTop, g_TrainListLength, g_TrainListRows, 0)) {
        TtcSelect(selected);
        return true;
    }
    // Scroll commands are taken even when the list did not move, for instance at its end, and so
    // go no further.
    if (g_TrainListTop != oldTop || command == kPartScrollTrack || command == kPartScrollUp ||
        command == kPartScrollDown || command == kUiCmdPageUp || command == kUiCmdPageDown)
        return true;
    const int r = command - kTrainListCellPart;
    if (r < 0 || r >= std::min(g_TrainListRows, kTrainListMaxRows))
        return false;
    TtcSelect(TrainListRowTrain(r));
    return true;
}

void TtcAsk(int variant, int question)
{
    g_ConfirmRequest = {kTimetableConfirmKind, variant, kTtcQuestionGroup, question};
    ShowGameWindow(kConfirmWindow, 1);
}

bool TtcListOpen(int box)
{
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == kStationSettingsWindow &&
           g_GuideList.sourcePart == box;
}

void TtcOpenList(int box)
{
    int rows = 0, current = 0;
    // Pressing the box of a list that is already open changes nothing, and a part without a list
    // opens none.
    if (TtcListOpen(box) || !GetTimetableListState(kStationSettingsWindow, box, &rows, &current))
        return;
    // The drop-down window is shared, so the source recorded here is what later tells TtcGuideRow
    // that a row belongs to this window and which box it sets.
    g_GuideList.sourceWindow = kStationSettingsWindow;
    g_GuideList.sourcePart = box;
    g_GuideList.rowCount = rows;
    g_GuideList.current = current;
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

// The departure interval kept so that the last departure stays within the
// day by one step.
int TtcLimitInterval(int first, int interval)
{
    // With a day of 1440 minutes and a step of 10 the limit is 1430: a first departure at 1200
    // with an interval of 300 is cut to 230.
    const int limit = kMinutesPerDay - GetTimetableMinuteStep();
    return first + interval > limit ? limit - first : interval;
}

// A row of the open list of box `box`; false when the row is refused (the
// list stays open).
bool TtcApplyRow(int box, int k)
{
    const int e = GetSelectedStopEntry();
    // Without a selected stop there is nothing to edit; the row still counts as taken, so the list
    // closes.
    if (e < 0)
        return true;
    StationDiagramView& v = g_StationTimetableView;
    const int s = GetTimetableMinuteStep();
    int f = v.FirstDeparture[e];
    int n = v.Interval[e];
    switch (GetTimetableListKind(kStationSettingsWindow, box)) {
    case TimetableListKind::StopAction:
        // The waiting actions need a second platform to wait at.
        if (TtcPlatformCount() <= 1 && k >= kStopActionWaitOpposing && k <= kStopActionWaitArrival)
            return false;
        v.Action[e] = static_cast<int8_t>(k);
        SetStopActionForSelection(k);
        return true;
    case TimetableListKind::DepartureHour:
    case TimetableListKind::DepartureMinute: {
        // An hour row keeps the minutes and a minute row keeps the hour. From 510 (8:30), hour row
        // 9 gives 570, while minute row 2 at a step of 10 gives 480 + 20 = 500.
        f = box == kStationSettingsFirstHourBox ? k * kTtcHourMinutes + f % kTtcHourMinutes
                                                : f / kTtcHourMinutes * kTtcHourMinutes + k * s;
        // A later start can push the sum past the limit, so the interval is shortened first and
        // the new start stored after it.
        const int limited = TtcLimitInterval(f, n);
        if (limited != n)
            SetStopInterval(limited);
        SetStopFirstHour(f / kTtcHourMinutes);
        SetStopFirstMinute(f % kTtcHourMinutes);
        return true;
    }
    case TimetableListKind::IntervalHour:
    case TimetableListKind::IntervalMinute:
        // The same split for the interval: from 90 minutes, hour row 2 gives 150. Here the start
        // stays as it is and only the interval gives way.
        n = box == kStationSettingsIntervalHourBox ? k * kTtcHourMinutes + n % kTtcHourMinutes
                                                   : n / kTtcHourMinutes * kTtcHourMinutes + k * s;
        SetStopInterval(TtcLimitInterval(f, n));
        return true;
    case TimetableListKind::DayType:
        v.DayType[e] = static_cast<int8_t>(k);
        SetStopDayType(k);
        return true;
    case TimetableListKind::Month:
        v.Month[e] = static_cast<int8_t>(k);
        SetStopMonth(k);
        return true;
    case TimetableListKind::LoadMode:
        v.LoadMode[e] = static_cast<int8_t>(k);
        SetStopLoadMode(k);
        return true;
    default:
        return true;
    }
}

// A row of a list this window opened; true when the command was such a row
// (taken, or refused and dropped).
bool TtcGuideRow(int command)
{
    if (IsGameWindowOpen(kDropDownWindow) == 0 || g_GuideList.sourceWindow != kStationSettingsWindow)
        return false;
    const int box = g_GuideList.sourcePart;
    int rows = 0;
    // The row count is asked for again rather than taken from g_GuideList, so the row is checked
    // against the present state of the box.
    if (!GetTimetableListState(kStationSettingsWindow, box, &rows, nullptr))
        return false;
    const int k = command - kCmdGuideRowBase;
    if (k < 0 || k >= rows)
        return false;
    // A refused row leaves the list open, yet the command is still reported as taken.
    if (TtcApplyRow(box, k))
        ShowGameWindow(kDropDownWindow, 0);
    return true;
}

bool TtcPlatformTab(int command)
{
    const int tab = command - kStationSettingsFirstTabPart;
    if (tab < 0 || tab >= kTtcPlatforms)
        return false;
    if (TtcPerPlatform()) {
        // A tab beyond the station's platforms falls back to the first: with 3 platforms, tab 4
        // selects platform 0.
        g_SelectedPlatform = tab < TtcPlatformCount() ? tab : 0;
        SelectTrainPlatform(TtcPlatformCount() * g_SelectedTrain + g_SelectedPlatform);
    } else {
        // Without separate platform timetables any of the tabs just selects the current train
        // again.
        g_SelectedPlatform = 0;
        SelectTrain(g_SelectedTrain);
    }
    return true;
}

void TtcEditName()
{
    g_TextInputMaxChars = kStationNameMaxChars;
    StationRecord* station = LookUpShownStation();
    if (station == nullptr)
        return;
    // The record's own name buffer is the target, so the committed text lands directly in the
    // station.
    OpenTextInputOnPart(station->Name, kStationNameUnits, kStationNameMaxChars, kStationSettingsNamePart, false);
}

void TtcCloseWindows()
{
    CloseGameWindowIfOpen(kStationSettingsWindow);
    CloseGameWindowIfOpen(kTimetableDetailWindow);
}

} // namespace

bool HandleStationTimetableCommand(int command)
{
    if (IsGameWindowOpen(kStationSettingsWindow) == 0)
        return false;
    // While the train camera runs or a confirmation is open, commands are swallowed without
    // effect, so nothing in this window changes underneath.
    if (g_TrainCameraMode != kTrainCameraOff || IsGameWindowOpen(kConfirmWindow))
        return true;
    if (g_ActiveWindow != kStationSettingsWindow && g_ActiveWindow != kTimetableDetailWindow)
        return false;
    // Done before any handler runs, because a platform chosen while the option was on could
    // otherwise remain selected.
    if (!TtcPerPlatform())
        g_SelectedPlatform = 0;
    if (TtcGuideRow(command))
        return true;
    if (TtcTrainList(command))
        return true;
    if (TtcPlatformTab(command))
        return true;
    switch (command) {
    case kStationSettingsActionBox:
    case kStationSettingsFirstHourBox:
    case kStationSettingsFirstMinuteBox:
    case kStationSettingsIntervalHourBox:
    case kStationSettingsIntervalMinuteBox:
    case kStationSettingsDayTypeBox:
    case kStationSettingsMonthBox:
    case kStationSettingsWorkBox:
        // The box's part number doubles as the command, and it is also the key by which the list's
        // kind and rows are looked up.
        TtcOpenList(command);
        return true;
    case kStationSettingsTurnBox: {
        const int e = GetSelectedStopEntry();
        if (e >= 0) {
            int8_t& reverse = g_StationTimetableView.Reverse[e];
            // Switches between 0 and 1, with anything above 1 also going to 0. The reference
            // changes the view's entry before the setter receives the new value.
            reverse = reverse >= 1 ? 0 : static_cast<int8_t>(reverse + 1);
            SetStopFlag1(reverse);
        }
        return true;
    }
    case kStationSettingsCopyTrainsPart:
        // The copy buttons only raise a question and copy nothing here; after the game is over a
        // notice takes its place.
        if (g_MoneyTier.GameOver != 0)
            ShowGameOverNotice();
        else
            TtcAsk(kTimetableConfirmCopyTrains, kTtcCopyTrainsQuestion);
        return true;
    case kStationSettingsCopyPlatformsPart:
        if (g_MoneyTier.GameOver != 0)
            ShowGameOverNotice();
        else if (TtcPerPlatform())
            TtcAsk(kTimetableConfirmCopyPlatforms, kTtcCopyPlatformsQuestion);
        return true;
    case kStationSettingsNamePart:
        TtcEditName();
        return true;
    case kPartAction:
    case kPartClose:
        TtcCloseWindows();
        return true;
    default:
        return false;
    }
}
