/*
 * Puts the rail tool's stored state back to where a new segment or single piece can start. Both
 * resets take the cursor cell from ResetRailToolCell and ask for the tool cursor even without a
 * grid.
 */
#include "construction/RailToolReset.h"

#include "core/WorldPointers.h"
#include "render/ConstructionPreviews.h"
#include "world/RailStartCandidates.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

void ResetRailTool(CStructMap* grid)
{
    if (grid) {
        RailToolState& tool = grid->RailTool;
        tool.State = 0;
        tool.EntryCount = 0;
        tool.LevelSetting = kRailLevelFollowsGround;
        tool.StartPiece = -1;
        tool.Heading = 0;
        tool.HeadingFixed = 0;
        ResetRailToolCell(grid);
    }
    // With no candidates left, RailToolStep takes its start level from the build level again.
    g_RailCandidateCount = 0;
    SetToolCursorFlag(1);
}

void ResetRailPlacement()
{
    if (g_pStructMap) {
        g_pStructMap->RailTool.PieceDirection = 0;
        ResetRailToolCell(g_pStructMap);
    }
    SetToolCursorFlag(1);
    g_BuildPreview.Mode = 0;
}
