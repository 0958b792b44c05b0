// The pillar columns and the understructure under elevated stations: where
// they stand in the structure grid, and their placing.
#include "world/StationSupportColumns.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "world/IsoProjection.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

namespace {

// A map cell without its level, also used as an offset: the understructure's step is {-1, 0} or
// {0, -1}.
struct StationSupportCell {
    int X;
    int Y;
};

// Guards the grid and terrain reads of both searches. Each pointer is tested before its Allocated
// call, so a missing map gives false and not a null dereference.
bool StationSupportsReady()
{
    return g_pStructMap && g_pStructMap->Allocated() && g_pMapData && g_pMapData->Grid.Allocated();
}

int StationSupportsGround(int x, int y)
{
    return g_pMapData->Grid.Cell(x, y).Level;
}

bool StationSupportsRailBlocked(int x, int y, int level)
{
    // With no hook set nothing counts as blocked, and a column is judged by its cell kinds alone.
    return g_GameHooks.IsRailCellBlocked && g_GameHooks.IsRailCellBlocked(g_pStructMap, x, y, level, 0) != 0;
}

// Bit 0 of `corner` picks the high x side and bit 1 the high y side, whatever the direction. The
// platform row is left out, which shifts the track rows by one between directions 0 and 2, and
// between 1 and 3. With owner (20, 30), length 5 and 2 tracks, direction 0 spans (16, 28) to (20,
// 29) and direction 2 spans (16, 29) to (20, 30). With one track the corners coincide in pairs.
StationSupportCell StationPillarCell(int corner, int x0, int y0, int length, int tracks, int direction)
{
    const int l = length;
    const int w = tracks;
    switch (direction) {
    case 0:
        switch (corner) {
        case 0: return {x0 - l + 1, y0 - w};
        case 1: return {x0, y0 - w};
        case 2: return {x0 - l + 1, y0 - 1};
        default: return {x0, y0 - 1};
        }
    case 1:
        switch (corner) {
        case 0: return {x0 - w, y0 - l + 1};
        case 1: return {x0 - 1, y0 - l + 1};
        case 2: return {x0 - w, y0};
        default: return {x0 - 1, y0};
        }
    case 2:
        switch (corner) {
        case 0: return {x0 - l + 1, y0 - w + 1};
        case 1: return {x0, y0 - w + 1};
        case 2: return {x0 - l + 1, y0};
        default: return {x0, y0};
        }
    default:
        switch (corner) {
        case 0: return {x0 - w + 1, y0 - l + 1};
        case 1: return {x0, y0 - l + 1};
        case 2: return {x0 - w + 1, y0};
        default: return {x0, y0};
        }
    }
}

// The understructure's first cell and the step to its second cell for a
// station facing `direction`.
void StationUnderstructureCells(int direction, int length, int x0, int y0, int tracks, StationSupportCell* first,
                                StationSupportCell* step)
{
    // Both cells lie in the platform row, and directions 0 and 3 start one cell further from the
    // owner than 1 and 2. With owner x 20, length 5 gives x 18 and 17 for direction 0 but 19 and
    // 18 for direction 2; length 7 moves each pair one cell on.
    const int longer = length > 5 ? 1 : 0;
    switch (direction) {
    case 0:
        *first = {x0 - 2 - (length == 7 ? 1 : 0), y0};
        *step = {-1, 0};
        break;
    case 1:
        *first = {x0, y0 - 1 - longer};
        *step = {0, -1};
        break;
    case 2:
        *first = {x0 - 1 - longer, y0 - tracks};
        *step = {-1, 0};
        break;
    default:
        *first = {x0 - tracks, y0 - 2 - longer};
        *step = {0, -1};
        break;
    }
}

} // namespace

bool FindStationPillarColumn(int corner, int x0, int y0, int length, int tracks, int level, int direction,
                             StationSupportColumn* column)
{
    if (!StationSupportsReady() || !IsStructLevel(level))
        return false;
    const StationSupportCell cell = StationPillarCell(corner, x0, y0, length, tracks, direction);
    // Keeps a station near the map edge from reading terrain off the map.
    if (!IsStructMapCell(cell.X, cell.Y))
        return false;
    const int ground = StationSupportsGround(cell.X, cell.Y);
    // One obstacle refuses the whole column, so no partial pillar is reported. For a station at or
    // below the terrain the scan is empty: the answer is true, but there are no levels to fill.
    for (int lv = level - 1; lv >= ground; --lv) {
        const int kind = GetCellKind(lv, cell.X, g_pStructMap, cell.Y);
        if (kind == kKindStation || kind == kKindTrack || kind == kKindRoad ||
            StationSupportsRailBlocked(cell.X, cell.Y, lv))
            return false;
    }
    *column = StationSupportColumn{};
    column->X = cell.X;
    column->Y = cell.Y;
    column->Ground = ground;
    column->Start = ground;
    return true;
}

