/*
 * Collects the structures an action would touch into two fixed-size global lists. The main list
 * looks up grid cells and reduces the larger structures to their owner cell before testing for
 * duplicates, so a building covered by several cells is entered once; the second list stores what
 * the caller passes. The rectangle collectors clear the main list and feed it cell by cell,
 * leaving the second list alone.
 */
#include "world/AffectedCells.h"

#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cstring>

AffectedCellList g_AffectedCells{};

namespace {

// The size code a material-yard cell is listed with: the yard record of the
// 2 x 2, 3 x 3 or 4 x 4 yard its state byte marks, 0 for a single cell.
uint8_t AffectedYardSizeCode(uint8_t state)
{
    // The lowest marked bit wins: a state of 0x06 gives 13, not 14.
    if (state & 0x02)
        return 13;
    if (state & 0x04)
        return 14;
    if (state & 0x08)
        return 15;
    return 0;
}

bool AffectedMainHasPosition(int x, int y, int level)
{
    const AffectedCellList& list = g_AffectedCells;
    for (int i = 0; i < list.MainCount; ++i) {
        const AffectedCellEntry& e = list.Main[i];
        // Compares positions alone, so a second entry at the same place is refused even if its
        // kind differs.
        if (e.Active && e.X == x && e.Y == y && e.Level == level)
            return true;
    }
    return false;
}

bool AffectedSecondHasPosition(int x, int y, int level)
{
    const AffectedCellList& list = g_AffectedCells;
    for (int i = 0; i < list.SecondCount; ++i) {
        const SecondAffectedCellEntry& e = list.Second[i];
        if (e.Active && e.X == x && e.Y == y && e.Level == level)
            return true;
    }
    return false;
}

void CollectAffectedRect(int x1, int y1, int x2, int y2, int level, bool onGround)
{
    ClearAffectedCells();
    // Sorts the corners, then clips them: corners (5, 9) and (2, -3) give x 2..5 and y 0..9. A
    // rectangle wholly off the map leaves an empty range and adds nothing.
    const int x0 = std::max(std::min(x1, x2), 0);
    const int xe = std::min(std::max(x1, x2), kStructMapSide - 1);
    const int y0 = std::max(std::min(y1, y2), 0);
    const int ye = std::min(std::max(y1, y2), kStructMapSide - 1);
    for (int x = x0; x <= xe; ++x) {
        for (int y = y0; y <= ye; ++y) {
            const int lv = onGround ? GetTerrainLevel(x, y) : level;
            if (IsStructLevel(lv))
                AddAffectedCell(x, y, lv);
        }
    }
}

} // namespace

void ClearAffectedCells()
{
    g_AffectedCells.MainCount = 0;
    g_AffectedCells.PlacementFailed = 0;
    std::memset(g_AffectedCells.Main, 0, sizeof(g_AffectedCells.Main));
}

void ClearSecondAffectedCells()
{
    g_AffectedCells.SecondCount = 0;
    std::memset(g_AffectedCells.Second, 0, sizeof(g_AffectedCells.Second));
}

void AddAffectedCell(int x, int y, int level)
{
    const CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return;
    const StructCell& cell = grid->Cell(level, x, y);
    int kind = cell.Kind;
    int index = cell.Index;
    if (kind == kKindContinuation || kind == kKindFactory || kind == kKindMaterialYard || kind == kKindAirport ||
        kind == kKindPort) {
        // Overwrites level, x and y with the owner's position, so kind and index must be read
        // again from there.
        ResolveOwnerCell(grid, &level, &x, &y);
        if (!IsStructMapCell(x, y) || !IsStructLevel(level))
            return;
        kind = GetCellKind(level, x, grid, y);
        index = GetCellIndex(level, x, grid, y);
    }
    // Follows the owner lookup because the size bits are taken from the owner cell's state.
    if (kind == kKindMaterialYard)
        index = AffectedYardSizeCode(grid->Cell(level, x, y).State);

    AffectedCellList& list = g_AffectedCells;
    if (list.MainCount >= AffectedCellList::kMainCapacity || AffectedMainHasPosition(x, y, level))
        return;
    list.Main[list.MainCount] = {1, static_cast<uint8_t>(kind), static_cast<uint8_t>(index), static_cast<uint8_t>(x),
                                 static_cast<uint8_t>(y), static_cast<uint8_t>(level)};
    // Keeps the entry after the last one inactive, so a reader may stop at Active 0. A full list
    // has no such end mark; there MainCount must bound the loop.
    ++list.MainCount;
    if (list.MainCount < AffectedCellList::kMainCapacity)
        list.Main[list.MainCount].Active = 0;
}

// Works without the grid: the position is not resolved to an owner, and values are cut to a byte.
void AddSecondAffectedCell(int kind, int index, int extra1, int x, int y, int level, int extra2)
{
    AffectedCellList& list = g_AffectedCells;
    if (list.SecondCount >= AffectedCellList::kSecondCapacity || AffectedSecondHasPosition(x, y, level))
        return;
    list.Second[list.SecondCount] = {1,
                                     static_cast<uint8_t>(kind),
                                     static_cast<uint8_t>(index),
                                     static_cast<uint8_t>(extra1),
                                     static_cast<uint8_t>(x),
                                     static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(level),
                                     static_cast<uint8_t>(extra2)};
    ++list.SecondCount;
    if (list.SecondCount < AffectedCellList::kSecondCapacity)
        list.Second[list.SecondCount].Active = 0;
}

void CollectAffectedCellsOnGround(int x1, int y1, int x2, int y2)
{
    CollectAffectedRect(x1, y1, x2, y2, 0, true);
}

void CollectAffectedCellsAtLevel(int x1, int y1, int x2, int y2, int level)
{
    CollectAffectedRect(x1, y1, x2, y2, level, false);
}
