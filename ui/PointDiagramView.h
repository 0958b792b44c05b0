#pragma once
// The point view: what the point windows (31, 29 and the point wizard 33)
// show of the schedule of the point picked on the map (g_SelectedTrackCell,
// world/CursorInfo.h: cell x, y, level and the schedule's ordinal among the
// cell's records). Per train it holds whether the train's row has any minute
// set (the branch) and the first and last set minute; the minute bytes hold
// the row of the one train the view was built for.
#include "trains/PointSchedule.h"

#include <cstdint>

struct PointDiagramView {
    // The point shown (the keys it was built from).
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Level = 0;
    int32_t Ordinal = 0;
    // Its schedule and pool index; null (the index unchanged) when none.
    DiagramRecord* Record = nullptr;
    int32_t PoolIndex = -1;
    // Per train: 1 when the row has any minute set (the branch), else 0.
    int32_t Direction[kDiagramTrainRows] = {};
    // Per train: the first and last set minute of the row (0 and 1,439 for
    // an empty row).
    int32_t FirstMinute[kDiagramTrainRows] = {};
    int32_t LastMinute[kDiagramTrainRows] = {};
    // The row of the train the view was built for, one byte per minute of
    // the day (non-zero where the minute is set).
    uint8_t Minutes[1'440] = {};
};

extern PointDiagramView g_PointScheduleView;

// Rebuilds the view of the shown point for `train`. With game option 53
// (branch times at points) off the train's row is first made all or
// nothing. No schedule at the point: Record becomes null and nothing else
// changes.
void BuildPointDiagramView(int train);

// Rebuilds the point view while window 29 or 31 is open and the station
// views while window 30 or 32 is open, for the selected train and platform.
void RebuildOpenDiagramViews();
