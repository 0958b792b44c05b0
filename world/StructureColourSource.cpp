/*
 * Answers the terrain colouring's queries straight from the live grid and station table, keeping
 * no copy of either, so a result holds only until the next structure change.
 */
#include "world/StructureColourSource.h"

#include "world/StationTable.h"
#include "world/StructMap.h"

int StructureColourSource::ColumnTopKind(int x, int y) const
{
    return GetColumnTopStructureKind(x, y);
}

int StructureColourSource::TopTrackLevel(int x, int y) const
{
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y))
        return -1;
    const ColumnLevelRange range = grid->Range(x, y);
    if (range.Highest == kEmptyColumnLevel)
        return -1;
    // Going downwards makes the first track kind found the topmost one; other kinds above it are
    // passed over, so a track below them still counts.
    for (int level = range.Highest; level >= range.Lowest; --level) {
        const int kind = GetCellKind(level, x, grid, y);
        if (kind == kKindTrack || kind == kKindHighSpeedLine || kind == kKindMaglevLine)
            return level;
    }
    return -1;
}

std::vector<StationArea> StructureColourSource::Stations() const
{
    std::vector<StationArea> areas;
    if (g_pStationTable == nullptr)
        return areas;
    for (const StationRecord& record : g_pStationTable->Records) {
        if (!record.InUse())
            continue;
        StationArea area;
        GetStationAreaRect(record, &area.X, &area.Y, &area.Width, &area.Depth, &area.Direction);
        area.Kind = record.Kind;
        area.Level = record.OwnerLevel;
        areas.push_back(area);
    }
    return areas;
}

const ITerrainColourSource* GetStructureColourSource()
{
    // Created on the first call and kept until the program ends, so the stored pointer stays
    // valid.
    static const StructureColourSource source;
    return &source;
}
