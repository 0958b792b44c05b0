#pragma once
// The plan of the benchmark city: every structure it holds, in the order it
// is built, as data (operation, type, direction, position). The plan is made
// from the finished terrain and the structure catalogue alone; GenCity.h
// carries it out through the engine's own placement and counts what the
// placement refuses.
#include "world/TerrainCell.h"

#include <cstdint>
#include <vector>

// How an item is built.
enum class PlanOp : uint8_t {
    // PlaceStructure(kind, index, direction, x, y, level, ownerDx, ownerDy)
    // after CheckPlacement found the place free.
    Structure,
    // BuildStation(kind = Kind, tracks = Index, length = Extra) with its
    // owner cell at (x, y, level), then the support columns and the
    // understructure under it where it stands above the terrain.
    Station,
    // PlaceFactoryWithYard(size = Index) at (x, y), the footprint's corner
    // of highest x and y.
    Factory,
    // PlaceMaterialYard(index = Index, 13..15) with its corner at (x, y).
    MaterialYard,
    // The port (28, 0) with its owner cell at (x, y) and its yard row.
    Port,
    // Raises the construction site of the tower owning (x, y, level) to
    // stage Extra; a stage of the tower's height finishes it.
    TowerStage,
};

// What an item is, for the generator's counts.
enum class PlanGroup : uint8_t {
    Railway,
    Station,
    Road,
    Building,
    Greenery,
    Harbour,
    Industry,
    Count
};

struct PlanItem {
    PlanOp Op = PlanOp::Structure;
    PlanGroup Group = PlanGroup::Building;
    uint8_t Kind = 0;
    uint8_t Index = 0;
    uint8_t Direction = 0;
    uint8_t Level = 0;
    int16_t X = 0;
    int16_t Y = 0;
    int8_t OwnerDx = 0;
    int8_t OwnerDy = 0;
    uint8_t Extra = 0;
};

// An item of `op` and `group` for the type (kind, index) turned to
// `direction` at (x, y, level); the rest as a new item holds it.
PlanItem MakePlanItem(PlanOp op, PlanGroup group, int kind, int index, int direction, int x, int y, int level);

struct CityPlan {
    std::vector<PlanItem> Items;
};

const char* PlanGroupName(PlanGroup group);

// Whether the plan lays a road on cell (x, y): the cells of the road grid
// that are flat land at the city's ground level, less the places kept for
// the harbour and the stations.
bool IsPlannedRoadCell(const TerrainGrid& terrain, int x, int y);

// The support columns under a station of `tracks` tracks and platform
// `length` with its owner cell at (x, y): the pillar columns under the ends
// of its track lines (the far line's first), then the cell of its two-cell
// understructure, which stands turned a quarter further than the station.
struct StationSupport {
    int X;
    int Y;
    bool Understructure;
};
std::vector<StationSupport> StationSupportColumns(int tracks, int length, int direction, int x, int y);

// The railways: the elevated loop with its stations and piers, the ground
// line with its stations, slope, bridge, tunnel and piers (GenRailways.cpp).
void PlanRailways(const TerrainGrid& terrain, CityPlan& plan);
// The whole city: the railways, the roads, the harbour, the industry and
// the buildings and greenery of every block. Needs the structure catalogue
// (g_pStructCatalog) for the sizes of the types it chooses.
CityPlan MakeCityPlan(const TerrainGrid& terrain);
