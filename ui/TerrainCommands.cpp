#include "ui/TerrainCommands.h"

#include "core/InputState.h"
#include "platform/PlatInput.h"
#include "ui/GameWindows.h"
#include "ui/TerrainEditSettings.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TerrainWindow.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/TerrainColours.h"
#include "world/TerrainEdit.h"
#include "world/TerrainQueries.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kTcConfirmKind = kTerrainWindow;
constexpr int kTcConfirmGroup = 2;
constexpr int kTcFirstConfirmMessage = 23; // + the new map choice
constexpr int kTcWalkPasses = 20;
// The guide lists' rows that a command may name.
constexpr int kTcGuideRows = 20;
constexpr int kTcLevelListRows = 12;
constexpr int kTcLevellingListRows = 13;

constexpr uint8_t kTcKeyDown = 0x80;

// The levels the new-map choices make: flat land at level 2, or sea.
constexpr int kTcFlatLevel = 2;
constexpr int kTcSeaLevel = 0;

void RefreshUndoPosition()
{
    g_TerrainUndoPosition = GetUndoPosition();
}

bool SpaceBarHeld()
{
    return g_pInputState && (g_pInputState->KeyState[kVkSpace] & kTcKeyDown) != 0;
}

// The strokes act only while the terrain map shows its edit cursor.
bool EditCursorShown()
{
    return g_pMapData && g_pMapData->ToolCursorFlag != 0;
}

bool PartHeld(int part)
{
    return g_HeldPart == part;
}

// The pointer's distance below (or right of) the held part's hit rectangle.
int PointerBelow(int part)
{
    return g_PointerY - g_UiParts[part].HitTop;
}

int PointerRightOf(int part)
{
    return g_PointerX - g_UiParts[part].HitLeft;
}

// ---- Limits -----------------------------------------------------------------

void ApplyLimits()
{
    SetTerrainEditMaxLevel();
    SetTerrainEditMinLevel();
}

// The raising limit; the lowering limit follows it down.
void SetRaiseLimit(int level)
{
    g_TerrainToolRaiseLimit = std::clamp(level, 0, kTerrainTopLevel);
    if (g_TerrainToolLowerLimit > g_TerrainToolRaiseLimit)
        g_TerrainToolLowerLimit = g_TerrainToolRaiseLimit;
}

// The lowering limit; the raising limit follows it up.
void SetLowerLimit(int level)
{
    g_TerrainToolLowerLimit = std::clamp(level, 0, kTerrainTopLevel);
    if (g_TerrainToolRaiseLimit < g_TerrainToolLowerLimit)
        g_TerrainToolRaiseLimit = g_TerrainToolLowerLimit;
}

// A level slider's level under the pointer: level 11 in the top cell.
int LevelUnderPointer(int part)
{
    return kTerrainTopLevel - PointerBelow(part) / kTerrainLevelCellHeight;
}

// ---- Levelling height ---------------------------------------------------------

// The levelling height setting; a setting within 1..12 gives a level to
// level to, one past it (the list's last row) gives none.
void SetLevelSetting(int setting)
{
    if (setting <= kTerrainLevelSettingMax) {
        g_TerrainToolLevelling = 1;
        SetTerrainEditLevelling();
    }
    g_TerrainToolLevelSetting = std::clamp(setting, 1, kTerrainLevelSettingMax);
    SetTerrainEditToolLevel();
}

// ---- Guide lists --------------------------------------------------------------

