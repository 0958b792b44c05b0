/*
 * Applies the menu bar's commands to the time settings in g_TimeSpeed and to the bar's own window.
 * HandleMenuBarCommands runs the stop command first, so it works with the bar closed too, then
 * opens or toggles the bar. The slider comes last and tests the bar again, so a bar closed by this
 * very command takes no drag or wheel step.
 */
#include "core/InputState.h"
#include "ui/MenuBarCommands.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/StatusBar.h"

#include <algorithm>

namespace {

constexpr int kMbcMaxSpeedSetting = 90;
constexpr int kMbcNormalSpeedSetting = 10;

bool MbcStopBlocked()
{
    if (g_TimeSpeed.PauseFlags[kPauseFlagMenus] != 0)
        return true;
    return IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow) || IsGameWindowOpen(kPointWizardWindow) ||
           IsGameWindowOpen(kStationWizardWindow);
}

} // namespace

void HandleStopCommand(int command)
{
    if (command != kCmdStopTime || MbcStopBlocked())
        return;
    // The flip relies on UserStop being 0 or 1.
    g_TimeSpeed.UserStop = 1 - g_TimeSpeed.UserStop;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = IsWindowPauseActive() ? 1 : 0;
}

int SpeedSettingFromPointer(int pointerX, int barLeft, bool thumbHeld)
{
    // Two pixels make one step: 118 over a bar at 100 gives 9, which a held thumb turns into 10. A
    // pointer left of the bar ends at 0.
    int setting = (pointerX - barLeft) / 2;
    if (thumbHeld && setting >= kMbcNormalSpeedSetting - 1 && setting <= kMbcNormalSpeedSetting + 1)
        setting = kMbcNormalSpeedSetting;
    return std::clamp(setting, 0, kMbcMaxSpeedSetting);
}

void HandleTimeSpeedSlider()
{
    int& setting = g_TimeSpeed.SpeedSetting;
    if (g_HeldPart == kStatusSpeedBarPart || g_HeldPart == kStatusSpeedThumbPart)
        setting = SpeedSettingFromPointer(g_PointerX, g_UiParts[kStatusSpeedBarPart].HitLeft,
                                          g_HeldPart == kStatusSpeedThumbPart);
    // The wheel moves one step without the snap, so 9 and 11 can be reached here.
    if (g_UiHoverPart == kStatusSpeedBarPart || g_UiHoverPart == kCmdStopTime) {
        if (g_WheelCode == kUiWheelUp)
            setting = std::min(setting + 1, kMbcMaxSpeedSetting);
        else if (g_WheelCode == kUiWheelDown)
            setting = std::max(setting - 1, 0);
    }
}

bool HandleMenuBarCommands(int command)
{
    HandleStopCommand(command);
    if (!IsGameWindowOpen(kMenuBarWindow)) {
        if (command == kCmdMapClick || command == kCmdMenuBarButton)
            ShowGameWindow(kMenuBarWindow, 1);
        // Returning here keeps the command that opened the bar from reaching the toggle below,
        // which would close it again.
        return false;
    }
    if (command == kCmdMenuBarButton && !IsGameWindowOpen(kFileMenuWindow) && !IsGameWindowOpen(kTitleWindow) &&
        !IsGameWindowOpen(kConfirmWindow))
        ToggleGameWindow(kMenuBarWindow);
    if (IsGameWindowOpen(kMenuBarWindow) && !IsGameWindowOpen(kConfirmWindow) && !IsGameWindowOpen(kFileMenuWindow))
        HandleTimeSpeedSlider();
    return true;
}
