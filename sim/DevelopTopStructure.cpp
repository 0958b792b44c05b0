/*
 * Scans one column of the structure grid downward and returns the first structure met, following a
 * continuation cell to its owner. The const form wraps the mutable one, so both give the same
 * answer.
 */
#include "sim/DevelopTopStructure.h"

#include "sim/DevelopCellTests.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

StructCell* GetTopStructureMutable(int x, int y)
{
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y))
        return nullptr;
    const ColumnLevelRange range = grid->Range(x, y);
    if (range.Highest == kEmptyColumnLevel || range.Lowest == kEmptyColumnLevel)
        return nullptr;
    // Capping the top keeps the scan within the grid's levels.
    const int top = range.Highest < kStructLevels ? range.Highest : kStructLevels - 1;
    for (int level = top; level >= static_cast<int>(range.Lowest); --level) {
        StructCell& cell = grid->Cell(level, x, y);
        if (cell.Kind == kKindEmpty)
            continue;
        if (cell.Kind != kKindContinuation)
            return &cell;
        // The offsets are relative and the owner is read at the same level: x = 10 with OwnerDx -1
        // leads to x = 9.
        const int ox = x + cell.OwnerDx;
        const int oy = y + cell.OwnerDy;
        if (!IsStructMapCell(ox, oy))
            return nullptr;
        return &grid->Cell(level, ox, oy);
    }
    return nullptr;
}

const StructCell* GetTopStructure(int x, int y) { return GetTopStructureMutable(x, y); }

