/*
 * Walks the whole struct map in one call, charges the operating cost of the factories it finds on
 * plain land, and raises one yard cell per factory that has room. Factory and yard cells share one
 * kind, and the cell index tells them apart: 0 to 2 is a factory's size, 3 and up a yard cell's
 * fill. Costs leave through the service pointers, so production also runs while these are null.
 */
#include "sim/PropertyFactoryProduction.h"

#include "core/GameClockState.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StructMap.h"

#include <cstring>

FactoryProductionServices g_FactoryProductionServices;

namespace {

// Index 3 is an empty yard cell, and each unit adds 1, so a full cell has index 11.
constexpr uint8_t kFirstYardIndex = 3;
constexpr uint8_t kLastFillableYardIndex = 10; // 7 units: one more makes 8

// First cell offset, rows x cells, row step y and column step x per size
// and direction.
struct FactoryYardRow {
    int Dx, Dy, Rows, Cells, RowStepY, ColumnStepX;
};
// Size 1, direction 0 at (10, 10) starts at (12, 9) and steps x by -1, then y by 1: (12, 9), (11,
// 9), (12, 10), (11, 10).
constexpr FactoryYardRow kFactoryYardRows[3][4] = {
    {{-1, 1, 1, 2, 0, 1}, {1, -1, 2, 1, 1, 0}, {-1, -1, 1, 2, 0, 1}, {-1, -1, 2, 1, 1, 0}},
    {{2, -1, 2, 2, 1, -1}, {-1, -4, 2, 2, 1, 1}, {-4, -1, 2, 2, 1, 1}, {0, 2, 2, 2, -1, -1}},
    {{-3, 2, 2, 4, -1, 1}, {2, -3, 4, 2, 1, -1}, {-3, -3, 2, 4, 1, 1}, {-3, -3, 4, 2, 1, 1}},
};

bool IsPlainLand(const TerrainCell& cell) { return cell.Uneven == 0 && (cell.Flags & 3) == 0; }

// Adds one unit to the first yard cell with room; false when all are full.
bool ProduceUnit(int size, const StructCell& factory, int x, int y, int level)
{
    FactoryYardRect rect;
    if (!GetFactoryYardRect(size, factory.Direction, x, y, &rect))
        return false;
    for (int row = 0; row < rect.Rows; ++row)
        for (int col = 0; col < rect.Cells; ++col) {
            const int cx = rect.FirstX + col * rect.ColumnStepX;
            const int cy = rect.FirstY + row * rect.RowStepY;
            // A yard may reach over the map edge; skipping just that cell lets the others still
            // fill.
            if (!IsStructMapCell(cx, cy))
                continue;
            StructCell& cell = g_pStructMap->Cell(level, cx, cy);
            if (cell.Kind != kKindFactory || cell.Index < kFirstYardIndex || cell.Index > kLastFillableYardIndex)
                continue;
            cell.Index = static_cast<uint8_t>(cell.Index + 1);
            if (g_pSceneState)
                g_pSceneState->StructureSceneFlag = 1;
            // Charged only once a cell has taken the unit, so a full yard costs no material. The
            // coordinates passed are the factory's, not the yard cell's.
            if (g_FactoryProductionServices.ChargeMaterialUnitCost)
                g_FactoryProductionServices.ChargeMaterialUnitCost(size, x, y, level);
            return true;
        }
    return false;
}

} // namespace

void InitFactoryScan()
{
    if (!g_pFactoryScan)
        g_pFactoryScan = new FactoryScanState{};
    g_pFactoryScan->Header = 1;
    g_pFactoryScan->CursorColumn = 0;
    g_pFactoryScan->CursorRow = 0;
    std::memset(g_pFactoryScan->CellPairs, 0, sizeof(g_pFactoryScan->CellPairs));
}

void FreeFactoryScan()
{
    // Deleting null does nothing, and clearing the pointer lets InitFactoryScan allocate again.
    delete g_pFactoryScan;
    g_pFactoryScan = nullptr;
}

bool GetFactoryYardRect(int size, int direction, int x, int y, FactoryYardRect* out)
{
    if (size < 0 || size > 2 || direction < 0 || direction > 3)
        return false;
    const FactoryYardRow& r = kFactoryYardRows[size][direction];
    *out = FactoryYardRect{x + r.Dx, y + r.Dy, r.Rows, r.Cells, r.RowStepY, r.ColumnStepX};
    return true;
}

void UpdateFactoryProduction()
{
    if (g_GameClock.FrameDelta == 0 || !g_pStructMap || !g_pStructMap->Allocated() || !g_pMapData ||
        !g_pMapData->Grid.Allocated())
        return;
    for (int y = 0; y < kStructMapSide; ++y)
        for (int x = 0; x < kStructMapSide; ++x) {
            const TerrainCell& ground = g_pMapData->Grid.Cell(x, y);
            if (!IsPlainLand(ground) || !IsStructLevel(ground.Level))
                continue;
            const StructCell& c = g_pStructMap->Cell(ground.Level, x, y);
            // Yard cells have the same kind with index 3 or more; without this test they would run
            // as factories.
            if (c.Kind != kKindFactory || c.Index > 2)
                continue;
            if (g_FactoryProductionServices.ChargeFactoryOperatingCost)
                g_FactoryProductionServices.ChargeFactoryOperatingCost(c.Index, x, y, ground.Level);
            ProduceUnit(c.Index, c, x, y, ground.Level);
        }
    if (g_pFactoryScan) {
        g_pFactoryScan->CursorColumn = 0;
        g_pFactoryScan->CursorRow = 0;
    }
}
