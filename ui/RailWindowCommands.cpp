/*
 * Turns commands of the rail laying window into changes of its mode, rail type and piece
 * direction, or into one step back. Mode buttons are handled first and do not end the call, so the
 * build level sees every command. Rail type and turn commands count only in lay mode, while
 * stepping back works in both modes.
 */
#include "core/InputState.h"
#include "ui/RailWindowCommands.h"

#include "core/WorldPointers.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildLevelCommands.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "construction/RailToolReset.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kRwcLayMode = 230;
constexpr int kRwcRemoveMode = 231;
constexpr int kRwcFlatRail = 233;
constexpr int kRwcGradientRail = 234;
constexpr int kRwcTurn = 235;
constexpr int kRwcStepBack = 238;

} // namespace

bool HandleRailWindowCommand(int command)
{
    ToolWindowChoice& choice = g_RailWindowChoice;
    if (command == kRwcLayMode || command == kRwcRemoveMode) {
        // The button numbers are consecutive: 230 gives 0 for laying, 231 gives 1 for removing.
        choice.SubMode = command - kRwcLayMode;
        g_AreaToolActive = 0;
        if (g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0)
            g_pAreaSelector->StepBack();
    }
    HandleRailBuildLevel(command);
    if (choice.SubMode == 0) {
        if (command == kRwcFlatRail || command == kRwcGradientRail) {
            choice.Entry = command - kRwcFlatRail;
            // An entry past the end of the item list falls back to the first one.
            if (choice.Entry > kRailLayingItemCount - 1)
                choice.Entry = 0;
            return true;
        }
        if (command == kRwcTurn || command == kCmdTabKey || command == kCmdMapRightClick) {
            // The chosen rail type's entry keeps its turn.
            if (BuildItemEntry* entry = FindBuildItemEntry(kRailItemListId, 0, choice.Entry))
                entry->Direction = (entry->Direction + 1) & 3;
            return true;
        }
    }
    if (command == kRwcStepBack || command == kPartClose) {
        // Each press undoes one layer, innermost first: a begun area selection, then a rail in
        // progress, and the window closes only when neither is there.
        if (g_pAreaSelector != nullptr && g_pAreaSelector->Stage > 0) {
            g_pAreaSelector->StepBack();
            g_AreaToolActive = 0;
        } else if (g_pStructMap != nullptr && g_pStructMap->RailTool.State == 1) {
            ResetRailTool(g_pStructMap);
            g_BuildLevelSetting = SetBuildLevelFromSetting();
        } else {
            CloseGameWindowIfOpen(kRailLayingWindow);
        }
        return true;
    }
    return false;
}
