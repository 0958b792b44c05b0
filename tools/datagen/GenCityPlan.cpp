// The plan of the benchmark city. After the railways (GenRailways.cpp) come
// the roads of the grid (their crossings with the ground line become level
// crossings), the harbour with its port, marina and breakwaters, the
// industry with its factories and material yards, the landmarks, and then
// every block of the road grid is filled by the mix of its district:
//
//   - the centre around the middle of the map: towers (some of them still
//     construction sites with cranes), offices, hotels and department stores,
//     material yards for the sites;
//   - in the heart of the centre, around cell (123, 132), the plaza: an open
//     square ringed by lawns, flower beds, courts, trees and a few kiosks,
//     none taller than one level, so that from the square one looks out over
//     it to the towers around it and the city beyond;
//   - around it midtown: low-rise and mid-rise offices, condominiums, shops;
//   - further out the residential streets: houses, apartments, villas,
//     schools, shrines, parks and trees;
//   - the west edge and the far south: fields, woods, pensions and golf;
//   - the south: the stadium, the dome and the leisure parks;
//   - the east: the factories and yards, and the harbour in the north-east;
//   - north of the river the village at the ground line's terminus, and the
//     woods on the flat top of the tunnel hill.
//
// The planner keeps its own picture of what it has laid out (which columns
// are taken at their ground, and the lowest level taken above the ground) so
// that the items fit together; the placement then checks every item again
// with the engine's own rules.
#include "GenCityPlan.h"
#include "GenCityLayout.h"
#include "GenDevelopment.h"
#include "GenTga.h"

#include "world/ConstructionMaterials.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

