#include "GenTimetables.h"

#include "app/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableSection.h"
#include "world/StationTable.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// One station's entries: the minute rule alone, every day, the departures.
void WriteGenStationEntries(StationTimetableRecord& record, const GenStationDepartures& d)
{
    constexpr int kPlatform = 1; // shared entries: platform index 0 stands for all
    for (int train = 0; train < kTimetableTrainCount; ++train) {
        ClearStopOneHour(kPlatform, record, train);
        ClearStopFlagBit2(kPlatform, record, train);
        ClearStopFlagBit3(kPlatform, record, train);
        ClearStopWeekdayMask(kPlatform, record, train);
        SetStopWeekdayMask(kEveryWeekday, kPlatform, record, train);
        ClearStopMonthMask(kPlatform, record, train);
        SetStopMonthMask(kEveryMonth, kPlatform, record, train);
        ClearStopMinutes(0, 0, kMinutesPerDay, kPlatform, record, train);
        for (int m = d.FirstMinute; m < kMinutesPerDay; m += d.Interval)
            SetStopMinute(m / 60, m % 60, kPlatform, record, train);
    }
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
    g_StopEntriesShared = 1;
    for (const GenStationDepartures& d : kGenStationDepartures) {
        const int station = GenStationIndex(d);
        if (station < 0) {
            std::fprintf(stderr, "datagen: no station at (%d, %d, %d) for its timetable\n", d.X, d.Y, d.Level);
            return false;
        }
        WriteGenStationEntries(g_pStationTimetables[station], d);
    }
    return true;
}

bool CheckGenTimetables()
{
    if (g_pStationTimetables == nullptr || g_pDiagramRecords == nullptr)
        return false;
    const auto expected = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
    g_StopEntriesShared = 1;
    for (int s = 0; s < kTimetableStationCount; ++s)
        InitStationTimetable(expected[s]);
    for (const GenStationDepartures& d : kGenStationDepartures) {
        const int station = GenStationIndex(d);
        if (station < 0)
            return false;
        WriteGenStationEntries(expected[station], d);
    }
    const bool ok = std::memcmp(expected.get(), g_pStationTimetables, kStationTimetableSectionSize) == 0 &&
                    CountFreeDiagrams() == kDiagramPoolSize;
    if (!ok)
        std::fprintf(stderr, "datagen: the timetables or point schedules load back changed\n");
    return ok;
}
