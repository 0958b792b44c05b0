#pragma once
// The station timetables: one record per station (100), each holding, for
// every train (60) and platform (5), a stop entry: what the train does when
// it arrives there (the flag word), on which weekdays and in which months the
// entry applies, and a minute map of its departure minutes.
//
// Minute maps: 1,440 bits in 180 bytes, one bit per minute of the day
// (m = hour x 60 + minute); minute m lies in byte m / 8 under the mask
// 0x80 >> (m mod 8), so the first minute of a byte is its most significant
// bit. The point schedules use the same order (PointSchedule.h).
//
// The record is written and read as raw bytes by save section 16
// (StationTimetableSection.h): its layout is a file format.
//
// Accessors take (platform, record, train): platform 1..5 selects platform
// index 0..4; a platform below 1 or above 5, or g_StopEntriesShared = 1,
// selects index 0. A train outside 0..59 or a minute outside the day is
// never addressed: tests answer 0 and writes change nothing.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "timetables are stored as little-endian raw bytes");

constexpr int kTimetableStationCount = 100;
constexpr int kTimetableTrainCount = 60;
constexpr int kTimetablePlatformCount = 5;
constexpr int kMinutesPerDay = 1'440;
constexpr int kMinuteMapBytes = 180;

// Stop-entry flag bits.
constexpr uint16_t kStopPass = 0x0001;         // pass through the station
constexpr uint16_t kStopReverse = 0x0002;      // turn back on departure
constexpr uint16_t kStopUnload = 0x0004;       // material trains unload here
constexpr uint16_t kStopLoad = 0x0008;         // material trains load here
constexpr uint16_t kStopWaitOpposing = 0x0010; // wait for the opposing train
constexpr uint16_t kStopWaitOvertake = 0x0020; // wait to be overtaken
constexpr uint16_t kStopStay = 0x0040;         // plain stop: never leaves by itself
constexpr uint16_t kStopDaysOffOnly = 0x0080;  // the minutes count on days off only
constexpr uint16_t kStopWorkdaysOnly = 0x0100; // the minutes count on working days only
constexpr uint16_t kStopOneHour = 0x0200;      // leave one hour after arrival
constexpr uint16_t kStopWaitArrival = 0x0400;  // wait for another train's arrival
constexpr uint16_t kStopLocked = 0x8000;       // set only by loaded data
// Bits 11 to 14 are never set; a stored entry with one of them is damaged.
constexpr uint16_t kStopUnusedBits = 0x7800;

// A new entry: unload, load, one-hour stop; every weekday; every month.
constexpr uint16_t kStopDefaultFlags = kStopUnload | kStopLoad | kStopOneHour;
constexpr uint8_t kEveryWeekday = 0x7F;
constexpr uint16_t kEveryMonth = 0x0FFF;

// Weekday mask bit of weekday d (0 Sunday .. 6 Saturday, as GameDate).
constexpr uint8_t WeekdayMaskBit(int weekday)
{
    return weekday >= 0 && weekday < 7 ? static_cast<uint8_t>(1u << weekday) : 0;
}
// Month mask bit of month m (1 January .. 12 December).
constexpr uint16_t MonthMaskBit(int month)
{
    return month >= 1 && month <= 12 ? static_cast<uint16_t>(1u << (month - 1)) : 0;
}