bool FindStationUnderstructureColumn(bool viewTurned, int length, int x0, int y0, int tracks, int level,
                                     int direction, StationSupportColumn* column)
{
    if (!StationSupportsReady() || !IsStructLevel(level))
        return false;
    StationSupportCell cell{};
    StationSupportCell step{};
    StationUnderstructureCells(direction, length, x0, y0, tracks, &cell, &step);
    if (!IsStructMapCell(cell.X, cell.Y) || !IsStructMapCell(cell.X + step.X, cell.Y + step.Y))
        return false;

    // The preview checks the cells of the layout turned with the view.
    StationSupportCell viewCell = cell;
    StationSupportCell viewStep = step;
    if (viewTurned) {
        const int viewRotation = g_pIsoProjection ? g_pIsoProjection->ViewRotation : 0;
        // The mask wraps a negative difference: direction 0 under rotation 1 gives -1 & 3 = 3.
        StationUnderstructureCells((direction - viewRotation) & 3, length, x0, y0, tracks, &viewCell, &viewStep);
        if (!IsStructMapCell(viewCell.X, viewCell.Y) ||
            !IsStructMapCell(viewCell.X + viewStep.X, viewCell.Y + viewStep.Y))
            return false;
    }
    const StationSupportCell checked[2] = {viewCell, {viewCell.X + viewStep.X, viewCell.Y + viewStep.Y}};

    // The terrain under the first unturned cell sets the lower bound for both checked cells.
    const int ground = StationSupportsGround(cell.X, cell.Y);
    // A station part met in the column ends the check: the understructure
    // then stands on it and fills only the levels above it.
    int start = ground;
    // With ground 2 and level 6, a station part at level 3 sets start to 4, so levels 4 and 5 are
    // filled. Since lv is at least ground, lv + 1 always differs from it and ends the outer loop
    // too.
    for (int lv = level - 1; lv >= ground && start == ground; --lv) {
        for (const StationSupportCell& c : checked) {
            const int kind = GetCellKind(lv, c.X, g_pStructMap, c.Y);
            if (kind == kKindTrack || kind == kKindRoad || StationSupportsRailBlocked(c.X, c.Y, lv))
                return false;
            if (kind == kKindStation) {
                start = lv + 1;
                break;
            }
        }
    }
    *column = StationSupportColumn{};
    column->X = cell.X;
    column->Y = cell.Y;
    column->Ground = ground;
    column->Start = start;
    // The step follows the checked layout while X and Y keep the unturned cell; the two layouts
    // are the same unless viewTurned is set.
    column->StepX = viewStep.X;
    column->StepY = viewStep.Y;
    return true;
}

int GetStationUnderstructurePart(const StationSupportColumn& column, int lv)
{
    // A column built upon a station part starts above Ground, so it gets high parts only.
    return lv == column.Ground ? kStationUnderstructureLow : kStationUnderstructureHigh;
}

void PlaceStationPillars(int corner, int x0, int y0, int length, int tracks, int level, int direction)
{
    StationSupportColumn column;
    if (!FindStationPillarColumn(corner, x0, y0, length, tracks, level, direction, &column))
        return;
    // Fills Start up to level - 1: ground 2 and level 5 give pillars at 2, 3 and 4.
    for (int lv = column.Start; lv < level; ++lv)
        PlaceStructure(g_pStructMap, kKindStation, kStationPillar, direction, column.X, column.Y, lv);
}

void PlaceStationUnderstructure(int length, int x0, int y0, int tracks, int level, int direction)
{
    StationSupportColumn column;
    // Passing false makes the search check the very cells of the layout being built, whatever the
    // view's rotation.
    if (!FindStationUnderstructureColumn(false, length, x0, y0, tracks, level, direction, &column))
        return;
    // The mask wraps direction 3 round to 0.
    const int partDirection = (direction + 1) & 3;
    for (int lv = column.Start; lv < level; ++lv)
        PlaceStructure(g_pStructMap, kKindStation, GetStationUnderstructurePart(column, lv), partDirection,
                       column.X, column.Y, lv);
}
