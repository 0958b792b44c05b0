// The build tool's structure placement (window 15 beyond its station tab,
// and window 16 in build mode): materials dropped into a material yard, the
// refusal chain of a single placement with the airport, port and materials
// rules, the funds, the placement with its booking and the property records
// and company-ownership flags that follow it. In map construction mode a
// rectangle of the area selector may be filled instead.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/CostEstimate.h"
#include "sim/DevelopManager.h"
#include "sim/JetFlight.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "world/AffectedCells.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolMaterials.h"
#include "construction/BuildToolSteps.h"
#include "world/CursorInfo.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/BuildPlacement.h"

#include <algorithm>

namespace {

constexpr int kStructModeSeaLevel = 2;
constexpr int kStructModeMarina = 27;
constexpr int kStructModePort = 28;
constexpr int kStructModeAirport = 34;
constexpr int kStructModeSkiResort = 32;
constexpr int kStructModeWaterside = 44;
constexpr int kStructModeWatersidePond = 6;
constexpr int kStructModeMaterialDrop = 8;
constexpr int kStructModeYardUnitsDropped = 8;
constexpr int kStructModeSmallestYard = 13;
constexpr int kStructModeLargestYard = 15;
constexpr int kStructModeAirportLevel = 2;
constexpr int kStructModeMostPorts = 4;
constexpr int kStructModeMarkMargin = 30;
constexpr int kStructModeMarkSide = 61;
constexpr int kStructModeMarkMode = 2;

bool StructModeGridReady() { return g_pStructMap != nullptr && g_pStructMap->Allocated(); }

bool AreaBuildingOn()
{
    return IsBuildMapConstructionMode() && GetCameraOptions().GetOptionFlag(kOptionBuildByArea) == 1;
}

void MarkPlacementArea()
{
    const BuildToolRecord& t = g_BuildTool;
    MarkMapRect(t.CursorY - kStructModeMarkMargin, t.CursorX - kStructModeMarkMargin, kStructModeMarkSide, kStructModeMarkSide,
                kStructModeMarkMode);
}

// Materials dropped on a yard cell: a cell of a 2 x 2, 3 x 3 or 4 x 4
// material yard is filled with 8 units when it was empty and emptied
// otherwise; no money moves.
void DropMaterials()
{
    BuildToolRecord& t = g_BuildTool;
    bool accepted = false;
    StructCell* clicked = nullptr;
    if (BuildToolCommand() == kCmdMapClick && IsStructMapCell(t.CursorX, t.CursorY) &&
        IsStructLevel(t.CursorLevel)) {
        clicked = &g_pStructMap->Cell(t.CursorLevel, t.CursorX, t.CursorY);
        MoveBuildCursorToOwner();
        int category = 0, index = 0, direction = 0;
        GetPropertyAtOwnerCell(t.CursorX, t.CursorY, t.CursorLevel, &category, &index, &direction);
        accepted = category == kKindMaterialYard && index >= kStructModeSmallestYard && index <= kStructModeLargestYard;
        if (!accepted)
            PostBuildMessage(3, 25);
    }
    EvaluateBuildPlacement(t.ItemCategory, t.ItemIndex, ShownToGridDirection(t.ItemDirection), 0);
    if (!accepted)
        return;
    clicked->Index = clicked->Index == 0 ? kStructModeYardUnitsDropped : 0;
    PlayBuildClick();
    RaiseBuildRedraw(false, false, true);
    MarkPlacementArea();
}

// The tests of one placement at the cursor, in order; the first that
// refuses posts its message. Returns go, and sets `skipAirportRules` when a
// material yard below ground passes straight to the approach test.
int SinglePlacementAllows(int c, int i, int ground, bool* skipAirportRules)
{
    const BuildToolRecord& t = g_BuildTool;
    const int level = t.CursorLevel;
    if (SelectionHasCompanyProperty(c, i, t.CursorX, t.CursorY, level) != 0) {
        PostBuildMessage(3, 33);
        return 0;
    }
    if (ground < kStructModeSeaLevel && level <= kStructModeSeaLevel) {
        PostBuildMessage(3, 14);
        return 0;
    }
    if (level < ground) {
        if (c == kKindMaterialYard) {
            *skipAirportRules = true;
            return 1;
        }
        PostBuildMessage(3, 2);
        return 0;
    }
    if (level > ground) {
        PostBuildMessage(3, 5);
        return 0;
    }
    if (g_CostEstimate.Last.AirportMet != 0) {
        PostBuildMessage(1, 20);
        return 0;
    }
    if (IsBuildMapConstructionMode())
        return 1;
    if (HasMaterialsFor(c, i, t.CursorX, t.CursorY, level) == 0) {
        PostBuildMessage(3, 1);
        return 0;
    }
    return 1;
}

// One airport on the map, at level 2, with a clear flight route; at most
// four ports. Returns go.
int AirportAndPortAllow(int c, int go)
{
    const BuildToolRecord& t = g_BuildTool;
    if (c == kStructModeAirport) {
        if (g_CityStats.AirportCount != 0) {
            PostBuildMessage(1, 22);
            return 0;
        }
        if (t.CursorLevel != kStructModeAirportLevel) {
            PostBuildMessage(1, 21);
            return 0;
        }
        if (BuildJetRoute(kJetSlot, t.CursorX, t.CursorY, t.ItemDirection) != 0) {
            PostBuildMessage(1, 43);
            return 0;
        }
    } else if (c == kStructModePort && g_CityStats.PortCount >= kStructModeMostPorts) {
        PostBuildMessage(1, 30);
        return 0;
    }
    return go;
}

// The property side of a placement: a material yard's old record goes, a
// company facility gets its record and the company's flag on its owner
// column, anything else stands on a column the company does not own.
void RecordPlacedProperty(int c, int i, int64_t value)
{
    const BuildToolRecord& t = g_BuildTool;
    if (c == kKindMaterialYard) {
        if (IsStructMapCell(t.CursorX, t.CursorY) &&
            g_PropertyTable[PropertyCellIndex(t.CursorX, t.CursorY)].Level == t.CursorLevel)
            ClearPropertyRecord(t.CursorX, t.CursorY);
        RebuildBuildPropertyList();
        return;
    }
    const bool facility = c >= kFirstClassKind && c <= kLastClassKind &&
                          GetStructKindClass(c - kFirstClassKind) == 1;
    int x = t.CursorX, y = t.CursorY, level = t.CursorLevel;
    if (facility) {
        level = std::max(level, kStructModeSeaLevel);
        if (c == kStructModeSkiResort && (t.ItemDirection == 2 || t.ItemDirection == 3))
            --level;
    }
    if (IsStructMapCell(x, y) && IsStructLevel(level)) {
        ResolveOwnerCell(g_pStructMap, &level, &x, &y);
        if (x >= 0) {
            uint8_t& flags = g_CellFlagTable[StructColumnOffset(x, y)];
            if (facility) {
                flags = static_cast<uint8_t>(flags | kCellOwnedFlag);
                SetPropertyRecord(x, y, c, i, t.ItemDirection, level, value);
            } else {
                flags = static_cast<uint8_t>(flags & ~kCellOwnedFlag);
            }
        }
    }
    RebuildBuildPropertyList();
}

} // namespace