struct StationTimetableRecord {
    // Platform-major: the map of platform index p and train t.
    uint8_t MinuteMaps[kTimetablePlatformCount][kTimetableTrainCount][kMinuteMapBytes];
    // Train-major: entry (t, p).
    uint16_t Flags[kTimetableTrainCount][kTimetablePlatformCount];
    uint8_t Weekdays[kTimetableTrainCount][kTimetablePlatformCount]; // bit d: weekday d; bit 7 unused
    uint16_t Months[kTimetableTrainCount][kTimetablePlatformCount];  // bit k: month k + 1; bits 12-15 unused
    uint8_t Reserved[2'400];                                         // zero
};
static_assert(sizeof(StationTimetableRecord) == 57'900);
static_assert(offsetof(StationTimetableRecord, Flags) == 54'000);
static_assert(offsetof(StationTimetableRecord, Weekdays) == 54'600);
static_assert(offsetof(StationTimetableRecord, Months) == 54'900);
static_assert(offsetof(StationTimetableRecord, Reserved) == 55'500);

// 1 while one entry (platform index 0) stands for all five platforms.
extern int32_t g_StopEntriesShared;

// The platform index an accessor addresses for `platform`.
int StopPlatformIndex(int platform);

// Flag tests (1 when the bit is set).
int TestStopPass(int platform, const StationTimetableRecord& record, int train);
int TestStopFlagBit1(int platform, const StationTimetableRecord& record, int train);
int TestStopFlagBit2(int platform, const StationTimetableRecord& record, int train);
int TestStopFlagBit3(int platform, const StationTimetableRecord& record, int train);
int TestStopWaitOpposing(int platform, const StationTimetableRecord& record, int train);
int TestStopWaitOvertake(int platform, const StationTimetableRecord& record, int train);
int TestStopStandard(int platform, const StationTimetableRecord& record, int train);
int TestStopHolidaysOnly(int platform, const StationTimetableRecord& record, int train);
int TestStopWeekdaysOnly(int platform, const StationTimetableRecord& record, int train);
int TestStopOneHour(int platform, const StationTimetableRecord& record, int train);
int TestStopWaitArrival(int platform, const StationTimetableRecord& record, int train);
int TestStopFlagBit15(int platform, const StationTimetableRecord& record, int train);

// Flag sets (OR the bit in) and clears.
void SetStopPass(int platform, StationTimetableRecord& record, int train);
void SetStopFlagBit1(int platform, StationTimetableRecord& record, int train);
void SetStopFlagBit2(int platform, StationTimetableRecord& record, int train);
void SetStopFlagBit3(int platform, StationTimetableRecord& record, int train);
void SetStopWaitOpposing(int platform, StationTimetableRecord& record, int train);
void SetStopWaitOvertake(int platform, StationTimetableRecord& record, int train);
void SetStopStandard(int platform, StationTimetableRecord& record, int train);
void SetStopWaitArrival(int platform, StationTimetableRecord& record, int train);
void SetStopOneHour(int platform, StationTimetableRecord& record, int train);
void SetStopHolidaysOnly(int platform, StationTimetableRecord& record, int train);
void SetStopWeekdaysOnly(int platform, StationTimetableRecord& record, int train);
void ClearStopPass(int platform, StationTimetableRecord& record, int train);
void ClearStopFlagBit1(int platform, StationTimetableRecord& record, int train);
void ClearStopFlagBit2(int platform, StationTimetableRecord& record, int train);
void ClearStopFlagBit3(int platform, StationTimetableRecord& record, int train);
void ClearStopWaitOpposing(int platform, StationTimetableRecord& record, int train);
void ClearStopWaitOvertake(int platform, StationTimetableRecord& record, int train);
void ClearStopStandard(int platform, StationTimetableRecord& record, int train);
void ClearStopWaitArrival(int platform, StationTimetableRecord& record, int train);
void ClearStopOneHour(int platform, StationTimetableRecord& record, int train);
void ClearStopHolidaysOnly(int platform, StationTimetableRecord& record, int train);
void ClearStopWeekdaysOnly(int platform, StationTimetableRecord& record, int train);

// The flag word the accessors address (0 for a train outside the table).
uint16_t GetStopFlags(int platform, const StationTimetableRecord& record, int train);

// Weekday and month masks: 1 when the stored mask shares a bit with `mask`;
// Set ORs `mask` in; Clear empties bits 0-6 (weekdays, bit 7 kept) or
// bits 0-11 (months, bits 12-15 kept).
int TestStopWeekdayMask(uint8_t mask, int platform, const StationTimetableRecord& record, int train);
void SetStopWeekdayMask(uint8_t mask, int platform, StationTimetableRecord& record, int train);
void ClearStopWeekdayMask(int platform, StationTimetableRecord& record, int train);
int TestStopMonthMask(uint16_t mask, int platform, const StationTimetableRecord& record, int train);
void SetStopMonthMask(uint16_t mask, int platform, StationTimetableRecord& record, int train);
void ClearStopMonthMask(int platform, StationTimetableRecord& record, int train);

// Minute maps.
int IsStopMinuteSet(int hour, int minute, int platform, const StationTimetableRecord& record, int train);
int IsStopMinuteMapEmpty(int platform, const StationTimetableRecord& record, int train);
void SetStopMinute(int hour, int minute, int platform, StationTimetableRecord& record, int train);
// Clears `count` consecutive minutes from hour x 60 + minute on; a run that
// would reach past 23:59 stops at the end of the day.
void ClearStopMinutes(int hour, int minute, int count, int platform, StationTimetableRecord& record, int train);

// A record's initial state: platform index 0's maps hold the 00:00 bit while
// the entries are shared (the other maps empty); every entry unload, load
// and one-hour stop, every weekday, every month; reserved bytes zero.
void InitStationTimetable(StationTimetableRecord& record);
// g_StopEntriesShared = 1 and every record of g_pStationTimetables
// initialised (nothing while there is no block).
void InitStationTimetables();
// After a map or save is loaded: an entry restricted to working days or days
// off gets the weekday mask 0x7F (every platform of the train while shared).
void NormalizeStopWeekdayMasks();
// Station `station`'s record initialised (0..99; the station builder's
// hook).
void InitStationTimetableOf(int station);

// What a train dwelling at a station under this entry waits for: the first
// rule that applies in the order of the station stop.
enum class StopRule : uint8_t {
    OneHour,       // bit 9
    WaitOpposing,  // bit 4
    WaitOvertake,  // bit 5
    WaitArrival,   // bit 10
    Stay,          // bit 6: the stop never ends by itself
    Minutes,       // leaves at the set minutes of the map
    NoDeparture,   // an empty minute map: the train stays
};
StopRule GetStopRule(int platform, const StationTimetableRecord& record, int train);

// Whether the minute rule releases the train at minute `minuteOfDay` of a
// day in month `month` (1..12) on weekday `weekday` (0 Sunday), a day off
// or not: the minute is set, the month and weekday bits are in the masks,
// and the days-off-only / working-days-only bits allow the day.
bool IsTimetableMinuteDue(int platform, const StationTimetableRecord& record, int train, int minuteOfDay,
                          int month, int weekday, bool dayOff);
