/*
 * Builds the view of the selected point's schedule from its diagram record. BuildPointDiagramView
 * finds the record by cell and slot, marks which trains have minutes in it, then works out the
 * minutes of one train. RebuildOpenDiagramViews repeats this for the open point windows and does
 * the same for the station windows.
 */
#include "ui/PointDiagramView.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/MinuteMap.h"
#include "ui/StationDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/GameWindows.h"
#include "world/CursorInfo.h"
#include "core/GameWindowIds.h"

#include <algorithm>

PointDiagramView g_PointScheduleView;

namespace {



bool PdvRowHasMinute(const uint8_t* row)
{
    return std::any_of(row, row + kDiagramRowBytes, [](uint8_t b) { return b != 0; });
}

bool PdvWindowOpen(int id)
{
    return IsGameWindowOpen(id) != 0;
}

} // namespace

void BuildPointDiagramView(int train)
{
    PointDiagramView& view = g_PointScheduleView;
    const SelectedTrackCell& point = g_SelectedTrackCell;
    const int index = g_pDiagramRecords != nullptr
                          ? FindDiagram(static_cast<uint32_t>(point.X), static_cast<uint32_t>(point.Y),
                                        static_cast<uint32_t>(point.Level), point.Slot)
                          : -1;
    // Only Record is cleared and the other fields keep their old values, so a reader has to test
    // Record first.
    if (index < 0) {
        view.Record = nullptr;
        return;
    }
    DiagramRecord& record = g_pDiagramRecords[index];
    view.X = point.X;
    view.Y = point.Y;
    view.Level = point.Level;
    view.Ordinal = point.Slot;
    view.Record = &record;
    view.PoolIndex = index;

    // This covers every train row, even when the train given is out of range.
    for (int t = 0; t < kDiagramTrainRows; ++t)
        view.Direction[t] = PdvRowHasMinute(record.Rows[t]) ? 1 : 0;

    // The rest is the row of the one train the view is built for.
    if (train < 0 || train >= kDiagramTrainRows)
        return;
    // This changes the record itself, not just the view, and has to come before the scan below so
    // that the view shows the result.
    if (GetOptionFlag(kOptionPointBranchTimes) == 0) {
        if (view.Direction[train] != 0)
            SetDiagramMinutes(train, kMinuteMapMinutes, 0, 0, record);
        else
            ClearDiagramRow(train, record);
    }

    int first = -1;
    int last = -1;
    for (int m = 0; m < kMinuteMapMinutes; ++m) {
        const bool set = IsMinuteMapBitSet(record.Rows[train], m);
        view.Minutes[m] = set ? 1 : 0;
        if (set) {
            if (first < 0)
                first = m;
            last = m;
        }
    }
    // Minutes 5, 6 and 9 give 5 and 9. An empty row gives the whole range, just as a full one
    // does, so Minutes must be read to tell them apart.
    view.FirstMinute[train] = first >= 0 ? first : 0;
    view.LastMinute[train] = last >= 0 ? last : kMinuteMapMinutes - 1;
}

void RebuildOpenDiagramViews()
{
    if (PdvWindowOpen(kPointDetailWindow) || PdvWindowOpen(kPointSettingsWindow))
        BuildPointDiagramView(g_SelectedTrain);
    if (PdvWindowOpen(kTimetableDetailWindow) || PdvWindowOpen(kStationSettingsWindow)) {
        BuildStationDiagramView();
        BuildStopDiagramDetail(g_SelectedTrain, g_SelectedPlatform);
    }
}