bool IsAreaBuildItem(int category, int index)
{
    switch (category) {
    case 1: // trees
    case 2: // woods
    case 3: // forest
    case 11: // houses and apartments
        return true;
    case 4: // fields, not the greenhouse
        return index < 5;
    case 37: // the nature reserve
        return index == 2;
    case 17: // low-rise buildings but one
        return index != 6;
    default:
        return false;
    }
}

bool IsBuildMapConstructionMode()
{
    return g_GameHooks.IsMapConstructionMode && g_GameHooks.IsMapConstructionMode() != 0;
}

void RebuildBuildPropertyList()
{
    RebuildNearbyPropertyList();
}

void SetBuildTarget(int category, int index, int tracks, int length, int direction)
{
    BuildToolRecord& t = g_BuildTool;
    t.TargetCategory = category;
    t.TargetIndex = index;
    t.TargetTracks = tracks;
    t.TargetLength = length;
    t.TargetDirection = direction;
}

bool MoveBuildCursorToOwner()
{
    BuildToolRecord& t = g_BuildTool;
    if (!StructModeGridReady() || !IsStructMapCell(t.CursorX, t.CursorY) || !IsStructLevel(t.CursorLevel))
        return false;
    int x = t.CursorX, y = t.CursorY, level = t.CursorLevel;
    ResolveOwnerCell(g_pStructMap, &level, &x, &y);
    if (x < 0)
        return false;
    t.CursorX = x;
    t.CursorY = y;
    t.CursorLevel = level;
    return true;
}

