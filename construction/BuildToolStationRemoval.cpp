// The build tool's station-side removal (window 15, remove): the pillar and
// understructure columns of elevated stations, whole stations (never while
// a train stands in them), station concourses and material yards, each at
// the owner cell of what the cursor points at.
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/ToolCursor.h"
#include "construction/TrackRemoval.h"

namespace {

constexpr int kStationConcourse = 38;
constexpr int kWholeStationTarget = 57;
constexpr int kStationRemovalMargin = 10;
constexpr int kStationRemovalSide = 21;
constexpr int kStationRemovalMarkMode = 4;

// The apply command with the funds for the displayed total.
bool StationRemovalPaid()
{
    // The command is tested first, so CanAfford runs only on a frame with an apply press. The
    // displayed total is a cost and is negated to become a money change.
    return BuildToolCommand() == kCmdMapClick && CanAfford(WrapNeg(g_BuildCostTotal), 3, 8) != 0;
}

// The clearing of the target's footprint at the build cursor.
int64_t EstimateTargetClearing()
{
    // Reads the target and cursor fields, so SetBuildTarget and the move to the owner cell must
    // come first.
    const BuildToolRecord& t = g_BuildTool;
    return EstimateFootprintClearingCost(t.TargetCategory, t.TargetIndex, ShownToGridDirection(t.TargetDirection),
                                         t.CursorX, t.CursorY, t.CursorLevel);
}

// A pillar (19) or understructure (17, 18) column of an elevated station.
void RemoveStationSupportColumn(int index, int shownDirection)
{
    SetBuildTarget(kKindStation, index, 0, 0, shownDirection);
    if (StationRemovalPaid()) {
        PlayBuildClick();
        if (index == kStationPillar)
            RemoveStationPillarColumn();
        else
            RemoveElevatedStationColumn();
        BookConstructionCost(kKindStation, g_BuildCostTotal);
    }
    RaiseBuildRedraw(true, false, false);
}

// The whole station whose owner cell the cursor stands on.
void RemoveWholeStation(int cellIndex, int shownDirection, int levelOffset)
{
    BuildToolRecord& t = g_BuildTool;
    const StationRecord* record =
        g_pStationTable ? g_pStationTable->FindStationAt(t.CursorX, t.CursorY, t.CursorLevel) : nullptr;
    // Without a record no target is set, so the one cleared at the start of the frame stays empty.
    if (!record)
        return;
    // The cell index counts tracks from zero: index 3 gives a target of 4 tracks.
    SetBuildTarget(kWholeStationTarget, record->Kind, cellIndex + 1, record->PlatformLength, shownDirection);
    t.TargetLevelOffset = levelOffset;
    if (!StationRemovalPaid())
        return;
    // Priced while the station still stands, because the removal below changes the cells this
    // estimate is made for.
    const int64_t clearing = EstimateTargetClearing();
    // The train check comes before the first change to the map, so a refusal leaves station,
    // supports and money as they were.
    if (g_pStationTable->IsStationFreeOfTrains(t.CursorX, t.CursorY, t.CursorLevel) == 0) {
        PostBuildMessage(7, 12);
        return;
    }
    PlayBuildClick();
    g_pStationTable->RemoveElevatedStationSupports(t.CursorX, t.CursorY, t.CursorLevel);
    RemoveStructure(g_pStructMap, t.CursorX, t.CursorY, t.CursorLevel, 1);
    // Works from the target fields filled above and not from the station record, which is no
    // longer read once the structure is removed.
    CalcPickedStructureRemovalCost(t.TargetCategory, t.TargetIndex, t.TargetLevelOffset, t.TargetLength,
                                   t.TargetTracks, 1);
    BookConstructionCost(kWholeStationTarget, clearing);
    RaiseBuildRedraw(true, true, false);
    // The row comes before the column here. With the cursor at x 50 the marked square runs from 40
    // to 60, ten cells to each side.
    MarkMapRect(t.CursorY - kStationRemovalMargin, t.CursorX - kStationRemovalMargin, kStationRemovalSide,
                kStationRemovalSide, kStationRemovalMarkMode);
}

// A concourse (with its property record) or a material yard.
void RemoveStationFacility(int category, bool concourse)
{
    const BuildToolRecord& t = g_BuildTool;
    if (!StationRemovalPaid())
        return;
    PlayBuildClick();
    // Taken before RemoveStructure, for the footprint as it still stands, and booked afterwards.
    const int64_t clearing = EstimateTargetClearing();
    RemoveStructure(g_pStructMap, t.CursorX, t.CursorY, t.CursorLevel, 1);
    CalcDemolitionCost(t.TargetCategory, t.TargetIndex, 1);
    BookConstructionCost(category, clearing);
    // A concourse redraws the other structures, a yard redraws the yards; track is left alone in
    // both cases.
    RaiseBuildRedraw(false, concourse, !concourse);
    MarkCursorFootprint();
    if (concourse) {
        // The cursor still stands on the owner cell, which is where the property record is
        // cleared. The list is rebuilt afterwards so that it reflects the cleared record.
        ClearPropertyRecord(t.CursorX, t.CursorY);
        RebuildBuildPropertyList();
    }
}

} // namespace

void RunStationRemovalMode(const BuildCursorCell& cell)
{
    if (!g_pStructMap || !g_pStructMap->Allocated())
        return;
    UpdateBuildCursor(g_pStructMap);
    // Height of the build level over the ground: a setting of 5 over ground level 3 gives 2.
    const int levelOffset = g_BuildLevelSetting - g_CursorGroundLevel;

    switch (cell.Kind) {
    case kKindStation:
        // The steps below address the structure through the build cursor, so each case first moves
        // it to the owner cell. The cell argument keeps what was read at the start of the frame.
        if (!MoveBuildCursorToOwner())
            return;
        // These three indices are single support columns; any other index is taken as part of a
        // whole station.
        if (cell.Index == kStationPillar || cell.Index == kStationUnderstructureLow ||
            cell.Index == kStationUnderstructureHigh)
            RemoveStationSupportColumn(cell.Index, cell.Direction);
        else
            RemoveWholeStation(cell.Index, cell.Direction, levelOffset);
        break;
    case kStationConcourse:
        if (!MoveBuildCursorToOwner())
            return;
        SetBuildTarget(kStationConcourse, cell.Index, 0, 0, cell.Direction);
        RemoveStationFacility(kStationConcourse, true);
        break;
    case kKindMaterialYard: {
        if (!MoveBuildCursorToOwner())
            return;
        const BuildToolRecord& t = g_BuildTool;
        int category = 0, index = 0, direction = 0;
        // A yard cell's index holds its material units (DropMaterials switches it between 0 and
        // 8), so the yard's size and direction have to come from the property lookup. That
        // direction is a grid one and is turned to a shown one, which EstimateTargetClearing turns
        // back.
        GetPropertyAtOwnerCell(t.CursorX, t.CursorY, t.CursorLevel, &category, &index, &direction);
        SetBuildTarget(category, index, 0, 0, GridToShownDirection(direction));
        RemoveStationFacility(kKindMaterialYard, false);
        break;
    }
    default:
        break;
    }
}
