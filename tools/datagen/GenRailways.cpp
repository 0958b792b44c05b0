// The railways of the benchmark city (GenCityLayout.h has the places):
//
// The elevated loop at level 5 runs anticlockwise on the map: east along row
// 184, north along column 146, west along row 169 and south along column 98,
// turning with pairs of 45-degree curve pieces. Its two stations stand where
// the benchmark run lays its trains, so that each train starts at a platform
// of seven cells with straight track before and behind it. Piers carry the
// straights every fifth cell (never on a road), pillars and an understructure
// carry the stations. Station A has a second track inside the loop, a
// passing loop: a turnout west of the station leaves the through track for
// it and one east of the station joins it back, each a four-cell piece that
// swings the track over by one row (GenCityLayout.h has its cells; the
// point schedules in GenTimetables.h say which trains take it).
//
// The ground line runs along column 108 from a terminus in the city north
// through the east-west roads (level crossings), up a slope to level 3, over
// the river on a bridge, along the bench north of it into the tunnel hill and
// out to a terminus in the village beyond. The terrain decides each cell's
// piece: water and shore cells make the bridge, cells whose ground lies above
// the line are tunnel, the ramp cells at the hill's foot are the portals, and
// cells whose ground lies below the line are carried by piers.
#include "GenCityLayout.h"
#include "GenCityPlan.h"

#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <vector>

