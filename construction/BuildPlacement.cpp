// The build cursor's evaluation: the build tool's selection checked (and on
// request placed) at the rail tool's cursor cell.
#include "construction/BuildPlacement.h"

#include "construction/SkiSlopePlacement.h"
#include "construction/ToolCursor.h"
#include "construction/TrackPlacementChecks.h"
#include "core/GameOptions.h"
#include "render/ConstructionPreviews.h"
#include "world/ConstructionMaterials.h"
#include "world/IsoProjection.h"
#include "world/MapData.h"
#include "world/MarinaPlacement.h"
#include "world/PortLayout.h"
#include "world/PortPlacement.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <algorithm>

// Each evaluation takes the cell and build level from the rail tool's cursor, runs the placement
// check that belongs to the selected kind, and writes the outcome to two shared records:
// g_BuildPlacementCursor for the cursor's drawing and g_BuildPreview for the ghost. Only a passed
// check together with a commit request leads on to the placing calls, which get the same cell,
// direction and level as the check. The cursor has to be updated before the level is read, because
// the level comes from the rail tool's state.
BuildPlacementCursor g_BuildPlacementCursor;

namespace {

// Yards from this index up are checked and placed by PlaceMaterialYard; lower ones go through
// CheckPlacement and PlaceStructure like an ordinary structure.
constexpr int kBuildFirstLargeYard = 13;

bool BuildIsFactory(int kind, int index)
{
    return kind == kKindFactory && index >= 0 && index < 3;
}

bool BuildIsPort(int kind, int index)
{
    return kind == kKindPort && index == 0;
}

// Projects the cell twice, at the sub-offsets 0 and 64, into the two slots. Off the map or without
// a projection both arrays stay as they were.
void BuildAnchor(int x, int y, int level, int width, int32_t outX[2], int32_t outY[2])
{
    if (!g_pIsoProjection || !IsStructMapCell(x, y))
        return;
    for (int i = 0; i < 2; ++i) {
        int sx = 0;
        int sy = 0;
        GetCellScreenPosition(*g_pIsoProjection, &sx, &sy, x, y, level, width, i * 64, kIsoUseZoom);
        outX[i] = sx;
        outY[i] = sy;
    }
}

} // namespace

