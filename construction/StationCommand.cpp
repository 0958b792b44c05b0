#include "construction/StationCommand.h"

#include "core/WorldPointers.h"
#include "render/ConstructionPreviews.h"
#include "render/StationSupports.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/ToolCursor.h"

namespace {

constexpr int kStationCommandTopLevel = 15;

// Whether the level rule of the station kind lets a station stand at the
// build level setting over a cursor cell of terrain level `ground`.
bool StationCommandLevelAllowed(int kind, int setting, int ground)
{
    switch (kind) {
    case kStationGround:
    case kStationRailYard:
        return setting == ground;
    case kStationElevated:
        return setting >= ground;
    case kStationUnderground:
        return setting < ground;
    default:
        return true;
    }
}

// The support columns under the end cells of the track lines, in the order
// they are handled: the far line's two (only with more than one track),
// then the near line's two; as corners of the track area the pillar
// builder numbers.
int StationCommandColumns(int tracks, int direction, int corners[4])
{
    static constexpr int kFarLine[4][2] = {{0, 1}, {0, 2}, {2, 3}, {1, 3}};
    static constexpr int kNearLine[4][2] = {{2, 3}, {1, 3}, {0, 1}, {0, 2}};
    const int d = direction & 3;
    int count = 0;
    if (tracks > 1)
        for (int corner : kFarLine[d])
            corners[count++] = corner;
    for (int corner : kNearLine[d])
        corners[count++] = corner;
    return count;
}

} // namespace

int EvaluateStationPlacement(int kind, int tracks, int length, int direction, int go)
{
    CMapData* map = g_pMapData;
    CStructMap* grid = g_pStructMap;
    if (map == nullptr || map->ToolCursorFlag == 0)
        return 0;
    g_BuildPreview.Mode = kBuildPreviewStation;
    if (grid == nullptr || !grid->Allocated() || g_pStationTable == nullptr)
        return 0;
    RailToolState& tool = grid->RailTool;
    tool.PieceDirection = direction;
    UpdateBuildCursor(grid);
    const int x = tool.CursorX;
    const int y = tool.CursorY;
    const int ground = tool.GroundLevel;

    const int setting = g_BuildLevelSetting;
    bool blocked = !StationCommandLevelAllowed(kind, setting, ground);
    bool rebuild = false;
    const int level = setting >= kStructLevels ? kStationCommandTopLevel : setting;
    tool.CursorLevel = level;

    // A value outside what the station table knows is no station.
    const bool valid = tracks >= 1 && tracks <= kStationPlatforms && (length == 5 || length == 7) &&
                       direction >= 0 && direction <= 3 && IsStructLevel(level) && IsStructMapCell(x, y);
    if (!valid)
        blocked = true;

    // Always asked, also when the level refuses: it lists what the station
    // would clear for the estimate.
    if (valid && CheckPlacement(grid, kKindStation, tracks - 1, direction, x, y, level, length) == kPlacementRefused)
        blocked = true;
    if (!blocked) {
        const int found = g_pStationTable->CheckStationPlacement(-1, kind, tracks, length, direction, x, y, level);
        if (found == kStationExtension)
            rebuild = true;
        else if (found != 0)
            blocked = true;
    }

    g_BuildPreview.X = x;
    g_BuildPreview.Y = y;
    g_BuildPreview.Level = level;
    g_BuildPreview.Direction = direction;
    g_BuildPreview.Kind = kKindStation;
    g_BuildPreview.Index = tracks - 1;
    g_BuildPreview.State = blocked ? 1 : 0;
    g_BuildPreview.StationKind = kind;
    g_BuildPreviewPlatformLength = length;

    if (blocked)
        return 0;
    int corners[4];
    const int columns = StationCommandColumns(tracks, direction, corners);
    if (go == 0) {
        for (int i = 0; i < columns; ++i)
            BuildStationPillars(kStationSupportPreview, corners[i], x, y, length, tracks, level, direction, 0);
        BuildStationUnderstructure(kStationSupportPreview, length, x, y, tracks, level, direction, 0);
        return 0;
    }

    g_pStationTable->RemoveStationSupports(x, y, direction, length, tracks, level);
    g_pStationTable->BuildStation(rebuild ? 1 : 0, kind, tracks, length, direction, x, y, level);
    for (int i = 0; i < columns; ++i)
        BuildStationPillars(kStationSupportPlace, corners[i], x, y, length, tracks, level, direction, 0);
    BuildStationUnderstructure(kStationSupportPlace, length, x, y, tracks, level, direction, 0);
    g_BuildPreview.Mode = kBuildPreviewNone;
    return 1;
}
