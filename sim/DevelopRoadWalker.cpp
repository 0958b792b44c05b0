// The development's road walker: every road the development lays goes
// through it. A use sets it to 0 steps with a limit of 1, so it lays at most
// one road cell; it may first move off a road end or step aside onto land a
// road may take.
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopRedraw.h"
#include "sim/DevelopRoads.h"

#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainColours.h"
#include "world/TerrainQueries.h"

namespace {

constexpr int kDevelopWalkerTJunction = 2;

bool WalkerStopped(const DevelopRoadWalker& walker)
{
    return walker.StepsTaken >= walker.StepLimit;
}

void StopWalker(DevelopRoadWalker& walker)
{
    // Using up the remaining steps is what marks a walker as stopped; there is no separate flag.
    walker.StepsTaken = walker.StepLimit;
}

} // namespace

void CDevelopManager::LayRoadCell(int x, int y)
{
    int level = 0;
    const StructCell* ground = GetDevelopGroundCell(x, y, &level);
    if (ground == nullptr || level < 2 || level > 11 || GetRoadLinkClass(*ground) != kRoadLinkNone)
        return;
    // Only the parity of the direction matters: 0 and 2 lay the same piece.
    PlaceStructure(g_pStructMap, kKindRoad, 0, Walker.Direction % 2, x, y, level);
    if (MapAutoUpdate) {
        RequestDevelopRedraw();
        UpdateCellColorTexel(x, y);
    }
}

// Lays at the walker's own position and then moves it on, so callers must first put or advance it
// onto the new cell.
void CDevelopManager::WalkerStep()
{
    if (WalkerStopped(Walker))
        return;
    const int x = Walker.X;
    const int y = Walker.Y;
    if (IsStructMapCell(x, y) && GetTerrainCellByte3(x, y) == 0 && CanRoadCrossCell(g_pStructMap, x, y)) {
        LayRoadCell(x, y);
        // Counted even when LayRoadCell refused the cell, so the attempt ends either way.
        Walker.StepsTaken += 1;
        AdvanceWalker();
        return;
    }
    StopWalker(Walker);
}

// There are two kinds of refusal. The map edge or a road ahead stops the walker, while a non-zero
// terrain byte or a T-junction with road two cells ahead only returns false, which leaves
// AdvanceWalker free to try the sides.
bool CDevelopManager::WalkerCanContinue()
{
    const StructCell* current = GetDevelopGroundCell(Walker.X, Walker.Y);
    const int r = current ? current->Index : -1;
    const DevelopStep2 step = kDevelopWalkerSteps[Walker.Direction & 3];
    const int nx = Walker.X + step.Dx;
    const int ny = Walker.Y + step.Dy;
    if (!IsStructMapCell(nx, ny) || IsRoadLinkedGround(nx, ny)) {
        StopWalker(Walker);
        return false;
    }
    if (GetTerrainCellByte3(nx, ny) != 0)
        return false;
    if (current && current->Kind == kKindRoad && r == kDevelopWalkerTJunction &&
        IsRoadLinkedGround(nx + step.Dx, ny + step.Dy))
        return false;
    return true;
}

// Tries straight ahead first, then the two sides. On success the walker stands on the new cell;
// when nothing fits it is stopped.
bool CDevelopManager::AdvanceWalker()
{
    const StructCell* current = GetDevelopGroundCell(Walker.X, Walker.Y);
    const bool onRoad = current && GetRoadLinkClass(*current) != kRoadLinkNone;
    bool ok = true;
    if (onRoad) {
        ok = WalkerCanContinue();
        if (WalkerStopped(Walker))
            return false;
    }
    const int direction = Walker.Direction & 3;
    if (ok) {
        const int nx = Walker.X + kDevelopWalkerSteps[direction].Dx;
        const int ny = Walker.Y + kDevelopWalkerSteps[direction].Dy;
        if (IsFreeForRoad(nx, ny, true)) {
            Walker.X = nx;
            Walker.Y = ny;
            return true;
        }
    }
    // A road does not turn on a level crossing: it goes straight on or ends.
    if (onRoad && GetRoadLinkClass(*current) == kRoadLinkCrossing) {
        StopWalker(Walker);
        return false;
    }
    const int variant = IsStructMapCell(Walker.X, Walker.Y) ? GetTerrainVariant(Walker.X, Walker.Y) : 0;
    for (int k = 0; k < 2; ++k) {
        // With direction 0 an even variant tries direction 3 first, then 1; an odd one tries them
        // the other way round.
        const int turn = ((k + variant) % 2 == 0) ? direction + 3 : direction + 1;
        const DevelopStep2 side = kDevelopWalkerSteps[turn & 3];
        const int sx = Walker.X + side.Dx;
        const int sy = Walker.Y + side.Dy;
        if (IsStructMapCell(sx, sy) && !IsRoadLinkedGround(sx, sy) && IsFreeForRoad(sx, sy, true)) {
            // Direction stays as it was, so a road laid after a sidestep keeps the old
            // orientation.
            Walker.X = sx;
            Walker.Y = sy;
            return true;
        }
    }
    StopWalker(Walker);
    return false;
}
