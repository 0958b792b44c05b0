#include "GenCity.h"

#include "core/WorldPointers.h"
#include "world/AffectedCells.h"
#include "world/ConstructionManager.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

// The helpers live in a namespace of this file's own, so that the grouped
// (unity) build sees no two files' helpers.
namespace GenCityImpl {

constexpr int kCityPortYardIndex = 1;
constexpr int kCityPortLevel = 2;
// The placement check's platform length for anything but a station.
constexpr int kCityCheckPlatform = 5;

// The placement check of one type at one place, with the lists cleared.
int Check(int kind, int index, int direction, int x, int y, int level, int platformLength = kCityCheckPlatform)
{
    ClearAffectedCells();
    ClearSecondAffectedCells();
    return CheckPlacement(g_pStructMap, kind, index, direction, x, y, level, platformLength);
}

bool PlaceChecked(const PlanItem& item)
{
    if (Check(item.Kind, item.Index, item.Direction, item.X, item.Y, item.Level) != kPlacementFits)
        return false;
    PlaceStructure(g_pStructMap, item.Kind, item.Index, item.Direction, item.X, item.Y, item.Level, item.OwnerDx,
                   item.OwnerDy);
    return true;
}

// A placer with a test pass (a factory with its yard, a material yard):
// the test pass with the affected cells cleared and, where it fits, the
// placement itself.
bool PlaceTestedFirst(int (*place)(CStructMap*, int, int, int, int, int, int), const PlanItem& item)
{
    ClearAffectedCells();
    if (place(g_pStructMap, 1, item.Index, item.Direction, item.X, item.Y, item.Level) != kPlacementFits)
        return false;
    place(g_pStructMap, 0, item.Index, item.Direction, item.X, item.Y, item.Level);
    return true;
}

// A station as the construction command builds it: the record and its
// cells, then the pillars under the ends of its track lines and its
// understructure (laid by the station table). Returns 0, -1 when refused.
int BuildPlannedStation(const PlanItem& item)
{
    const int kind = item.Kind, tracks = item.Index, length = item.Extra;
    if (Check(kKindStation, tracks - 1, item.Direction, item.X, item.Y, item.Level, length) != kPlacementFits)
        return -1;
    if (g_pStationTable->CheckStationPlacement(-1, kind, tracks, length, item.Direction, item.X, item.Y, item.Level) !=
        0)
        return -1;
    if (!g_pStationTable->BuildStation(0, kind, tracks, length, item.Direction, item.X, item.Y, item.Level))
        return -1;
    g_pStationTable->BuildStationSupports(tracks, length, item.Direction, item.X, item.Y, item.Level);
    return 0;
}

// The port's layout by its direction: the offset of its owner cell from the
// placement position, and its yard row (size and offset of its first cell
// from the owner).
struct CityPortLayout {
    int OwnerDx, OwnerDy;
    int YardWidth, YardDepth, YardDx, YardDy;
};

CityPortLayout PortLayoutFor(int direction)
{
    switch (direction & 3) {
    case 0: return {0, 0, 5, 1, -4, -2};
    case 1: return {0, 0, 1, 5, -2, -4};
    case 2: return {0, -1, 5, 1, -4, 1};
    default: return {-1, 0, 1, 5, 1, -4};
    }
}

// A water cell a port or marina may stand in: water or shore with at most
// two corners at the height of the land.
bool IsLowWater(int x, int y)
{
    if (!IsStructMapCell(x, y))
        return false;
    const TerrainGrid& terrain = g_pMapData->Grid;
    if ((terrain.Cell(x, y).Flags & (kCellWater | kCellShore)) == 0)
        return false;
    int high = 0;
    for (int k = 0; k < 4; ++k)
        high += terrain.CornerHeight(x, y, k) >= kGroundHeight ? 1 : 0;
    return high <= 2;
}

// The port's shore: five low water cells, and beside them five flat land
// cells at level 2 with no track, station or park over them.
bool IsPortShore(int direction, int x, int y)
{
    const TerrainGrid& terrain = g_pMapData->Grid;
    for (int k = 0; k < 5; ++k) {
        int wx, wy, lx, ly;
        switch (direction & 3) {
        case 0: wx = x - k, wy = y, lx = x - k, ly = y - 1; break;
        case 1: wx = x, wy = y - k, lx = x - 1, ly = y - k; break;
        case 2: wx = x - k, wy = y - 2, lx = x - k, ly = y - 1; break;
        default: wx = x - 2, wy = y - k, lx = x - 1, ly = y - k; break;
        }
        if (!IsLowWater(wx, wy) || !IsStructMapCell(lx, ly))
            return false;
        const TerrainCell& land = terrain.Cell(lx, ly);
        if ((land.Flags & (kCellWater | kCellShore)) != 0 || land.Uneven != 0 || land.Level != kCityPortLevel)
            return false;
        const int kind = GetCellKind(kCityPortLevel, lx, g_pStructMap, ly);
        if (kind == kKindStation || kind == kKindTrack || kind == kKindHighSpeedLine || kind == kKindMaglevLine ||
            kind == 37 || kind == 39)
            return false;
    }
    return true;
}

// The port with its yard row: checked as the port placement checks it, then
// the port's owner cell and each yard cell pointing back to it.
int BuildPort(const PlanItem& item)
{
    const CityPortLayout layout = PortLayoutFor(item.Direction);
    const int px = item.X + layout.OwnerDx, py = item.Y + layout.OwnerDy;
    if (item.Level != kCityPortLevel || !IsPortShore(item.Direction, item.X, item.Y) ||
        Check(kKindPort, 0, item.Direction, px, py, item.Level) != kPlacementFits)
        return -1;
    for (int i = 0; i < layout.YardDepth; ++i)
        for (int j = 0; j < layout.YardWidth; ++j)
            if (Check(kKindPort, kCityPortYardIndex, item.Direction & 1, px + layout.YardDx + j,
                      py + layout.YardDy + i, item.Level) != kPlacementFits)
                return -1;
    PlaceStructure(g_pStructMap, kKindPort, 0, item.Direction, px, py, item.Level);
    int yards = 0;
    for (int i = 0; i < layout.YardDepth; ++i)
        for (int j = 0; j < layout.YardWidth; ++j, ++yards)
            PlaceStructure(g_pStructMap, kKindPort, kCityPortYardIndex, item.Direction, px + layout.YardDx + j,
                           py + layout.YardDy + i, item.Level, layout.YardDx + j, layout.YardDy + i);
    return yards;
}

// The units a site still lacks for its last level, by the order the sites
// are raised in: each is a few working days from finishing, and the yards
// beside it hold what it lacks.
int TopStageUnitsLacking(int site)
{
    constexpr int kLacking[] = {3, 5, 7, 4};
    return kLacking[site % 4];
}

// Raises the construction site of the tower at (x, y, level) to `stage`
// with the construction command; its height finishes the building. A site
// left open has its last stage's material delivered but for a few units.
bool RaiseTower(const PlanItem& item)
{
    const int height = GetStructHeightLevels(GetCellKind(item.Level, item.X, g_pStructMap, item.Y),
                                             GetCellIndex(item.Level, item.X, g_pStructMap, item.Y));
    if (g_pConstructionManager->GetSite(item.X, item.Y) == nullptr || item.Extra > height)
        return false;
    while (g_pConstructionManager->GetStage(item.X, item.Y) < item.Extra) {
        const int before = g_pConstructionManager->GetStage(item.X, item.Y);
        StepConstructionAt(1, item.X, item.Y, item.Level);
        if (g_pConstructionManager->GetStage(item.X, item.Y) == before)
            return false;
    }
    if (ConstructionSite* site = g_pConstructionManager->GetSite(item.X, item.Y)) {
        // Its place among the sites left open so far.
        const auto& open = g_pConstructionManager->GetSiteList();
        const auto entry = std::find_if(open.begin(), open.end(), [&](const ConstructionSiteEntry& e) {
            return e.X == item.X && e.Y == item.Y;
        });
        const int lacking = TopStageUnitsLacking(static_cast<int>(entry - open.begin()));
        site->Moved = static_cast<uint16_t>(std::max(0, int(site->Amount) - lacking));
    }
    return true;
}

} // namespace GenCityImpl