// The helpers live in a namespace of this file's own, so that the grouped
// (unity) build sees no two files' helpers and no using-directive leaks.
namespace GenCityPlanImpl {

using namespace CityLayout;

constexpr uint32_t kPlanSeed = 20080401u;

constexpr int kNoCeiling = 16;

// The tower bases are indices 0..11 of kinds 19 and 20.
constexpr int kTowerBaseCount = 12;

struct Rect {
    int X0, Y0, X1, Y1;
    bool Contains(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
};

// A type of a district's mix and how often it is chosen.
struct TypeChoice {
    uint8_t Kind;
    uint8_t Index;
    uint8_t Weight;
};
using Mix = std::vector<TypeChoice>;

// All indices from..to of a kind with one weight.
void AddRange(Mix& mix, uint8_t kind, int from, int to, uint8_t weight)
{
    for (int i = from; i <= to; ++i)
        mix.push_back(TypeChoice{kind, static_cast<uint8_t>(i), weight});
}

enum class District { Plaza, Centre, Midtown, Residential, Outskirts, Leisure, Industry, Harbour, Park };

Mix MixOf(District district)
{
    Mix mix;
    switch (district) {
    case District::Plaza:
        // Lawns, flower beds, courts and trees, and a kiosk or a cafe here
        // and there: one level at most, and mostly flat, so that nothing
        // stands in the view over the city.
        mix.push_back({37, 1, 6});
        mix.push_back({37, 0, 6});
        mix.push_back({37, 2, 3});
        mix.push_back({4, 2, 4});
        mix.push_back({24, 1, 2});
        AddRange(mix, 1, 0, 7, 1);
        mix.push_back({21, 0, 1});
        mix.push_back({22, 0, 1});
        break;
    case District::Centre:
        AddRange(mix, kKindHighRise, 0, 11, 3);
        AddRange(mix, kKindSuperHighRise, 0, 11, 3);
        AddRange(mix, 18, 0, 3, 4);
        mix.push_back({17, 6, 3});
        AddRange(mix, 15, 0, 3, 2);
        AddRange(mix, 23, 0, 3, 2);
        mix.push_back({41, 1, 1});
        mix.push_back({41, 2, 2});
        mix.push_back({13, 0, 1});
        mix.push_back({37, 2, 2});
        break;
    case District::Midtown:
        AddRange(mix, 17, 0, 11, 4);
        AddRange(mix, 18, 0, 3, 3);
        AddRange(mix, 13, 0, 2, 3);
        AddRange(mix, 15, 0, 3, 1);
        mix.push_back({23, 4, 2});
        mix.push_back({21, 0, 3});
        mix.push_back({22, 0, 3});
        AddRange(mix, 24, 0, 2, 1);
        mix.push_back({11, 1, 4});
        mix.push_back({11, 2, 4});
        AddRange(mix, 16, 0, 1, 1);
        mix.push_back({33, 1, 1});
        mix.push_back({37, 0, 2});
        AddRange(mix, 1, 0, 7, 1);
        break;
    case District::Residential:
        AddRange(mix, 11, 0, 5, 9);
        AddRange(mix, 12, 0, 1, 3);
        AddRange(mix, 14, 0, 1, 1);
        mix.push_back({13, 2, 2});
        mix.push_back({21, 0, 2});
        mix.push_back({22, 0, 1});
        AddRange(mix, 33, 0, 2, 1);
        mix.push_back({37, 0, 2});
        mix.push_back({37, 2, 2});
        mix.push_back({24, 1, 1});
        AddRange(mix, 1, 0, 7, 2);
        break;
    case District::Outskirts:
        AddRange(mix, 4, 0, 6, 6);
        AddRange(mix, 2, 0, 1, 5);
        AddRange(mix, 1, 0, 7, 2);
        mix.push_back({11, 0, 4});
        AddRange(mix, 11, 3, 5, 3);
        AddRange(mix, 12, 0, 1, 3);
        AddRange(mix, 14, 0, 1, 2);
        AddRange(mix, 16, 0, 1, 1);
        mix.push_back({33, 2, 1});
        break;
    case District::Leisure:
        mix.push_back({37, 1, 4});
        mix.push_back({37, 0, 3});
        AddRange(mix, 24, 0, 2, 2);
        AddRange(mix, 1, 0, 7, 2);
        AddRange(mix, 2, 0, 1, 2);
        mix.push_back({22, 0, 2});
        mix.push_back({21, 0, 1});
        break;
    case District::Industry:
        AddRange(mix, 17, 0, 5, 3);
        AddRange(mix, kKindMaterialYard, 0, 8, 2);
        mix.push_back({21, 1, 2});
        mix.push_back({41, 4, 2});
        mix.push_back({22, 0, 1});
        AddRange(mix, 1, 0, 3, 1);
        break;
    case District::Harbour:
        AddRange(mix, kKindMaterialYard, 0, 8, 4);
        AddRange(mix, 17, 0, 3, 2);
        mix.push_back({21, 1, 1});
        mix.push_back({22, 0, 1});
        break;
    case District::Park:
        mix.push_back({37, 1, 3});
        mix.push_back({37, 0, 3});
        mix.push_back({37, 2, 3});
        AddRange(mix, 1, 0, 7, 3);
        AddRange(mix, 2, 0, 1, 2);
        AddRange(mix, 4, 2, 2, 1);
        break;
    }
    return mix;
}

// How many cells of a district's blocks stay open (gardens, squares,
// car parks), in percent.
int OpenShare(District district)
{
    switch (district) {
    case District::Plaza: return 30;
    case District::Centre: return 12;
    case District::Midtown: return 18;
    case District::Residential: return 22;
    case District::Outskirts: return 30;
    case District::Leisure: return 25;
    case District::Industry: return 25;
    case District::Harbour: return 20;
    case District::Park: return 20;
    }
    return 20;
}

class Planner {
public:
    explicit Planner(const TerrainGrid& terrain)
        : m_Terrain(terrain), m_Random(kPlanSeed), m_Taken(kMapCellCount, 0), m_Ceiling(kMapCellCount, kNoCeiling)
    {
    }

