/*
 * Carries out one command for the station facilities window by changing the shared window choice,
 * the chosen item's direction or the platform tables kept per station type. The build level sees
 * the command first, then a mode change is applied, and the item, turn and platform commands run
 * only in build mode. The return value says whether the dispatch stops, not whether anything
 * changed.
 */
#include "core/InputState.h"
#include "ui/StationWindowCommands.h"

#include "ui/BuildItemLists.h"
#include "ui/BuildLevelCommands.h"
#include "ui/GameWindows.h"
#include "ui/StationTrackCountList.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kSwcBuildMode = 242;
// Must stay one above kSwcBuildMode: the handler stores the difference as SubMode, 0 to build and
// 1 to remove.
constexpr int kSwcRemoveMode = 243;
constexpr int kSwcTurn = 256;
constexpr int kSwcPlatformCycle = 241;
constexpr int kSwcPlatformLength = 254;
constexpr int kSwcMostPlatforms = 5;
constexpr int kSwcShortLength = 5;
constexpr int kSwcLongLength = 7;

// The station type chosen on the stations tab, or -1.
int SwcStationType()
{
    const ToolWindowChoice& c = g_StationWindowChoice;
    if (c.Tab != 0 || c.Entry < 0 || c.Entry >= kStationTypeCount)
        return -1;
    return c.Entry;
}

// Selects an item button's entry; false for any other command.
bool SwcSelectItem(int command)
{
    struct Buttons {
        int FirstPart;
        int Tab;
    };
    const Buttons buttons[] = {
        {kStationWindowStationPart, 0},
        {kStationWindowSquarePart, 1},
        {kStationWindowYardPart, 2},
    };
    // A command belongs to a tab when its distance from the tab's first part is below that tab's
    // item count; the first tab that matches wins.
    for (const Buttons& b : buttons) {
        const int entry = command - b.FirstPart;
        if (entry >= 0 && entry < kStationWindowTabItems[b.Tab].Count) {
            g_StationWindowChoice.Tab = b.Tab;
            g_StationWindowChoice.Entry = entry;
            return true;
        }
    }
    return false;
}

} // namespace

bool HandleStationWindowCommand(int command)
{
    ToolWindowChoice& choice = g_StationWindowChoice;
    HandleStationBuildLevel(command);
    // There is no return here: a switch to build mode goes on into the block below in the same
    // call.
    if (command == kSwcBuildMode || command == kSwcRemoveMode)
        choice.SubMode = command - kSwcBuildMode;
    if (choice.SubMode == 0) {
        if (SwcSelectItem(command))
            return false;
        // Directions run from 0 to 3, and the mask wraps 3 back to 0.
        if (command == kSwcTurn || command == kCmdTabKey || command == kCmdMapRightClick) {
            // The chosen item's entry keeps its turn.
            if (BuildItemEntry* entry = FindBuildItemEntry(kStationItemListId, choice.Tab, choice.Entry))
                entry->Direction = (entry->Direction + 1) & 3;
            PlayUiClickSound();
            return false;
        }
        if (command == kSwcPlatformCycle) {
            const int type = SwcStationType();
            if (type < 0)
                return true;
            // (1, 5) .. (5, 5), (1, 7) .. (5, 7), then (1, 5) again.
            int32_t& platforms = g_StationTypePlatforms[type];
            int32_t& length = g_StationTypePlatformLength[type];
            // From (5, 5) the count reaches 6 and returns to 1 while the length becomes 7; from
            // (5, 7) the length reaches 9 and returns to 5.
            if (++platforms > kSwcMostPlatforms) {
                platforms = 1;
                length += 2;
                if (length > kSwcLongLength)
                    length = kSwcShortLength;
            }
            PlayUiClickSound();
            return true;
        }
        if (command == kStationWindowPlatformsPart) {
            OpenStationTrackCountList();
            return true;
        }
        if (command == kSwcPlatformLength) {
            const int type = SwcStationType();
            if (type >= 0) {
                int32_t& length = g_StationTypePlatformLength[type];
                length = length == kSwcLongLength ? kSwcShortLength : kSwcLongLength;
            }
            return true;
        }
    }
    // Kept outside the build-mode block, so the window can be closed in remove mode too.
    if (command == kPartClose) {
        CloseGameWindowIfOpen(kStationFacilitiesWindow);
        return true;
    }
    return false;
}
