#include "world/TrackOccupancy.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "world/CursorInfo.h"
#include "world/SceneState.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"
#include "world/TrainPositions.h"

#include <algorithm>

HighlightedStructure g_HighlightedStructure = {-1, -1, -1, -1, -1};

namespace {

constexpr int kOccupancySlopeCells = 4;
// The offset GetTrackPieceCellOffset gives for a cell a piece lacks.
constexpr int kTrackNoCellOffset = 99;

bool OccupancyInGrid(int x, int y, int level)
{
    return IsStructMapCell(x, y) && IsStructLevel(level);
}

// The train mark (byte 3) of a cell; 0 off the grid.
int OccupancyMark(const CStructMap* grid, int x, int y, int level)
{
    return OccupancyInGrid(x, y, level) ? grid->Cell(level, x, y).State : 0;
}

// A train mark in the cell, or with `checkCars` a car end point in it.
bool OccupancyCellTaken(const CStructMap* grid, int x, int y, int level, bool checkCars)
{
    if (!OccupancyInGrid(x, y, level))
        return false;
    if (OccupancyMark(grid, x, y, level) != 0)
        return true;
    return checkCars && FindTrainAtCell(x, y, level) != 0;
}

// Every cell of the multi-cell piece that `part`, standing at (x, y), is a
// cell of.
bool OccupancyPieceTaken(const CStructMap* grid, int part, int x, int y, int level, bool checkCars)
{
    TrackPieceCell cells[kTrackPieceCellCapacity];
    const int count = ListTrackPieceCells(part, x, y, cells);
    for (int k = 0; k < count; ++k)
        if (OccupancyCellTaken(grid, cells[k].X, cells[k].Y, level, checkCars))
            return true;
    return false;
}

// The train on cell (x, y, level): its mark first, then a car end point.
// -1 for none.
int OccupancyTrainInCell(const CStructMap* grid, int x, int y, int level)
{
    const int mark = OccupancyMark(grid, x, y, level);
    if (mark != 0)
        return mark - 1;
    return FindTrainAtCell(x, y, level) - 1;
}

// The four cells of the slope whose lower part lies at (x, y, level), and
// the cells one level above them; cars always count here.
bool OccupancySlopeTaken(const CStructMap* grid, int x, int y, int level)
{
    if (!OccupancyInGrid(x, y, level))
        return false;
    int ownerLevel = level;
    int ownerX = x;
    int ownerY = y;
    ResolveOwnerCell(grid, &ownerLevel, &ownerX, &ownerY);
    if (!OccupancyInGrid(ownerX, ownerY, ownerLevel))
        return false;
    const int direction = grid->Cell(ownerLevel, ownerX, ownerY).Direction;
    const bool alongY = direction == 0 || direction == 2;
    for (int i = 0; i < kOccupancySlopeCells; ++i) {
        const int cx = alongY ? ownerX : ownerX - i;
        const int cy = alongY ? ownerY - i : ownerY;
        if (OccupancyCellTaken(grid, cx, cy, ownerLevel, true) || OccupancyCellTaken(grid, cx, cy, ownerLevel + 1, true))
            return true;
    }
    return false;
}

void OccupancyRaiseSceneFlags()
{
    // The track and the structures are drawn again.
    if (g_pSceneState != nullptr) {
        g_pSceneState->StructureSceneFlag = 1;
        g_pSceneState->ModelSceneFlag = 1;
    }
}

// The owner cell of (x, y, level) in g_pStructMap; false when the cell is
// off the grid or holds no structure.
bool OccupancyOwner(int* x, int* y, int* level)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !OccupancyInGrid(*x, *y, *level))
        return false;
    ResolveOwnerCell(g_pStructMap, level, x, y);
    return *x >= 0 && *y >= 0 && *level >= 0;
}

} // namespace

int FindTrainAtCell(int x, int y, int level)
{
    if (g_pTrainOperation == nullptr || g_TrainPositionServices.ListCarEndPoints == nullptr)
        return 0;
    CarEndPoint ends[kCarEndPointCapacity];
    const int count = g_TrainPositionServices.ListCarEndPoints(ends);
    for (int i = 0; i < count; ++i) {
        // Truncated towards zero, as the trains count their cells.
        if (static_cast<int>(ends[i].X) / 32 == x && static_cast<int>(ends[i].Y) / 32 == y &&
            static_cast<int>(ends[i].Z) / 32 == level)
            return ends[i].Train + 1;
    }
    return 0;
}

