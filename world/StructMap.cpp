/*
 * Allocates, queries, validates, loads and saves the layered grid of structure cells. A cell
 * either stands for a structure itself or points to its owner through an offset, which the cell
 * queries follow before they answer. Column level ranges and crossing flags are derived from the
 * cells; after a change the ranges come first, because the crossing flags are computed from them.
 * A load checks the whole section against the structure catalogue, which must be set up by then,
 * copies it over the cells and seeds the night lights, but leaves ranges and crossing flags to
 * their own functions.
 */
#include "world/StructMap.h"

#include "world/StructCatalog.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

uint8_t g_CellFlagTable[kStructColumnCount] = {};

namespace {

// The highest state byte a cell may hold: the mark of train 59 (60); the
// yard size bits (2, 4, 8) lie below it.
constexpr uint8_t kStructMapHighestState = 60;

// The class of each kind 7..42, by kind - 7.
constexpr int8_t kStructMapKindClasses[kLastClassKind - kFirstClassKind + 1] = {
    4, 4,                                           // 7, 8 high-speed and maglev lines
    0, 0, 0, 0,                                     // 9..12 roads, underground mall, houses, villas
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,             // 13..24
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,             // 25..36
    3, 1, 3,                                        // 37 parks and reserve, 38, 39 school
    1, 1, 1,                                        // 40..42
};

// Where the owner of cell (level, x, y) lies, as the cell queries follow it:
// a continuation cell to its owner, then a yard cell to its factory, port or
// parent. False when a step leaves the map.
bool StructMapFollowOwner(const CStructMap& grid, int level, int* x, int* y, const StructCell** cell)
{
    const StructCell* c = &grid.Cell(level, *x, *y);
    // The offset of a continuation cell is added as it stands. The owner then goes through the
    // yard test below, because it may itself be a yard cell.
    if (c->Kind == kKindContinuation) {
        *x += c->OwnerDx;
        *y += c->OwnerDy;
        if (!IsStructMapCell(*x, *y))
            return false;
        c = &grid.Cell(level, *x, *y);
    }
    // Yard offsets are stored encoded, and the sign depends on the kind: with a decoded offset of
    // 2, a negated yard cell at x 10 has its owner at x 8, a material yard cell at x 12.
    if (IsNegatedYardCell(*c)) {
        *x -= DecodeYardOffset(c->OwnerDx);
        *y -= DecodeYardOffset(c->OwnerDy);
    } else if (IsMaterialYardCell(*c)) {
        *x += DecodeYardOffset(c->OwnerDx);
        *y += DecodeYardOffset(c->OwnerDy);
    } else {
        *cell = c;
        return true;
    }
    if (!IsStructMapCell(*x, *y))
        return false;
    *cell = &grid.Cell(level, *x, *y);
    return true;
}

const StructCell& StructMapOwnerOf(const CStructMap* grid, int level, int x, int y)
{
    // x and y are this function's own copies, so a failed walk doesn't change the caller's
    // position. The starting level and position aren't checked here.
    const StructCell* cell = &kEmptyStructCell;
    if (grid == nullptr || !grid->Allocated() || !StructMapFollowOwner(*grid, level, &x, &y, &cell))
        return kEmptyStructCell;
    return *cell;
}

void SetStructMapCrossingFlag(CStructMap* grid, int x, int y, uint8_t value)
{
    grid->CrossingLayer[StructColumnOffset(x, y)] = value;
}

bool StructMapIsCrossingOwner(const StructCell& c)
{
    return c.Kind == kKindTrack && c.Index >= kFirstCrossingPart && c.Index <= kLastCrossingPart;
}

} // namespace

