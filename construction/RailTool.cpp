/*
 * Drives a rail segment from its first press to its commit, one call per frame. Each call
 * refreshes the cursor, handles a press, then plans the chain anew, adds bridges and checks the
 * result, which clears the lay flag of entries that fail. The state lives in the grid's RailTool
 * and in the global candidate list, so a later call picks up what the previous one left. The
 * pressed-at-start flag decides whether the next press commits at once or first goes through the
 * candidate handling.
 */
#include "construction/RailTool.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "construction/RailChainPlan.h"
#include "construction/RailCommit.h"
#include "world/RailLayingTable.h"
#include "world/RailStartCandidates.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"
#include "construction/ToolCursor.h"
#include "world/TrackOccupancy.h"
#include "construction/TrackPlacementChecks.h"

#include <cstdlib>

namespace {

constexpr int kRailStraightEvenAxis = 37;
constexpr int kRailStraightOddAxis = 32;
constexpr int kRailOffMapGround = 2;

// The press that starts a segment at the cursor cell. False when the start
// is refused (a train stands there, or the cell offers no start), and the
// tool stays idle.
bool StartRailSegment(CStructMap* grid, RailToolState& tool)
{
    tool.StartX = tool.CursorX;
    tool.StartY = tool.CursorY;
    g_RailPressedAtStart = 1;
    if (FindTrainAtCell(tool.StartX, tool.StartY, tool.StartLevel) != 0)
        return false;

    const int n = BuildRailStartCandidates(grid, g_RailCandidates, tool.StartX, tool.StartY, tool.StartLevel);
    if (n == kRailStartRefused) {
        g_RailCandidateCount = 0;
        return false;
    }
    tool.EntryCount = 0;
    tool.YMajor = 0;
    tool.HeadingFixed = 0;
    tool.State = 1;
    tool.StartPiece = -1;
    tool.Heading = -1;
    tool.CandidateIndex = -1;
    g_RailCandidateCount = n > 0 ? CountPendingRailCandidates(g_RailCandidates) : 0;
    const RailStartCandidate& first = g_RailCandidates[0];
    if (first.PieceId != -1)
        tool.CandidateIndex = 0;

    if (n == kRailStartCornerHalf || n == kRailStartCrossing) {
        tool.StartPiece = first.PieceId;
        tool.Heading = first.ContinueHeading;
        tool.HeadingFixed = 1;
    } else if (n > 0) {
        // The start may have been moved to another cell. The cursor is moved with it, so the delta
        // of this step is zero and the press still counts as one on the start cell.
        if (g_RailStartMoved == 1) {
            tool.StartX = tool.CursorX = first.X;
            tool.StartY = tool.CursorY = first.Y;
            tool.StartLevel = first.Level;
        }
        tool.Heading = first.ContinueHeading;
        tool.HeadingFixed = 1;
        tool.StartPiece = g_RailCandidateCount > 0 ? first.PieceId : -1;
    }
    return true;
}

// The selected start candidate, null for none.
const RailStartCandidate* SelectedRailCandidate(const RailToolState& tool)
{
    if (tool.CandidateIndex < 0 || tool.CandidateIndex >= kRailCandidateCapacity)
        return nullptr;
    return &g_RailCandidates[tool.CandidateIndex];
}

// One placement check of the final check, entered into the second
// affected-cell list.
int CheckRailEntryPiece(CStructMap* grid, int id, int direction, const RailSegmentEntry& e, int level, int status)
{
    return CheckTrackPiecePlacement(grid, id, direction, e.X, e.Y, level, status, 1);
}

// The pier of an entry: its foot on the ground and its shaft up to the
// level below the track.
int CheckRailPier(CStructMap* grid, const RailSegmentEntry& e, int status)
{
    const int ground = IsStructMapCell(e.X, e.Y) && g_pMapData ? GetTerrainLevel(e.X, e.Y) : kRailOffMapGround;
    int r = CheckRailEntryPiece(grid, kRailPierFoot, e.Direction, e, ground, status);
    // A height of 3 over ground 2 tests shafts at 3 and 4; a height of 1 or less tests the foot
    // alone.
    for (int lv = ground + 1; lv <= ground + e.HeightAboveGround - 1; ++lv) {
        const int shaft = CheckRailEntryPiece(grid, kRailPierShaft, e.Direction, e, lv, status);
        // A refusal sticks: the remaining shafts are still tested but cannot overwrite it.
        if (r != kTrackPieceRefused)
            r = shaft;
    }
    return r;
}

// Checks every planned entry in order; an entry that cannot be built (and,
// since the status carries on, every entry after it) loses its lay flag.
void CheckRailChain(CStructMap* grid, RailToolState& tool)
{
    tool.ChainStatus = kRailChainBuildable;
    const int count = tool.EntryCount < kRailChainCapacity ? tool.EntryCount : kRailChainCapacity;
    for (int i = 0; i < count; ++i) {
        RailSegmentEntry& e = tool.Chain[i];
        if (e.BuildStatus == kTrackPieceRefused)
            tool.ChainStatus = kRailChainRefused;
        const int status = tool.ChainStatus;
        int r = 0;
        // A portal is tested as two pieces, the straight track of its axis and the tunnel front,
        // and both must be buildable. Once the chain is refused, it goes through the other branch
        // as a single piece.
        if (e.PieceId == kRailTunnelPortal && status != kRailChainRefused) {
            const int straight = (e.Direction & 1) == 0 ? kRailStraightEvenAxis : kRailStraightOddAxis;
            r = CheckRailEntryPiece(grid, straight, 0, e, e.Level, status);
            const int front = CheckRailEntryPiece(grid, kRailTunnelFront, e.Direction, e, e.Level, status);
            if (r == kTrackPieceBuildable)
                r = front;
        } else {
            r = CheckRailEntryPiece(grid, e.PieceId, e.Direction, e, e.Level, status);
            int top = -1;
            if (e.PieceId == kRailBridgeEnd)
                top = kRailBridgeEndTop;
            else if (e.PieceId == kRailBridgeMiddle)
                top = kRailBridgeMiddleTop;
            // Bridge pieces have a second part to test at the same level. Its result counts only
            // if the first part was buildable, so an earlier failure is kept.
            if (top >= 0) {
                const int upper = CheckRailEntryPiece(grid, top, e.Direction, e, e.Level, status);
                if (r == kTrackPieceBuildable)
                    r = upper;
            }
        }
        if (e.Pier == 1 && r != kTrackPieceRefused) {
            if (CheckRailPier(grid, e, status) == kTrackPieceRefused) {
                e.Pier = 0;
                e.Lay = 0;
                r = kTrackPieceRefused;
            }
        }
        // CommitRailSegment skips entries whose Lay is not 1, so clearing it here is what keeps a
        // failed entry out of the grid.
        if (r != kTrackPieceBuildable) {
            e.Lay = 0;
            tool.ChainStatus = kRailChainRefused;
        }
    }
}

} // namespace

