// Placing a structure of the development's building step, and the
// extension of an existing structure by one more beside it.
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopRedraw.h"
#include "sim/DevelopRoads.h"
#include "sim/JetFlight.h"
#include "sim/StructPriceTable.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

namespace {

// The material yards are the development's only source of materials.
constexpr int kDevelopMaterialSource = kMaterialSourceMaterialYards;

// Brings `need` units from the material yards near (x, y, level); false when
// fewer are there or fewer arrive.
bool FetchDevelopMaterials(int need, int x, int y, int level)
{
    // Counting first means that a shortage is noticed before any transport begins.
    if (CountNearbyMaterials(kDevelopMaterialSource, need, x, y, level) < need)
        return false;
    MaterialRequest request;
    request.Direction = kMaterialLoad;
    request.Source = kDevelopMaterialSource;
    request.Amount = static_cast<uint16_t>(need);
    request.X = static_cast<int16_t>(x);
    request.Y = static_cast<int16_t>(y);
    request.Level = static_cast<int16_t>(level);
    BeginMaterialTransport(request);
    // Starting the transport does not prove delivery, so the amount moved decides the result.
    return request.Moved >= need;
}

} // namespace

// Returns 1 once the structure stands and 0 when it is refused. The map, airport and ground tests
// come before the materials are fetched, so a site that fails them uses none. Money is not touched
// here: callers pay with PayDevelopCost after a result of 1.
int CDevelopManager::PlaceDevelopedStructure(int kind, int index, int direction, int x, int y, int level)
{
    if (!IsStructMapCell(x, y) || !IsStructLevel(level) || !g_pStructMap || !g_pStructMap->Allocated())
        return 0;
    if (IsInAirportApproach(kind, index, direction, x, y, level, 0))
        return 0;
    // Only the underground mall may be placed off the terrain level; for other kinds a caller must
    // pass the level of (x, y) itself.
    if (kind != kKindUndergroundMall && level != GetTerrainLevel(x, y))
        return 0;
    // Kinds up to 9, roads among them, are placed without materials.
    if (kind > 9) {
        const int need = GetStructMaterialCount(kind, index);
        if (need > 0 && !FetchDevelopMaterials(need, x, y, level))
            return 0;
    }
    PlaceStructure(g_pStructMap, kind, index, direction, x, y, level);
    InitCellLevel(kind, index, x, y);
    if (MapAutoUpdate && g_pMapData) {
        const int sx = GetStructSizeX(kind, index, direction);
        const int sy = GetStructSizeY(kind, index, direction);
        // (x, y) is the corner of the footprint with the highest coordinates, so the rectangle
        // starts size - 1 cells lower on each axis. A 3 by 2 structure at (10, 10) redraws from
        // (8, 9).
        g_pMapData->RedrawRect(x - sx + 1, y - sy + 1, sx, sy, kRedrawStructures);
    }
    RequestDevelopRedraw();
    return 1;
}

// Finds the strongest matching structure in the stamp and puts a copy of it, with the same type
// and direction, on one of its four sides. The result tells the caller whether a new structure may
// still be tried: NoneFound and PlacesFailed mean that nothing was placed and nothing was paid,
// and callers differ in how they treat them.
DevelopExtendResult ExtendDevelopedStructure(CDevelopManager& manager, int stamp, int kind, int index, int x, int y,
                                             bool unitOffsets, bool roadCheck, int payKind, int payIndex)
{
    int ex = 0;
    int ey = 0;
    if (!FindBestInStamp(stamp, x, y, kind, index, &ex, &ey))
        return DevelopExtendResult::NoneFound;
    const StructCell* found = GetDevelopGroundCell(ex, ey);
    if (!found)
        return DevelopExtendResult::NoneFound;
    const int ek = found->Kind;
    const int ei = found->Index;
    const int ed = found->Direction & 3;
    const int esx = unitOffsets ? 1 : GetStructSizeX(ek, ei, ed);
    const int esy = unitOffsets ? 1 : GetStructSizeY(ek, ei, ed);
    // Stepping by the whole size sets the copy edge to edge with the original. For a 2 by 3
    // structure at (10, 10) the places are (12, 10), (10, 13), (8, 10) and (10, 7). With
    // unitOffsets each step is a single cell.
    const int places[4][2] = {{ex + esx, ey}, {ex, ey + esy}, {ex - esx, ey}, {ex, ey - esy}};
    const int start = PlatRand() % 4;
    for (int n = 0; n < 4; ++n) {
        // The mask wraps the index, so all four sides are tried once from a random first side: a
        // start of 3 gives 3, 0, 1, 2.
        const int px = places[(start + n) & 3][0];
        const int py = places[(start + n) & 3][1];
        if (px < 0 || CheckFootprintAt(manager, ed, ek, ei, px, py, CanReplaceCell) < 0)
            continue;
        if (roadCheck && !RoadBeside(x, y, GetStructSizeX(ek, ei, ed), GetStructSizeY(ek, ei, ed)))
            return DevelopExtendResult::NoRoad;
        // The level is read at the new place, not at the original, because the placement refuses a
        // level that differs from the terrain there. A refusal moves on to the next side.
        if (manager.PlaceDevelopedStructure(ek, ei, ed, px, py, GetTerrainLevel(px, py)) == 1) {
            // The price is that of the type named by the caller, not looked up from the structure
            // that was copied.
            PayDevelopCost(manager, GetDevelopBuildCost(payKind, payIndex));
            return DevelopExtendResult::Built;
        }
    }
    return DevelopExtendResult::PlacesFailed;
}

// The cost is a separate argument because it need not belong to the type placed: the tall
// buildings pay for their base index while a higher one may be built. It is charged only after the
// placement succeeds.
int BuildNewDeveloped(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y, int level,
                      int cost)
{
    const int d = ChooseDirection(manager, kind, index, startDirection, x, y, CanReplaceCell);
    if (d < 0 || manager.PlaceDevelopedStructure(kind, index, d, x, y, level) != 1)
        return 0;
    PayDevelopCost(manager, cost);
    return 1;
}

int BuildPlainDeveloped(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y, int level,
                        bool gradeTest)
{
    // The frame check runs first, so an unsuitable cell is dropped before directions are searched.
    if (!PassesDevelopFrame(manager, kind, index, x, y, true, gradeTest))
        return 0;
    return BuildNewDeveloped(manager, kind, index, startDirection, x, y, level, GetDevelopBuildCost(kind, index));
}
