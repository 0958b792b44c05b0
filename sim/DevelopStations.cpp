/*
 * Looks up stations by index or by cell, checking the table pointer and the ranges before touching
 * the table.
 */
#include "sim/DevelopStations.h"

#include "core/WorldPointers.h"
#include "sim/DevelopManager.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

static_assert(kDevelopAgentCount == kStationCount, "one development agent per station record");

StationRecord* DevelopStationRecord(int index)
{
    if (g_pStationTable == nullptr || index < 0 || index >= kStationCount)
        return nullptr;
    StationRecord* record = &g_pStationTable->Records[index];
    // A free slot reads as null, so callers need no InUse test of their own.
    return record->InUse() ? record : nullptr;
}

int DevelopStationIndexAt(int x, int y, int level)
{
    if (g_pStationTable == nullptr || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return -1;
    return g_pStationTable->FindStationIndexAt(x, y, level);
}