int RailToolStep(int go, int applyPress)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return kRailChainRefused;
    RailToolState& tool = grid->RailTool;

    UpdateBuildCursor(grid);
    // Without pending candidates the start level follows the build level, even during a drag. With
    // candidates it stays as the start press left it.
    if (g_RailCandidateCount < 1)
        tool.StartLevel = g_BuildLevelSetting;

    bool startPress = false;
    if (go != 0) {
        if (tool.State == 0) {
            if (!StartRailSegment(grid, tool))
                return kRailChainRefused;
            startPress = true;
        } else if (tool.State == 1 && g_RailPressedAtStart == 1) {
            // This runs before the planning below, so what gets laid is the chain planned and
            // checked by an earlier step.
            CommitRailSegment(grid);
        }
    }
    if (tool.State != 1)
        return tool.ChainStatus;

    if (g_RailCandidateCount > 0 && applyPress != 0) {
        if (tool.CursorX == tool.StartX && tool.CursorY == tool.StartY) {
            // The press that began the segment keeps candidate 0. With 3 candidates, further
            // presses on the start cell select 1, then 2, then 0 again.
            if (!startPress && ++tool.CandidateIndex >= g_RailCandidateCount)
                tool.CandidateIndex = 0;
            // At 0 the flag keeps the next press from committing above, so that press can step to
            // another branch here or, on a different cell, commit below.
            g_RailPressedAtStart = 0;
        } else {
            g_RailPressedAtStart = 1;
            if (go != 0) {
                CommitRailSegment(grid);
                return tool.ChainStatus;
            }
        }
    }
    const RailStartCandidate* selected = SelectedRailCandidate(tool);
    if (selected) {
        tool.StartPiece = selected->PieceId;
        tool.Heading = selected->ContinueHeading;
    }

    tool.DeltaX = tool.CursorX - tool.StartX;
    tool.DeltaY = tool.CursorY - tool.StartY;
    // The count still comes from the previous plan. Once that held two entries, this step leaves
    // the axis and heading alone, so later cursor moves do not turn the start. A delta of (3, -5)
    // makes y the major axis, and so does a tie such as (0, 0).
    if (tool.EntryCount < 2) {
        tool.YMajor = std::abs(tool.DeltaX) <= std::abs(tool.DeltaY) ? 1 : 0;
        if (tool.HeadingFixed == 0)
            tool.Heading = GetRailHeadingFromDelta(tool.DeltaX, tool.DeltaY);
    }

    PlanRailChain(grid, tool, selected, g_RailCandidateCount > 0 ? 1 : 0);
    ApplyRailBridgePass(tool);
    CheckRailChain(grid, tool);
    return tool.ChainStatus;
}

int RailToolStep(int go) { return RailToolStep(go, go); }