int ListTrackPieceCells(int part, int x, int y, TrackPieceCell* cells)
{
    if (part < 8 || part > 214)
        return 0;
    const int memberOf = GetTrackPieceBaseId(part);
    const int base = memberOf >= 0 ? memberOf : part;
    const int sign = GetTrackPartSign(base);
    const int k0 = sign < 0 ? base - part : part - base;
    int dx = 0;
    int dy = 0;
    GetTrackPieceCellOffset(base, k0, &dx, &dy);
    const int originX = x - dx;
    const int originY = y - dy;
    const int count = std::min(GetTrackPieceCellCount(base), kTrackPieceCellCapacity);
    int listed = 0;
    for (int k = 0; k < count; ++k) {
        GetTrackPieceCellOffset(base, k, &dx, &dy);
        // A cell the piece does not have in that direction.
        if (dx == kTrackNoCellOffset && dy == kTrackNoCellOffset)
            continue;
        if (!IsStructMapCell(originX + dx, originY + dy))
            continue;
        cells[listed++] = {originX + dx, originY + dy, base + k * sign};
    }
    return listed;
}

int FindTrainOnSelectedTrack()
{
    const CStructMap* grid = g_pStructMap;
    const int x = g_SelectedTrackCell.X;
    const int y = g_SelectedTrackCell.Y;
    const int level = g_SelectedTrackCell.Level;
    if (grid == nullptr || !grid->Allocated() || !OccupancyInGrid(x, y, level))
        return -1;
    if (GetCellKind(level, x, grid, y) != kKindTrack)
        return -1;
    const StructCell& cell = grid->Cell(level, x, y);
    const int parts[3] = {cell.Index, cell.SecondPart, cell.ThirdPart};
    for (const int part : parts) {
        if (part == kNoTrackPart)
            continue;
        if (part >= 8 && part <= 214) {
            TrackPieceCell cells[kTrackPieceCellCapacity];
            const int count = ListTrackPieceCells(part, x, y, cells);
            for (int k = 0; k < count; ++k) {
                const int train = OccupancyTrainInCell(grid, cells[k].X, cells[k].Y, level);
                if (train >= 0)
                    return train;
            }
        } else {
            // A car in the cell counts before the cell's mark.
            const int car = FindTrainAtCell(x, y, level);
            if (car != 0)
                return car - 1;
            const int mark = OccupancyMark(grid, x, y, level);
            if (mark != 0)
                return mark - 1;
        }
    }
    return -1;
}

int IsTrackCellOccupied(CStructMap* grid, int x, int y, int level, int checkCars)
{
    if (grid == nullptr || !grid->Allocated() || !OccupancyInGrid(x, y, level))
        return 0;
    if (GetCellKind(level, x, grid, y) != kKindTrack)
        return 0;
    const bool cars = checkCars == 1;
    const StructCell& cell = grid->Cell(level, x, y);
    const int parts[3] = {cell.Index, cell.SecondPart, cell.ThirdPart};
    for (const int part : parts) {
        if (part == kNoTrackPart)
            continue;
        if (part >= 8 && part <= 214) {
            if (OccupancyPieceTaken(grid, part, x, y, level, cars))
                return 1;
        } else if (part == kSlopeTrackPart) {
            if (OccupancySlopeTaken(grid, x, y, level))
                return 1;
        } else if (IsSlopeUpperPart(part)) {
            // The upper cells of a slope stand for the slope one level lower.
            if (OccupancySlopeTaken(grid, x, y, level - 1))
                return 1;
        }
    }
    return OccupancyCellTaken(grid, x, y, level, cars) ? 1 : 0;
}

void RestoreTrainCellMarks()
{
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated())
        return;
    for (int i = 0; i < kStructCellCount; ++i)
        if (grid->Cells[static_cast<size_t>(i)].State == 1)
            grid->Cells[static_cast<size_t>(i)].State = 0;

    if (g_pTrainOperation == nullptr || g_TrainPositionServices.ListFirstTrainCarCells == nullptr)
        return;
    CarCell cells[kCarCellCapacity];
    const int count = g_TrainPositionServices.ListFirstTrainCarCells(cells);
    for (int k = 0; k < count; ++k)
        if (OccupancyInGrid(cells[k].X, cells[k].Y, cells[k].Level))
            grid->Cell(cells[k].Level, cells[k].X, cells[k].Y).State = 1;
}

void SetHighlightedStructure(int x, int y, int level)
{
    if (!OccupancyOwner(&x, &y, &level))
        return;
    g_HighlightedStructure.X = x;
    g_HighlightedStructure.Y = y;
    g_HighlightedStructure.Level = level;
    g_HighlightedStructure.State = 0;
    OccupancyRaiseSceneFlags();
}

int IsHighlightedStructure(int x, int y, int level)
{
    if (g_HighlightedStructure.X < 0)
        return 0;
    if (!OccupancyOwner(&x, &y, &level))
        return 0;
    return x == g_HighlightedStructure.X && y == g_HighlightedStructure.Y && level == g_HighlightedStructure.Level
               ? 1
               : 0;
}

void ClearHighlightedStructure()
{
    g_HighlightedStructure = {-1, -1, -1, -1, -1};
    OccupancyRaiseSceneFlags();
}

