/*
 * Starts, ends and interrupts the diagram wizard and stores the station wizard's edits in the
 * train's timetable. A button of the diagram window raises a start request or asks a question,
 * whose answer arrives through HandleDiagramConfirmation and may request a reload of the wizard's
 * save. In the station wizard a click opens a list, the chosen row fills a field of
 * g_DiagramWizard, and WriteWizardStopSetting writes the fields out and has the arrival handled.
 * The step windows closed by a question are remembered until it is answered.
 */
#include "ui/DiagramWizardCommands.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/SaveSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "trains/StationStops.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/PointScheduleEdits.h"
#include "ui/TimetableEdits.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/StationWizardWindow.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/DiagramWindow.h"

#include <algorithm>

// Raised together with the game start request when the wizard's own save is to be loaded.
int32_t g_WizardTimeReturn = 0;

namespace {

constexpr int kDwzOnTrack = 1;

// The advisor messages of the questions and the saving notice.
constexpr int kDwzMessageGroup = 2;
// Ending the wizard asks 11 with the time return on and 13 with it off; 12 is asked only when
// interrupting.
constexpr int kDwzAskEndWithReturn = 11;
constexpr int kDwzAskInterrupt = 12;
constexpr int kDwzAskEnd = 13;
constexpr int kDwzSavingNotice = 39;
constexpr int kDwzNoticeStyle = 1;

// The step windows that were open when window 13 asked its question.
struct DwzStepWindows {
    bool Point = false;
    bool Station = false;
};
// Filled by DwzAsk and emptied by DwzAnswerEnd. Cancelling reopens these windows; any other
// accepted answer uses Station to decide whether a departure is still owed.
DwzStepWindows s_StepWindowsAtQuestion;

bool DwzTimeReturn() { return GetOptionFlag(kOptionTimeReturn) == 1; }

bool DwzTrainOnTrack(int train)
{
    const CTrainOperation* trains = g_pTrainOperation;
    return trains != nullptr && train >= 0 && train < kTimetableTrainCount && trains->IsTrainSlotUsed(train) &&
           trains->placed[train] == kDwzOnTrack;
}

bool DwzValidTrain(int train) { return train >= 0 && train < kTimetableTrainCount; }

void DwzSetDiagramPause() { g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 1; }

// Window 61 open with a list of the station wizard's.
bool DwzStationListOpen()
{
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == kStationWizardWindow;
}

void DwzCloseStationWizard()
{
    // The list goes first: once the station wizard is closed, HandleStationWizardCommand returns
    // early and would no longer take its rows.
    if (DwzStationListOpen())
        ShowGameWindow(kDropDownWindow, 0);
    CloseGameWindowIfOpen(kStationWizardWindow);
}

// 226 before the wizard runs: the pending game commands start it for the
// selected train at the scene's next update (after saving the game for the
// time return, which the notice announces).
void DwzRequestStart()
{
    // A second press while a request is pending does nothing, nor does a press with a train that
    // is not on the track.
    if (g_DiagramWizardRequest != 0 || !DwzTrainOnTrack(g_SelectedTrain))
        return;
    g_DiagramWizardRequest = 1;
    // The wizard saves into the temporary slot of this kind itself.
    g_CurrentSlotKind = kWizardSlotKind;
    if (DwzTimeReturn()) {
        g_WarningRequest = WarningRequest{kDwzMessageGroup, kDwzNoticeStyle, kDwzSavingNotice};
        ShowGameWindow(kWarningWindow, 1);
    }
}

void DwzAsk(int variant, int messageId)
{
    // Both states must be read before the windows are closed below, or cancelling would have
    // nothing to reopen.
    s_StepWindowsAtQuestion.Point = IsGameWindowOpen(kPointWizardWindow) != 0;
    s_StepWindowsAtQuestion.Station = IsGameWindowOpen(kStationWizardWindow) != 0;
    CloseGameWindowIfOpen(kPointWizardWindow);
    DwzCloseStationWizard();
    // The variant comes back with the answer, where it tells HandleDiagramConfirmation which
    // question was asked.
    g_ConfirmRequest = ConfirmRequest{kDiagramConfirmKind, variant, kDwzMessageGroup, messageId};
    ShowGameWindow(kConfirmWindow, 1);
}

// The reload of the game saved when the wizard started.
void DwzRequestTimeReturn(bool keepSchedules)
{
    g_GameStartRequest = 1;
    g_RunWithFade = 1;
    g_CurrentSlotKind = kWizardSlotKind;
    // Slot and kind together must name the file that the wizard's start saved, as the reload goes
    // by them.
    g_CurrentSlot = kWizardSlot;
    g_WizardTimeReturn = 1;
    g_KeepWizardSchedules = keepSchedules ? 1 : 0;
}

// The answers to ending or interrupting the wizard.
bool DwzAnswerEnd(int command, int variant)
{
    // A copy, because the shared record is emptied before steps.Station is read for the last time.
    const DwzStepWindows steps = s_StepWindowsAtQuestion;
    if (command == kPartCancel) {
        ShowGameWindow(kConfirmWindow, 0);
        if (steps.Point)
            ShowGameWindow(kPointWizardWindow, 1);
        if (steps.Station)
            ShowGameWindow(kStationWizardWindow, 1);
        s_StepWindowsAtQuestion = {};
        return true;
    }
    const bool timeReturn = DwzTimeReturn();
    // The third answer exists only with the time return.
    if (command == kPartSecondAction && !timeReturn)
        return true;
    ShowGameWindow(kConfirmWindow, 0);
    s_StepWindowsAtQuestion = {};
    // A train whose station step the question closed has not had its
    // arrival yet: the end sends it off.
    if (steps.Station)
        g_DiagramWizard.PendingDeparture = 1;
    // Must follow the setting of PendingDeparture, since EndDiagramWizard reads that flag and then
    // clears it.
    EndDiagramWizard();
    // With the time return, the first answer reloads the save and keeps the wizard's timetables
    // only for the apply question. The second answer ends the wizard and lets the game go on from
    // the present time.
    if (command == kPartAction && timeReturn) {
        CloseGameWindowIfOpen(kDiagramWindow);
        DwzRequestTimeReturn(variant == kDiagramConfirmApply);
    }
    DwzSetDiagramPause();
    return true;
}

// The station wizard's drop-down lists: rows and the field each fills.
int DwzMinuteStep() { return std::clamp(g_MinuteStep, 1, 60); }

// A part without a list has 0 rows, so DwzListRow refuses any row for it.
int DwzListRows(int part)
{
    switch (part) {
    case kStationWizardActionPart:
        // Actions run from 0 to kStopActionStay, hence the one extra.
        return kStopActionStay + 1;
    case kStationWizardFirstHourPart:
    case kStationWizardIntervalHoursPart:
        return 24;
    case kStationWizardFirstMinutePart:
    case kStationWizardIntervalMinutesPart:
        // A step of 10 gives 6 rows, for minutes 0 to 50. The step is at least 1, so the division
        // cannot be by zero.
        return 60 / DwzMinuteStep();
    case kStationWizardDayKindPart:
        // Mode 3, some weekdays, has no row: it can be loaded from a timetable but not picked
        // here.
        return 3;
    case kStationWizardMonthPart:
        // Row 0 is every month and 1..12 are single months; mode 13, several months, cannot be
        // picked.
        return 13;
    case kStationWizardLoadPart:
        return 4;
    default:
        return 0;
    }
}

// Must know the same parts as DwzListRows. Null means that the part has no list, and callers test
// for it.
int32_t* DwzListField(int part)
{
    DiagramWizardState& z = g_DiagramWizard;
    switch (part) {
    case kStationWizardActionPart:
        return &z.Action;
    case kStationWizardFirstHourPart:
        return &z.FirstHour;
    case kStationWizardFirstMinutePart:
        return &z.FirstMinute;
    case kStationWizardIntervalHoursPart:
        return &z.IntervalHours;
    case kStationWizardIntervalMinutesPart:
        return &z.IntervalMinutes;
    case kStationWizardDayKindPart:
        return &z.WeekdayMode;
    case kStationWizardMonthPart:
        return &z.MonthMode;
    case kStationWizardLoadPart:
        return &z.LoadMode;
    default:
        return nullptr;
    }
}

// These fields hold minutes while their rows count steps, so values are converted both ways: with
// a step of 10, minute 30 opens on row 3 and row 3 writes 30.
bool DwzIsMinuteList(int part)
{
    return part == kStationWizardFirstMinutePart || part == kStationWizardIntervalMinutesPart;
}

// The boxes of the first departure, interval, day kind and months take
// clicks only for departures at set minutes.
bool DwzBoxEnabled(int part)
{
    // A range test, so the parts of these boxes must stay numbered in one run; a part placed among
    // them would be disabled with them.
    if (part >= kStationWizardFirstHourPart && part <= kStationWizardMonthPart)
        return g_DiagramWizard.Action == kStopActionDepartures;
    return true;
}

void DwzOpenList(int part)
{
    // A click on the box whose list is already open changes nothing, while another box of the
    // wizard takes the list over.
    if (DwzStationListOpen() && g_GuideList.sourcePart == part)
        return;
    const int32_t* field = DwzListField(part);
    const int rows = DwzListRows(part);
    int current = field ? *field : 0;
    if (DwzIsMinuteList(part))
        current /= DwzMinuteStep();
    g_GuideList.sourceWindow = kStationWizardWindow;
    g_GuideList.sourcePart = part;
    g_GuideList.rowCount = rows;
    // The inner max keeps the upper bound from dropping to -1 for a part with no rows, which
    // std::clamp does not allow.
    g_GuideList.current = std::clamp(current, 0, std::max(rows - 1, 0));
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

bool DwzListRow(int command)
{
    const int part = g_GuideList.sourcePart;
    const int k = command - kCmdGuideRowBase;
    int32_t* field = DwzListField(part);
    // Commands that are not rows of this list end here, and the caller goes on to test them as
    // buttons.
    if (field == nullptr || k < 0 || k >= DwzListRows(part))
        return false;
    *field = DwzIsMinuteList(part) ? k * DwzMinuteStep() : k;
    ShowGameWindow(kDropDownWindow, 0);
    // Each pick is stored at once. The flag tells a pick of the action from an edit of another
    // field, which matters for the station stamp.
    WriteWizardStopSetting(part == kStationWizardActionPart);
    return true;
}

// 442: the train's arrival is handled with the setting as it stands and
// the stop list records the stop kind.
void DwzContinue()
{
    DiagramWizardState& z = g_DiagramWizard;
    DwzCloseStationWizard();
    // The arrival is handled just below, so the flag must go, or ending the wizard would handle it
    // a second time.
    z.PendingDeparture = 0;
    if (!DwzValidTrain(z.Train))
        return;
    HandleStationArrival(z.Train, 1);
    z.LastStopTrain = z.Train;
    SetWizardStopAction();
}

// The calendar and stop kind of an entry that is not locked.
void DwzWriteStopKindAndCalendar(const DiagramWizardState& z, int p, StationTimetableRecord& rec, int w)
{
    // All stop kinds are cleared first so that at most one is set afterwards. Departures at set
    // minutes have no flag set here; they show only in the minutes.
    ClearStopOneHour(p, rec, w);
    ClearStopPass(p, rec, w);
    ClearStopWaitOpposing(p, rec, w);
    ClearStopWaitOvertake(p, rec, w);
    ClearStopWaitArrival(p, rec, w);
    ClearStopStandard(p, rec, w);
    ClearStopWeekdaysOnly(p, rec, w);
    ClearStopHolidaysOnly(p, rec, w);
    // The three day kinds all end with the kEveryWeekday mask; the two flags tell working days
    // from days off.
    switch (z.WeekdayMode) {
    case 0:
        SetStopWeekdayMask(kEveryWeekday, p, rec, w);
        break;
    case 1:
        ClearStopWeekdayMask(p, rec, w);
        SetStopWeekdaysOnly(p, rec, w);
        SetStopWeekdayMask(kEveryWeekday, p, rec, w);
        break;
    case 2:
        ClearStopWeekdayMask(p, rec, w);
        SetStopHolidaysOnly(p, rec, w);
        SetStopWeekdayMask(kEveryWeekday, p, rec, w);
        break;
    default: // a selection of weekdays stays as it is
        break;
    }
    // A single month clears the mask first so that no earlier month remains. Mode 13 matches
    // neither branch and leaves the months as they are.
    if (z.MonthMode == 0) {
        SetStopMonthMask(kEveryMonth, p, rec, w);
    } else if (z.MonthMode >= 1 && z.MonthMode <= 12) {
        ClearStopMonthMask(p, rec, w);
        SetStopMonthMask(MonthMaskBit(z.MonthMode), p, rec, w);
    }
    // The whole day is emptied for every action, so a stop changed from departures to another kind
    // keeps no old times.
    ClearStopMinutes(0, 0, kMinutesPerDay, p, rec, w);
    switch (z.Action) {
    case kStopActionOneHour:
        SetStopOneHour(p, rec, w);
        break;
    case kStopActionPass:
        SetStopPass(p, rec, w);
        break;
    case kStopActionWaitOpposing:
        SetStopWaitOpposing(p, rec, w);
        break;
    case kStopActionWaitOvertake:
        SetStopWaitOvertake(p, rec, w);
        break;
    case kStopActionWaitArrival:
        SetStopWaitArrival(p, rec, w);
        break;
    case kStopActionStay:
        SetStopStandard(p, rec, w);
        break;
    case kStopActionDepartures: {
        const int first = z.FirstHour * 60 + z.FirstMinute;
        const int step = std::max(z.IntervalHours * 60 + z.IntervalMinutes, 0);
        if (first < 0 || first >= kMinutesPerDay)
            break;
        // A first departure at 6:30 with an interval of 8 hours sets minutes 390, 870 and 1350,
        // that is 6:30, 14:30 and 22:30. The next, 1830, is past the day's 1440.
        for (int m = first; m < kMinutesPerDay; m += step) {
            SetStopMinute(m / 60, m % 60, p, rec, w);
            // An interval of 0 means a single departure a day; without this break m would never
            // advance.
            if (step == 0)
                break;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// Writes all the edit fields, not just the changed one, then refreshes the windows, has the
// arrival handled and records the stop kind. Without a valid train or a timetable it does none of
// this.
void WriteWizardStopSetting(bool actionPicked)
{
    DiagramWizardState& z = g_DiagramWizard;
    const int w = z.Train;
    if (!DwzValidTrain(w) || z.Timetable == nullptr)
        return;
    StationTimetableRecord& rec = *z.Timetable;
    // The wizard counts platforms from 0 and the timetable accessors from 1, so index 2 is passed
    // on as 3. BuildStopDiagramDetail below takes the index itself.
    const int platformIndex = std::clamp(z.Platform, 0, kTimetablePlatformCount - 1);
    const int p = platformIndex + 1;
    // The lock bit covers only the stop kind and the calendar; turning round and the load mode are
    // written for a locked entry too.
    if (TestStopFlagBit15(p, rec, w) == 0)
        DwzWriteStopKindAndCalendar(z, p, rec, w);
    if (z.Reverse != 0)
        SetStopFlagBit1(p, rec, w);
    else
        ClearStopFlagBit1(p, rec, w);
    // LoadMode packs two flags crosswise: its bit 0 is flag bit 3 and its bit 1 is flag bit 2, so
    // mode 2 sets bit 2 and clears bit 3. LoadStopOptionsToWizard unpacks them the same way, so
    // the two must change together.
    if ((z.LoadMode & 1) != 0)
        SetStopFlagBit3(p, rec, w);
    else
        ClearStopFlagBit3(p, rec, w);
    if ((z.LoadMode & 2) != 0)
        SetStopFlagBit2(p, rec, w);
    else
        ClearStopFlagBit2(p, rec, w);

    const StationDiagramView& shown = g_StationTimetableView;
    // The views are rebuilt only when they show the wizard's station, and after the writes above
    // so that they pick up the new setting.
    if (shown.Station != nullptr && shown.StationIndex == z.StationIndex) {
        if (IsGameWindowOpen(kStationSettingsWindow))
            BuildStationDiagramView();
        if (IsGameWindowOpen(kTimetableDetailWindow))
            BuildStopDiagramDetail(w, platformIndex);
    }
    // Tied to the pick of the action, so that later edits of the same stop do not stamp the train
    // again.
    if (actionPicked && z.Action == kStopActionOneHour)
        StampTrainAtStation(w);
    HandleStationArrival(w, 1);
    z.LastStopTrain = w;
    SetWizardStopAction();
}

bool HandleDiagramWizardButton(int command)
{
    if (command != kDiagramStartPart && command != kDiagramInterruptPart)
        return false;
    // With a question open the buttons are refused; otherwise a second question would overwrite
    // the request and the remembered step windows.
    if (!IsGameWindowOpen(kDiagramWindow) || IsGameWindowOpen(kConfirmWindow))
        return false;
    const bool running = g_DiagramWizardActive != 0;
    // One button serves both ends: it starts an idle wizard and asks to finish a running one.
    if (command == kDiagramStartPart) {
        if (!running)
            DwzRequestStart();
        else
            DwzAsk(kDiagramConfirmApply, DwzTimeReturn() ? kDwzAskEndWithReturn : kDwzAskEnd);
        return true;
    }
    if (!running) {
        CloseGameWindowIfOpen(kDiagramWindow);
        return true;
    }
    // Interrupting returns the time: without the time return there is
    // nothing to interrupt to (the window shows no such button).
    if (DwzTimeReturn())
        DwzAsk(kDiagramConfirmInterrupt, kDwzAskInterrupt);
    return true;
}

bool HandleStationWizardCommand(int command)
{
    if (!IsGameWindowOpen(kStationWizardWindow))
        return false;
    // Rows are tried before the active window is checked, so that they count even when the
    // drop-down is the active window.
    if (DwzStationListOpen() && DwzListRow(command))
        return true;
    if (g_ActiveWindow != kStationWizardWindow && g_ActiveWindow != kTimetableDetailWindow)
        return false;
    switch (command) {
    case kStationWizardContinuePart:
        DwzContinue();
        return true;
    case kStationWizardReversePart:
        // Switches between 0 and 1, and any value above 1 falls back to 0.
        g_DiagramWizard.Reverse = g_DiagramWizard.Reverse + 1 > 1 ? 0 : g_DiagramWizard.Reverse + 1;
        WriteWizardStopSetting(false);
        return true;
    case kStationWizardActionPart:
    case kStationWizardFirstHourPart:
    case kStationWizardFirstMinutePart:
    case kStationWizardIntervalHoursPart:
    case kStationWizardIntervalMinutesPart:
    case kStationWizardDayKindPart:
    case kStationWizardMonthPart:
    case kStationWizardLoadPart:
        if (!DwzBoxEnabled(command))
            return false;
        DwzOpenList(command);
        return true;
    default:
        return false;
    }
}

bool HandleDiagramConfirmation(int command)
{
    // The confirmation window is shared, so the kind must show that the open question is one of
    // these.
    if (!IsGameWindowOpen(kConfirmWindow) || g_ConfirmRequest.kind != kDiagramConfirmKind)
        return false;
    if (command != kPartAction && command != kPartSecondAction && command != kPartCancel)
        return false;
    const int variant = g_ConfirmRequest.variant;
    // The two ending questions handle cancelling themselves, because step windows may have to be
    // reopened; for the others closing the question is enough.
    if (variant == kDiagramConfirmApply || variant == kDiagramConfirmInterrupt)
        return DwzAnswerEnd(command, variant);
    if (command == kPartCancel) {
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    // The second answer means nothing to the copy questions: it is consumed and the question stays
    // open.
    if (command != kPartAction)
        return true;
    switch (variant) {
    case kDiagramConfirmCopyPoint:
        ShowGameWindow(kConfirmWindow, 0);
        CopyPointSettingToAllTrains();
        return true;
    case kDiagramConfirmCopyStopToPlatforms:
        ShowGameWindow(kConfirmWindow, 0);
        CopyStopSettingToAllPlatforms();
        return true;
    case kDiagramConfirmCopyStopToTrains:
        ShowGameWindow(kConfirmWindow, 0);
        CopyStopSettingToAllTrains();
        return true;
    default:
        // A question this program never asks: the window closes.
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
}
