/*
 * Moves the whole timetable block to and from its save section, and ties the block's lifetime to
 * the handler and hook that reach it. Saving and loading copy raw bytes, but a load first scans
 * the flag words of all records, so a refused section never touches the block. Creation makes the
 * block before installing the handler and hook; release takes those out before freeing it.
 */
#include "trains/StationTimetableSection.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/StationTimetable.h"

#include <cstring>

namespace {

// 100 records of 57,900 bytes each; a changed record size stops the build here.
static_assert(kStationTimetableSectionSize == sizeof(StationTimetableRecord) * kTimetableStationCount);

void InitStationTimetableHook(int station)
{
    InitStationTimetableOf(station);
}

} // namespace

void SaveStationTimetableSection(const StationTimetableRecord* records, uint8_t* dest)
{
    std::memcpy(dest, records, kStationTimetableSectionSize);
}

bool IsStationTimetableSectionSound(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kStationTimetableSectionSize)
        return false;
    for (int s = 0; s < kTimetableStationCount; ++s) {
        const uint8_t* flags = bytes + s * sizeof(StationTimetableRecord) + offsetof(StationTimetableRecord, Flags);
        for (int e = 0; e < kTimetableTrainCount * kTimetablePlatformCount; ++e) {
            uint16_t word = 0;
            // Copied out because the byte buffer need not be aligned for a uint16_t.
            std::memcpy(&word, flags + e * sizeof(uint16_t), sizeof(word));
            // The default word 0x020C passes; a single 0x0800 (bit 11) refuses the whole section.
            if ((word & kStopUnusedBits) != 0)
                return false;
        }
    }
    return true;
}

bool LoadStationTimetableSection(StationTimetableRecord* records, const uint8_t* bytes, uint64_t size)
{
    if (records == nullptr || !IsStationTimetableSectionSound(bytes, size))
        return false;
    std::memcpy(records, bytes, kStationTimetableSectionSize);
    return true;
}

SectionHandler StationTimetableSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kStationTimetableSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            *size = 0;
            if (g_pStationTimetables == nullptr)
                return false;
            SaveStationTimetableSection(g_pStationTimetables, dest);
            *size = kStationTimetableSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            return LoadStationTimetableSection(g_pStationTimetables, bytes, size);
        },
    };
}

void CreateStationTimetables()
{
    // A repeated call keeps the existing block, so pointers to it stay valid, but its records are
    // still reset below.
    if (g_pStationTimetables == nullptr)
        g_pStationTimetables = new StationTimetableRecord[kTimetableStationCount]();
    InitStationTimetables();
    SetSectionHandler(kTimetableSection, StationTimetableSectionHandler());
    g_GameHooks.InitStationTimetable = InitStationTimetableHook;
}

void FreeStationTimetables()
{
    ReleaseHook(g_GameHooks.InitStationTimetable, InitStationTimetableHook);
    RestoreSectionHandler(kTimetableSection);
    delete[] g_pStationTimetables;
    g_pStationTimetables = nullptr;
}
