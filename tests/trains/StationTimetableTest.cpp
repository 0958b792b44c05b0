// The station timetable records: the initial state and the shared-entry
// rule, the platform and train addressing of the accessors, the minute-map
// bit order, minute runs kept inside their day, the weekday and month masks
// (Sunday is bit 0), the weekday normalisation after a load, the stop rules
// a dwelling train follows and the bit reader.
#include "core/WorldPointers.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableBitStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Gives each test a new table of station records in its initial state. The accessors take a record
// by reference, but InitStationTimetables, InitStationTimetableOf and NormalizeStopWeekdayMasks
// take none and reach the table through g_pStationTimetables, so the pointer has to be set before
// the first of them runs.
class StationTimetableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Block = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
        g_pStationTimetables = Block.get();
        InitStationTimetables();
    }
    // The global is cleared while Block still exists, since the fixture frees the table only after
    // this returns. The shared flag goes back to 1 because many tests set it to 0 and it outlives
    // the fixture.
    void TearDown() override
    {
        g_pStationTimetables = nullptr;
        g_StopEntriesShared = 1;
    }

    StationTimetableRecord& Record(int s = 7) { return Block[s]; }
    // Copies the whole record, so comparing two copies shows a write to any field, including those
    // a test does not name.
    std::vector<uint8_t> Bytes(const StationTimetableRecord& r) const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&r);
        return {p, p + sizeof(r)};
    }

    std::unique_ptr<StationTimetableRecord[]> Block;
};

TEST_F(StationTimetableTest, InitialStateSetsMidnightOnPlatformZeroOnlyWhileShared)
{
    EXPECT_EQ(g_StopEntriesShared, 1);
    // Stations 0 and 99 are the two ends of the table; 100 is already refused below.
    for (int s : {0, 99}) {
        const StationTimetableRecord& r = Block[s];
        for (int t : {0, 31, 59}) {
            for (int p = 0; p < kTimetablePlatformCount; ++p) {
                // 0x020C is the one-hour bit 0x0200 together with bits 2 and 3 (0x0004 and
                // 0x0008).
                EXPECT_EQ(r.Flags[t][p], 0x020C);
                EXPECT_EQ(r.Weekdays[t][p], 0x7F);
                EXPECT_EQ(r.Months[t][p], 0x0FFF);
                // The first bit of byte 0 stands for 00:00, so index 0 starts with a single
                // departure at midnight and the other four maps start empty.
                EXPECT_EQ(r.MinuteMaps[p][t][0], p == 0 ? 0x80 : 0x00) << "platform index " << p;
            }
        }
        EXPECT_TRUE(std::all_of(std::begin(r.Reserved), std::end(r.Reserved), [](uint8_t b) { return b == 0; }));
    }
    // Platform 3 reads index 0 while shared; its own map is empty.
    EXPECT_EQ(IsStopMinuteSet(0, 0, 3, Record(), 12), 1);
    // Turning sharing off moves no data. Platform 3 now reads index 2, whose map was empty all
    // along, while platform 1 still reads index 0 and finds midnight.
    g_StopEntriesShared = 0;
    EXPECT_EQ(IsStopMinuteSet(0, 0, 3, Record(), 12), 0);
    EXPECT_EQ(IsStopMinuteSet(0, 0, 1, Record(), 12), 1);

    // A station's record starts again when the station is built.
    Record(42).Flags[3][0] = kStopStay;
    InitStationTimetableOf(42);
    EXPECT_EQ(Record(42).Flags[3][0], kStopDefaultFlags);
    InitStationTimetableOf(100); // no such station: nothing
}

