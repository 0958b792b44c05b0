#include "ui/BuildLevelCommands.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "ui/HeightCutCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "construction/BuildTool.h"
#include "world/RailStartCandidates.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

#include <algorithm>

namespace {

constexpr int kBlcLevelUp = 94;
constexpr int kBlcLevelDown = 95;
// The slider's top cell is level 11; the height cut runs over 0..11.
constexpr int kBlcTopLevel = 11;
constexpr int kBlcSpaceHeld = 1;
// The station types whose level the slider sets: elevated and underground.
constexpr int kBlcElevatedStation = 1;
constexpr int kBlcUndergroundStation = 2;

bool BlcTriggered(int sliderPart, int command)
{
    return g_HeldPart == sliderPart || command == kBlcLevelUp || command == kBlcLevelDown ||
           command == kUiWheelUp || command == kUiWheelDown || g_WheelCode != 0;
}

// The level the command asks for, from the current setting.
int BlcRequestedLevel(int sliderPart, int step, int command)
{
    int level = g_BuildLevelSetting;
    if (g_HeldPart == sliderPart)
        level = kBlcTopLevel - (g_PointerY - g_UiParts[sliderPart].HitTop) / step;
    if (command == kBlcLevelUp) {
        ++level;
    } else if (command == kBlcLevelDown) {
        --level;
    } else if (g_PointerMode == kBlcSpaceHeld) {
        if (g_WheelCode == kUiWheelUp)
            ++level;
        else if (g_WheelCode == kUiWheelDown)
            --level;
    }
    return level;
}

// Sets the build level for block (x, y): the height cut follows it when it
// is on; then the level the block allows, the rail tool's copy (window 14)
// and the build cursor.
void BlcApply(int level, int x, int y, bool railTool)
{
    if (GetOptionFlag(kOptionHeightCut) == 1) {
        level = std::clamp(level, 0, kBlcTopLevel);
        SetHeightCutLevel(level);
    }
    g_BuildLevelSetting = level;
    g_BuildLevelSetting = GetBlockLevel(y, x);
    if (railTool)
        g_BuildLevelSetting = SetBuildLevelFromSetting();
    SetupBuildCursorHeight();
}

} // namespace

bool HandleRailBuildLevel(int command)
{
    if (g_RailCandidateCount > 0 || !BlcTriggered(kRailLayingSliderPart, command))
        return false;
    const int level = BlcRequestedLevel(kRailLayingSliderPart, kRailLevelSliderStep, command);
    // While a segment is being dragged the level is the one at its start.
    const CStructMap* grid = g_pStructMap;
    const bool started = grid != nullptr && grid->RailTool.State == 1;
    const int x = started ? grid->RailTool.StartX : g_BuildTool.CursorX;
    const int y = started ? grid->RailTool.StartY : g_BuildTool.CursorY;
    BlcApply(level, x, y, true);
    return true;
}

bool HandleStationBuildLevel(int command)
{
    const ToolWindowChoice& choice = g_StationWindowChoice;
    const bool levelledType =
        choice.SubMode == 0 && choice.Tab == 0 &&
        (choice.Entry == kBlcElevatedStation || choice.Entry == kBlcUndergroundStation);
    if (!(choice.SubMode == 1 || levelledType) || !BlcTriggered(kStationWindowSliderPart, command))
        return false;
    const int level = BlcRequestedLevel(kStationWindowSliderPart, kStationLevelSliderStep, command);
    BlcApply(level, g_BuildTool.CursorX, g_BuildTool.CursorY, false);
    return true;
}
