/*
 * Turns the stored timetable of the station picked on the map into plain values for the station
 * windows. Both builders start from FindShownStation, which resolves the picked cell to its
 * station and timetable record, and each fills its own global view. The overview build decodes the
 * entries of a train first and then derives their departure intervals, which depend on the decoded
 * action. The detail build expands one entry into separate checks, and it can also write to the
 * timetable.
 */
#include "ui/StationDiagramView.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/MinuteMap.h"
#include "ui/TrainSelection.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <algorithm>
#include <bit>

// Record points into the live timetable, while Name and the decoded arrays are copies, so a
// timetable change reaches them only through a rebuild.
StationDiagramView g_StationTimetableView;
StopDiagramDetail g_StopDetailView;

namespace {

// The station at the owner of g_SelectedStationCell, its index and its
// timetable record; nulls and -1 where there is none.
struct ShownStation {
    int X = -1;
    int Y = -1;
    int Level = -1;
    StationRecord* Station = nullptr;
    int Index = -1;
    StationTimetableRecord* Record = nullptr;
};

// Fills in as much as it can find: a station whose index is past the timetable's range still comes
// back with Station and Index set but Record null, so callers test the field they need.
ShownStation FindShownStation()
{
    ShownStation s;
    int x = g_SelectedStationCell.X;
    int y = g_SelectedStationCell.Y;
    int level = g_SelectedStationCell.Level;
    if (g_pStationTable == nullptr || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return s;
    // Resolving can rewrite all three coordinates in place, and a negative level afterwards ends
    // the search.
    ResolveOwnerCell(&level, &x, &y);
    if (level < 0)
        return s;
    s.X = x;
    s.Y = y;
    s.Level = level;
    s.Station = g_pStationTable->FindStationAt(x, y, level);
    if (s.Station == nullptr)
        return s;
    s.Index = g_pStationTable->GetStationIndex(s.Station);
    if (s.Index >= 0 && s.Index < kTimetableStationCount && g_pStationTimetables != nullptr)
        s.Record = &g_pStationTimetables[s.Index];
    return s;
}

bool IsViewTrain(int train) { return train >= 0 && train < kTimetableTrainCount; }

bool IsViewPlatform(int platform) { return platform >= 0 && platform < kTimetablePlatformCount; }

// dest must hold kStationNameUnits units: at most one fewer is copied, so the terminator fits even
// when the stored name has none.
void CopyStationName(char16_t* dest, const StationRecord& station)
{
    int n = 0;
    for (; n < kStationNameUnits - 1 && station.Name[n] != 0; ++n)
        dest[n] = station.Name[n];
    dest[n] = 0;
}

// Decodes entry (train, platform index) through the accessors (platform
// index 0 while the entries are shared).
void DecodeViewEntry(StationDiagramView& v, const StationTimetableRecord& record, int train, int platform)
{
    // The accessors count platforms from 1 and the view from 0; the weekday and month arrays are
    // read directly and so need the stored index.
    const int accessor = platform + 1;
    const int stored = StopPlatformIndex(accessor);
    const int e = train * kTimetablePlatformCount + platform;
    const uint16_t flags = GetStopFlags(accessor, record, train);
    v.Action[e] = static_cast<int8_t>(StopActionFirstMatch(flags));
    v.Reverse[e] = static_cast<int8_t>(TestStopFlagBit1(accessor, record, train));
    v.LoadMode[e] =
        static_cast<int8_t>(2 * TestStopFlagBit2(accessor, record, train) + TestStopFlagBit3(accessor, record, train));
    v.DayType[e] = static_cast<int8_t>(StopDayType(flags, record.Weekdays[train][stored]));
    v.Month[e] = static_cast<int8_t>(StopMonthMode(record.Months[train][stored]));
}

} // namespace

int StopActionFirstMatch(uint16_t flags)
{
    if (flags & kStopOneHour)
        return kStopActionOneHour;
    if (flags & kStopPass)
        return kStopActionPass;
    if (flags & kStopWaitOpposing)
        return kStopActionWaitOpposing;
    if (flags & kStopWaitOvertake)
        return kStopActionWaitOvertake;
    if (flags & kStopWaitArrival)
        return kStopActionWaitArrival;
    if (flags & kStopStay)
        return kStopActionStay;
    return kStopActionDepartures;
}

// Agrees with StopActionFirstMatch while at most one action bit is set. With the one-hour and stay
// bits both set, this returns 6 and the other returns 0.
int StopActionLastMatch(uint16_t flags)
{
    int action = kStopActionDepartures;
    if (flags & kStopOneHour)
        action = kStopActionOneHour;
    if (flags & kStopPass)
        action = kStopActionPass;
    if (flags & kStopWaitOpposing)
        action = kStopActionWaitOpposing;
    if (flags & kStopWaitOvertake)
        action = kStopActionWaitOvertake;
    if (flags & kStopWaitArrival)
        action = kStopActionWaitArrival;
    if (flags & kStopStay)
        action = kStopActionStay;
    return action;
}

// The days-off bit wins over the working-days bit, and either one makes the stored weekdays
// irrelevant.
int StopDayType(uint16_t flags, uint8_t weekdays)
{
    if (flags & kStopDaysOffOnly)
        return 2;
    if (flags & kStopWorkdaysOnly)
        return 1;
    return (weekdays & kEveryWeekday) == kEveryWeekday ? 0 : 3;
}

int StopMonthMode(uint16_t months)
{
    // Masking keeps bits outside the twelve months from upsetting the count. Bit 2 alone gives a
    // count of 1 and the result 2 + 1 = 3; an empty mask gives 13, as several months do.
    const unsigned set = months & kEveryMonth;
    const int count = std::popcount(set);
    if (count == 12)
        return 0;
    if (count != 1)
        return 13;
    return std::countr_zero(set) + 1;
}

// One pass finds the first minute and the step, then checks each later gap against that step.
// Minutes 600 and 1020 give step 420 and count as regular, since 1020 + 420 reaches 1440; 600 and
// 660 alone are irregular, because 720 is not set.
DepartureScan ScanDepartureMinutes(const uint8_t* map)
{
    DepartureScan scan;
    int count = 0;
    int first = 0;
    int step = 0;
    int previous = 0;
    bool irregular = false;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        if (!IsMinuteMapBitSet(map, m))
            continue;
        if (count == 0)
            first = m;
        else if (count == 1)
            step = m - first;
        else if (m - previous != step)
            irregular = true;
        previous = m;
        ++count;
    }
    if (count == 0) {
        scan.NoMinute = true;
        return scan;
    }
    scan.First = first;
    // Interval 0 with Irregular clear stands for a single departure.
    if (count == 1)
        return scan;
    // Regular minutes run on to the end of the day: a step that would still
    // fall inside it must be set too.
    if (previous + step < kMinutesPerDay)
        irregular = true;
    scan.Irregular = irregular;
    scan.Interval = irregular ? 0 : step;
    return scan;
}

