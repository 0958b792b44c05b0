/*
 * Runs the help menu's buttons: the manual and the home page go to the desktop through the
 * g_pfnShellOpen hook, the staff button opens another window, and the close button also saves the
 * system settings.
 */
#include "ui/HelpCommands.h"

#include "core/SystemSettings.h"
#include "platform/PlatShellOpen.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"
#include "ui/UiCommands.h"

int32_t g_HelpPage = -1;
bool (*g_pfnShellOpen)(const std::string& target) = nullptr;

namespace {

// Nothing is reported when the file or the address cannot be opened: the
// menu simply stays as it is.
void OpenInDesktop(const std::string& target)
{
    if (!target.empty() && g_pfnShellOpen)
        g_pfnShellOpen(target);
}

} // namespace

std::string GetHelpManualPath()
{
    return PlatFileBesideProgram(kHelpManualFileName);
}

bool HandleHelpCommand(int command)
{
    if (!IsGameWindowOpen(kHelpWindow))
        return false;
    if (command == kPartClose) {
        ShowGameWindow(kHelpWindow, 0);
        SaveSystemSettings();
        return true;
    }
    if (command < kCmdHelpManual || command > kCmdHelpVersion)
        return false;
    // Commands 356..359 become entries 0..3, so 358 stores 2. The range check above must come
    // first, or a foreign command would overwrite the entry.
    g_HelpPage = command - kCmdHelpManual;
    switch (command) {
    case kCmdHelpManual:
        OpenInDesktop(GetHelpManualPath());
        return true;
    case kCmdHelpHomePage:
        OpenInDesktop(kHelpHomePageAddress);
        return true;
    case kCmdHelpStaff:
        ShowGameWindow(kTrillionWindow, 1);
        return false;
    default:
        return false;
    }
}
