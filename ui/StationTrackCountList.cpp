/*
 * Opens the platform count list for the chosen station type and applies the row picked from it.
 * The drop-down window is shared with other boxes, so g_GuideList records which window and part it
 * was opened for, and both functions check that before acting.
 */
#include "ui/StationTrackCountList.h"

#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"

namespace {

// The station type chosen on the stations tab, or -1.
int StlStationType()
{
    const ToolWindowChoice& c = g_StationWindowChoice;
    if (c.Tab != 0 || c.Entry < 0 || c.Entry >= kStationTypeCount)
        return -1;
    return c.Entry;
}

bool StlListOpen()
{
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == kStationFacilitiesWindow &&
           g_GuideList.sourcePart == kStationWindowPlatformsPart;
}

} // namespace

void OpenStationTrackCountList()
{
    const int type = StlStationType();
    if (type < 0 || StlListOpen())
        return;
    g_GuideList.sourceWindow = kStationFacilitiesWindow;
    g_GuideList.sourcePart = kStationWindowPlatformsPart;
    g_GuideList.rowCount = kStationTrackCountRows;
    g_GuideList.current = g_StationTypePlatforms[type];
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

bool HandleStationTrackCountRow(int command)
{
    if (!StlListOpen())
        return false;
    // Rows count from 0 and platforms from 1, so row 2 stores 3.
    const int k = command - kCmdGuideRowBase;
    if (k < 0 || k >= kStationTrackCountRows)
        return false;
    // The choice is read again here; if it is no longer a station type, the list closes without
    // storing anything.
    const int type = StlStationType();
    if (type >= 0)
        g_StationTypePlatforms[type] = k + 1;
    ShowGameWindow(kDropDownWindow, 0);
    return true;
}