void CountStructures(const CStructMap& grid, int* structures, int* types)
{
    std::set<std::pair<int, int>> seen;
    int count = 0;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& cell = grid.Cell(level, x, y);
                if (cell.Kind == kKindEmpty || cell.Kind == kKindContinuation)
                    continue;
                ++count;
                seen.insert({cell.Kind, cell.Index});
            }
    *structures = count;
    *types = static_cast<int>(seen.size());
}

CityBuildCounts BuildCity(const CityPlan& plan)
{
    using namespace GenCityImpl;
    const auto start = std::chrono::steady_clock::now();
    CityBuildCounts counts;
    counts.PlanItems = static_cast<int>(plan.Items.size());
    for (const PlanItem& item : plan.Items) {
        bool placed = false;
        switch (item.Op) {
        case PlanOp::Structure:
            placed = PlaceChecked(item);
            break;
        case PlanOp::Station:
            placed = BuildPlannedStation(item) >= 0;
            break;
        case PlanOp::Factory:
            placed = PlaceTestedFirst(PlaceFactoryWithYard, item);
            break;
        case PlanOp::MaterialYard:
            placed = PlaceTestedFirst(PlaceMaterialYard, item);
            break;
        case PlanOp::Port:
            placed = BuildPort(item) >= 0;
            break;
        case PlanOp::TowerStage:
            placed = RaiseTower(item);
            break;
        }
        const size_t group = static_cast<size_t>(item.Group);
        if (placed) {
            ++counts.Placed;
            ++counts.PlacedByGroup[group];
        } else {
            ++counts.Refused;
            ++counts.RefusedByGroup[group];
        }
    }
    ClearAffectedCells();
    ClearSecondAffectedCells();

    CountStructures(*g_pStructMap, &counts.Structures, &counts.Types);
    counts.Stations = kStationCount - g_pStationTable->GetFreeStationCount();
    counts.TowerSites = static_cast<int>(g_pConstructionManager->GetSiteList().size());
    counts.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return counts;
}
