// The development's road shape tests, the road sampler, the walker step and
// the road seed points around a station.
#include "sim/DevelopRoads.h"

#include "platform/PlatRand.h"
#include "sim/DevelopCellTests.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

const DevelopStep2 kDevelopWalkerSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
// The exact opposites of the walker steps: direction 0 is (0, -1) here and (0, 1) there.
const DevelopStep2 kDevelopFollowSteps[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
const DevelopStep2 kDevelopMallSideSteps[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

namespace {

// Road kind and its indexes.
constexpr int kDevelopRoadCorner = 1;
constexpr int kDevelopRoadTJunction = 2;
constexpr int kDevelopRoadCrossroads = 3;

// A road corner's own direction turns the road-following direction: row =
// the direction in force, column = the corner's direction byte, -1 keeps it.
constexpr int kDevelopCornerTurns[4][4] = {
    {-1, -1, 1, 3},
    {0, -1, -1, 2},
    {3, 1, -1, -1},
    {-1, 0, 2, -1},
};

// Seed point tables by the station's direction: three base offsets, the
// shift per missing track and the step across the tracks.
constexpr DevelopStep2 kDevelopSeedOffsets[4][3] = {
    {{-2, 1}, {0, 1}, {-4, 1}},
    {{1, -2}, {1, -4}, {1, 0}},
    {{-2, -6}, {-4, -6}, {0, -6}},
    {{-6, -2}, {-6, 0}, {-6, -4}},
};
// Only directions 2 and 3 shift: their offsets fit five tracks and move by one cell for each track
// fewer.
constexpr DevelopStep2 kDevelopSeedShift[4] = {{0, 0}, {0, 0}, {0, 1}, {1, 0}};
constexpr DevelopStep2 kDevelopSeedAcross[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// A neighbour of a road-shape pattern: -1 off the map (breaks every
// pattern), else 1 road-linked or 0 not.
int ShapeNeighbour(int x, int y)
{
    if (!IsStructMapCell(x, y))
        return -1;
    return IsRoadLinkedGround(x, y) ? 1 : 0;
}

// Whether the place beside a footprint holds a through road.
bool HoldsThroughRoad(int x, int y)
{
    const StructCell* cell = GetDevelopGroundCell(x, y);
    if (!cell || GetRoadLinkClass(*cell) == kRoadLinkNone)
        return false;
    // The through answer also stands for a cell without road, so the link class has to be tested
    // first.
    return MatchRoadShape(x, y) == kRoadShapeThrough;
}

// The place of side `side` beside the footprint with far corner (x, y).
void RoadSidePlace(int x, int y, int side, int width, int depth, int* px, int* py)
{
    // (x0, y0) is the near corner. A footprint 3 wide and 2 deep at (10, 8) has it at (8, 7), and
    // sides 0 to 3 give (10, 9), (11, 8), (8, 6) and (7, 7).
    const int x0 = x - width + 1;
    const int y0 = y - depth + 1;
    switch (side) {
    case 0: *px = x; *py = y + 1; break;
    case 1: *px = x + 1; *py = y; break;
    case 2: *px = x0; *py = y0 - 1; break;
    default: *px = x0 - 1; *py = y0; break;
    }
}

// The seed point jitter; false when the point lies so far off the map that
// the hash has no value for it (it could not become a seed anyway).
bool JitterSeedPoint(int px, int py, int j, RoadSeedPoint* out)
{
    const int seed = py * 256 + px;
    if (!IsStructMapCell(px, py))
        return false;
    out->X = px + LogisticHash(seed, 5) - 3;
    // j runs from 0 to 4, so y moves by -3 to 1. The result may leave the map, which AddSeedPoint
    // checks.
    out->Y = py + j - 3;
    return true;
}

// Appends only points on the map with a ground level of 2 to 11, the range LayRoadCell accepts.
// Room in the array is not checked, so the caller must provide kMaxRoadSeedPoints entries.
void AddSeedPoint(int x, int y, RoadSeedPoint* points, int* count)
{
    if (!IsStructMapCell(x, y))
        return;
    const int level = GetTerrainLevel(x, y);
    if (level < 2 || level > 11)
        return;
    points[*count] = {x, y};
    ++*count;
}

} // namespace

bool IsRoadLinkedGround(int x, int y)
{
    const StructCell* cell = GetDevelopGroundCell(x, y);
    return cell && GetRoadLinkClass(*cell) != kRoadLinkNone;
}

bool IsFreeForRoad(int x, int y, bool resolveOwner)
{
    int level = 0;
    const StructCell* cell = GetDevelopGroundCell(x, y, &level);
    if (!cell)
        return false;
    int kind = cell->Kind;
    if (resolveOwner)
        kind = GetCellKind(level, x, g_pStructMap, y);
    return kind <= 4 || kind == kKindHouse || kind == kKindTrack;
}

int MatchRoadShape(int x, int y)
{
    if (!IsStructMapCell(x, y) || !IsRoadLinkedGround(x, y))
        return kRoadShapeThrough;
    const int north = ShapeNeighbour(x, y - 1);
    const int west = ShapeNeighbour(x - 1, y);
    const int south = ShapeNeighbour(x, y + 1);
    const int east = ShapeNeighbour(x + 1, y);
    // Tested before the sum, which a -1 would spoil. A road end at the map edge therefore counts
    // as through and is neither extended nor withered as a dead end.
    if (north < 0 || west < 0 || south < 0 || east < 0)
        return kRoadShapeThrough;
    const int linked = north + west + south + east;
    if (linked == 0)
        return kRoadShapeIsolated;
    if (linked > 1)
        return kRoadShapeThrough;
    if (north)
        return 0;
    if (west)
        return 1;
    if (south)
        return 2;
    // Exactly one neighbour is linked at this point, so it must be the east one.
    return 3;
}

bool RoadOnSide(int x, int y, int side, int width, int depth)
{
    int px = 0;
    int py = 0;
    RoadSidePlace(x, y, side & 3, width, depth, &px, &py);
    return HoldsThroughRoad(px, py);
}

bool RoadBeside(int x, int y, int width, int depth)
{
    for (int side = 0; side < 4; ++side) {
        if (RoadOnSide(x, y, side, width, depth))
            return true;
    }
    return false;
}

// Walks up to ten cells along the road. A crossing or junction answers with the direction that led
// to it, without a draw. Otherwise one of the directions noted on the way is drawn, so a long
// straight weighs more than a short one. If the first step finds no road, the starting direction
// comes back.
int FollowRoad(int direction, int x, int y, int level)
{
    int noted[10];
    int count = 0;
    int d = direction & 3;
    for (int i = 0; i < 10; ++i) {
        x += kDevelopFollowSteps[d].Dx;
        y += kDevelopFollowSteps[d].Dy;
        // The level must pass IsStructLevel before it indexes the map; ground at another level
        // ends the walk.
        if (!IsStructMapCell(x, y) || GetTerrainLevel(x, y) != level || !IsStructLevel(level))
            break;
        const StructCell& cell = g_pStructMap->Cell(level, x, y);
        const int linkClass = GetRoadLinkClass(cell);
        if (linkClass == kRoadLinkNone)
            break;
        noted[count++] = d;
        if (linkClass == kRoadLinkCrossing || cell.Index == kDevelopRoadTJunction ||
            cell.Index == kDevelopRoadCrossroads)
            return d;
        if (cell.Index == kDevelopRoadCorner) {
            // Entered with direction 0, a corner of direction 2 turns the walk to 1 (west) and one
            // of direction 3 turns it to 3 (east); -1 goes straight on.
            const int turned = kDevelopCornerTurns[d][cell.Direction & 3];
            if (turned >= 0 && cell.Direction <= 3)
                d = turned;
        }
    }
    if (count == 0)
        return direction;
    return noted[PlatRand() % count];
}

bool StepWalker(int* x, int* y, int direction, int* groundLevel)
{
    const int nx = *x + kDevelopWalkerSteps[direction & 3].Dx;
    const int ny = *y + kDevelopWalkerSteps[direction & 3].Dy;
    if (!IsStructMapCell(nx, ny))
        return false;
    *x = nx;
    *y = ny;
    if (groundLevel)
        *groundLevel = HaveDevelopWorld() ? GetTerrainLevel(nx, ny) : 0;
    return true;
}

// Builds the points from the owner cell: offset by direction, shifted by the track count and
// paired across the tracks. Points off the map or at an unsuitable level are dropped, so the count
// varies.
int GetSeedPoints(const StationRecord& station, RoadSeedPoint* points)
{
    if ((station.Kind != kStationGround && station.Kind != kStationElevated) || !HaveDevelopWorld())
        return 0;
    const int x = station.OwnerX;
    const int y = station.OwnerY;
    if (!IsStructMapCell(x, y) || !IsStructLevel(station.OwnerLevel))
        return 0;
    const int t = station.TrackCount;
    const int d = GetCellDirection(station.OwnerLevel, x, g_pStructMap, y) & 3;
    // Depends only on the owner's place, so a station keeps its y jitter: (10, 7) gives (2 + 7) %
    // 5 = 4.
    const int j = ((x % 4) + y) % 5;
    const DevelopStep2 shift = kDevelopSeedShift[d];
    const DevelopStep2 across = kDevelopSeedAcross[d];

    int count = 0;
    auto addJittered = [&](int px, int py) {
        RoadSeedPoint p{};
        if (JitterSeedPoint(px, py, j, &p))
            AddSeedPoint(p.X, p.Y, points, &count);
    };
    // Direction 2 with two tracks shifts y by 3: base 1 lies at (x - 4, y - 3), and its partner
    // four cells across at y + 1.
    auto baseAt = [&](int n, int* ax, int* ay) {
        *ax = x + shift.Dx * (5 - t) + kDevelopSeedOffsets[d][n].Dx;
        *ay = y + shift.Dy * (5 - t) + kDevelopSeedOffsets[d][n].Dy;
    };
    if (station.Kind == kStationElevated) {
        for (int n = 0; n < 3; ++n) {
            int ax = 0;
            int ay = 0;
            baseAt(n, &ax, &ay);
            addJittered(ax, ay);
            addJittered(ax + across.Dx * (t + 2), ay + across.Dy * (t + 2));
        }
    } else {
        // Only base 1 is used, once exactly and once jittered, plus its jittered partner: at most
        // three points.
        int ax = 0;
        int ay = 0;
        baseAt(1, &ax, &ay);
        AddSeedPoint(ax, ay, points, &count);
        addJittered(ax, ay);
        addJittered(ax + across.Dx * (t + 2), ay + across.Dy * (t + 2));
    }
    return count;
}
