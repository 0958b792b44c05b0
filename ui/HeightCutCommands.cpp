#include "ui/HeightCutCommands.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiInput.h"
#include "ui/windows/game/HeightCutWindow.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kHccToggle = 91;
constexpr int kHccOff = 92;
constexpr int kHccOn = 93;
constexpr int kHccLevelUp = 94;
constexpr int kHccLevelDown = 95;
constexpr int kHccSpaceHeld = 1;
// "A train is being tracked; the height cut cannot be used."
constexpr int kHccMessageGroup = 1;
constexpr int kHccTrackedMessage = 31;

bool HccCutOn() { return GetOptionFlag(kOptionHeightCut) == 1; }

// The rail tool is laying a segment from its start point in the active
// rail laying window.
bool HccRailBusy()
{
    return g_ActiveWindow == kRailLayingWindow && g_pStructMap != nullptr && g_pStructMap->RailTool.State == 1;
}

bool HccTrainTracked() { return GetTrainCameraMode() != 0; }

// +1, -1 or 0 for the frame's command and wheel step.
int HccLevelStep(int command)
{
    if (command == kHccLevelUp)
        return 1;
    if (command == kHccLevelDown)
        return -1;
    if (g_PointerMode == kHccSpaceHeld) {
        if (g_WheelCode == kUiWheelUp)
            return 1;
        if (g_WheelCode == kUiWheelDown)
            return -1;
    }
    return 0;
}

// The slider's top cell is the highest level; the pointer picks the cell
// under it, counted from the window's top.
void HccFollowSlider()
{
    const int d = g_PointerY - g_GameWindows[kHeightCutWindow].y;
    SetHeightCutLevel(kHeightCutTopLevel - d / kHeightCutSliderStep);
}

bool HccSwitch(int command)
{
    if (HccTrainTracked()) {
        PostGameMessage(kHccMessageGroup, kHccTrackedMessage, kDefaultMessageMs);
        return true;
    }
    // Turned on while a segment is being laid, the cut starts at the level
    // the segment is laid on.
    if (!HccCutOn() && HccRailBusy())
        SetHeightCutLevel(g_BuildLevelSetting);
    GameOptionEntry& cut = g_OptionTable[kOptionHeightCut];
    if (command == kHccToggle)
        ToggleOptionFlag(kOptionHeightCut);
    else
        cut.flag = command == kHccOn ? 1 : 0;
    ApplyHeightCutOptions();
    return true;
}

} // namespace

void SetHeightCutLevel(int level)
{
    g_OptionTable[kOptionHeightCut].value = std::clamp(level, 0, kHeightCutTopLevel);
    ApplyHeightCutOptions();
}

bool HandleHeightCutCommand(int command)
{
    if (g_InGameUi != 1 || !IsGameWindowOpen(kMenuBarWindow) || !IsGameWindowOpen(kHeightCutWindow) ||
        IsGameWindowOpen(kConfirmWindow) || IsGameWindowOpen(kFileMenuWindow))
        return false;
    bool acted = false;
    if (HccCutOn() && !HccRailBusy()) {
        const int step = HccLevelStep(command);
        if (step != 0) {
            SetHeightCutLevel(g_OptionTable[kOptionHeightCut].value + step);
            acted = g_ActiveWindow != kRailLayingWindow && g_ActiveWindow != kStationFacilitiesWindow;
        }
        if (g_HeldPart == kHeightCutSliderPart)
            HccFollowSlider();
    }
    if (command == kHccToggle || command == kHccOff || command == kHccOn)
        return HccSwitch(command);
    return acted;
}