    CityPlan Make();

private:
    // ---- The planner's picture of the columns -----------------------------
    int Ground(int x, int y) const { return m_Terrain.Cell(x, y).Level; }
    bool IsFlatLandAt(int x, int y, int level) const
    {
        const TerrainCell& cell = m_Terrain.Cell(x, y);
        return (cell.Flags & kCellClassMask) == kCellLand && cell.Uneven == 0 && cell.Level == level;
    }
    bool IsTaken(int x, int y) const { return m_Taken[static_cast<size_t>(y * kMapCells + x)] != 0; }
    int Ceiling(int x, int y) const { return m_Ceiling[static_cast<size_t>(y * kMapCells + x)]; }
    // Levels from..from + levels - 1 of column (x, y) are used.
    void MarkColumn(int x, int y, int from, int levels)
    {
        if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
            return;
        const size_t at = static_cast<size_t>(y * kMapCells + x);
        const int ground = Ground(x, y);
        for (int level = from; level < from + levels; ++level) {
            if (level == ground)
                m_Taken[at] = 1;
            else if (level > ground)
                m_Ceiling[at] = std::min(m_Ceiling[at], level);
        }
    }
    void MarkRect(int x, int y, int width, int depth, int level, int levels)
    {
        for (int cy = y - depth + 1; cy <= y; ++cy)
            for (int cx = x - width + 1; cx <= x; ++cx)
                MarkColumn(cx, cy, level, levels);
    }
    // Whether a ground type of width x depth cells and `levels` levels fits
    // with its owner cell at (x, y) on flat land at `level`, inside `area`.
    bool Fits(int x, int y, int width, int depth, int levels, int level, const Rect& area) const
    {
        for (int cy = y - depth + 1; cy <= y; ++cy)
            for (int cx = x - width + 1; cx <= x; ++cx) {
                if (!area.Contains(cx, cy) || cx < 0 || cy < 0 || cx >= kMapCells || cy >= kMapCells)
                    return false;
                if (!IsFlatLandAt(cx, cy, level) || IsTaken(cx, cy) || level + levels > Ceiling(cx, cy))
                    return false;
            }
        return true;
    }

    // ---- Adding items ------------------------------------------------------
    void AddStructure(PlanGroup group, int kind, int index, int direction, int x, int y, int level)
    {
        m_Plan.Items.push_back(MakePlanItem(PlanOp::Structure, group, kind, index, direction, x, y, level));
        MarkRect(x, y, GetStructSizeX(kind, index, direction), GetStructSizeY(kind, index, direction), level,
                 GetStructHeightLevels(kind, index));
        if ((kind == kKindHighRise || kind == kKindSuperHighRise) && index < kTowerBaseCount)
            AddTowerStage(x, y, level, GetStructHeightLevels(kind, index));
    }
    // A tower opens its construction site when placed; most are finished,
    // the others are topping out: their last level is going up.
    void AddTowerStage(int x, int y, int level, int height)
    {
        PlanItem item = MakePlanItem(PlanOp::TowerStage, PlanGroup::Building, 0, 0, 0, x, y, level);
        const bool site = m_Random.Below(100) < 20;
        item.Extra = static_cast<uint8_t>(site ? SiteStage(height) : height);
        m_Plan.Items.push_back(item);
        if (site)
            m_Sites.push_back({x, y, x, y});
    }
    // One below the top (the first stage, 2, at the least). The draw that
    // once chose the stage is kept, so that the rest of the plan stays as it
    // was.
    int SiteStage(int height)
    {
        m_Random.Below(std::max(1, height - 2));
        return std::max(2, height - 1);
    }

    int ChooseDirection(int kind, int index)
    {
        const StructTypeRecord* record = GetStructRecord(kind, index);
        const int orientations = record ? record->orientations : 1;
        return orientations >= 4 ? m_Random.Below(4) : orientations == 2 ? m_Random.Below(2) : 0;
    }

    // Places a ground type somewhere in `area` (its first place in scan
    // order); false when it fits nowhere.
    bool PlaceSomewhere(PlanGroup group, int kind, int index, int direction, const Rect& area)
    {
        const int width = GetStructSizeX(kind, index, direction), depth = GetStructSizeY(kind, index, direction);
        const int levels = GetStructHeightLevels(kind, index);
        for (int y = area.Y0 + depth - 1; y <= area.Y1; ++y)
            for (int x = area.X0 + width - 1; x <= area.X1; ++x) {
                if (x >= kMapCells || y >= kMapCells)
                    continue;
                const int level = Ground(x, y);
                if (Fits(x, y, width, depth, levels, level, area)) {
                    AddStructure(group, kind, index, direction, x, y, level);
                    return true;
                }
            }
        return false;
    }

    // Fills the free cells of a block with its district's mix.
    void FillBlock(const Rect& block, District district);
    const TypeChoice& Pick(const Mix& mix)
    {
        int total = 0;
        for (const TypeChoice& choice : mix)
            total += choice.Weight;
        int roll = m_Random.Below(total);
        for (const TypeChoice& choice : mix) {
            if (roll < choice.Weight)
                return choice;
            roll -= choice.Weight;
        }
        return mix.back();
    }

