// The commands of the point settings window (31) and of the point wizard
// (33); declared with the edits they make in PointScheduleEdits.h.
#include "ui/PointScheduleEdits.h"

#include "core/GameOptions.h"
#include "sim/Accounts.h"
#include "ui/PointDiagramView.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainPoses.h"
#include "ui/TrainCamera.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainRows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

// "全ての列車にコピーします。\nよろしいですか？"
constexpr int kPscCopyQuestionGroup = 2;
constexpr int kPscCopyQuestionId = 16;
constexpr int kPscHours = 24;
constexpr int kPscMinutesPerHour = 60;
constexpr int kPscDayLastMinute = 1'439;

// The four time boxes, in the order of their parts.
enum PscTimeBox { kPscFirstHour = 0, kPscFirstMinute = 1, kPscLastHour = 2, kPscLastMinuteBox = 3, kPscTimeBoxes = 4 };

// The window whose time boxes start at `firstPart`.
struct PscOwner {
    int Window;
    int FirstPart;
};
constexpr PscOwner kPscSettingsOwner = {kPointSettingsWindow, kPointSettingsFirstHourPart};
constexpr PscOwner kPscWizardOwner = {kPointWizardWindow, kPointWizardFirstHourPart};

bool PscTrainValid(int train) { return train >= 0 && train < kTrainCount; }

int PscStep() { return std::clamp(g_MinuteStep, 1, kPscMinutesPerHour); }

int PscRowCount(int box)
{
    return box == kPscFirstHour || box == kPscLastHour ? kPscHours : kPscMinutesPerHour / PscStep();
}

// The row of the list that holds the train's value now.
int PscCurrentRow(int box, int train)
{
    const int first = std::clamp(g_PointScheduleView.FirstMinute[train], 0, kPscDayLastMinute);
    const int last = std::clamp(g_PointScheduleView.LastMinute[train], 0, kPscDayLastMinute);
    switch (box) {
    case kPscFirstHour:
        return first / kPscMinutesPerHour;
    case kPscFirstMinute:
        return first % kPscMinutesPerHour / PscStep();
    case kPscLastHour:
        return last / kPscMinutesPerHour;
    default:
        return last % kPscMinutesPerHour / PscStep();
    }
}

// The box of the owner whose list is open, or -1.
int PscOpenListBox(const PscOwner& owner)
{
    if (!IsGameWindowOpen(kDropDownWindow) || g_GuideList.sourceWindow != owner.Window)
        return -1;
    const int box = g_GuideList.sourcePart - owner.FirstPart;
    return box >= 0 && box < kPscTimeBoxes ? box : -1;
}

// A time box opens its drop-down list under it; the click that opened the
// list does not act on it.
void PscOpenList(const PscOwner& owner, int box, int train)
{
    g_GuideList.sourceWindow = owner.Window;
    g_GuideList.sourcePart = owner.FirstPart + box;
    g_GuideList.rowCount = PscRowCount(box);
    g_GuideList.current = PscCurrentRow(box, train);
    ShowGameWindow(kDropDownWindow, 1);
    ResetUiInput();
}

// Row k of a time list sets the first or last minute of the train: a first
// minute past the last moves the last to the end of the first's step; a
// last minute before the first moves the first down to the start of the
// last's step. The schedule then follows the train's route.
void PscApplyTimeRow(int box, int k, int train)
{
    PointDiagramView& view = g_PointScheduleView;
    const int s = PscStep();
    int first = std::clamp(view.FirstMinute[train], 0, kPscDayLastMinute);
    int last = std::clamp(view.LastMinute[train], 0, kPscDayLastMinute);
    switch (box) {
    case kPscFirstHour:
        first = k * kPscMinutesPerHour + first % kPscMinutesPerHour;
        break;
    case kPscFirstMinute:
        first = first / kPscMinutesPerHour * kPscMinutesPerHour + s * k;
        break;
    case kPscLastHour:
        last = k * kPscMinutesPerHour + last % kPscMinutesPerHour;
        break;
    default:
        last = last / kPscMinutesPerHour * kPscMinutesPerHour + (k + 1) * s - 1;
        break;
    }
    if (box == kPscFirstHour || box == kPscFirstMinute) {
        if (first > last)
            last = std::min(first + s - 1, kPscDayLastMinute);
    } else if (last < first) {
        first = std::max(last / s * s, 0);
    }
    view.FirstMinute[train] = first;
    view.LastMinute[train] = last;
    SetPointScheduleForSelectedTrains(train, view.Direction[train]);
}

