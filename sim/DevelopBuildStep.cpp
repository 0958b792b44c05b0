// The building step of the station-area development: a candidate cell near
// the agent's station, what to do with it, and the level nudge of the
// structure standing there.
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopChoiceLists.h"
#include "sim/DevelopLevels.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopScores.h"
#include "sim/DevelopShuffle.h"
#include "world/ConstructionManager.h"
#include "world/ConstructionMaterials.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

#include <cstdlib>

namespace {

// Kinds whose level is nudged toward its target after an attempt.
bool IsDevelopNudgedKind(int kind)
{
    return (kind >= 15 && kind <= 24) || kind == 26 || kind == 29 || kind == 31 || kind == 33 || kind == 35 ||
           kind == 41;
}

} // namespace

// Makes one attempt for the current agent, at the cell its Step selects. The agent must have a
// station and a positive budget. Step is only read here, so advancing it is left to the caller's
// side.
void CDevelopManager::DevelopStep()
{
    CDevelopAgent* agent = CurrentAgent;
    if (!agent || !CurrentStation || agent->Budget <= 0)
        return;
    switch (CurrentStation->Kind) {
    case 0:
        // At a station of kind 0 the mode is decided again on every step from the two running
        // shares, and a tie goes to mode 1. A station of kind 1 keeps the agent's mode, and other
        // kinds end the step.
        agent->Mode = agent->RunningShares[1] >= agent->RunningShares[0] ? 1 : 0;
        break;
    case 1:
        break;
    default:
        return;
    }
    if (agent->Step < 0 || agent->Step >= kDevelopVisitCount)
        return;
    // The visit order holds cell numbers of a square around the station, counted row by row.
    // Remainder and quotient give column and row, and subtracting the radius centres them, so
    // number 0 is the corner with the lowest coordinates.
    const int v = g_DevelopVisitOrder[agent->Step];
    const int x = agent->StationX + v % kDevelopSquareSide - kDevelopSquareRadius;
    const int y = agent->StationY + v / kDevelopSquareSide - kDevelopSquareRadius;
    if (!IsStructMapCell(x, y))
        return;
    TryDevelopAt(x, y);
}

// Walks from (tx, ty) toward the station in up to five random strides, lets CheckCell act on the
// first cell that wins its draw, then nudges the level of whatever stands at the candidate cell.
void CDevelopManager::TryDevelopAt(int tx, int ty)
{
    const CDevelopAgent* agent = CurrentAgent;
    if (!agent)
        return;
    const int sx = agent->StationX;
    const int sy = agent->StationY;
    AttemptStationX = sx;
    AttemptStationY = sy;
    AttemptStationLevel = IsStructMapCell(sx, sy) ? GetTerrainLevel(sx, sy) : 0;
    // These resets let the code after the loop tell that no usable cell was met; otherwise the
    // candidate of an earlier attempt would be nudged.
    CandidateX = -1;
    CandidateY = -1;
    CandidateLevel = -1;
    CandidateCell = nullptr;

    // A distance of 3 gives a span of 8 and strides of 0 to 7, so the walk can pass the station.
    // The added 2 also keeps the divisor above zero when the distance is 0.
    const int spanX = 2 * std::abs(sx - tx) + 2;
    const int spanY = 2 * std::abs(sy - ty) + 2;
    int x = tx;
    int y = ty;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int a = PlatRand() % spanX;
        const int b = PlatRand() % spanY;
        // Strides add up over the attempts because x and y are not reset. The direction depends on
        // the starting cell alone and does not turn round once the station is passed.
        if (sx > tx)
            x += a;
        else if (sx < tx)
            x -= a;
        if (sy > ty)
            y += b;
        else if (sy < ty)
            y -= b;
        if (!IsStructMapCell(x, y) || GetStationArea(x, y) <= 0)
            continue;
        StructCell* cell = GetDevelopGroundCell(x, y);
        if (!cell)
            continue;
        const int level = GetTerrainLevel(x, y);
        // The candidate is recorded before the draw, so when every draw fails the last usable cell
        // still gets its level nudge, without any building.
        CandidateX = x;
        CandidateY = y;
        CandidateLevel = level;
        CandidateCell = cell;
        Closeness = CalcCloseness(x, y, sx, sy);
        Attractiveness = CalcAttractiveness(*this, x, y, sx, sy);
        // Either draw is enough: Closeness of 32 passes about half the time, Attractiveness of 200
        // about a quarter. The second number is drawn only if the first fails.
        if (level >= 2 && level <= 11 &&
            (PlatRand() % 64 < Closeness || PlatRand() % 800 < Attractiveness)) {
            CheckCell();
            break;
        }
    }
    if (CandidateX < 0 || CandidateLevel < 0)
        return;
    // The cell is looked up again because CheckCell may have cleared it, built on it or moved the
    // candidate.
    const StructCell* standing = GetDevelopGroundCell(CandidateX, CandidateY);
    if (!standing || !IsDevelopNudgedKind(standing->Kind))
        return;
    const int target = CalcTargetLevel(*this, standing->Kind, standing->Index, CandidateX, CandidateY,
                                       AttemptStationX, AttemptStationY);
    if (GetLevel(CandidateX, CandidateY) < target)
        RaiseLevel(*this, CandidateX, CandidateY, 3);
    // The level is read anew, so this test sees the effect of the raise above.
    if (GetLevel(CandidateX, CandidateY) > target)
        LowerLevel(*this, CandidateX, CandidateY, 5);
}

