// The passenger-mix test, the replacement test, the direction search and the
// footprint check of the development's building step.
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopLevels.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopOwnership.h"
#include "sim/DevelopPassengers.h"
#include "sim/DevelopRoads.h"
#include "sim/DevelopScores.h"
#include "sim/DevelopTable.h"
#include "world/AffectedCells.h"
#include "world/ConstructionManager.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

namespace {

// The platform length the placement check gets for a development structure.
constexpr int kDevelopCheckPlatformLength = 5;

// Kinds the development never replaces.
bool IsDevelopFixedKind(int kind)
{
    // Kind 41 is not listed because one of its indexes can be replaced; CanReplaceCell handles it.
    switch (kind) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
    case 14:
    case 25:
    case 27:
    case 28:
    case 30:
    case 32:
    case 34:
    case 36:
    case 38:
    case 40:
    case 42:
    case 43:
    case 44:
        return true;
    default:
        return false;
    }
}

// Whether levels level + 1 .. level + height - 1 of (x, y) hold anything
// (levels past the top of the grid hold nothing).
bool IsDevelopSpaceAboveTaken(int x, int y, int level, int height)
{
    // The ground cell itself is left to the replacement test. A height of 3 on level 2 looks at
    // levels 3 and 4; a height of 1 looks at nothing.
    for (int l = level + 1; l <= level + height - 1 && l < kStructLevels; ++l)
        if (g_pStructMap->Cell(l, x, y).Kind != kKindEmpty)
            return true;
    return false;
}

// The cell checks of a footprint of sx by sy ending at (x, y) on ground
// level `level`: every cell on the map, on that ground level, without the
// terrain's byte 3, free above up to the height and passing the test.
bool DevelopFootprintPasses(CDevelopManager& manager, int kind, int index, int x, int y, int level, int sx, int sy,
                            DevelopReplaceTest test)
{
    const int height = GetStructHeightLevels(kind, index);
    for (int r = 0; r < sy; ++r)
        for (int c = 0; c < sx; ++c) {
            // The footprint grows towards smaller coordinates: 3 by 2 at (10, 20) covers x 8..10
            // and y 19..20.
            const int cx = x - c;
            const int cy = y - r;
            if (!IsStructMapCell(cx, cy) || GetTerrainCellByte3(cx, cy) != 0 || GetTerrainLevel(cx, cy) != level)
                return false;
            if (IsDevelopSpaceAboveTaken(cx, cy, level, height))
                return false;
            // The test comes last because CanReplaceCell may draw a random number and lower the
            // cell's level, which a cell already refused must not cause. It receives the owner's
            // structure but the coordinates of the footprint cell. A null test accepts whatever
            // stands there.
            if (test && !test(manager, *FindDevelopOwner(level, cx, cy).Cell, kind, index, cx, cy, level))
                return false;
        }
    return true;
}

bool IsDevelopTowerUnbuilt(int kind, int x, int y, int level)
{
    // Only the two tower kinds can count as unbuilt, and without a construction manager they count
    // as finished.
    if (kind != kKindHighRise && kind != kKindSuperHighRise)
        return false;
    return g_pConstructionManager && !IsBuildStageComplete(*g_pConstructionManager, x, y, level);
}

} // namespace

bool IsKindAllowed(const CDevelopManager& manager, int kind, int index)
{
    const DevelopRecord& record = GetDevelopRecord(kind, index);
    if (record.Flags & kDevelopAlwaysAllowed)
        return true;
    const CDevelopAgent* agent = manager.CurrentAgent;
    // Mode indexes the mix table below, so a missing agent or a mode outside the table refuses the
    // structure.
    if (!agent || agent->Mode < 0 || agent->Mode >= kPassengerMixCount)
        return false;
    for (int b = 1; b <= 6; ++b) {
        if (!(record.Flags & (1u << b)))
            continue;
        // With a mix value of 30, an area share of 0.25 passes (25) and 0.35 refuses (35). Equal
        // values pass, and one category over its limit is enough to refuse. Category 0 is not
        // tested.
        if (agent->Shares[b] * 100.0f > static_cast<float>(g_PassengerMixes[agent->Mode][b]))
            return false;
    }
    return true;
}

// Absolute refusals come first, then the weights decide. For an existing weight of 4, a new weight
// of 8 or more replaces at once, 4 or less needs level 0, and 5 to 7 goes on to the random step
// and the target level.
int CanReplaceCell(CDevelopManager& manager, const StructCell& existing, int kind, int index, int x, int y, int level)
{
    const int ek = existing.Kind;
    const int ei = existing.Index;
    if (ek == kKindEmpty)
        return 1;
    if (IsDevelopFixedKind(ek) || (ek == 41 && ei != 4))
        return 0;
    // A weight of 10 protects a structure from any replacement, however heavy the new one is.
    const int wo = GetDevelopRecord(ek, ei).Weight;
    if (wo == 10)
        return 0;
    // Ownership and construction progress are looked up at the owner cell, since (x, y) may be a
    // continuation cell. When no owner is found, both tests are skipped.
    const DevelopOwner owner = FindDevelopOwner(level, x, y);
    if (owner.Level >= 0 && IsPlayerOwnedKind(ek, owner.X, owner.Y))
        return 0;
    // A field does not replace another field, even one of a different index.
    if (ek == 4 && kind == 4)
        return 0;
    if (ek == kind && ei == index)
        return 0;
    if (owner.Level >= 0 && IsDevelopTowerUnbuilt(ek, owner.X, owner.Y, owner.Level))
        return 0;
    const int wn = GetDevelopRecord(kind, index).Weight;
    // Read before the random lowering below, so the level 0 test still uses the level the cell had
    // on entry.
    const int before = manager.GetLevel(x, y);
    if (wn >= 2 * wo)
        return 1;
    if (wo >= wn)
        return before == 0 ? 1 : 0;
    // About half the calls lower the level, and this stays in force even if the answer is 0 or the
    // building later fails. Repeated attempts can therefore wear down a cell that refuses at
    // first.
    if (PlatRand() % 100 < 50)
        LowerLevel(manager, x, y, wn);
    if (before == 0)
        return 1;
    const int target =
        CalcTargetLevel(manager, kind, index, x, y, manager.AttemptStationX, manager.AttemptStationY);
    // The level is read again because the lowering above may have brought it below the target.
    return manager.GetLevel(x, y) < target ? 1 : 0;
}