bool AllocateStructMap(CStructMap* grid)
{
    grid->Cells.reset(new (std::nothrow) StructCell[kStructCellCount]);
    grid->ColumnRanges.reset(new (std::nothrow) ColumnLevelRange[kStructColumnCount]);
    grid->CrossingLayer.reset(new (std::nothrow) uint8_t[kStructColumnCount]);
    grid->CrossingClosedLayer.reset(new (std::nothrow) uint8_t[kStructColumnCount]);
    // All four arrays or none: one failed allocation releases the others, so no half-built grid
    // remains.
    if (!grid->Cells || !grid->ColumnRanges || !grid->CrossingLayer || !grid->CrossingClosedLayer) {
        grid->Cells.reset();
        grid->ColumnRanges.reset();
        grid->CrossingLayer.reset();
        grid->CrossingClosedLayer.reset();
        return false;
    }
    std::fill_n(grid->Cells.get(), kStructCellCount, kEmptyStructCell);
    std::fill_n(grid->ColumnRanges.get(), kStructColumnCount, ColumnLevelRange{kEmptyColumnLevel, kEmptyColumnLevel});
    std::memset(grid->CrossingLayer.get(), 0, kStructColumnCount);
    std::memset(grid->CrossingClosedLayer.get(), 0, kStructColumnCount);
    std::memset(g_CellFlagTable, 0, sizeof(g_CellFlagTable));
    grid->RailTool.State = 0;
    grid->Busy = 0;
    grid->SceneObjectCount = 0;
    return true;
}

// In these overloads y comes last, after the grid. An unallocated grid or an owner off the map
// answers with the fields of kEmptyStructCell.
int GetCellKind(int level, int x, const CStructMap* grid, int y) { return StructMapOwnerOf(grid, level, x, y).Kind; }
int GetCellIndex(int level, int x, const CStructMap* grid, int y) { return StructMapOwnerOf(grid, level, x, y).Index; }
int GetCellDirection(int level, int x, const CStructMap* grid, int y)
{
    return StructMapOwnerOf(grid, level, x, y).Direction;
}
int GetCellKind(int level, int x, int y) { return GetCellKind(level, x, g_pStructMap, y); }
int GetCellIndex(int level, int x, int y) { return GetCellIndex(level, x, g_pStructMap, y); }
int GetCellDirection(int level, int x, int y) { return GetCellDirection(level, x, g_pStructMap, y); }

// Takes one step, where the cell queries take up to two: a continuation cell of a yard cell
// resolves to that yard cell, not to the owner behind it. On success the level stays; an empty
// cell or an owner off the map sets all three values to -1.
void ResolveOwnerCell(const CStructMap* grid, int* level, int* x, int* y)
{
    const StructCell& c = grid->Cell(*level, *x, *y);
    int ox = *x, oy = *y;
    if (c.Kind == kKindEmpty) {
        *level = *x = *y = -1;
        return;
    }
    if (c.Kind == kKindContinuation) {
        ox += c.OwnerDx;
        oy += c.OwnerDy;
    } else if (IsNegatedYardCell(c)) {
        ox -= DecodeYardOffset(c.OwnerDx);
        oy -= DecodeYardOffset(c.OwnerDy);
    } else if (IsMaterialYardCell(c)) {
        ox += DecodeYardOffset(c.OwnerDx);
        oy += DecodeYardOffset(c.OwnerDy);
    }
    if (!IsStructMapCell(ox, oy)) {
        *level = *x = *y = -1;
        return;
    }
    *x = ox;
    *y = oy;
}

void ResolveOwnerCell(int* level, int* x, int* y)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated()) {
        *level = *x = *y = -1;
        return;
    }
    ResolveOwnerCell(g_pStructMap, level, x, y);
}

int GetStructKindClass(int kindOffset)
{
    if (kindOffset < 0 || kindOffset > kLastClassKind - kFirstClassKind)
        return 0;
    // Kind 37 comes in as offset 30 and gives class 3.
    return kStructMapKindClasses[kindOffset];
}

int GetCellOwnershipClass(const CStructMap* grid, int level, int x, int y)
{
    const int kind = GetCellKind(level, x, grid, y);
    if (kind < kFirstClassKind || kind > kLastClassKind)
        return 0;
    const int cls = GetStructKindClass(kind - kFirstClassKind);
    // Class 1 is split by the owned flag: 1 with it, 2 without. The flag is read at the queried
    // column, while the kind came from the owner cell.
    if (cls == 1)
        return (g_CellFlagTable[StructColumnOffset(x, y)] & kCellOwnedFlag) != 0 ? 1 : 2;
    return cls;
}

