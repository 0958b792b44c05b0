/*
 * Lends the build tool the interface's command variable and click sound, and on removal clears
 * only the entries that still hold these.
 */
#include "ui/BuildToolUiService.h"

#include "ui/UiInput.h"
#include "construction/BuildTool.h"

void InstallBuildToolUiService()
{
    g_BuildToolInterface.Command = &g_UiCommand;
    g_BuildToolInterface.PlayClick = PlayUiClickSound;
}

void RemoveBuildToolUiService()
{
    if (g_BuildToolInterface.Command == &g_UiCommand)
        g_BuildToolInterface.Command = nullptr;
    if (g_BuildToolInterface.PlayClick == PlayUiClickSound)
        g_BuildToolInterface.PlayClick = nullptr;
}