void BuildStationDiagramView()
{
    StationDiagramView& v = g_StationTimetableView;
    const ShownStation s = FindShownStation();
    v.Station = s.Station;
    if (s.Station == nullptr)
        return;
    v.X = s.X;
    v.Y = s.Y;
    v.Level = s.Level;
    CopyStationName(v.Name, *s.Station);
    v.StationIndex = s.Index;
    if (s.Index < 0)
        return;
    v.Record = s.Record;
    if (v.Record == nullptr)
        return;

    for (int t = 0; t < kTimetableTrainCount; ++t) {
        for (int p = 0; p < kTimetablePlatformCount; ++p)
            DecodeViewEntry(v, *v.Record, t, p);
        for (int p = 0; p < kTimetablePlatformCount; ++p) {
            const int e = t * kTimetablePlatformCount + p;
            // DeriveDepartureInterval leaves these two alone for entries with another action, so
            // old values must be cleared here.
            v.FirstDeparture[e] = 0;
            v.Interval[e] = 0;
        }
        for (int p = 0; p < kTimetablePlatformCount; ++p)
            DeriveDepartureInterval(p, t);
    }
}

int DeriveDepartureInterval(int platform, int train)
{
    StationDiagramView& v = g_StationTimetableView;
    if (!IsViewTrain(train) || !IsViewPlatform(platform))
        return 0;
    const int e = train * kTimetablePlatformCount + platform;
    // Cleared ahead of the action test, so an entry that no longer leaves at set minutes loses its
    // old flags.
    v.NoDeparture[e] = 0;
    v.Irregular[e] = 0;
    if (v.Action[e] != kStopActionDepartures || v.Record == nullptr)
        return 0;
    // Per-platform timetables read the platform's own map; otherwise the one
    // entry of the train stands for every platform.
    const int stored = GetOptionFlag(kOptionPlatformTimetables) == 1 ? platform : 0;
    const DepartureScan scan = ScanDepartureMinutes(v.Record->MinuteMaps[stored][train]);
    v.FirstDeparture[e] = scan.First;
    v.Interval[e] = scan.Interval;
    v.NoDeparture[e] = scan.NoMinute ? 1 : 0;
    v.Irregular[e] = scan.Irregular ? 1 : 0;
    return scan.NoMinute || scan.Irregular ? 1 : 0;
}

