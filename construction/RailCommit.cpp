/*
 * Turns the chain planned by the rail tool into structures in the grid. The commit ends the drag
 * first, then walks the stored entries in order and writes those that still carry their lay flag,
 * hanging piers under the track where asked. Apart from map and level bounds and the tunnel ramp
 * it tests nothing itself, so the chain has to be checked beforehand.
 */
#include "construction/RailCommit.h"

#include "core/GameHooks.h"
#include "construction/RailChainPlan.h"
#include "world/RailStartCandidates.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainEdit.h"
#include "world/TerrainQueries.h"
#include "construction/TrackPlacementChecks.h"

namespace {

// "The ground would change too much; the tunnel cannot be built here."
constexpr int kRailTunnelMessageGroup = 3;
constexpr int kRailTunnelMessageId = 15;

void PostRailTunnelRefusal()
{
    if (g_GameHooks.PostGameMessage)
        g_GameHooks.PostGameMessage(kRailTunnelMessageGroup, kRailTunnelMessageId, kDefaultMessageMs);
}

// The pier under an entry: the foot on the ground, the shaft on every level
// between it and the track.
void PlaceRailPier(CStructMap* grid, RailSegmentEntry& entry)
{
    const int ground = GetTerrainLevelOrDefault(entry.X, entry.Y);
    entry.HeightAboveGround = static_cast<int16_t>(entry.Level - ground);
    if (!IsStructLevel(ground))
        return;
    PlaceStructure(grid, kKindTrack, kRailPierFoot, entry.Direction, entry.X, entry.Y, ground, 0, 0);
    // With the ground at 3 and the track at 6 the height is 3: the foot stands on level 3, shafts
    // fill 4 and 5, and 6 is left to the track. A height of 1 or less gets no shaft.
    for (int k = 1; k < entry.HeightAboveGround && IsStructLevel(ground + k); ++k)
        PlaceStructure(grid, kKindTrack, kRailPierShaft, entry.Direction, entry.X, entry.Y, ground + k, 0, 0);
}

} // namespace

void CommitRailSegment(CStructMap* grid)
{
    if (grid && grid->Allocated()) {
        RailToolState& tool = grid->RailTool;
        tool.State = 0;
        const int count = tool.EntryCount < kRailChainCapacity ? tool.EntryCount : kRailChainCapacity;
        for (int i = 0; i < count; ++i) {
            RailSegmentEntry& entry = tool.Chain[i];
            if (entry.Lay != 1)
                continue;
            if (!IsStructMapCell(entry.X, entry.Y) || !IsStructLevel(entry.Level))
                continue;
            if (entry.PieceId == kRailTunnelPortal &&
                ShapeCellSlope(entry.X, entry.Y, entry.Level, entry.Direction) == 0) {
                PostRailTunnelRefusal();
                // Pieces already laid by earlier entries stay, and the candidates are still
                // dropped below.
                break;
            }
            PlaceTrackPiece(grid, entry.PieceId, entry.Direction, entry.X, entry.Y, entry.Level);
            if (entry.Pier == 1)
                PlaceRailPier(grid, entry);
        }
    }
    g_RailCandidateCount = 0;
}
