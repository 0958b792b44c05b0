// The pillar columns and the understructure under elevated stations, placed
// in the structure grid or previewed as ghosts.
#include "render/StationSupports.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "world/AffectedCells.h"
#include "world/IsoProjection.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/StationTable.h"

namespace {

struct StationSupportCell {
    int X;
    int Y;
};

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
    return g_GameHooks.IsRailCellBlocked && g_GameHooks.IsRailCellBlocked(g_pStructMap, x, y, level, 0) != 0;
}

// The ghost of station part `index` at (x, y, level): the model of its
// catalogue record's row, full or low detail by the distance from the eye,
// into bucket 0 unlit, with the caller's tint and the column's terrain level
// as variant. Nothing without a record or model row.
void StationSupportsSubmitGhost(int index, int x, int y, int level, int direction, int ground, uint32_t tint)
{
    const StructTypeRecord* record = GetStructRecord(kKindStation, index);
    if (!record || record->modelIndex < 0 || record->modelIndex >= kStructureModelRows)
        return;
    const ModelTableRow& row = g_StructureModels[record->modelIndex];
    const Matrix4 world = MakeFootprintWorldMatrix(row.SizeX, row.SizeY, x, y, level, direction);
    const float distance = DistanceSqXZFromEye(world);
    SubmitDrawModel(0, GetStructureModel(row, ChooseModelDetail(distance)), distance, world, 0, 0, 0, 0, 0, 0, tint,
                    1.0f, static_cast<uint16_t>(ground));
}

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

void BuildStationPillars(int mode, int corner, int x0, int y0, int length, int tracks, int level, int direction,
                         uint32_t tint)
{
    if (!StationSupportsReady() || !IsStructLevel(level))
        return;
    const StationSupportCell cell = StationPillarCell(corner, x0, y0, length, tracks, direction);
    if (!IsStructMapCell(cell.X, cell.Y))
        return;
    const int ground = StationSupportsGround(cell.X, cell.Y);
    for (int lv = level - 1; lv >= ground; --lv) {
        const int kind = GetCellKind(lv, cell.X, g_pStructMap, cell.Y);
        if (kind == kKindStation || kind == kKindTrack || kind == kKindRoad ||
            StationSupportsRailBlocked(cell.X, cell.Y, lv))
            return;
    }
    for (int lv = ground; lv < level; ++lv) {
        if (mode == kStationSupportPlace) {
            PlaceStructure(g_pStructMap, kKindStation, kStationPillar, direction, cell.X, cell.Y, lv);
        } else {
            AddAffectedCell(cell.X, cell.Y, lv);
            StationSupportsSubmitGhost(kStationPillar, cell.X, cell.Y, lv, direction, ground, tint);
        }
    }
}

void BuildStationUnderstructure(int mode, int length, int x0, int y0, int tracks, int level, int direction,
                                uint32_t tint)
{
    if (!StationSupportsReady() || !IsStructLevel(level))
        return;
    StationSupportCell cell{};
    StationSupportCell step{};
    StationUnderstructureCells(direction, length, x0, y0, tracks, &cell, &step);
    if (!IsStructMapCell(cell.X, cell.Y) || !IsStructMapCell(cell.X + step.X, cell.Y + step.Y))
        return;

    // The preview checks the cells of the layout turned with the view.
    StationSupportCell viewCell = cell;
    StationSupportCell viewStep = step;
    if (mode != kStationSupportPlace) {
        const int viewRotation = g_pIsoProjection ? g_pIsoProjection->ViewRotation : 0;
        StationUnderstructureCells((direction - viewRotation) & 3, length, x0, y0, tracks, &viewCell, &viewStep);
        if (!IsStructMapCell(viewCell.X, viewCell.Y) ||
            !IsStructMapCell(viewCell.X + viewStep.X, viewCell.Y + viewStep.Y))
            return;
    }
    const StationSupportCell checked[2] = {viewCell, {viewCell.X + viewStep.X, viewCell.Y + viewStep.Y}};

    const int ground = StationSupportsGround(cell.X, cell.Y);
    // A station part met in the column ends the check: the understructure
    // then stands on it and fills only the levels above it.
    int start = ground;
    for (int lv = level - 1; lv >= ground && start == ground; --lv) {
        for (const StationSupportCell& c : checked) {
            const int kind = GetCellKind(lv, c.X, g_pStructMap, c.Y);
            if (kind == kKindTrack || kind == kKindRoad || StationSupportsRailBlocked(c.X, c.Y, lv))
                return;
            if (kind == kKindStation) {
                start = lv + 1;
                break;
            }
        }
    }

    const int partDirection = (direction + 1) & 3;
    for (int lv = start; lv < level; ++lv) {
        const int index = lv == ground ? kStationUnderstructureLow : kStationUnderstructureHigh;
        if (mode == kStationSupportPlace) {
            PlaceStructure(g_pStructMap, kKindStation, index, partDirection, cell.X, cell.Y, lv);
        } else {
            AddAffectedCell(cell.X, cell.Y, lv);
            // The second cell of the view-turned layout may lie off the map.
            if (IsStructMapCell(cell.X + viewStep.X, cell.Y + viewStep.Y))
                AddAffectedCell(cell.X + viewStep.X, cell.Y + viewStep.Y, lv);
            StationSupportsSubmitGhost(index, cell.X, cell.Y, lv, partDirection, ground, tint);
        }
    }
}