int PlatformOnShownStation(int platform)
{
    // A count of at least 1 keeps the upper bound below from going under 0. With a count of 3,
    // platform 4 becomes 2.
    const int platforms = std::clamp(g_SelectedStationPart, 1, kTimetablePlatformCount);
    return std::clamp(platform, 0, platforms - 1);
}

void BuildStopDiagramDetail(int train, int platform)
{
    platform = GetOptionFlag(kOptionPlatformTimetables) == 1 ? PlatformOnShownStation(platform) : 0;
    if (!IsViewTrain(train) || !IsViewPlatform(platform))
        return;
    const ShownStation s = FindShownStation();
    if (s.Record == nullptr)
        return;
    StationTimetableRecord& record = *s.Record;
    StopDiagramDetail& d = g_StopDetailView;
    const int accessor = platform + 1;
    const int stored = StopPlatformIndex(accessor);
    const uint16_t flags = GetStopFlags(accessor, record, train);

    d.Action = static_cast<int8_t>(StopActionLastMatch(flags));
    // Unlike in StopDayType, 0 here means by weekday whether or not all seven are set; the
    // Weekdays checks carry the difference.
    d.DayType = (flags & kStopDaysOffOnly) ? 2 : (flags & kStopWorkdaysOnly) ? 1 : 0;

    const uint8_t weekdays = record.Weekdays[train][stored];
    for (int day = 0; day < 7; ++day) {
        bool on = false;
        // The restriction bits replace the stored weekdays in the checks and are tested in the
        // same order as for DayType, so the two agree.
        if (flags & kStopDaysOffOnly)
            on = day == 0 || day == 6; // Sunday and Saturday
        else if (!(flags & kStopWorkdaysOnly))
            on = (weekdays & WeekdayMaskBit(day)) != 0;
        else
            on = day >= 1 && day <= 5; // Monday to Friday
        d.Weekdays[day] = on ? 1 : 0;
    }
    const uint16_t months = record.Months[train][stored];
    for (int month = 1; month <= 12; ++month)
        d.Months[month - 1] = (months & MonthMaskBit(month)) != 0 ? 1 : 0;

    // This is more than a read: the last matching action decides whether the stored minutes
    // survive, so an entry with the pass bit loses its map by being shown.
    if (d.Action == kStopActionDepartures) {
        const uint8_t* map = record.MinuteMaps[stored][train];
        for (int m = 0; m < kMinutesPerDay; ++m)
            d.Minutes[m] = IsMinuteMapBitSet(map, m) ? 1 : 0;
        return;
    }
    // An entry that does not leave at set minutes keeps none: the map is
    // emptied in the timetable as well.
    std::fill(std::begin(d.Minutes), std::end(d.Minutes), uint8_t{0});
    ClearStopMinutes(0, 0, kMinutesPerDay, accessor, record, train);
}
