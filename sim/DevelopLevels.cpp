// The development's level grid: the vitality of every structure, its upkeep
// around the stations, the map pass outside them, decay and demolition.
#include "sim/DevelopLevels.h"

#include "platform/PlatRand.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopOwnership.h"
#include "sim/DevelopRedraw.h"
#include "sim/DevelopScores.h"
#include "sim/DevelopShuffle.h"
#include "sim/DevelopTable.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopTopStructure.h"
#include "sim/PropertyTable.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDevelopLevelSpread = 240;   // rand() % 240
constexpr int kDevelopLevelPerWeight = 240;
constexpr int kDevelopComplexIndex = 4;
// Compared with GetPropertyProfit: only a loss of more than ten million costs vitality.
constexpr int64_t kDevelopProfitFloor = -10'000'000;
constexpr int kDevelopHouseDraws = 4;
constexpr int kDevelopHouseReach = 10;


// The kinds whose vitality starts from their weight: 11, 13, 15..26, 29, 31,
// 33, 35, 37, 39 (kind 41 index 4 separately).
bool IsWeightedLevelKind(int kind)
{
    switch (kind) {
    case 11: case 13: case 29: case 31: case 33: case 35: case 37: case 39:
        return true;
    default:
        return kind >= 15 && kind <= 26;
    }
}

// The kinds the upkeep looks after: 15..24, 26, 29, 31, 33, 35, 41.
bool IsUpkeepKind(int kind)
{
    switch (kind) {
    case 26: case 29: case 31: case 33: case 35: case 41:
        return true;
    default:
        return kind >= 15 && kind <= 24;
    }
}

// The kinds that decay: 11, 13, 15..24, 26, 29, 31, 33, 35, 37 (not index
// 2), 39, 41 (index 4 only).
bool IsDecayingStructure(int kind, int index)
{
    switch (kind) {
    case 11: case 13: case 26: case 29: case 31: case 33: case 35: case 39:
        return true;
    case kKindPark:
        return index != 2;
    case kKindLandmark:
        return index == kDevelopComplexIndex;
    default:
        return kind >= 15 && kind <= 24;
    }
}

bool IsHighRiseKind(int kind) { return kind == kKindHighRise || kind == kKindSuperHighRise; }

// Whether the high-rise at (level, x, y) has reached its full height;
// without construction sites every structure stands complete (as the
// building step and the property pass take it).
bool IsDevelopBuildComplete(int x, int y, int level)
{
    return g_pConstructionManager == nullptr || IsBuildStageComplete(*g_pConstructionManager, x, y, level) != 0;
}

// Shops and offices lift the houses around them.
bool LiftsNearbyHouses(int kind, int index)
{
    return kind == kKindLowRise || (kind == kKindConvenienceStore && index == 0) || kind == kKindFamilyRestaurant ||
           kind == kKindDepartmentStore;
}

} // namespace

// The ceiling is tested before the step, not after it: 4,799 raised by 5 becomes 4,804, and from
// there on nothing is added. The cap of 0xFFFF only matters for a large n, which would otherwise
// wrap in the 16-bit grid.
void RaiseLevel(CDevelopManager& manager, int x, int y, int n)
{
    if (!IsStructMapCell(x, y))
        return;
    const int level = manager.GetLevel(x, y);
    if (level < kDevelopLevelCeiling)
        manager.SetLevel(x, y, std::min(level + n, 0xFFFF));
}

void LowerLevel(CDevelopManager& manager, int x, int y, int n)
{
    if (!IsStructMapCell(x, y))
        return;
    const int level = manager.GetLevel(x, y);
    // Stops at 0 because the grid is unsigned: 3 lowered by 5 would otherwise be stored as 65,534.
    manager.SetLevel(x, y, level >= n ? level - n : 0);
}

void RaiseLevel(int x, int y, int n)
{
    if (g_pDevelopManager != nullptr)
        RaiseLevel(*g_pDevelopManager, x, y, n);
}

void LowerLevel(int x, int y, int n)
{
    if (g_pDevelopManager != nullptr)
        LowerLevel(*g_pDevelopManager, x, y, n);
}

