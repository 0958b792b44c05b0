/*
 * Keeps the stop entries of a station's timetable: per train and platform a set of flag bits, a
 * weekday mask, a month mask and a bitmap with one bit per minute of the day. Reads and writes
 * made through the accessors pass StopPlatformIndex, which maps the 1-based platform to an entry,
 * or to entry 0 while the entries are shared. Setters change one entry in place. GetStopRule then
 * reduces an entry to the rule that governs the stop, and IsTimetableMinuteDue tells whether a
 * given minute on a given day is a departure. The init functions index the arrays directly and
 * fill them with defaults.
 */
#include "trains/StationTimetable.h"

#include "core/WorldPointers.h"
#include "trains/MinuteMap.h"

#include <algorithm>
#include <cstring>

// With 1, all platforms of a station use entry 0; with any other value each platform has its own.
// The switch holds for every record at once, and changing it moves no data: the entries of the
// other platforms just stop or start being looked at.
int32_t g_StopEntriesShared = 1;

namespace {

bool IsTimetableTrain(int train)
{
    return train >= 0 && train < kTimetableTrainCount;
}

// Does not check the train, so callers must test IsTimetableTrain first. The maps are indexed
// platform first, while Flags, Weekdays and Months are indexed train first.
uint8_t* TimetableMinuteMap(int platform, StationTimetableRecord& record, int train)
{
    return record.MinuteMaps[StopPlatformIndex(platform)][train];
}

const uint8_t* TimetableMinuteMap(int platform, const StationTimetableRecord& record, int train)
{
    return record.MinuteMaps[StopPlatformIndex(platform)][train];
}

// An out-of-range train has flags 0 from GetStopFlags, so every flag test answers 0 for it.
int TestTimetableFlag(uint16_t bit, int platform, const StationTimetableRecord& record, int train)
{
    return (GetStopFlags(platform, record, train) & bit) != 0 ? 1 : 0;
}

void SetTimetableFlag(uint16_t bit, int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Flags[train][StopPlatformIndex(platform)] |= bit;
}

// The complement of a 16-bit value is computed as an int, hence the cast back before the other
// bits are kept.
void ClearTimetableFlag(uint16_t bit, int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Flags[train][StopPlatformIndex(platform)] &= static_cast<uint16_t>(~bit);
}

} // namespace

// Unshared, platform 3 gives index 2; shared, it gives 0. A platform below 1 or above the count
// also falls back to index 0, so a bad number reads and writes the first platform's entry instead
// of running off the array.
int StopPlatformIndex(int platform)
{
    if (g_StopEntriesShared == 1 || platform < 1 || platform > kTimetablePlatformCount)
        return 0;
    return platform - 1;
}

uint16_t GetStopFlags(int platform, const StationTimetableRecord& record, int train)
{
    return IsTimetableTrain(train) ? record.Flags[train][StopPlatformIndex(platform)] : 0;
}

// Platforms are 1-based in all these wrappers. Several bits may be set in one entry at the same
// time; which one wins is settled in GetStopRule, not here.
int TestStopPass(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopPass, p, r, t); }
int TestStopFlagBit1(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopReverse, p, r, t); }
int TestStopFlagBit2(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopUnload, p, r, t); }
int TestStopFlagBit3(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopLoad, p, r, t); }
int TestStopWaitOpposing(int p, const StationTimetableRecord& r, int t)
{
    return TestTimetableFlag(kStopWaitOpposing, p, r, t);
}
int TestStopWaitOvertake(int p, const StationTimetableRecord& r, int t)
{
    return TestTimetableFlag(kStopWaitOvertake, p, r, t);
}
int TestStopStandard(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopStay, p, r, t); }
int TestStopHolidaysOnly(int p, const StationTimetableRecord& r, int t)
{
    return TestTimetableFlag(kStopDaysOffOnly, p, r, t);
}
int TestStopWeekdaysOnly(int p, const StationTimetableRecord& r, int t)
{
    return TestTimetableFlag(kStopWorkdaysOnly, p, r, t);
}
int TestStopOneHour(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopOneHour, p, r, t); }
int TestStopWaitArrival(int p, const StationTimetableRecord& r, int t)
{
    return TestTimetableFlag(kStopWaitArrival, p, r, t);
}
int TestStopFlagBit15(int p, const StationTimetableRecord& r, int t) { return TestTimetableFlag(kStopLocked, p, r, t); }