// A box opens its list, unless its list is open already.
void OpenGuideList(int part, int rowCount, int current)
{
    if (IsGameWindowOpen(kDropDownWindow) && g_GuideList.sourceWindow == kTerrainWindow &&
        g_GuideList.sourcePart == part)
        return;
    g_GuideList.sourceWindow = kTerrainWindow;
    g_GuideList.sourcePart = part;
    g_GuideList.rowCount = rowCount;
    g_GuideList.current = current;
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

// ---- The modes ----------------------------------------------------------------

void HandleUndoControls(int command)
{
    if (command == kTerrainUndoBoxPart)
        OpenGuideList(kTerrainUndoBoxPart, GetUndoStepCount() + 1, g_TerrainUndoPosition);
    if ((command == kPartScrollUp || command == kPartScrollDown) && g_UiHoverPart == kTerrainUndoSliderPart && g_pMapData) {
        if (command == kPartScrollUp && g_pMapData->CanRedo())
            g_pMapData->Redo();
        else if (command == kPartScrollDown && g_pMapData->CanUndo())
            g_pMapData->Undo();
        RefreshUndoPosition();
    }
    if (PartHeld(kTerrainUndoSliderPart)) {
        // Left of the first cell counts as the first cell.
        const int target = std::clamp(PointerRightOf(kTerrainUndoSliderPart) / kTerrainUndoCellWidth, 0,
                                      GetUndoStepCount());
        WalkTerrainUndoTo(target);
    }
}

bool HandleRaiseLower(int command)
{
    if (command == kPartScrollUp || command == kPartScrollDown) {
        const int step = command == kPartScrollUp ? 1 : -1;
        if (g_UiHoverPart == kTerrainMaxSliderPart)
            SetRaiseLimit(g_TerrainToolRaiseLimit + step);
        else if (g_UiHoverPart == kTerrainMinSliderPart)
            SetLowerLimit(g_TerrainToolLowerLimit + step);
        ApplyLimits();
    }
    if (PartHeld(kTerrainMaxSliderPart)) {
        SetRaiseLimit(LevelUnderPointer(kTerrainMaxSliderPart));
        ApplyLimits();
    } else if (PartHeld(kTerrainMinSliderPart)) {
        SetLowerLimit(LevelUnderPointer(kTerrainMinSliderPart));
        ApplyLimits();
    }
    if (command == kTerrainMaxBoxPart)
        OpenGuideList(kTerrainMaxBoxPart, kTcLevelListRows, g_TerrainToolRaiseLimit);
    else if (command == kTerrainMinBoxPart)
        OpenGuideList(kTerrainMinBoxPart, kTcLevelListRows, g_TerrainToolLowerLimit);

    if (!EditCursorShown())
        return false;
    const bool wheelWithSpace = g_PointerMode == 1;
    const bool lower = command == kCmdMapRightClick || (command == kUiWheelDown && wheelWithSpace) ||
                       (command == kCmdMapClick && SpaceBarHeld());
    const bool raise = (command == kCmdMapClick && !SpaceBarHeld()) || (command == kUiWheelUp && wheelWithSpace);
    if (!lower && !raise)
        return false;
    if (lower)
        LowerTerrain();
    else
        RaiseTerrain();
    RefreshUndoPosition();
    return true;
}

bool HandleLevel(int command)
{
    // The wheel up raises the level the tool makes: the setting goes down.
    if ((command == kPartScrollUp || command == kPartScrollDown) && g_UiHoverPart == kTerrainLevelSliderPart)
        SetLevelSetting(g_TerrainToolLevelSetting + (command == kPartScrollUp ? -1 : 1));
    if (PartHeld(kTerrainLevelSliderPart))
        SetLevelSetting(PointerBelow(kTerrainLevelSliderPart) / kTerrainLevelCellHeight + 1);
    if (command == kTerrainLevelBoxPart)
        OpenGuideList(kTerrainLevelBoxPart, kTcLevellingListRows, g_TerrainToolLevelSetting);

    if (!EditCursorShown())
        return false;
    // With the space bar down the tool keeps levelling every frame.
    if (command != kCmdMapClick && g_PointerMode != 1)
        return false;
    LevelTerrain();
    RefreshUndoPosition();
    return true;
}

bool HandleNewMap(int command)
{
    if (command >= kTerrainInitChoicePart && command <= kTerrainInitChoicePart + kTerrainInitSea) {
        g_TerrainInitKind = command - kTerrainInitChoicePart;
        return false;
    }
    if (command != kTerrainInitActionPart)
        return false;
    const int choice = std::clamp(g_TerrainInitKind, kTerrainInitStructures, kTerrainInitSea);
    g_ConfirmRequest.kind = kTcConfirmKind;
    g_ConfirmRequest.variant = 0;
    g_ConfirmRequest.messageGroup = kTcConfirmGroup;
    g_ConfirmRequest.messageId = kTcFirstConfirmMessage + choice;
    ShowGameWindow(kConfirmWindow, 1);
    RefreshUndoPosition();
    return true;
}

// The map cleared the chosen way: the land replaced for choices 1 and 2,
// the world's managers reset, the colours redrawn, and the undo history
// emptied, so that undo never reaches back past the clearing.
void ClearMap()
{
    const int choice = g_TerrainInitKind;
    if (g_pMapData && choice == kTerrainInitFlat)
        g_pMapData->NewTerrain(kTcFlatLevel);
    else if (g_pMapData && choice == kTerrainInitSea)
        g_pMapData->NewTerrain(kTcSeaLevel);
    if (g_pSceneState)
        g_pSceneState->ResetWorld();
    if (g_pMapData)
        RedrawWholeTerrain(*g_pMapData);
    if (g_pSceneState) {
        g_pSceneState->StructureSceneFlag |= 1;
        g_pSceneState->ModelSceneFlag |= 1;
        g_pSceneState->ObjectSceneFlag |= 1;
    }
    if (g_pMapData)
        g_pMapData->ResetUndo();
    RefreshUndoPosition();
}

} // namespace

