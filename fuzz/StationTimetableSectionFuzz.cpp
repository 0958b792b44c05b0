// Save section 16, the station timetables (trains/StationTimetableSection):
// the section read into a timetable block, then every stop entry asked as
// the station stops ask it, and the weekday masks put right as after a load.
#include "fuzz/FuzzSupport.h"

#include "core/WorldPointers.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableSection.h"

#include <iterator>
#include <memory>
#include <vector>

DOVRIN_FUZZ_TARGET(StationTimetableSection)
{
    FuzzSetUp();
    static const std::unique_ptr<StationTimetableRecord[]> block =
        std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
    g_pStationTimetables = block.get();
    InitStationTimetables();
    if (LoadStationTimetableSection(block.get(), data, size)) {
        NormalizeStopWeekdayMasks();
        int sum = 0;
        for (int shared = 0; shared < 2; ++shared) {
            g_StopEntriesShared = shared;
            for (int s = 0; s < kTimetableStationCount; ++s) {
                const StationTimetableRecord& r = block[s];
                for (int t = 0; t < kTimetableTrainCount; ++t) {
                    for (int p = 0; p <= kTimetablePlatformCount; ++p) {
                        sum += static_cast<int>(GetStopRule(p, r, t));
                        sum += IsTimetableMinuteDue(p, r, t, (s * 61 + t * 7) % kMinutesPerDay, 1 + t % 12, p,
                                                    (t & 1) != 0)
                                   ? 1
                                   : 0;
                    }
                }
            }
        }
        (void)sum;
    }
    g_StopEntriesShared = 1;
    g_pStationTimetables = nullptr;
    return 0;
}

DOVRIN_FUZZ_SEEDS(StationTimetableSection)
{
    (void)context;
    // Written by the section writer: a fresh world's timetables, and
    // stations whose entries leave at set minutes, wait, pass or stay, on
    // some weekdays and months only, per platform.
    const auto block = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
    g_StopEntriesShared = 1;
    for (int s = 0; s < kTimetableStationCount; ++s)
        InitStationTimetable(block[s]);
    std::vector<uint8_t> bytes(kStationTimetableSectionSize);
    SaveStationTimetableSection(block.get(), bytes.data());
    AddSeed("fresh.bin", bytes, seeds);

    g_StopEntriesShared = 0;
    const uint16_t kinds[] = {0, kStopPass, kStopWaitOpposing, kStopWaitOvertake, kStopStay, kStopWaitArrival,
                              kStopDaysOffOnly, kStopWorkdaysOnly | kStopReverse, kStopLocked};
    for (int s : {0, 57, 99}) {
        StationTimetableRecord& r = block[s];
        for (int t = 0; t < kTimetableTrainCount; ++t) {
            for (int p = 1; p <= kTimetablePlatformCount; ++p) {
                r.Flags[t][p - 1] = kinds[(t + p) % std::size(kinds)];
                r.Weekdays[t][p - 1] = static_cast<uint8_t>(0x3E + (t % 3 == 0 ? 0x80 : 0));
                r.Months[t][p - 1] = static_cast<uint16_t>(0x0F0F | (t % 5 == 0 ? 0xF000 : 0));
                ClearStopMinutes(0, 0, kMinutesPerDay, p, r, t);
                for (int m = t % 7; m < kMinutesPerDay; m += 3 + p)
                    SetStopMinute(m / 60, m % 60, p, r, t);
            }
        }
    }
    g_StopEntriesShared = 1;
    SaveStationTimetableSection(block.get(), bytes.data());
    AddSeed("stations.bin", bytes, seeds);
}