// Platforms are numbered from 1 in the accessors and from 0 in the arrays. Unshared, platform 3
// goes to index 2; shared, it goes to index 0 like the rest.
TEST_F(StationTimetableTest, PlatformArgumentSelectsTheEntry)
{
    struct Case {
        int Shared;
        int Platform;
        int Index;
    };
    const Case cases[] = {
        {1, 1, 0}, {1, 3, 0}, {1, 5, 0}, {0, 1, 0}, {0, 3, 2}, {0, 5, 4},
        // Below 1 is index 0 whatever the shared flag; so is anything above 5.
        {0, 0, 0}, {0, -4, 0}, {0, 6, 0}, {0, 1000, 0},
    };
    for (const Case& c : cases) {
        g_StopEntriesShared = c.Shared;
        // Starts each case from the default flags, which lack the stay bit, so a bit left by the
        // previous case cannot pass for this one's.
        InitStationTimetable(Record());
        SetStopStandard(c.Platform, Record(), 9);
        // Looks at all five entries directly rather than through the accessors, so a write that
        // also hit a second platform would show.
        for (int p = 0; p < kTimetablePlatformCount; ++p)
            EXPECT_EQ((Record().Flags[9][p] & kStopStay) != 0, p == c.Index)
                << "shared " << c.Shared << " platform " << c.Platform << " index " << p;
        EXPECT_EQ(TestStopStandard(c.Platform, Record(), 9), 1);
        EXPECT_EQ(StopPlatformIndex(c.Platform), c.Index);
    }
}

// Each accessor trio is tried on a word of all zeros and on one of all ones. Setting must give
// exactly the bit and clearing must give everything but the bit, which shows that no neighbouring
// flag is disturbed.
TEST_F(StationTimetableTest, FlagAccessorsTouchTheirBitAlone)
{
    using Test = int (*)(int, const StationTimetableRecord&, int);
    using Write = void (*)(int, StationTimetableRecord&, int);
    struct Case {
        uint16_t Bit;
        Test TestFn;
        Write SetFn;
        Write ClearFn;
    };
    const Case cases[] = {
        {0x0001, TestStopPass, SetStopPass, ClearStopPass},
        {0x0002, TestStopFlagBit1, SetStopFlagBit1, ClearStopFlagBit1},
        {0x0004, TestStopFlagBit2, SetStopFlagBit2, ClearStopFlagBit2},
        {0x0008, TestStopFlagBit3, SetStopFlagBit3, ClearStopFlagBit3},
        {0x0010, TestStopWaitOpposing, SetStopWaitOpposing, ClearStopWaitOpposing},
        {0x0020, TestStopWaitOvertake, SetStopWaitOvertake, ClearStopWaitOvertake},
        {0x0040, TestStopStandard, SetStopStandard, ClearStopStandard},
        {0x0080, TestStopHolidaysOnly, SetStopHolidaysOnly, ClearStopHolidaysOnly},
        {0x0100, TestStopWeekdaysOnly, SetStopWeekdaysOnly, ClearStopWeekdaysOnly},
        {0x0200, TestStopOneHour, SetStopOneHour, ClearStopOneHour},
        {0x0400, TestStopWaitArrival, SetStopWaitArrival, ClearStopWaitArrival},
    };
    // Unshared, so that platform 5 has an entry of its own. With train 59 it is the last flag word
    // of the table, and platform 4 beside it serves as the untouched neighbour.
    g_StopEntriesShared = 0;
    for (const Case& c : cases) {
        StationTimetableRecord& r = Record();
        r.Flags[59][4] = 0;
        c.SetFn(5, r, 59);
        EXPECT_EQ(r.Flags[59][4], c.Bit);
        EXPECT_EQ(c.TestFn(5, r, 59), 1);
        // Platform 4 still holds the default 0x020C, so only the tests for 0x0200, 0x0004 and
        // 0x0008 answer 1 there.
        EXPECT_EQ(c.TestFn(4, r, 59), c.Bit == 0x0200 || c.Bit == 0x0004 || c.Bit == 0x0008 ? 1 : 0)
            << "the neighbour keeps its initial flags";
        r.Flags[59][4] = 0xFFFF;
        c.ClearFn(5, r, 59);
        EXPECT_EQ(r.Flags[59][4], static_cast<uint16_t>(0xFFFF & ~c.Bit));
        EXPECT_EQ(c.TestFn(5, r, 59), 0);
    }
    Record().Flags[2][0] = kStopLocked;
    EXPECT_EQ(TestStopFlagBit15(1, Record(), 2), 1);
    EXPECT_EQ(GetStopFlags(1, Record(), 2), kStopLocked);
}

