// The build tool's station building (window 15, tab 0, build): the level
// rule of each station type, the layout check with its refusals, the
// airport's approach band, the funds, the station command and the booking
// of a new station or an extension.
#include "core/GameHooks.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "render/ConstructionPreviews.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/JetFlight.h"
#include "sim/Prices.h"
#include "world/AffectedCells.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/CursorInfo.h"
#include "construction/StationCommand.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"
#include "construction/ToolCursor.h"
#include "world/TrackOccupancy.h"

#include "math/CameraServices.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kStationSeaLevel = 2;
constexpr int kStationMarkMargin = 10;
constexpr int kStationMarkSide = 21;
constexpr int kStationMarkMode = 6;

// The refusals of the layout check, bit by bit.
struct StationRefusal {
    int Bit;
    int Message;
};
constexpr StationRefusal kStationRefusals[] = {
    {kStationBlocked, 9},     {kStationTrackMismatch, 10},     {kStationForeign, 11},
    {kStationTrainPresent, 12}, {kStationPlatformOverTrack, 13},
};

// The level rule of station type `type` for an apply press: 1 when the type
// may stand at `level` over ground level `ground`, otherwise 0 after posting
// the refusal.
int StationLevelAllows(int type, int ground, int level, int x, int y)
{
    const bool water = ground < kStationSeaLevel;
    switch (type) {
    case kStationElevated:
        if (water) {
            PostBuildMessage(3, 14);
            return 0;
        }
        if (level < ground) {
            PostBuildMessage(3, 38);
            return 0;
        }
        return 1;
    case kStationUnderground:
        if (water && level <= kStationSeaLevel) {
            PostBuildMessage(3, 14);
            return 0;
        }
        if (level < ground || water || GetTerrainCellByte3(x, y) != 0)
            return 1;
        PostBuildMessage(3, 36);
        return 0;
    default: // the ground station and the rail yard
        if (water && level <= kStationSeaLevel) {
            PostBuildMessage(3, 14);
            return 0;
        }
        if (level > ground) {
            PostBuildMessage(3, 37);
            return 0;
        }
        if (level < ground) {
            PostBuildMessage(3, 38);
            return 0;
        }
        return 1;
    }
}

// Whether the station laid from the cursor cell back by its footprint
// would stand in the jets' path where it crosses the airport's approach
// band.
bool StationInAirportApproach(int tracks, int length, int direction, int x, int y, int level)
{
    if (level < GetTerrainLevel(x, y))
        return false;
    ApproachBand band;
    if (!GetAirportApproachBand(&band))
        return false;
    const int bx0 = band.X0, bx1 = band.X1, by0 = band.Y0, by1 = band.Y1;
    const bool along = direction == 0 || direction == 2;
    const int x0 = along ? x - length : x - (tracks + 1);
    const int y0 = along ? y - (tracks + 1) : y - length;
    if (x < bx0 || x0 > bx1 || y < by0 || y0 > by1)
        return false;
    const float ground = static_cast<float>(GetTerrainLevel(x, y)) * 20.0f;
    return BoxIntersectsJetPath(static_cast<float>(x0) * 20.0f + 10.0f, static_cast<float>(y0) * 20.0f + 10.0f,
                                ground, static_cast<float>(x) * 20.0f + 10.0f, static_cast<float>(y) * 20.0f + 10.0f,
                                static_cast<float>(level + 1) * 20.0f) != 0;
}

void CloseExtendedStationWindows()
{
    if (g_GameHooks.ShowGameWindow)
        g_GameHooks.ShowGameWindow(kTimetableDetailWindow, 0);
    ClearHighlightedStructure();
    if (g_GameHooks.ShowGameWindow)
        g_GameHooks.ShowGameWindow(kStationSettingsWindow, 0);
}

} // namespace

void RunStationBuildingMode()
{
    BuildToolRecord& tool = g_BuildTool;
    const int type = g_StationWindowChoice.Entry;
    if (tool.ItemCategory <= 0 || type < 0 || type >= kStationTypeCount)
        return;
    const int tracks = g_StationTypePlatforms[type];
    const int length = g_StationTypePlatformLength[type];
    tool.ItemTracks = tracks;
    tool.ItemLength = length;
    const int levelOffset = g_BuildLevelSetting - g_CursorGroundLevel;
    const int ground = g_CursorGroundLevel;
    const int level = tool.CursorLevel;
    const int x = tool.CursorX;
    const int y = tool.CursorY;
    const int direction = ShownToGridDirection(tool.ItemDirection);

    int go = 0;
    // A cursor off the map builds nothing.
    if (BuildToolCommand() == kCmdMapClick && IsStructMapCell(x, y))
        go = StationLevelAllows(type, ground, level, x, y);
    const bool approachTest = go != 0;

    int flags = 0;
    if (go) {
        flags = g_pStationTable ? g_pStationTable->CheckStationPlacement(GetCameraUi().GetViewRotation(), type,
                                                                        tracks, length, direction, x, y,
                                                                        g_BuildLevelSetting)
                                : kStationBlocked;
        flags &= 0xFFFF;
        const int freeRecords = g_pStationTable ? g_pStationTable->GetFreeStationCount() : 0;
        if (freeRecords <= 0 && (flags & kStationExtension) == 0) {
            go = 0;
            PostBuildMessage(3, 18);
        }
        for (const StationRefusal& r : kStationRefusals) {
            if (flags & r.Bit) {
                go = 0;
                PostBuildMessage(3, r.Message);
            }
        }
        if (g_CostEstimate.Last.AirportMet != 0) {
            go = 0;
            PostBuildMessage(1, 20);
        }
    }
    if (approachTest && StationInAirportApproach(tracks, length, direction, x, y, level)) {
        go = 0;
        PostBuildMessage(1, 42);
    }
    if (go && CanAfford(WrapNeg(g_BuildCostTotal), 3, 8) == 0)
        go = 0;

    ClearAffectedCells();
    const int placed = EvaluateStationPlacement(type, tracks, length, direction, go);
    CalcCostBreakdown(kEstimateRemove);
    if (!go || !placed)
        return;

    const bool extension = (flags & kStationExtension) != 0;
    if (flags != 0 && !extension)
        return;
    if (extension)
        CloseExtendedStationWindows();
    PlayBuildClick();
    CalcStructureCost(tool.ItemCategory, tool.ItemIndex, levelOffset, 1, length, tracks);
    // The clearing was priced by the breakdown before the one just made,
    // which after the build finds nothing left to clear.
    BookConstructionCost(tool.ItemCategory, g_CostEstimate.Previous.Total);
    RaiseBuildRedraw(true, true, true);
    MarkMapRect(y - kStationMarkMargin, x - kStationMarkMargin, kStationMarkSide, kStationMarkSide,
                kStationMarkMode);
}