void WalkTerrainUndoTo(int target)
{
    if (!g_pMapData)
        return;
    // Other tools (the rail tools' slope shaping) may have stored steps
    // since the position was last read.
    RefreshUndoPosition();
    for (int pass = 0; pass < kTcWalkPasses && g_TerrainUndoPosition != target; ++pass) {
        if (target > g_TerrainUndoPosition && g_pMapData->CanRedo())
            g_pMapData->Redo();
        else if (target < g_TerrainUndoPosition && g_pMapData->CanUndo())
            g_pMapData->Undo();
        RefreshUndoPosition();
    }
}

bool HandleTerrainCommand(int command)
{
    if (g_ActiveWindow != kTerrainWindow)
        return false;
    if (command >= kTerrainModePart && command <= kTerrainModePart + kTerrainModeNewMap) {
        g_TerrainEditMode = command - kTerrainModePart;
        if (g_TerrainEditMode == kTerrainModeNewMap)
            SetTerrainEditToolLevel();
        return true;
    }
    if (command == kPartClose) {
        // Leaving the window forgets the undo history.
        if (g_pMapData)
            g_pMapData->ResetUndo();
        RefreshUndoPosition();
        ShowGameWindow(kTerrainWindow, 0);
        return true;
    }
    switch (g_TerrainEditMode) {
    case kTerrainModeRaiseLower:
        HandleUndoControls(command);
        return HandleRaiseLower(command);
    case kTerrainModeLevel:
        HandleUndoControls(command);
        return HandleLevel(command);
    case kTerrainModeNewMap:
        return HandleNewMap(command);
    default:
        return false;
    }
}

bool HandleTerrainGuideRow(int command)
{
    if (!IsGameWindowOpen(kDropDownWindow) || g_GuideList.sourceWindow != kTerrainWindow)
        return false;
    const int k = command - kCmdGuideRowBase;
    if (k < 0 || k >= kTcGuideRows)
        return false;
    switch (g_GuideList.sourcePart) {
    case kTerrainUndoBoxPart:
        WalkTerrainUndoTo(k);
        break;
    case kTerrainMaxBoxPart:
        SetRaiseLimit(kTerrainTopLevel - k);
        ApplyLimits();
        break;
    case kTerrainMinBoxPart:
        SetLowerLimit(kTerrainTopLevel - k);
        ApplyLimits();
        break;
    case kTerrainLevelBoxPart:
        // Row 12 and beyond: no level given; the setting stays at 12.
        if (k + 1 > kTerrainLevelSettingMax) {
            g_TerrainToolLevelling = 0;
            SetTerrainEditLevelling();
        }
        SetLevelSetting(k + 1);
        break;
    default:
        return false;
    }
    ShowGameWindow(kDropDownWindow, 0);
    return true;
}

bool HandleTerrainConfirmation(int command)
{
    if (!IsGameWindowOpen(kConfirmWindow) || g_ConfirmRequest.kind != kTcConfirmKind)
        return false;
    if (command == kPartAction) {
        ClearMap();
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    if (command == kPartCancel) {
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    return false;
}
