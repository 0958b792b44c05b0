#include "core/InputState.h"
#include "ui/MenuBarCommands.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"

#include <algorithm>

namespace {

constexpr int kMbcMenuBarWindow = 1;
constexpr int kMbcResultWindow = 9;
constexpr int kMbcFileMenuWindow = 10;
constexpr int kMbcConfirmWindow = 48;
constexpr int kMbcFilePageFlag = 1;
constexpr int kMbcClockPart = 6;
constexpr int kMbcSpeedThumbPart = 8;
constexpr int kMbcSpeedBarPart = 9;
constexpr int kMbcMaxSpeedSetting = 90;
constexpr int kMbcNormalSpeedSetting = 10;

bool MbcStopBlocked()
{
    if (g_TimeSpeed.PauseFlags[kMbcFilePageFlag] != 0)
        return true;
    return IsAnyGameWindowOpen(54, 59) || IsGameWindowOpen(33) || IsGameWindowOpen(34);
}

} // namespace

void HandleStopCommand(int command)
{
    if (command != kCmdStopTime || MbcStopBlocked())
        return;
    g_TimeSpeed.UserStop = 1 - g_TimeSpeed.UserStop;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = IsWindowPauseActive() ? 1 : 0;
}

int SpeedSettingFromPointer(int pointerX, int barLeft, bool thumbHeld)
{
    int setting = (pointerX - barLeft) / 2;
    if (thumbHeld && setting >= kMbcNormalSpeedSetting - 1 && setting <= kMbcNormalSpeedSetting + 1)
        setting = kMbcNormalSpeedSetting;
    return std::clamp(setting, 0, kMbcMaxSpeedSetting);
}

void HandleTimeSpeedSlider()
{
    int& setting = g_TimeSpeed.SpeedSetting;
    if (g_HeldPart == kMbcSpeedBarPart || g_HeldPart == kMbcSpeedThumbPart)
        setting = SpeedSettingFromPointer(g_PointerX, g_UiParts[kMbcSpeedBarPart].HitLeft,
                                          g_HeldPart == kMbcSpeedThumbPart);
    if (g_UiHoverPart == kMbcSpeedBarPart || g_UiHoverPart == kMbcClockPart) {
        if (g_WheelCode == kUiWheelUp)
            setting = std::min(setting + 1, kMbcMaxSpeedSetting);
        else if (g_WheelCode == kUiWheelDown)
            setting = std::max(setting - 1, 0);
    }
}

bool HandleMenuBarCommands(int command)
{
    HandleStopCommand(command);
    if (!IsGameWindowOpen(kMbcMenuBarWindow)) {
        if (command == kCmdMapClick || command == kCmdMenuBarButton)
            ShowGameWindow(kMbcMenuBarWindow, 1);
        return false;
    }
    if (command == kCmdMenuBarButton && !IsGameWindowOpen(kMbcFileMenuWindow) &&
        !IsGameWindowOpen(kMbcResultWindow) && !IsGameWindowOpen(kMbcConfirmWindow))
        ToggleGameWindow(kMbcMenuBarWindow);
    if (IsGameWindowOpen(kMbcMenuBarWindow) && !IsGameWindowOpen(kMbcConfirmWindow) &&
        !IsGameWindowOpen(kMbcFileMenuWindow))
        HandleTimeSpeedSlider();
    return true;
}