    // ---- The parts of the city ---------------------------------------------
    void MarkRailways();
    void PlanRoads();
    void PlanUndergroundMalls();
    void PlanHarbour();
    void PlanIndustry();
    void PlanLandmarks();
    void PlanSquare();
    void PlanBlocks();
    void PlanSiteYards();
    void PlanVillageAndHill();
    void PlanStationYards();

    District DistrictOf(const Rect& block) const;
    std::vector<Rect> Blocks() const;

    const TerrainGrid& m_Terrain;
    GenRandom m_Random;
    CityPlan m_Plan;
    std::vector<uint8_t> m_Taken;
    std::vector<int> m_Ceiling;
    std::vector<Rect> m_Sites; // the towers left under construction
};

// The blocks between the roads of the grid, over the city area.
std::vector<Rect> Planner::Blocks() const
{
    std::vector<int> xs = {kCityX0}, ys = {kCityY0};
    for (int x = kCityX0; x <= kCityX1; ++x)
        if (IsRoadColumn(x)) {
            xs.push_back(x);
            xs.push_back(x + 1);
        }
    xs.push_back(kCityX1 + 1);
    for (int y = kCityY0; y <= kCityY1; ++y)
        if (IsRoadRow(y)) {
            ys.push_back(y);
            ys.push_back(y + 1);
        }
    ys.push_back(kCityY1 + 1);
    std::vector<Rect> blocks;
    for (size_t j = 0; j + 1 < ys.size(); j += 2)
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            if (xs[i] < xs[i + 1] && ys[j] < ys[j + 1])
                blocks.push_back(Rect{xs[i], ys[j], xs[i + 1] - 1, ys[j + 1] - 1});
    return blocks;
}

District Planner::DistrictOf(const Rect& block) const
{
    const int cx = (block.X0 + block.X1) / 2, cy = (block.Y0 + block.Y1) / 2;
    if (cx >= 150 && cy <= 115)
        return District::Harbour;
    if (cx >= 150 && cy <= 147)
        return District::Industry;
    if (block.X1 >= kPlazaX - kPlazaReach && block.X0 <= kPlazaX + kPlazaReach && block.Y1 >= kPlazaY - kPlazaReach &&
        block.Y0 <= kPlazaY + kPlazaReach)
        return District::Plaza;
    if (std::abs(cx - 126) <= 16 && std::abs(cy - 132) <= 16)
        return District::Centre;
    if (cy >= 197 || cx < 78)
        return District::Outskirts;
    if (cy >= 189)
        return District::Leisure;
    // Parks: a few blocks of the residential ring.
    const int bx = (block.X0 - kRoadColumn0) / kRoadSpacing, by = (block.Y0 - kRoadRow0) / kRoadSpacing;
    if ((bx * 7 + by * 3) % 11 == 0)
        return District::Park;
    if (std::abs(cx - 126) <= 32 && std::abs(cy - 132) <= 28)
        return District::Midtown;
    return District::Residential;
}

// The railways' cells in the planner's picture: track and piers where they
// stand, stations over their footprint with their support columns.
void Planner::MarkRailways()
{
    for (const PlanItem& item : m_Plan.Items) {
        if (item.Op == PlanOp::Structure) {
            MarkRect(item.X, item.Y, GetStructSizeX(item.Kind, item.Index, item.Direction),
                     GetStructSizeY(item.Kind, item.Index, item.Direction), item.Level,
                     GetStructHeightLevels(item.Kind, item.Index));
        } else if (item.Op == PlanOp::Station) {
            const int tracks = item.Index, length = item.Extra;
            const bool alongX = (item.Direction & 1) == 0;
            MarkRect(item.X, item.Y, alongX ? length : tracks + 1, alongX ? tracks + 1 : length, item.Level, 1);
            for (const StationSupport& support :
                 StationSupportColumns(tracks, length, item.Direction, item.X, item.Y)) {
                const int ground = Ground(support.X, support.Y);
                const int levels = std::max(0, item.Level - ground);
                if (support.Understructure) {
                    const int direction = (item.Direction + 1) & 3;
                    MarkRect(support.X, support.Y, GetStructSizeX(5, 17, direction), GetStructSizeY(5, 17, direction),
                             ground, levels);
                } else {
                    MarkColumn(support.X, support.Y, ground, levels);
                }
            }
        }
    }
}

void Planner::PlanRoads()
{
    for (int y = kCityY0; y <= kCityY1; ++y)
        for (int x = kCityX0; x <= kCityX1; ++x) {
            if (!IsPlannedRoadCell(m_Terrain, x, y))
                continue;
            // A road over the ground line's track becomes a level crossing;
            // nothing else may stand on a road cell.
            const bool crossing = x == kLineColumn;
            if (IsTaken(x, y) && !crossing)
                continue;
            AddStructure(PlanGroup::Road, kKindRoad, 0, IsRoadRow(y) ? 1 : 0, x, y, kGroundLevel);
        }
}

// Underground shopping malls under the crossroads of the centre.
void Planner::PlanUndergroundMalls()
{
    int n = 0;
    for (int y = 116; y <= 148; y += kRoadSpacing)
        for (int x = 110; x <= 142; x += kRoadSpacing) {
            AddStructure(PlanGroup::Building, kKindUndergroundMall, n++ % 2, 0, x, y, kGroundLevel - 1);
        }
}

void Planner::PlanHarbour()
{
    // The port on the quay facing the basin: its front row on the shore
    // cells, its land row and its yard row behind.
    {
        const PlanItem port = MakePlanItem(PlanOp::Port, PlanGroup::Harbour, 28, 0, 1, kQuayVx, 114, kGroundLevel);
        m_Plan.Items.push_back(port);
        int width = 0, depth = 0;
        GetStructureFootprint(28, 0, 1, &width, &depth);
        MarkRect(port.X, port.Y, width, depth, kGroundLevel, 1);
    }
    // The marina north of it, half on the quay, half in the water.
    AddStructure(PlanGroup::Harbour, kKindMarina, 0, 1, kQuayVx + 1, 107, kGroundLevel);
    // Breakwaters close the basin to the north and the east; landing stages
    // lie along the quay south of the port; the quay ends in shore pieces.
    for (int x = kQuayVx + 2; x < kBasinVx1 - 1; ++x)
        AddStructure(PlanGroup::Harbour, kKindWaterside, 0, 0, x, kHarbourVy0, kGroundLevel);
    AddStructure(PlanGroup::Harbour, kKindWaterside, 2, 1, kBasinVx1 - 1, kHarbourVy0, kGroundLevel);
    for (int y = kHarbourVy0 + 1; y <= kHarbourVy0 + 4; ++y)
        AddStructure(PlanGroup::Harbour, kKindWaterside, 0, 1, kBasinVx1 - 1, y, kGroundLevel);
    AddStructure(PlanGroup::Harbour, kKindWaterside, 1, 1, kBasinVx1 - 2, kHarbourVy0 + 5, kGroundLevel);
    for (int y = 109; y >= 108; --y)
        AddStructure(PlanGroup::Harbour, kKindWaterside, 3 + (y & 1), 1, kQuayVx + 1, y, kGroundLevel);
    AddStructure(PlanGroup::Harbour, kKindWaterside, 5, 1, kQuayVx + 2, 112, kGroundLevel);
    AddStructure(PlanGroup::Harbour, kKindWaterside, 7, 1, kQuayVx, kHarbourVy0, kGroundLevel);
    AddStructure(PlanGroup::Harbour, kKindWaterside, 8, 1, kQuayVx, kHarbourVy1, kGroundLevel);
    // The aquarium and the exhibition hall by the water.
    PlaceSomewhere(PlanGroup::Harbour, 26, 0, 0, Rect{140, 103, 157, 107});
    PlaceSomewhere(PlanGroup::Harbour, 29, 0, 1, Rect{140, 109, 157, 115});
}

void Planner::PlanIndustry()
{
    // A large factory with its yard block, a medium and a small one, and the
    // three sizes of material yard, in the blocks of the industrial east.
    struct FactorySpot {
        int Size;
        int Direction;
        Rect Area;
    };
    const FactorySpot factories[] = {
        {2, 0, Rect{151, 117, 157, 123}},
        {1, 1, Rect{159, 117, 165, 123}},
        {0, 0, Rect{151, 125, 157, 131}},
        {2, 1, Rect{167, 125, 173, 131}},
        {1, 0, Rect{159, 133, 165, 139}},
    };
    for (const FactorySpot& spot : factories) {
        int width = 0, depth = 0;
        GetStructureFootprint(36, spot.Size, spot.Direction, &width, &depth);
        const int levels = GetStructHeightLevels(36, spot.Size);
        const int x = spot.Area.X1, y = spot.Area.Y1;
        if (!Fits(x, y, width, depth, levels, kGroundLevel, spot.Area))
            continue;
        m_Plan.Items.push_back(
            MakePlanItem(PlanOp::Factory, PlanGroup::Industry, 36, spot.Size, spot.Direction, x, y, kGroundLevel));
        MarkRect(x, y, width, depth, kGroundLevel, levels);
    }
    const std::array<std::pair<int, Rect>, 3> yards = {{
        {15, Rect{167, 117, 173, 123}},
        {14, Rect{151, 133, 157, 139}},
        {13, Rect{167, 133, 173, 139}},
    }};
    for (const auto& [index, area] : yards) {
        int width = 0, depth = 0;
        GetStructureFootprint(kKindMaterialYard, index, 0, &width, &depth);
        if (!Fits(area.X1, area.Y1, width, depth, 1, kGroundLevel, area))
            continue;
        m_Plan.Items.push_back(MakePlanItem(PlanOp::MaterialYard, PlanGroup::Industry, kKindMaterialYard, index, 0,
                                            area.X1, area.Y1, kGroundLevel));
        MarkRect(area.X1, area.Y1, width, depth, kGroundLevel, 1);
    }
}

// The one-off buildings, each in a block of its own district.
void Planner::PlanLandmarks()
{
    struct Landmark {
        int Kind;
        int Index;
        int Direction;
        Rect Area;
    };
    const Landmark landmarks[] = {
        {30, 0, 0, Rect{135, 125, 141, 131}}, // the tower east of the plaza
        {41, 3, 0, Rect{119, 141, 125, 147}}, // the large office building south of it
        {30, 1, 0, Rect{135, 117, 141, 123}}, // the observation tower
        {41, 9, 0, Rect{111, 117, 117, 123}}, // the iron tower
        {41, 6, 0, Rect{135, 141, 141, 147}}, // the clock tower
        {41, 10, 0, Rect{143, 125, 149, 131}},
        {41, 7, 0, Rect{95, 133, 101, 139}},
        {38, 0, 1, Rect{103, 149, 106, 155}}, // the concourse beside the city terminus
        {25, 0, 0, Rect{127, 189, 133, 195}}, // stadium
        {25, 1, 0, Rect{135, 189, 141, 195}}, // dome
        {41, 8, 0, Rect{119, 189, 125, 195}},
        {35, 2, 0, Rect{111, 189, 117, 195}}, // amusement park
        {35, 0, 1, Rect{103, 189, 109, 195}}, // big wheel
        {35, 1, 0, Rect{143, 189, 149, 195}}, // ranch
        {35, 3, 0, Rect{95, 189, 101, 195}},  // cinema
        {35, 4, 0, Rect{151, 189, 157, 195}}, // theatre
        {39, 0, 0, Rect{79, 125, 85, 131}},   // schools
        {39, 0, 1, Rect{151, 157, 157, 163}},
        {39, 0, 2, Rect{87, 173, 93, 179}},
        {31, 0, 0, Rect{63, 197, 69, 203}},   // golf courses
        {31, 1, 1, Rect{71, 197, 77, 203}},
        {24, 0, 0, Rect{95, 149, 101, 155}},  // bowling
        {24, 2, 0, Rect{143, 149, 149, 155}}, // gym
        {33, 2, 0, Rect{79, 141, 85, 147}},   // temple
        {33, 1, 0, Rect{135, 157, 141, 163}}, // church
        {16, 1, 0, Rect{63, 157, 69, 163}},   // inn
    };
    for (const Landmark& landmark : landmarks)
        PlaceSomewhere(PlanGroup::Building, landmark.Kind, landmark.Index, landmark.Direction, landmark.Area);
}

// The open square in the middle of the plaza: its cells are kept free at
// their ground (the roads through it stay roads).
void Planner::PlanSquare()
{
    for (int y = kPlazaY - kSquareRadius; y <= kPlazaY + kSquareRadius; ++y)
        for (int x = kPlazaX - kSquareRadius; x <= kPlazaX + kSquareRadius; ++x) {
            const int dx = x - kPlazaX, dy = y - kPlazaY;
            if (dx * dx + dy * dy <= kSquareRadius * kSquareRadius)
                MarkColumn(x, y, Ground(x, y), 1);
        }
}

void Planner::FillBlock(const Rect& block, District district)
{
    const Mix mix = MixOf(district);
    const int open = OpenShare(district);
    for (int y = block.Y0; y <= block.Y1; ++y)
        for (int x = block.X0; x <= block.X1; ++x) {
            if (IsTaken(x, y) || m_Random.Below(100) < open)
                continue;
            for (int attempt = 0; attempt < 8; ++attempt) {
                const TypeChoice& choice = Pick(mix);
                const int direction = ChooseDirection(choice.Kind, choice.Index);
                const int width = GetStructSizeX(choice.Kind, choice.Index, direction);
                const int depth = GetStructSizeY(choice.Kind, choice.Index, direction);
                const int levels = GetStructHeightLevels(choice.Kind, choice.Index);
                const int ox = x + width - 1, oy = y + depth - 1;
                if (ox >= kMapCells || oy >= kMapCells)
                    continue;
                const int level = Ground(x, y);
                if (Fits(ox, oy, width, depth, levels, level, block)) {
                    const PlanGroup group = choice.Kind <= 4 || choice.Kind == 37 ? PlanGroup::Greenery
                                            : district == District::Harbour        ? PlanGroup::Harbour
                                            : district == District::Industry       ? PlanGroup::Industry
                                                                                   : PlanGroup::Building;
                    AddStructure(group, choice.Kind, choice.Index, direction, ox, oy, level);
                    break;
                }
            }
        }
}

void Planner::PlanBlocks()
{
    for (const Rect& block : Blocks())
        FillBlock(block, DistrictOf(block));
}

// Beside every tower left as a construction site: a material yard and a few
// yard cells holding material within the sites' reach.
void Planner::PlanSiteYards()
{
    for (const Rect& site : m_Sites) {
        const Rect area{site.X0 - 8, site.Y0 - 8, site.X0 + 8, site.Y0 + 8};
        int placed = 0;
        for (int y = area.Y0; y <= area.Y1 && placed < 3; ++y)
            for (int x = area.X0; x <= area.X1 && placed < 3; ++x) {
                if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells || !Fits(x, y, 1, 1, 1, kGroundLevel, area))
                    continue;
                AddStructure(PlanGroup::Building, kKindMaterialYard, 4 + 2 * placed, 0, x, y, kGroundLevel);
                ++placed;
            }
        // The site hut beside it.
        PlaceSomewhere(PlanGroup::Building, 42, placed % 2, 0, area);
    }
}

// North of the river: the village around the ground line's terminus on the
// bench, and woods on the flat top of the tunnel hill.
void Planner::PlanVillageAndHill()
{
    const Rect village{kBenchVx0, kBenchVy0, kBenchVx1 - 1, kLineTunnelNorthPortalY - 1};
    PlaceSomewhere(PlanGroup::Building, 38, 1, 0, Rect{kBenchVx0, kBenchVy0, kLineColumn - 2, kLineNorthStationY});
    FillBlock(village, District::Outskirts);
    const Rect south{kBenchVx0, kLineTunnelSouthPortalY + 1, kBenchVx1 - 1, kBenchVy1 - 1};
    FillBlock(south, District::Residential);
    const Rect hilltop{kHillVx0, kHillVy0, kHillVx1 - 1, kHillVy1 - 1};
    FillBlock(hilltop, District::Park);
}

// Stocked material yard cells on the land left free near every station, for
// the station-area development (GenDevelopment.h).
void Planner::PlanStationYards()
{
    const auto isFree = [this](int x, int y, int level) {
        return Fits(x, y, 1, 1, 1, level, Rect{0, 0, kMapCells - 1, kMapCells - 1});
    };
    for (const DevelopmentYardCell& cell : PlanDevelopmentYards(m_Plan, m_Terrain, isFree))
        AddStructure(PlanGroup::Industry, kKindMaterialYard, cell.Index, 0, cell.X, cell.Y, cell.Level);
}

CityPlan Planner::Make()
{
    PlanRailways(m_Terrain, m_Plan);
    MarkRailways();
    PlanRoads();
    PlanUndergroundMalls();
    PlanHarbour();
    PlanIndustry();
    PlanLandmarks();
    PlanSquare();
    PlanBlocks();
    PlanSiteYards();
    PlanVillageAndHill();
    PlanStationYards();
    return std::move(m_Plan);
}

} // namespace GenCityPlanImpl