int GetCellOwnershipClass(int level, int x, int y) { return GetCellOwnershipClass(g_pStructMap, level, x, y); }

// Decides for the whole structure, not for the part at cellLevel: as a general rule, from the
// ground up, its top level has to lie at or below the cut. Height 3 on ground level 2 has its top
// at level 4, so cut 3 hides it and cut 4 shows it.
int IsCellShownUnderLevelCut(const StructCell& owner, int cellLevel, int groundLevel, int cutLevel)
{
    const int kind = owner.Kind;
    // Comes before the no-cut return, so an underground mall or material yard below ground stays
    // hidden even without a cut, unless the cut is at its own level.
    if (cellLevel < groundLevel && kind != kKindTrack && kind != kKindStation && cutLevel != cellLevel &&
        (kind == kKindMaterialYard || kind == kKindUndergroundMall))
        return 0;
    if (cutLevel >= kNoLevelCut)
        return 1;
    const int h = GetStructHeightLevels(kind, owner.Index);
    if (cellLevel >= groundLevel) {
        // A slope part is measured one level lower than the general rule: height 2 on ground level
        // 2 shows from cut 2.
        if (kind == kKindTrack && owner.Index == kSlopeTrackPart)
            return h + groundLevel - 2 <= cutLevel ? 1 : 0;
        // The ground level doesn't enter here: height 1 shows from cut 2, which is what the
        // general rule gives for ground level 2.
        if (kind == kKindPort || kind == kKindMarina)
            return h + 1 <= cutLevel ? 1 : 0;
        return h + groundLevel - 1 <= cutLevel ? 1 : 0;
    }
    if (kind == kKindSkiResort)
        return h + groundLevel <= cutLevel ? 1 : 0;
    return 1;
}

void UpdateColumnLevelRange(CStructMap* grid, int x, int y)
{
    // Continuation cells count as occupied. The range spans gaps: structures at levels 2 and 4
    // give 2..4 although level 3 is empty.
    ColumnLevelRange& range = grid->Range(x, y);
    int lowest = 0;
    while (lowest < kStructLevels && grid->Cell(lowest, x, y).Kind == kKindEmpty)
        ++lowest;
    if (lowest == kStructLevels) {
        range = ColumnLevelRange{kEmptyColumnLevel, kEmptyColumnLevel};
        return;
    }
    int highest = kStructLevels - 1;
    while (highest > lowest && grid->Cell(highest, x, y).Kind == kKindEmpty)
        --highest;
    range.Lowest = static_cast<uint8_t>(lowest);
    range.Highest = static_cast<uint8_t>(highest);
}

void UpdateColumnLevelRange(int x, int y)
{
    if (g_pStructMap && g_pStructMap->Allocated())
        UpdateColumnLevelRange(g_pStructMap, x, y);
}

void UpdateCrossingFlag(CStructMap* grid, int x, int y, int level)
{
    const ColumnLevelRange range = grid->Range(x, y);
    if (range.Highest == kEmptyColumnLevel) {
        SetStructMapCrossingFlag(grid, x, y, 0);
        return;
    }
    uint8_t flag = 0;
    // Level -1 searches the column's range. A given level decides the flag alone, and one outside
    // the range clears it. Both rely on an up-to-date range.
    if (level == -1) {
        for (int l = range.Lowest; l <= range.Highest && flag == 0; ++l)
            if (StructMapIsCrossingOwner(grid->Cell(l, x, y)))
                flag = 1;
    } else if (level >= range.Lowest && level <= range.Highest) {
        flag = StructMapIsCrossingOwner(grid->Cell(level, x, y)) ? 1 : 0;
    }
    SetStructMapCrossingFlag(grid, x, y, flag);
}

void RebuildLevelCrossingFlags(CStructMap* grid)
{
    // Every column, the empty ones included: a column that a load emptied
    // must not keep the flag of the map before it.
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x)
            UpdateCrossingFlag(grid, x, y, -1);
}