// Out-of-range arguments are ignored by the writers and get a fixed answer from the readers: a
// flag reads 0, a minute reads 0 and a map counts as empty.
TEST_F(StationTimetableTest, TrainsAndMinutesOutsideTheTableAreNeverWritten)
{
    const std::vector<uint8_t> before = Bytes(Record());
    for (int train : {-1, 60, 1 << 20}) {
        SetStopPass(1, Record(), train);
        ClearStopOneHour(1, Record(), train);
        SetStopWeekdayMask(0x7F, 1, Record(), train);
        ClearStopMonthMask(1, Record(), train);
        SetStopMinute(0, 1, 1, Record(), train);
        ClearStopMinutes(0, 0, 1'440, 1, Record(), train);
        EXPECT_EQ(TestStopOneHour(1, Record(), train), 0);
        EXPECT_EQ(IsStopMinuteSet(0, 0, 1, Record(), train), 0);
        EXPECT_EQ(IsStopMinuteMapEmpty(1, Record(), train), 1);
    }
    struct Minute {
        int Hour, Minute;
    };
    // These pairs come to minute -1 or 1440 of the day, the nearest values outside 0..1439: 23:60
    // is 23 * 60 + 60 = 1440, and -1:59 is -60 + 59 = -1.
    for (const Minute m : {Minute{24, 0}, Minute{-1, 59}, Minute{0, -1}, Minute{23, 60}, Minute{0, 1'440}}) {
        SetStopMinute(m.Hour, m.Minute, 1, Record(), 0);
        EXPECT_EQ(IsStopMinuteSet(m.Hour, m.Minute, 1, Record(), 0), 0);
        // A run of five from minute -1 would reach 00:00 if its start were merely clamped. Train 0
        // has its midnight bit set, so the final byte comparison would show that.
        ClearStopMinutes(m.Hour, m.Minute, 5, 1, Record(), 0);
    }
    EXPECT_EQ(Bytes(Record()), before);
}

// Minute m of the day lies in byte m / 8 under mask 0x80 >> (m % 8). 12:34 is minute 754, which is
// byte 94 with remainder 2, hence 0x20. The last minute, 1439, is bit 0x01 of byte 179.
TEST_F(StationTimetableTest, MinuteMapBitOrder)
{
    struct Case {
        int Hour, Minute;
        int Byte;
        uint8_t Mask;
    };
    const Case cases[] = {
        {0, 0, 0, 0x80}, {0, 7, 0, 0x01}, {0, 8, 1, 0x80}, {0, 9, 1, 0x40}, {1, 0, 7, 0x08},
        {12, 34, 94, 0x20}, {23, 51, 178, 0x01}, {23, 52, 179, 0x80}, {23, 59, 179, 0x01},
    };
    g_StopEntriesShared = 0;
    for (const Case& c : cases) {
        StationTimetableRecord& r = Record();
        std::memset(r.MinuteMaps[2][17], 0, kMinuteMapBytes);
        SetStopMinute(c.Hour, c.Minute, 3, r, 17);
        // Every byte of the map is compared, not just the expected one, so a bit set in a second
        // place fails too.
        for (int b = 0; b < kMinuteMapBytes; ++b)
            EXPECT_EQ(r.MinuteMaps[2][17][b], b == c.Byte ? c.Mask : 0) << c.Hour << ":" << c.Minute << " byte " << b;
        EXPECT_EQ(IsStopMinuteSet(c.Hour, c.Minute, 3, r, 17), 1);
        EXPECT_EQ(IsStopMinuteMapEmpty(3, r, 17), 0);
        ClearStopMinutes(c.Hour, c.Minute, 1, 3, r, 17);
        EXPECT_EQ(IsStopMinuteMapEmpty(3, r, 17), 1);
    }
}

TEST_F(StationTimetableTest, MinuteRunsStopAtTheEndOfTheDay)
{
    // A run from 23:55 over 20 minutes clears 23:55..23:59 and nothing of
    // the next train's map; from the last map of the record (platform index
    // 4, train 59) it leaves the flag words after it alone.
    g_StopEntriesShared = 0;
    struct Case {
        int Platform, Train;
    };
    for (const Case c : {Case{1, 10}, Case{5, 59}}) {
        StationTimetableRecord& r = Record();
        InitStationTimetable(r);
        // With every minute of every train set, a bit cleared outside the run is visible wherever
        // it falls in the maps.
        std::memset(r.MinuteMaps, 0xFF, sizeof(r.MinuteMaps));
        const std::vector<uint8_t> before = Bytes(r);
        ClearStopMinutes(23, 55, 20, c.Platform, r, c.Train);
        for (int m = 0; m < kMinutesPerDay; ++m)
            EXPECT_EQ(IsStopMinuteSet(m / 60, m % 60, c.Platform, r, c.Train), m >= 23 * 60 + 55 ? 0 : 1) << m;
        std::vector<uint8_t> after = Bytes(r);
        // Byte offset of the map within the record: platform index first, then train, with the
        // maps at the record's start. Platform 5 and train 59 give (4 * 60 + 59) * 180 = 53820.
        const size_t map = (static_cast<size_t>(c.Platform - 1) * 60 + c.Train) * kMinuteMapBytes;
        // 23:55 is minute 1435, bit 3 of byte 179, so the clipped run touches that byte alone. Its
        // bits were checked one by one above; putting the old value back lets the rest of the
        // record be compared as a whole.
        after[map + 179] = before[map + 179];
        EXPECT_EQ(after, before) << "platform " << c.Platform << " train " << c.Train;
    }
    // A count below 1 clears nothing; a whole day clears the whole map.
    ClearStopMinutes(8, 0, 0, 1, Record(), 3);
    // The maps are still filled from the loop above, so 08:00 being set afterwards shows that
    // neither call cleared it.
    ClearStopMinutes(8, 0, -7, 1, Record(), 3);
    EXPECT_EQ(IsStopMinuteSet(8, 0, 1, Record(), 3), 1);
    ClearStopMinutes(0, 0, kMinutesPerDay, 1, Record(), 3);
    EXPECT_EQ(IsStopMinuteMapEmpty(1, Record(), 3), 1);
}

// Out-of-range days and months give an empty mask, not a shifted bit: weekday 7 would otherwise be
// 0x80. Setting and clearing work on the low seven weekday bits and the low twelve month bits, and
// the bits above them survive.
TEST_F(StationTimetableTest, WeekdayAndMonthMasks)
{
    StationTimetableRecord& r = Record();
    // Sunday is bit 0 and Saturday bit 6, as GameDate counts the days.
    EXPECT_EQ(WeekdayMaskBit(0), 0x01);
    EXPECT_EQ(WeekdayMaskBit(1), 0x02);
    EXPECT_EQ(WeekdayMaskBit(6), 0x40);
    EXPECT_EQ(WeekdayMaskBit(7), 0);
    EXPECT_EQ(MonthMaskBit(1), 0x0001);
    EXPECT_EQ(MonthMaskBit(12), 0x0800);
    EXPECT_EQ(MonthMaskBit(0), 0);
    EXPECT_EQ(MonthMaskBit(13), 0);

    r.Weekdays[4][0] = 0x3E; // Monday to Friday
    // 0x41 is Sunday and Saturday, which has no bit in common with 0x3E.
    EXPECT_EQ(TestStopWeekdayMask(0x41, 1, r, 4), 0);
    EXPECT_EQ(TestStopWeekdayMask(0x02, 1, r, 4), 1);
    r.Weekdays[4][0] = 0xFF;
    ClearStopWeekdayMask(1, r, 4);
    EXPECT_EQ(r.Weekdays[4][0], 0x80) << "bit 7 is kept";
    SetStopWeekdayMask(0x41, 1, r, 4);
    // The new bits are added to what is there: 0x80 | 0x41 = 0xC1.
    EXPECT_EQ(r.Weekdays[4][0], 0xC1);

    r.Months[4][0] = 0xFFFF;
    ClearStopMonthMask(1, r, 4);
    EXPECT_EQ(r.Months[4][0], 0xF000);
    EXPECT_EQ(TestStopMonthMask(0x0FFF, 1, r, 4), 0);
    SetStopMonthMask(MonthMaskBit(4), 1, r, 4);
    EXPECT_EQ(TestStopMonthMask(0x0008, 1, r, 4), 1);
    EXPECT_EQ(r.Months[4][0], 0xF008);
}

TEST_F(StationTimetableTest, NormalizeGivesRestrictedEntriesEveryWeekday)
{
    // Shared: entry 0 restricted gives all five weekday bytes of the train
    // 0x7F; an unrestricted entry keeps its mask.
    StationTimetableRecord& r = Record(3);
    // 0x01, Sunday alone, differs from the full mask 0x7F, so each byte tells whether it was
    // rewritten.
    for (int p = 0; p < kTimetablePlatformCount; ++p) {
        r.Weekdays[10][p] = 0x01;
        r.Weekdays[11][p] = 0x01;
        r.Weekdays[12][p] = 0x01;
    }
    r.Flags[10][0] = kStopWorkdaysOnly;
    r.Flags[11][0] = kStopDaysOffOnly;
    r.Flags[12][0] = 0;
    r.Flags[12][2] = kStopDaysOffOnly; // not addressed while shared
    NormalizeStopWeekdayMasks();
    for (int p = 0; p < kTimetablePlatformCount; ++p) {
        EXPECT_EQ(r.Weekdays[10][p], 0x7F);
        EXPECT_EQ(r.Weekdays[11][p], 0x7F);
        EXPECT_EQ(r.Weekdays[12][p], 0x01);
    }
    // Per platform: only the restricted entry's own byte.
    g_StopEntriesShared = 0;
    NormalizeStopWeekdayMasks();
    // Trains 10 and 11 are full from the first pass, so only train 12 tells anything now: its
    // index 2 restriction, ignored while shared, takes effect.
    for (int p = 0; p < kTimetablePlatformCount; ++p)
        EXPECT_EQ(r.Weekdays[12][p], p == 2 ? 0x7F : 0x01) << p;
}

// The order is one hour, opposing, overtake, arrival, stay, then the minute map, and no departure
// when the map is empty. The flag rules win whether or not minutes are set, and the pass flag
// selects no rule by itself.
TEST_F(StationTimetableTest, StopRuleIsTheFirstThatApplies)
{
    struct Case {
        uint16_t Flags;
        bool Minutes;
        StopRule Rule;
    };
    const Case cases[] = {
        {kStopDefaultFlags, true, StopRule::OneHour},
        {kStopOneHour | kStopStay | kStopWaitOpposing, true, StopRule::OneHour},
        {kStopWaitOpposing | kStopWaitOvertake | kStopStay, true, StopRule::WaitOpposing},
        {kStopWaitOvertake | kStopWaitArrival, true, StopRule::WaitOvertake},
        {kStopWaitArrival | kStopStay, false, StopRule::WaitArrival},
        {kStopStay, true, StopRule::Stay},
        {kStopStay | kStopPass, false, StopRule::Stay},
        {0, true, StopRule::Minutes},
        {kStopReverse | kStopDaysOffOnly | kStopLocked, true, StopRule::Minutes},
        {0, false, StopRule::NoDeparture},
        {kStopPass, false, StopRule::NoDeparture},
    };
    for (const Case& c : cases) {
        StationTimetableRecord& r = Record();
        r.Flags[6][0] = c.Flags;
        // Empties the whole day first, because the entry starts with midnight set and an earlier
        // case may have left 17:03.
        ClearStopMinutes(0, 0, kMinutesPerDay, 1, r, 6);
        if (c.Minutes)
            SetStopMinute(17, 3, 1, r, 6);
        // Written as platform 1 and read as platform 2, which is the same entry while shared.
        EXPECT_EQ(GetStopRule(2, r, 6), c.Rule) << "flags " << c.Flags << " minutes " << c.Minutes;
    }
}

// The minute, month and weekday must all match before the day-off flags count. With both flags
// set, a day off is still refused by the workday flag.
TEST_F(StationTimetableTest, MinuteRuleAllowsOnlyItsMonthsWeekdaysAndDays)
{
    // Entry: 07:30 in April and May, Monday to Friday.
    struct Case {
        uint16_t Flags;
        int Minute;
        int Month;
        int Weekday;
        bool DayOff;
        bool Due;
    };
    constexpr int k0730 = 7 * 60 + 30;
    const Case cases[] = {
        {0, k0730, 4, 2, false, true},
        {0, k0730 + 1, 4, 2, false, false},  // not a departure minute
        {0, k0730 - 1, 4, 2, false, false},
        {0, k0730, 3, 2, false, false},      // March is not in the mask
        {0, k0730, 5, 5, false, true},
        {0, k0730, 6, 5, false, false},
        {0, k0730, 4, 0, false, false},      // Sunday is not in the mask
        {0, k0730, 4, 6, false, false},      // nor Saturday
        {0, k0730, 4, 1, true, true},        // a Monday that is a holiday: no day rule
        {kStopWorkdaysOnly, k0730, 4, 1, true, false},
        {kStopWorkdaysOnly, k0730, 4, 1, false, true},
        {kStopDaysOffOnly, k0730, 4, 1, true, true},
        {kStopDaysOffOnly, k0730, 4, 1, false, false},
        {kStopDaysOffOnly | kStopWorkdaysOnly, k0730, 4, 1, true, false},
        {0, k0730, 0, 2, false, false},      // a month outside the year
        {0, k0730, 4, 7, false, false},      // a weekday outside the week
        {0, -1, 4, 2, false, false},
        {0, kMinutesPerDay, 4, 2, false, false},
    };
    for (const Case& c : cases) {
        StationTimetableRecord& r = Record();
        r.Flags[20][0] = c.Flags;
        r.Weekdays[20][0] = 0x3E;
        // April is 0x0008 and May 0x0010, so the mask is 0x0018.
        r.Months[20][0] = static_cast<uint16_t>(MonthMaskBit(4) | MonthMaskBit(5));
        ClearStopMinutes(0, 0, kMinutesPerDay, 1, r, 20);
        SetStopMinute(7, 30, 1, r, 20);
        EXPECT_EQ(IsTimetableMinuteDue(4, r, 20, c.Minute, c.Month, c.Weekday, c.DayOff), c.Due)
            << "flags " << c.Flags << " minute " << c.Minute << " month " << c.Month << " weekday " << c.Weekday
            << " day off " << c.DayOff;
    }
}

// The bit position is given anew with each read, so reads may jump backward, and the stream is
// then left on the following bit.
TEST(StationTimetableBitStreamTest, ReadsMostSignificantBitFirstAndMovesOn)
{
    uint8_t bytes[3] = {0x01, 0x40, 0x00};
    BitStream stream;
    EXPECT_EQ(stream.ReadBitAt(7, bytes), 1);
    EXPECT_EQ(stream.Data(), bytes);
    // Bit 7 is the last of byte 0, so moving on wraps the mask to 0x80 and steps to byte 1.
    EXPECT_EQ(stream.ByteIndex(), 1);
    EXPECT_EQ(stream.Mask(), 0x80);
    EXPECT_EQ(stream.ReadBitAt(8, bytes), 0);
    EXPECT_EQ(stream.ByteIndex(), 1);
    EXPECT_EQ(stream.Mask(), 0x40);
    EXPECT_EQ(stream.ReadBitAt(9, bytes), 1);
    EXPECT_EQ(stream.ReadBitAt(0, bytes), 0);
    EXPECT_EQ(stream.ReadBitAt(23, bytes), 0);
    // After the last bit the position rests one byte past the buffer; nothing is read there until
    // another call asks for it.
    EXPECT_EQ(stream.ByteIndex(), 3);
    EXPECT_EQ(stream.Mask(), 0x80);
}

} // namespace