PlanItem MakePlanItem(PlanOp op, PlanGroup group, int kind, int index, int direction, int x, int y, int level)
{
    PlanItem item;
    item.Op = op;
    item.Group = group;
    item.Kind = static_cast<uint8_t>(kind);
    item.Index = static_cast<uint8_t>(index);
    item.Direction = static_cast<uint8_t>(direction);
    item.Level = static_cast<uint8_t>(level);
    item.X = static_cast<int16_t>(x);
    item.Y = static_cast<int16_t>(y);
    return item;
}

const char* PlanGroupName(PlanGroup group)
{
    switch (group) {
    case PlanGroup::Railway: return "railway";
    case PlanGroup::Station: return "station";
    case PlanGroup::Road: return "road";
    case PlanGroup::Building: return "building";
    case PlanGroup::Greenery: return "greenery";
    case PlanGroup::Harbour: return "harbour";
    case PlanGroup::Industry: return "industry";
    case PlanGroup::Count: break;
    }
    return "?";
}

bool IsPlannedRoadCell(const TerrainGrid& terrain, int x, int y)
{
    using namespace CityLayout;
    if (x < kCityX0 || x > kCityX1 || y < kCityY0 || y > kCityY1 || !(IsRoadColumn(x) || IsRoadRow(y)))
        return false;
    const TerrainCell& cell = terrain.Cell(x, y);
    if ((cell.Flags & kCellClassMask) != kCellLand || cell.Uneven != 0 || cell.Level != kGroundLevel)
        return false;
    // Kept free: the port's yard row on the quay, and the understructure of
    // the loop's north station.
    if (x == kQuayVx - 2 && y > kHarbourVy0 + 5 && y < kHarbourVy1 + 1)
        return false;
    if (x == kStationBOwnerX - 3 && y > kLoopNorthRow - 5 && y < kLoopNorthRow + 3)
        return false;
    return true;
}

