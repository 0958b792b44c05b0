// The build tool's demolition (window 16, remove): the structure at the
// cursor, or every structure in a rectangle of the area selector, paid at
// the displayed estimate; a level crossing loses its road and is plain
// track again. Stations, track and the railway lines have tools of their
// own and are left alone.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

constexpr int kDemolishLowestLevel = 2;
// The plain straights a level crossing turns back into, by its grid
// direction.
constexpr int kDemolishStraightOdd = 32;
constexpr int kDemolishStraightEven = 37;
constexpr int kDemolishMarkMargin = 30;
constexpr int kDemolishMarkSide = 61;
constexpr int kDemolishMarkMode = 2;

// Kinds the demolition leaves standing: nothing there, stations, track, the
// railway lines, concourses and material yards.
bool DemolitionKeeps(int kind)
{
    return kind == kKindEmpty || kind == kKindStation || kind == kKindTrack || kind == kKindHighSpeedLine ||
           kind == kKindMaglevLine || kind == kKindConcourse || kind == kKindMaterialYard;
}

bool IsLevelCrossingPart(int index) { return index >= kFirstCrossingPart && index <= kLastCrossingPart; }

// The level crossing at (x, y, level) becomes the plain straight of its
// direction; no money moves.
void TurnCrossingIntoTrack(int x, int y, int level)
{
    const int direction = g_pStructMap->Cell(level, x, y).Direction;
    RemoveStructure(g_pStructMap, x, y, level, 1);
    PlaceStructure(g_pStructMap, kKindTrack, (direction & 1) != 0 ? kDemolishStraightOdd : kDemolishStraightEven,
                   0, x, y, level, 0, 0);
}

// With the cursor on the structure's owner cell: the target is that
// structure (an airport by its category alone).
void SetDemolitionTarget(int kind, int index, int shownDirection)
{
    SetBuildTarget(kind, kind == kKindAirport ? 0 : index, 0, 0, shownDirection);
}

// Removes the target at the build cursor and books its demolition and the
// clearing of its footprint.
void DemolishTarget()
{
    const BuildToolRecord& t = g_BuildTool;
    const int64_t clearing = EstimateFootprintClearingCost(t.TargetCategory, t.TargetIndex,
                                                           ShownToGridDirection(t.TargetDirection), t.CursorX,
                                                           t.CursorY, t.CursorLevel);
    RemoveStructure(g_pStructMap, t.CursorX, t.CursorY, t.CursorLevel, 1);
    CalcDemolitionCost(t.TargetCategory, t.TargetIndex, 1);
    BookConstructionCost(t.TargetCategory, clearing);
}

void MarkDemolitionArea()
{
    const BuildToolRecord& t = g_BuildTool;
    MarkMapRect(t.CursorY - kDemolishMarkMargin, t.CursorX - kDemolishMarkMargin, kDemolishMarkSide,
                kDemolishMarkSide, kDemolishMarkMode);
}

void RunAreaDemolition(const BuildCursorCell& cell)
{
    BuildToolRecord& t = g_BuildTool;
    CAreaSelector& selector = *g_pAreaSelector;
    if (!DemolitionKeeps(cell.Kind) && MoveBuildCursorToOwner())
        SetDemolitionTarget(cell.Kind, cell.Index, cell.Direction);

    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TakeAreaToolRect(selector, &x0, &y0, &x1, &y1))
        return;
    // The whole rectangle is paid for at once, before its first cell.
    if (CanAfford(WrapNeg(g_BuildCostTotal), 3, 8) == 0)
        return;
    PlayBuildClick();

    const ICameraOptions& options = GetCameraOptions();
    const bool heightCut = options.GetOptionFlag(kOptionHeightCut) != 0;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (!IsStructMapCell(x, y))
                continue;
            const int level = heightCut ? options.GetOptionValue(kOptionHeightCut)
                                        : std::max(GetTerrainLevel(x, y), kDemolishLowestLevel);
            t.CursorX = x;
            t.CursorY = y;
            t.CursorLevel = level;
            if (!IsStructLevel(level))
                continue;
            const int kind = GetCellKind(level, x, g_pStructMap, y);
            const int index = GetCellIndex(level, x, g_pStructMap, y);
            if (kind == kKindTrack) {
                if (IsLevelCrossingPart(index))
                    TurnCrossingIntoTrack(x, y, level);
                continue;
            }
            if (DemolitionKeeps(kind) || !MoveBuildCursorToOwner())
                continue;
            SetDemolitionTarget(kind, index, GridToShownDirection(GetCellDirection(level, x, g_pStructMap, y)));
            DemolishTarget();
            ClearPropertyRecord(t.CursorX, t.CursorY);
        }
    }

    RaiseBuildRedraw(true, true, true);
    MarkDemolitionArea();
    RebuildBuildPropertyList();
}

void RunCellDemolition(const BuildCursorCell& cell)
{
    BuildToolRecord& t = g_BuildTool;
    const bool apply = BuildToolCommand() == kCmdMapClick;
    if (cell.Kind == kKindTrack) {
        if (!apply || !IsLevelCrossingPart(cell.Index) || !IsStructMapCell(t.CursorX, t.CursorY) ||
            !IsStructLevel(t.CursorLevel))
            return;
        PlayBuildClick();
        TurnCrossingIntoTrack(t.CursorX, t.CursorY, t.CursorLevel);
        RaiseBuildRedraw(true, true, true);
        return;
    }
    if (DemolitionKeeps(cell.Kind) || !MoveBuildCursorToOwner())
        return;
    SetDemolitionTarget(cell.Kind, cell.Index, cell.Direction);
    if (!apply || CanAfford(WrapNeg(g_BuildCostTotal), 3, 8) == 0)
        return;

    PlayBuildClick();
    DemolishTarget();
    RaiseBuildRedraw(true, true, true);
    if (cell.Kind == kKindAirport || cell.Kind == kKindPort) {
        MarkDemolitionArea();
        RaiseBuildRedraw(false, false, true);
    } else {
        MarkCursorFootprint();
    }
    ClearPropertyRecord(t.CursorX, t.CursorY);
    RebuildBuildPropertyList();
}

} // namespace

void RunDemolitionMode(const BuildCursorCell& cell)
{
    if (!g_pStructMap || !g_pStructMap->Allocated())
        return;
    const bool area = GetCameraOptions().GetOptionFlag(kOptionRemoveByArea) == 1 &&
                      g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0;
    if (area)
        RunAreaDemolition(cell);
    else
        RunCellDemolition(cell);
}
