/*
 * Writes route choices and branch times from the point view into the schedule record of the picked
 * track cell. SetPointScheduleForSelectedTrains carries out the change: it takes the marked trains
 * and their minutes from shared state, writes their rows and rebuilds the view from the result.
 * New times must therefore be in the view before it is called. The copy to all trains prepares the
 * view and the marks, then goes the same way.
 */
#include "ui/PointScheduleEdits.h"

#include "core/GameOptions.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "world/CursorInfo.h"
#include "world/TrackOccupancy.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

// "列車が載っているポイントは、設定変更できません。..."
constexpr int kPseMessageGroup = 7;
constexpr int kPseTrainOnPointId = 14;
constexpr int kPseMinutesPerHour = 60;
constexpr int kPseLastMinute = 1'439;
constexpr int kPseWholeDay = 1'440;

// One train's row: the branch from its first to its last minute of the
// view, or all day.
void PseSetBranch(DiagramRecord& record, int train, bool byMinute)
{
    // Clearing first drops minutes of an earlier, longer branch that the new span would not cover.
    ClearDiagramRow(train, record);
    if (!byMinute) {
        SetDiagramMinutes(train, kPseWholeDay, 0, 0, record);
        return;
    }
    const int first = std::clamp(g_PointScheduleView.FirstMinute[train], 0, kPseLastMinute);
    const int last = std::clamp(g_PointScheduleView.LastMinute[train], 0, kPseLastMinute);
    // Both ends count, hence the + 1: first 425 and last 544 give 120 minutes from 7:05.
    SetDiagramMinutes(train, last - first + 1, first / kPseMinutesPerHour, first % kPseMinutesPerHour, record);
}

} // namespace

DiagramRecord* GetShownPointSchedule()
{
    const SelectedTrackCell& cell = g_SelectedTrackCell;
    // A negative coordinate would turn into a huge unsigned value in the casts below.
    if (cell.X < 0 || cell.Y < 0 || cell.Level < 0)
        return nullptr;
    return GetDiagramRecord(static_cast<uint32_t>(cell.X), static_cast<uint32_t>(cell.Y),
                            static_cast<uint32_t>(cell.Level), cell.Slot);
}

void SetPointScheduleForSelectedTrains(int train, int mode)
{
    // The switch is not thrown under a train; the wizard's own train waits
    // at the point, so its step may set it.
    if (FindTrainOnSelectedTrack() >= 0 && !IsGameWindowOpen(kPointWizardWindow)) {
        PostGameMessage(kPseMessageGroup, kPseTrainOnPointId, kDefaultMessageMs);
        // The caller may already have put new times into the view; the rebuild brings back those
        // of the record.
        BuildPointDiagramView(train);
        return;
    }
    DiagramRecord* record = GetShownPointSchedule();
    if (record != nullptr) {
        const bool byMinute = GetOptionFlag(kOptionPointBranchTimes) == 1;
        for (int i = 0; i < kDiagramTrainRows; ++i) {
            if (g_TrainMarks[i] != 1)
                continue;
            if (mode != 0) {
                g_PointScheduleView.Direction[i] = 1;
                PseSetBranch(*record, i, byMinute);
            } else {
                g_PointScheduleView.Direction[i] = 0;
                ClearDiagramRow(i, *record);
            }
        }
    }
    BuildPointDiagramView(train);
}

void CopyPointSettingToAllTrains()
{
    CloseGameWindowIfOpen(kConfirmWindow);
    const int t = g_SelectedTrain;
    if (t < 0 || t >= kDiagramTrainRows)
        return;
    PointDiagramView& view = g_PointScheduleView;
    for (int i = 0; i < kDiagramTrainRows; ++i) {
        view.FirstMinute[i] = view.FirstMinute[t];
        view.LastMinute[i] = view.LastMinute[t];
        g_TrainMarks[i] = 1;
    }
    // The marks set above make this call reach every row. The route is passed by value, so the
    // writes to Direction in there cannot change it midway.
    SetPointScheduleForSelectedTrains(t, view.Direction[t]);
    SelectTrain(t);
}
