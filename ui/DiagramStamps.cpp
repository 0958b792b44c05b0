/*
 * Keeps two fixed-length lists of where and when marked trains passed a point or stopped at a
 * station. OnTrainAtPoint finds the cell's schedule record, turns the game time into hour and
 * minute, and passes the event to the wizard and then to AddPointStamp. AddStationStamp is the
 * second entry from g_GameHooks and takes its cell from the train's head position. Both filter by
 * train mark and by what the timetable windows show before DsPush appends the stamp.
 */
#include "ui/DiagramStamps.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainOperation.h"
#include "ui/TrainSelection.h"
#include "ui/UiFrame.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kDsCellSize = 32;
constexpr int64_t kDsMinuteMs = 60'000;
constexpr int64_t kDsMinutesPerDay = 1'440;

bool DsMarkedTrain(int train)
{
    // The range tests come first because they guard the index into g_TrainMarks.
    return train >= 0 && train < kTrainCount && g_TrainMarks[train] != 0;
}

// The oldest stamp drops out; the new one is the last entry.
void DsPush(TimetableStamp* stamps, int train, int hour, int minute, int x, int y, int level)
{
    // The ranges overlap, which std::copy allows here because the destination starts before the
    // source.
    std::copy(stamps + 1, stamps + kTimetableStampCount, stamps);
    TimetableStamp& stamp = stamps[kTimetableStampCount - 1];
    stamp.LifetimeMs = kTimetableStampLifetimeMs;
    stamp.Train = static_cast<int8_t>(train);
    stamp.Hour = static_cast<uint8_t>(hour);
    stamp.Minute = static_cast<uint8_t>(minute);
    stamp.CellX = static_cast<uint8_t>(x);
    stamp.CellY = static_cast<uint8_t>(y);
    stamp.Level = static_cast<uint8_t>(level);
}

} // namespace

void AddPointStamp(int train, int hour, int minute, int x, int y, int level, int poolIndex)
{
    if (!DsMarkedTrain(train))
        return;
    // A negative index is refused by itself, so it cannot match a view whose own index is
    // negative.
    if (g_DiagramWizardActive == 0 && (poolIndex < 0 || poolIndex != g_PointScheduleView.PoolIndex))
        return;
    DsPush(g_PointStamps, train, hour, minute, x, y, level);
}

void AddStationStamp(int train, int station, int platform, int hour, int minute)
{
    if (!DsMarkedTrain(train))
        return;
    if (station < 0 || station != g_StationTimetableView.StationIndex)
        return;
    if (GetOptionFlag(kOptionPlatformTimetables) == 1) {
        // Platforms count from 1 and the marks from 0. Platform 0 is therefore refused here, but
        // is stamped when the option is off.
        if (platform < 1 || platform > kSelectionPlatforms || g_TrainPlatformMarks[train][platform - 1] == 0)
            return;
    }
    float hx = 0.0f;
    float hy = 0.0f;
    float hz = 0.0f;
    if (g_pTrainOperation == nullptr || !g_pTrainOperation->GetTrainHeadPosition(train, &hx, &hy, &hz))
        return;
    // The same cell as the countdown compares with.
    const int x = static_cast<int>(hx) / kDsCellSize;
    const int y = static_cast<int>(hy) / kDsCellSize;
    // Height is divided by the same 32 units as x and y: a head at hz 70 is on level 2.
    const int level = static_cast<int>(hz) / kDsCellSize;
    DsPush(g_StationStamps, train, hour, minute, x, y, level);
}

void ClearPointScheduleChanges()
{
    std::fill(std::begin(g_PointStamps), std::end(g_PointStamps), TimetableStamp{});
    std::fill(std::begin(g_StationStamps), std::end(g_StationStamps), TimetableStamp{});
}

void OnTrainAtPoint(int x, int y, int level, int pieceId, int train, int64_t time)
{
    // Negative values must stop here, as the casts below would turn -1 into 4294967295.
    if (g_pDiagramRecords == nullptr || x < 0 || y < 0 || level < 0)
        return;
    const auto ux = static_cast<uint32_t>(x);
    const auto uy = static_cast<uint32_t>(y);
    const auto ul = static_cast<uint32_t>(level);
    // A cell crossed by two points holds a schedule for each piece.
    DiagramRecord* record = GetDiagramRecord(ux, uy, ul, 0);
    if (record != nullptr && record->PieceKind != pieceId)
        record = GetDiagramRecord(ux, uy, ul, 1);
    if (record == nullptr)
        return;
    const int ordinal = GetDiagramOrdinal(record, ux, uy, ul);
    // The second remainder brings negative times into the day: -60000 ms is minute -1, which
    // becomes 1439, or 23:59. A time of 90000000 ms is minute 1500, which becomes 60, or 1:00.
    const int64_t dayMinute = ((time / kDsMinuteMs) % kDsMinutesPerDay + kDsMinutesPerDay) % kDsMinutesPerDay;
    const int hour = static_cast<int>(dayMinute / 60);
    const int minute = static_cast<int>(dayMinute % 60);
    OnWizardTrainAtPoint(x, y, train, hour, minute, record, level, ordinal);
    // The pool index is the record's distance from the start of the pool, so the record must point
    // into g_pDiagramRecords.
    AddPointStamp(train, hour, minute, x, y, level, static_cast<int>(record - g_pDiagramRecords));
}

void InstallDiagramStampServices()
{
    GameHooks& h = g_GameHooks;
    h.OnTrainAtPoint = OnTrainAtPoint;
    h.AddStationStamp = AddStationStamp;
}

void RemoveDiagramStampServices()
{
    GameHooks& h = g_GameHooks;
    ReleaseHook(h.OnTrainAtPoint, OnTrainAtPoint);
    ReleaseHook(h.AddStationStamp, AddStationStamp);
}
