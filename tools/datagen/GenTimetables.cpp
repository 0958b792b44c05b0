/*
 * Fills the engine's station timetables and point schedule pool from the two constant tables, and
 * checks after a load that both blocks came back byte for byte. The blocks must be created before
 * writing, and the stations and points must already stand on the map, since both are looked up by
 * cell. Writing and checking share the same row writers, so a changed rule reaches both sides; the
 * check builds its expected blocks from scratch and compares them with the loaded ones.
 */
#include "GenTimetables.h"

#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableSection.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// One station's entries: the minute rule alone, every day, the departures.
void WriteGenStationEntries(StationTimetableRecord& record, const GenStationDepartures& d)
{
    constexpr int kPlatform = 1; // shared entries: platform index 0 stands for all
    for (int train = 0; train < kTimetableTrainCount; ++train) {
        // Old rules are cleared before new ones are set, so a built station's record and the fresh
        // one in CheckGenTimetables should end up alike.
        ClearStopOneHour(kPlatform, record, train);
        ClearStopFlagBit2(kPlatform, record, train);
        ClearStopFlagBit3(kPlatform, record, train);
        ClearStopWeekdayMask(kPlatform, record, train);
        SetStopWeekdayMask(kEveryWeekday, kPlatform, record, train);
        ClearStopMonthMask(kPlatform, record, train);
        SetStopMonthMask(kEveryMonth, kPlatform, record, train);
        ClearStopMinutes(0, 0, kMinutesPerDay, kPlatform, record, train);
        // With FirstMinute 1 and Interval 3 this marks 1, 4, 7 and so on; minute 61 is set as hour
        // 1, minute 1. Interval must be above 0 or the loop never ends.
        for (int m = d.FirstMinute; m < kMinutesPerDay; m += d.Interval)
            SetStopMinute(m / 60, m % 60, kPlatform, record, train);
    }
}

// One point schedule record's train rows: every minute of the day for the
// trains that take the branch.
void WriteGenPointRows(DiagramRecord& record, const GenPointSchedule& p)
{
    for (int train = 0; train < kDiagramTrainRows; ++train)
        ClearDiagramRow(train, record);
    // A negative first train means that no train takes the branch, so the rows stay cleared.
    if (p.FirstBranchTrain < 0)
        return;
    // FirstBranchTrain 1 with TrainStep 2 fills rows 1, 3, 5 and so on.
    for (int train = p.FirstBranchTrain; train < kDiagramTrainRows; train += p.TrainStep)
        SetDiagramMinutes(train, kMinutesPerDay, 0, 0, record);
}

// The points' records as laying them makes them: in pool order, in use,
// keyed by the join cell and its piece id.
void FillGenPointRecord(DiagramRecord& record, const GenPointSchedule& p)
{
    // The records are compared with memcmp, so fields not set below and padding must be zero too.
    std::memset(&record, 0, sizeof(record));
    record.Flags = kDiagramInUse;
    record.PieceKind = p.Piece;
    record.X = static_cast<uint32_t>(p.X);
    record.Y = static_cast<uint32_t>(p.Y);
    record.Level = static_cast<uint32_t>(p.Level);
    WriteGenPointRows(record, p);
}

// The range tests come first, so a cell is read only when the position and level are valid. The
// cell must hold this very piece, not just some track.
bool IsGenPointLaid(const GenPointSchedule& p)
{
    return g_pStructMap != nullptr && IsStructMapCell(p.X, p.Y) && IsStructLevel(p.Level) &&
           g_pStructMap->Cell(p.Level, p.X, p.Y).Kind == kKindTrack &&
           g_pStructMap->Cell(p.Level, p.X, p.Y).Index == p.Piece;
}

int GenStationIndex(const GenStationDepartures& d)
{
    return g_pStationTable != nullptr ? g_pStationTable->FindStationIndexAt(d.X, d.Y, d.Level) : -1;
}

} // namespace

void CreateGenTimetableWorld()
{
    CreateStationTimetables();
    CreatePointSchedules();
}

void FreeGenTimetableWorld()
{
    FreePointSchedules();
    FreeStationTimetables();
}

bool WriteGenTimetables()
{
    if (g_pStationTimetables == nullptr)
        return false;
    // Set before any entry is written, here and in CheckGenTimetables, so both sides work under
    // the same setting.
    g_StopEntriesShared = 1;
    for (const GenStationDepartures& d : kGenStationDepartures) {
        const int station = GenStationIndex(d);
        if (station < 0) {
            std::fprintf(stderr, "datagen: no station at (%d, %d, %d) for its timetable\n", d.X, d.Y, d.Level);
            return false;
        }
        WriteGenStationEntries(g_pStationTimetables[station], d);
    }
    if (g_pDiagramRecords == nullptr)
        return false;
    for (const GenPointSchedule& p : kGenPointSchedules) {
        if (!IsGenPointLaid(p)) {
            std::fprintf(stderr, "datagen: no points %d at (%d, %d, %d) for their schedule\n", p.Piece, p.X, p.Y,
                         p.Level);
            return false;
        }
        const auto x = static_cast<uint32_t>(p.X), y = static_cast<uint32_t>(p.Y), l = static_cast<uint32_t>(p.Level);
        // Allocation comes first because the row writer needs a record to fill; only the train
        // rows are written here, while the check has to fill in the key fields itself.
        if (AllocDiagram(x, y, l, p.Piece) == 0) {
            std::fprintf(stderr, "datagen: the point schedule pool is full\n");
            return false;
        }
        WriteGenPointRows(*GetDiagramRecord(x, y, l, 0), p);
    }
    return true;
}

bool CheckGenTimetables()
{
    if (g_pStationTimetables == nullptr || g_pDiagramRecords == nullptr)
        return false;
    const auto expected = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
    g_StopEntriesShared = 1;
    // Every station starts from the initial state, so stations without departures are compared as
    // well.
    for (int s = 0; s < kTimetableStationCount; ++s)
        InitStationTimetable(expected[s]);
    for (const GenStationDepartures& d : kGenStationDepartures) {
        const int station = GenStationIndex(d);
        if (station < 0)
            return false;
        WriteGenStationEntries(expected[station], d);
    }
    // Records beyond the listed points keep the value-initialised state from make_unique, and the
    // loaded pool must match that too. The points are expected in table order from slot 0.
    const auto points = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    int used = 0;
    for (const GenPointSchedule& p : kGenPointSchedules)
        FillGenPointRecord(points[used++], p);
    const bool ok = std::memcmp(expected.get(), g_pStationTimetables, kStationTimetableSectionSize) == 0 &&
                    std::memcmp(points.get(), g_pDiagramRecords, kPointScheduleSectionSize) == 0;
    if (!ok)
        std::fprintf(stderr, "datagen: the timetables or point schedules load back changed\n");
    return ok;
}
