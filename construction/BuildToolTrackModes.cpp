// The build tool's track modes in the rail laying window (14): laying rail
// with the rail-laying tool, the slope piece and the removal of track, over
// a rectangle or at the cursor cell.
#include "core/GameOptions.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "render/ConstructionPreviews.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/JetFlight.h"
#include "sim/Prices.h"
#include "world/AffectedCells.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/MapData.h"
#include "construction/RailTool.h"
#include "construction/RailToolReset.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/ToolCursor.h"
#include "world/TrackOccupancy.h"
#include "construction/TrackPlacementChecks.h"
#include "construction/TrackRemoval.h"
#include "world/TrackShapes.h"

namespace {

constexpr int kStackedTrackParts = 3;

bool BuildGridReady() { return g_pStructMap != nullptr && g_pStructMap->Allocated(); }

// The target a removal at the build cursor would hit, for a track cell:
// the piece's group and variant, or for any other track part (slope,
// support, level crossing ...) its support class. The build cursor moves
// to the owner cell of what it hit.
void SetTrackRemovalTarget(int index, int shownDirection)
{
    BuildToolRecord& t = g_BuildTool;
    const TrackPieceClass piece = ClassifyTrackPiece(index);
    if (piece.Group != -1) {
        t.TargetCategory = kKindFirstTrackGroup + piece.Group;
        t.TargetIndex = piece.Variant;
    } else {
        t.TargetCategory = kKindGradientParts;
        t.TargetIndex = GetStructureClass(index);
        if (IsSlopeUpperPart(index))
            --t.CursorLevel;
    }
    if (IsStructMapCell(t.CursorX, t.CursorY) && IsStructLevel(t.CursorLevel))
        ResolveOwnerCell(g_pStructMap, &t.CursorLevel, &t.CursorX, &t.CursorY);
    t.TargetDirection = shownDirection;
}

// A support part of track: a track cell whose index is no track piece and
// whose support class is 1, 2 or 3.
bool IsTrackSupportCell(int x, int y, int level)
{
    const StructCell& c = g_pStructMap->Cell(level, x, y);
    if (c.Kind != kKindTrack || ClassifyTrackPiece(c.Index).Group != -1)
        return false;
    const int cls = GetStructureClass(c.Index);
    return cls >= 1 && cls <= 3;
}

// Removes the supports that run down and up from the removed track of
// (x, y, level), each run ending at the first other cell.
void RemoveSupportRuns(int x, int y, int level)
{
    for (int l = level - 1; l >= 0 && IsTrackSupportCell(x, y, l); --l)
        RemoveTrackPieceAt(-1, g_pStructMap, x, y, l);
    for (int l = level + 1; l < kStructLevels && IsTrackSupportCell(x, y, l); ++l)
        RemoveTrackPieceAt(-1, g_pStructMap, x, y, l);
}

int64_t PickedColumnRemovalCost()
{
    const BuildToolRecord& t = g_BuildTool;
    return CalcPickedColumnRemovalCost(t.CursorX, t.CursorY, t.CursorLevel, t.TargetLevelOffset);
}

// Removal over the rectangle the area selector gives: every track cell at
// the build level, paid cell by cell, until the money runs out.
void RunAreaTrackRemoval(const BuildCursorCell& cell)
{
    BuildToolRecord& t = g_BuildTool;
    CAreaSelector& selector = *g_pAreaSelector;
    if (cell.Kind == kKindTrack)
        SetTrackRemovalTarget(cell.Index, cell.Direction);

    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TakeAreaToolRect(selector, &x0, &y0, &x1, &y1))
        return;

    bool lastRemoved = false;
    bool paid = true;
    for (int x = x0; x <= x1 && paid; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (!IsStructMapCell(x, y))
                continue;
            const int level = g_BuildLevelSetting;
            t.CursorX = x;
            t.CursorY = y;
            t.CursorLevel = level;
            if (!IsStructLevel(level))
                continue;
            const StructCell& c = g_pStructMap->Cell(level, x, y);
            if (c.Kind != kKindTrack)
                continue;
            SetTrackRemovalTarget(c.Index, GridToShownDirection(c.Direction));
            if (IsTrackCellOccupied(g_pStructMap, x, y, level, 1)) {
                PostBuildMessage(7, 13);
                continue;
            }
            const int64_t cost = PickedColumnRemovalCost();
            if (CanAfford(WrapNeg(cost), 7, 8) == 0) {
                paid = false;
                break;
            }
            int removed = 0;
            for (int k = 0; k < kStackedTrackParts; ++k)
                removed |= RemoveTrackPieceAt(-1, g_pStructMap, x, y, level);
            RemoveSupportRuns(x, y, level);
            if (removed)
                BookCost(t.TargetCategory, cost);
            lastRemoved = removed != 0;
        }
    }

    if (lastRemoved)
        PlayBuildClick();
    RaiseBuildRedraw(true, true, false);
    MarkMapRect(t.CursorY - 10, t.CursorX - 10, 21, 21, 4);
}

