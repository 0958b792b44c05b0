/*
 * Raises or lowers the building picked on the map, with every change made one stage at a time
 * through StepConstructionAtCursor (1 up, 0 down). A held slider is followed first and does not
 * end the dispatch; the step commands then act once and clear the input, and the close command
 * hides the window.
 */
#include "ui/ConstructionStageCommands.h"

#include "core/WorldPointers.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "world/ConstructionManager.h"
#include "world/CursorInfo.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kCscHighRise = 19;
constexpr int kCscSuperHighRise = 20;
// A building's stage byte counts two for the foundations.
constexpr int kCscStageBase = 2;

bool CscPickIsTallBuilding()
{
    const CursorInfoBlock& pick = g_CursorInfo;
    return pick.PickKind == kPickStructure && (pick.Kind == kCscHighRise || pick.Kind == kCscSuperHighRise);
}

// While the slider is dragged: the picked building goes up or down, one
// stage at a time, to the stage under the pointer (the top of the slider is
// the highest stage).
void CscFollowSlider()
{
    const CursorInfoBlock& pick = g_CursorInfo;
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || g_pConstructionManager == nullptr ||
        !IsStructMapCell(pick.PickX, pick.PickY) || !IsStructLevel(pick.PickLevel))
        return;
    int x = pick.PickX, y = pick.PickY, level = pick.PickLevel;
    // The pick may be any cell of a larger building, so it is moved to the owner cell, and the
    // overwritten coordinates are checked again before use.
    ResolveOwnerCell(grid, &level, &x, &y);
    if (!IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    const int kind = GetCellKind(level, x, grid, y);
    const int index = GetCellIndex(level, x, grid, y);
    // Both stage counts drop the foundations, so 12 height levels give a highest stage of 10.
    const int highest = GetStructHeightLevels(kind, index) - kCscStageBase;
    if (highest < 0)
        return;
    const int stage = g_pConstructionManager->GetStage(x, y) - kCscStageBase;
    const int d = g_PointerY - g_UiParts[kConstructionStageSliderPart].HitTop;
    // With highest 10, a pointer 30 pixels below the top gives 30 / 14 = 2 and so stage 8; beyond
    // either end the clamp holds it.
    const int target = std::clamp(highest - d / kConstructionStageSliderStep, 0, highest);
    // At most one of the two loops runs, and neither does when the stage already matches.
    for (int s = stage; s < target; ++s)
        StepConstructionAtCursor(1);
    for (int s = stage; s > target; --s)
        StepConstructionAtCursor(0);
}

} // namespace

bool HandleConstructionStageCommand(int command)
{
    if (!IsGameWindowOpen(kConstructionStageWindow) || g_MapConstructionMode != 1)
        return false;
    if (g_HeldPart == kConstructionStageSliderPart)
        CscFollowSlider();
    const bool up = command == kConstructionStageUpPart || command == kPartScrollUp;
    const bool down = command == kConstructionStageDownPart || command == kPartScrollDown;
    if (up || down) {
        if (CscPickIsTallBuilding())
            StepConstructionAtCursor(up ? 1 : 0);
        // Input is cleared and the dispatch ends even when the pick is no tall building and
        // nothing was stepped.
        ResetUiInput();
        return true;
    }
    if (command == kPartClose) {
        ShowGameWindow(kConstructionStageWindow, 0);
        return true;
    }
    return false;
}