void CDevelopManager::CheckCell()
{
    if (!IsStructMapCell(CandidateX, CandidateY) || !IsStructLevel(CandidateLevel) || !g_pStructMap)
        return;
    const int x = CandidateX;
    const int y = CandidateY;
    const int level = CandidateLevel;
    TerrainVariant = GetTerrainVariant(x, y);
    // A variant of 8 leaves the influence as it is; 0 lowers it by 8. The result can therefore be
    // negative.
    LocalInfluence = GetInfluence(x, y) + TerrainVariant - 8;
    CandidateCell = &g_pStructMap->Cell(level, x, y);

    const int kind = CandidateCell->Kind;
    if (kind == 4 && LocalInfluence > 40) {
        // Clearing does not end the step. CandidateCell points into the live map, so the road test
        // below sees the cell as it is now, and a builder may follow at once.
        Demolish(level, x, y);
    } else if (kind == kKindHouse && CountInStamp(0, x, y, TallBuildingScore) >= 2) {
        Demolish(level, x, y);
    } else if ((kind == kKindHighRise || kind == kKindSuperHighRise) && g_pConstructionManager &&
               !IsBuildStageComplete(*g_pConstructionManager, x, y, level)) {
        // A tower still under construction is left alone by the builders.
        return;
    }

    if (GetRoadLinkClass(*CandidateCell) != kRoadLinkNone) {
        // Materials are counted around the station, not around the road cell, and a single unit is
        // enough to try.
        if (CountNearbyMaterials(kMaterialSourceMaterialYards, 1, AttemptStationX, AttemptStationY,
                                 AttemptStationLevel) >= 1)
            ExtendRoad(level, x, y);
        return;
    }

    const CDevelopAgent* agent = CurrentAgent;
    if (!agent || agent->Mode < 0 || agent->Mode >= kDevelopChoiceModes)
        return;
    const DevelopChoiceList& list = g_DevelopChoiceLists[agent->Mode][GetDevelopTier(LocalInfluence)];
    for (int e = 0; e < list.Count; ++e) {
        // Each entry gets its own draw, so a later entry is reached only when all earlier ones
        // missed: chances 2 and 1 in a row come to 20 and 8 percent. The first hit ends the search
        // even if its builder then fails, and when all miss nothing is built.
        if (PlatRand() % 10 < list.Entries[e].Chance) {
            RunDevelopBuilder(*this, list.Entries[e].Kind, x, y, level);
            return;
        }
    }
}