// Gives a structure its first vitality from its record's weight: weight 3 starts at 720 plus a
// draw of 0..239, so 720..959. Weighted ranges of neighbouring weights therefore do not overlap.
void CDevelopManager::InitCellLevel(int kind, int index, int x, int y)
{
    if (!IsStructMapCell(x, y))
        return;
    if (IsWeightedLevelKind(kind) || (kind == kKindLandmark && index == kDevelopComplexIndex)) {
        const int w = GetDevelopRecord(kind, index).Weight;
        SetLevel(x, y, PlatRand() % kDevelopLevelSpread + kDevelopLevelPerWeight * w);
    } else if (kind != kKindLandmark) {
        SetLevel(x, y, 0);
    }
}

void CDevelopManager::ResetLevelGrid()
{
    // Has to come first: InitCellLevel leaves some landmarks' levels untouched, and they would
    // carry old values into the sum below.
    std::memset(LevelGrid, 0, sizeof(LevelGrid));
    for (int y = 0; y < kDevelopMapSide; ++y) {
        for (int x = 0; x < kDevelopMapSide; ++x) {
            const StructCell* cell = GetDevelopGroundCell(x, y);
            if (cell == nullptr || cell->Kind == kKindEmpty)
                continue;
            InitCellLevel(cell->Kind, cell->Index, x, y);
            // Each occupied ground cell gets a further 240..479, also where InitCellLevel set 0,
            // so none starts at the level 0 at which DecayCell acts. A weight of 3 ends up at
            // 960..1,438.
            const int start = kDevelopLevelPerWeight + PlatRand() % kDevelopLevelSpread;
            SetLevel(x, y, std::min(GetLevel(x, y) + start, 0xFFFF));
        }
    }
}

// Looks after one cell around the current agent's station per call. The agent's Step picks the
// cell and is only read here, so the caller has to move it on. A visit changes the level by +7 at
// best and -15 at worst.
void CDevelopManager::UpkeepStep()
{
    const CDevelopAgent* agent = CurrentAgent;
    if (agent == nullptr || agent->Step < 0 || agent->Step >= kDevelopVisitCount)
        return;
    // The visit order numbers a 65 x 65 square around the station: 0 is the corner at (-32, -32),
    // 2,112 is the station cell itself.
    const int v = g_DevelopVisitOrder[agent->Step];
    const int x = agent->StationX + v % 65 - 32;
    const int y = agent->StationY + v / 65 - 32;
    if (!IsStructMapCell(x, y))
        return;
    // Both values are stored in the manager, which is then handed to CheckGrade and
    // CalcTargetLevel, so they are set before those calls.
    TerrainVariant = g_pMapData != nullptr ? GetTerrainVariant(x, y) : 0;
    Attractiveness = CalcAttractiveness(*this, x, y, agent->StationX, agent->StationY);

    int level = 0;
    const StructCell* cell = GetDevelopGroundCell(x, y, &level);
    if (cell == nullptr || cell->Kind == kKindEmpty || !IsUpkeepKind(cell->Kind) || IsPlayerOwned(level, x, y))
        return;
    const int kind = cell->Kind;
    const int index = cell->Index;
    // A high-rise still under construction is neither raised nor lowered.
    if (IsHighRiseKind(kind) && !IsDevelopBuildComplete(x, y, level))
        return;
    const DevelopRecord& record = GetDevelopRecord(kind, index);
    if (CheckGrade(*this, record.Grade, x, y))
        RaiseLevel(*this, x, y, 5);
    else
        LowerLevel(*this, x, y, 5);
    if (GetPropertyProfit(x, y) < kDevelopProfitFloor)
        LowerLevel(*this, x, y, 3);
    // Breaking even counts as a loss: equal revenue and expense, zero included, cost 2.
    if (GetPropertyRevenue(x, y) > GetPropertyExpense(x, y))
        RaiseLevel(*this, x, y, 2);
    else
        LowerLevel(*this, x, y, 2);
    // Reads the level afresh, so the target is compared with the result of the steps above.
    if (GetLevel(x, y) > CalcTargetLevel(*this, kind, index, x, y, agent->StationX, agent->StationY))
        LowerLevel(*this, x, y, 5);
}