// Setting a bit leaves the others alone, so a caller that switches from one waiting rule to
// another has to clear the old bit itself, or the order in GetStopRule decides.
void SetStopPass(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopPass, p, r, t); }
void SetStopFlagBit1(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopReverse, p, r, t); }
void SetStopFlagBit2(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopUnload, p, r, t); }
void SetStopFlagBit3(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopLoad, p, r, t); }
void SetStopWaitOpposing(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopWaitOpposing, p, r, t); }
void SetStopWaitOvertake(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopWaitOvertake, p, r, t); }
void SetStopStandard(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopStay, p, r, t); }
void SetStopWaitArrival(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopWaitArrival, p, r, t); }
void SetStopOneHour(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopOneHour, p, r, t); }
void SetStopHolidaysOnly(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopDaysOffOnly, p, r, t); }
void SetStopWeekdaysOnly(int p, StationTimetableRecord& r, int t) { SetTimetableFlag(kStopWorkdaysOnly, p, r, t); }

void ClearStopPass(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopPass, p, r, t); }
void ClearStopFlagBit1(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopReverse, p, r, t); }
void ClearStopFlagBit2(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopUnload, p, r, t); }
void ClearStopFlagBit3(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopLoad, p, r, t); }
void ClearStopWaitOpposing(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopWaitOpposing, p, r, t); }
void ClearStopWaitOvertake(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopWaitOvertake, p, r, t); }
void ClearStopStandard(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopStay, p, r, t); }
void ClearStopWaitArrival(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopWaitArrival, p, r, t); }
void ClearStopOneHour(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopOneHour, p, r, t); }
void ClearStopHolidaysOnly(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopDaysOffOnly, p, r, t); }
void ClearStopWeekdaysOnly(int p, StationTimetableRecord& r, int t) { ClearTimetableFlag(kStopWorkdaysOnly, p, r, t); }

// Answers 1 when at least one of the mask's days is set, not only when all of them are.
int TestStopWeekdayMask(uint8_t mask, int platform, const StationTimetableRecord& record, int train)
{
    if (!IsTimetableTrain(train))
        return 0;
    return (record.Weekdays[train][StopPlatformIndex(platform)] & mask) != 0 ? 1 : 0;
}

// Adds days to those already set. To replace the choice, call ClearStopWeekdayMask first.
void SetStopWeekdayMask(uint8_t mask, int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Weekdays[train][StopPlatformIndex(platform)] |= mask;
}

// Removes only the bits of kEveryWeekday; any other bit in the byte survives. With no weekday
// left, IsTimetableMinuteDue finds no departure for the entry.
void ClearStopWeekdayMask(int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Weekdays[train][StopPlatformIndex(platform)] &= static_cast<uint8_t>(~kEveryWeekday);
}

int TestStopMonthMask(uint16_t mask, int platform, const StationTimetableRecord& record, int train)
{
    if (!IsTimetableTrain(train))
        return 0;
    return (record.Months[train][StopPlatformIndex(platform)] & mask) != 0 ? 1 : 0;
}

// Adds months as SetStopWeekdayMask adds days; ClearStopMonthMask has to come first for a fresh
// choice.
void SetStopMonthMask(uint16_t mask, int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Months[train][StopPlatformIndex(platform)] |= mask;
}

void ClearStopMonthMask(int platform, StationTimetableRecord& record, int train)
{
    if (IsTimetableTrain(train))
        record.Months[train][StopPlatformIndex(platform)] &= static_cast<uint16_t>(~kEveryMonth);
}

int IsStopMinuteSet(int hour, int minute, int platform, const StationTimetableRecord& record, int train)
{
    // A negative index marks a time that has no place in the map and must not reach the bit
    // functions.
    const int m = MinuteMapIndex(hour, minute);
    if (m < 0 || !IsTimetableTrain(train))
        return 0;
    return IsMinuteMapBitSet(TimetableMinuteMap(platform, record, train), m) ? 1 : 0;
}

// An out-of-range train counts as having an empty map, which makes GetStopRule answer NoDeparture
// for it.
int IsStopMinuteMapEmpty(int platform, const StationTimetableRecord& record, int train)
{
    if (!IsTimetableTrain(train))
        return 1;
    const uint8_t* map = TimetableMinuteMap(platform, record, train);
    return std::all_of(map, map + kMinuteMapBytes, [](uint8_t b) { return b == 0; }) ? 1 : 0;
}

void SetStopMinute(int hour, int minute, int platform, StationTimetableRecord& record, int train)
{
    const int m = MinuteMapIndex(hour, minute);
    if (m < 0 || !IsTimetableTrain(train))
        return;
    SetMinuteMapRun(TimetableMinuteMap(platform, record, train), m, 1, true);
}

// Clears a run of count minutes starting at the given time; a count below 1 changes nothing.
void ClearStopMinutes(int hour, int minute, int count, int platform, StationTimetableRecord& record, int train)
{
    const int first = MinuteMapIndex(hour, minute);
    if (first < 0 || count < 1 || !IsTimetableTrain(train))
        return;
    SetMinuteMapRun(TimetableMinuteMap(platform, record, train), first, count, false);
}

