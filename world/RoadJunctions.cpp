// The road network's shapes: which neighbours a road cell links to, the
// junction pattern its neighbourhood matches, and where a road may not go.
#include "world/StructPlacement.h"

#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

namespace {

// The eight neighbours of a cell, row by row from y - 1 to y + 1 and within a
// row from x - 1 to x + 1, the centre left out. Bit n of a neighbour mask
// stands for neighbour n.
struct RoadNeighbour {
    int Dx;
    int Dy;
};
constexpr RoadNeighbour kRoadNeighbours[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// One junction pattern: the neighbours that must be linked, those that must
// not be, and the road type it gives.
struct RoadJunctionPattern {
    uint8_t Linked;
    uint8_t NotLinked;
    uint8_t Index;
    uint8_t Direction;
};

// Builds the two masks from the three rows of a pattern: R linked, - not
// linked, . either (the centre is always '.').
constexpr RoadJunctionPattern MakeRoadPattern(const char (&rows)[10], uint8_t index, uint8_t direction)
{
    RoadJunctionPattern p{0, 0, index, direction};
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            continue;
        if (rows[i] == 'R')
            p.Linked = static_cast<uint8_t>(p.Linked | (1 << n));
        else if (rows[i] == '-')
            p.NotLinked = static_cast<uint8_t>(p.NotLinked | (1 << n));
        ++n;
    }
    return p;
}

constexpr RoadJunctionPattern kRoadJunctionPatterns[15] = {
    MakeRoadPattern("-R-R.R-R-", 3, 0), // crossroads
    MakeRoadPattern("-R-R.R.-.", 2, 0), // T junctions
    MakeRoadPattern("-R.R.--R.", 2, 1),
    MakeRoadPattern(".-.R.R-R-", 2, 2),
    MakeRoadPattern(".R--.R.R-", 2, 3),
    MakeRoadPattern(".R--.R.-.", 1, 0), // corners
    MakeRoadPattern("-R.R.-.-.", 1, 1),
    MakeRoadPattern(".-.R.--R.", 1, 2),
    MakeRoadPattern(".-.-.R.R-", 1, 3),
    MakeRoadPattern("...-.-.R.", 0, 0), // straights
    MakeRoadPattern(".R.-.-.R.", 0, 0),
    MakeRoadPattern(".R.-.-...", 0, 0),
    MakeRoadPattern(".-...R.-.", 0, 1),
    MakeRoadPattern(".-.R.R.-.", 0, 1),
    MakeRoadPattern(".-.R...-.", 0, 1),
};

// The four 2 x 2 blocks that a new road may not complete: masks over the
// neighbours that hold road or crossing cells.
constexpr uint8_t kRoadForbiddenSquares[4] = {
    MakeRoadPattern(".....R.RR", 0, 0).Linked,
    MakeRoadPattern("...R..RR.", 0, 0).Linked,
    MakeRoadPattern("RR.R.....", 0, 0).Linked,
    MakeRoadPattern(".RR..R...", 0, 0).Linked,
};

// The terrain level of a cell on the map; -1 without terrain.
int RoadTerrainLevel(int x, int y)
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated())
        return -1;
    return g_pMapData->Grid.Cell(x, y).Level;
}

// The link class of the neighbour (x + dx, y + dy) at its terrain level.
int RoadNeighbourClass(CStructMap* grid, int x, int y, const RoadNeighbour& n, uint8_t* direction)
{
    const int nx = x + n.Dx;
    const int ny = y + n.Dy;
    if (!IsStructMapCell(nx, ny))
        return kRoadLinkNone;
    const int level = RoadTerrainLevel(nx, ny);
    const int linkClass = GetRoadLinkClassAt(grid, level, nx, ny);
    if (linkClass != kRoadLinkNone && direction)
        *direction = grid->Cell(level, nx, ny).Direction;
    return linkClass;
}

