/*
 * Ties the selected train to the rail tool's cursor: starting the tool stores the train in the
 * structure grid, placing lays that stored train at the cursor cell, and a hook tells the
 * interface input whether the selected train still waits for its place.
 */
#include "ui/TrainPlacementTool.h"

#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "ui/UiInput.h"
#include "construction/RailToolReset.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

void ResetRailToolForTrain()
{
    if (g_pStructMap != nullptr)
        g_pStructMap->RailTool.TrainIndex = g_SelectedTrain;
    ResetRailTool(g_pStructMap);
}

int PlaceSelectedTrainAtCursor(int go)
{
    CStructMap* grid = g_pStructMap;
    // Comes before the cursor fields are read below, so the train is laid at the cell just
    // computed.
    UpdateBuildCursor(grid);
    if (go == 0)
        return 0;
    if (grid == nullptr)
        return kTrainPlacementUnsuitable;
    const RailToolState& tool = grid->RailTool;
    return PlaceTrainOnTrack(tool.TrainIndex, tool.CursorX, tool.CursorY, tool.CursorLevel);
}

bool IsSelectedTrainBeingPlaced()
{
    const CTrainOperation* trains = g_pTrainOperation;
    return trains != nullptr && trains->IsTrainSlotUsed(g_SelectedTrain) && trains->placed[g_SelectedTrain] == 0;
}

void InstallTrainPlacementTool()
{
    g_pfnIsSelectedTrainBeingPlaced = IsSelectedTrainBeingPlaced;
}

void RemoveTrainPlacementTool()
{
    if (g_pfnIsSelectedTrainBeingPlaced == IsSelectedTrainBeingPlaced)
        g_pfnIsSelectedTrainBeingPlaced = nullptr;
}