// Removal of the track at the cursor cell.
void RunCellTrackRemoval(const BuildCursorCell& cell)
{
    BuildToolRecord& t = g_BuildTool;
    if (cell.Kind == kKindTrack)
        SetTrackRemovalTarget(cell.Index, cell.Direction);

    int go = 0;
    if (BuildToolCommand() == kCmdMapClick) {
        if (IsTrackCellOccupied(g_pStructMap, t.CursorX, t.CursorY, t.CursorLevel, 1))
            PostBuildMessage(7, 13);
        else
            go = 1;
    }
    const int64_t cost = PickedColumnRemovalCost();
    if (go && CanAfford(WrapNeg(g_BuildCostTotal), 7, 8) == 0)
        go = 0;
    if (RemoveTrackAtCursor(go) == 0)
        return;
    PlayBuildClick();
    BookCost(t.TargetCategory, cost);
    RaiseBuildRedraw(true, true, false);
    MarkStructureFootprint(cell.Direction, cell.Kind, cell.Index);
}


// Whether a piece of the planned chain would stand in the airport's
// approach; the next press is refused while it does.
bool RailChainInAirportApproach(const RailToolState& rail)
{
    const int count = rail.EntryCount < kRailChainCapacity ? rail.EntryCount : kRailChainCapacity;
    for (int i = 0; i < count; ++i) {
        const RailSegmentEntry& e = rail.Chain[i];
        if (e.PieceId < 0 || !IsStructMapCell(e.X, e.Y) || !IsStructLevel(e.Level))
            continue;
        if (IsInAirportApproach(kKindTrack, e.PieceId, e.Direction & 3, e.X, e.Y, e.Level, 0))
            return true;
    }
    return false;
}

// The laying estimate of the planned chain: each piece to be laid at its
// table price (a track piece by its group and variant, any other part by
// its support class) raised by its height above the ground, and the first
// piece as the build item the rail window names.
void EstimateRailChainCost(const RailToolState& rail)
{
    int64_t cost = 0;
    int32_t firstKind = 0, firstVariant = 0;
    const int count = rail.State == 1 && rail.EntryCount < kRailChainCapacity ? rail.EntryCount
                      : rail.State == 1                                      ? kRailChainCapacity
                                                                             : 0;
    for (int i = 0; i < count; ++i) {
        const RailSegmentEntry& e = rail.Chain[i];
        if (e.PieceId < 0)
            continue;
        const TrackPieceClass piece = ClassifyTrackPiece(e.PieceId);
        const int kind = piece.Group >= 0 ? kKindFirstTrackGroup + piece.Group : kKindGradientParts;
        const int variant = piece.Group >= 0 ? piece.Variant : GetStructureClass(e.PieceId);
        if (firstKind == 0) {
            firstKind = kind;
            firstVariant = variant;
        }
        if (e.Lay == 1)
            cost = WrapAdd(cost, CalcPriceByHeight(kind, variant, e.HeightAboveGround));
    }
    g_CostEstimate.TrackLayingCost = cost;
    g_CostEstimate.FirstLaidKind = firstKind;
    g_CostEstimate.FirstLaidVariant = firstVariant;
    g_CostEstimate.ApproachMet = count > 0 && RailChainInAirportApproach(rail) ? 1 : 0;
}

} // namespace

void RunTrackRemovalMode(const BuildCursorCell& cell)
{
    if (!BuildGridReady())
        return;
    const bool area = GetCameraOptions().GetOptionFlag(kOptionRemoveByArea) == 1 &&
                      g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0;
    if (area)
        RunAreaTrackRemoval(cell);
    else
        RunCellTrackRemoval(cell);
}