void InitStationTimetable(StationTimetableRecord& record)
{
    for (int platform = 1; platform <= kTimetablePlatformCount; ++platform) {
        for (int train = 0; train < kTimetableTrainCount; ++train) {
            // Indexed directly, not through StopPlatformIndex, so that each platform's own map is
            // wiped even while the entries are shared.
            std::memset(record.MinuteMaps[platform - 1][train], 0, kMinuteMapBytes);
            SetStopMinute(0, 0, platform, record, train);
        }
    }
    std::memset(record.Reserved, 0, sizeof(record.Reserved));
    for (int train = 0; train < kTimetableTrainCount; ++train) {
        for (int p = 0; p < kTimetablePlatformCount; ++p) {
            record.Flags[train][p] = kStopDefaultFlags;
            record.Weekdays[train][p] = kEveryWeekday;
            record.Months[train][p] = kEveryMonth;
        }
    }
}

void InitStationTimetables()
{
    // Set before the null test, so sharing is switched back on even when there are no tables to
    // fill.
    g_StopEntriesShared = 1;
    if (g_pStationTimetables == nullptr)
        return;
    for (int s = 0; s < kTimetableStationCount; ++s)
        InitStationTimetable(g_pStationTimetables[s]);
}

void InitStationTimetableOf(int station)
{
    if (g_pStationTimetables != nullptr && station >= 0 && station < kTimetableStationCount)
        InitStationTimetable(g_pStationTimetables[station]);
}

// An entry limited to days off or to workdays gets its weekday mask opened fully, so that in
// IsTimetableMinuteDue the day-off test alone narrows its days. Without this a leftover mask would
// restrict them a second time.
void NormalizeStopWeekdayMasks()
{
    if (g_pStationTimetables == nullptr)
        return;
    for (int s = 0; s < kTimetableStationCount; ++s) {
        StationTimetableRecord& record = g_pStationTimetables[s];
        for (int train = 0; train < kTimetableTrainCount; ++train)
            for (int platform = 1; platform <= kTimetablePlatformCount; ++platform)
                if (TestStopHolidaysOnly(platform, record, train) != 0 ||
                    TestStopWeekdaysOnly(platform, record, train) != 0)
                    record.Weekdays[train][platform - 1] = kEveryWeekday;
    }
}

// The order of the tests is the priority when several bits are set: an entry with both
// kStopOneHour and kStopStay gives OneHour. The minute map counts only when none of the five bits
// is set, and then an empty map means NoDeparture. The pass flag is not looked at, so callers have
// to test it separately.
StopRule GetStopRule(int platform, const StationTimetableRecord& record, int train)
{
    const uint16_t flags = GetStopFlags(platform, record, train);
    if ((flags & kStopOneHour) != 0)
        return StopRule::OneHour;
    if ((flags & kStopWaitOpposing) != 0)
        return StopRule::WaitOpposing;
    if ((flags & kStopWaitOvertake) != 0)
        return StopRule::WaitOvertake;
    if ((flags & kStopWaitArrival) != 0)
        return StopRule::WaitArrival;
    if ((flags & kStopStay) != 0)
        return StopRule::Stay;
    return IsStopMinuteMapEmpty(platform, record, train) != 0 ? StopRule::NoDeparture : StopRule::Minutes;
}

// All conditions must hold together: minute, month, weekday and kind of day. The stop rule is not
// consulted, so a set minute can be due here even when GetStopRule names a waiting rule.
bool IsTimetableMinuteDue(int platform, const StationTimetableRecord& record, int train, int minuteOfDay,
                          int month, int weekday, bool dayOff)
{
    if (minuteOfDay < 0 || minuteOfDay >= kMinutesPerDay)
        return false;
    // Minute 605 is looked up as 10:05. An out-of-range train also ends here, since no minute is
    // set for it.
    if (IsStopMinuteSet(minuteOfDay / 60, minuteOfDay % 60, platform, record, train) == 0)
        return false;
    if (TestStopMonthMask(MonthMaskBit(month), platform, record, train) == 0)
        return false;
    if (TestStopWeekdayMask(WeekdayMaskBit(weekday), platform, record, train) == 0)
        return false;
    // With both day limits set, one of these two tests fails on any day and the entry is never
    // due.
    if (TestStopHolidaysOnly(platform, record, train) != 0 && !dayOff)
        return false;
    if (TestStopWeekdaysOnly(platform, record, train) != 0 && dayOff)
        return false;
    return true;
}