// The helpers live in a namespace of this file's own, so that the grouped
// (unity) build sees no two files' helpers and no using-directive leaks.
namespace GenRailwaysImpl {

using namespace CityLayout;

constexpr int kStraightAlongX = 32;
constexpr int kStraightAlongY = 37;
constexpr int kBridgeEnd = 4;
constexpr int kBridgeMiddle = 6;
constexpr int kPierShaft = 63;
constexpr int kPierFoot = 120;
constexpr int kTunnelPortal = 121;
constexpr uint8_t kPortalHillNorth = 0;
constexpr uint8_t kPortalHillSouth = 2;
// A pier under the first straight of an elevated run and under every fifth
// one after it.
constexpr int kPierSpacing = 5;

// Directions of travel (heading / 16).
constexpr uint8_t kTowardsPlusY = 0;
constexpr uint8_t kTowardsPlusX = 1;
constexpr uint8_t kTowardsMinusY = 2;
constexpr uint8_t kTowardsMinusX = 3;

struct RailCell {
    int X;
    int Y;
};

void AddTrack(CityPlan& plan, int piece, uint8_t direction, int x, int y, int level)
{
    plan.Items.push_back(
        MakePlanItem(PlanOp::Structure, PlanGroup::Railway, kKindTrack, piece, direction, x, y, level));
}

// A piece of several cells from its head cell: each cell gets its own id at
// the offset the track pieces give it.
void AddTrackPiece(CityPlan& plan, int head, int x, int y, int level)
{
    const int count = GetTrackPieceCellCount(head);
    const int sign = GetTrackPartSign(head);
    for (int k = 0; k < count; ++k) {
        int dx = 0, dy = 0;
        GetTrackPieceCellOffset(head, k, &dx, &dy);
        AddTrack(plan, head + k * sign, 0, x + dx, y + dy, level);
    }
}

// A pier from the terrain up to the track above it: the foot on the ground,
// a shaft on every level between.
void AddPier(CityPlan& plan, const TerrainGrid& terrain, int x, int y, int trackLevel, uint8_t direction)
{
    const int ground = terrain.Cell(x, y).Level;
    AddTrack(plan, kPierFoot, direction, x, y, ground);
    for (int level = ground + 1; level < trackLevel; ++level)
        AddTrack(plan, kPierShaft, direction, x, y, level);
}

// Piers under an elevated run of straights (in travel order): under the first
// straight and every fifth one after it; a pier that would stand on a road
// moves on to the next straight.
void AddPiers(CityPlan& plan, const TerrainGrid& terrain, const std::vector<RailCell>& run, int trackLevel,
              uint8_t direction)
{
    int sinceLast = kPierSpacing;
    for (const RailCell& cell : run) {
        if (sinceLast >= kPierSpacing && terrain.Cell(cell.X, cell.Y).Level < trackLevel &&
            !IsPlannedRoadCell(terrain, cell.X, cell.Y)) {
            AddPier(plan, terrain, cell.X, cell.Y, trackLevel, direction);
            sinceLast = 0;
        }
        ++sinceLast;
    }
}

void AddStation(CityPlan& plan, int kind, int tracks, int direction, int x, int y, int level)
{
    PlanItem item = MakePlanItem(PlanOp::Station, PlanGroup::Station, kind, tracks, direction, x, y, level);
    item.Extra = static_cast<uint8_t>(kPlatformLength);
    plan.Items.push_back(item);
}

// The straights of one side of the loop (the cells between its corners that
// no station takes, in travel order) with their piers.
void AddLoopSide(CityPlan& plan, const TerrainGrid& terrain, const std::vector<RailCell>& cells, int piece,
                 uint8_t direction)
{
    for (const RailCell& cell : cells)
        AddTrack(plan, piece, 0, cell.X, cell.Y, kLoopLevel);
    AddPiers(plan, terrain, cells, kLoopLevel, direction);
}

void PlanElevatedLoop(const TerrainGrid& terrain, CityPlan& plan)
{
    // The corners: 90-degree turns of two 3-cell curve pieces each. A turn
    // covers a 3 x 3 box of cells; the cell of the box where one curve
    // piece ends and the next begins holds both.
    const int west = kLoopWestColumn, east = kLoopEastColumn;
    const int north = kLoopNorthRow, south = kLoopSouthRow;
    // South-east: heading east, turning north (pieces 8 and 13).
    AddTrackPiece(plan, 8, east - 2, south, kLoopLevel);
    AddTrackPiece(plan, 13, east, south - 2, kLoopLevel);
    // North-east: heading north, turning west (14 and 19).
    AddTrackPiece(plan, 14, east, north + 2, kLoopLevel);
    AddTrackPiece(plan, 19, east - 2, north, kLoopLevel);
    // North-west: heading west, turning south (20 and 25).
    AddTrackPiece(plan, 20, west + 2, north, kLoopLevel);
    AddTrackPiece(plan, 25, west, north + 2, kLoopLevel);
    // South-west: heading south, turning east (26 and 31).
    AddTrackPiece(plan, 26, west, south - 2, kLoopLevel);
    AddTrackPiece(plan, 31, west + 2, south, kLoopLevel);

    // The stations' rows of cells along the loop.
    const int bFirst = kStationBOwnerX - kPlatformLength + 1, bLast = kStationBOwnerX;

    std::vector<RailCell> eastbound, northbound, westbound, southbound;
    // Station A and the turnouts of its passing loop take two cells of the
    // through row each (the join cell and the one beside it); between a
    // turnout and the station lies one plain straight.
    const int aFirst = kStationAOwnerX - kPlatformLength + 1, aLast = kStationAOwnerX;
    const auto takenOnSouthRow = [&](int x) {
        return (x >= aFirst && x <= aLast) || x == kPassingWestJoinX || x == kPassingWestJoinX + 1 ||
               x == kPassingEastJoinX || x == kPassingEastJoinX - 1;
    };
    for (int x = west + 3; x <= east - 3; ++x)
        if (!takenOnSouthRow(x))
            eastbound.push_back({x, south});
    for (int y = south - 3; y >= north + 3; --y)
        northbound.push_back({east, y});
    for (int x = east - 3; x >= west + 3; --x)
        if (x < bFirst || x > bLast)
            westbound.push_back({x, north});
    for (int y = north + 3; y <= south - 3; ++y)
        southbound.push_back({west, y});
    AddLoopSide(plan, terrain, eastbound, kStraightAlongX, kTowardsPlusX);
    AddLoopSide(plan, terrain, northbound, kStraightAlongY, kTowardsMinusY);
    AddLoopSide(plan, terrain, westbound, kStraightAlongX, kTowardsMinusX);
    AddLoopSide(plan, terrain, southbound, kStraightAlongY, kTowardsPlusY);

    // The passing loop's turnouts on either side of station A.
    AddTrackPiece(plan, kPassingWestPiece, kPassingWestHeadX, kPassingRow, kLoopLevel);
    AddTrackPiece(plan, kPassingEastPiece, kPassingEastHeadX, kPassingRow, kLoopLevel);

    // Station A on the eastbound row with its platform south of the track
    // and the passing loop's second track north of it, station B on the
    // westbound row with its platform north of it.
    AddStation(plan, kStationElevated, kStationATracks, kStationADirection, kStationAOwnerX, kStationAOwnerY,
               kLoopLevel);
    AddStation(plan, kStationElevated, 1, kStationBDirection, kStationBOwnerX, kStationBOwnerY, kLoopLevel);
}

void PlanGroundLine(const TerrainGrid& terrain, CityPlan& plan)
{
    const int x = kLineColumn;
    // The city terminus; the line leaves it northwards at level 2, crossing
    // the east-west roads (the roads turn those cells into level crossings).
    AddStation(plan, kStationGround, 1, 3, x, kLineSouthStationY, kGroundLevel);
    for (int y = kLineSouthStationY - kPlatformLength; y > kLineSlopeOwnerY; --y)
        AddTrack(plan, kStraightAlongY, 0, x, y, kGroundLevel);
    // The slope: four cells on level 2 rising northwards into level 3.
    AddTrack(plan, kSlopeTrackPart, 0, x, kLineSlopeOwnerY, kGroundLevel);

    // Level 3 from the top of the slope to the village terminus. The runs of
    // cells above their ground, each with its own piers.
    const int level = kLineUpperLevel;
    std::vector<std::vector<RailCell>> elevated(1);
    std::vector<int> bridge;
    for (int y = kLineSlopeOwnerY - 4; y > kLineNorthStationY; --y) {
        const TerrainCell& cell = terrain.Cell(x, y);
        if ((cell.Flags & (kCellWater | kCellShore)) != 0) {
            bridge.push_back(y);
            if (!elevated.back().empty())
                elevated.emplace_back();
            continue;
        }
        if (cell.Level > level) {
            AddTrack(plan, kStraightAlongY, 0, x, y, level); // in the tunnel
        } else if (cell.Level == level && cell.Uneven != 0) {
            // A portal on the ramp at the foot of the hill. Its direction is
            // the ramp's: 0 when the cell rises towards -y (the hill lies
            // north), 2 when it rises towards +y.
            const bool hillNorth = terrain.Cell(x, y - 1).Level > level;
            AddTrack(plan, kTunnelPortal, hillNorth ? kPortalHillNorth : kPortalHillSouth, x, y, level);
        } else {
            AddTrack(plan, kStraightAlongY, 0, x, y, level);
            if (cell.Level < level)
                elevated.back().push_back({x, y});
            else if (!elevated.back().empty())
                elevated.emplace_back();
        }
    }
    // The bridge over the river, laid northwards: an end piece turned back at
    // its start, middle pieces, and an end piece at its far side.
    for (size_t i = 0; i < bridge.size(); ++i) {
        const bool first = i == 0, last = i + 1 == bridge.size();
        const int piece = first || last ? kBridgeEnd : kBridgeMiddle;
        const uint8_t direction = first ? kTowardsPlusY : kTowardsMinusY;
        AddTrack(plan, piece, direction, x, bridge[i], level);
    }
    for (const std::vector<RailCell>& run : elevated)
        AddPiers(plan, terrain, run, level, kTowardsMinusY);
    AddStation(plan, kStationGround, 1, 3, x, kLineNorthStationY, level);
}

} // namespace GenRailwaysImpl

void PlanRailways(const TerrainGrid& terrain, CityPlan& plan)
{
    GenRailwaysImpl::PlanElevatedLoop(terrain, plan);
    GenRailwaysImpl::PlanGroundLine(terrain, plan);
}