void RunSlopePieceMode()
{
    BuildToolRecord& t = g_BuildTool;
    if (t.ItemCategory <= 0 || !BuildGridReady())
        return;

    int go = 0;
    if (BuildToolCommand() == kCmdMapClick) {
        go = 1;
        if (g_CostEstimate.Last.AirportMet != 0) {
            go = 0;
            PostBuildMessage(1, 20);
        }
        if (IsInAirportApproach(t.ItemCategory, t.ItemIndex, t.ItemDirection, t.CursorX, t.CursorY, t.CursorLevel,
                                0)) {
            go = 0;
            PostBuildMessage(1, 42);
        } else if (go && CanAfford(WrapNeg(g_BuildCostTotal), 7, 8) == 0) {
            go = 0;
        }
    }

    ClearAffectedCells();
    int placed = 0;
    if (g_pMapData && g_pMapData->ToolCursorFlag != 0) {
        RailToolState& rail = g_pStructMap->RailTool;
        rail.PieceDirection = ShownToGridDirection(t.ItemDirection);
        g_BuildPreview.Mode = kBuildPreviewStructure;
        UpdateBuildCursor(g_pStructMap);
        const ICameraOptions& options = GetCameraOptions();
        if (options.GetOptionFlag(kOptionHeightCut) != 0)
            rail.GroundLevel = options.GetOptionValue(kOptionHeightCut);
        const int blocked = CanPlaceTrackPiece(g_pStructMap, kSlopeTrackPart, rail.PieceDirection, rail.CursorX,
                                               rail.CursorY, rail.CursorLevel) == 1
                                ? 0
                                : 1;
        g_BuildPreview.X = rail.CursorX;
        g_BuildPreview.Y = rail.CursorY;
        g_BuildPreview.Level = rail.CursorLevel;
        g_BuildPreview.Direction = rail.PieceDirection;
        g_BuildPreview.Kind = kKindTrack;
        g_BuildPreview.Index = kSlopeTrackPart;
        g_BuildPreview.State = blocked;
        if (go && !blocked) {
            PlaceStructure(g_pStructMap, kKindTrack, kSlopeTrackPart, rail.PieceDirection, rail.CursorX, rail.CursorY,
                           rail.CursorLevel, 0, 0);
            placed = 1;
            g_BuildPreview.Mode = kBuildPreviewNone;
        }
    }
    CalcCostBreakdown(kEstimateRemove);

    if (!go || !placed)
        return;
    PlayBuildClick();
    CalcStructurePriceAtLevel(t.ItemCategory, t.ItemIndex, t.CursorX, t.CursorY, t.CursorLevel, 1);
    // The clearing was priced by the breakdown before the one just made.
    BookConstructionCost(kKindTrack, g_CostEstimate.Previous.Total);
    RaiseBuildRedraw(true, true, true);
    MarkMapRect(t.CursorY - 3, t.CursorX - 3, 7, 7, 6);
}

void RunRailLayingMode()
{
    if (!BuildGridReady())
        return;
    BuildToolRecord& t = g_BuildTool;
    RailToolState& rail = g_pStructMap->RailTool;

    const int command = BuildToolCommand();
    int go = 0;
    if (command == kCmdMapClick) {
        go = 1;
        if (g_CostEstimate.Last.AirportMet != 0) {
            go = 0;
            PostBuildMessage(1, 20);
        }
        if (g_CostEstimate.ApproachMet != 0) {
            go = 0;
            ClearBuildToolCommand();
            PostBuildMessage(1, 42);
        }
    }
    if (command == kCmdMapRightClick)
        ResetRailTool(g_pStructMap);
    if (go && CanAfford(WrapNeg(g_BuildCostTotal), 7, 8) == 0)
        go = 0;

    g_BuildLevelSetting = rail.State == 1 ? GetBlockLevel(rail.StartY, rail.StartX) : GetBlockLevel(t.CursorY, t.CursorX);
    SetBuildLevelFromSetting();
    if (!go || rail.State == 1)
        ClearSecondAffectedCells();

    RailToolStep(go, BuildToolCommand() == kCmdMapClick ? 1 : 0);

    const bool dragging = rail.State == 1;
    if (!go || dragging) {
        EstimateListedCellsCost();
        EstimateRailChainCost(rail);
    }
    if (!go || dragging)
        return;
    // The press finished a segment: it is paid at the track part and the
    // clearing of the last breakdown, which priced the chain just laid.
    const int64_t track = g_CostEstimate.TrackLayingCost;
    const int64_t clearing = g_CostEstimate.Last.Total;
    if (track > 0)
        PlayBuildClick();
    AddCost(kCostRailway, track);
    AddMoney(WrapNeg(track));
    AddCost(kCostRailway, clearing);
    AddMoney(WrapNeg(clearing));
    RaiseBuildRedraw(true, true, true);
    MarkMapRect(rail.StartY - 40, rail.StartX - 40, 81, 81, 6);
}
