/*
 * Turns command numbers into changes of the chosen tab and entry in g_ConstructionWindowChoice,
 * the build tool's sub mode and the area selector. HandleConstructionWindowCommand takes a mode
 * switch first, gives the command to CwcBuildCommand only in sub mode 0, and tests for closing
 * last. The building list uses the shared drop-down: opening it writes the source fields of
 * g_GuideList, and HandleConstructionBuildingRow accepts a row only while those fields still name
 * this window's name box.
 */
#include "core/InputState.h"
#include "ui/ConstructionWindowCommands.h"

#include "core/GameOptions.h"
#include "ui/BuildItemLists.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

namespace {

constexpr int kCwcBuildMode = 262;
constexpr int kCwcRemoveMode = 263;
constexpr int kCwcTurn = 280;
// The airport and its reminder.
constexpr int kCwcAirportHintGroup = 1;
constexpr int kCwcAirportHintId = 33;
constexpr int kCwcAirportHintMs = 7000;

void CwcStepBackSelection()
{
    if (g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0)
        g_pAreaSelector->StepBack();
}

// The current tab, or -1 outside the list.
int CwcTab()
{
    const int tab = g_ConstructionWindowChoice.Tab;
    return tab >= 0 && tab < kConstructionTabs ? tab : -1;
}

int CwcTabCount(int tab)
{
    // A tab of -1 counts as empty, so the result of CwcTab can be passed in unchecked.
    return tab >= 0 ? g_ConstructionItemList.Counts[tab] : 0;
}

void CwcAirportHint()
{
    const BuildItemEntry* entry = GetConstructionChosenEntry();
    if (entry != nullptr && entry->Kind == kKindAirport)
        PostGameMessage(kCwcAirportHintGroup, kCwcAirportHintId, kCwcAirportHintMs);
}

bool CwcBuildingListOpen()
{
    // Other windows use the same drop-down, so its being open is not enough; the source fields
    // must match too.
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == kConstructionWindow &&
           g_GuideList.sourcePart == kConstructionNamePart;
}

void CwcOpenBuildingList()
{
    const int tab = CwcTab();
    if (tab < 0 || CwcBuildingListOpen())
        return;
    // These two fields are what CwcBuildingListOpen tests, so without them no row of the list
    // would be accepted.
    g_GuideList.sourceWindow = kConstructionWindow;
    g_GuideList.sourcePart = kConstructionNamePart;
    g_GuideList.rowCount = CwcTabCount(tab);
    g_GuideList.current = g_ConstructionWindowChoice.Entry[tab];
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

// The build mode's commands; true when one acted.
bool CwcBuildCommand(int command)
{
    const int tabs = GetConstructionTabCount();
    if (command >= kConstructionTabPart && command < kConstructionTabPart + tabs) {
        g_ConstructionWindowChoice.Tab = command - kConstructionTabPart;
        CwcStepBackSelection();
        CwcAirportHint();
        return true;
    }
    if (command == kConstructionNamePart) {
        CwcOpenBuildingList();
        return true;
    }
    const int tab = CwcTab();
    if (command == kConstructionPreviewPart) {
        if (tab >= 0) {
            int32_t& entry = g_ConstructionWindowChoice.Entry[tab];
            // Steps forward and wraps: with 5 entries, 2 goes to 3 and 4 goes to 0. A negative
            // entry also goes to 0, and an empty tab stays at 0.
            entry = entry + 1 >= CwcTabCount(tab) || entry < 0 ? 0 : entry + 1;
            CwcAirportHint();
        }
        PlayUiClickSound();
        return true;
    }
    if (command == kCwcTurn || command == kCmdTabKey || command == kCmdMapRightClick) {
        // An area being filled while a map is built keeps its turn.
        if (g_AreaToolActive != 0 && g_MapConstructionMode != 0 && GetOptionFlag(kOptionAreaVaried) == 1)
            return true;
        // The mask keeps the direction within 0..3: from 3 the sum is 4, and 4 & 3 is 0.
        if (BuildItemEntry* entry = GetConstructionChosenEntry())
            entry->Direction = (entry->Direction + 1) & 3;
        CwcStepBackSelection();
        PlayUiClickSound();
        return true;
    }
    return false;
}

} // namespace

bool HandleConstructionWindowCommand(int command)
{
    int32_t& mode = g_BuildTool.ConstructionSubMode;
    if (command == kCwcBuildMode || command == kCwcRemoveMode) {
        // Command 262 gives sub mode 0 and 263 gives 1. Since mode is a reference, the test below
        // already sees the new value.
        mode = command - kCwcBuildMode;
        g_AreaToolActive = 0;
        CwcStepBackSelection();
    }
    if (mode == 0 && CwcBuildCommand(command))
        return true;
    if (command == kPartClose) {
        // The first press drops the area selection's corner, the next one
        // closes the window.
        if (g_pAreaSelector != nullptr && g_pAreaSelector->Stage > 0) {
            g_pAreaSelector->StepBack();
            g_AreaToolActive = 0;
            return false;
        }
        CloseGameWindowIfOpen(kConstructionWindow);
        return true;
    }
    return false;
}

bool HandleConstructionBuildingRow(int command)
{
    if (!CwcBuildingListOpen())
        return false;
    const int k = command - kCmdGuideRowBase;
    const int tab = CwcTab();
    // With no valid tab the count is 0, so every k is refused here before Entry is indexed with
    // -1.
    if (k < 0 || k >= CwcTabCount(tab))
        return false;
    g_ConstructionWindowChoice.Entry[tab] = k;
    CwcAirportHint();
    ShowGameWindow(kDropDownWindow, 0);
    return true;
}

void ApplyConstructionWindowOpening()
{
    g_ConstructionTabCount = g_MapConstructionMode != 0 ? kConstructionMapTabs : kConstructionGameTabs;
    CwcAirportHint();
}
