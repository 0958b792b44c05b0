// How the development's road network grows and withers: a building step that
// lands on a road may extend it by one cell, the hourly station gets road
// seeds near its platforms, and outside every station area roads and level
// crossings that serve no building disappear.
#include "sim/DevelopManager.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopRoads.h"
#include "sim/DevelopRedraw.h"

#include "platform/PlatRand.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"
#include "world/TrackShapes.h"

#include <algorithm>

namespace {

constexpr int kDevelopGrowthTJunction = 2;
constexpr int kDevelopGrowthCrossroads = 3;
constexpr int kDevelopGrowthStraightA = 32; // crossing-free straights, one orientation
constexpr int kDevelopGrowthStraightB = 37; // and the other

// Orientation of a plain straight track piece: 1 for pieces 32 and 42, 0 for
// 37 and 47.
int StraightTrackOrientation(int piece)
{
    return (piece == 32 || piece == 42) ? 1 : 0;
}

bool IsGroundStationType0(const StationRecord* station)
{
    return station && station->Kind == kStationGround;
}

// A place next to a road that ExtendRoad may lay a road on.
struct DevelopRoadPlace {
    int X;
    int Y;
    int K; // walker direction from the road cell
};

} // namespace

// Adds at most one cell to the road at (x, y). A dead end is carried on by the walker; an isolated
// cell or a through road gets a random neighbour that may take a road, with extra limits on
// through roads.
void CDevelopManager::ExtendRoad(int level, int x, int y)
{
    if (PlatRand() % 100 < 50)
        return;
    // A second coin toss: at a ground station one call in four gets past here, elsewhere one in
    // two.
    if (IsGroundStationType0(CurrentStation) && PlatRand() % 100 < 50)
        return;
    if (!g_pStructMap || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    const StructCell& cell = g_pStructMap->Cell(level, x, y);
    if (GetRoadLinkClass(cell) == kRoadLinkNone)
        return;
    const int shape = MatchRoadShape(x, y);

    if (shape >= 0) {
        // Follow and walker steps point opposite ways for the same number. A dead end whose road
        // continues north has shape 0, and walker direction 0 leads south, away from that road.
        const int d = FollowRoad(shape, x, y, level);
        Walker = {0, 1, d, x, y, 0};
        if (!AdvanceWalker())
            return;
        const StructCell* reached = GetDevelopGroundCell(Walker.X, Walker.Y);
        if (!reached)
            return;
        if (reached->Kind == kKindTrack) {
            if (!IsBasicStraightTrack(reached->Index))
                return;
            // Track takes a road along one axis only: pieces 32 and 42 (orientation 1) need an
            // even direction, along y, and 37 and 47 an odd one.
            if (StraightTrackOrientation(reached->Index) % 2 == d % 2)
                return;
        }
        if (!CanRoadCrossCell(g_pStructMap, Walker.X, Walker.Y))
            return;
        WalkerStep();
        return;
    }

    DevelopRoadPlace places[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const int px = x + kDevelopWalkerSteps[k].Dx;
        const int py = y + kDevelopWalkerSteps[k].Dy;
        if (!IsStructMapCell(px, py) || !IsFreeForRoad(px, py, false))
            continue;
        // Not null, because IsFreeForRoad fails for a place without a ground cell.
        const StructCell* ground = GetDevelopGroundCell(px, py);
        if (ground->Kind == kKindTrack &&
            !(IsBasicStraightTrack(ground->Index) && (StraightTrackOrientation(ground->Index) + k) % 2 == 1))
            continue;
        places[count++] = {px, py, k};
    }
    if (count == 0)
        return;

    if (shape == kRoadShapeThrough) {
        // Demand for a branch: influence 500, variant 2 and closeness 8 give 10 - 2 + 8 = 16, just
        // enough when one side is free; two free sides need only 8.
        const int g = LocalInfluence / 50 - TerrainVariant + Closeness;
        const int stationX = AttemptStationX;
        const int stationY = AttemptStationY;
        // New branches leave a road only at regular spacings and never near
        // another junction.
        auto spacingHolds = [&]() {
            // Closeness 0 gives a spacing of 9, closeness 33 one of 5. The test below also keeps
            // the modulo from dividing by zero.
            const int spacing = (33 - Closeness) / 8 + 5;
            if (spacing <= 0)
                return false;
            // The added 10 outweighs the at most 8 subtracted. With a station at (12, 8) the phase
            // is x + y + 5, so a spacing of 9 allows branches where x + y is 4, 13, 22 and so on.
            const int phase = x - (stationY % 5) - (stationX % 5) + y + 10;
            if (phase % spacing != 0)
                return false;
            return CountInStamp(2, x, y, IsRoadJunctionCell) == 0;
        };
        if (count == 1) {
            if (g < 16)
                return;
            if (IsGroundStationType0(CurrentStation) && PlatRand() % 100 < 50)
                return;
            if (!spacingHolds())
                return;
            if (cell.Kind != kKindRoad || cell.Index != kDevelopGrowthTJunction)
                return;
            Walker = {0, 1, cell.Direction & 3, x, y, 0};
            if (!AdvanceWalker())
                return;
            const int wx = Walker.X;
            const int wy = Walker.Y;
            // AdvanceWalker judged a continuation cell by its owner; here the cell's own kind must
            // allow a road too.
            if (!IsFreeForRoad(wx, wy, false) || GetTerrainCellByte3(wx, wy) != 0 ||
                !CanRoadCrossCell(g_pStructMap, wx, wy))
                return;
            WalkerStep();
            return;
        }
        if (count == 2) {
            if (g < 8)
                return;
            if (IsGroundStationType0(CurrentStation) && PlatRand() % 100 < 50)
                return;
            if (!spacingHolds())
                return;
        }
    }

    // One place is drawn; if it fails the tests below, the others are not tried.
    const DevelopRoadPlace& place = places[PlatRand() % count];
    const StructCell* ground = GetDevelopGroundCell(place.X, place.Y);
    if (!ground || ground->Kind == kKindRoad || !IsFreeForRoad(place.X, place.Y, false) ||
        GetTerrainCellByte3(place.X, place.Y) != 0 || !CanRoadCrossCell(g_pStructMap, place.X, place.Y))
        return;
    // The walker starts on the new place, not on the road, so WalkerStep lays there without moving
    // first.
    Walker = {0, 1, place.K, place.X, place.Y, 0};
    WalkerStep();
}

// A dead end goes on the first call that finds no building in its stamp. Other road cells go by
// chance: 1 in 20 for a junction without buildings, 1 in 10 for a cell with a single road cell in
// stamp 0.
void CDevelopManager::RoadDecay(StructCell* cell, int x, int y, int level)
{
    if (!cell || !g_pStructMap || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    // A level crossing left alone becomes the plain straight track it lies on.
    auto crossingToTrack = [&]() {
        const int piece = (cell->Direction & 1) != 0 ? kDevelopGrowthStraightA : kDevelopGrowthStraightB;
        PlaceStructure(g_pStructMap, kKindTrack, piece, 0, x, y, level);
        if (MapAutoUpdate && g_pMapData)
            g_pMapData->RedrawRect(x - 1, y - 1, 3, 3, kRedrawStructures | kRedrawTrack);
    };
    const bool crossing = GetRoadLinkClass(*cell) == kRoadLinkCrossing;

    if (MatchRoadShape(x, y) >= 0) {
        if (CountInStamp(1, x, y, IsBuildingCell) != 0)
            return;
        // Demolishing a crossing would take the rail with it, so it is replaced by track instead.
        if (crossing)
            crossingToTrack();
        else
            Demolish(level, x, y);
        RequestDevelopRedraw(true);
        return;
    }

    bool removed = false;
    if (cell->Kind == kKindRoad &&
        (cell->Index == kDevelopGrowthTJunction || cell->Index == kDevelopGrowthCrossroads) &&
        CountInStamp(2, x, y, IsBuildingCell) == 0 && PlatRand() % 20 == 0) {
        Demolish(level, x, y);
        removed = true;
    }
    // The draw stands first, so it is used up even when the junction was just removed; the removed
    // test then keeps the cell from being demolished twice.
    if (PlatRand() % 10 == 0 && !removed && CountInStamp(0, x, y, IsRoadOrCrossingCell) == 1) {
        if (crossing)
            crossingToTrack();
        else
            Demolish(level, x, y);
        removed = true;
    }
    if (removed && MapAutoUpdate)
        RequestDevelopRedraw(true);
}

void CDevelopManager::SeedRoads()
{
    const StationRecord* station = CurrentStation;
    if (!station || !g_pStructMap)
        return;
    RoadSeedPoint points[kMaxRoadSeedPoints];
    const int n = GetSeedPoints(*station, points);
    if (n == 0)
        return;
    int linked = 0;
    for (int i = 0; i < n; ++i) {
        if (IsRoadLinkedGround(points[i].X, points[i].Y))
            ++linked;
    }
    // Up to 4 linked points give a threshold of 10, and 5 or 6 give 20, so a well-connected
    // station needs more influence.
    const int threshold = (linked / 5 + 1) * 10;
    for (int i = 0; i < n; ++i) {
        // The starting point depends on the station: owner (7, 4) with n = 3 gives the order 2, 0,
        // 1.
        const RoadSeedPoint p = points[(station->OwnerX + station->OwnerY + i) % n];
        int level = -1;
        GetDevelopGroundCell(p.X, p.Y, &level);
        // The link is tested again because a seed laid earlier in this loop may have turned the
        // point into road.
        if (level < 2 || level > 11 || IsRoadLinkedGround(p.X, p.Y))
            continue;
        const int s = GetInfluence(p.X, p.Y);
        if (LogisticHash(p.Y * 256 + p.X, 20) + s < threshold)
            continue;
        if (!IsFreeForRoad(p.X, p.Y, true))
            continue;
        // Influence 35 tolerates 3 road cells in the stamp; a negative influence tolerates none.
        const int allowed = std::min(std::max(s / 10, 0), 10);
        if (CountInStamp(1, p.X, p.Y, IsRoadOrCrossingCell) > allowed)
            continue;
        // The walker already stands on the point, so the random direction only orients the road
        // piece.
        Walker = {0, 1, PlatRand() % 2, p.X, p.Y, 0};
        WalkerStep();
    }
}
