#include "construction/TrackRemoval.h"

#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "construction/BuildTool.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/ToolCursor.h"
#include "world/TrackOccupancy.h"
#include "world/TrackShapes.h"

namespace {

// Up to three track parts share a cell.
constexpr int kTrackRemovalPasses = 3;

bool TrackRemovalGridReady(const CStructMap* grid)
{
    return grid != nullptr && grid->Allocated();
}

bool TrackRemovalInGrid(int x, int y, int level)
{
    return IsStructMapCell(x, y) && IsStructLevel(level);
}

// The pier parts of elevated track: the shaft under a straight, its
// upper shaft and its foot.
bool IsTrackPierCell(const StructCell& cell)
{
    return cell.Kind == kKindTrack && (cell.Index == 3 || cell.Index == 63 || cell.Index == 120);
}

// Removes the pier cells of column (x, y) from `from` on in steps of
// `step` while they continue.
void RemoveTrackPierRun(CStructMap* grid, int x, int y, int from, int step)
{
    for (int lv = from; IsStructLevel(lv) && IsTrackPierCell(grid->Cell(lv, x, y)); lv += step)
        RemoveStructure(grid, x, y, lv, 1);
}

bool IsStationPartCell(const StructCell& cell, int indexA, int indexB)
{
    return cell.Kind == kKindStation && (cell.Index == indexA || cell.Index == indexB);
}

// The cells of station part indexA or indexB in the build cursor's column:
// below the cursor level downward and from it upward, while they continue.
int RemoveStationPartColumn(int indexA, int indexB)
{
    CStructMap* grid = g_pStructMap;
    const int x = g_BuildTool.CursorX;
    const int y = g_BuildTool.CursorY;
    const int level = g_BuildTool.CursorLevel;
    if (!TrackRemovalGridReady(grid) || !IsStructMapCell(x, y))
        return 0;
    int removed = 0;
    for (int lv = level - 1; lv >= 0 && lv < kStructLevels && IsStationPartCell(grid->Cell(lv, x, y), indexA, indexB);
         --lv) {
        RemoveStructure(grid, x, y, lv, 1);
        ++removed;
    }
    for (int lv = level; lv >= 0 && lv < kStructLevels && IsStationPartCell(grid->Cell(lv, x, y), indexA, indexB);
         ++lv) {
        RemoveStructure(grid, x, y, lv, 1);
        ++removed;
    }
    return removed;
}

} // namespace

int RemoveTrackPieceAt(int piece, CStructMap* grid, int x, int y, int level)
{
    if (!TrackRemovalGridReady(grid) || !TrackRemovalInGrid(x, y, level))
        return 0;
    if (GetCellKind(level, x, grid, y) != kKindTrack)
        return 0;
    if (piece == -1)
        piece = grid->Cell(level, x, y).Index;
    if (piece < 8 || piece > 214) {
        RemoveStructure(grid, x, y, level, 1);
        return 1;
    }
    TrackPieceCell cells[kTrackPieceCellCapacity];
    const int count = ListTrackPieceCells(piece, x, y, cells);
    for (int k = 0; k < count; ++k) {
        const TrackPieceCell& c = cells[k];
        // A join cell of a point or crossover had a point schedule made for
        // it when it was laid.
        if (IsTrackJoinPiece(c.Part))
            FreeDiagram(static_cast<uint32_t>(c.X), static_cast<uint32_t>(c.Y), static_cast<uint32_t>(level),
                        static_cast<uint16_t>(c.Part));
        RemoveTrackPartFromCell(grid, level, c.X, c.Y, c.Part);
        // An emptied cell leaves the column's level range and crossing flag.
        UpdateColumnLevelRange(grid, c.X, c.Y);
        UpdateCrossingFlag(grid, c.X, c.Y, -1);
    }
    return 1;
}

int RemoveTrackAtCursor(int go)
{
    CStructMap* grid = g_pStructMap;
    UpdateBuildCursor(grid);
    if (go == 0 || !TrackRemovalGridReady(grid))
        return 0;
    const int x = grid->RailTool.CursorX;
    const int y = grid->RailTool.CursorY;
    const int level = grid->RailTool.CursorLevel;
    if (!TrackRemovalInGrid(x, y, level))
        return 0;
    int removed = 0;
    for (int pass = 0; pass < kTrackRemovalPasses; ++pass) {
        if (IsTrackCellOccupied(grid, x, y, level, 1) == 1)
            break;
        if (RemoveTrackPieceAt(-1, grid, x, y, level) == 0)
            break;
        RemoveTrackPierRun(grid, x, y, level - 1, -1);
        RemoveTrackPierRun(grid, x, y, level + 1, 1);
        removed = 1;
    }
    return removed;
}

int RemoveStationPillarColumn()
{
    return RemoveStationPartColumn(kStationPillar, kStationPillar);
}

int RemoveElevatedStationColumn()
{
    return RemoveStationPartColumn(kStationUnderstructureLow, kStationUnderstructureHigh);
}