// Bit n set for each neighbour n that the road at (x, y) links to: a road,
// or a level crossing lying straight above or below with an odd direction or
// straight left or right with an even one.
uint8_t RoadLinkedNeighbours(CStructMap* grid, int x, int y)
{
    uint8_t mask = 0;
    for (int n = 0; n < 8; ++n) {
        uint8_t direction = 0;
        const int linkClass = RoadNeighbourClass(grid, x, y, kRoadNeighbours[n], &direction);
        bool linked = false;
        if (linkClass == kRoadLinkRoad) {
            linked = true;
        } else if (linkClass == kRoadLinkCrossing) {
            const RoadNeighbour& d = kRoadNeighbours[n];
            if (d.Dx == 0)
                linked = (direction & 1) != 0;
            else if (d.Dy == 0)
                linked = (direction & 1) == 0;
        }
        if (linked)
            mask = static_cast<uint8_t>(mask | (1 << n));
    }
    return mask;
}

bool RoadIsCrossingCell(const StructCell& cell)
{
    return cell.Kind == kKindTrack && cell.Index >= kFirstCrossingPart && cell.Index <= kLastCrossingPart;
}

} // namespace

int GetRoadLinkClass(const StructCell& cell)
{
    if (cell.Kind == kKindRoad)
        return kRoadLinkRoad;
    if (RoadIsCrossingCell(cell))
        return kRoadLinkCrossing;
    return kRoadLinkNone;
}

int GetRoadLinkClassAt(CStructMap* grid, int level, int x, int y)
{
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return kRoadLinkNone;
    return GetRoadLinkClass(grid->Cell(level, x, y));
}

int MatchRoadJunctionPattern(CStructMap* grid, int x, int y)
{
    const uint8_t linked = RoadLinkedNeighbours(grid, x, y);
    for (int p = 0; p < 15; ++p) {
        const RoadJunctionPattern& pattern = kRoadJunctionPatterns[p];
        if ((linked & pattern.Linked) == pattern.Linked && (linked & pattern.NotLinked) == 0)
            return p;
    }
    return -1;
}

void UpdateRoadJunctions(CStructMap* grid, int x, int y, int level, int withSelf)
{
    if (!grid || !grid->Allocated())
        return;
    struct Listed {
        int X;
        int Y;
        int Level;
    };
    Listed list[5];
    int count = 0;
    if (withSelf && IsStructMapCell(x, y) && IsStructLevel(level))
        list[count++] = {x, y, level};
    static constexpr RoadNeighbour kOrder[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const RoadNeighbour& n : kOrder) {
        const int nx = x + n.Dx;
        const int ny = y + n.Dy;
        if (!IsStructMapCell(nx, ny))
            continue;
        const int lv = RoadTerrainLevel(nx, ny);
        if (GetRoadLinkClassAt(grid, lv, nx, ny) != kRoadLinkNone)
            list[count++] = {nx, ny, lv};
    }
    for (int i = count - 1; i >= 0; --i) {
        const int p = MatchRoadJunctionPattern(grid, list[i].X, list[i].Y);
        if (p < 0)
            continue;
        StructCell& cell = grid->Cell(list[i].Level, list[i].X, list[i].Y);
        if (RoadIsCrossingCell(cell))
            continue;
        cell.Kind = kKindRoad;
        cell.Index = kRoadJunctionPatterns[p].Index;
        cell.Direction = kRoadJunctionPatterns[p].Direction;
        cell.State = 0;
    }
}

int CanRoadCrossCell(CStructMap* grid, int x, int y)
{
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y))
        return 0;
    const int level = RoadTerrainLevel(x, y);
    if (!IsStructLevel(level))
        return 0;
    const StructCell& cell = grid->Cell(level, x, y);
    if (cell.Kind == kKindTrack && (RoadIsCrossingCell(cell) || !IsBasicStraightTrack(cell.Index)))
        return 0;
    if (cell.Kind == kKindContinuation && GetCellKind(level, x, grid, y) == kKindTrack &&
        GetCellIndex(level, x, grid, y) == 1)
        return 0;

    uint8_t present = 0;
    for (int n = 0; n < 8; ++n) {
        if (RoadNeighbourClass(grid, x, y, kRoadNeighbours[n], nullptr) != kRoadLinkNone)
            present = static_cast<uint8_t>(present | (1 << n));
    }
    for (const uint8_t square : kRoadForbiddenSquares) {
        if ((present & square) == square)
            return 0;
    }
    return 1;
}
