/*
 * Decides whether a port may stand at a build position and writes it there. PlacePort first turns
 * the position into a plan of owner cell and yard row, then either rates that plan or writes it.
 * The shore test works from the raw position and direction, not from the owner cell, so both must
 * keep describing the same ground. It needs a loaded map: without g_pMapData the shore never fits.
 */
#include "world/PortPlacement.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "world/PortLayout.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainCell.h"
#include "world/TerrainQueries.h"
#include "world/WatersideCells.h"

namespace {

constexpr int kPortShoreCells = 5;
constexpr int kPortLevel = 2;
constexpr int kPortYardCell = 1;
constexpr int kPortPlatformLength = 5;

// The water cell and the land cell of step k along the shore.
struct PortShoreStep {
    int WaterX;
    int WaterY;
    int LandX;
    int LandY;
};

// Steps run toward lower x or y, the way the port extends from its owner cell. Placed at (10, 10),
// direction 2 tests water on row 8 and land on row 9, x from 10 down to 6.
PortShoreStep PortShoreCells(int direction, int x, int y, int k)
{
    switch (direction) {
    case 0:
        return {x - k, y, x - k, y - 1};
    case 1:
        return {x, y - k, x - 1, y - k};
    case 2:
        return {x - k, y - 2, x - k, y - 1};
    default:
        return {x - 2, y - k, x - 1, y - k};
    }
}

// A land cell behind the quay: on the map, land, even, at level 2 and with
// a free column.
bool PortLandCellFits(const CStructMap* grid, int index, int x, int y, int level)
{
    if (!IsStructMapCell(x, y))
        return false;
    const TerrainCell& cell = g_pMapData->Grid.Cell(x, y);
    if ((cell.Flags & (kCellWater | kCellShore)) != 0 || cell.Uneven == 1)
        return false;
    if (GetTerrainLevelOrDefault(x, y) != kPortLevel)
        return false;
    // Zero is the passing answer of this call, unlike the bool returned here.
    return IsColumnFreeForWaterside(grid, kKindPort, index, x, y, level) == 0;
}

// Ranks refusal above clearing and clearing above a plain fit, so folding in cells one by one
// keeps the worst answer whatever their order.
int PortWorse(int a, int b)
{
    if (a == kPlacementRefused || b == kPlacementRefused)
        return kPlacementRefused;
    if (a == kPlacementFitsAfterClearing || b == kPlacementFitsAfterClearing)
        return kPlacementFitsAfterClearing;
    return kPlacementFits;
}

// Where the port and its yard stand for a placement at (x, y).
struct PortPlan {
    int OwnerX;
    int OwnerY;
    PortBlockLayout Yard; // empty for an index without a yard
};

PortPlan PlanPort(int index, int direction, int x, int y)
{
    PortBlockLayout whole;
    PortPlan plan{x, y, {}};
    // Another index keeps the position as owner cell and a yard of zero size, so the yard loops in
    // PlacePort do not run. For index 0, direction 2 at (10, 10), the owner cell is (10, 9) and
    // the yard covers x 6 to 10 on row 10.
    if (index == 0 && GetPortLayout(direction, whole) && GetPortYardLayout(direction, plan.Yard)) {
        plan.OwnerX += whole.Dx;
        plan.OwnerY += whole.Dy;
    }
    return plan;
}

// Every cell the placement writes lies on the map.
bool PortCellsOnMap(const PortPlan& plan, int index, int direction)
{
    const int w = GetStructSizeX(kKindPort, index, direction);
    const int d = GetStructSizeY(kKindPort, index, direction);
    // The port extends from the owner cell toward lower x and y, so its far corner is reached by
    // subtracting; the yard offset names the lowest corner, so there it is reached by adding.
    if (!IsStructMapCell(plan.OwnerX, plan.OwnerY) || !IsStructMapCell(plan.OwnerX - (w - 1), plan.OwnerY - (d - 1)))
        return false;
    if (plan.Yard.Width <= 0 || plan.Yard.Depth <= 0)
        return true;
    const int x0 = plan.OwnerX + plan.Yard.Dx;
    const int y0 = plan.OwnerY + plan.Yard.Dy;
    return IsStructMapCell(x0, y0) && IsStructMapCell(x0 + plan.Yard.Width - 1, y0 + plan.Yard.Depth - 1);
}

} // namespace

int CheckPortShore(const CStructMap* grid, int direction, int index, int x, int y, int level)
{
    if (direction < 0 || direction > 3 || !g_pMapData || !g_pMapData->Grid.Allocated())
        return 0;
    for (int k = 0; k < kPortShoreCells; ++k) {
        const PortShoreStep step = PortShoreCells(direction, x, y, k);
        if (IsLowWaterCell(step.WaterX, step.WaterY) == 0)
            return 0;
        if (!PortLandCellFits(grid, index, step.LandX, step.LandY, level))
            return 0;
    }
    return 1;
}

int PlacePort(CStructMap* grid, int check, int index, int direction, int x, int y, int level)
{
    if (!grid || !grid->Allocated() || direction < 0 || direction > 3)
        return kPlacementRefused;
    const PortPlan plan = PlanPort(index, direction, x, y);
    const PortBlockLayout& yard = plan.Yard;

    if (check != 0) {
        int result = CheckPlacement(grid, kKindPort, index, direction, plan.OwnerX, plan.OwnerY, level,
                                    kPortPlatformLength);
        // A refusal cannot get better, so the yard checks are skipped.
        if (result != kPlacementRefused)
            for (int i = 0; i < yard.Depth; ++i)
                for (int j = 0; j < yard.Width; ++j)
                    result = PortWorse(result, CheckPlacement(grid, kKindPort, kPortYardCell, direction & 1,
                                                              plan.OwnerX + yard.Dx + j, plan.OwnerY + yard.Dy + i,
                                                              level, kPortPlatformLength));
        if (level != kPortLevel)
            result = kPlacementRefused;
        if (CheckPortShore(grid, direction, index, x, y, level) == 0)
            result = kPlacementRefused;
        return result;
    }

    // The shore is tested before anything is written: a port that does not
    // fit is not left standing.
    if (CheckPortShore(grid, direction, index, x, y, level) == 0 || !PortCellsOnMap(plan, index, direction))
        return kPlacementRefused;
    // The port's cell carries offset (0, 0) and each yard cell its distance from it, in direction
    // 0 from (-4, -2) to (0, -2).
    PlaceStructure(grid, kKindPort, index, direction, plan.OwnerX, plan.OwnerY, level, 0, 0);
    for (int i = 0; i < yard.Depth; ++i)
        for (int j = 0; j < yard.Width; ++j)
            PlaceStructure(grid, kKindPort, kPortYardCell, direction, plan.OwnerX + yard.Dx + j,
                           plan.OwnerY + yard.Dy + i, level, yard.Dx + j, yard.Dy + i);
    return 0;
}
