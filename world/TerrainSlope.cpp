// Slope shaping: a cell turned into a one-level ramp where track enters the
// ground through a tunnel portal, and the edit filter it works under.
#include "world/AreaSelector.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainEdit.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

// The track piece of a tunnel portal.
constexpr int kTunnelPortalPiece = 121;
// The ground height at and below which the first cell around a vertex
// refuses to be raised (level 2).
constexpr int kLowestSlopeHeight = 8;

// The direction number of the side a slope rises toward, by direction.
constexpr int kSlopeSide[4] = {0, 3, 2, 1};

// 4 level + 4 on the two corners of the rising side `side`, 4 level on the
// other two.
void TargetsForSide(int level, int side, int32_t out[4])
{
    static constexpr int kRise[4] = {4, 4, 0, 0};
    const int floor = std::clamp(level, 0, 11) * kHeightUnitsPerLevel;
    for (int k = 0; k < 4; ++k)
        out[k] = floor + kRise[((k - side) % 4 + 4) % 4];
}

int SelectorRotation() { return g_pAreaSelector ? (g_pAreaSelector->Rotation & 3) : 0; }

// Turns the cell and direction back from the view, and fills the targets;
// false for arguments off the map or out of range.
bool PrepareSlope(int* x, int* y, int level, int direction, int32_t targets[4])
{
    if (*x < 0 || *y < 0 || *x >= kMapCells || *y >= kMapCells || direction < 0 || direction > 3)
        return false;
    const int r = SelectorRotation();
    int gx = *x, gy = *y;
    g_GridInverseRotations[r](*x, *y, &gx, &gy);
    if (gx < 0 || gy < 0 || gx >= kMapCells || gy >= kMapCells)
        return false;
    *x = gx;
    *y = gy;
    TargetsForSide(level, ((kSlopeSide[direction] - r) % 4 + 4) % 4, targets);
    return true;
}

// The common frame of the two slope operations: the selection holds the
// cell's corners while `body` runs under the slope filter.
template <class Body>
int WithSlopeSelection(int x, int y, int level, int direction, Body body)
{
    CMapData* map = g_pMapData;
    if (!map || !map->Grid.Allocated())
        return 0;
    int32_t targets[4];
    if (!PrepareSlope(&x, &y, level, direction, targets))
        return 0;
    map->ClearSelectedVertices();
    SelectCellCornersWithTargets(x, y, targets);
    map->EditFilter = TerrainEditCellFilter;
    const int result = body(*map, y * 65536 + x);
    map->EditFilter = nullptr;
    map->ClearSelectedVertices();
    return result;
}

} // namespace

void SlopeCornerTargets(int level, int direction, int32_t out[4])
{
    TargetsForSide(level, kSlopeSide[direction & 3], out);
}

int TerrainEditCellFilter(int k, int cellX, int cellY, const TerrainCell& cell, CVertexPosition, int direction,
                          int height, int32_t)
{
    if (k == 0 && (height < kLowestSlopeHeight || (height == kLowestSlopeHeight && direction == 0)))
        return 0;
    if (cell.Uneven == 0)
        return 0;
    const CStructMap* grid = g_pStructMap;
    if (grid && grid->Allocated() && IsStructLevel(cell.Level) && IsStructMapCell(cellX, cellY)) {
        const StructCell& s = grid->Cell(cell.Level, cellX, cellY);
        if (s.Kind == kKindTrack && s.Index == kTunnelPortalPiece)
            return 0;
    }
    return 1;
}

int ShapeCellSlope(int x, int y, int level, int direction)
{
    return WithSlopeSelection(x, y, level, direction, [](CMapData& map, int32_t passThrough) {
        // The shaping starts a fresh history of its own; when it changes
        // nothing the history it would have replaced comes back.
        CDWUndo kept;
        kept.Swap(map.UndoRing);
        map.ResetUndo();
        const int result = map.LevelSelection(passThrough);
        if (map.UndoRing.Count() == 0)
            map.UndoRing.Swap(kept);
        return result;
    });
}

int CanShapeCellSlope(int x, int y, int level, int direction)
{
    return WithSlopeSelection(x, y, level, direction,
                              [](CMapData& map, int32_t passThrough) { return map.CanLevelSelection(passThrough); });
}