int ChooseDirection(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y,
                    DevelopReplaceTest test)
{
    int level = 0;
    if (GetDevelopGroundCell(x, y, &level) == nullptr)
        return -1;
    const int height = GetStructHeightLevels(kind, index);
    const DevelopRecord& record = GetDevelopRecord(kind, index);
    for (int n = 0; n < 4; ++n) {
        // The mask wraps the turn: a start of 3 tries 3, 0, 1, 2. Width and depth are fetched anew
        // because they depend on the direction.
        const int d = (startDirection + n) & 3;
        const int sx = GetStructSizeX(kind, index, d);
        const int sy = GetStructSizeY(kind, index, d);
        const bool refused =
            DevelopCheckPlacement(kind, index, d, x, y, level, kDevelopCheckPlatformLength) == kPlacementRefused;
        if (sx == 1 && sy == 1) {
            // A single cell that does not fit fits in no direction.
            if (GetTerrainCellByte3(x, y) != 0 || refused || IsDevelopSpaceAboveTaken(x, y, level, height))
                return -1;
            if (test && !test(manager, *FindDevelopOwner(level, x, y).Cell, kind, index, x, y, level))
                return -1;
        } else if (refused || !DevelopFootprintPasses(manager, kind, index, x, y, level, sx, sy, test)) {
            // Only this direction is given up. The next turn runs the test again on its cells, so
            // a cell shared by several footprints may be drawn for more than once.
            continue;
        }
        const int side = record.RoadSide[d];
        // A record with no road side for this direction settles the search here: either no road is
        // needed, or a road must lie beside this footprint. If it does not, the remaining
        // directions are not tried.
        if (side == kDevelopNoRoadSide) {
            if (record.RoadAnywhere == 0)
                return d;
            return RoadBeside(x, y, sx, sy) ? d : -1;
        }
        if (RoadOnSide(x, y, side, sx, sy))
            return d;
    }
    return -1;
}

int DevelopCheckPlacement(int kind, int index, int direction, int x, int y, int level, int platformLength)
{
    // Whatever the two lists held before the call is lost, so collected cells cannot be kept
    // across a development check.
    ClearAffectedCells();
    ClearSecondAffectedCells();
    const int answer = CheckPlacement(g_pStructMap, kind, index, direction, x, y, level, platformLength);
    ClearAffectedCells();
    ClearSecondAffectedCells();
    return answer;
}

int CheckFootprintAt(CDevelopManager& manager, int direction, int kind, int index, int x, int y,
                     DevelopReplaceTest test)
{
    int level = 0;
    if (GetDevelopGroundCell(x, y, &level) == nullptr)
        return -1;
    // Any direction is reduced to 0..3, so the result may differ from the argument: 5 returns 1.
    const int d = direction & 3;
    if (DevelopCheckPlacement(kind, index, d, x, y, level, kDevelopCheckPlatformLength) == kPlacementRefused)
        return -1;
    const int sx = GetStructSizeX(kind, index, d);
    const int sy = GetStructSizeY(kind, index, d);
    return DevelopFootprintPasses(manager, kind, index, x, y, level, sx, sy, test) ? d : -1;
}

int GetDevelopBuildCost(int kind, int index)
{
    return 10 * GetDevelopRecord(kind, index).Cost;
}

void PayDevelopCost(CDevelopManager& manager, int cost)
{
    CDevelopAgent* agent = manager.CurrentAgent;
    if (!agent)
        return;
    // Without a current agent nothing is charged. A budget of 120 and a cost of 150 leaves 0, not
    // -30.
    agent->Budget -= cost;
    if (agent->Budget < 0)
        agent->Budget = 0;
}

bool PassesDevelopFrame(CDevelopManager& manager, int kind, int index, int x, int y, bool kindTest, bool gradeTest)
{
    const CDevelopAgent* agent = manager.CurrentAgent;
    // A budget exactly equal to the cost is enough. Nothing is taken here; payment follows a
    // successful placement.
    if (!agent || agent->Budget < GetDevelopBuildCost(kind, index))
        return false;
    if (kindTest && !IsKindAllowed(manager, kind, index))
        return false;
    return !gradeTest || CheckGrade(manager, GetDevelopRecord(kind, index).Grade, x, y);
}