void RebuildLevelCrossingFlags()
{
    if (g_pStructMap && g_pStructMap->Allocated())
        RebuildLevelCrossingFlags(g_pStructMap);
}

// Keeps the parts packed from Index to ThirdPart: 5, 7, 9 without 5 becomes 7, 9, none. The part
// must be a real one, since kNoTrackPart would match the free slots. Column range and crossing
// flag aren't touched, so they are left to the caller.
void RemoveTrackPartFromCell(CStructMap* grid, int level, int x, int y, int part)
{
    StructCell& c = grid->Cell(level, x, y);
    if (c.Kind == kKindEmpty || (c.Index != part && c.SecondPart != part && c.ThirdPart != part))
        return;
    if (c.SecondPart == kNoTrackPart && c.ThirdPart == kNoTrackPart) {
        c = kEmptyStructCell;
    } else if (c.Index == part) {
        c.Index = c.SecondPart;
        c.SecondPart = c.ThirdPart;
        c.ThirdPart = kNoTrackPart;
    } else if (c.SecondPart == part) {
        c.SecondPart = c.ThirdPart;
        c.ThirdPart = kNoTrackPart;
    } else {
        c.ThirdPart = kNoTrackPart;
    }
}

int GetColumnTopStructureKind(int x, int y)
{
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y))
        return 0;
    const ColumnLevelRange range = grid->Range(x, y);
    if (range.Highest == kEmptyColumnLevel)
        return 0;
    // Goes downward and skips levels that answer kind 0, so a gap below the top doesn't end the
    // search.
    for (int level = range.Highest; level >= range.Lowest; --level) {
        const int kind = GetCellKind(level, x, grid, y);
        if (kind != 0)
            return kind;
    }
    return 0;
}

uint8_t* ClearCellOwnedFlag(int x, int y)
{
    if (!IsStructMapCell(x, y))
        return nullptr;
    uint8_t* flags = &g_CellFlagTable[StructColumnOffset(x, y)];
    *flags = static_cast<uint8_t>(*flags & ~kCellOwnedFlag);
    return flags;
}

// ---- Section 10 -----------------------------------------------------------

namespace {

StructCell StructMapSectionCell(const uint8_t* cells, int level, int x, int y)
{
    StructCell c;
    std::memcpy(&c, cells + StructCellOffset(level, x, y) * sizeof(StructCell), sizeof(StructCell));
    return c;
}

bool StructMapHasRecord(int kind, int index)
{
    // Reads the global catalogue; while there is none, an owner or yard cell fails as
    // MissingRecord.
    return GetStructRecord(kind, index) != nullptr;
}

// Whether (x, y) on `level` is an owner of the kind a yard cell may point at.
bool StructMapIsYardTarget(const uint8_t* cells, int level, int x, int y, const StructCell& yard)
{
    if (!IsStructMapCell(x, y))
        return false;
    const StructCell target = StructMapSectionCell(cells, level, x, y);
    if (yard.Kind == kKindFactory)
        return target.Kind == kKindFactory && target.Index < 3;
    if (yard.Kind == kKindPort)
        return target.Kind == kKindPort && target.Index == 0;
    return target.Kind == kKindMaterialYard;
}

StructMapSectionError StructMapValidateCell(const uint8_t* cells, int level, int x, int y)
{
    const StructCell c = StructMapSectionCell(cells, level, x, y);
    // Tested before the kind, so an empty cell with a state above 60 is refused too.
    if (c.State > kStructMapHighestState)
        return StructMapSectionError::BadTrainMark;
    if (c.Kind == kKindEmpty)
        return StructMapSectionError::Valid;
    if (c.Kind >= kStructKindCount)
        return StructMapSectionError::UnknownKind;
    // Handled before the record lookup, as a continuation cell needs no record of its own. Its
    // target may be a yard cell but not another continuation cell, which is what lets the cell
    // queries stop after two steps.
    if (c.Kind == kKindContinuation) {
        const int ox = x + c.OwnerDx, oy = y + c.OwnerDy;
        if (!IsStructMapCell(ox, oy))
            return StructMapSectionError::BadContinuation;
        const uint8_t ownerKind = StructMapSectionCell(cells, level, ox, oy).Kind;
        if (ownerKind == kKindEmpty || ownerKind == kKindContinuation)
            return StructMapSectionError::BadContinuation;
        return StructMapSectionError::Valid;
    }
    if (!StructMapHasRecord(c.Kind, c.Index))
        return StructMapSectionError::MissingRecord;
    if (IsNegatedYardCell(c)) {
        if (!StructMapIsYardTarget(cells, level, x - DecodeYardOffset(c.OwnerDx), y - DecodeYardOffset(c.OwnerDy), c))
            return StructMapSectionError::BadYardOffset;
    } else if (IsMaterialYardCell(c)) {
        if (!StructMapIsYardTarget(cells, level, x + DecodeYardOffset(c.OwnerDx), y + DecodeYardOffset(c.OwnerDy), c))
            return StructMapSectionError::BadYardOffset;
    }
    return StructMapSectionError::Valid;
}

} // namespace