void RunStructurePlacementMode()
{
    BuildToolRecord& t = g_BuildTool;
    if (!StructModeGridReady())
        return;
    const int c = t.ItemCategory;
    const int i = t.ItemIndex;
    if (c == kKindMaterialYard && i == kStructModeMaterialDrop) {
        DropMaterials();
        return;
    }
    if (c <= 0)
        return;

    int ground = g_CursorGroundLevel;
    if (c == kStructModeMarina || c == kStructModePort || (c == kStructModeWaterside && i != kStructModeWatersidePond)) {
        ground = std::max(ground, kStructModeSeaLevel);
        t.CursorLevel = std::max(t.CursorLevel, kStructModeSeaLevel);
    }

    const int command = BuildToolCommand();
    const bool areaBuilding = AreaBuildingOn();
    // Only the items built over areas take the selection's rectangle; any
    // other item keeps every test of a single placement, whatever the
    // selection was left at by an item chosen before.
    const bool areaItem = areaBuilding && IsAreaBuildItem(c, i);
    CAreaSelector* selector = g_pAreaSelector;
    if (areaBuilding && command == kCmdMapRightClick && selector)
        selector->StepBack();

    int go = 0;
    bool haveRect = false;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (command == kCmdMapClick) {
        if (areaItem && selector && selector->Mode != 0) {
            if (selector->Click() == 1) {
                haveRect = selector->TakeRect(&x0, &y0, &x1, &y1) == 1;
                go = 1;
                selector->StepBack();
            }
        } else {
            bool skipAirportRules = false;
            go = SinglePlacementAllows(c, i, ground, &skipAirportRules);
            if (!skipAirportRules)
                go = AirportAndPortAllow(c, go);
            if (go && c != kStructModeAirport &&
                IsInAirportApproach(c, i, t.ItemDirection, t.CursorX, t.CursorY, t.CursorLevel, 0) != 0) {
                go = 0;
                PostBuildMessage(1, 42);
            }
        }
    }
    if (go && CanAfford(WrapNeg(g_BuildCostTotal), 3, 8) == 0)
        go = 0;

    // A rectangle is filled cell by cell. Without one (the selector idle)
    // the item goes to the cursor cell alone.
    if (go && haveRect && areaItem) {
        FillBuildArea(c, i, x0, y0, x1, y1);
        return;
    }

    ClearAffectedCells();
    const int placed = EvaluateBuildPlacement(c, i, ShownToGridDirection(t.ItemDirection), go);
    CalcCostBreakdown(kEstimatePlace);
    if (!go || !placed)
        return;

    if (!IsBuildMapConstructionMode())
        ConsumeMaterialsFor(c, i, t.CursorX, t.CursorY, t.CursorLevel);
    PlayBuildClick();
    const int64_t price = GetStructurePrice(c, i);
    // The clearing was priced by the breakdown before the one just made.
    const int64_t clearing = g_CostEstimate.Previous.Total;
    BookCost(c, price);
    BookConstructionCost(c, clearing);
    if (g_pDevelopManager)
        g_pDevelopManager->InitCellLevel(c, i, t.CursorX, t.CursorY);
    RaiseBuildRedraw(true, true, true);
    MarkPlacementArea();
    if (c == kStructModeAirport || c == kStructModePort)
        ForceRecomputeAreaStats();
    RecordPlacedProperty(c, i, WrapAdd(price, clearing));
}