// Visits one cell per call in the order of g_MapVisitOrder, over the whole map in kMapVisitCount
// calls. Where UpkeepStep works around a station, this pass handles the cells with no station
// area.
void CDevelopManager::MapPassStep()
{
    if (MapPassPosition < 0 || MapPassPosition >= kMapVisitCount)
        MapPassPosition = 0;
    const int v = g_MapVisitOrder[MapPassPosition];
    // Moved on before the early returns below; otherwise a skipped cell would hold up the pass for
    // good.
    ++MapPassPosition;
    if (MapPassPosition >= kMapVisitCount)
        MapPassPosition = 0;
    const int x = v % kDevelopMapSide;
    const int y = v / kDevelopMapSide;
    if (GetStationArea(x, y) != 0)
        return;
    int level = 0;
    StructCell* cell = GetDevelopGroundCell(x, y, &level);
    if (cell == nullptr || cell->Kind == kKindEmpty)
        return;

    // A level of 1 or 2 drops to 0 here, and DecayCell below can then act in the same call.
    if (GetLevel(x, y) > 0) {
        LowerLevel(*this, x, y, 2);
        if (LiftsNearbyHouses(cell->Kind, cell->Index)) {
            // Four independent draws, each 0..9 cells on in x and in y. The same house can be hit
            // more than once and gains 2 each time; draws that find no house are lost.
            for (int i = 0; i < kDevelopHouseDraws; ++i) {
                const int hx = x + PlatRand() % kDevelopHouseReach;
                const int hy = y + PlatRand() % kDevelopHouseReach;
                const StructCell* house = GetDevelopGroundCell(hx, hy);
                if (house != nullptr && house->Kind == kKindHouse)
                    RaiseLevel(*this, hx, hy, 2);
            }
        }
    }
    if (!IsPlayerOwned(level, x, y))
        DecayCell(level, x, y);
    if (GetRoadLinkClass(*cell) != kRoadLinkNone)
        RoadDecay(cell, x, y, level);
}

// Removes a decaying structure once its level is 0; with any vitality left it stands.
void CDevelopManager::DecayCell(int level, int x, int y)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    const StructCell& cell = g_pStructMap->Cell(level, x, y);
    if (!IsDecayingStructure(cell.Kind, cell.Index) || GetLevel(x, y) != 0)
        return;
    // An unfinished high-rise goes at once, without the draw below.
    if (IsHighRiseKind(cell.Kind) && !IsDevelopBuildComplete(x, y, level)) {
        RequestDevelopRedraw();
        Demolish(level, x, y);
        return;
    }
    const int w = GetDevelopRecord(cell.Kind, cell.Index).Weight;
    // The draw keeps the structure on 0..8. Weight 0 draws from 10 values, so it falls in 1 of 10
    // visits; weight 1 draws from 20 and falls in 11 of 20.
    if (PlatRand() % (10 * (w + 1)) < 9)
        return;
    RequestDevelopRedraw();
    Demolish(level, x, y);
}

// Answers 1 on each path, also when nothing was removed, so callers cannot tell from the result
// whether the cell was emptied.
int CDevelopManager::Demolish(int level, int x, int y)
{
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 1;
    if (IsPlayerOwned(level, x, y))
        return 1;
    // The rectangle is worked out before RemoveStructure, because afterwards the cell no longer
    // tells the kind and size.
    bool redraw = false;
    int rx = 0, ry = 0, rw = 0, rd = 0;
    if (MapAutoUpdate != 0 && grid->Cell(level, x, y).Kind != kKindEmpty) {
        // The footprint ends at the owner cell; a continuation cell is
        // followed there so the whole structure is recoloured.
        const DevelopOwner owner = FindDevelopOwner(level, x, y);
        // Without an owner there is no rectangle to recolour, but the removal still goes ahead.
        if (owner.Level >= 0) {
            const StructCell& cell = *owner.Cell;
            rw = GetStructSizeX(cell.Kind, cell.Index, cell.Direction);
            rd = GetStructSizeY(cell.Kind, cell.Index, cell.Direction);
            // The owner cell has the highest x and y of the footprint: an owner at (10, 10) with
            // size 2 x 3 gives a rectangle from (9, 8).
            rx = owner.X - rw + 1;
            ry = owner.Y - rd + 1;
            redraw = true;
        }
    }
    RemoveStructure(grid, x, y, level, 1);
    SetLevel(x, y, 0);
    if (redraw && g_pMapData != nullptr)
        g_pMapData->RedrawRect(rx, ry, rw, rd, kRedrawStructures);
    RequestDevelopRedraw();
    return 1;
}
