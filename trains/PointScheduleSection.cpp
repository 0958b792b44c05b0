/*
 * Moves the whole point schedule pool to and from its save section as one raw copy, and owns the
 * pool's lifetime. Loading checks the header of each record first and copies only when all of them
 * pass, so a refused section changes nothing. Creation sets up the pool before the section handler
 * and the lookup hook that use it, and release goes the other way round.
 */
#include "trains/PointScheduleSection.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <cstring>

namespace {

// Ties the literal section size to the record layout: 10,816 bytes times 500. A change to either
// stops the build instead of shifting the file format.
static_assert(kPointScheduleSectionSize == sizeof(DiagramRecord) * kDiagramPoolSize);

bool IsStoredDiagramSound(const DiagramRecord& record)
{
    if ((record.Flags & ~kDiagramInUse) != 0)
        return false;
    // A free record passes whatever its keys and piece kind hold, since lookups skip it.
    if ((record.Flags & kDiagramInUse) == 0)
        return true;
    // The keys are unsigned, so a stored negative number appears as a huge value and fails the
    // upper bound.
    return record.X < static_cast<uint32_t>(kStructMapSide) && record.Y < static_cast<uint32_t>(kStructMapSide) &&
           record.Level < static_cast<uint32_t>(kStructLevels) && IsTrackJoinPiece(record.PieceKind) != 0;
}

DiagramRecord* FindDiagramHook(int x, int y, int level, int n)
{
    if (x < 0 || y < 0 || level < 0)
        return nullptr;
    return GetDiagramRecord(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(level), n);
}

} // namespace

void SavePointScheduleSection(const DiagramRecord* pool, uint8_t* dest)
{
    std::memcpy(dest, pool, kPointScheduleSectionSize);
}

bool IsPointScheduleSectionSound(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kPointScheduleSectionSize)
        return false;
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        // The header only: the rows hold any bit pattern.
        DiagramRecord head;
        // Copied into a local because the section bytes need not be aligned for a DiagramRecord.
        // Only the first 16 bytes of head are set, so its rows must not be read.
        std::memcpy(&head, bytes + i * sizeof(DiagramRecord), offsetof(DiagramRecord, Rows));
        if (!IsStoredDiagramSound(head))
            return false;
    }
    return true;
}

bool LoadPointScheduleSection(DiagramRecord* pool, const uint8_t* bytes, uint64_t size)
{
    if (pool == nullptr || !IsPointScheduleSectionSound(bytes, size))
        return false;
    std::memcpy(pool, bytes, kPointScheduleSectionSize);
    return true;
}

SectionHandler PointScheduleSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kPointScheduleSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            *size = 0;
            // The size is already 0 here, so a failed save reports no bytes.
            if (g_pDiagramRecords == nullptr)
                return false;
            SavePointScheduleSection(g_pDiagramRecords, dest);
            *size = kPointScheduleSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) { return LoadPointScheduleSection(g_pDiagramRecords, bytes, size); },
    };
}

void CreatePointSchedules()
{
    if (g_pDiagramRecords == nullptr)
        g_pDiagramRecords = new DiagramRecord[kDiagramPoolSize]();
    // Needed for a pool that already existed, which would otherwise keep the records of the
    // previous world.
    ClearAllDiagrams();
    SetSectionHandler(kPointScheduleSection, PointScheduleSectionHandler());
    g_GameHooks.FindDiagram = FindDiagramHook;
}

void FreePointSchedules()
{
    // The hook and the handler go before the pool is deleted, so neither is left installed over
    // freed records.
    ReleaseHook(g_GameHooks.FindDiagram, FindDiagramHook);
    RestoreSectionHandler(kPointScheduleSection);
    delete[] g_pDiagramRecords;
    g_pDiagramRecords = nullptr;
}