int EvaluateBuildPlacement(int kind, int index, int direction, int commit)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !g_pMapData || !g_pMapData->Grid.Allocated())
        return 0;

    BuildPlacementCursor& cursor = g_BuildPlacementCursor;
    cursor.Pending = 1;
    cursor.Result = 0;
    grid->BuildToolWords[0] = direction;
    UpdateBuildCursor(grid);

    // The level to build at.
    RailToolState& rail = grid->RailTool;
    const bool heightCut = GetOptionFlag(kOptionHeightCut) == 1;
    // With the height cut on, its level replaces the ground level and the minimum of 2 further
    // down is not applied.
    if (heightCut)
        rail.GroundLevel = g_OptionTable[kOptionHeightCut].value;
    // The deciding cell lies one step back from the cursor: direction 3 at X 20 looks at X 19.
    // Uneven ground there lowers the level by one, and the guard stops that at 0.
    if (kind == kKindSkiResort && (direction == 2 || direction == 3)) {
        const int bx = direction == 3 ? rail.CursorX - 1 : rail.CursorX;
        const int by = direction == 2 ? rail.CursorY - 1 : rail.CursorY;
        if (IsStructMapCell(bx, by) && g_pMapData->Grid.Cell(bx, by).Uneven == 1 && rail.GroundLevel > 0)
            --rail.GroundLevel;
    }
    int level = rail.GroundLevel;
    const bool slopePart = kind == kKindTrack && index == 1;
    // Track index 1 keeps the level the rail tool already holds; the rest overwrite it with the
    // ground level. The minimum changes only the local value, so ground level 1 builds at 2 while
    // rail.CursorLevel stays 1.
    if (!slopePart) {
        rail.CursorLevel = level;
        if (!heightCut && kind != kKindSkiResort)
            level = std::max(level, 2);
    } else {
        level = rail.CursorLevel;
    }
    // Comes last so that it overrides the ground level, the height cut and the minimum alike.
    if (kind == kKindMaterialYard)
        level = g_BuildLevelSetting;

    const int x = rail.CursorX;
    const int y = rail.CursorY;

    // Factories and ports count from their owner cell, with a yard beside.
    int ownerX = x;
    int ownerY = y;
    bool hasYard = false;
    int yardX = 0;
    int yardY = 0;
    int yardWidth = 1;
    // The owner shift serves the screen anchors only; the check and the placing calls still get
    // the cursor cell. Without a layout the owner cell is the cursor cell.
    if (BuildIsFactory(kind, index)) {
        FactoryBlockLayout layout;
        FactoryBlockLayout yard;
        if (GetFactoryLayout(index, direction, layout)) {
            ownerX += layout.Dx;
            ownerY += layout.Dy;
        }
        if (GetFactoryYardLayout(index, direction, yard)) {
            hasYard = true;
            // The anchor is the yard's last cell on both axes: owner X 10 with Dx 2 and Width 3
            // covers cells 12 to 14 and gives 14.
            yardX = ownerX + yard.Dx + yard.Width - 1;
            yardY = ownerY + yard.Dy + yard.Depth - 1;
            yardWidth = yard.Width;
        }
    } else if (BuildIsPort(kind, index)) {
        PortBlockLayout layout;
        PortBlockLayout yard;
        if (GetPortLayout(direction, layout)) {
            ownerX += layout.Dx;
            ownerY += layout.Dy;
        }
        if (GetPortYardLayout(direction, yard)) {
            hasYard = true;
            yardX = ownerX + yard.Dx + yard.Width - 1;
            yardY = ownerY + yard.Dy + yard.Depth - 1;
            yardWidth = yard.Width;
        }
    }

    // The check.
    bool impossible = false;
    // The 1 after the grid asks for a trial; the placing calls below pass 0. Some checks answer
    // kPlacementRefused and others answer 1 for possible, so both forms are brought to one flag
    // here.
    if (BuildIsFactory(kind, index)) {
        impossible = PlaceFactoryWithYard(grid, 1, index, direction, x, y, level) == kPlacementRefused;
    } else if (BuildIsPort(kind, index)) {
        impossible = PlacePort(grid, 1, index, direction, x, y, level) == kPlacementRefused;
    } else if (kind == kKindMaterialYard && index >= kBuildFirstLargeYard) {
        impossible = PlaceMaterialYard(grid, 1, index, direction, x, y, level) == kPlacementRefused;
    } else if (kind == kKindMarina) {
        impossible = CheckMarinaPlacement(direction, x, y, level) != 1;
    } else if (kind == kKindSkiResort) {
        impossible = CheckSkiSlope(direction, x, y, level) != 1;
    } else if (slopePart) {
        impossible = CanPlaceTrackPiece(grid, 1, direction, x, y, level) != 1;
    } else {
        impossible = CheckPlacement(grid, kind, index, direction, x, y, level, 5) == kPlacementRefused;
    }

    cursor.X = x;
    cursor.Y = y;
    cursor.Level = level;
    cursor.Direction = direction;
    cursor.Kind = kind;
    cursor.Index = index;
    cursor.Impossible = impossible ? 1 : 0;
    BuildAnchor(ownerX, ownerY, level, GetStructSizeX(kind, index, direction), cursor.AnchorX, cursor.AnchorY);
    // Other kinds leave the yard anchors untouched, so these mean something only for a selection
    // that has a yard.
    if (hasYard)
        BuildAnchor(yardX, yardY, level, yardWidth, cursor.YardAnchorX, cursor.YardAnchorY);

    // The ghost at the cursor shows what was evaluated, tinted by whether it
    // can be built there.
    g_BuildPreview.Mode = kBuildPreviewStructure;
    g_BuildPreview.X = x;
    g_BuildPreview.Y = y;
    g_BuildPreview.Level = level;
    g_BuildPreview.Direction = direction;
    g_BuildPreview.Kind = kind;
    g_BuildPreview.Index = index;
    g_BuildPreview.State = cursor.Impossible;

    // Result is still the 0 set at the start, since only a placement raises it.
    if (!commit || impossible)
        return cursor.Result;

    // Marina, ski resort and track index 1 have checks of their own but are placed by
    // PlaceStructure, so this split has fewer branches than the one above.
    if (BuildIsFactory(kind, index))
        PlaceFactoryWithYard(grid, 0, index, direction, x, y, level);
    else if (BuildIsPort(kind, index))
        PlacePort(grid, 0, index, direction, x, y, level);
    else if (kind == kKindMaterialYard && index >= kBuildFirstLargeYard)
        PlaceMaterialYard(grid, 0, index, direction, x, y, level);
    else
        PlaceStructure(grid, kind, index, direction, x, y, level);
    cursor.Pending = 2;
    cursor.Result = 1;
    // Built: no ghost until the next evaluation.
    g_BuildPreview.Mode = kBuildPreviewNone;
    return 1;
}