StructMapSectionError ValidateStructMapSection(const uint8_t* bytes, size_t size, size_t* badCell)
{
    // badCell isn't written here, nor on success, so it has a meaning for cell errors alone. The
    // exact size also covers the reads of the cell loop and the copy in LoadStructMapSection.
    if (bytes == nullptr || size != kStructMapSectionSize)
        return StructMapSectionError::WrongSize;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructMapSectionError error = StructMapValidateCell(bytes, level, x, y);
                if (error != StructMapSectionError::Valid) {
                    if (badCell)
                        *badCell = StructCellOffset(level, x, y);
                    return error;
                }
            }
    return StructMapSectionError::Valid;
}

bool LoadStructMapSection(CStructMap* grid, const uint8_t* bytes, size_t size)
{
    if (grid == nullptr || !grid->Allocated())
        return false;
    // Checked in full before the copy, so a refused section leaves the grid and the random
    // sequence unchanged.
    if (ValidateStructMapSection(bytes, size) != StructMapSectionError::Valid)
        return false;
    std::memcpy(grid->Cells.get(), bytes, kStructMapSectionSize);

    // The night lights: columns y outer, x inner, and in each column the
    // levels upward, so the highest lit structure of a column sets its
    // times. Each row is gathered level by level (the grid's own order) and
    // then put in column order.
    struct Owner {
        uint8_t X, Level;
    };
    std::vector<Owner> row;
    row.reserve(kStructLevels * kStructMapSide);
    for (int y = 0; y < kStructMapSide; ++y) {
        row.clear();
        for (int level = 0; level < kStructLevels; ++level) {
            const StructCell* cells = &grid->Cell(level, 0, y);
            for (int x = 0; x < kStructMapSide; ++x)
                if (cells[x].Kind != kKindEmpty && cells[x].Kind != kKindContinuation)
                    row.push_back(Owner{static_cast<uint8_t>(x), static_cast<uint8_t>(level)});
        }
        // Must be stable: the gathered (x 5, level 1), (x 3, level 2), (x 5, level 3) become x 3,
        // then x 5 at level 1, then x 5 at level 3. Another order would change the draws of
        // PlatRand and which structure wins the column.
        std::stable_sort(row.begin(), row.end(), [](const Owner& a, const Owner& b) { return a.X < b.X; });
        for (const Owner& owner : row) {
            const StructCell& c = grid->Cell(owner.Level, owner.X, y);
            // Unlit types draw nothing. A lower lit structure uses up its four draws even when a
            // higher one then overwrites its times.
            SeedStructLightSchedule(owner.X, y, c.Kind, c.Index);
        }
    }
    return true;
}

void SaveStructMapSection(const CStructMap& grid, uint8_t* dest)
{
    // The inverse of the load: the cells go out as they lie in memory. Needs an allocated grid and
    // kStructMapSectionSize bytes at dest.
    std::memcpy(dest, grid.Cells.get(), kStructMapSectionSize);
}