std::vector<StationSupport> StationSupportColumns(int tracks, int length, int direction, int x, int y)
{
    const int t = tracks, l = length;
    std::vector<StationSupport> columns;
    auto pillar = [&](int cx, int cy) { columns.push_back({cx, cy, false}); };
    switch (direction & 3) {
    case 0:
        if (t > 1) {
            pillar(x - l + 1, y - t);
            pillar(x, y - t);
        }
        pillar(x - l + 1, y - 1);
        pillar(x, y - 1);
        columns.push_back({x - 2 - (l == 7 ? 1 : 0), y, true});
        break;
    case 1:
        if (t > 1) {
            pillar(x - t, y - l + 1);
            pillar(x - t, y);
        }
        pillar(x - 1, y - l + 1);
        pillar(x - 1, y);
        columns.push_back({x, y - 1 - (l > 5 ? 1 : 0), true});
        break;
    case 2:
        if (t > 1) {
            pillar(x - l + 1, y);
            pillar(x, y);
        }
        pillar(x - l + 1, y - t + 1);
        pillar(x, y - t + 1);
        columns.push_back({x - 1 - (l > 5 ? 1 : 0), y - t, true});
        break;
    default:
        if (t > 1) {
            pillar(x, y - l + 1);
            pillar(x, y);
        }
        pillar(x - t + 1, y - l + 1);
        pillar(x - t + 1, y);
        columns.push_back({x - t, y - 2 - (l > 5 ? 1 : 0), true});
        break;
    }
    return columns;
}

CityPlan MakeCityPlan(const TerrainGrid& terrain)
{
    return GenCityPlanImpl::Planner(terrain).Make();
}
