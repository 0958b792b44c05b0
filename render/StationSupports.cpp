// The pillar columns and the understructure under elevated stations, placed
// in the structure grid or previewed as ghosts.
#include "render/StationSupports.h"

#include "core/WorldPointers.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "world/AffectedCells.h"
#include "world/StationSupportColumns.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

namespace {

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

} // namespace

void BuildStationPillars(int mode, int corner, int x0, int y0, int length, int tracks, int level, int direction,
                         uint32_t tint)
{
    if (mode == kStationSupportPlace) {
        PlaceStationPillars(corner, x0, y0, length, tracks, level, direction);
        return;
    }
    StationSupportColumn column;
    if (!FindStationPillarColumn(corner, x0, y0, length, tracks, level, direction, &column))
        return;
    for (int lv = column.Start; lv < level; ++lv) {
        AddAffectedCell(column.X, column.Y, lv);
        StationSupportsSubmitGhost(kStationPillar, column.X, column.Y, lv, direction, column.Ground, tint);
    }
}

void BuildStationUnderstructure(int mode, int length, int x0, int y0, int tracks, int level, int direction,
                                uint32_t tint)
{
    if (mode == kStationSupportPlace) {
        PlaceStationUnderstructure(length, x0, y0, tracks, level, direction);
        return;
    }
    StationSupportColumn column;
    if (!FindStationUnderstructureColumn(true, length, x0, y0, tracks, level, direction, &column))
        return;
    const int partDirection = (direction + 1) & 3;
    for (int lv = column.Start; lv < level; ++lv) {
        AddAffectedCell(column.X, column.Y, lv);
        // The second cell of the view-turned layout may lie off the map.
        if (IsStructMapCell(column.X + column.StepX, column.Y + column.StepY))
            AddAffectedCell(column.X + column.StepX, column.Y + column.StepY, lv);
        StationSupportsSubmitGhost(GetStationUnderstructurePart(column, lv), column.X, column.Y, lv, partDirection,
                                   column.Ground, tint);
    }
}