// A row of the owner's open time list; true when the command was one. With
// game option 53 off the row only closes the list.
bool PscTimeRow(const PscOwner& owner, int command, int train)
{
    const int box = PscOpenListBox(owner);
    const int k = command - kCmdGuideRowBase;
    if (box < 0 || k < 0 || k >= kPscMinutesPerHour)
        return false;
    ShowGameWindow(kDropDownWindow, 0);
    if (GetOptionFlag(kOptionPointBranchTimes) == 1 && k < PscRowCount(box) && PscTrainValid(train))
        PscApplyTimeRow(box, k, train);
    return true;
}

// The route box: straight on becomes the branch and back, at once.
void PscToggleRoute(int train)
{
    if (PscTrainValid(train))
        SetPointScheduleForSelectedTrains(train, g_PointScheduleView.Direction[train] != 0 ? 0 : 1);
}

bool PscCameraFree() { return GetTrainCameraMode() == 0; }

// The train list: its scroll bar and its rows select a train.
bool PscTrainList(int command)
{
    int selected = g_SelectedTrain;
    if (ComputeScrollBar(kPartScrollTrack, &selected, &g_TrainListTop, g_TrainListLength, g_TrainListRows, 0)) {
        SelectTrain(selected);
        return true;
    }
    if (command == kPartScrollTrack || command == kPartScrollUp || command == kPartScrollDown)
        return true;
    const int row = command - kTrainListCellPart;
    if (row < 0 || row >= std::min(g_TrainListRows, kTrainListMaxRows))
        return false;
    const int train = g_TrainListTop + row;
    if (train >= 0 && train < std::min(g_TrainListLength, kTrainCount))
        SelectTrain(train);
    return true;
}

void PscAskCopy()
{
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return;
    }
    g_ConfirmRequest = {kPointCopyConfirmKind, kPointCopyConfirmVariant, kPscCopyQuestionGroup, kPscCopyQuestionId};
    ShowGameWindow(kConfirmWindow, 1);
}

} // namespace

bool HandlePointScheduleCommand(int command)
{
    if (!IsGameWindowOpen(kPointSettingsWindow))
        return false;
    if (!PscCameraFree() || IsGameWindowOpen(kConfirmWindow))
        return true;
    if (PscTrainList(command))
        return true;
    const int t = g_SelectedTrain;
    if (PscTimeRow(kPscSettingsOwner, command, t))
        return true;
    switch (command) {
    case kPointSettingsRoutePart:
        PscToggleRoute(t);
        return true;
    case kPointSettingsFirstHourPart:
    case kPointSettingsFirstMinutePart:
    case kPointSettingsLastHourPart:
    case kPointSettingsLastMinutePart:
        if (PscTrainValid(t))
            PscOpenList(kPscSettingsOwner, command - kPointSettingsFirstHourPart, t);
        return true;
    case kPointSettingsCopyPart:
        PscAskCopy();
        return true;
    case kPartAction:
    case kPartClose:
        CloseGameWindowIfOpen(kPointSettingsWindow);
        CloseGameWindowIfOpen(kPointDetailWindow);
        return true;
    default:
        return false;
    }
}

bool HandlePointWizardCommand(int command)
{
    const bool wizardOpen = IsGameWindowOpen(kPointWizardWindow) != 0;
    if (!(g_ActiveWindow == kPointWizardWindow || (wizardOpen && g_ActiveWindow == kPointDetailWindow)))
        return false;
    const int w = g_SelectedTrain;
    if (PscTimeRow(kPscWizardOwner, command, w))
        return true;
    switch (command) {
    case kPointWizardContinuePart:
        CloseGameWindowIfOpen(kPointWizardWindow);
        return true;
    case kPointWizardRoutePart:
        PscToggleRoute(w);
        // The wizard train waits on the point: it takes it as now set.
        RefreshSelectedTrainPath();
        return true;
    case kPointWizardFirstHourPart:
    case kPointWizardFirstMinutePart:
    case kPointWizardLastHourPart:
    case kPointWizardLastMinutePart:
        if (PscTrainValid(w))
            PscOpenList(kPscWizardOwner, command - kPointWizardFirstHourPart, w);
        return true;
    default:
        return false;
    }
}
